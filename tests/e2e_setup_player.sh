#!/usr/bin/env bash
# scripts/setup.sh as a player runs it (through scripts/play.sh): a user who is
# not root, with a sudo that records its calls and refuses, on a system without
# the Italian locale (an empty file mounted over the locale archive in a mount
# namespace, so the system stays untouched), with every package there. The
# player's uses (no option, --install, --headless, --package) end with code 0,
# say nothing, ask for no sudo and generate no locale; --tests, which needs the
# locale, asks sudo to generate it and, refused, fails and says so.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d /tmp/carvella-setup.XXXXXX)
chmod 755 "$work"
source "$root/tests/e2e_player.bash" "$work"
# The scripts where the player can read them, wherever the checkout is.
cp -r "$root/scripts" "$work/scripts"
touch "$work/no-locales"

# Runs the words given as the player, on the system without the Italian locale.
without_italian() {
  player_words
  unshare -m bash -c 'mount --bind "$1" /usr/lib/locale/locale-archive || exit 99; shift; exec "$@"' \
    hide "$work/no-locales" "${player_words[@]}" "$@"
}

locales=$(without_italian locale -a)
[[ $? != 99 ]] || fail "could not hide the locale archive"
grep -qi '^it_IT' <<<"$locales" && fail "the Italian locale is still there: $locales"

for option in "" --install --headless --package; do
  output=$(without_italian "$work/scripts/setup.sh" ${option:+"$option"} 2>&1)
  code=$?
  use="setup.sh ${option:-with no option}"
  [[ $code == 0 ]] || fail "$use ended with code $code: $output"
  [[ -z $output ]] || fail "$use, with every package there, said: $output"
  no_sudo_asked
done
[[ -z $(without_italian locale -a | grep -i '^it_IT') ]] || fail "the player's set-up made the Italian locale"

output=$(without_italian "$work/scripts/setup.sh" --tests 2>&1)
code=$?
[[ $code != 0 ]] || fail "setup.sh --tests went on without the Italian locale: $output"
grep -q 'could not generate the locale it_IT.UTF-8' <<<"$output" ||
  fail "setup.sh --tests did not say that it could not make the locale: $output"
grep -q '^sudo .*locale' "$work/sudo.log" ||
  fail "setup.sh --tests did not ask sudo for the locale: $(cat "$work/sudo.log")"
echo "e2e_setup_player: the player's set-up asks for no sudo and leaves the locales alone;" \
  "the tests' set-up asks for the Italian locale"
