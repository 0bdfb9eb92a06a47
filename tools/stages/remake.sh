#!/usr/bin/env bash
# The whole stage chain: lay out the stages, bake them, find the replays of the hand-laid
# first stages with the solver, record the replays, derive the time limits from the replays'
# clear frames, then bake and record once more so that the checksums see the final limits.
# Run from anywhere; uses the build in ./build.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RUNNER="$BUILD/tools/replay/lumivane-replay"
python3 "$ROOT/tools/stages/generator"
cmake --build "$BUILD" --target data lumivane-replay lumivane-solve -j2
for no in $(python3 "$ROOT/tools/stages/lessons.py"); do
  "$BUILD/tools/solve/lumivane-solve" --data "$BUILD/data" --out "$ROOT/replays/stage$no.replay" "$no"
done
"$RUNNER" --data "$BUILD/data" --record "$ROOT"/replays/stage*.replay
python3 "$ROOT/tools/stages/time_limits.py"
cmake --build "$BUILD" --target data -j2
"$RUNNER" --data "$BUILD/data" --record "$ROOT"/replays/stage*.replay
