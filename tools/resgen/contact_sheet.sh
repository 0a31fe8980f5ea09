#!/usr/bin/env bash
# Renders every bitmap and icon of a resource folder into one PNG: the pictures of
# each screen scale at real size on the table's green, then the 1x ones enlarged
# four times with square pixels (the icon at 16, 32 and 48).
# Usage: contact_sheet.sh RESOURCES_DIR OUTPUT.png
set -eu
res=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

icons=()
count=$(identify "$res/carvella.ico" | wc -l)
for ((i = 0; i < count; i++)); do
  convert "$res/carvella.ico[$i]" -background '#008000' -flatten "$work/icon$i.png"
  icons+=("$work/icon$i.png")
done

sheet() { # scale output files...
  local scale=$1 out=$2
  shift 2
  montage "$@" -filter point -resize "$scale" -background '#008000' -fill white \
    -geometry +4+4 -tile 11x "$out"
}
parts=()
for folder in "" x150/ x200/; do
  name=${folder%/}
  sheet 100% "$work/real_cards$name.png" "$res/$folder"cards/card*.bmp
  sheet 100% "$work/real_other$name.png" "$res/${folder}banner_table.bmp" \
    "$res/${folder}banner_about.bmp" "$res/${folder}dealer.bmp"
  parts+=("$work/real_cards$name.png" "$work/real_other$name.png")
done
montage "${icons[@]}" -background '#008000' -geometry +4+4 -gravity south -tile x1 \
  "$work/icons.png"
cards=("$res"/cards/card*.bmp)
sheet 400% "$work/big_cards.png" "${cards[@]}"
montage "$res/banner_table.bmp" "$res/banner_about.bmp" "$res/dealer.bmp" "${icons[0]}" \
  "${icons[3]}" "${icons[5]}" -filter point -resize 400% -background '#008000' -geometry +8+8 \
  -tile 3x "$work/big_other.png"
convert -background '#004000' "${parts[@]}" "$work/icons.png" "$work/big_cards.png" \
  "$work/big_other.png" -gravity west -append "$out"
echo "contact sheet: $out"
