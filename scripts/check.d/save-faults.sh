#!/usr/bin/env bash
# Puts real kernel faults into the clear of a save (a read error on the old
# save, a failed rename, a failed folder sync) and checks that no earlier
# clear is lost. Needs strace and the right to trace; skipped without them.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TEST="$ROOT/build/test_game"
FILTER=--gtest_filter=SaveUnderRealFaults.*

source "$ROOT/scripts/strace-check.sh"
status=0

# save1.dat with stages 1..49 cleared; stage 50 is the one being cleared.
write_save() {
  python3 -c 'import sys; sys.stdout.buffer.write(b"\1\0\0\0" * 49 + b"\0" * 4)' > save1.dat
  cp save1.dat before.dat
}

# expect NAME FAULT CONTENT STRACE-ARGS...: CONTENT is "old" or "new".
expect() {
  local name=$1 fault=$2 content=$3; shift 3
  write_save
  if ! LUMIVANE_FAULT=$fault strace -f -o strace.log "$@" "$TEST" "$FILTER" > run.log 2>&1; then
    echo "$name: the clear did not report the fault"; cat run.log; status=1; return
  fi
  if ! grep -q 'INJECTED' strace.log; then
    echo "$name: no fault was injected"; status=1; return
  fi
  local changed=no
  cmp -s save1.dat before.dat || changed=yes
  if [ "$content" = old ] && [ $changed = yes ]; then
    echo "$name: the save changed"; status=1; return
  fi
  if [ "$content" = new ] && [ "$(od -An -tx1 -j196 -N4 save1.dat | tr -d ' ')" != 01000000 ]; then
    echo "$name: the clear is not in the save"; status=1; return
  fi
  if ls save1.dat.tmp* > /dev/null 2>&1; then
    echo "$name: a temporary file was left behind"; status=1; return
  fi
  echo "$name: ok"
}

expect "read error on the old save" read old \
  -P save1.dat -e trace=read -e inject=read:error=EIO
# The clear is the only rename in the run, so no path filter is needed there.
expect "failed rename" write old \
  -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EIO
expect "failed folder sync" write new \
  -P "$folder" -e trace=fsync -e inject=fsync:error=EIO
# The replay runner must not call a clear whose save failed a clear.
RUNNER="$ROOT/build/tools/replay/lumivane-replay"
if [ -x "$RUNNER" ]; then
  said=$(strace -f -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:error=EIO "$RUNNER" "$ROOT/replays/stage1.replay" 2> /dev/null)
  runner=$?
  if [ $runner -ne 0 ] && [[ "$said" == *"but the clear was not saved"* ]]; then
    echo "runner with a failed save: ok"
  else
    echo "runner with a failed save: said '$said', exit $runner"; status=1
  fi
fi
exit $status
