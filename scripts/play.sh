#!/usr/bin/env bash
# Builds Carvella when something changed and starts it under Wine as a window
# of this display's desktop. Installs first what building and playing need when
# it is missing (Debian), and nothing else. The game gets a Wine prefix of its
# own under the build folder.
#   scripts/play.sh              play on the current display
#   scripts/play.sh --desktop    play inside a 1024 x 768 Wine desktop window,
#                                for window managers that handle Wine's
#                                windows badly
#   scripts/play.sh --headless   no display needed: runs the game on a private
#                                virtual display, deals a hand and saves a
#                                screenshot of the table (PNG) in the build folder
#   scripts/play.sh --install    adds Carvella to the desktop's application menu
#   scripts/play.sh --uninstall  removes what --install added
# BUILD_DIR chooses the build folder (default: build); XDG_DATA_HOME the
# folder of the menu entry and the icons (default: ~/.local/share).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# The menu entry names the build folder, and a menu starts it from elsewhere.
[[ $build == /* ]] || build=$PWD/$build
mode=play
for arg in "$@"; do
  case $arg in
    --desktop) mode=desktop ;;
    --headless) mode=headless ;;
    --install) mode=install ;;
    --uninstall) mode=uninstall ;;
    *)
      echo "usage: scripts/play.sh [--desktop | --headless | --install | --uninstall]" >&2
      exit 2
      ;;
  esac
done

data=${XDG_DATA_HOME:-$HOME/.local/share}
entry=$data/applications/carvella.desktop

# Removes the menu entry, the icons and the folders that --install made
# (those the entry lists, when nothing else has come into them since).
uninstall() {
  [[ -f $entry ]] || { echo "play: Carvella is not in the application menu"; return 0; }
  local folders folder
  folders=$(sed -n 's/^X-Carvella-Folders=//p' "$entry")
  rm -f "$entry" "$data"/icons/hicolor/*/apps/carvella.png
  # Listed deepest first.
  IFS=';' read -ra folders <<<"$folders"
  for folder in "${folders[@]}"; do
    [[ -n $folder ]] && rmdir "$data/$folder" 2>/dev/null
  done
  echo "play: Carvella removed from the application menu"
}

if [[ $mode == uninstall ]]; then
  uninstall
  exit 0
fi

if [[ $mode != headless && $mode != install && -z ${DISPLAY:-} ]]; then
  echo "play: there is no display to show the game on (DISPLAY is not set)." >&2
  echo "play: run 'scripts/play.sh --headless' to play a hand on a virtual display" >&2
  echo "play: and save a screenshot of the table instead." >&2
  exit 1
fi

needs=()
[[ $mode == install || $mode == headless ]] && needs=("--$mode")
"$root/scripts/setup.sh" "${needs[@]}" || exit 1
exe=$build/carvella.exe
# Configured once; the build itself reconfigures when a CMake file changes.
if [[ ! -f $build/CMakeCache.txt ]]; then
  mkdir -p "$build"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
fi
# Built again only when a file the program is made of is newer than the last build.
stamp=$build/.carvella-built
if [[ ! -f $exe || ! -f $stamp || -n $(find "$root/game" "$root/toolkit" "$root/resources" \
  "$root/cmake" "$root/CMakeLists.txt" -newer "$stamp" -print -quit) ]]; then
  echo "play: building $exe"
  cmake --build "$build" -j"$(nproc)" --target carvella 2>&1 | grep -Ev '^\[ *[0-9]+%\]|^-- ' || true
  [[ ${PIPESTATUS[0]} -eq 0 ]] || { echo "play: build failed" >&2; exit 1; }
  touch "$stamp"
fi

source "$root/scripts/wineprefix.sh"
prefix=$build/wineprefix-play
if [[ $mode != install || -n ${DISPLAY:-} ]]; then
  if [[ ! -f $prefix/.carvella-ready ]]; then
    echo "play: preparing the game's Wine prefix in $prefix (first start only, about 15 s)"
  fi
  wine_prepare_prefix "$prefix" || exit 1
fi

# One argument of a desktop entry's Exec line: quoted, with ", `, $ and \
# escaped for the line and every \ doubled for the file, % written %%.
exec_argument() {
  local text=$1
  text=${text//\\/\\\\}
  text=${text//\"/\\\"}
  text=${text//\`/\\\`}
  text=${text//\$/\\\$}
  text=${text//\\/\\\\}
  text=${text//%/%%}
  printf '"%s"' "$text"
}

# The sizes that the system's hicolor theme has folders of applications'
# icons for, as its index.theme lists them (desktops look in no other), one a
# line; nothing when the system has no hicolor theme.
hicolor_sizes() {
  local dirs dir
  IFS=: read -ra dirs <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
  for dir in "${dirs[@]}"; do
    [[ -f $dir/icons/hicolor/index.theme ]] || continue
    sed -n 's/^Directories=//p' "$dir/icons/hicolor/index.theme" | tr ',' '\n' |
      sed -n 's#^\([0-9]*\)x\1/apps$#\1#p'
    return
  done
}

install() {
  local apps=$data/applications icons=$data/icons/hicolor folders=() folder size scene made=
  local ico=$root/resources/carvella.ico scenes=() sizes=() candidates=() at listed
  # One icon in the theme for every size the program's icon has that the
  # theme has a folder for; every size when there is no theme to go by.
  listed=" $(hicolor_sizes | tr '\n' ' ')"
  while read -r scene size; do
    [[ $listed == " " || $listed == *" $size "* ]] || continue
    scenes+=("$scene")
    sizes+=("${size}x$size")
  done < <(identify -format '%s %w\n' "$ico")
  for size in "${sizes[@]}"; do candidates+=("$icons/$size/apps"); done
  for size in "${sizes[@]}"; do candidates+=("$icons/$size"); done
  # The folders made for Carvella, deepest first, so that --uninstall can take
  # them away: those missing now and those an earlier --install made.
  [[ -f $entry ]] && made=";$(sed -n 's/^X-Carvella-Folders=//p' "$entry");"
  for folder in "${candidates[@]}" "$icons" "$data/icons" "$apps"; do
    folder=${folder#"$data"/}
    if [[ ! -d $data/$folder || $made == *";$folder;"* ]]; then
      folders+=("$folder")
    fi
  done
  mkdir -p "$apps" || return 1
  for at in "${!scenes[@]}"; do
    size=${sizes[$at]}
    mkdir -p "$icons/$size/apps" &&
      convert "${ico}[${scenes[$at]}]" "png32:$icons/$size/apps/carvella.png" ||
      return 1
  done
  local command
  command=$(exec_argument "$root/scripts/play.sh")
  if [[ $build != "$root/build" ]]; then
    command="env $(exec_argument "BUILD_DIR=$build") $command"
  fi
  local joined
  joined=$(IFS=';' && echo "${folders[*]}")
  cat >"$entry" <<ENTRY
[Desktop Entry]
Type=Application
Version=1.4
Name=Carvella
Comment=Card game with the Italian 40-card deck against three computer players
Comment[it]=Gioco di carte con il mazzo italiano da 40 carte contro tre giocatori del computer
Icon=carvella
Exec=$command
Terminal=false
Categories=Game;CardGame;
StartupWMClass=carvella.exe
X-Carvella-Folders=$joined
ENTRY
  echo "play: Carvella added to the application menu ($entry)"
}

case $mode in
  install)
    install || { echo "play: could not add Carvella to the application menu" >&2; exit 1; }
    exit 0
    ;;
  play)
    exec wine "$exe" 2>/dev/null
    ;;
  desktop)
    wine explorer /desktop=Carvella,1024x768 "$exe" >/dev/null 2>&1
    wineserver -w
    exit 0
    ;;
esac

shot=$build/table.png
wine_start_display
trap 'kill "$game" 2>/dev/null; wineserver -k 2>/dev/null; wine_stop_display' EXIT
wine explorer /desktop=Carvella,1024x768 "$exe" >/dev/null 2>&1 &
game=$!
# The table is the 640 x 480 green area; its corner is where the clicks go.
box=
for _ in $(seq 60); do
  import -window root "$shot"
  box=$(convert "$shot" -fill black +opaque 'rgb(0,128,0)' -format '%@' info: 2>/dev/null)
  [[ $box == 640x480+* ]] && break
  sleep 0.5
done
[[ $box == 640x480+* ]] || { echo "play: the game window did not appear" >&2; exit 1; }
corner=${box#640x480+}
x=${corner%+*}
y=${corner#*+}
# "GIOCA": the antes are taken and the first cards dealt.
xdotool mousemove $((x + 562)) $((y + 40)) click 1
sleep 1.5
import -window root "$shot"
echo "play: screenshot of the table saved as $shot"
