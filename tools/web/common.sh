# Shared by the browser-build scripts: the cache folder, the private apt configuration
# (its own sources and lists; the system's apt sources stay as they are) and small helpers.
# Sourced, not run.

QUIRK_WEB_CACHE="${QUIRK_WEB_CACHE:-$HOME/.cache/quirk-web}"
cache="$QUIRK_WEB_CACHE"
prefix="$cache/prefix"
stamps="$cache/stamps"
web_jobs=${QUIRK_WEB_JOBS:-$(nproc)}
((web_jobs > 6)) && web_jobs=6
mkdir -p "$cache" "$prefix" "$stamps"

log() { echo "web: $*" >&2; }

# A private apt: binary and source packages of trixie (the emscripten package) and the
# sources of bookworm, its updates and its backports, listed under $cache/apt only.
# With "again", the lists are fetched anew (a pinned version not found in old lists).
web_apt_setup() {
  local apt="$cache/apt"
  export APT_CONFIG="$apt/apt.conf"
  [[ "${1:-}" == again ]] && rm -f "$apt/updated"
  if [[ -f "$apt/updated" ]]; then
    return
  fi
  mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/state"
  touch "$apt/state/status"
  cat >"$apt/sources/web.sources" <<SOURCES
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: trixie
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates bookworm-backports
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "/dev/null";
Dir::State "$apt/state";
Dir::State::Lists "$apt/lists";
Dir::State::status "$apt/state/status";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
Acquire::Languages "none";
CONF
  log "updating the private package lists"
  apt-get update -q >"$apt/update.log" 2>&1 || {
    cat "$apt/update.log" >&2
    return 1
  }
  touch "$apt/updated"
}
