#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   tools/test.sh [CTEST ARGUMENTS...]
# Arguments go to CTest; when they pick some of the tests (-R NAME, -L walkthrough,
# --rerun-failed ...), only the programs holding those tests are built, with what they need.
# Each phase prints its wall and CPU time, and the build the compile cache's hit rate, so
# every landing shows the trend.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_BUILD_DIR:-$here/build}"
source "$here/tools/phase.sh"
zvr_phase setup bash "$here/tools/setup.sh"
zvr_phase configure bash "$here/tools/build.sh" --configure
mapfile -t targets < <(python3 "$here/tools/test-targets.py" "$build" "$@")
zvr_cache_mark
if [ "${targets[*]}" = "all" ]; then
    zvr_phase build bash "$here/tools/build.sh"
elif ((${#targets[@]})); then
    echo "build: the programs of the tests picked (${targets[*]})"
    zvr_phase build bash "$here/tools/build.sh" --target "${targets[@]}"
else
    echo "build: the tests picked need no program"
fi
zvr_cache_report build
cd "$build"
# CTest's slots are quarters of a core; each test takes as many as the share of a core it
# keeps busy (zvr_test_cpu_share). The slots cover the cores other work leaves idle, measured
# just before the tests start, and never fewer than a quarter of the cores (at least one), so a
# busy machine is not loaded twice over and the suite still moves on. CTest's own
# --test-load has no such floor: while other work holds the load at its limit it starts
# nothing at all. ZVR_TEST_JOBS sets the slots by hand.
if [ -n "${ZVR_TEST_JOBS:-}" ]; then
    jobs=$ZVR_TEST_JOBS
else
    cores=$(nproc)
    idle=$(bash "$here/tools/idle-cores.sh")
    use=$(awk -v idle="$idle" -v cores="$cores" 'BEGIN {
        floor = int(cores / 4); if (floor < 1) floor = 1
        use = int(idle + 0.5); if (use > cores) use = cores; if (use < floor) use = floor
        print use }')
    jobs=$((4 * use))
    echo "tests: $idle of $cores cores idle, so CTest runs tests on $use ($jobs slots)"
fi
zvr_phase tests ctest --output-on-failure -j "$jobs" "$@"
