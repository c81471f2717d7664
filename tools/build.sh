#!/usr/bin/env bash
# Configures (once) and builds Zelvaro into build/.
#   tools/build.sh [--configure] [cmake --build options]
# --configure only configures.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja
fi
if [ "${1:-}" = "--configure" ]; then
    exit 0
fi
cmake --build "$build" "$@"
