#!/usr/bin/env bash
# Installs what the browser tests need, only what is missing: Debian's chromium and
# npm's playwright-core at the version pinned in package-lock.json (into
# tests/web/node_modules; no browser is downloaded, the tests drive /usr/bin/chromium).
set -euo pipefail
cd "$(dirname "$0")"

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  echo "web tests: installing chromium"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -o DPkg::Lock::Timeout=900 -y -q --no-install-recommends chromium
fi

want=$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')
have=$(node -p 'try { require("./node_modules/playwright-core/package.json").version } catch { "" }')
if [[ "$have" != "$want" ]]; then
  echo "web tests: installing playwright-core $want"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
