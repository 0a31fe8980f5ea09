#!/usr/bin/env bash
# The Linux package: CPack writes carvella_<version>_all.deb beside the zip;
# it holds the game as data, the launcher, the menu entry, an icon for every
# size of the program's icon file that the hicolor theme has a folder for,
# AppStream metadata, a manual page, the copyright and the changelog, and
# depends on Wine and the fonts the game's prefix uses; lintian runs and finds
# no error, and appstreamcli and desktop-file-validate accept the metadata.
# Unpacked into a folder, its menu entry's Exec line starts the game as a
# player who is not root, with a fresh home folder and no sudo, as a window of
# an openbox desktop: two first starts 2 s apart both play (the first prepares
# the game's prefix and says so, the second waits for it), a later one reuses
# the prefix (also with a relative XDG_DATA_HOME, which it ignores), Alt+F4 and
# Yes end each with code 0, no ~/.wine exists afterwards and nothing was
# written outside the game's own data folder.
source "$(dirname "$0")/e2e_desktop_common.bash"
source "$(dirname "$0")/e2e_package_common.bash"
declare -A started=()
finish() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  player_finish
  desktop_finish
}
trap finish EXIT

# Contents: each path with its mode.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
metainfo=usr/share/metainfo/it.carvella.Carvella.metainfo.xml
desktop=usr/share/applications/it.carvella.Carvella.desktop
expected=(
  "-rwxr-xr-x ./usr/games/carvella"
  "-rw-r--r-- ./usr/share/games/carvella/carvella.exe"
  "-rw-r--r-- ./usr/share/games/carvella/prefix.bash"
  "-rw-r--r-- ./$desktop"
  "-rw-r--r-- ./$metainfo"
  "-rw-r--r-- ./usr/share/man/man6/carvella.6.gz"
  "-rw-r--r-- ./usr/share/doc/carvella/copyright"
  "-rw-r--r-- ./usr/share/doc/carvella/changelog.gz"
)
# An icon for every size of the icon file that the system's hicolor theme has
# a folder of applications' icons for, and no other.
theme=/usr/share/icons/hicolor/index.theme
folders=$(sed -n 's/^Directories=//p' "$theme" | tr ',' '\n')
[[ -n $folders ]] || fail "no folders listed in $theme"
for size in $(identify -format '%w\n' "$root/resources/carvella.ico" | sort -un); do
  grep -qxF "${size}x$size/apps" <<<"$folders" || continue
  icon=usr/share/icons/hicolor/${size}x$size/apps/carvella.png
  expected+=("-rw-r--r-- ./$icon")
  [[ $(identify -format '%m %wx%h' "$unpacked/$icon" 2>/dev/null) == "PNG ${size}x$size" ]] ||
    fail "the ${size}x$size icon is not a PNG of that size"
done
for line in "${expected[@]}"; do
  grep -qxF -- "$line" <<<"$listing" || fail "the package has no \"$line\""
done
[[ $(grep -c '^-' <<<"$listing") == "${#expected[@]}" ]] ||
  fail "the package holds other files: $(grep '^-' <<<"$listing" | tr '\n' ' ')"
[[ -z $(grep -v '^d\|^-' <<<"$listing") ]] || fail "the package holds links or other entries"
cmp -s "$unpacked/usr/share/games/carvella/carvella.exe" "$build/carvella.exe" ||
  fail "the package's carvella.exe is not the one built"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == carvella && $(field Version) == "$version" && $(field Architecture) == all ]] ||
  fail "the control fields are $(field Package) $(field Version) $(field Architecture)"
[[ $(field Section) == games ]] || fail "the section is $(field Section)"
# Wine, and the fonts the prefix maps the game's faces to, which Wine only recommends.
[[ $(field Depends) == "wine (>= 8.0~), wine32 (>= 8.0~), fonts-wine, fonts-liberation | fonts-liberation2" ]] ||
  fail "the dependencies are $(field Depends)"

