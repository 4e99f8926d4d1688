#!/usr/bin/env bash
# The browser build. With no argument: sets up the toolchain and the libraries (once; they
# are cached under ${QUIRK_WEB_CACHE:-~/.cache/quirk-web}, keyed by their versions) and
# builds into build-web/: the page (quirk.html, .js, .wasm, .data, and the files of web/
# beside it) and quirk-node.js, the same game for headless runs under node.
#   tools/web.sh              set up and build
#   tools/web.sh serve [PORT] build if needed, then serve build-web/ on 127.0.0.1 (and print
#                             the address)
set -euo pipefail
cd "$(dirname "$0")/.."

build() {
  tools/web/toolchain.sh
  tools/web/libs.sh
  source tools/web/common.sh
  source "$cache/env.sh"
  local jobs
  jobs=$(nproc)
  ((jobs > 4)) && jobs=4
  if [[ ! -f build-web/build.ninja ]]; then
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIRK_TESTS=OFF \
      -DQUIRK_WEB_PREFIX="$prefix" >/dev/null
  fi
  cmake --build build-web -j "${QUIRK_WEB_JOBS:-$jobs}"
  # The page's other files: the manifest, the offline worker, the icons.
  find web -maxdepth 1 -type f ! -name shell.html -exec cp {} build-web/ \;
  echo "web: built build-web/quirk.html and build-web/quirk-node.js" >&2
}

case "${1:-}" in
  "") build ;;
  serve)
    [[ -f build-web/quirk.html && -f build-web/quirk.wasm ]] || build
    # No PORT: the server picks a free one. It prints the address either way.
    exec python3 tools/web/serve.py build-web ${2:+"$2"}
    ;;
  *)
    echo "usage: tools/web.sh [serve [PORT]]" >&2
    exit 2
    ;;
esac
