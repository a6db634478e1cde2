#!/usr/bin/env bash
# Configures and builds the program folder build/Zolvi/ and the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