# The real tools: lintian runs and finds no error (its other findings are
# printed), nothing from the two validators.
report=$(lintian --pedantic --display-info --fail-on error "$deb" 2>"$work/lintian.err")
code=$?
# Its one word about itself when run as root (as here) is no fault.
trouble=$(grep -vxF 'running with root privileges is not recommended!' "$work/lintian.err")
[[ $code == 0 && -z $trouble ]] || fail "lintian ended with code $code${report:+, saying: $report}: $trouble"
[[ -z $report ]] || echo "e2e_linux_package: lintian says: $report"
report=$(appstreamcli validate --no-net "$unpacked/$metainfo" 2>&1) || fail "appstreamcli: $report"
report=$(desktop-file-validate "$unpacked/$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate warns: $report"
report=$(man --warnings -l "$unpacked/usr/share/man/man6/carvella.6.gz" 2>&1 >/dev/null)
[[ -z $report ]] || fail "the manual page has faults: $report"

# What the software centre shows: both languages, the gambling, the release.
xml=$(cat "$unpacked/$metainfo")
for text in '<id>it.carvella.Carvella</id>' '<name>Carvella</name>' '<summary>' '<summary xml:lang="it">' \
  '<p xml:lang="it">' '<category>CardGame</category>' \
  '<launchable type="desktop-id">it.carvella.Carvella.desktop</launchable>' \
  '<content_attribute id="money-gambling">mild</content_attribute>' '<screenshot type="default">' \
  "<release version=\"$version\" date=\"20" '<binary>carvella</binary>'; do
  grep -qF -- "$text" <<<"$xml" || fail "the metadata has no $text"
done

# The launcher answers without starting anything.
[[ $(as_player carvella --version) == "carvella $version" ]] || fail "--version: $(as_player carvella --version)"
as_player carvella --help | grep -qF "$home/.local/share/carvella/wineprefix" ||
  fail "--help does not name the prefix"

# The entry's Exec line has no field codes or quoting: its words are the command.
read -r -a exec_words <<<"$(sed -n 's/^Exec=//p' "$unpacked/$desktop")"
# Starts the entry's command as the player from the home folder, with the
# NAME=VALUE words given added to the environment; $1 names the start, its
# output goes to $work/$1.log and its pid to started[$1].
start_from_menu() {
  local name=$1
  shift
  (cd "$home" && as_player env "$@" "${exec_words[@]}") >"$work/$name.log" 2>&1 &
  started[$name]=$!
}

# Waits up to $2 s until $1 game windows show, while every start runs; sets
# windows, and opened_ms to the time since $3 (date +%s%N).
wait_for_windows() {
  local name
  for _ in $(seq $(($2 * 20))); do
    mapfile -t windows < <(game_windows)
    if ((${#windows[@]} >= $1)); then
      opened_ms=$((($(date +%s%N) - $3) / 1000000))
      return 0
    fi
    for name in "${!started[@]}"; do
      kill -0 "${started[$name]}" 2>/dev/null && continue
      wait "${started[$name]}"
      fail "the $name start ended with code $? before its window showed: $(cat "$work/$name.log")"
    done
    sleep 0.05
  done
  fail "not $1 game windows within $2 s; the starts said: $(tail -n 5 "$work"/*.log)"
}

# Each game window framed by the desktop, none in a Wine desktop; Alt+F4 and
# Yes close them all, and every start ends with code 0.
close_all() {
  local window name code
  for window in "${windows[@]}"; do
    for _ in $(seq 20); do
      xprop -id "$window" | grep -q '_NET_FRAME_EXTENTS(CARDINAL) = [1-9]' && continue 2
      sleep 0.1
    done
    fail "the game window has no frame"
  done
  [[ -z $(xdotool search --name 'Wine desktop' 2>/dev/null) ]] || fail "a Wine desktop window exists"
  for window in "${windows[@]}"; do close_window "$window"; done
  for name in "${!started[@]}"; do
    for _ in $(seq 40); do
      kill -0 "${started[$name]}" 2>/dev/null || break
      sleep 0.25
    done
    wait "${started[$name]}"
    code=$?
    [[ $code == 0 ]] || { cat "$work/$name.log"; fail "the $name start ended with code $code"; }
  done
  started=()
}

# The first start, and a second one 2 s later, as a player who clicks the
# menu entry again while the prefix is being prepared: both play.
touch "$work/before-starts"
begin=$(date +%s%N)
start_from_menu first
sleep 2
start_from_menu second
wait_for_windows 1 60 "$begin"
cold=$opened_ms
wait_for_windows 2 30 "$begin"
both=$opened_ms
find_table
close_all
grep -q "preparing the game's Wine prefix" "$work/first.log" || fail "the first start did not say it prepares the prefix"
prefix=$home/.local/share/carvella/wineprefix
[[ -f $prefix/.carvella-ready ]] || fail "no prepared prefix in $prefix"

# A later start reuses the prefix, also with a relative XDG_DATA_HOME, which
# the base directory specification says to ignore.
begin=$(date +%s%N)
start_from_menu later XDG_DATA_HOME=data
wait_for_windows 1 30 "$begin"
warm=$opened_ms
find_table
close_all
grep -q "preparing" "$work/later.log" && fail "the later start prepared a prefix: $(cat "$work/later.log")"
as_player env WINEPREFIX="$prefix" wineserver -w

[[ ! -e $home/.wine ]] || fail "the player's ~/.wine exists"
outside=$(cd "$home" && find . -mindepth 1 ! -path ./.local ! -path ./.local/share \
  ! -path './.local/share/carvella' ! -path './.local/share/carvella/*')
[[ -z $outside ]] || fail "written outside the game's data folder: $(tr '\n' ' ' <<<"$outside")"
# Elsewhere the player may write only Wine's server folder (Debian's Wine
# makes it as /tmp/wine-XXXXXX).
others=$(find /tmp /var/tmp /dev/shm -xdev -user "$player" -newer "$work/before-starts" \
  ! -path "$work/*" ! -path "/tmp/wine-*" 2>/dev/null)
[[ -z $others ]] || fail "written outside the home folder: $(head -n 5 <<<"$others" | tr "\n" " ")"
no_sudo_asked
echo "e2e_linux_package: $(basename "$deb") ($(stat -c %s "$deb") bytes) passes lintian and the validators;" \
  "its menu entry started the game as $player: windows after $cold ms and $both ms (two first starts" \
  "2 s apart), $warm ms (a later start)"
