#!/usr/bin/env bash
# The balls stay inside their stage's field: the share of visible ball-frames
# outside it over every replay, with the worst stages; a share above the limit
# fails (LUMIVANE_INFIELD_ENFORCE=0 only reports it).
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
