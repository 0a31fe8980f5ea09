#!/usr/bin/env bash
# The caption buttons that Wine draws itself (in its own desktop window) show
# their symbols, drawn with Wine's Marlett font from the prefix: the close
# button a cross, even both ways, the minimise button a flat bar at its foot.
# Without the font Wine writes the letters "r" and "0" there instead.
source "$(dirname "$0")/e2e_game_common.bash"

start_game
cp "$shot" "$build/e2e_caption_buttons.png"

# The dark pixels of a piece of the screenshot, cut to their bounding box:
# screen x y w h -> $build/e2e_glyph.png, whose size is printed.
glyph() {
  convert "$shot" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 40% -trim +repage \
    "$build/e2e_glyph.png"
  convert "$build/e2e_glyph.png" -format '%w %h' info:
}
# Pixels in which the glyph differs from its mirror image (-flop or -flip).
asymmetry() {
  convert "$build/e2e_glyph.png" "$1" "$build/e2e_mirror.png"
  compare -metric AE "$build/e2e_glyph.png" "$build/e2e_mirror.png" null: 2>&1 | cut -d' ' -f1
}

# The frame above the table: the menu bar (19 pixels), then the caption,
# whose buttons end 3 pixels inside the right edge of the client area.
right=$((origin_x + 640))
caption_top=$((origin_y - 19 - 22))

read -r w h < <(glyph $((right - 24)) "$caption_top" 22 22)
((w >= 5 && h >= 5)) || fail "no glyph on the close button (${w}x$h)"
[[ $(asymmetry -flop) == 0 && $(asymmetry -flip) == 0 ]] ||
  fail "the close button shows a letter, not the cross (Marlett missing from the prefix?)"

read -r w h < <(glyph $((right - 56)) "$caption_top" 20 22)
((w >= 4 && h <= 3)) || fail "the minimise button shows a ${w}x$h glyph, not a flat bar"
echo "e2e_caption_buttons: the close button shows a cross and the minimise button a bar"
