# Shared steps of the checks of the Linux package: the package made as the
# package target makes it (after building the game alone), unpacked into a
# folder of its own, and a player who is not root, with a fresh home folder
# and a sudo that records its calls and fails. Sourced by
# tests/e2e_linux_package.sh and tests/e2e_package_no_wine.sh with the build
# folder as argument; they need root (to make the player).
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ $(id -u) == 0 ]] || fail "needs root to make a player who is not"

version=$(sed -n 's/^FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  "$root/resources/carvella.rc")
deb=$build/carvella_${version}_all.deb
rm -f "$deb"
{ cmake --build "$build" --target carvella && (cd "$build" && cpack); } >"$build/e2e_package.log" 2>&1 ||
  { cat "$build/e2e_package.log"; fail "making the release packages failed"; }
[[ -f $deb ]] || fail "no $deb after CPack"

# Everything of one run in one folder that the player can read.
work=$(mktemp -d /tmp/carvella-package.XXXXXX)
chmod 755 "$work"
unpacked=$work/root
dpkg-deb -x "$deb" "$unpacked" || fail "the package does not unpack"

player=carvella-player
id -u "$player" >/dev/null 2>&1 || useradd --no-create-home --shell /bin/bash "$player" ||
  fail "could not make the user $player"
home=$work/home
mkdir -p "$home"
chown "$player:" "$home"
chmod 700 "$home"
# A sudo that notes each call and refuses.
fakes=$work/bin
mkdir -p "$fakes"
touch "$work/sudo.log"
chmod 666 "$work/sudo.log"
cat >"$fakes/sudo" <<FAKE
#!/bin/sh
echo "sudo \$*" >>$work/sudo.log
exit 1
FAKE
chmod 755 "$fakes/sudo"

# The words that run a command as the player with a clean environment, in
# player_words: the package's games folder on the PATH behind the fakes, as an
# installed package's would be.
player_words() {
  player_words=(runuser -u "$player" -- env -i HOME="$home" USER="$player" LOGNAME="$player"
    LANG=C.UTF-8 PATH="$fakes:$unpacked/usr/games:/usr/local/bin:/usr/bin:/bin" DISPLAY="${DISPLAY:-}")
}
as_player() {
  player_words
  "${player_words[@]}" "$@"
}

# Also takes away the server folders of the player's Wine.
package_finish() {
  rm -rf "$work"
  find /tmp -maxdepth 1 -user "$player" -name 'wine-*' -exec rm -rf {} +
}

no_sudo_asked() {
  [[ ! -s $work/sudo.log ]] || fail "sudo was asked: $(cat "$work/sudo.log")"
}
