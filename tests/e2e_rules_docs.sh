#!/usr/bin/env bash
# The rules of the game in every form the releases carry, made by the build
# from one text: carvella.exe holds the rules text the build wrote; the guide
# in the Windows zip, the RULES section of the Linux package's manual page as
# man shows it, and the package's Italian AppStream description hold that
# same text; the manual page renders without a warning from man or lintian
# and the metadata passes appstreamcli. The generator refuses a template
# without its marker line, and the package script a build folder without the
# pages the build writes.
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d /tmp/carvella-rules.XXXXXX)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  "$root/resources/carvella.rc")
zip=$build/carvella-$version-win32.zip
deb=$build/carvella_${version}_all.deb
rm -f "$zip" "$deb"
{ cmake --build "$build" --target carvella && (cd "$build" && cpack); } >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "making the release packages failed"; }
[[ -f $zip && -f $deb ]] || fail "no $zip or $deb after CPack"
rules=$build/resources/rules.txt

# A text as one line of words: no byte order mark, every run of blanks and
# line ends one space.
flat() {
  python3 -c 'import re, sys
print(re.sub(r"\s+", " ", sys.stdin.buffer.read().decode("utf-8-sig")).strip())'
}
# $1 (a file) holds the rules text, whatever its lines and indents.
holds_rules() {
  python3 - "$1" "$rules" <<'PY'
import re, sys
flat = lambda path: re.sub(r"\s+", " ", open(path, "rb").read().decode("utf-8-sig")).strip()
sys.exit(0 if flat(sys.argv[2]) in flat(sys.argv[1]) else 1)
PY
}

# The program carries the text as the build wrote it, lines ended by CR LF.
python3 - "$build/carvella.exe" "$rules" <<'PY' || fail "carvella.exe does not hold $rules"
import sys
exe, text = (open(path, "rb").read() for path in sys.argv[1:])
sys.exit(0 if len(text) > 800 and text.count(b"\n") == text.count(b"\r\n") and text in exe else 1)
PY

# The zip's guide, as Notepad reads it.
unzip -p "$zip" LEGGIMI.txt >"$work/LEGGIMI.txt" || fail "no LEGGIMI.txt in $zip"
[[ $(head -c 3 "$work/LEGGIMI.txt" | od -An -tx1 | tr -d ' ') == efbbbf ]] ||
  fail "the guide has no byte order mark"
[[ $(grep -c $'\r$' "$work/LEGGIMI.txt") == $(wc -l <"$work/LEGGIMI.txt") ]] ||
  fail "the guide has lines not ended by CR LF"
head -n 1 "$work/LEGGIMI.txt" | grep -qx $'\xEF\xBB\xBF'"CARVELLA $version"$'\r' || fail "the guide does not name version $version"
grep -q '@' "$work/LEGGIMI.txt" && fail "the guide keeps a marker: $(grep '@' "$work/LEGGIMI.txt")"
holds_rules "$work/LEGGIMI.txt" || fail "the guide does not hold the rules text"

# The package's manual page: no warning from man, and its RULES section as
# man shows it holds the rules text.
dpkg-deb -x "$deb" "$work/deb" || fail "the package does not unpack"
page=$work/deb/usr/share/man/man6/carvella.6.gz
zgrep -q '@' "$page" && fail "the manual page keeps a marker: $(zgrep '@' "$page")"
report=$(LANG=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $report ]] || fail "man warns about the manual page: $report"
LANG=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | sed -n '/^RULES$/,/^[A-Z]/p' >"$work/rules.man"
[[ -s $work/rules.man ]] || fail "the manual page has no RULES section"
holds_rules "$work/rules.man" || fail "the manual page's RULES section does not hold the rules text"

# lintian says nothing of the manual page.
report=$(lintian --pedantic --display-info "$deb" 2>&1)
grep -i 'manpage\|man6\|carvella\.6\|groff' <<<"$report" && fail "lintian on the manual page"

# The software centres' Italian description is the rules' opening, word for word.
metainfo=$work/deb/usr/share/metainfo/it.carvella.Carvella.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
python3 - "$metainfo" "$rules" <<'PY' || fail "the Italian description is not from the rules text"
import re, sys
import xml.etree.ElementTree as tree
flat = lambda text: re.sub(r"\s+", " ", text).strip()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
said = [flat(p.text) for p in tree.parse(sys.argv[1]).iter("p") if p.get(lang) == "it"]
rules = flat(open(sys.argv[2], "rb").read().decode("utf-8"))
sys.exit(0 if said and all(p in rules for p in said) else 1)
PY

# The generator without the marker line of a template: it stops and says which.
gen=$build/tools/rulesgen/rulesgen
printf 'CARVELLA @CARVELLA_VERSION@\n' >"$work/guide.in"
out=$("$gen" "$version" "$work/r.txt" "$work/guide.in" "$work/g.txt" "$root/packaging/linux/carvella.6" \
  "$work/m.6" "$root/packaging/linux/it.carvella.Carvella.metainfo.xml" "$work/x.xml" 2>&1) &&
  fail "rulesgen made a guide without its rules"
grep -q 'guide.in has no line @REGOLE@' <<<"$out" || fail "rulesgen said: $out"
[[ -e $work/g.txt ]] && fail "rulesgen wrote a guide without its rules"

# The package script in a build folder that has not made the pages.
mkdir "$work/unbuilt"
out=$(bash "$root/packaging/linux/make-deb.sh" "$root" "$build/carvella.exe" "$version" "$work/unbuilt" 2>&1) &&
  fail "make-deb.sh made a package without the built manual page"
grep -q 'build the program first' <<<"$out" || fail "make-deb.sh said: $out"
compgen -G "$work/unbuilt/*.deb" >/dev/null && fail "make-deb.sh left a package"

echo "e2e_rules_docs: carvella.exe, LEGGIMI.txt in the zip, carvella(6) and the AppStream description" \
  "carry the same rules ($(flat <"$rules" | wc -c) characters); man, lintian and appstreamcli find nothing"
