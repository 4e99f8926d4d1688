#!/usr/bin/env bash
# Sets up and builds Quirk, then runs every test: the unit and behaviour tests, the
# level check, the real-window test under Xvfb, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests that use threads under ThreadSanitizer, and each
# benchmark once, briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/setup.sh --test build -DQUIRK_BENCH=ON
tools/check_format.sh
build/quirk check levels
(cd build && ctest --output-on-failure -j "$jobs")

echo "== sanitizers"
tools/setup.sh --test build-asan -DQUIRK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")

echo "== threads"
# The tests whose code runs on more than one thread: the drawing bands of the software
# renderer, the sprite decodes and the shot's PNG strips side by side, the ads loader, the
# downloads and the speech server.
tools/setup.sh --test build-tsan -DQUIRK_SANITIZE_THREAD=ON
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/quirk_tests \
  --gtest_filter='DrawBands.*:BandDrawer.*:DrawBudget.*:SpriteDecode.*:ShotPng.*:Banner.*:Ads.*:BannerDrawing.*:Values/Showad.*:Downloads.*:SpeechServer.*:ContainedVoice.*:PictureSpeech.*:PicturesScene.*'

echo "== soak: every scene under the sanitizers with random touches"
python3 tools/soak.py --frames 1200 --quirk build-asan/quirk

echo "== fuzzing (brief; tools/fuzz.sh SECONDS for a long run)"
tools/fuzz.sh 15

echo "== benchmarks (one brief run each)"
for b in build/bench_*; do
  [[ -x "$b" ]] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
  echo "$(basename "$b"): ran"
done

echo "== browser build"
# The same game built for the browser (the toolchain and libraries are cached outside the
# checkout after the first run), every recorded script replayed under node against the
# native trace, then the page played in chromium by touch.
tools/web.sh
python3 tests/web/node_parity.py --jobs "$jobs"
tests/web/setup.sh
node tests/web/browser.mjs
# The page without a usable IndexedDB: a fresh store, one line, never a dead page.
node tests/web/store_fallback.mjs
