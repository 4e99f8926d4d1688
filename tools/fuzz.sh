#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS (default 20), from a seed
# corpus of the shipped files. A crash stops the run and leaves its input in build-fuzz/.
#   tools/fuzz.sh            # brief, as tools/test.sh runs it
#   tools/fuzz.sh 3600       # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${QUIRK_FUZZ_JOBS:-$(nproc)}"

for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
done

targets="${QUIRK_FUZZ_TARGETS:-scene text prefs speech speech_request input image}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUIRK_FUZZ=ON -DQUIRK_TESTS=OFF -DQUIRK_WINDOW=ON >/dev/null
# shellcheck disable=SC2046
cmake --build build-fuzz -j "$jobs" --target $(printf 'fuzz_%s ' $targets)

seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/scene" "$seeds/text" "$seeds/prefs" "$seeds/speech" "$seeds/speech_request" "$seeds/input" \
  "$seeds/image"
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

# A speech request's word; input scripts played on a physics level; sprites of the game
# behind a first byte that picks SVG and the drawn size, and tiny headers of other formats.
printf 'Owl' >"$seeds/speech_request/owl"
printf 'Sea lion' >"$seeds/speech_request/sea-lion"
printf "l'\xe2\x80\x99ours-\xd0\xa1\xd0\xbe\xd0\xb2\xd0\xb0" >"$seeds/speech_request/scripts"
printf '[\xd6\x89' >"$seeds/speech_request/bracket"
cp tests/data/solutions/*.txt "$seeds/input/"
printf '2 press 540 900\n3 move 600 1000\n12 move 700 1200\n20 release\n' >"$seeds/input/drag"
i=0
for f in levels/resources/art/*.png levels/resources/art/*.svg; do
  [[ -f "$f" ]] || continue
  i=$((i + 1))
  [[ $i -le 40 ]] || break
  if [[ "$f" == *.svg ]]; then printf '\x21' >"$seeds/image/$i"; else printf '\x00' >"$seeds/image/$i"; fi
  cat "$f" >>"$seeds/image/$i"
done
printf '\x00P6 4 4 255\n' >"$seeds/image/ppm"
printf '\x00GIF89a\x04\x00\x04\x00\x00\x00\x00;' >"$seeds/image/gif"
printf '\x00qoif\x00\x00\x00\x04\x00\x00\x00\x04\x04\x00' >"$seeds/image/qoi"
printf '\x00BM' >"$seeds/image/bmp"
printf '\x00\xff\xd8\xff\xe0' >"$seeds/image/jpeg"
printf '\x00II*\x00' >"$seeds/image/tiff"
printf '\x00RIFF\x00\x00\x00\x00WEBPVP8 ' >"$seeds/image/webp"

for target in $targets; do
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
