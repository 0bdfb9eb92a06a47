#!/usr/bin/env bash
# Benchmarks of the browser build beside the desktop one (not a test): download
# sizes, page load, script time and frame cost in headless chromium, the frame
# benchmark on both, and the replay runners' simulation speed. Figures go to
# docs/performance.md by hand. DISPLAY: an X server for the desktop's GL renderer.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WEB="$ROOT/build-web"
"$ROOT/scripts/web/build.sh" > /dev/null
cmake --build "$ROOT/build" --target lumivane-frame-bench > /dev/null
(cd "$ROOT/tools/web" && [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error)

echo "--- download (bytes, gzip -9)"
total=0
for file in index.html lumivane-data.js lumivane.js lumivane.wasm lumivane.data; do
  size=$(gzip -9 -c "$WEB/$file" | wc -c)
  total=$((total + size))
  printf '%-18s %10d raw %10d gzip\n' "$file" "$(stat -c %s "$WEB/$file")" "$size"
done
echo "total gzip: $total"

echo "--- the page"
(cd "$ROOT/tools/web" && node bench.js "$WEB")

echo "--- frame benchmark on the desktop (GL renderer)"
(cd "$ROOT/build" && SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=0 \
  tools/web/lumivane-frame-bench --data data --replays "$ROOT/replays")

echo "--- replay runners: simulated frames per second over every replay (best of 3)"
speed() {
  "$@" --data "$ROOT/build/data" "$ROOT"/replays/*.replay |
    sed -n 's/.*(\([0-9]*\) frames, \([0-9]*\) frames\/s).*/\1 \2/p' |
    awk '{f += $1; t += $1 / $2} END {printf "%.0f\n", f / t}'
}
for runner in desktop wasm; do
  best=0
  for _ in 1 2 3; do
    if [ $runner = desktop ]; then s=$(speed "$ROOT/build/tools/replay/lumivane-replay")
    else s=$(speed node --no-experimental-fetch "$WEB/lumivane-replay.js"); fi
    [ "$s" -gt "$best" ] && best=$s
  done
  echo "$runner: $best frames/s"
done
