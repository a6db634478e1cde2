#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run command need.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libqt6opengl6-dev qt6-translations-l10n
  libqt6webengine6-data
  libqscintilla2-qt6-dev
  qt6-image-formats-plugins libqt6svg6
  libjpeg62-turbo-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  dbus dbus-x11 libglib2.0-bin shared-mime-info
  xvfb xauth
  adwaita-icon-theme
  lua5.4 python3
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
