#!/usr/bin/env bash
# Fuzzes the stage-file reader under the address and undefined-behaviour
# sanitizers for a short while (default 30 s; FUZZ_SECONDS=3600 for longer).
# Exits non-zero when the fuzzer finds a crash, a leak or undefined behaviour.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/build-fuzz"
SECONDS_TO_RUN=${FUZZ_SECONDS:-30}
mkdir -p "$OUT/corpus"

SOURCES=(
  "$ROOT/tools/fuzz/StageFileFuzz.cpp"
  "$ROOT/tools/fuzz/PlatformStub.cpp"
  "$ROOT/src/stage/Stage.cpp"
  "$ROOT/src/stage/Record.cpp"
  "$ROOT/src/stage/RecordReader.cpp"
  "$ROOT/src/stage/FileBytes.cpp"
  "$ROOT/src/game/StageRules.cpp"
  "$ROOT/src/objects/Object.cpp"
  "$ROOT/src/objects/Block.cpp"
)
clang++ -std=c++20 -g -O1 -Wall -Wextra -Werror -I"$ROOT/src" \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  "${SOURCES[@]}" -o "$OUT/fuzz-stage"

cd "$OUT"  # crash inputs land here as crash-*
"$OUT/fuzz-stage" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$OUT/corpus" "$ROOT/tools/fuzz/seeds"
