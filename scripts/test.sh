#!/usr/bin/env bash
# Installs what is missing, builds Tarnevik with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, among them those on the full catalogue of data/lines.csv, the installed
# program and the Debian package.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DTARNEVIK_SANITIZE=ON
cmake --build "$top/build-test" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$top/build-test"
ctest --output-on-failure -j "$(nproc)"
