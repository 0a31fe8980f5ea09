# Reading the game window back from screenshots of the display, and real mouse
# clicks on it. Sourced by the end-to-end checks' shared steps, which set $shot
# (the screenshot file) first.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Takes a screenshot of the display into $shot.
snap() { import -window root "$shot"; }

# Client-area origin of the game window: the corner of the green table.
origin_x=0
origin_y=0
find_table() {
  local box
  for _ in $(seq 60); do
    snap
    box=$(convert "$shot" -fill black +opaque 'rgb(0,128,0)' -format '%@' info: 2>/dev/null)
    if [[ $box == 640x480+* ]]; then
      origin_x=${box#640x480+}
      origin_y=${origin_x#*+}
      origin_x=${origin_x%+*}
      return 0
    fi
    sleep 0.5
  done
  fail "no 640 x 480 green table on the display (last box: ${box:-none})"
}

# Real mouse click at a point of the game window's client area.
click() {
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
  sleep 0.3
}

# Crop of the client area: x y w h [file, default the last screenshot].
crop() {
  convert "${5:-$shot}" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage png:-
}

# Share (0..1) of the crop's pixels that have the given colour: colour x y w h.
share_of() {
  local colour=$1
  shift
  crop "$@" | convert - -fill white -opaque "$colour" -fill black +opaque white \
    -format '%[fx:mean]' info:
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# Colour of one pixel of the client area as "r,g,b".
pixel() {
  convert "$shot" -format "%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.r)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.g)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.b)]" info:
}

# An owner-drawn button is enabled when its frame is black, not the grey 0x696969.
button_enabled() { [[ $(pixel "$1" $(($2 + 20))) == 0,0,0 ]]; }

# Waits for the game started as $game_pid to end, then requires exit code 0
# and says so with the given name.
expect_clean_exit() {
  for _ in $(seq 40); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.25
  done
  kill -0 "$game_pid" 2>/dev/null && fail "carvella.exe still runs after Chiudi and Yes"
  wait "$game_pid"
  local code=$?
  game_pid=
  [[ $code == 0 ]] || fail "carvella.exe ended with code $code"
  echo "$1: Chiudi and Yes ended the program with code 0"
}
