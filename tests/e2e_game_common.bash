# Shared steps of the end-to-end checks of carvella.exe: start it under Wine in
# a virtual desktop on the test display, click with the real mouse, and read
# the table back from screenshots. Sourced by tests/e2e_game_*.sh.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$build/carvella.exe
[[ -f $exe ]] || { echo "no $exe" >&2; exit 1; }

# Under scripts/test.sh the prefix, the display and the sound server exist;
# alone, make them.
own_display=false
source "$root/scripts/wineprefix.sh"
source "$root/scripts/pulseaudio.sh"
if [[ -z ${WINEPREFIX:-} || -z ${DISPLAY:-} ]]; then
  wine_prepare_prefix "$build/wineprefix" || exit 1
  wine_start_display
  own_display=true
fi
sound_use_server "$build/sound-e2e" || exit 1
export WINEDEBUG=-all

# carvella.exe runs in a virtual desktop of its own, where the table keeps its size.
wine_own_desktop CarvellaE2E carvella.exe

game_pid=
finish() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  # Other checks start carvella.exe as a user would: the desktop setting goes.
  wine_forget_own_desktop carvella.exe
  if $own_display; then
    wineserver -k 2>/dev/null
    wine_stop_display
  fi
  sound_stop_server
}
trap finish EXIT

shot=$build/e2e_current.png
source "$root/tests/e2e_screen.bash"

start_game() {
  wine "$exe" >/dev/null 2>&1 &
  game_pid=$!
  find_table
}

# Number of pixels in which two crops of the same size differ.
differing() {
  crop "$1" "$2" 63 101 >"$build/e2e_a.png"
  crop "$3" "$4" 63 101 >"$build/e2e_b.png"
  compare -metric AE "$build/e2e_a.png" "$build/e2e_b.png" null: 2>&1 | cut -d' ' -f1
}

# Seconds since 1970, with fractions: the clock of the sound server's log.
now() { date +%s.%N; }

# Sounds the sink received that started from $1 up to (not including) $2,
# one a line: start, length in seconds, peak sample.
sounds_between() { awk -v from="$1" -v to="$2" '$1 >= from && $1 < to' "$SOUND_LOG"; }

# Peak sample of the turn chime's WAVE file.
chime_peak() {
  python3 -c 'import array, sys, wave
w = wave.open(sys.argv[1])
s = array.array("h", w.readframes(w.getnframes()))
print(max(max(s), -min(s)))' "$root/resources/turn.wav"
}
