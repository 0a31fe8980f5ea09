#!/usr/bin/env bash
# The game's Wine prefix preparation (scripts/prefix.bash):
# - Wine's fonts folder empty (Wine installed elsewhere): the prefix is made
#   all the same, and the preparation says which fonts it went without (Wine's
#   fonts are hidden in a mount namespace, so the system stays untouched);
# - a preparation interrupted during wineboot leaves no ready mark, and the
#   next one starts over and ends with a prefix that runs a program.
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

# Case 2: killed during wineboot, then prepared again.
prefix=$work/interrupted
# A session of its own, so the kill reaches wineboot and everything it started.
setsid bash -c 'source "$1/scripts/wineprefix.sh"; wine_prepare_prefix "$2"' prepare "$root" "$prefix" \
  >/dev/null 2>&1 &
preparing=$!
for _ in $(seq 200); do
  [[ -d $prefix/drive_c ]] && break
  sleep 0.05
done
[[ -d $prefix/drive_c ]] || fail "wineboot never started to fill $prefix"
kill -9 -- -"$preparing"
wait "$preparing" 2>/dev/null
WINEPREFIX=$prefix wineserver -k 2>/dev/null
[[ ! -f $prefix/.carvella-ready ]] || fail "an interrupted preparation left the ready mark"
touch "$prefix/half-made"
(
  source "$root/scripts/wineprefix.sh"
  wine_prepare_prefix "$prefix" || exit 1
  wine cmd /c exit 7
  echo "exit $?"
  wineserver -w
) >"$work/again.log" 2>&1 || fail "the second preparation failed: $(cat "$work/again.log")"
[[ -f $prefix/.carvella-ready ]] || fail "no ready mark after the second preparation"
[[ ! -e $prefix/half-made ]] || fail "the second preparation reused the half-made prefix"
grep -q '^exit 7$' "$work/again.log" || fail "the prepared prefix does not run a program: $(cat "$work/again.log")"
ls "$prefix/drive_c/windows/Fonts" | grep -qi '^marlett.ttf$' || fail "the prepared prefix has no Marlett"
echo "e2e_wine_prefix: made without Wine's fonts (and said so); an interrupted preparation is done again"
