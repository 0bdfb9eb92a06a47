#!/usr/bin/env bash
# The high-contrast balls stay readable for the common colour-vision
# deficiencies: contrast figures and shapes measured on the baked pictures.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
/usr/bin/python3 "$ROOT/tools/bake/contrast.py" "$ROOT/build/data"
