#!/usr/bin/env bash
# Installs the Debian 12 packages Tallymoor needs to build, run and test; skips what is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libfluidsynth-dev timgm6mb-soundfont
  fonts-liberation2 fonts-wine
  tango-icon-theme
  libx11-dev libxkbcommon-dev
  xdg-utils
  libglib2.0-dev gsettings-desktop-schemas
)
# The print tests run a scheduler of their own (cupsd) from a temporary folder, with queues loaded
# with Letter and A4; they never use or change the machine's printers.
if [ "${1:-}" = "--test" ]; then
  packages+=(xvfb xauth libbenchmark-dev clang clang-format libclang-rt-14-dev git poppler-utils
    openbox x11-utils xdotool pulseaudio pulseaudio-utils cups-daemon cups-server-common
    dbus-daemon dbus-bin dconf-gsettings-backend)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
