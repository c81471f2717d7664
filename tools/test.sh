#!/usr/bin/env bash
# Sets up, builds and runs every test. Each phase prints its wall and CPU time, and the
# build the compile cache's hit rate, so every landing shows the trend.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tools/phase.sh"
zvr_phase setup bash "$here/tools/setup.sh"
zvr_phase configure bash "$here/tools/build.sh" --configure
zvr_cache_mark
zvr_phase build bash "$here/tools/build.sh"
zvr_cache_report build
cd "${ZVR_BUILD_DIR:-$here/build}"
# As many tests at a time as there are cores (ZVR_TEST_JOBS sets it): most wait on timers
# and sockets more than they compute, but twice as many on 2 cores made timing tests flaky.
jobs=${ZVR_TEST_JOBS:-$(nproc)}
zvr_phase tests ctest --output-on-failure -j "$jobs" "$@"
