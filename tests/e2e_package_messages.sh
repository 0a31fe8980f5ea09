#!/usr/bin/env bash
# The Linux package's launcher where it cannot start the game, run by a player
# who is not root:
# - Wine, or its 32-bit part, missing (an empty file mounted over it in a mount
#   namespace, so the system stays untouched): it names what is missing and the
#   exact commands that add it;
# - no X display (DISPLAY not set, with or without a Wayland session): within
#   2 s it says that the game needs one and names XWayland;
# - no prefix can be made where XDG_DATA_HOME points, a folder whose name holds
#   markup and a back-slash escape: it says so, naming the folder as it is.
# Each time the message goes to the terminal when there is one, and otherwise
# also to the first message box or notification tool the desktop has; it exits
# with 1, asks for no sudo and makes no prefix. The tools are stand-ins that
# write down what the real one would show: zenity and a notification's body
# read markup (nothing shows when it is not valid) and zenity back-slash
# escapes; kdialog reads a first line with a tag as HTML; xmessage shows its
# words as they are.
source "$(dirname "$0")/e2e_package_common.bash"

commands='sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install wine wine32:i386'
hidden=$work/hidden
touch "$hidden"
chmod 644 "$hidden"
shown=$work/shown
mkdir -p "$shown"
chmod 777 "$shown"

cat >"$work/show.py" <<'PY'
import html, re, sys, xml.etree.ElementTree as tree

tool, args, folder = sys.argv[1], sys.argv[3:], sys.argv[2]

def markup(text):
    try:
        return "".join(tree.fromstring("<markup>" + text + "</markup>").itertext())
    except tree.ParseError:
        return ""

def unescape(text):
    named = {"n": "\n", "t": "\t", "r": "\r", "b": "\b", "f": "\f", "v": "\v"}
    return re.sub(r"\\(.)", lambda m: named.get(m.group(1), m.group(1)), text, flags=re.S)

def positional(args, with_value):
    words, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in with_value:
            skip = True
        elif not arg.startswith("-"):
            words.append(arg)
    return words

if tool == "zenity":
    text = unescape(next(a for a in args if a.startswith("--text="))[len("--text="):])
    seen = text if "--no-markup" in args else markup(text)
elif tool == "kdialog":
    text = args[args.index("--error") + 1]
    rich = re.search(r"<[A-Za-z/!][^>]*>", text.split("\n")[0])
    seen = html.unescape(re.sub(r"<[^>]*>", "", text)) if rich else text
elif tool == "notify-send":
    seen = markup(positional(args, ("--urgency", "-u", "--app-name", "-a"))[1])
else:
    seen = " ".join(positional(args, ("-title",)))
with open(folder + "/" + tool, "a") as log:
    log.write(seen + "\0")
PY

# what is missing | terminal | stand-ins on the PATH | what the message names | the tool that shows it
cases=(
  "wine              no  notify-send          Wine      notify-send"
  "wine32            no  zenity,notify-send   wine32    zenity"
  "wine32            no  kdialog,notify-send  wine32    kdialog"
  "wine32            no  xmessage             wine32    xmessage"
  "wine32            yes zenity,notify-send   wine32    none"
  "display           no  zenity,notify-send   XWayland  none"
  "wayland-display   no  zenity,notify-send   XWayland  zenity"
  "wayland-display   no  notify-send          XWayland  notify-send"
  "display           yes zenity               XWayland  none"
)
# Puts the stand-in for the tool $1 on the player's PATH.
stand_in() {
  printf '#!/bin/sh\nexec python3 %s %s %s "$@"\n' "$work/show.py" "$1" "$shown" >"$fakes/$1"
  chmod 755 "$fakes/$1"
}

