#!/usr/bin/env bash
# carvella.exe as a window of an openbox desktop, played from the keyboard
# alone at the game's real pace: the focus is on "GIOCA" when the window
# opens; Space deals; on the human's turns Tab reaches the slider, whose
# arrows set the bet, and Shift+Tab the bet button, or Tab reaches "VEDO"
# (every other turn, when there is a bet to call); at the summary Tab and
# Shift+Tab go round ABBANDONA, Info, Chiudi and "Continua" both ways, and the
# About box opened from Info and closed gives the focus back to Info; Space at
# the summary presses "Continua"; Tab reaches "Chiudi", whose question is
# answered No once (Tab, Space) and then Yes (Space), ending the program with
# code 0. Screenshots of the hand are left in the build folder.
source "$(dirname "$0")/e2e_desktop_common.bash"

green='rgb(0,128,0)'
white='rgb(255,255,255)'
red='rgb(255,0,0)'

# A key press, then screenshots until the game has painted its answer (two
# alike in a row, for at most about 2 s).
key() {
  xdotool key "$1"
  sleep 0.2
  snap
  for _ in $(seq 8); do
    cp "$shot" "$build/e2e_keyboard_previous.png"
    sleep 0.1
    snap
    [[ $(compare -metric AE "$shot" "$build/e2e_keyboard_previous.png" null: 2>&1) == 0 ]] && break
  done
}

# Presses KEY (Tab or shift+Tab) until the control at x y w shows the focus
# on its row ROW: x y w row key what.
move_focus_to() {
  for _ in $(seq 12); do
    has_focus "$1" "$2" "$3" "$4" && return 0
    key "$5"
  done
  cp "$shot" "$build/e2e_keyboard_lost.png"
  fail "$5 never brought the focus to $6"
}

summary_shown() {
  at_least "$(share_of "$white" 175 115 30 30)" 0.99 && at_least "$(share_of "$white" 175 375 30 30)" 0.99
}
status_empty() { at_least "$(share_of "$green" 60 290 520 35)" 0.999; }

wine "$exe" >/dev/null 2>&1 &
game_pid=$!
find_table
# The first paint may come a moment after the table appears.
for _ in $(seq 20); do
  has_focus 512 20 100 3 && break
  sleep 0.1
  snap
done
has_focus 512 20 100 3 || fail "GIOCA does not have the focus when the window opens"

key space
status_empty && fail "Space on GIOCA dealt no hand"

calls=0
bets=0
deadline=$((SECONDS + 400))
while ! summary_shown; do
  ((SECONDS < deadline)) || fail "no summary within 400 s"
  kill -0 "$game_pid" 2>/dev/null || fail "carvella.exe ended during the hand"
  if button_enabled 105 435; then
    ((calls + bets == 0)) && cp "$shot" "$build/e2e_keyboard_turn.png"
    # Bets on every other turn, calls on the rest when there is a bet to call.
    if (((calls + bets) % 2 == 1)) && button_enabled 215 435; then
      move_focus_to 215 435 100 3 Tab "VEDO"
      key space
      calls=$((calls + 1))
    else
      # One to three steps of 500 on the slider, then the bet button before
      # it shows the amount.
      move_focus_to 435 435 100 0 Tab "the slider"
      for _ in $(seq $((bets % 3 + 1))); do key Right; done
      key shift+Tab
      has_focus 325 435 100 3 || fail "Shift+Tab from the slider did not reach the bet button"
      key space
      # A refused bet keeps the turn: the highest bet is never refused.
      if button_enabled 105 435; then
        move_focus_to 435 435 100 0 Tab "the slider"
        key End
        key shift+Tab
        key space
      fi
      bets=$((bets + 1))
    fi
    button_enabled 105 435 && fail "the human's action left the controls on"
    at_least "$(share_of "$red" 270 265 100 22)" 0.5 || fail "no action shown for the human"
  fi
  sleep 0.7
  snap
done
cp "$shot" "$build/e2e_keyboard_summary.png"
((calls + bets > 0)) || fail "the human never had a turn"
echo "e2e_keyboard_hand: summary after $calls calls and $bets bets from the keyboard"

# At the summary Tab goes round the usable buttons in reading order, from
# "Continua" to ABBANDONA (the play button), Info, Chiudi and back, and
# Shift+Tab the other way. "Continua" is drawn by the system's visual style,
# which puts its focus rectangle one pixel further in than the table's buttons.
continua='360 360 100 4'
has_focus $continua || fail "Continua does not have the focus at the summary"
expect_focus() {
  key "$1"
  has_focus $2 $3 $4 $5 || { cp "$shot" "$build/e2e_keyboard_lost.png"; fail "$1 did not bring the focus to $6"; }
}
expect_focus Tab 512 20 100 3 "ABBANDONA"
expect_focus Tab 512 70 100 3 "Info"
expect_focus Tab 512 120 100 3 "Chiudi"
expect_focus Tab $continua "Continua"
expect_focus shift+Tab 512 120 100 3 "Chiudi"
expect_focus shift+Tab 512 70 100 3 "Info"
expect_focus shift+Tab 512 20 100 3 "ABBANDONA"
expect_focus shift+Tab $continua "Continua"

# The About box from "Info", closed with Space on its OK: the focus comes back
# to "Info", and Tab goes on to "Continua".
expect_focus shift+Tab 512 120 100 3 "Chiudi"
expect_focus shift+Tab 512 70 100 3 "Info"
key space
sleep 0.6
[[ -n $(xdotool search --name '^Info\.\.\.$' 2>/dev/null) ]] || fail "Info did not open the About box"
key space
sleep 0.6
[[ -z $(xdotool search --name '^Info\.\.\.$' 2>/dev/null) ]] || fail "Space on OK did not close the About box"
snap
has_focus 512 70 100 3 || { cp "$shot" "$build/e2e_keyboard_lost.png"; fail "the focus did not come back to Info after the About box"; }
summary_shown || fail "the summary went with the About box"
expect_focus Tab 512 120 100 3 "Chiudi"
expect_focus Tab $continua "Continua"
echo "e2e_keyboard_hand: Tab and Shift+Tab round the summary, the About box opened and closed there"

# "Continua" has the focus: Space deals the next hand.
key space
sleep 0.6
snap
summary_shown && fail "Space at the summary did not press Continua"
status_empty && fail "no next hand after Continua"

# "Chiudi" asks; Tab and Space answer No, and the game goes on.
move_focus_to 512 120 100 3 Tab "Chiudi"
key space
sleep 0.6
[[ -n $(xdotool search --name '^Uscita$' 2>/dev/null) ]] || fail "Chiudi did not ask before closing"
key Tab
key space
sleep 0.6
[[ -z $(xdotool search --name '^Uscita$' 2>/dev/null) ]] || fail "the exit question stayed after No"
kill -0 "$game_pid" 2>/dev/null || fail "No ended the program"
snap
has_focus 512 120 100 3 || fail "the focus did not come back to Chiudi after No"

# Again, and Space on the default button says Yes.
move_focus_to 512 120 100 3 Tab "Chiudi"
key space
sleep 0.6
key space
expect_clean_exit e2e_keyboard_hand
