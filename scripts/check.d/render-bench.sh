#!/usr/bin/env bash
# The render benchmark must not rot: a few frames of each scene on the software
# renderer, side by side with the bare replay. Its times are not judged here;
# only that it runs and that the real SDL2 mode stays exact to the record.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
out=$(SDL_VIDEODRIVER=dummy "$ROOT/build/tools/bench/lumivane-render-bench" --frames 5 --limit 40) || exit 1
echo "$out"
if grep -q ' NO$' <<< "$out"; then
  echo "the real SDL2 mode departed from the deterministic record"
  exit 1
fi
