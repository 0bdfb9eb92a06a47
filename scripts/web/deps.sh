#!/usr/bin/env bash
# Build the SDL2 stack for the browser build with the machine's emscripten, from Debian's own
# source packages, into a cache outside the clone that is keyed by the source versions.
# Prints the prefix (include/, lib/) on its last line; a second run reuses the cache.
set -euo pipefail

pkg_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }

SOURCES=(libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf)
declare -A VERSION=(
  [libsdl2]=$(pkg_version libsdl2-dev)
  [libsdl2-image]=$(pkg_version libsdl2-image-dev)
  [libsdl2-mixer]=$(pkg_version libsdl2-mixer-dev)
  [freetype]=$(pkg_version libfreetype-dev)
  [libsdl2-ttf]=$(pkg_version libsdl2-ttf-dev)
)
EMSCRIPTEN_VERSION=$(pkg_version emscripten)
for src in "${SOURCES[@]}"; do
  [ -n "${VERSION[$src]}" ] || { echo "deps.sh: the development package of ${src} is not installed" >&2; exit 1; }
done
[ -n "$EMSCRIPTEN_VERSION" ] || { echo "deps.sh: the emscripten package is not installed" >&2; exit 1; }

KEY="sdl2-${VERSION[libsdl2]}_image-${VERSION[libsdl2-image]}_mixer-${VERSION[libsdl2-mixer]}_ft-${VERSION[freetype]}_ttf-${VERSION[libsdl2-ttf]}_em-${EMSCRIPTEN_VERSION}"
KEY=${KEY//[^A-Za-z0-9._+-]/_}
CACHE_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/lumivane
PREFIX=$CACHE_ROOT/web-$KEY
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

WORK=$CACHE_ROOT/web-build-$KEY
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
NICE=(nice -n 10)
JOBS=$(nproc)

# A private apt configuration whose source entries mirror the machine's binary entries
# (same archives, suites and components); /etc/apt stays untouched.
private_apt() {
  local apt=$WORK/apt
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  : > "$apt/sources.list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >> "$apt/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" > "$apt/parts/$(basename "$file")"
  done
  APT=(apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
       -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1)
  "${APT[@]}" update >&2
}

fetch_sources() {
  private_apt
  local src
  for src in "${SOURCES[@]}"; do
    (cd "$WORK" && "${APT[@]}" source "$src=${VERSION[$src]}" >&2)
  done
}

source_dir() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# cmake_build SRC BUILD [options...]: configure with emscripten, build and install into PREFIX.
cmake_build() {
  local src=$1 build=$2; shift 2
  "${NICE[@]}" emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  "${NICE[@]}" cmake --build "$build" -j"$JOBS" >&2
  cmake --install "$build" >&2
}

build_sdl2() {
  cmake_build "$(source_dir libsdl2)" "$WORK/build-sdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_image() {
  cmake_build "$(source_dir libsdl2-image)" "$WORK/build-image" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}

build_mixer() {
  cmake_build "$(source_dir libsdl2-mixer)" "$WORK/build-mixer" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MINIMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_WAVPACK=OFF
}

# The debug console's text ("write error" and the like) needs FreeType and SDL2_ttf.
build_freetype() {
  cmake_build "$(source_dir freetype)" "$WORK/build-freetype" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

build_ttf() {
  cmake_build "$(source_dir libsdl2-ttf)" "$WORK/build-ttf" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

fetch_sources
build_sdl2
build_image
build_mixer
build_freetype
build_ttf
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
