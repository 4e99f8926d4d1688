#!/usr/bin/env bash
# The browser build's compiler: Debian trixie's emscripten package (Architecture: all),
# fetched through the private apt of common.sh and unpacked (not installed), run with
# bookworm's clang-19, lld-19, llvm-19 and binaryen through its own EM_CONFIG. Writes
# $cache/env.sh, which a shell sources to run emcc and emcmake. Idempotent.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/common.sh

emscripten_version=3.1.69+dfsg-3
acorn_version=8.8.1+ds+~cs25.17.7-2
# The compiler and its tools; dpkg-dev unpacks source packages; gcc, make and tcl make
# SQLite's amalgamation; the fonts are packed into the page.
host_packages=(clang-19 lld-19 llvm-19 binaryen nodejs python3 cmake ninja-build dpkg-dev gcc make tcl
  fonts-sil-andika fonts-comfortaa)

missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  log "installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -o DPkg::Lock::Timeout=900 -y -q --no-install-recommends "${missing[@]}"
fi

# Unpacks one binary package of the private apt into $cache/<folder>, once.
unpack() {
  local package=$1 version=$2 folder=$3
  [[ -f "$stamps/$folder" ]] && return
  web_apt_setup
  local work="$cache/downloads"
  mkdir -p "$work"
  rm -rf "${cache:?}/$folder"
  log "fetching $package $version"
  (cd "$work" && apt-get download -q "$package=$version" >/dev/null)
  dpkg -x "$work/${package}_${version//:/%3a}_all.deb" "$cache/$folder"
  touch "$stamps/$folder"
}

em_folder="emscripten-$emscripten_version"
acorn_folder="node-acorn-$acorn_version"
unpack emscripten "$emscripten_version" "$em_folder"
unpack node-acorn "$acorn_version" "$acorn_folder"

em_root="$cache/$em_folder/usr/share/emscripten"
# The compiler's JavaScript optimizer imports acorn from its own node_modules.
mkdir -p "$em_root/node_modules"
ln -sfn "$cache/$acorn_folder/usr/share/nodejs/acorn" "$em_root/node_modules/acorn"

# The package's prebuilt system libraries stay frozen: nothing is ever built into them
# (and nothing downloaded: emscripten's ports are not used).
cat >"$cache/emscripten.config" <<CONFIG
LLVM_ROOT = '/usr/bin'
LLVM_ADD_VERSION = '19'
CLANG_ADD_VERSION = '19'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
CACHE = '$em_root/cache'
FROZEN_CACHE = True
CONFIG

cat >"$cache/env.sh.new" <<ENV
# Written by tools/web/toolchain.sh: source it to run emcc, em++ and emcmake.
export QUIRK_WEB_CACHE='$cache'
export EM_CONFIG='$cache/emscripten.config'
export EMSCRIPTEN='$em_root'
export PATH='$em_root':"\$PATH"
export NODE_PATH='$em_root/node_modules'
export QUIRK_WEB_PREFIX='$prefix'
ENV

# The compiler must answer before the environment is published.
(source "$cache/env.sh.new" && emcc --version | head -1 >&2)
mv "$cache/env.sh.new" "$cache/env.sh"
log "toolchain ready: source $cache/env.sh"
