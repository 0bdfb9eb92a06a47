#!/usr/bin/env bash
# The stage generator's planning copies of the hole pull and the blinkers' timings must
# agree with the game's own rules (tools/stages/rules_agree.py asks the game).
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 "$ROOT/tools/stages/rules_agree.py" "$ROOT/build"
