#!/usr/bin/env bash
# Prints how many of the cores this process may run on are idle, averaged over a short
# sample of /proc/stat (default 2 s): other work's share is left out, ours is not yet there.
#   tools/idle-cores.sh [SECONDS]
set -euo pipefail
seconds="${1:-2}"

# The CPUs of our affinity (taskset, cgroup cpusets), as a list of numbers.
allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
cpus=()
IFS=, read -ra ranges <<< "$allowed"
for range in "${ranges[@]}"; do
    if [[ $range == *-* ]]; then
        for ((c = ${range%-*}; c <= ${range#*-}; c++)); do cpus+=("$c"); done
    else
        cpus+=("$range")
    fi
done
pattern=$(printf 'cpu%s|' "${cpus[@]}")
pattern="^(${pattern%|})$"

# "cpuN busy total" per allowed CPU: busy is everything but idle and I/O wait.
sample() {
    awk -v want="$pattern" '$1 ~ want {
        total = 0; for (i = 2; i <= NF; i++) total += $i
        print $1, total - $5 - $6, total }' /proc/stat
}
before=$(sample)
sleep "$seconds"
after=$(sample)
join <(echo "$before" | sort) <(echo "$after" | sort) | awk '
    { busy = $4 - $2; total = $5 - $3; if (total > 0) idle += 1 - busy / total }
    END { printf "%.1f\n", idle }'
