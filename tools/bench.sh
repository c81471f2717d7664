#!/usr/bin/env bash
# Builds the benchmarks and runs them, printing their figures.
#
# usage: tools/bench.sh [NAME...]
#            this tree's programs, one after the other (default: every program in bench/bin);
#            with names, only those programs are built
#        tools/bench.sh --against REV [--rounds N] [NAME...]
#            builds REV as well, in a source tree and build folder of its own under build-bench/,
#            with this tree's bench/ sources (so both sides run the same workload; a benchmark
#            that uses something REV lacks checks for it, as MAVLinkBench does with
#            MAVLINK_HAVE_PARSE_BUFFER). Runs the two sets alternately, N rounds (default 3),
#            and prints every figure (a number with a unit per second, or a time in ms) as the
#            best of the rounds (the highest rate, the lowest time), old and new, with the
#            ratio new/old. The raw outputs stay in build-bench/runs/.
#
# Set CMAKE_BUILD_PARALLEL_LEVEL to limit the build jobs on a shared machine.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_BUILD_DIR:-$here/build}"

against=""
rounds=3
programs=()
while (($#)); do
    case "$1" in
    --against)
        against="${2:?--against needs a revision}"
        shift 2
        ;;
    --rounds)
        rounds="${2:?--rounds needs a number}"
        shift 2
        ;;
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0"
        exit 0
        ;;
    *)
        programs+=("$1")
        shift
        ;;
    esac
done
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
    echo "bench: --rounds takes a positive number, not '$rounds'" >&2
    exit 2
fi

