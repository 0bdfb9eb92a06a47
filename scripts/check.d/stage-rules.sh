#!/usr/bin/env bash
# The stage tools' rule values (game_rules.py) and the generator's planning copies of the hole pull,
# the blinkers and the circlers must agree with the game (tools/stages/rules_agree.py asks it).
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 "$ROOT/tools/stages/rules_agree.py" "$ROOT/build"
