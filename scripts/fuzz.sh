#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang in build-fuzz/ (only the markup, platform and
# editor libraries they test) and runs each for RR_FUZZ_SECONDS seconds (60 by default), two
# at a time; arguments go to ctest (-R site_view runs one target).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RR_TARGETS="" RR_BUILD_DIR=build-fuzz \
    RR_CMAKE_ARGS="-DRR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++" "$ROOT/scripts/setup.sh"
cd "$ROOT/build-fuzz"
seconds="${RR_FUZZ_SECONDS:-60}"
ctest --output-on-failure --parallel 2 --timeout $((2 * seconds + 300)) "$@"
