#!/usr/bin/env bash
# Builds and runs the tests that start the application or its threaded components under
# sanitizers, each set in a build folder of its own (the compile cache serves both):
#   address  AddressSanitizer and UndefinedBehaviorSanitizer, into build-asan/: the
#            application as a process, walkthroughs of the real main window with a vehicle
#            and live video, and the threaded components' tests;
#   thread   ThreadSanitizer, into build-tsan/: the threaded components' tests whose reports
#            are ours to read (see thread_clean below); the others run by hand with
#            ZVR_SANITIZE_TESTS.
# Every process writes its reports into the run's folder (build-*/sanitizer-reports/, one
# file a report and process, the programs the tests start included); any report, or a
# failing test, fails the run and the reports are printed. Suppressions are in
# test/Fixtures/sanitizers/, each for a report inside a third-party library.
#
#   tools/sanitize.sh                       both sets
#   tools/sanitize.sh thread                one set (address or thread)
#   ZVR_SANITIZE_TESTS='UDPLinkTest TCPLinkTest' tools/sanitize.sh thread   other tests
#   ZVR_SANITIZE_JOBS=8 tools/sanitize.sh   CTest's slots (default: as tools/test.sh picks)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tools/phase.sh"
supp="$here/test/Fixtures/sanitizers"

# Tests of the threaded components: all of them under the address set.
threaded=(CredentialStoreTest GstVideoWorkerTest GstVideoReceiverTest SubtitleWriterTest UDPLinkTest TCPLinkTest
    LogManagerTest ZVRFileWriterTest CacheWorkerTest ZVRFileDownloadTest ZVRCachedFileDownloadTest FTPManagerTest
    FTPTransferTest)
# Under the thread set, those whose threads meet only through what ThreadSanitizer sees.
# Debian's Qt is not built with it: it sees neither a contended QMutex's hand-over inside Qt
# (Qt's headers annotate the lock, the library's slow path does not, so it reports "double
# lock") nor a queued signal's arguments passing to the receiver's thread, and reports
# hundreds of such races in each of the others (ZVR_SANITIZE_TESTS runs them by hand).
thread_clean=(CredentialStoreTest FTPManagerTest)
# The application: started as a process, and walked through in the views the sanitizers
# most need (the settings pages with video playing, the fly view's live video, the plan files).
application=(ZelvaroProcessTest WalkthroughStartTest WalkthroughSettingsTest WalkthroughFlyTest
    WalkthroughPlanFilesTest)

sets=("$@")
((${#sets[@]})) || sets=(address thread)

symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"

run_set() {
    local set=$1 build sanitizers tests=()
    case "$set" in
    address)
        build="${ZVR_ASAN_BUILD_DIR:-$here/build-asan}"
        sanitizers="address,undefined"
        tests=("${application[@]}" "${threaded[@]}")
        ;;
    thread)
        build="${ZVR_TSAN_BUILD_DIR:-$here/build-tsan}"
        sanitizers="thread"
        tests=("${thread_clean[@]}")
        ;;
    *)
        echo "sanitize: no set '$set' (address or thread)" >&2
        return 2
        ;;
    esac
    if [ -n "${ZVR_SANITIZE_TESTS:-}" ]; then
        read -r -a tests <<<"$ZVR_SANITIZE_TESTS"
    fi
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$here" -B "$build" -G Ninja -DZVR_SANITIZE="$sanitizers" -DZVR_TEST_GROUPS=OFF \
            -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
            || { echo "sanitize: $set: configuring $build failed" >&2; return 1; }
    fi
    # A folder configured otherwise would run the tests without the sanitizers.
    if ! grep -qx "ZVR_SANITIZE:STRING=$sanitizers" "$build/CMakeCache.txt"; then
        echo "sanitize: $set: $build is not configured with ZVR_SANITIZE=$sanitizers" >&2
        return 1
    fi
    local reports="$build/sanitizer-reports"
    rm -rf "$reports"
    mkdir -p "$reports"
    # Reports go to files, so one from a program a test starts is seen as well; a test that
    # goes on after a UBSan or TSan report still fails the run by its file.
    local common="log_path=$reports/report:log_exe_name=1:print_suppressions=0"
    local regex
    regex="^($(IFS='|'; echo "${tests[*]}"))\$"
    local status=0
    (
        export ASAN_OPTIONS="$common:detect_leaks=${ZVR_SANITIZE_LEAKS:-0}:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0"
        export LSAN_OPTIONS="suppressions=$supp/lsan.supp"
        export UBSAN_OPTIONS="$common:print_stacktrace=1:suppressions=$supp/ubsan.supp"
        export TSAN_OPTIONS="$common:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
        [ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer" TSAN_SYMBOLIZER_PATH="$symbolizer"
        [ -n "${ZVR_SANITIZE_JOBS:-}" ] && export ZVR_TEST_JOBS="$ZVR_SANITIZE_JOBS"
        ZVR_BUILD_DIR="$build" bash "$here/tools/test.sh" -R "$regex"
    ) || status=$?
    local files=()
    mapfile -t files < <(find "$reports" -type f | sort)
    if ((${#files[@]})); then
        local file
        for file in "${files[@]}"; do
            echo "sanitize: $set: report $(basename "$file"):" >&2
            cat "$file" >&2
        done
        echo "sanitize: $set: ${#files[@]} sanitizer report(s) above (kept in $reports)" >&2
        status=1
    elif ((status == 0)); then
        echo "sanitize: $set: ${#tests[@]} tests, no sanitizer report"
    fi
    return "$status"
}

failed=()
for set in "${sets[@]}"; do
    zvr_phase "sanitize $set" run_set "$set" || failed+=("$set")
done
if ((${#failed[@]})); then
    echo "sanitize: failed: ${failed[*]}" >&2
    exit 1
fi
