#!/usr/bin/env bash
# Prepares a private Wine prefix for the game and the tests: no Mono or Gecko
# prompts, no crash dialog, no menu entries or file types of Wine's own in the
# user's desktop folders (Wine's menu builder is off), and fonts that match
# what the game asks for.
# Usage: source scripts/wineprefix.sh, then wine_prepare_prefix DIR
# (exports WINEPREFIX and friends).
wine_prepare_prefix() {
  local dir=$1
  export WINEPREFIX="$dir"
  export WINEDEBUG=-all
  export WINEARCH=win32
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [[ -f "$dir/.carvella-ready" ]]; then
    wine_own_fonts "$dir"
    return 0
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  wineboot -i >/dev/null 2>&1 || { echo "wine: could not make a prefix in $dir" >&2; return 1; }
  wineserver -w
  wine_own_fonts "$dir" || return 1
  local reg="$dir/carvella.reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Lucida Console"="Liberation Mono"
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
REG
  wine regedit "$reg" >/dev/null 2>&1
  wineserver -w
  touch "$dir/.carvella-ready"
}

# Wine draws its own parts of a window (caption buttons, menu check marks,
# scroll-bar arrows) with its own fonts, Marlett above all, and a new prefix
# does not find them where Debian installs them: they go into its Fonts folder.
# Fonts already there are kept, so an older prefix gets the missing ones.
wine_own_fonts() {
  local fonts="$1/drive_c/windows/Fonts" font
  mkdir -p "$fonts" || return 1
  for font in /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon; do
    [[ -f "$fonts/${font##*/}" ]] || cp "$font" "$fonts/" || return 1
  done
}

# Starts a virtual X display with a window manager: matchbox without title
# bars, or the one named (openbox, a standard desktop window manager).
# Sets DISPLAY and XVFB_PID / WM_PID for wine_stop_display.
# Usage: wine_start_display [openbox [WIDTHxHEIGHT]]
wine_start_display() {
  local manager=${1:-matchbox} size=${2:-1024x768} n=90
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$n ]] && break
    sleep 0.05
  done
  if [[ $manager == openbox ]]; then
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    # Windows mapped before the manager runs would get no frame.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
  else
    matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
    WM_PID=$!
  fi
}

wine_stop_display() {
  [[ -n "${WM_PID:-}" ]] && kill "$WM_PID" 2>/dev/null
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
  wait "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null
  return 0
}

# Runs the named programs in a 1024 x 768 Wine desktop window called NAME
# (WINE_DESKTOP_SIZE sets another size, e.g. 2048x1536 for a 200 % screen),
# where the display's window manager cannot maximise their windows.
# Usage: wine_own_desktop NAME PROGRAM.exe...
wine_own_desktop() {
  local name=$1 program
  shift
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$name" /d "${WINE_DESKTOP_SIZE:-1024x768}" \
    /f >/dev/null 2>&1
  for program in "$@"; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\Explorer" /v Desktop /d "$name" \
      /f >/dev/null 2>&1
  done
}

# Lets the named programs start on the display's own desktop again.
wine_forget_own_desktop() {
  local program
  for program in "$@"; do
    wine reg delete "HKCU\\Software\\Wine\\AppDefaults\\$program" /f >/dev/null 2>&1
  done
}
