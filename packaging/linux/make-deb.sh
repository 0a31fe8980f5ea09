#!/usr/bin/env bash
# Makes carvella_<version>_all.deb in OUTPUT_DIR: the Windows game as the data
# of a Debian package, with its launcher, menu entry, icons at the sizes of
# the program's icon file that the icon theme has folders for, AppStream
# metadata, manual page, copyright and changelog. The package target runs it
# after the zip (packaging/linux/deb.cmake).
# Usage: packaging/linux/make-deb.sh SOURCE_DIR carvella.exe VERSION OUTPUT_DIR
set -eu
source_dir=$1 exe=$2 version=$3 out=$4
here=$source_dir/packaging/linux
fail() {
  echo "make-deb: $*" >&2
  exit 1
}

# The changelog's first entry is the release: the program's version, and the
# date of the release for the metadata and of every file in the package.
release=$(sed -n '1s/^carvella (\([^)]*\)).*/\1/p' "$here/changelog")
[[ $release == "$version" ]] || fail "the changelog's release $release is not the program's version $version"
stamp=$(sed -n 's/^ -- .*>  //p' "$here/changelog" | head -n 1)
epoch=$(date -d "$stamp" +%s) || fail "no date in the changelog's first entry"
day=$(date -u -d "@$epoch" +%F)
export SOURCE_DATE_EPOCH=$epoch

# The build writes the manual page and the metadata, with the rules of the
# game in them, into OUTPUT_DIR/packaging.
made=$out/packaging
for page in carvella.6 it.carvella.Carvella.metainfo.xml; do
  [[ -f $made/$page ]] || fail "no $made/$page: build the program first"
done

tree=$out/carvella-deb
games=$tree/usr/share/games/carvella
doc=$tree/usr/share/doc/carvella
rm -rf "$tree"
umask 022
mkdir -p "$tree/DEBIAN" "$tree/usr/games" "$games" "$doc" "$tree/usr/share/applications" \
  "$tree/usr/share/metainfo" "$tree/usr/share/man/man6"
fill() { sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$day/g" -e "s/@SIZE@/${size:-}/g" "$1"; }

fill "$here/carvella" >"$tree/usr/games/carvella"
chmod 755 "$tree/usr/games/carvella"
install -m 644 "$exe" "$games/carvella.exe"
install -m 644 "$source_dir/scripts/prefix.bash" "$games/prefix.bash"
install -m 644 "$here/it.carvella.Carvella.desktop" "$tree/usr/share/applications/"
fill "$made/it.carvella.Carvella.metainfo.xml" >"$tree/usr/share/metainfo/it.carvella.Carvella.metainfo.xml"
fill "$made/carvella.6" | gzip -9n >"$tree/usr/share/man/man6/carvella.6.gz"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
install -m 644 "$here/copyright" "$doc/copyright"

# One PNG for each size of the icon file that the hicolor theme has a folder
# of applications' icons for (its index.theme in Debian 12: desktops look in
# no other), from its deepest picture of that size.
hicolor=" 16 22 24 32 36 48 64 72 96 128 192 256 512 "
ico=$source_dir/resources/carvella.ico
while read -r scene width _; do
  [[ $hicolor == *" $width "* ]] || continue
  mkdir -p "$tree/usr/share/icons/hicolor/${width}x$width/apps"
  convert "${ico}[$scene]" -define png:exclude-chunks=date,time \
    "png32:$tree/usr/share/icons/hicolor/${width}x$width/apps/carvella.png"
done < <(identify -format '%s %w %z\n' "$ico" | sort -k2,2n -k3,3n)

size=$(du -sk "$tree/usr" | cut -f1)
fill "$here/control" >"$tree/DEBIAN/control"
(cd "$tree" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$tree/DEBIAN/md5sums"
find "$tree" -exec touch -h -d "@$epoch" {} +
dpkg-deb --root-owner-group -Zxz --build "$tree" "$out/carvella_${version}_all.deb" >/dev/null
