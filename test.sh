#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then each fuzz target for a minute
# (RR_FUZZ_SECONDS sets the time, 0 leaves them out); exits non-zero on any failure.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
cd "$ROOT/build"
status=0
ctest --output-on-failure --parallel 2 "$@" || status=$?
if [[ ${RR_FUZZ_SECONDS:-60} != 0 ]]; then
    "$ROOT/scripts/fuzz.sh" || status=1
fi
exit "$status"
