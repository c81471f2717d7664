#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ and runs each one: first once over every input of its corpus in
# test/Fixtures/fuzz/<Target>/ (seeds and inputs that once failed), then for SECONDS
# (default 20) of fuzzing over a copy of that corpus. Fails on the first crash, leak or
# sanitizer report, naming the target and the input that reproduces it. Targets run side by
# side, one per core (ZVR_FUZZ_JOBS); the build and the runs print their wall and CPU time,
# and each target its inputs a second ("fuzz: NAME 1234 inputs/s"), flagged under 300.
#
# ZVR_FUZZ_BUDGET caps the runs' wall time: each target then fuzzes for less than SECONDS
# where the cores are too few for all of them (not under 5 s), as CI does on a small machine.
#
# What a run finds is kept outside the clone, as the compile cache is: each target's corpus,
# minimised (libFuzzer's -merge=1) to the inputs that add coverage beyond the checked-in
# ones, lies in ZVR_FUZZ_CORPUS_DIR/<Target> (default ~/.cache/zelvaro/fuzz-corpus, under
# XDG_CACHE_HOME where set) and the next run starts from it; ZVR_FUZZ_CORPUS_DIR=off starts
# from the checked-in inputs alone. Each target prints its corpus at the start and at the end.
# An input that found a fault goes into the checked-in corpus with the mend.
#
#   tools/fuzz.sh [SECONDS]                  all targets
#   ZVR_FUZZ_ONLY="Json Compression" tools/fuzz.sh 60
#   ZVR_FUZZ_BUDGET=240 tools/fuzz.sh 20
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-20}"
jobs="${ZVR_FUZZ_JOBS:-$(nproc)}"
fixtures="$here/test/Fixtures/fuzz"
corpus_cache="${ZVR_FUZZ_CORPUS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvaro/fuzz-corpus}"
[ "$corpus_cache" = off ] && corpus_cache=""

source "$here/tools/phase.sh"

build_fuzzers() {
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$here" -B "$build" -G Ninja -DZVR_FUZZ=ON \
            -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$build" --target fuzzers -j "$jobs"
}
zvr_cache_mark
zvr_phase "fuzz build" build_fuzzers
zvr_cache_report "fuzz build"

# A quarantine of 16 MB rather than 256 still holds many inputs' frees, so a use after
# free is caught; the default keeps every input's heap out of reuse, and the fresh pages cost
# the allocation-heavy targets half their speed.
# An allocation over 128 KiB is mapped and unmapped on its own, and its shadow cleared; by
# default that clearing maps the shadow afresh, and every such allocation paid for flushing
# the TLB and faulting the pages in again (a parser's 1 MiB buffer per input cost the OSM
# target half its time): the shadow of up to 16 MiB is cleared in place.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:symbolize=1:quarantine_size_mb=16:clear_shadow_mmap_threshold=16777216"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$fixtures/lsan.supp:print_suppressions=0"
symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"

work="$build/fuzz/work"
# A target slower than this is flagged in the log: CI's few seconds give it few inputs.
min_rate=300

# " (hung: ...)" when timeout stopped the target, else nothing.
hung_text() {
    if (($1 == 124 || $1 == 137)); then
        echo " (hung: still running after $2 s, so it was stopped)"
    fi
}

