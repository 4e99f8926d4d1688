#!/usr/bin/env bash
# Sets up, builds and plays Quirk in a window. Extra arguments go to `quirk`
# (e.g. `tools/play.sh play --scene menu`).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
exec build/quirk "$@"
