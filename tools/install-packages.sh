#!/usr/bin/env bash
# Installs the Debian packages that are missing: those named, or else all that building and testing need
# (the next to last line is for the test of the desktop's secret store, which starts a private secret service;
# the last is for tools/check-window.sh and the link test, which play the game on a virtual X server).
set -euo pipefail

needed=(
    g++ cmake ninja-build ccache mold pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libdeflate-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    libopenal-dev libvorbis-dev libbox2d-dev
    libsqlitecpp-dev libsqlite3-dev nlohmann-json3-dev
    libcurl4-openssl-dev libssl-dev ca-certificates libsecret-1-dev
    libfmt-dev libutfcpp-dev libspdlog-dev libcli11-dev
    librsvg2-dev libstb-dev libfreetype-dev libharfbuzz-dev libpng-dev fontconfig fonts-dosis
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    tzdata
    dbus-daemon gnome-keyring
    xvfb xauth x11-utils x11-apps xdotool wmctrl openbox imagemagick libglib2.0-bin
)
[ $# -eq 0 ] || needed=("$@")

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system. Taffyton needs your system's equivalents of: ${needed[*]}" >&2
    exit 0
fi

missing=()
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${needed[@]}" 2>/dev/null || true)
for package in "${needed[@]}"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "There is no sudo here: install them as root, then try again." >&2; exit 1; }
    as_root=(sudo)
fi
if ! "${as_root[@]}" apt-get update -qq ||
    ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "Could not install them. As root, run: apt-get install ${missing[*]}; then try again." >&2
    exit 1
fi
