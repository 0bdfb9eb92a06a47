#!/usr/bin/env bash
# Builds the browser version into build-web/: the page (index.html, lumivane.js,
# lumivane.wasm, lumivane.data) and the replay runner for node
# (lumivane-replay.js). The data is baked by the desktop build in build/, and the
# SDL2 stack comes from the cache that scripts/web/deps.sh fills.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/setup.sh"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CCACHE_NOHASHDIR=1
JOBS=$(nproc)

lumivane_configure "$ROOT/build"
cmake --build "$ROOT/build" -j"$JOBS" --target data lumivane-replay >/dev/null
DEPS=$("$ROOT/scripts/web/deps.sh" | tail -n 1)
if [ ! -f "$ROOT/build-web/CMakeCache.txt" ]; then
  emcmake cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DLUMIVANE_WEB_DEPS="$DEPS" -DLUMIVANE_WEB_DATA="$ROOT/build/data" -DLUMIVANE_WERROR=ON >/dev/null
else
  cmake -S "$ROOT" -B "$ROOT/build-web" -DLUMIVANE_WEB_DEPS="$DEPS" >/dev/null
fi
nice cmake --build "$ROOT/build-web" -j"$JOBS"
