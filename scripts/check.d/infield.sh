#!/usr/bin/env bash
# Nothing of the world shows outside the play area on screen: over every
# replay, per frame, the balls, holes and blocks whose pictures reach past the
# play area (or, on the dark stage, past the spotlight) and are not covered
# again by the end of the frame. Anything showing fails
# (LUMIVANE_INFIELD_ENFORCE=0 only reports it).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
shopt -s nullglob
replays=("$ROOT"/replays/*.replay)
if [ ${#replays[@]} -eq 0 ]; then
  echo "no replays yet"
  exit 0
fi
enforce=()
[ "${LUMIVANE_INFIELD_ENFORCE:-1}" = 1 ] && enforce=(--enforce)
exec /usr/bin/python3 "$ROOT/tools/replay/infield.py" --runner "$ROOT/build/tools/replay/lumivane-replay" \
  --data "$ROOT/build/data" "${enforce[@]}" "${replays[@]}"
