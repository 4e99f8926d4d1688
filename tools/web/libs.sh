#!/usr/bin/env bash
# The game's libraries for the browser build, each from its Debian source package at a
# pinned version, built static (Release) with emcmake + Ninja into $cache/prefix. A
# library whose stamp ($cache/stamps/<name>-<version>) exists is skipped.
# Usage: tools/web/libs.sh [NAME...]   (needs tools/web/toolchain.sh first; names: only
# those libraries, in that order)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/common.sh
source "$cache/env.sh"

# name            source package   version
declare -A src_package=(
  [sdl2]=libsdl2 [sdl2-image]=libsdl2-image [sdl2-ttf]=libsdl2-ttf [sdl2-mixer]=libsdl2-mixer
  [freetype]=freetype [box2d]=box2d [bullet]=bullet [sqlite3]=sqlite3 [espeak-ng]=espeak-ng
  [nlohmann-json]=nlohmann-json3 [glm]=glm)
declare -A version=(
  [sdl2]=2.26.5+dfsg-1 [sdl2-image]=2.6.3+dfsg-1 [sdl2-ttf]=2.20.1+dfsg-2
  [sdl2-mixer]=2.6.2+dfsg-2 [freetype]=2.12.1+dfsg-5+deb12u4 [box2d]=2.4.1-3
  [bullet]=3.24+dfsg-2 [sqlite3]=3.40.1-2+deb12u2 [espeak-ng]=1.52.0+dfsg-5
  [nlohmann-json]=3.11.2-2 [glm]=0.9.9.8+ds-6)
espeak_data_version=1.52.0+dfsg-5

stamp() { echo "$stamps/$1-${version[$1]}"; }
built() { [[ -f "$(stamp "$1")" ]]; }
logs="$cache/logs"
mkdir -p "$logs"

