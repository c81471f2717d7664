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
# Most tests wait on timers and sockets more than they compute: on a small machine twice as
# many run at a time as there are cores (ZVR_TEST_JOBS sets it).
cores=$(nproc)
jobs=${ZVR_TEST_JOBS:-$((cores <= 4 ? 2 * cores : cores))}
zvr_phase tests ctest --output-on-failure -j "$jobs" "$@"