targets=(benchmarks)
if ((${#programs[@]})); then
    targets=("${programs[@]}")
fi
bash "$here/tools/build.sh" --target "${targets[@]}"

if [ -z "$against" ]; then
    cd "$build/bench/bin"
    if ((${#programs[@]} == 0)); then
        programs=(*)
    fi
    for program in "${programs[@]}"; do
        echo "== $program"
        "./$program"
    done
    exit 0
fi

# ---- the other side: REV's sources with this tree's benchmarks ----

sha="$(git -C "$here" rev-parse --verify --quiet "$against^{commit}")" || {
    echo "bench: '$against' is not a revision of this repository" >&2
    exit 2
}
short="${sha:0:12}"
base="$here/build-bench"
tree="$base/$short"
old_build="$base/$short-build"
mkdir -p "$base"

if [ ! -f "$tree/CMakeLists.txt" ]; then
    # A plain export, not a git worktree: nothing is registered in the repository.
    rm -rf "$tree"
    mkdir -p "$tree"
    git -C "$here" archive "$sha" | tar -x -C "$tree"
fi
# The benchmarks of this tree replace REV's. A file is copied only where its content differs,
# and then with a new time: an unchanged file is not rebuilt, and a changed one always is (a
# copy keeping an edit's older time could leave the old side running its earlier benchmark).
mkdir -p "$tree/bench"
(cd "$tree/bench" && find . -type f) | while IFS= read -r file; do
    [ -f "$here/bench/$file" ] || rm -f "$tree/bench/$file"
done
(cd "$here/bench" && find . -type f) | while IFS= read -r file; do
    if ! cmp -s "$here/bench/$file" "$tree/bench/$file"; then
        mkdir -p "$(dirname "$tree/bench/$file")"
        cp "$here/bench/$file" "$tree/bench/$file"
    fi
done
if [ ! -e "$tree/node_modules" ]; then
    if [ -d "$here/node_modules" ]; then
        ln -s "$(cd "$here/node_modules" && pwd -P)" "$tree/node_modules"
    else
        (cd "$tree" && npm ci --no-audit --no-fund --loglevel=error)
    fi
fi
if [ ! -f "$old_build/build.ninja" ]; then
    # The older tree is built as this one: same build type and compilers.
    cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" 2>/dev/null || true; }
    build_type="$(cached CMAKE_BUILD_TYPE)"
    c_compiler="$(cached CMAKE_C_COMPILER)"
    cxx_compiler="$(cached CMAKE_CXX_COMPILER)"
    cmake -S "$tree" -B "$old_build" -G Ninja ${build_type:+-DCMAKE_BUILD_TYPE="$build_type"} \
        ${c_compiler:+-DCMAKE_C_COMPILER="$c_compiler"} ${cxx_compiler:+-DCMAKE_CXX_COMPILER="$cxx_compiler"}
fi
cmake --build "$old_build" --target "${targets[@]}"

if ((${#programs[@]} == 0)); then
    for path in "$build/bench/bin"/*; do
        programs+=("$(basename "$path")")
    done
fi

runs="$base/runs/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$runs"
for ((round = 1; round <= rounds; round++)); do
    # Alternate which side goes first, so neither always runs on a warmer or busier machine.
    if ((round % 2)); then sides=(old new); else sides=(new old); fi
    for program in "${programs[@]}"; do
        for side in "${sides[@]}"; do
            if [ "$side" = old ]; then bin="$old_build/bench/bin/$program"; else bin="$build/bench/bin/$program"; fi
            if [ ! -x "$bin" ]; then
                continue
            fi
            echo "bench: round $round/$rounds, $program ($side)" >&2
            "$bin" >"$runs/$program.$side.$round" 2>"$runs/$program.$side.$round.err" || {
                echo "bench: $program ($side) failed, see $runs/$program.$side.$round.err" >&2
            }
        done
    done
done

echo "new: $(git -C "$here" rev-parse --short=12 HEAD)$(git -C "$here" diff --quiet HEAD 2>/dev/null || echo ' + uncommitted changes')   old: $short   best of $rounds alternating rounds"
for program in "${programs[@]}"; do
    echo
    echo "== $program"
    files=()
    for ((round = 1; round <= rounds; round++)); do
        for side in old new; do
            if [ -f "$runs/$program.$side.$round" ]; then files+=("$runs/$program.$side.$round"); fi
        done
    done
    if ((${#files[@]} == 0)); then
        echo "(did not run)"
        continue
    fi
    awk '
        # A figure is a number followed by a unit per second (higher is better) or by "ms" (lower is
        # better); a line is known by its text before the first one.
        function nextFigure(s,    at) {
            at = 0
            while (match(substr(s, at + 1), /[0-9][0-9.]* +([A-Za-z]+\/s|ms)/)) {
                RSTART += at
                # "ms" only as a word of its own: not the start of "msgs" and the like.
                if (substr(s, RSTART + RLENGTH - 2, 2) != "ms" || substr(s, RSTART + RLENGTH, 1) !~ /[A-Za-z\/]/) return 1
                at = RSTART + RLENGTH - 1
            }
            return 0
        }
        function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
        function shown(v) { return v >= 1000 ? sprintf("%.0f", v) : sprintf("%.1f", v) }
        {
            side = FILENAME; sub(/\.[0-9]+$/, "", side); sub(/.*\./, "", side)
            line = $0
            if (!nextFigure(line)) {
                if (side == "new" && !(line in said)) { said[line] = 1; notes[++nnotes] = line }
                next
            }
            key = trim(substr(line, 1, RSTART - 1))
            if (!(key in seen)) { seen[key] = 1; keys[++nkeys] = key }
            n = 0
            while (nextFigure(line)) {
                figure = substr(line, RSTART, RLENGTH)
                line = substr(line, RSTART + RLENGTH)
                value = figure; sub(/ .*/, "", value)
                unit = figure; sub(/^[0-9.]+ +/, "", unit)
                n++
                units[key, n] = unit
                lower = unit == "ms"
                if (!((side, key, n) in best) || (lower ? value + 0 < best[side, key, n] : value + 0 > best[side, key, n])) best[side, key, n] = value + 0
            }
            if (n > count[key]) count[key] = n
        }
        END {
            for (i = 1; i <= nnotes; i++) if (notes[i] != "") print notes[i]
            printf "%-52s %14s %14s %8s\n", "", "old", "new", "new/old"
            for (k = 1; k <= nkeys; k++) {
                key = keys[k]
                print key
                for (n = 1; n <= count[key]; n++) {
                    hasOld = (("old", key, n) in best); hasNew = (("new", key, n) in best)
                    old = hasOld ? shown(best["old", key, n]) : "-"
                    new = hasNew ? shown(best["new", key, n]) : "-"
                    ratio = (hasOld && hasNew && best["old", key, n] > 0) ? sprintf("%.2f", best["new", key, n] / best["old", key, n]) : "-"
                    printf "    %-48s %14s %14s %8s\n", units[key, n], old, new, ratio
                }
            }
        }' "${files[@]}"
done
echo
echo "raw outputs: $runs"
