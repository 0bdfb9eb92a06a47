#!/usr/bin/env bash
# Music plus any sound effect never reaches full scale in the mixer.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DATA="${LUMIVANE_DATA:-$ROOT/build/data}"
if [ ! -d "$DATA" ]; then
  echo "headroom: no data folder at $DATA (build with LUMIVANE_BAKE=ON)"
  exit 1
fi
exec /usr/bin/python3 "$ROOT/tools/bake/headroom.py" "$DATA"
