#!/usr/bin/env bash
# Screens of 120, 144 and 192 DPI (Wine's LogPixels, in a prefix of each DPI
# with a Wine server of its own): test_scale.exe at each; then, at 192 DPI,
# carvella.exe on a large virtual desktop: the table is 1280 x 960, the About
# box opens and closes, the rules open with F1 and close with Esc, and a hand
# is played with the real mouse through the summary, "Continua", and "Chiudi"
# answered Yes. Screenshots of the table, the About box and the rules at 200 %
# are left in the build folder.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$build/carvella.exe
tests=$build/tests/test_scale.exe
[[ -f $exe && -f $tests ]] || { echo "no $exe or $tests" >&2; exit 1; }
source "$root/scripts/wineprefix.sh"
shot=$build/e2e_scale_current.png
source "$root/tests/e2e_screen.bash"

# The test run's own prefix keeps a server alive at 96 DPI: each DPI gets a
# prefix of its own.
use_dpi() {
  wine_prepare_prefix "$build/wineprefix-dpi$1" || fail "no Wine prefix for $1 DPI"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  # Wine reads the DPI when its server starts.
  wineserver -k 2>/dev/null
  wineserver -w
}

game_pid=
finish() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  wine_stop_display
}
wine_start_display matchbox 2560x1600
trap finish EXIT

for dpi in 120 144 192; do
  use_dpi "$dpi"
  wine "$tests" >"$build/e2e_scale_$dpi.log" 2>&1 ||
    { cat "$build/e2e_scale_$dpi.log"; fail "test_scale.exe at $dpi DPI"; }
  echo "e2e_scale: test_scale.exe passed at $dpi DPI"
done

# From here on 192 DPI: every table figure is twice its 96-DPI one.
s=2
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v CarvellaScale /d 2048x1536 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\AppDefaults\carvella.exe\Explorer' /v Desktop /d CarvellaScale \
  /f >/dev/null 2>&1
wine "$exe" >/dev/null 2>&1 &
game_pid=$!

for _ in $(seq 60); do
  snap
  box=$(convert "$shot" -fill black +opaque 'rgb(0,128,0)' -format '%@' info: 2>/dev/null)
  [[ $box == 1280x960+* ]] && break
  sleep 0.5
done
[[ $box == 1280x960+* ]] || fail "no 1280 x 960 green table at 192 DPI (last box: ${box:-none})"
origin_x=${box#1280x960+}
origin_y=${origin_x#*+}
origin_x=${origin_x%+*}
echo "e2e_scale: the table is 1280 x 960 at 192 DPI"
cp "$shot" "$build/e2e_scale_table.png"

# Points of the 96-DPI table, at the scale.
at() { click $((s * $1)) $((s * $2)); }
enabled() { button_enabled $((s * $1)) $((s * $2)); }
white='rgb(255,255,255)'
summary_shown() {
  at_least "$(share_of "$white" $((s * 175)) $((s * 115)) 60 60)" 0.99 &&
    at_least "$(share_of "$white" $((s * 175)) $((s * 375)) 60 60)" 0.99
}

# "Info": the About box at the same scale, closed with Enter on "OK".
at 562 90
sleep 1.5
snap
cp "$shot" "$build/e2e_scale_about.png"
xdotool key Return
sleep 1

# F1: the rules at the same scale, closed with Esc.
xdotool key F1
sleep 1.5
snap
cp "$shot" "$build/e2e_scale_rules.png"
xdotool key Escape
sleep 1

at 562 40
turns=0
deadline=$((SECONDS + 400))
while ! summary_shown; do
  ((SECONDS < deadline)) || fail "no summary within 400 s"
  kill -0 "$game_pid" 2>/dev/null || fail "carvella.exe ended during the hand"
  if enabled 105 435; then
    ((turns == 0)) && cp "$shot" "$build/e2e_scale_midhand.png"
    if enabled 215 435; then
      at 265 455
    else
      xdotool mousemove $((origin_x + s * 447)) $((origin_y + s * 450)) mousedown 1 sleep 0.2 \
        mousemove $((origin_x + s * 480)) $((origin_y + s * 450)) sleep 0.2 mouseup 1
      sleep 0.3
      at 375 455
      snap
      enabled 105 435 && at 155 455
    fi
    turns=$((turns + 1))
  fi
  sleep 0.7
  snap
done
cp "$shot" "$build/e2e_scale_summary.png"
((turns > 0)) || fail "the human never had a turn"
echo "e2e_scale: summary after $turns turns of the human at 192 DPI"

at 410 380
sleep 1
snap
summary_shown && fail "the summary stayed after Continua"

at 562 140
sleep 1
xdotool key Return
expect_clean_exit e2e_scale
