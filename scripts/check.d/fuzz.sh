#!/usr/bin/env bash
# Builds the fuzz targets (tools/fuzz) with clang in build-fuzz and runs each
# under the address and undefined-behaviour sanitizers for a short while
# (FUZZ_SECONDS each, default 20; FUZZ_TARGETS to pick some). Each starts from
# its corpus in tools/fuzz/corpus/NAME; new inputs go to build-fuzz/corpus/NAME.
# Exits non-zero when a target finds a crash, a leak or undefined behaviour.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/build-fuzz"
SECONDS_EACH=${FUZZ_SECONDS:-20}
TARGETS=${FUZZ_TARGETS:-stage game replay}

if ! command -v clang++ > /dev/null; then
  echo "clang++ missing: fuzzing skipped"
  exit 0
fi
if [ ! -f "$OUT/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMIVANE_FUZZ=ON -DLUMIVANE_TESTS=OFF -DLUMIVANE_BAKE=OFF -DLUMIVANE_WERROR=ON > /dev/null || exit 1
fi
status=0
for target in $TARGETS; do
  cmake --build "$OUT" -j"$(nproc)" --target "fuzz-$target" || exit 1
  mkdir -p "$OUT/corpus/$target" "$OUT/crashes/$target"
  echo "--- fuzz-$target for ${SECONDS_EACH}s"
  # A replay's lines can be long (a clock line of 1,000 readings, a stage list
  # of ranges): its inputs may be longer, and its dictionary holds the format's
  # words and the edges of its numbers.
  options=(-max_len=4096)
  if [ "$target" = replay ]; then options=(-max_len=16384 -dict="$ROOT/tools/fuzz/replay.dict"); fi
  # Crashing inputs land in build-fuzz/crashes/NAME as crash-*, leak-*, timeout-* or oom-*,
  # wherever the target works (fuzz-game works in a scratch folder of its own).
  if ! (cd "$OUT/crashes/$target" &&
        ASAN_OPTIONS=detect_leaks=1 "$OUT/tools/fuzz/fuzz-$target" -max_total_time="$SECONDS_EACH" \
          "${options[@]}" -artifact_prefix="$OUT/crashes/$target/" -timeout=20 -rss_limit_mb=2048 \
          -print_final_stats=1 "$OUT/corpus/$target" "$ROOT/tools/fuzz/corpus/$target" 2>&1 | tail -n 25); then
    echo "fuzz-$target: FAILED (see build-fuzz/crashes/$target)"
    status=1
  fi
done
exit $status