# Fetches and unpacks (with Debian's patches) one source package; prints its folder.
fetch_source() {
  local name=$1 package=${src_package[$1]} ver=${version[$1]}
  local dir="$cache/src/$name-$ver"
  if [[ ! -f "$dir/.unpacked" ]]; then
    web_apt_setup
    rm -rf "$dir"
    mkdir -p "$dir"
    log "fetching the source of $package $ver"
    if ! (cd "$dir" && apt-get source -q --only-source "$package=$ver" >"$logs/$name-source.log" 2>&1); then
      # Lists fetched long ago may not name it: once more with fresh lists.
      web_apt_setup again
      rm -rf "$dir" && mkdir -p "$dir"
      (cd "$dir" && apt-get source -q --only-source "$package=$ver" >"$logs/$name-source.log" 2>&1) || {
        tail -20 "$logs/$name-source.log" >&2
        return 1
      }
    fi
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# emcmake cmake + Ninja, static Release, installed into the prefix.
cmake_build() {
  local name=$1 source=$2
  shift 2
  local build="$cache/build/$name-${version[$name]}"
  rm -rf "$build"
  log "building $name ${version[$name]}"
  {
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" &&
      cmake --build "$build" -j "$web_jobs" &&
      cmake --install "$build"
  } >"$logs/$name.log" 2>&1 || {
    tail -30 "$logs/$name.log" >&2
    log "$name failed: $logs/$name.log"
    return 1
  }
}

build_sdl2() {
  local s
  s=$(fetch_source sdl2)
  # One thread: the page runs a frame per animation callback and starts no workers.
  cmake_build sdl2 "$s" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_freetype() {
  local s
  s=$(fetch_source freetype)
  [[ -f "$s/CMakeLists.txt" ]] || s=$(dirname "$(find "$s" -maxdepth 2 -name CMakeLists.txt | head -1)")
  cmake_build freetype "$s" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_image() {
  local s
  s=$(fetch_source sdl2-image)
  # stb (PNG, JPEG) and nanosvg (SVG) are inside: no other image library.
  cmake_build sdl2-image "$s" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF
}

build_sdl2_ttf() {
  local s
  s=$(fetch_source sdl2-ttf)
  cmake_build sdl2-ttf "$s" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
  local s
  s=$(fetch_source sdl2-mixer)
  # WAV, dr_mp3 and stb_vorbis are inside.
  cmake_build sdl2-mixer "$s" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}

build_box2d() {
  local s
  s=$(fetch_source box2d)
  cmake_build box2d "$s" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_bullet() {
  local s
  s=$(fetch_source bullet)
  # Bullet2 in single precision, as the desktop's Debian package.
  cmake_build bullet "$s" -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
}

build_sqlite3() {
  local s
  s=$(fetch_source sqlite3)
  local build="$cache/build/sqlite3-${version[sqlite3]}"
  rm -rf "$build"
  mkdir -p "$build"
  log "building sqlite3 ${version[sqlite3]}"
  {
    # The amalgamation is made natively, then compiled for the browser.
    (cd "$build" && "$s/configure" --disable-tcl >/dev/null && make sqlite3.c sqlite3.h) &&
      emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" -o "$build/sqlite3.o" &&
      emar rcs "$build/libsqlite3.a" "$build/sqlite3.o" &&
      mkdir -p "$prefix/include" "$prefix/lib" &&
      cp "$build/sqlite3.h" "$prefix/include/" &&
      cp "$build/libsqlite3.a" "$prefix/lib/"
  } >"$logs/sqlite3.log" 2>&1 || {
    tail -30 "$logs/sqlite3.log" >&2
    return 1
  }
}

build_espeak_ng() {
  local s
  s=$(fetch_source espeak-ng)
  local build="$cache/build/espeak-ng-${version[espeak-ng]}"
  rm -rf "$build"
  log "building espeak-ng ${version[espeak-ng]}"
  {
    # The library only; no sonic, audio output or mbrola. Its CMake clones sonic from the
    # internet unless it believes sonic is installed: it is told so, and not to use it.
    # Its wide-character shim renames iswupper & co. by macros, which then clash with the
    # C library's own declarations in wchar.h: that header is read first.
    emcmake cmake -S "$s" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DUSE_LIBSONIC=OFF -DUSE_ASYNC=OFF -DUSE_SPEECHPLAYER=OFF -DUSE_MBROLA=OFF -DUSE_LIBPCAUDIO=OFF \
      -DUSE_KLATT=ON -DSONIC_LIB=unused -DSONIC_INC=unused -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
      -DCMAKE_C_FLAGS="-include wchar.h" &&
      cmake --build "$build" -j "$web_jobs" --target espeak-ng &&
      mkdir -p "$prefix/include/espeak-ng" "$prefix/lib" &&
      cp "$s"/src/include/espeak-ng/*.h "$prefix/include/espeak-ng/" &&
      find "$build" -name '*.a' -exec cp {} "$prefix/lib/" \;
  } >"$logs/espeak-ng.log" 2>&1 || {
    tail -30 "$logs/espeak-ng.log" >&2
    return 1
  }
  # Its data, from the binary package: the phonemes and the English voice only.
  local data="$cache/espeak-ng-data-$espeak_data_version"
  if [[ ! -d "$data/usr" ]]; then
    web_apt_setup
    mkdir -p "$cache/downloads"
    (cd "$cache/downloads" && apt-get download -q "espeak-ng-data=$espeak_data_version" >/dev/null)
    dpkg -x "$cache/downloads/espeak-ng-data_${espeak_data_version}_amd64.deb" "$data"
  fi
  local from
  from=$(dirname "$(find "$data" -name phontab | head -1)")
  local to="$prefix/share/espeak-ng-data"
  rm -rf "$to"
  mkdir -p "$to/lang/gmw"
  cp "$from"/{phondata,phonindex,phontab,intonations,en_dict} "$to/"
  cp -L "$from/lang/gmw/en" "$to/lang/gmw/"
  # The variants of the voices (small); not mbrola's voices, which the game never uses.
  [[ -d "$from/voices/!v" ]] && mkdir -p "$to/voices" && cp -rL "$from/voices/!v" "$to/voices/"
  true
}

build_nlohmann_json() {
  local s
  s=$(fetch_source nlohmann-json)
  mkdir -p "$prefix/include"
  cp -r "$s/single_include/nlohmann" "$prefix/include/"
}

build_glm() {
  local s
  s=$(fetch_source glm)
  mkdir -p "$prefix/include"
  rm -rf "$prefix/include/glm"
  cp -r "$s/glm" "$prefix/include/"
  find "$prefix/include/glm" -name '*.txt' -delete
}

run() {
  local name=$1
  built "$name" && return
  "build_${name//-/_}"
  touch "$(stamp "$name")"
  log "$name ${version[$name]} done"
}

# One run at a time: a second waits for the first.
exec 9>"$cache/libs.lock"
flock 9

if (($#)); then
  for name in "$@"; do
    [[ -n "${version[$name]:-}" ]] || { log "no library named $name"; exit 2; }
    run "$name"
  done
  exit 0
fi

# SDL2's configure is the slowest step: it starts first, beside the libraries that do not
# need it; SDL's own libraries follow it.
run sdl2 &
sdl_job=$!
trap 'kill "$sdl_job" 2>/dev/null || true' EXIT
run freetype
run box2d
run bullet
run sqlite3
run espeak-ng
run nlohmann-json
run glm
wait "$sdl_job"
trap - EXIT
run sdl2-image
run sdl2-ttf
run sdl2-mixer
log "libraries ready in $prefix"
