#!/usr/bin/env bash
# Replays are shared between players: files made to hurt (a pipe, an endless
# device, huge numbers and ranges, a file past the size limit) must each be
# refused by the replay runner and by `lumivane --replay` with one line and
# exit status 2, long before the hang guard of 10 seconds.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
RUNNER="$ROOT/build/tools/replay/lumivane-replay"
GAME="$ROOT/build/lumivane"
[ -x "$RUNNER" ] && [ -x "$GAME" ] || { echo "missing $RUNNER or $GAME: build first"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
head='lumivane-replay 1\nstart stage 1\n'
printf "${head}cleared 2147483647\nexpect cleared 5\nframes\n1 .\nend\n" > intmax.replay
{ printf "${head}cleared"; for _ in $(seq 20000); do printf ' 1-100001'; done; printf '\nexpect cleared 5\n'; } > ranges.replay
printf "${head}settings 0-2147483647\nexpect cleared 5\n" > settings.replay
printf "${head}expect ends 2147483647\n" > ends.replay
printf "${head}expect cleared 5\nclock 1 2147483647 2147483647\nclock 2 -2147483648\n" > clock.replay
mkfifo fifo.replay
ln -s /dev/zero zero.replay
truncate -s 200M huge.replay

status=0
for file in intmax ranges settings ends clock fifo zero huge; do
  for program in runner game; do
    if [ $program = runner ]; then command=("$RUNNER" "$file.replay"); else command=("$GAME" --data "$ROOT/build/data" --replay "$file.replay"); fi
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 10 "${command[@]}" > out.txt 2>&1
    code=$?
    lines=$(wc -l < out.txt)
    if [ $code -ne 2 ] || [ "$lines" -ne 1 ]; then
      echo "$file.replay ($program): exit $code, $lines lines:"; head -c 300 out.txt; echo; status=1
    else
      echo "$file.replay ($program): $(cat out.txt)"
    fi
  done
done
exit $status
