# A player who is not root, with a fresh home folder and a sudo that records
# its calls and refuses, and the words that run a command as that player.
# Sourced by the checks that run the game's scripts as a player would; they
# need root (to make the player). Usage: source it with the folder of the run
# (one the player can read) as argument; set fail first.
work=$1
player=carvella-player
# Also takes away the server folders of the player's Wine.
player_finish() {
  rm -rf "$work"
  find /tmp -maxdepth 1 -user "$player" -name 'wine-*' -exec rm -rf {} +
}
trap player_finish EXIT
[[ $(id -u) == 0 ]] || fail "needs root to make a player who is not"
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
# player_words, the folder $player_path on the PATH behind the fakes.
player_path=
player_words() {
  player_words=(runuser -u "$player" -- env -i HOME="$home" USER="$player" LOGNAME="$player"
    LANG=C.UTF-8 PATH="$fakes:${player_path:+$player_path:}/usr/local/bin:/usr/bin:/bin"
    DISPLAY="${DISPLAY:-}")
}
as_player() {
  player_words
  "${player_words[@]}" "$@"
}

no_sudo_asked() {
  [[ ! -s $work/sudo.log ]] || fail "sudo was asked: $(cat "$work/sudo.log")"
}
