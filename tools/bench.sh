#!/usr/bin/env bash
# Builds the benchmarks and runs them, one after the other, printing their figures.
# usage: tools/bench.sh [NAME...]   (default: every program in bench/bin)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_BUILD_DIR:-$here/build}"
bash "$here/tools/build.sh" --target benchmarks
cd "$build/bench/bin"
if (($#)); then
    programs=("$@")
else
    programs=(*)
fi
for program in "${programs[@]}"; do
    echo "== $program"
    "./$program"
done
