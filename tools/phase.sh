# Sourced by the build and test scripts: times a phase and reports the compile cache's share.
#
#   zvr_phase NAME COMMAND...      runs COMMAND, then prints
#                                  "NAME: W s wall, U s user + S s system CPU"
#   zvr_cache_mark                 remembers ccache's counters
#   zvr_cache_report NAME          prints what ccache answered since the mark

zvr_phase() {
    local name=$1
    shift
    local TIMEFORMAT="$name: %R s wall, %U s user + %S s system CPU"
    time "$@"
}

zvr_cache_counts() {
    command -v ccache >/dev/null 2>&1 || return 0
    ccache --print-stats 2>/dev/null | awk '
        $1 ~ /^(direct_cache_hit|preprocessed_cache_hit)$/ { hit += $2 }
        $1 == "cache_miss" { miss += $2 }
        END { print hit + 0, miss + 0 }'
}

zvr_cache_mark() {
    zvr_cache_before=$(zvr_cache_counts)
}

zvr_cache_report() {
    local name=$1 after hit miss hit0 miss0
    after=$(zvr_cache_counts)
    [ -n "$after" ] && [ -n "${zvr_cache_before:-}" ] || return 0
    read -r hit miss <<<"$after"
    read -r hit0 miss0 <<<"$zvr_cache_before"
    hit=$((hit - hit0))
    miss=$((miss - miss0))
    if ((hit + miss > 0)); then
        echo "$name: compile cache $hit hits, $miss misses ($((100 * hit / (hit + miss))) % hit rate)"
    else
        echo "$name: compile cache not used"
    fi
}
