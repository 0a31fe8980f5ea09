#!/usr/bin/env bash
# Installs the Debian packages a use of the project needs, when they are
# missing; asks for root (sudo) only then. Quiet when everything is there;
# says what failed and exits non-zero otherwise.
#   scripts/setup.sh             building the game and playing it
#   scripts/setup.sh --install   and the menu entry's icons (scripts/play.sh --install)
#   scripts/setup.sh --headless  and a virtual display with key presses and screenshots
#   scripts/setup.sh --package   and the release packages (the package target)
#   scripts/setup.sh --tests     everything the tests use, the Italian locale included
set -u

packages=(
  g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686 cmake make
  wine wine32:i386 fonts-wine fonts-liberation
)
italian=false
for arg in "$@"; do
  case $arg in
    --install) packages+=(imagemagick) ;;
    --headless) packages+=(xvfb matchbox-window-manager xdotool imagemagick) ;;
    --package) packages+=(imagemagick) ;;
    --tests)
      packages+=(
        googletest xvfb xauth matchbox-window-manager openbox x11-utils xdotool imagemagick
        pulseaudio pulseaudio-utils python3 desktop-file-utils appstream lintian unzip locales
        hicolor-icon-theme
      )
      italian=true
      ;;
    *)
      echo "usage: scripts/setup.sh [--install] [--headless] [--package] [--tests]" >&2
      exit 2
      ;;
  esac
done

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

# Wine takes the user's regional settings from LANG, which names a locale the
# system must have: the tests' checks under Italian settings need this one.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'it_IT.utf8' && return 0
  echo "setup: generating the locale it_IT.UTF-8 for the tests"
  "${sudo_cmd[@]}" sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&
    "${sudo_cmd[@]}" locale-gen >/dev/null 2>&1 ||
    { echo "setup: could not generate the locale it_IT.UTF-8" >&2; return 1; }
}

# One query for all of them: a start of the game waits for it.
declare -A installed=()
while read -r name status; do
  [[ $status == "install ok installed" ]] && installed[$name]=1
done < <(dpkg-query -W -f='${binary:Package} ${Status}\n' "${packages[@]}" 2>/dev/null)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} || " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup: installing ${missing[*]}"
  log=$(mktemp)
  if ! {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      "${sudo_cmd[@]}" dpkg --add-architecture i386
    fi
    "${sudo_cmd[@]}" apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
  } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "setup: installing ${missing[*]} failed (log above)" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi
if $italian; then
  ensure_locale || exit 1
fi
[[ ${#missing[@]} -eq 0 ]] || echo "setup: done"
