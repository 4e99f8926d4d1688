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
# QUIRK_WEB_BUILD: another folder to build into; QUIRK_WEB_JOBS: compile jobs (at most 6).
out="${QUIRK_WEB_BUILD:-build-web}"

build() {
  tools/web/toolchain.sh
  tools/web/libs.sh
  source tools/web/common.sh
  source "$cache/env.sh"
  emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIRK_TESTS=OFF \
    -DQUIRK_WEB_PREFIX="$prefix" >/dev/null
  cmake --build "$out" -j "$web_jobs"
  # The page's other files: the manifest, the offline worker, the icons.
  find web -maxdepth 1 -type f ! -name shell.html -exec cp {} "$out/" \;
  echo "web: built $out/quirk.html and $out/quirk-node.js" >&2
}

case "${1:-}" in
  "") build ;;
  serve)
    [[ -f "$out/quirk.html" && -f "$out/quirk.wasm" ]] || build
    # No PORT: the server picks a free one. It prints the address either way.
    exec python3 tools/web/serve.py "$out" ${2:+"$2"}
    ;;
  *)
    echo "usage: tools/web.sh [serve [PORT]]" >&2
    exit 2
    ;;
esac
