#!/usr/bin/env bash
# Installs what is missing, fetches NIST's line list when there is none, builds Tarnevik and starts
# it. The program reads catalog.dat from the current folder when it has one, otherwise the one the
# build made in build/share/tarnevik.
#
# The catalogue is built from the line list that TARNEVIK_LINES names, else from data/lines.csv.
# When neither is there, scripts/get-lines.sh downloads data/lines.csv from NIST; when that cannot
# be done (no network), the build goes on with the computed hydrogen-like catalogue.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
if [ -z "${TARNEVIK_LINES:-}" ] && [ ! -f "$top/data/lines.csv" ]; then
    if ! "$top/scripts/get-lines.sh"; then
        cat >&2 <<'TEXT'

The line list could not be downloaded now. Tarnevik is built with the computed hydrogen-like
catalogue instead: five hydrogen-like spectra only (H I, He II, Li III, Be IV, B V).
For the full catalogue later: run scripts/get-lines.sh when NIST can be reached, then
scripts/run.sh again; or give a list of your own: TARNEVIK_LINES=/path/to/lines.csv scripts/run.sh

TEXT
    fi
fi
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARNEVIK_BENCH=OFF \
    -DTARNEVIK_LINES="${TARNEVIK_LINES:-}"
cmake --build "$top/build" -j "$(nproc)"
exec "$top/build/src/tarnevik" "$@"
