# Shared steps of the end-to-end checks that run carvella.exe as a player's
# desktop does: a top-level window of its own on a display with a standard
# window manager (openbox), read back from screenshots. Sourced by
# tests/e2e_keyboard_hand.sh, tests/e2e_desktop_entry.sh and
# tests/e2e_linux_package.sh with the build folder as argument.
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

shot=$build/e2e_desktop.png
source "$root/tests/e2e_screen.bash"

# The X windows of the games (Wine's client windows inside the manager's
# frames), and the first of them.
game_windows() {
  xdotool search --onlyvisible --name '^Carvella Copyright \(C\) 2026 Carvella Software$' 2>/dev/null
}
game_window() { game_windows | head -n 1; }

# A control shows the focus when the dotted focus rectangle crosses the row
# ROW of it (3 inside an owner-drawn button, 0 on the track bar): x y w row.
has_focus() {
  local colours
  colours=$(crop $(($1 + 5)) $(($2 + $4)) $(($3 - 10)) 1 | convert - -unique-colors -format '%w' info:)
  ((colours > 1))
}

# Waits up to $3 seconds for the game's window while the process $1 that
# starts it runs (its output in the file $2); sets window.
wait_for_window() {
  window=
  for _ in $(seq $(($3 * 20))); do
    window=$(game_window)
    [[ -n $window ]] && return 0
    kill -0 "$1" 2>/dev/null || { cat "$2"; fail "the game's start ended early"; }
    sleep 0.05
  done
  fail "no game window within $3 s"
}

# Closes the active game window as from the frame's close box, with Yes to
# the question.
answer_yes_to_closing() {
  xdotool key alt+F4
  for _ in $(seq 40); do
    [[ -n $(xdotool search --name '^Uscita$' 2>/dev/null) ]] && break
    sleep 0.25
  done
  [[ -n $(xdotool search --name '^Uscita$' 2>/dev/null) ]] || fail "closing the window asked nothing"
  sleep 0.3
  xdotool key Return
}

# Closes the game window $1 so, and waits until it has gone.
close_window() {
  xdotool windowactivate --sync "$1"
  answer_yes_to_closing
  for _ in $(seq 40); do
    game_windows | grep -qx "$1" || return 0
    sleep 0.25
  done
  fail "the game window $1 still shows after Yes"
}

# Closes the active game window so, and waits until the process $1 that
# started it has ended.
close_with_yes() {
  answer_yes_to_closing
  for _ in $(seq 40); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.25
  done
  fail "the game still runs after Yes"
}
