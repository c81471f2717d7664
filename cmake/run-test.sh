#!/bin/sh
# Runs a test in a fresh private home: run-test.sh HOME COMMAND [ARGS...]
home=$1
shift
rm -rf "$home"
mkdir -p "$home/run" "$home/tmp"
chmod 700 "$home/run"
exec "$@"
