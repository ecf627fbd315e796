#!/usr/bin/env bash
# Downloads NIST's line list of the elements 1 to 99 into data/lines.csv, and the levels of its
# lines into data/line_levels.csv (both ignored by git),
# from which the build makes the full catalogue: stages I and II from the Handbook of Basic Atomic
# Spectroscopic Data, stages III to V from the Atomic Spectra Database (see data/README.md).
# Options go to tools/get-lines/get_lines.py (--help lists them). An interrupted run goes on where
# it stopped when started again; without a network it ends with a message and exit code 3, and
# leaves data/lines.csv as it was.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v python3 > /dev/null; then
    echo "get-lines: python3 is needed (scripts/setup.sh installs it)." >&2
    exit 1
fi
exec python3 "$top/tools/get-lines/get_lines.py" "$@"
