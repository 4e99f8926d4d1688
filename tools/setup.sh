#!/usr/bin/env bash
# Installs what Quirk needs from Debian (only what is missing), then configures and
# builds. Usage: tools/setup.sh [--test] [BUILD_DIR [CMAKE_ARGS...]]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libbullet-dev libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev libglm-dev
  libespeak-ng-dev espeak-ng libmpg123-dev zlib1g-dev libmp3lame-dev libcpp-httplib-dev libssl-dev fonts-sil-andika fonts-comfortaa python3)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils librsvg2-bin python3-pil clang-format wamerican wbritish)

want=("${packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
  want+=("${test_packages[@]}")
  shift
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
