#!/usr/bin/env bash
# Installs what is missing, builds Tarnevik and starts it in the folder that holds its catalog.dat.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARNEVIK_BENCH=OFF
cmake --build "$top/build" -j "$(nproc)"
cd "$top/build/data"
exec "$top/build/src/tarnevik" "$@"
