#!/usr/bin/env bash
# The difficulty stars in stages.csv must follow the measured clear rates of DIFFICULTY.md
# (tools/stages/stars.py).
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 "$ROOT/tools/stages/stars.py" --check
