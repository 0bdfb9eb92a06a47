#!/usr/bin/env bash
# Every replay in the repository must still come to its recorded outcome.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
shopt -s nullglob
replays=("$ROOT"/replays/*.replay)
if [ ${#replays[@]} -eq 0 ]; then
  echo "no replays yet"
  exit 0
fi
"$ROOT/build/tools/replay/lumivane-replay" --data "$ROOT/build/data" "${replays[@]}"
