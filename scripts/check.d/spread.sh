#!/usr/bin/env bash
# Clear rates that hold: every stage's three seed sets in DIFFICULTY.md lie within 10 points
# either side of one rate, and a few stages played again in full give the rows the table
# holds (the human-like player is deterministic, so a differing row is out of date).
# LUMIVANE_SPREAD_STAGES picks the stages played again (default: a quick stage of each kind).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck disable=SC2086
exec nice /usr/bin/python3 "$ROOT/tools/solve/difficulty.py" --build "$ROOT/build" --jobs 2 --held \
  ${LUMIVANE_SPREAD_STAGES:-3 16 30 38}
