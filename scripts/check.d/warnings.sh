#!/usr/bin/env bash
# No stage kills without warning: the human-like player plays every stage a few times and
# fails on a ball that comes into view onto the UFO within its reaction delay, or on a
# stage before 11 that asks for a wait shorter than 10 frames. The clear rates printed
# here are from few runs; DIFFICULTY.md keeps the full measurement.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec /usr/bin/python3 "$ROOT/tools/solve/difficulty.py" --build "$ROOT/build" \
  --runs "${LUMIVANE_WARNING_RUNS:-10}" --sets 1 --jobs 2 --no-write --check
