#!/usr/bin/env bash
# The time limits in stages.csv must follow the replays' clear frames (tools/stages/time_limits.py).
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 "$ROOT/tools/stages/time_limits.py" --check
