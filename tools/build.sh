#!/usr/bin/env bash
# Configures and builds the program folder build/Zolvi/ and the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ccache.sh
# Line tables are enough for back traces and take a third less time to build than full debug data.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  "${LAUNCHER[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
