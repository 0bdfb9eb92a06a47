# Shared start of the checks that put kernel faults into the game's tests with strace.
# Sourced with TEST set to the test program: skips the check without strace or the
# right to trace, then goes into a scratch folder that is removed at the end.
if ! command -v strace > /dev/null || ! strace -f -o /dev/null true 2> /dev/null; then
  echo "strace missing or tracing not permitted: skipped"
  exit 0
fi
[ -x "$TEST" ] || { echo "missing $TEST: build first"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
