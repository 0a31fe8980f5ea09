#!/usr/bin/env bash
# carvella.exe under Wine, during a hand: the real F1 key brings "Regole del
# gioco" to the front; another process reads its whole text through MSAA;
# the hand goes on meanwhile (the table's texts change at the real pace); the
# real Esc closes it and the focus is back on the table's play button.
# Leaves build/e2e_rules_window.png.
source "$(dirname "$0")/e2e_game_common.bash"
reader=$build/tests/test_rules_window.exe
[[ -f $reader ]] || fail "no $reader"
title="Regole del gioco"

# What another process reads of the rules window; fails while there is none.
read_rules() { wine "$reader" --read-msaa-on CarvellaE2E "$title" 2>/dev/null; }

start_game
click 562 40
sleep 0.5
xdotool key F1
read=
for _ in $(seq 20); do
  read=$(read_rules) && break
  sleep 0.5
done
[[ -n $read ]] || fail "F1 brought no \"$title\" window"
snap
cp "$shot" "$build/e2e_rules_window.png"

# The whole text, the game's figures and words in it, as a screen reader gets it.
python3 - <<'PY' "$read" || fail "the rules read through MSAA lack something"
import sys
records = [r.split("\x1f") for r in sys.argv[1].split("\x1e") if r]
text = next((value for role, name, value, _ in records if role == "42" and name == "Regole del gioco"), "")
needed = ["50000", "1500", "4000", "500", "21", "18", "16", '"PASSO"', '"VEDO"', '"PUNTO"',
          '"Vincite Mano"', "Denari", "Coppe", "Spade", "Bastoni", "Fante", "Cavallo", "Re"]
missing = [word for word in needed if word not in text]
print("e2e_rules_window: read %d characters through MSAA%s" % (len(text), missing and ", missing %s" % missing or ""))
sys.exit(0 if len(text) > 800 and not missing else 1)
PY

# The hand goes on behind the rules: the table's texts, read by another
# process, change at the real pace, unless the table waits for the human
# ("Tocca a te").
table() { wine "$reader" --read-msaa-on CarvellaE2E Carvella 2>/dev/null; }
before=$(table)
went_on=
for _ in $(seq 24); do
  grep -q "Tocca a te" <<<"$before" && { went_on="it waits for the human"; break; }
  sleep 0.5
  now=$(table)
  [[ -n $now && $now != "$before" ]] && { went_on="the table changed"; break; }
done
[[ -n $went_on ]] || fail "the table did not change in 12 s with the rules open"
echo "e2e_rules_window: with the rules open $went_on"

xdotool key Escape
for _ in $(seq 20); do
  read_rules >/dev/null || break
  sleep 0.5
done
read_rules >/dev/null && fail "Esc left the rules window open"
focus=$(wine "$reader" --focus-on CarvellaE2E Carvella 2>/dev/null)
[[ $focus == ABBANDONA ]] || fail "after Esc the focus is on \"$focus\", not on the play button"
echo "e2e_rules_window: F1 opened the rules during a hand, Esc closed them, the focus is on $focus"

click 562 140
sleep 1
xdotool key Return
expect_clean_exit e2e_rules_window
