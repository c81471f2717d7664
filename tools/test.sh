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
# Four of CTest's slots a core (ZVR_TEST_JOBS sets the number): each test takes as many as
# the share of a core it keeps busy (zvr_test_cpu_share), so tests that mostly wait on timers
# and sockets run side by side without overloading the cores under the timing tests.
jobs=${ZVR_TEST_JOBS:-$((4 * $(nproc)))}
zvr_phase tests ctest --output-on-failure -j "$jobs" "$@"
