#!/usr/bin/env bash
# The game's Wine prefix preparation (scripts/prefix.bash):
# - Wine's fonts folder empty (Wine installed elsewhere): the prefix is made
#   all the same, and the preparation says which fonts it went without (Wine's
#   fonts are hidden in a mount namespace, so the system stays untouched);
# - wineboot fails (a stand-in that does): the preparation stops, says so and
#   leaves no prefix, ready or not;
# - a preparation interrupted during wineboot leaves no prefix, and the next
#   one starts over and ends with a prefix that runs a program, with its fonts
#   and registry settings, and no record of the folder it was made in.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ $(id -u) == 0 ]] || fail "needs root for its mount namespaces"
work=$build/e2e_wine_prefix
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
unset WINEPREFIX

# Prepares the prefix $1 in a namespace where Wine's fonts folder is empty
# (an empty file system mounted over it).
prepare_without_fonts() {
  unshare -m bash -c '
    mount -t tmpfs none /usr/share/wine/fonts || exit 99
    source "$1/scripts/wineprefix.sh"
    wine_prepare_prefix "$2"' prepare "$root" "$1"
}

# Case 1: no fonts of Wine's own.
prefix=$work/nofonts
prepare_without_fonts "$prefix" >"$work/nofonts.log" 2>&1
code=$?
[[ $code != 99 ]] || fail "could not mount over /usr/share/wine/fonts"
[[ $code == 0 ]] || fail "the preparation stopped (code $code) without Wine's fonts: $(cat "$work/nofonts.log")"
[[ -f $prefix/.carvella-ready ]] || fail "no ready mark after a preparation without Wine's fonts"
grep -q '/usr/share/wine/fonts' "$work/nofonts.log" ||
  fail "the preparation did not say that Wine's fonts were missing: $(cat "$work/nofonts.log")"
[[ -z $(ls "$prefix/drive_c/windows/Fonts" 2>/dev/null | grep -i marlett) ]] ||
  fail "Marlett came from an empty fonts folder"

# Case 2: wineboot fails.
prefix=$work/unbooted
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/wineboot"
chmod 755 "$work/bin/wineboot"
(
  PATH=$work/bin:$PATH
  source "$root/scripts/wineprefix.sh"
  wine_prepare_prefix "$prefix"
) >"$work/unbooted.log" 2>&1
code=$?
[[ $code != 0 ]] || fail "a preparation whose wineboot failed succeeded"
grep -q "could not make a prefix in $prefix" "$work/unbooted.log" ||
  fail "a failed wineboot was not told: $(cat "$work/unbooted.log")"
[[ ! -e $prefix ]] || fail "a preparation whose wineboot failed left $prefix (ready mark: $(ls "$prefix/.carvella-ready" 2>&1))"

# Case 3: killed during wineboot, then prepared again.
prefix=$work/interrupted
# A session of its own, so the kill reaches wineboot and everything it started.
setsid bash -c 'source "$1/scripts/wineprefix.sh"; wine_prepare_prefix "$2"' prepare "$root" "$prefix" \
  >/dev/null 2>&1 &
preparing=$!
making=
for _ in $(seq 200); do
  making=$(compgen -G "$work/interrupted*/drive_c")
  [[ -n $making ]] && break
  sleep 0.05
done
[[ -n $making ]] || fail "wineboot never started to fill a folder for $prefix"
making=${making%/drive_c}
kill -9 -- -"$preparing"
wait "$preparing" 2>/dev/null
WINEPREFIX=$making wineserver -k 2>/dev/null
[[ ! -f $prefix/.carvella-ready ]] || fail "an interrupted preparation left the ready mark"
[[ $making == "$prefix" ]] || [[ ! -e $prefix ]] || fail "an interrupted preparation left $prefix"
touch "$making/half-made"
(
  source "$root/scripts/wineprefix.sh"
  wine_prepare_prefix "$prefix" || exit 1
  wine cmd /c exit 7
  echo "exit $?"
  wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v 'Lucida Console'
  wineserver -w
) >"$work/again.log" 2>&1 || fail "the second preparation failed: $(cat "$work/again.log")"
[[ -f $prefix/.carvella-ready ]] || fail "no ready mark after the second preparation"
[[ ! -e $prefix/half-made ]] || fail "the second preparation reused the half-made prefix"
left=$(compgen -G "$work/interrupted*/" | grep -vx "$prefix/")
[[ -z $left ]] || fail "half-made folders left beside the prefix: $left"
grep -q '^exit 7$' "$work/again.log" || fail "the prepared prefix does not run a program: $(cat "$work/again.log")"
grep -q 'Lucida Console.*Liberation Mono' "$work/again.log" ||
  fail "the prepared prefix lacks its font settings: $(cat "$work/again.log")"
ls "$prefix/drive_c/windows/Fonts" | grep -qi '^marlett.ttf$' || fail "the prepared prefix has no Marlett"
if [[ $making != "$prefix" ]]; then
  recorded=$(grep -rlaF "$making" "$prefix")
  [[ -z $recorded ]] || fail "the prefix records the folder it was made in: $recorded"
fi
echo "e2e_wine_prefix: made without Wine's fonts (and said so); a failed wineboot leaves no prefix;" \
  "an interrupted preparation is done again"
