#!/usr/bin/env bash
# A short soak: a few hundred hands of random play on a real game window, with
# the table checked after every step and hand and the footprint watched; once
# with the sound server (the turn chime really played) and once without any
# sound device.
# Usage: e2e_soak.sh BUILD_DIR
set -u
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/bench/carvella_soak.exe"
[[ -f "$exe" ]] || { echo "missing $exe" >&2; exit 1; }
source "$root/scripts/pulseaudio.sh"
sound_use_server "$build/sound-soak" || exit 1
trap sound_stop_server EXIT

# Usage: soak LABEL HANDS SEED
soak() {
  local label=$1 hands=$2 seed=$3 out rc
  out=$(timeout 500 wine "$exe" --hands "$hands" --seed "$seed" --checkpoint 25 2>/dev/null </dev/null)
  rc=$?
  out=${out//$'\r'/}
  echo "$label:"
  echo "$out"
  [[ $rc -eq 0 ]] || { echo "soak $label exited with $rc" >&2; exit 1; }
  # The program's own verdict, and proof that it played every hand asked for.
  grep -q '^result: PASS$' <<<"$out" || exit 1
  grep -q "^soak: hands=$hands " <<<"$out" || { echo "the soak $label did not play $hands hands" >&2; exit 1; }
}

started=$(date +%s.%N)
soak "with the sound server" 300 11
chimes=$(awk -v from="$started" '$1 >= from' "$SOUND_LOG" | grep -c .)
echo "the sound server's sink received $chimes sounds"
((chimes > 0)) || { echo "no turn chime reached the sound server" >&2; exit 1; }

sound_mute
soak "without a sound device" 300 13
sound_unmute
