#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless on a private session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
exec dbus-run-session -- ctest --output-on-failure -j"$(nproc)" "$@"
