#!/usr/bin/env bash
# Two games on one player folder must never lose a clear. Game B clears stage 2
# with its rename held back by the kernel (strace); game A clears stage 1 in
# that window. Without the folder's lock A's clear was overwritten by B's older
# view of the save; with it, A waits for B's write and adds to it. Needs strace
# and the right to trace; skipped without them.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TEST="$ROOT/build/test_game"
FILTER=--gtest_filter=SaveOnASharedFolder.*

source "$ROOT/scripts/strace-check.sh"

# save1.dat with stages 5 and 9 cleared.
python3 -c 'import sys; f = [0] * 50; f[4] = f[8] = 1; sys.stdout.buffer.write(b"".join(v.to_bytes(4, "little") for v in f))' > save1.dat

LUMIVANE_SHARED_CLEAR=2 strace -f -o b.strace -e trace=rename,renameat,renameat2 \
  -e inject=rename,renameat,renameat2:delay_enter=2000000:when=1 "$TEST" "$FILTER" > b.log 2>&1 &
b=$!
# B has read the save and waits in its rename well within this.
sleep 1
LUMIVANE_SHARED_CLEAR=1 "$TEST" "$FILTER" > a.log 2>&1
a=$?
wait $b
b=$?

status=0
[ $a -eq 0 ] && [ $b -eq 0 ] || { echo "a game failed its clear (A $a, B $b)"; cat a.log b.log; status=1; }
grep -q 'DELAYED' b.strace || { echo "B's rename was not held back"; status=1; }
grep -q 'another game is writing' a.log || { echo "A never met B's write: the case was not tried"; status=1; }
cleared=$(python3 -c 'import sys; d = open("save1.dat", "rb").read(); print(" ".join(str(i + 1) for i in range(50) if d[4 * i:4 * i + 4] == b"\1\0\0\0"))')
if [ "$cleared" = "1 2 5 9" ]; then
  echo "two games clearing at once: save holds stages $cleared: ok"
else
  echo "two games clearing at once: save holds stages '$cleared', expected '1 2 5 9'"; status=1
fi
exit $status
