#!/usr/bin/env bash
# Every file the game reads from the baked data folder is there, decodes, and has its sheet sizes.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DATA="${LUMIVANE_DATA:-$ROOT/build/data}"
if [ ! -d "$DATA" ]; then
  echo "data check: no data folder at $DATA (build with LUMIVANE_BAKE=ON)"
  exit 1
fi
exec /usr/bin/python3 "$ROOT/tools/bake/check.py" "$DATA"
