#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor from build/Zolvi/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec build/Zolvi/zolvi "$@"
