#!/usr/bin/env bash
# carvella.exe started without an X display (from a text console, over ssh
# without forwarding, in a Wayland session without XWayland): Wine can make no
# window, and the program ends on its own with a non-zero exit code instead of
# waiting for messages that never come.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$build/carvella.exe
[[ -f $exe ]] || { echo "no $exe" >&2; exit 1; }
source "$root/scripts/wineprefix.sh"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A Wine server started without a display keeps a desktop without a display
# driver until it ends: not the test run's, which later checks use, but the
# one of the 96-DPI prefix of e2e_table_fits.sh, whose server is started
# afresh for every screen.
wine_prepare_prefix "$build/wineprefix-dpi96" || fail "no Wine prefix"
wineserver -k 2>/dev/null
wineserver -w
trap 'wineserver -k 2>/dev/null' EXIT
log=$build/e2e_game_no_display.log
started=$SECONDS
env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 wine "$exe" </dev/null >"$log" 2>&1
code=$?
((code == 124)) && fail "carvella.exe still waited for its window after 30 s"
((code == 0)) && fail "carvella.exe ended with code 0 without a window"
echo "e2e_game_no_display: carvella.exe ended with code $code after $((SECONDS - started)) s"
