#!/usr/bin/env bash
# The Linux package's launcher where Wine, or its 32-bit part, is missing (an
# empty file mounted over it in a mount namespace, so the system stays
# untouched), started by a player who is not root: it says what is missing and
# the exact commands that add it, on the terminal when there is one and
# otherwise also in a message box or notification of what the desktop has
# (fakes that record their text); it exits with 1, asks for no sudo and makes
# no prefix.
source "$(dirname "$0")/e2e_package_common.bash"
trap package_finish EXIT

commands='sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install wine wine32:i386'
hidden=$work/hidden
touch "$hidden"
chmod 644 "$hidden"

# hidden file | terminal | fakes on the PATH | what the message names | the desktop tool expected
cases=(
  "/usr/bin/wine       no  notify-send         Wine           notify-send"
  "/usr/lib/wine/wine  no  zenity,notify-send  wine32         zenity"
  "/usr/lib/wine/wine  yes zenity,notify-send  wine32         none"
)
for row in "${cases[@]}"; do
  read -r file terminal tools names expected <<<"$row"
  rm -f "$fakes/zenity" "$fakes/notify-send"
  for tool in ${tools//,/ }; do
    printf '#!/bin/sh\nprintf "%%s\\n" "%s $*" >>%s\n' "$tool" "$work/desktop.log" >"$fakes/$tool"
    chmod 755 "$fakes/$tool"
  done
  : >"$work/desktop.log"
  chmod 666 "$work/desktop.log"
  DISPLAY=:0 player_words
  command=(carvella)
  # script gives the launcher a terminal; its output is the terminal's.
  [[ $terminal == yes ]] && command=(script -qec carvella /dev/null)
  output=$(unshare -m bash -c 'mount --bind "$1" "$2" || exit 99; shift 2; exec "$@"' \
    hide "$hidden" "$file" "${player_words[@]}" "${command[@]}" 2>&1)
  code=$?
  [[ $code != 99 ]] || fail "could not hide $file"
  [[ $code == 1 ]] || fail "without $file the launcher ended with code $code: $output"
  message=$(tr -d '\r' <<<"$output")
  grep -qF "$names" <<<"$message" || fail "without $file the message does not name $names: $message"
  grep -qxF "$commands" <<<"$message" || fail "without $file the message lacks the commands: $message"
  shown=$(cat "$work/desktop.log")
  if [[ $expected == none ]]; then
    [[ -z $shown ]] || fail "on a terminal the launcher also showed: $shown"
  else
    [[ $shown == "$expected "* ]] || fail "with no terminal the message went to ${shown:-nothing}, not $expected"
    grep -qF "$commands" <<<"$shown" || fail "$expected did not show the commands: $shown"
  fi
done
[[ ! -e $home/.local/share/carvella ]] || fail "the launcher made a prefix without Wine"
no_sudo_asked
echo "e2e_package_no_wine: the launcher names what is missing and the commands, on the terminal or the desktop"
