#!/usr/bin/env bash
# carvella.exe under Italian regional settings (Wine takes them from LANG):
# after "GIOCA" every chip cell reads 48.500, with a point between the
# thousands and the hundreds, read from the screenshot glyph by glyph.
source "$(dirname "$0")/e2e_game_common.bash"
export LANG=it_IT.UTF-8

# The dark glyphs of a crop, left to right, as "left right top bottom" lines:
# columns with text pixels, split where a column has none.
glyphs() {
  crop "$@" | convert - -colorspace gray -threshold 50% -compress none pbm:- |
    awk 'NR == 1 { next } NR == 2 { w = $1; next }
      { for (i = 1; i <= NF; i++) { p = n % w; r = int(n / w); n++
          if ($i == 1) { dark[p] = 1; if (!(p in top) || r < top[p]) top[p] = r
                         if (!(p in bot) || r > bot[p]) bot[p] = r } } }
      END { g = 0
        for (x = 0; x <= w; x++) {
          if ((x in dark) && !open) { open = 1; l = x; t = top[x]; b = bot[x] }
          else if ((x in dark) && open) { if (top[x] < t) t = top[x]; if (bot[x] > b) b = bot[x] }
          if (!(x in dark) && open) { open = 0; print l, x - 1, t, b } } }'
}

# Reads an amount of the form "dd?ddd" from a chip cell: prints "point",
# "comma" or what it saw, judging the separator by where it ends: a point
# rests on the digits' baseline, a comma reaches below it.
separator_in() {
  local lines
  mapfile -t lines < <(glyphs "$@")
  if ((${#lines[@]} != 6)); then
    echo "${#lines[@]} glyphs"
    return
  fi
  local -a digit sep
  read -r -a digit <<<"${lines[0]}"
  read -r -a sep <<<"${lines[2]}"
  if ((sep[3] - sep[2] > 4 || sep[1] - sep[0] > 3)); then
    echo "a third glyph that is no separator (${lines[2]})"
  elif ((sep[3] <= digit[3])); then
    echo point
  else
    echo comma
  fi
}

start_game
click 562 40
sleep 1
snap
cp "$shot" "$build/e2e_game_italian.png"
for row in 60 85 110 135; do
  seen=$(separator_in 104 $((row + 4)) 70 15)
  [[ $seen == point ]] || fail "chip cell at y $row: expected 48.500, saw $seen"
done
kill -0 "$game_pid" || fail "carvella.exe is not running"
echo "e2e_game_italian: the chip cells read 48.500"
