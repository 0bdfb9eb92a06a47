#!/usr/bin/env bash
# The render benchmark as one table: per scene and renderer, the real frame
# (update, draw, present; unpaced) against a bare-SDL replay of exactly its
# drawing calls, and testsprite2 drawing the scene's sprite count as an anchor.
# The software renderer runs on SDL's window-less video driver; OpenGL runs on
# the open display, or under Xvfb when none is open. Times are ms per frame.
#   scripts/render-bench.sh [BUILD_DIR] [lumivane-render-bench flags...]
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
shift $(( $# > 0 ? 1 : 0 ))
BENCH="$BUILD/tools/bench/lumivane-render-bench"
SPRITES=/usr/libexec/installed-tests/SDL2/testsprite2
ANCHOR_SECONDS=${ANCHOR_SECONDS:-10}  # its start-up alone can take seconds here

# ms per frame of testsprite2 drawing N sprites at 1024x768, from the rate it prints as it quits.
# It is stopped with TERM: a shell without job control starts background jobs with INT ignored,
# and then the program never sees the interrupt.
anchor() {
  local renderer=$1 count=$2
  [ -x "$SPRITES" ] || { echo "-"; return; }
  (cd "$(dirname "$SPRITES")" &&
    timeout -s TERM "$ANCHOR_SECONDS" "$SPRITES" --renderer "$renderer" --geometry 1024x768 "$count" 2>&1) |
    awk '/frames per second/ { print $2 }' | sort -g |
    awk '{ fps[n++] = $1 } END {
      if (n == 0) { print "-"; exit }
      printf "%.3f\n", 1000 / fps[int((n - 1) / 2)] }'
}

# The rows of one renderer, in the environment it needs.
rows() {
  local renderer=$1; shift
  "$BENCH" --renderer "$renderer" "$@" | tail -n +3 |
    while read -r scene frames sprites rest; do
      if [ "$frames" = "not" ]; then
        printf '%-9s %-18s not reached\n' "$renderer" "$scene"
      else
        printf '%-9s %-18s %6s %7s %s %11s\n' "$renderer" "$scene" "$frames" "$sprites" "$rest" \
          "$(anchor "$renderer" "$sprites")"
      fi
    done
}

if [ "${LUMIVANE_BENCH_ROWS:-}" != "" ]; then  # called back under Xvfb
  rows "$LUMIVANE_BENCH_ROWS" "$@"
  exit 0
fi

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; times in ms per frame"
printf '%-9s %-18s %6s %7s %9s %9s %9s %9s %6s %5s %11s\n' renderer scene frames sprites \
  game-med game-p99 bare-med bare-p99 ratio exact testsprite2
SDL_VIDEODRIVER=dummy rows software "$@"
if [ -n "${DISPLAY:-}" ]; then
  rows opengl "$@"
elif command -v xvfb-run > /dev/null; then
  LUMIVANE_BENCH_ROWS=opengl xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$BUILD" "$@"
else
  echo "opengl: no display and no xvfb-run"
fi
