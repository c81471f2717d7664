#!/bin/sh
# Runs a test in a fresh private home: run-test.sh HOME COMMAND [ARGS...]
# A passing run whose cases skipped ends with a line CTest's SKIP_REGULAR_EXPRESSION matches,
# so the skip shows as "Skipped" in its summary instead of passing unnoticed. A failing run
# stays failed. The run's output and exit code are kept beside the home, not in it.
home=$1
shift
rm -rf "$home" "$home.output" "$home.exit"
mkdir -p "$home/run" "$home/tmp"
chmod 700 "$home/run"
{ "$@"; echo $? > "$home.exit"; } 2>&1 | tee "$home.output"
code=$(cat "$home.exit" 2>/dev/null || echo 1)
if [ "$code" = 0 ]; then
    skipped=$(grep -c '^SKIP   : ' "$home.output")
    if [ "$skipped" -gt 0 ]; then
        echo "ZVR-TEST-SKIPPED: $skipped case(s) skipped, reasons above"
    fi
fi
exit "$code"