# The stand-in $1 alone showed something, and what it showed was the texts
# given, in their order.
shows_only() {
  local tool=$1 texts
  shift
  [[ $(ls "$shown") == "$tool" ]] || fail "the messages went to $(ls "$shown" | tr '\n' ' ')not $tool"
  mapfile -d '' texts <"$shown/$tool"
  [[ ${#texts[@]} == "$#" ]] || fail "$tool showed ${#texts[@]} texts, not $#: ${texts[*]}"
  while (($#)); do
    [[ ${texts[-$#]} == "$1" ]] || fail "$tool would show \"${texts[-$#]}\", not the message \"$1\""
    shift
  done
}

slowest=0
for row in "${cases[@]}"; do
  read -r missing terminal tools names expected <<<"$row"
  rm -f "$fakes/zenity" "$fakes/kdialog" "$fakes/notify-send" "$fakes/xmessage" "$shown"/*
  for tool in ${tools//,/ }; do stand_in "$tool"; done
  file=
  case $missing in
    wine) file=/usr/bin/wine ;;
    wine32) file=/usr/lib/wine/wine ;;
  esac
  # The desktop is there unless the display is what is missing.
  if [[ $file ]]; then DISPLAY=:0 player_words; else DISPLAY='' player_words; fi
  command=(carvella)
  [[ $missing == wayland-display ]] && command=(env WAYLAND_DISPLAY=wayland-0 carvella)
  # script gives the launcher a terminal; its output is the terminal's.
  [[ $terminal == yes ]] && command=(script -qec "${command[*]}" /dev/null)
  start=$(date +%s%N)
  output=$(timeout 20 unshare -m bash -c '[[ -z $1 ]] || mount --bind "$2" "$1" || exit 99
    shift 2; exec "$@"' hide "$file" "$hidden" "${player_words[@]}" "${command[@]}" 2>&1)
  code=$?
  took=$((($(date +%s%N) - start) / 1000000))
  [[ $file ]] || ((took <= slowest)) || slowest=$took
  [[ $code != 99 ]] || fail "could not hide $file"
  [[ $code != 124 ]] || fail "without $missing the launcher still ran after 20 s: $output"
  [[ $code == 1 ]] || fail "without $missing the launcher ended with code $code: $output"
  message=$(tr -d '\r' <<<"$output")
  grep -qF "$names" <<<"$message" || fail "without $missing the message does not name $names: $message"
  if [[ $file ]]; then
    grep -qxF "$commands" <<<"$message" || fail "without $missing the message lacks the commands: $message"
  else
    ((took < 2000)) || fail "without a display the launcher took $took ms to say so"
    grep -qF 'X display' <<<"$message" || fail "without a display the message does not say so: $message"
  fi
  if [[ $expected == none ]]; then
    [[ -z $(ls "$shown") ]] || fail "without $missing (terminal $terminal) it also showed: $(ls "$shown")"
  else
    shows_only "$expected" "$message"
  fi
done

# A message naming a folder whose name holds what markup and back-slash
# escapes read: the prefix cannot be made where XDG_DATA_HOME points.
odd='/proc/<b>Tom & Jerry</b> \t'
prefix="$odd/carvella/wineprefix"
for tool in zenity notify-send; do
  rm -f "$fakes/zenity" "$fakes/notify-send" "$shown"/*
  stand_in "$tool"
  DISPLAY=:0 player_words
  output=$("${player_words[@]}" env XDG_DATA_HOME="$odd" carvella 2>&1)
  code=$?
  [[ $code == 1 ]] || fail "where no prefix can be made the launcher ended with code $code: $output"
  failed="carvella: could not prepare the game's Wine prefix in $prefix; the next start tries again."
  grep -qxF "$failed" <<<"$output" || fail "no \"$failed\" on the terminal: $output"
  if [[ $tool == zenity ]]; then
    shows_only zenity "$failed"
  else
    shows_only notify-send "$(grep -F 'preparing' <<<"$output")" "$failed"
  fi
done
[[ ! -e $home/.local/share/carvella ]] || fail "the launcher made a prefix it could not use"
no_sudo_asked
echo "e2e_package_messages: without Wine, wine32 or a display the launcher says so on the terminal or the desktop" \
  "(without a display within $slowest ms)"
