#!/usr/bin/env bash
# Measures what a cold build costs, this tree's HEAD beside an older revision, in one run.
#
# usage: tools/build-cost.sh --against REV [--cores A,B[:C,D]] [TARGET...]
#
# Both sides are exported (git archive, so uncommitted changes are not measured) under
# build-cost/, configured in fresh build folders and built at the same time, each on two
# cores of its own (default 0,1 for REV and 2,3 for HEAD) with two jobs, with the compile
# cache and the moc cache off. Prints per side the configure and build wall time and the
# build's CPU time (user + system of every process), and the ratio new/old. Without targets
# the whole default build (application, tests, benchmarks) is built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

against=""
cores="0,1:2,3"
targets=()
while (($#)); do
    case "$1" in
    --against)
        against="${2:?--against needs a revision}"
        shift 2
        ;;
    --cores)
        cores="${2:?--cores needs two core lists, e.g. 0,1:2,3}"
        shift 2
        ;;
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0"
        exit 0
        ;;
    *)
        targets+=("$1")
        shift
        ;;
    esac
done
[ -n "$against" ] || {
    echo "build-cost: --against REV is needed" >&2
    exit 2
}
old_cores="${cores%%:*}"
new_cores="${cores##*:}"

old_sha="$(git -C "$here" rev-parse --verify --quiet "$against^{commit}")" || {
    echo "build-cost: '$against' is not a revision of this repository" >&2
    exit 2
}
new_sha="$(git -C "$here" rev-parse HEAD)"
base="$here/build-cost"
mkdir -p "$base"

prepare() { # side sha
    local tree="$base/$1-${2:0:12}"
    rm -rf "$tree" "$tree-build"
    mkdir -p "$tree"
    git -C "$here" archive "$2" | tar -x -C "$tree"
    if [ -d "$here/node_modules" ] && cmp -s "$here/package-lock.json" "$tree/package-lock.json"; then
        ln -s "$(cd "$here/node_modules" && pwd -P)" "$tree/node_modules"
    else
        (cd "$tree" && npm ci --no-audit --no-fund --loglevel=error)
    fi
    echo "$tree"
}

measure() { # side tree cores
    local side=$1 tree=$2 cpus=$3 out="$base/$1.times"
    export CCACHE_DISABLE=1 ZVR_MOC_CACHE_DISABLE=1
    local start end
    start=$(date +%s.%N)
    taskset -c "$cpus" cmake -S "$tree" -B "$tree-build" -G Ninja >"$base/$side.configure.log" 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "configure %.1f\n", b - a }' >"$out"
    # time(1) counts the CPU of every process the build waited for.
    taskset -c "$cpus" /usr/bin/time -f "build %e %U %S" -o "$out.build" \
        cmake --build "$tree-build" -j2 ${targets[@]+--target "${targets[@]}"} >"$base/$side.build.log" 2>&1
    cat "$out.build" >>"$out"
}

old_tree="$(prepare old "$old_sha")"
new_tree="$(prepare new "$new_sha")"
echo "build-cost: building ${old_sha:0:12} on cores $old_cores and ${new_sha:0:12} on cores $new_cores" >&2
measure old "$old_tree" "$old_cores" &
old_pid=$!
measure new "$new_tree" "$new_cores" &
new_pid=$!
status=0
wait "$old_pid" || { echo "build-cost: the old side failed, see $base/old.build.log" >&2; status=1; }
wait "$new_pid" || { echo "build-cost: the new side failed, see $base/new.build.log" >&2; status=1; }
((status == 0)) || exit "$status"

awk -v old="${old_sha:0:12}" -v new="${new_sha:0:12}" '
    FNR == 1 { side = (FILENAME ~ /old\.times$/) ? "old" : "new" }
    $1 == "configure" { conf[side] = $2 }
    $1 == "build" { wall[side] = $2; cpu[side] = $3 + $4; user[side] = $3; sys[side] = $4 }
    END {
        printf "%-28s %12s %12s %8s\n", "", "old " old, "new " new, "new/old"
        printf "%-28s %12.1f %12.1f %8.3f\n", "configure wall (s)", conf["old"], conf["new"], conf["new"] / conf["old"]
        printf "%-28s %12.1f %12.1f %8.3f\n", "build wall (s)", wall["old"], wall["new"], wall["new"] / wall["old"]
        printf "%-28s %12.1f %12.1f %8.3f\n", "build CPU, user+sys (s)", cpu["old"], cpu["new"], cpu["new"] / cpu["old"]
        printf "%-28s %12.1f %12.1f\n", "  user (s)", user["old"], user["new"]
        printf "%-28s %12.1f %12.1f\n", "  sys (s)", sys["old"], sys["new"]
    }' "$base/old.times" "$base/new.times"
