#!/usr/bin/env bash
# Builds the test suite once more in build-sanitize/ with the address and undefined-behaviour
# sanitizers and runs it headless. Leaks are reported except those the suppressions file names
# (only libraries outside this project: Qt's internals, fontconfig, the web engine, D-Bus).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
source tools/ccache.sh
cmake -S . -B build-sanitize -G Ninja -DZOLVI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" \
  "${LAUNCHER[@]}" >/dev/null
cmake --build build-sanitize -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/sanitizer-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-sanitize
exec dbus-run-session -- ctest --output-on-failure -j"$(nproc)" "$@"
