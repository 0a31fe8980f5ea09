#!/usr/bin/env bash
# carvella.exe played by a screen reader of its own (carvella_reader.exe, in a
# process of its own): it hears the game only through focus and live-region
# events, reads it only through its accessible objects, plays two hands with
# Space, Tab and the reading keys C, S and R at the game's real pace, checks
# every card's name against the face on the screen and every text and chip
# total with its player, finds the focus on "Continua" at each summary, and
# leaves with Alt+F4 and Return; the game's exit code must be 0.
source "$(dirname "$0")/e2e_game_common.bash"
reader=$build/tests/carvella_reader.exe
[[ -f $reader ]] || fail "no $reader"
# The reader starts the game: both live on one desktop, as a screen reader and
# the program it reads do.
wine_own_desktop CarvellaE2E carvella_reader.exe
trap 'wine_forget_own_desktop carvella_reader.exe; finish' EXIT

log=$build/e2e_screen_reader.log
started=$SECONDS
timeout 840 wine "$reader" "$(winepath -w "$exe")" 2 >"$log" 2>/dev/null </dev/null
rc=$?
tr -d '\r' <"$log" | grep -E '^(FAIL|hand |reader:)'
echo "e2e_screen_reader: wall time $((SECONDS - started)) s, every event in $log"
[[ $rc == 0 ]] || { tr -d '\r' <"$log" | tail -40; fail "the screen reader's check failed (exit $rc)"; }
