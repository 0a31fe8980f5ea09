#!/usr/bin/env bash
# Installs what the build, the tests and the game need, when it is missing.
# Quiet when everything is there; says what failed and exits non-zero otherwise.
set -u

packages=(
  g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 xvfb xauth fonts-wine fonts-liberation
  matchbox-window-manager xdotool imagemagick
  cmake make googletest
  pulseaudio pulseaudio-utils openbox x11-utils desktop-file-utils locales unzip python3
)

# Wine takes the user's regional settings from LANG, which names a locale the
# system must have: the Italian one serves the checks under Italian settings.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'it_IT.utf8' && return 0
  local sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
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
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  ensure_locale
  exit
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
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
ensure_locale || exit 1
echo "setup: done"
