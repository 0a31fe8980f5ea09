#!/usr/bin/env bash
# The Wine prefix and the virtual display of the game's starts and tests.
# Usage: source scripts/wineprefix.sh, then wine_prepare_prefix DIR
# (scripts/prefix.bash: exports WINEPREFIX and friends) and
# wine_start_display / wine_stop_display.
source "$(dirname "${BASH_SOURCE[0]}")/prefix.bash"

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
