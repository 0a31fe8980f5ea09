# Shared steps of the end-to-end checks that run carvella.exe as a player's
# desktop does: a top-level window of its own on a display with a standard
# window manager (openbox), read back from screenshots. Sourced by
# tests/e2e_keyboard_hand.sh and tests/e2e_desktop_entry.sh with the build
# folder as argument.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$build/carvella.exe
[[ -f $exe ]] || { echo "no $exe" >&2; exit 1; }
source "$root/scripts/wineprefix.sh"

# The test run's prefix when there is one, else one of the build folder's.
own_server=false
if [[ -z ${WINEPREFIX:-} ]]; then
  wine_prepare_prefix "$build/wineprefix" || exit 1
  own_server=true
fi
export WINEDEBUG=-all
# A display of its own: the test run's window manager maximises windows.
wine_start_display openbox

game_pid=
desktop_finish() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  $own_server && wineserver -k 2>/dev/null
  wine_stop_display
}
trap desktop_finish EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

shot=$build/e2e_desktop.png
snap() { import -window root "$shot"; }

# The X window of the game (Wine's client window inside the manager's frame).
game_window() {
  xdotool search --onlyvisible --name '^Carvella Copyright \(C\) 2026 Carvella Software$' 2>/dev/null |
    head -n 1
}

# Client-area origin of the game window: the corner of the green table.
origin_x=0
origin_y=0
find_table() {
  local box
  for _ in $(seq 60); do
    snap
    box=$(convert "$shot" -fill black +opaque 'rgb(0,128,0)' -format '%@' info: 2>/dev/null)
    if [[ $box == 640x480+* ]]; then
      origin_x=${box#640x480+}
      origin_y=${origin_x#*+}
      origin_x=${origin_x%+*}
      return 0
    fi
    sleep 0.5
  done
  fail "no 640 x 480 green table on the display (last box: ${box:-none})"
}

# Crop of the client area of the last screenshot: x y w h.
crop() {
  convert "$shot" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage png:-
}

# Share (0..1) of the crop's pixels that have the given colour: colour x y w h.
share_of() {
  local colour=$1
  shift
  crop "$@" | convert - -fill white -opaque "$colour" -fill black +opaque white \
    -format '%[fx:mean]' info:
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# An owner-drawn button is enabled when its frame is black, not the grey 0x696969.
button_enabled() {
  [[ $(crop "$1" $(($2 + 20)) 1 1 | convert - -format '%[hex:p{0,0}]' info:) == 000000* ]]
}

# A control shows the focus when the dotted focus rectangle crosses the row
# ROW of it (3 inside an owner-drawn button, 0 on the track bar): x y w row.
has_focus() {
  local colours
  colours=$(crop $(($1 + 5)) $(($2 + $4)) $(($3 - 10)) 1 | convert - -unique-colors -format '%w' info:)
  ((colours > 1))
}
