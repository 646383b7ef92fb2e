#!/usr/bin/env bash
# Runs one fuzz target for RR_FUZZ_SECONDS seconds (60 by default) from its seed corpus, and on
# a failure prints the input that broke the property, so that a CI log is enough to reproduce.
# Usage: run_fuzzer.sh PROGRAM SEEDS WORKDIR [libFuzzer options]
set -euo pipefail
program=$1 seeds=$2 work=$3
shift 3
rm -rf "$work/artifacts"
mkdir -p "$work/corpus" "$work/artifacts"
# Files a target writes go to a folder of this run, in memory where there is room for it.
memory=/dev/shm
[[ -d $memory && -w $memory ]] || memory="${TMPDIR:-/tmp}"
TMPDIR="$(mktemp -d "$memory/rr-fuzz.XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# New inputs go to the work folder's corpus; the seeds are only read. Leaks are checked, but
# not those of the third-party libraries the suppressions name.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
if "$program" -max_total_time="${RR_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"; then
    exit 0
fi
for input in "$work"/artifacts/*; do
    [[ -f $input ]] || continue
    echo "Input that broke it: $input"
    echo "Reproduce with: $program $input"
    echo "Its bytes, base64:"
    base64 "$input" | head -c 20000
    echo
done
exit 1
