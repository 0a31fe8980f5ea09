# The game's own Wine prefix, prepared once: no Mono or Gecko prompts, no
# crash dialog, no menu entries or file types of Wine's own in the user's
# desktop folders (Wine's menu builder is off), and fonts that match what the
# game asks for. Sourced by scripts/wineprefix.sh and by the launcher of the
# Linux package, which installs this file beside the game.
# Usage: wine_prepare_prefix DIR (exports WINEPREFIX and friends).
# One preparation at a time: a start that finds another one preparing waits
# for it (a lock beside the prefix, DIR.lock) and then uses its prefix. The
# prefix is made in DIR.preparing and renamed to DIR only when it is ready,
# so DIR is either missing or whole; what a failed or interrupted preparation
# left is taken away by the next one.
wine_prepare_prefix() {
  local dir=$1 lock code=0
  export WINEPREFIX="$dir"
  export WINEDEBUG=-all
  export WINEARCH=win32
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [[ ! -f "$dir/.carvella-ready" ]]; then
    mkdir -p "$(dirname "$dir")" && exec {lock}>>"$dir.lock" && flock "$lock" ||
      { echo "wine: could not lock $dir.lock" >&2; return 1; }
    # Wine's processes must not inherit the lock: its server outlives them.
    [[ -f "$dir/.carvella-ready" ]] || (exec {lock}>&-; wine_make_prefix "$dir") || code=1
    exec {lock}>&-
    ((code == 0)) || return 1
  fi
  wine_own_fonts "$dir" 2>/dev/null
  return 0
}

# Makes the prefix DIR through DIR.preparing; run with the lock held.
wine_make_prefix() {
  local dir=$1 new=$1.preparing
  if [[ -e $new ]]; then
    WINEPREFIX=$new wineserver -k 2>/dev/null
    rm -rf "$new"
  fi
  mkdir "$new" || return 1
  export WINEPREFIX=$new
  if ! wine_fill_prefix "$new"; then
    wineserver -k 2>/dev/null
    rm -rf "$new"
    echo "wine: could not make a prefix in $dir" >&2
    return 1
  fi
  # A prefix keeps no record of its own path, so it works where it is moved.
  rm -rf "$dir" && mv -T "$new" "$dir"
}

wine_fill_prefix() {
  local new=$1
  wineboot -i >/dev/null 2>&1 || return 1
  wineserver -w
  wine_own_fonts "$new" || return 1
  local reg="$new/carvella.reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Lucida Console"="Liberation Mono"
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
REG
  wine regedit "$reg" >/dev/null 2>&1 || return 1
  wineserver -w
  touch "$new/.carvella-ready"
}

# Wine draws its own parts of a window (caption buttons, menu check marks,
# scroll-bar arrows) with its own fonts, Marlett above all, and a new prefix
# does not find them where Debian installs them: they go into its Fonts folder.
# Fonts already there are kept, so an older prefix gets the missing ones.
# Where Wine's fonts are not there (Wine installed elsewhere) the prefix goes
# on without them, and says so.
wine_own_fonts() {
  local fonts="$1/drive_c/windows/Fonts" source=/usr/share/wine/fonts font found=()
  mkdir -p "$fonts" || return 1
  for font in "$source"/*.ttf "$source"/*.fon; do
    [[ -f $font ]] && found+=("$font")
  done
  if [[ ${#found[@]} -eq 0 ]]; then
    echo "wine: no fonts of Wine's own in $source (package fonts-wine);" \
      "the game's windows may lack the symbols of their caption buttons" >&2
    return 0
  fi
  for font in "${found[@]}"; do
    [[ -f "$fonts/${font##*/}" ]] || cp "$font" "$fonts/" || return 1
  done
}