# After a clean run: the inputs of the run's corpus that add coverage beyond the checked-in
# ones replace the target's cache. Prints what the cache holds now and held before; nothing
# when there is no cache. The merge is one pass over the corpus; a merge that fails leaves
# the cache as it was.
keep_corpus() {
    local name=$1 program=$2 run=$3
    shift 3
    [ -n "$corpus_cache" ] || return 0
    mkdir -p "$corpus_cache" || return 0
    local fresh="$corpus_cache/.$name.new.$$" before=0 after started=$SECONDS
    [ -d "$corpus_cache/$name" ] && before=$(find "$corpus_cache/$name" -type f | wc -l)
    # A run that added nothing to its corpus leaves the cache as good as it was.
    if ! grep -qE '^#[0-9]+[[:space:]]+(NEW|REDUCE) ' "$run/log.txt"; then
        echo "corpus $before inputs kept in $corpus_cache/$name (nothing new this run)"
        return 0
    fi
    rm -rf "$fresh"
    mkdir -p "$fresh/kept"
    # The checked-in inputs go in first, so only what adds to them is kept.
    local inputs=()
    [ -d "$run/checked-in" ] && mapfile -t inputs < <(find "$run/checked-in" -type f)
    ((${#inputs[@]})) && cp "${inputs[@]}" "$fresh/kept/"
    # The control file lies outside the target's private folder, which each of the merge's
    # inner runs wipes as it starts.
    if ! timeout -k 10 300 "$program" "$@" -merge=1 -merge_control_file="$run/merge-control.txt" "$fresh/kept" \
        "$run/corpus" >"$run/merge.txt" 2>&1; then
        rm -rf "$fresh"
        echo "corpus not kept: the merge failed (log: $run/merge.txt); the cache keeps $before inputs"
        return 0
    fi
    local input
    for input in "${inputs[@]}"; do
        rm -f "$fresh/kept/$(basename "$input")"
    done
    after=$(find "$fresh/kept" -type f | wc -l)
    (
        flock 9
        rm -rf "$corpus_cache/.$name.old.$$"
        [ -d "$corpus_cache/$name" ] && mv "$corpus_cache/$name" "$corpus_cache/.$name.old.$$"
        mv "$fresh/kept" "$corpus_cache/$name"
        rm -rf "$corpus_cache/.$name.old.$$" "$fresh"
    ) 9>"$corpus_cache/.$name.lock"
    echo "corpus $after inputs kept in $corpus_cache/$name (was $before; merged in $((SECONDS - started)) s)"
}

# One target: its checked-in inputs once, then SECONDS of fuzzing. Prints its result to
# $run/result and leaves "failed" there when it failed.
fuzz_one() {
    local name=$1 program=$2 maxlen=$3 corpus=$4 seeds=$5
    local run="$work/$name"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/artifacts"
    local log="$run/log.txt" result="$run/result"
    # Entropic scheduling off: over these targets it kept choosing the costliest inputs of the
    # corpus, halving the inputs a second of the plan, pattern and log targets (waypoint files
    # 86 a second against 166, side by side) and finding no more features in a short run.
    local options=(-max_len="$maxlen" -rss_limit_mb=2048 -timeout=10 -entropic=0 -artifact_prefix="$run/artifacts/")

    # Every checked-in input once, so a regression shows up however short the run.
    local inputs=()
    if [ -d "$corpus" ]; then
        mapfile -t inputs < <(find "$corpus" -type f | sort)
    fi
    # libFuzzer's -timeout covers one input, not the exit after the last: a target that hangs
    # there (a thread left running while exit tears Qt down) is stopped and fails by name
    # instead of stalling the whole run.
    local limit=$((seconds + 90)) status=0
    if ((${#inputs[@]})); then
        timeout -k 10 "$limit" "$program" "${options[@]}" -runs=1 "${inputs[@]}" >"$log" 2>&1 || status=$?
        if ((status != 0)); then
            { tail -n 60 "$log"
              echo "fuzz: $name FAILED on a checked-in input$(hung_text "$status" "$limit") (log: $log)"; } >"$result"
            touch "$run/failed"
            return
        fi
    fi

    # Fuzz over a copy, so the checked-in corpus does not grow; recordings outside the
    # repository add their first bytes as further seeds, and the cache what earlier runs found.
    mkdir -p "$run/checked-in"
    ((${#inputs[@]})) && cp "${inputs[@]}" "$run/checked-in/"
    local extra file
    IFS=',' read -r -a extra <<<"$seeds"
    for file in "${extra[@]}"; do
        [ -f "$file" ] && head -c "$maxlen" "$file" >"$run/checked-in/seed-$(basename "$file")"
    done
    cp -r "$run/checked-in/." "$run/corpus/"
    local seeded cached=0
    seeded=$(find "$run/checked-in" -type f | wc -l)
    if [ -n "$corpus_cache" ] && [ -d "$corpus_cache/$name" ]; then
        # Named by their content, as libFuzzer names them: none replaces a seed.
        cp "$corpus_cache/$name"/* "$run/corpus/" 2>/dev/null || true
        cached=$(find "$corpus_cache/$name" -type f | wc -l)
    fi
    echo "fuzz: $name starts from $cached cached inputs and $seeded checked-in ones"
    timeout -k 10 "$limit" "$program" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$run/corpus" \
        >>"$log" 2>&1 || status=$?
    if ((status == 0)); then
        local stats rate kept
        stats=$(grep -E '^stat::number_of_executed_units' "$log" | tail -n1 | awk '{print $2}')
        # libFuzzer's average counts from the process start, so slow set-up shows here too.
        rate=$(grep -E '^stat::average_exec_per_sec' "$log" | tail -n1 | awk '{print $2}')
        kept=$(keep_corpus "$name" "$program" "$run" "${options[@]}")
        { echo "fuzz: $name ok (${stats:-?} runs in $seconds s)"
          [ -n "$kept" ] && echo "fuzz: $name $kept"
          if [[ "$rate" =~ ^[0-9]+$ ]] && ((rate < min_rate)); then
              echo "fuzz: $name $rate inputs/s (slow: under $min_rate, a short run tries few inputs)"
              touch "$run/slow"
          else
              echo "fuzz: $name ${rate:-?} inputs/s"
          fi; } >"$result"
    else
        local reproducer
        reproducer=$(find "$run/artifacts" -type f | head -n1)
        # Kept apart: the next run starts the target's work folder afresh.
        if [ -n "$reproducer" ]; then
            mkdir -p "$build/fuzz/failed/$name"
            cp "$reproducer" "$build/fuzz/failed/$name/"
            reproducer="$build/fuzz/failed/$name/$(basename "$reproducer")"
        fi
        { tail -n 60 "$log"
          echo "fuzz: $name FAILED$(hung_text "$status" "$limit"); reproduce with: $program ${reproducer:-<see log>} (log: $log)"
          echo "fuzz: once fixed, keep the input as a regression case in $corpus/"; } >"$result"
        touch "$run/failed"
    fi
}

chosen() {
    [ -n "$1" ] && { [ -z "${ZVR_FUZZ_ONLY:-}" ] || [[ " $ZVR_FUZZ_ONLY " == *" $1 "* ]]; }
}

# Within a budget, the targets share it: as many at a time as there are jobs. Each target
# also costs about 4 s beyond its fuzzing (start-up, its checked-in inputs, the leak check
# at exit, the merge of its corpus into the cache), which the budget covers too.
if [ -n "${ZVR_FUZZ_BUDGET:-}" ]; then
    count=0
    while IFS='|' read -r name _; do
        chosen "$name" && count=$((count + 1))
    done <"$build/fuzz/fuzzers.txt"
    if ((count > 0)); then
        share=$((ZVR_FUZZ_BUDGET * jobs / count - 4))
        ((share < 5)) && share=5
        ((share < seconds)) && seconds=$share
    fi
    echo "fuzz: $count targets for $seconds s each, $jobs at a time (budget $ZVR_FUZZ_BUDGET s)"
fi

run_fuzzers() {
    local names=() name program maxlen corpus seeds
    while IFS='|' read -r name program maxlen corpus seeds; do
        chosen "$name" || continue
        while (($(jobs -rp | wc -l) >= jobs)); do
            wait -n || true
        done
        fuzz_one "$name" "$program" "$maxlen" "$corpus" "$seeds" &
        names+=("$name")
    done <"$build/fuzz/fuzzers.txt"
    wait
    for name in "${names[@]}"; do
        if [ -f "$work/$name/failed" ]; then
            cat "$work/$name/result" >&2
            failed+=("$name")
        else
            cat "$work/$name/result"
        fi
        [ -f "$work/$name/slow" ] && slow+=("$name")
    done
    if ((${#slow[@]})); then
        echo "fuzz: under $min_rate inputs/s: ${slow[*]}"
    fi
    return 0
}

failed=()
slow=()
zvr_phase "fuzz runs" run_fuzzers

if ((${#failed[@]})); then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
