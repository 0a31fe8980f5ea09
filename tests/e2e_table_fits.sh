#!/usr/bin/env bash
# carvella.exe on the screens of small laptops and of a large one, each a
# Wine desktop of that size on an openbox display, in a Wine prefix at the
# screen's DPI: 1366 x 768 at 144 DPI, 1280 x 720 at 120, 1024 x 600 at 96 and
# 1920 x 1080 at 192. On each the whole window, frame included, lies inside
# the work area, with a client area of at least 640 x 480. On the first the
# right column's buttons have their ids: Info 34, Chiudi 35, GIOCA 36, and
# the game, which takes no typed text, has no input method window.
# Screenshots are left in the build folder.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$build/carvella.exe
probe=$build/bench/carvella_probe.exe
[[ -f $exe && -f $probe ]] || { echo "no $exe or $probe" >&2; exit 1; }
source "$root/scripts/wineprefix.sh"
shot=$build/e2e_table_fits.png
source "$root/tests/e2e_screen.bash"

finish() {
  wineserver -k 2>/dev/null
  wine_stop_display
}
wine_start_display openbox 2560x1600
trap finish EXIT

# The prefix of a DPI (each with a Wine server of its own, as e2e_scale.sh
# has them), with the game and the probe on a desktop of the screen's size.
use_screen() {
  local size=$1 dpi=$2
  wine_prepare_prefix "$build/wineprefix-dpi$dpi" || fail "no Wine prefix for $dpi DPI"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  WINE_DESKTOP_SIZE=$size wine_own_desktop "CarvellaFits$size" carvella.exe carvella_probe.exe
  # Wine reads the DPI when its server starts.
  wineserver -k 2>/dev/null
  wineserver -w
}

# Waits until the game window answers messages, its table made, then sets
# the fields of `carvella_probe place` as window_*, client_* and area_*.
place_of_table() {
  local report
  for _ in $(seq 60); do
    wine "$probe" alive >/dev/null 2>&1 && break
    sleep 0.25
  done
  report=$(wine "$probe" place 2>/dev/null | tr -d '\r')
  [[ $report == window* ]] || fail "no game window on the $1 screen"
  read -r _ window_left window_top window_right window_bottom <<<"$(grep '^window ' <<<"$report")"
  read -r _ client_width client_height <<<"$(grep '^client ' <<<"$report")"
  read -r _ area_left area_top area_right area_bottom <<<"$(grep '^work_area ' <<<"$report")"
}

for screen in 1366x768:144 1280x720:120 1024x600:96 1920x1080:192; do
  size=${screen%:*}
  dpi=${screen#*:}
  use_screen "$size" "$dpi"
  wine "$exe" >/dev/null 2>&1 &
  place_of_table "$size"
  snap
  cp "$shot" "$build/e2e_table_fits_$size.png"
  what="$size at $dpi DPI: window $window_left,$window_top to $window_right,$window_bottom"
  what+=" in the work area $area_left,$area_top to $area_right,$area_bottom,"
  what+=" client area $client_width x $client_height"
  ((window_left >= area_left && window_top >= area_top && window_right <= area_right &&
    window_bottom <= area_bottom)) || fail "the window leaves the work area: $what"
  ((client_width >= 640 && client_height >= 480)) || fail "the table is too small: $what"
  echo "e2e_table_fits: $what"
  if [[ $size == 1366x768 ]]; then
    windows=$(wine "$probe" windows 2>/dev/null | tr -d '\r')
    grep -q '^window IME|' <<<"$windows" && fail "the game has an input method window"
    buttons=$(grep '^button ' <<<"$windows" | cut -d'|' -f1,2 | tr '\n' ' ')
    for expected in 'button 34|Info' 'button 35|Chiudi' 'button 36|GIOCA'; do
      [[ " $buttons" == *" $expected "* ]] || fail "no $expected among: $buttons"
    done
    echo "e2e_table_fits: Info, Chiudi and GIOCA have the ids 34, 35 and 36"
  fi
  wineserver -k 2>/dev/null
  wineserver -w
done
