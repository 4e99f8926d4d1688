#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS (default 20), from a seed
# corpus of the shipped files. A crash stops the run and leaves its input in build-fuzz/.
#   tools/fuzz.sh            # brief, as tools/test.sh runs it
#   tools/fuzz.sh 3600       # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs=$(nproc)

for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
done

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUIRK_FUZZ=ON -DQUIRK_TESTS=OFF -DQUIRK_WINDOW=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_scene fuzz_text fuzz_prefs fuzz_speech

seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/scene" "$seeds/text" "$seeds/prefs" "$seeds/speech"
cp levels/scenes/*.json levels/prefabs/*.json "$seeds/scene/"
cp levels/resources/*.txt tests/data/solutions/*.txt levels/build.json "$seeds/text/"
python3 - "$seeds/prefs/store.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE prefs (key TEXT NOT NULL, kind TEXT NOT NULL, value NOT NULL, PRIMARY KEY (key, kind)) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", [("7", "int", 1), ("file", "string", "o"), ("showad", "int", 0)])
db.commit()
db.close()
PY
printf 'SQLite format 3\0' >"$seeds/prefs/header-only"

# Speech: the game's own sounds (decoded as MPEG they must fail cleanly) and a few words.
cp levels/resources/sounds/tap.wav "$seeds/speech/"
printf 'Owl' >"$seeds/speech/owl"
printf 'Ice cream' >"$seeds/speech/ice-cream"
printf '\xff\xfb\x90\x64\x00\x00\x00\x00' >"$seeds/speech/frame-header"

for target in scene text prefs speech; do
  echo "== fuzz_$target for ${seconds}s"
  mkdir -p "build-fuzz/corpus-$target"
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0 "./fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 "corpus-$target" "seeds/$target" 2>&1 |
    grep -E "^(INFO: seed corpus|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)" || true)
  # libFuzzer leaves crash-*, leak-*, timeout-* or oom-* for every failing input.
  if compgen -G "build-fuzz/crash-*" >/dev/null || compgen -G "build-fuzz/timeout-*" >/dev/null ||
     compgen -G "build-fuzz/oom-*" >/dev/null; then
    echo "fuzz_$target: failing inputs left in build-fuzz/" >&2
    exit 1
  fi
done
