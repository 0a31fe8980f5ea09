#!/usr/bin/env bash
# The Windows release: the package target's CPack step makes
# carvella-<version>-win32.zip, the version being the program's version record;
# the zip holds carvella.exe and the Italian guide and nothing else; the
# program needs no DLL beside the ones of Windows itself; unpacked in a folder
# of its own, it starts under Wine and shows the table.
source "$(dirname "$0")/e2e_game_common.bash"

version=$(sed -n 's/^FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  "$root/resources/carvella.rc")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no version in the version record"
zip=$build/carvella-$version-win32.zip
rm -f "$zip"
# The package target's CPack step after building only what the zip holds.
{ cmake --build "$build" --target carvella && (cd "$build" && cpack); } >"$build/e2e_release.log" 2>&1 ||
  { cat "$build/e2e_release.log"; fail "making the release packages failed"; }
[[ -f $zip ]] || fail "no $zip after CPack"

[[ $(unzip -Z1 "$zip" | sort | tr '\n' ' ') == "LEGGIMI.txt carvella.exe " ]] ||
  fail "the zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')instead of carvella.exe and LEGGIMI.txt"
unpacked=$build/e2e_release
rm -rf "$unpacked"
unzip -q "$zip" -d "$unpacked" || fail "the zip does not unpack"
cmp -s "$unpacked/carvella.exe" "$exe" || fail "the zip's carvella.exe is not the one built"

# The guide as Notepad reads it: UTF-8 with a byte order mark, CRLF lines,
# headed by the version, in Italian.
guide=$unpacked/LEGGIMI.txt
[[ $(head -c 3 "$guide" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "the guide has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null || fail "the guide is not UTF-8"
[[ $(grep -c $'\r$' "$guide") == $(wc -l <"$guide") ]] || fail "the guide has lines without CRLF"
grep -q "^.*CARVELLA $version"$'\r$' "$guide" || fail "the guide does not name version $version"
for text in "COME SI AVVIA" "non scrive file" "GIOCA" "PASSO" "VEDO" "sette 21" "Vincite Mano"; do
  grep -q "$text" "$guide" || fail "the guide does not say \"$text\""
done

# A 32-bit Windows GUI program whose import tables name system DLLs only:
# no C++ runtime, libgcc or pthread DLL to carry along.
headers=$(i686-w64-mingw32-objdump -p "$unpacked/carvella.exe") || fail "objdump cannot read the exe"
grep -q $'^Magic\t\t\t010b\t(PE32)' <<<"$headers" || fail "carvella.exe is not a PE32 program"
grep -q '(Windows GUI)' <<<"$headers" || fail "carvella.exe is not a GUI program"
# The sound, the shell and the accessibility libraries are Windows' own too,
# but loaded at their first use, so that every start does not pay for them.
system_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll uxtheme.dll msvcrt.dll advapi32.dll "
loaded_later=" shell32.dll winmm.dll ole32.dll oleaut32.dll oleacc.dll "
dlls=$(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers" | sort -u)
[[ -n $dlls ]] || fail "no import table in carvella.exe"
for dll in $dlls; do
  [[ $loaded_later == *" $dll "* ]] && fail "carvella.exe loads $dll at every start, not at its first use"
  [[ $system_dlls == *" $dll "* ]] || fail "carvella.exe needs $dll, which is not part of Windows"
done

exe=$unpacked/carvella.exe
start_game
kill -0 "$game_pid" 2>/dev/null || fail "the unpacked carvella.exe ended"
echo "e2e_release_zip: $(basename "$zip") holds carvella.exe and LEGGIMI.txt;" \
  "imports $(echo $dlls); the unpacked program shows the table"
