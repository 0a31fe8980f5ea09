#!/usr/bin/env bash
# Runs the soak program on a private virtual display, with a private sound
# server whose sink is the sound device (the turn chime really plays), or with
# no sound device at all when SOUND=none.
# Usage: bench/soak.sh BUILD_DIR [carvella_soak options, e.g. --hands 10000 --seed 7]
# BENCH_CPU=N runs the Wine server and the soak on CPU N only (see benchmark.sh).
set -u
build=$(cd "${1:?usage: soak.sh BUILD_DIR [options]}" && pwd)
shift
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wineprefix.sh"
source "$root/scripts/pulseaudio.sh"
# A prefix of its own, so that a pinned Wine server serves only this run.
wine_prepare_prefix "$build/wineprefix-soak" || exit 1
wine_start_display
sound_start_server "$build/sound-soak-run" || { wine_stop_display; exit 1; }
[[ ${SOUND:-} == none ]] && sound_mute
pin=()
[[ -n "${BENCH_CPU:-}" ]] && pin=(taskset -c "$BENCH_CPU")
"${pin[@]}" wineserver -p </dev/null >/dev/null 2>&1
wine_own_desktop CarvellaSoak carvella_soak.exe
finish() {
  wine_forget_own_desktop carvella_soak.exe
  wineserver -k 2>/dev/null
  sound_stop_server
  wine_stop_display
}
trap finish EXIT

sound="the sound server's pipe sink"
[[ ${SOUND:-} == none ]] && sound="no sound device"
scheduling="default scheduling"
[[ -n "${BENCH_CPU:-}" ]] && scheduling="Wine on CPU $BENCH_CPU only"
echo "soak run: $(wine --version), Xvfb 1024x768x24 with matchbox, $sound, $scheduling"
started=$(date +%s.%N)
"${pin[@]}" wine "$build/bench/carvella_soak.exe" "$@" 2>/dev/null </dev/null | tr -d '\r'
rc=${PIPESTATUS[0]}
echo "sounds received by the sink: $(awk -v from="$started" '$1 >= from' "$SOUND_LOG" | grep -c .)"
exit "$rc"
