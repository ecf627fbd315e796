#!/usr/bin/env bash
# Installs what is missing, builds Tarnevik and starts it. The program reads catalog.dat from the
# current folder when it has one, otherwise the one the build made in build/share/tarnevik.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARNEVIK_BENCH=OFF
cmake --build "$top/build" -j "$(nproc)"
exec "$top/build/src/tarnevik" "$@"
