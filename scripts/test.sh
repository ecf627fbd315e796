#!/usr/bin/env bash
# Installs what is missing, builds Tarnevik with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, among them the Python tests of the line list downloader, the installed
# program and the Debian package.
#
# The catalogue is built from the line list that TARNEVIK_LINES names, else from data/lines.csv
# (scripts/get-lines.sh downloads it), else it is the computed hydrogen-like one; without a list
# the tests on the full catalogue and the package are reported skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# Passed on every time, empty too, so that a list given to an earlier run is not kept in the cache.
cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DTARNEVIK_SANITIZE=ON \
    -DTARNEVIK_LINES="${TARNEVIK_LINES:-}"
cmake --build "$top/build-test" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$top/build-test"
ctest --output-on-failure -j "$(nproc)"
