#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
# The build's wall and CPU time, so every landing shows the trend.
TIMEFORMAT='build: %R s wall, %U s user + %S s system CPU'
time bash "$here/tools/build.sh"
cd "${ZVR_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
