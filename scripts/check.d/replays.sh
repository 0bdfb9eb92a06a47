#!/usr/bin/env bash
# Every replay in the repository must come to its recorded outcome, and must do so
# on its own: once all together in a shuffled order in one process, and once each
# file alone in a fresh process. A replay that only passes after another one
# inherited some state from it.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
RUNNER="$ROOT/build/tools/replay/lumivane-replay"
DATA="$ROOT/build/data"
shopt -s nullglob
replays=("$ROOT"/replays/*.replay)
if [ ${#replays[@]} -eq 0 ]; then
  echo "no replays yet"
  exit 0
fi
status=0
mapfile -t shuffled < <(printf '%s\n' "${replays[@]}" | shuf)
echo "--- all replays in one process, shuffled"
"$RUNNER" --data "$DATA" "${shuffled[@]}" || status=1
echo "--- each replay alone"
alone_failed=()
for replay in "${replays[@]}"; do
  "$RUNNER" --data "$DATA" "$replay" > /dev/null 2>&1 || alone_failed+=("$(basename "$replay")")
done
if [ ${#alone_failed[@]} -gt 0 ]; then
  echo "fail when run alone: ${alone_failed[*]}"
  status=1
else
  echo "all ${#replays[@]} pass alone"
fi
# A stage replay names the stage data it was made with, so a shared copy of it
# is refused by a game with other data rather than played wrong.
unmarked=()
for replay in "${replays[@]}"; do
  if grep -q '^start stage' "$replay" && ! grep -q '^data ' "$replay"; then unmarked+=("$(basename "$replay")"); fi
done
if [ ${#unmarked[@]} -gt 0 ]; then
  echo "no stage-data fingerprint (lumivane-replay --record adds it): ${unmarked[*]}"
  status=1
fi
exit $status
