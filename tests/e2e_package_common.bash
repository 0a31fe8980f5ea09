# Shared steps of the checks of the Linux package: the package made as the
# package target makes it (after building the game alone), unpacked into a
# folder of its own, and a player who is not root (tests/e2e_player.bash) with
# the package's games folder on the PATH, as an installed package's would be.
# Sourced by tests/e2e_linux_package.sh and tests/e2e_package_messages.sh with
# the build folder as argument; they need root (to make the player).
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Everything of one run in one folder that the player can read.
work=$(mktemp -d /tmp/carvella-package.XXXXXX)
chmod 755 "$work"
source "$root/tests/e2e_player.bash" "$work"
unpacked=$work/root
player_path=$unpacked/usr/games

version=$(sed -n 's/^FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  "$root/resources/carvella.rc")
deb=$build/carvella_${version}_all.deb
rm -f "$deb"
{ cmake --build "$build" --target carvella && (cd "$build" && cpack); } >"$build/e2e_package.log" 2>&1 ||
  { cat "$build/e2e_package.log"; fail "making the release packages failed"; }
[[ -f $deb ]] || fail "no $deb after CPack"
dpkg-deb -x "$deb" "$unpacked" || fail "the package does not unpack"
