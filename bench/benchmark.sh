#!/usr/bin/env bash
# Measures the real game under Wine, each figure beside a baseline from the
# same run, and prints them as lines "name: value".
# Usage: bench/benchmark.sh BUILD_DIR
# Needs DISPLAY (with a window manager) and WINEPREFIX; without DISPLAY it makes
# its own prefix under BUILD_DIR and its own virtual display.
# SOAK_HANDS sets the hands of the soak run that gives the engine's pace (300).
# The game's CPU time is measured twice: with no sound device, and with a
# private sound server (scripts/pulseaudio.sh) whose sink plays the turn chime;
# the soak runs with the sound server.
# BENCH_CPU=N runs the Wine server and every measured program on CPU N only:
# on a virtual machine a request to the Wine server that wakes another CPU
# costs several times one that stays on the same CPU, and the figures then
# show the machine's scheduling more than the programs.
set -u
build=$(cd "${1:?usage: benchmark.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wineprefix.sh"
source "$root/scripts/pulseaudio.sh"
sound_use_server "$build/sound-bench" || exit 1
if [[ -z "${DISPLAY:-}" ]]; then
  wine_prepare_prefix "$build/wineprefix" || exit 1
  wine_start_display
  trap 'wine_stop_display' EXIT
fi
export WINEDEBUG=-all
game="$build/carvella.exe"
probe="$build/bench/carvella_probe.exe"
cpu_seconds=10

pin=()
if [[ -n "${BENCH_CPU:-}" ]]; then
  pin=(taskset -c "$BENCH_CPU")
  wineserver -k 2>/dev/null
  wineserver -w
  "${pin[@]}" wineserver -p </dev/null >/dev/null 2>&1
fi
run() { "${pin[@]}" wine "$@"; }

# The measured programs run in a Wine desktop window of their own, as on a
# user's desktop: the test display's window manager would maximise them.
programs=(carvella.exe minimal_window.exe carvella_bench.exe carvella_soak.exe carvella_probe.exe)
wine_own_desktop CarvellaBench "${programs[@]}"
finish() {
  wine_forget_own_desktop "${programs[@]}"
  # A server left on one CPU would keep later runs in this prefix there.
  ((${#pin[@]} > 0)) && wineserver -k 2>/dev/null
  [[ -n "${XVFB_PID:-}" ]] && wine_stop_display
  sound_stop_server
  return 0
}
trap finish EXIT

scheduling="default scheduling"
[[ -n "${BENCH_CPU:-}" ]] && scheduling="Wine on CPU $BENCH_CPU only"
echo "machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
  "$(nproc) cores, $(wine --version), Xvfb 1024x768x24, $scheduling"
echo "executable_bytes: $(stat -c %s "$game")"

run "$build/bench/carvella_bench.exe" "Z:$game" "Z:$build/bench/minimal_window.exe" \
  --runs 9 --repaints 100 2>/dev/null | tr -d '\r'
[[ ${PIPESTATUS[0]} -eq 0 ]] || exit 1

# The process's time on a CPU (nanoseconds) over all its threads, from the
# system: Wine reports no CPU times of other processes, and the sound driver
# works in threads of its own.
on_cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'; }
cpu_percent() {
  local before after
  before=$(on_cpu "$1")
  sleep "$cpu_seconds"
  after=$(on_cpu "$1")
  awk -v d=$((after - before)) -v s="$cpu_seconds" 'BEGIN { printf "%.2f", d / (s * 1e9) * 100 }'
}
# Usage: measure_cpu PROGRAM LABEL [SUFFIX]
measure_cpu() {
  local program=$1 label=$2 suffix=${3:-} pid
  # Started here, not through run, so that $! is the program's own process.
  "${pin[@]}" wine "$program" </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep 3
  echo "${label}_idle_cpu_percent${suffix}: $(cpu_percent "$pid") (over $cpu_seconds s)"
  if [[ $label == game ]]; then
    run "$probe" click GIOCA >/dev/null 2>&1 || echo "could not press GIOCA" >&2
    echo "game_in_hand_cpu_percent${suffix}: $(cpu_percent "$pid") (over $cpu_seconds s)"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null
}
sound_mute
measure_cpu "$build/bench/minimal_window.exe" minimal
measure_cpu "$game" game
sound_unmute
measure_cpu "$game" game _with_sound_server

run "$build/bench/carvella_soak.exe" --hands "${SOAK_HANDS:-300}" 2>/dev/null </dev/null |
  tr -d '\r' | grep -E '^(startup|soak|result):'
