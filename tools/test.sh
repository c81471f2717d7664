#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
start=$(date +%s)
bash "$here/tools/build.sh"
echo "build took $(( $(date +%s) - start )) s"
cd "${ZVR_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
