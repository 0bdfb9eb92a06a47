#!/usr/bin/env bash
# The Debian package installs and runs: build it, unpack it into a scratch root,
# start the unpacked game from an unrelated folder without a display or sound
# device for a few hundred frames, check the files of its first start, and
# validate the installed launcher entry and metadata.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$ROOT/build"
APP_ID=io.github.lumivane.Lumivane
FRAMES=300
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-package-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT

fail() { echo "install check: $*"; exit 1; }

echo "--- package"
(cd "$BUILD" && cpack -G DEB -B "$SCRATCH/package" > "$SCRATCH/cpack.log") || { cat "$SCRATCH/cpack.log"; fail "cpack failed"; }
deb=$(find "$SCRATCH/package" -maxdepth 1 -name 'lumivane_*_*.deb' | head -n1)
[ -n "$deb" ] || fail "no lumivane_<version>_<arch>.deb was made"
echo "$(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "Depends lacks the SDL library"
dpkg -x "$deb" "$SCRATCH/root"
usr="$SCRATCH/root/usr"

echo "--- installed files"
for file in bin/lumivane share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
            share/mime/packages/$APP_ID-replay.xml share/man/man6/lumivane.6.gz share/lumivane/data; do
  [ -e "$usr/$file" ] || fail "missing $file"
done
for size in 32 48 64 128 256; do
  [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" ] || fail "missing the $size icon"
done
desktop-file-validate "$usr/share/applications/$APP_ID.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$APP_ID.metainfo.xml"

echo "--- screenshots drawn by the game"
cmake --build "$BUILD" --target screenshots > "$SCRATCH/shots.log" || { cat "$SCRATCH/shots.log"; fail "no screenshots"; }
for shot in title stage; do
  file "$BUILD/dist/screenshots/$shot.png" | grep -q '1024 x 768' || fail "$shot.png is not 1024 x 768"
done

echo "--- first start from an unrelated folder, $FRAMES frames, no display"
mkdir -p "$SCRATCH/elsewhere" "$SCRATCH/xdg"
run() {
  (cd "$SCRATCH/elsewhere" && env -u LUMIVANE_DATA XDG_DATA_HOME="$SCRATCH/xdg" \
     SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$usr/bin/lumivane" "$@")
}
run --verbose --frames "$FRAMES" > "$SCRATCH/run.log" 2>&1 || { cat "$SCRATCH/run.log"; fail "the game did not exit 0"; }
cat "$SCRATCH/run.log"
grep -qx "data: $usr/share/lumivane/data (the installed data)" "$SCRATCH/run.log" || fail "the installed data was not used"
for name in save1.dat save2.dat save3.dat save4.dat save5.dat; do
  [ "$(stat -c %s "$SCRATCH/xdg/lumivane/$name")" = 200 ] || fail "$name was not created with 200 bytes"
done
[ "$(stat -c %s "$SCRATCH/xdg/lumivane/state.dat")" = 20 ] || fail "state.dat was not created with 20 bytes"
[ -z "$(ls -A "$SCRATCH/elsewhere")" ] || fail "the game wrote into its working folder"

echo "--- no data: one message naming every place, exit 1"
status=0
run --data "$SCRATCH/nothing" --frames 1 > "$SCRATCH/nodata.log" 2>&1 || status=$?
cat "$SCRATCH/nodata.log"
[ "$status" = 1 ] || fail "exit status $status without data"
grep -q "$SCRATCH/nothing (--data)" "$SCRATCH/nodata.log" || fail "the message does not name the folder"

echo "--- bad option: usage line, exit 2"
status=0
run --no-such-option > "$SCRATCH/usage.log" 2>&1 || status=$?
[ "$status" = 2 ] && grep -q '^usage: lumivane' "$SCRATCH/usage.log" || fail "a bad option gave status $status"
echo "install check passed"
