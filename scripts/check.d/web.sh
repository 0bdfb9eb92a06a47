#!/usr/bin/env bash
# The browser build plays the same game: it builds (the SDL2 stack comes from the
# cache scripts/web/deps.sh fills), every shipped replay reaches the same outcome
# with the same checksums in the wasm replay runner as in the desktop one, and the
# page plays in headless chromium (tools/web/browser-test.js).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/setup.sh"
lumivane_install_commands "$ROOT/scripts/web/packages.txt" || exit 1
"$ROOT/scripts/web/build.sh" > /dev/null || { echo "the browser build failed"; exit 1; }

status=0
DATA="$ROOT/build/data"
RUNNER="$ROOT/build/tools/replay/lumivane-replay"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The browser test's route: from the title to stage 1 with three Enters, then stage 1's
# own replay, after as many idle frames as the menus take to build the stage (recorded
# here, so it follows the menus and stage 1 as they change).
ROUTE="$WORK/route.replay"
make_route() {
  local idle
  for idle in 0 1 2 3; do
    {
      printf 'lumivane-replay 1\nstart title\nslot 0\nseed 1\nexpect cleared 100000\nframes\n'
      printf '60 .\n1 N\n60 .\n1 N\n60 .\n1 N\n'
      [ "$idle" -gt 0 ] && echo "$idle ."
      sed -n '/^frames$/,/^end$/p' "$ROOT/replays/stage1.replay" | sed '1d'
    } > "$ROUTE"
    "$RUNNER" --data "$DATA" --record "$ROUTE" > /dev/null && return 0
  done
  echo "no route from the title clears stage 1 with its replay"
  return 1
}
make_route || exit 1
replays=("$ROOT"/replays/*.replay "$ROUTE")
outcomes() { sed 's/ ([0-9]* frames, [0-9]* frames\/s)//'; }
echo "--- every replay in the wasm runner"
native=$("$RUNNER" --data "$DATA" "${replays[@]}" | outcomes)
web=$(node --no-experimental-fetch "$ROOT/build-web/lumivane-replay.js" --data "$DATA" "${replays[@]}" | outcomes)
web_status=$?  # the runner's own, through pipefail
if [ "$native" != "$web" ] || [ "$web_status" -ne 0 ]; then
  diff <(echo "$native") <(echo "$web") | sed 's/^/  /'
  echo "the wasm runner parts from the desktop one (or fails a replay)"
  status=1
else
  echo "all ${#replays[@]} replays: the same outcomes and checksums as the desktop runner"
fi

echo "--- the page in headless chromium"
TOOLS="$ROOT/tools/web"
# The driver comes from npm as the lock file pins it, installed again when the lock changes.
if ! cmp -s "$TOOLS/package-lock.json" "$TOOLS/node_modules/.installed-lock" 2>/dev/null; then
  (cd "$TOOLS" && npm ci --no-audit --no-fund --loglevel=error &&
   cp package-lock.json node_modules/.installed-lock) || exit 1
fi
SHOTS="$WORK"
"$RUNNER" --data "$DATA" --shot 100:"$SHOTS/frame-100.png" \
  --shot 300:"$SHOTS/frame-300.png" --shot 450:"$SHOTS/frame-450.png" "$ROUTE" > /dev/null || status=1
(cd "$TOOLS" && node browser-test.js "$ROOT/build-web" "$ROUTE" "$SHOTS") || status=1
echo "--- the run the page kept, played by the desktop runner"
if [ -s "$SHOTS/browser-kept.replay" ]; then
  "$RUNNER" --data "$DATA" "$SHOTS/browser-kept.replay" || status=1
else
  echo "the page kept no run"
  status=1
fi
exit $status
