#!/usr/bin/env bash
# The menu launcher: `scripts/play.sh --install` writes a freedesktop entry
# that desktop-file-validate accepts, with the icon at every size of the
# program's icon file that the hicolor theme has a folder for (every size
# where the system has no such theme); its Exec line, run as a desktop runs
# it, starts the game as a framed top-level window of the openbox desktop (no
# Wine desktop window); a relative build folder reaches the entry in full;
# `--uninstall` leaves the folders as they were. The checkout is reached
# through a path with a space and a per cent sign, which the Exec line must
# quote.
source "$(dirname "$0")/e2e_desktop_common.bash"

data=$build/e2e_desktop_data
link="$build/e2e desktop 100%"
play_pid=
entry_finish() {
  # The game's own prefix server ends by itself once the game has gone.
  [[ -n $play_pid ]] && kill "$play_pid" 2>/dev/null
  rm -rf "$data" "$link" "$build/e2e_desktop_data_relative"
  desktop_finish
}
trap entry_finish EXIT

# Someone else's entry and icon, which must stay.
rm -rf "$data" "$link"
mkdir -p "$data/applications" "$data/icons/hicolor/48x48/apps"
touch "$data/applications/other.desktop" "$data/icons/hicolor/48x48/apps/other.png"
before=$(cd "$data" && find . | sort)
ln -s "$root" "$link"

export XDG_DATA_HOME=$data BUILD_DIR=$build
"$link/scripts/play.sh" --install >"$build/e2e_desktop_install.log" 2>&1 ||
  { cat "$build/e2e_desktop_install.log"; fail "--install failed"; }
entry=$data/applications/carvella.desktop
[[ -f $entry ]] || fail "no $entry"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate warns: $report"

value() { sed -n "s/^$1=//p" "$entry"; }
[[ $(value Type) == Application ]] || fail "Type is not Application"
[[ $(value Name) == Carvella ]] || fail "Name is not Carvella"
[[ $(value Comment) == *"Italian"* ]] || fail "no English comment"
[[ $(value 'Comment\[it\]') == *"mazzo italiano"* ]] || fail "no Italian comment"
[[ $(value Categories) == "Game;CardGame;" ]] || fail "Categories are $(value Categories)"
[[ $(value Terminal) == false ]] || fail "the game would start in a terminal"
[[ $(value Icon) == carvella ]] || fail "Icon is $(value Icon)"
# An icon for every size of the program's icon file that the system's hicolor
# theme has a folder for ($2 = listed), or for every size ($2 = all), in the
# data folder $1, and no folder of a size the theme does not list.
sizes=$(identify -format '%w\n' "$root/resources/carvella.ico")
theme=/usr/share/icons/hicolor/index.theme
folders=$(sed -n 's/^Directories=//p' "$theme" | tr ',' '\n')
[[ -n $folders ]] || fail "no folders listed in $theme"
check_icons() {
  local size icon
  for size in $sizes; do
    icon=$1/icons/hicolor/${size}x$size/apps/carvella.png
    if [[ $2 == all ]] || grep -qxF "${size}x$size/apps" <<<"$folders"; then
      [[ $(identify -format '%m %wx%h' "$icon" 2>/dev/null) == "PNG ${size}x$size" ]] ||
        fail "no ${size}x$size PNG icon in the icon theme folder"
    else
      [[ ! -e $1/icons/hicolor/${size}x$size ]] || fail "an icon folder ${size}x$size that the theme does not list"
    fi
  done
}
check_icons "$data" listed

# The Exec line of the entry $1 as a desktop reads it, into words: the file's
# \\ is one backslash, %% a per cent sign, and the arguments are quoted as a
# shell quotes them.
exec_words() {
  local line
  line=$(sed -n 's/^Exec=//p' "$1")
  line=${line//\\\\/\\}
  line=${line//%%/%}
  eval "words=($line)"
  [[ ${words[*]} == *"$link/scripts/play.sh" ]] || fail "Exec does not start play.sh: $line"
}
exec_words "$entry"
unset XDG_DATA_HOME BUILD_DIR
start=$(date +%s%N)
"${words[@]}" >"$build/e2e_desktop_exec.log" 2>&1 &
play_pid=$!
wait_for_window "$play_pid" "$build/e2e_desktop_exec.log" 30
echo "e2e_desktop_entry: the game window appeared $((($(date +%s%N) - start) / 1000000)) ms after the Exec line"

# A window of the desktop: the manager's frame, the program's icon and class,
# a fixed size, and no Wine desktop window anywhere.
find_table
cp "$shot" "$build/e2e_desktop_entry.png"
[[ -z $(xdotool search --name 'Wine desktop' 2>/dev/null) ]] || fail "a Wine desktop window exists"
props=$(xprop -id "$window")
grep -q '_NET_FRAME_EXTENTS(CARDINAL) = [1-9]' <<<"$props" || fail "the game window has no frame"
grep -q 'WM_CLASS(STRING) = "carvella.exe"' <<<"$props" || fail "the game window's class is not carvella.exe"
grep -q '_NET_WM_ICON(CARDINAL)' <<<"$props" || fail "the game window has no icon"
min=$(sed -n 's/.*program specified minimum size: //p' <<<"$props")
max=$(sed -n 's/.*program specified maximum size: //p' <<<"$props")
[[ -n $min && $min == "$max" ]] || fail "the game window can be resized (minimum $min, maximum $max)"

close_with_yes "$play_pid"
wait "$play_pid"
code=$?
play_pid=
[[ $code == 0 ]] || fail "the Exec line ended with code $code"

# A build folder given relative to the folder --install ran in: a menu starts
# the Exec line from elsewhere, so the entry names it in full. On a system with
# no hicolor theme to go by, the icon comes at every size.
relative_data=$build/e2e_desktop_data_relative
(cd "$build/.." && XDG_DATA_HOME=$relative_data XDG_DATA_DIRS=$relative_data/none \
  BUILD_DIR=${build##*/} "$link/scripts/play.sh" --install) >"$build/e2e_desktop_install.log" 2>&1 ||
  { cat "$build/e2e_desktop_install.log"; fail "--install with a relative build folder failed"; }
check_icons "$relative_data" all
exec_words "$relative_data/applications/carvella.desktop"
rm -rf "$relative_data"
folder=$link/build
for word in "${words[@]}"; do
  [[ $word == BUILD_DIR=* ]] && folder=${word#BUILD_DIR=}
done
[[ $folder == "$build" ]] || fail "the entry's build folder is $folder, not $build"

XDG_DATA_HOME=$data "$link/scripts/play.sh" --uninstall >/dev/null || fail "--uninstall failed"
after=$(cd "$data" && find . | sort)
[[ $after == "$before" ]] || fail "--uninstall left $(diff <(echo "$before") <(echo "$after") | grep '^>' | tr '\n' ' ')"
echo "e2e_desktop_entry: the entry validates, starts a framed game window and goes away whole"
