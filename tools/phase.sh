# Sourced by the build and test scripts: times a phase and reports the compile cache's share.
#
#   zvr_phase NAME COMMAND...      runs COMMAND, then prints
#                                  "NAME: W s wall, U s user + S s system CPU"
#   zvr_cache_mark                 starts counting the compile cache's answers
#   zvr_cache_report NAME          prints what ccache answered since the mark

zvr_phase() {
    local name=$1
    shift
    local TIMEFORMAT="$name: %R s wall, %U s user + %S s system CPU"
    time "$@"
}

# The counts come from a log of this build's own compiles (ccache's stats log), so other
# builds sharing the cache at the same time do not blur them.
zvr_cache_mark() {
    command -v ccache >/dev/null 2>&1 || return 0
    zvr_cache_log=$(mktemp "${TMPDIR:-/tmp}/zvr-ccache-stats.XXXXXX")
    export CCACHE_STATSLOG="$zvr_cache_log"
}

zvr_cache_report() {
    local name=$1 direct preprocessed miss hit
    [ -n "${zvr_cache_log:-}" ] || return 0
    read -r direct preprocessed miss < <(awk '
        $1 == "direct_cache_hit" { d++ } $1 == "preprocessed_cache_hit" { p++ } $1 == "cache_miss" { m++ }
        END { print d + 0, p + 0, m + 0 }' "$zvr_cache_log")
    rm -f "$zvr_cache_log"
    unset CCACHE_STATSLOG zvr_cache_log
    hit=$((direct + preprocessed))
    if ((hit + miss > 0)); then
        echo "$name: compile cache $hit hits ($direct direct), $miss misses ($((100 * hit / (hit + miss))) % hit rate)"
    else
        echo "$name: compile cache not used"
    fi
}
