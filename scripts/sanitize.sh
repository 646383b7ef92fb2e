#!/usr/bin/env bash
# Builds the program and its tests with the address and undefined-behaviour sanitizers in
# build-asan/ and runs the suite there; exits non-zero on any failure or sanitizer report.
# RR_TARGETS builds only some targets; arguments go to ctest (-R 'markup_|platform_' runs
# only those tests).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RR_BUILD_DIR=build-asan RR_CMAKE_ARGS="-DRR_SANITIZE=ON" "$ROOT/scripts/setup.sh"

# Leaks are checked; the suppressions name third-party libraries only (see the file).
export ASAN_OPTIONS="detect_leaks=1:new_delete_type_mismatch=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
cd "$ROOT/build-asan"
ctest --output-on-failure --parallel 2 "$@"
