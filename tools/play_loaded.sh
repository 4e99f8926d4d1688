#!/bin/sh
# Plays recorded solutions in the real window under Xvfb with the game pinned to one core
# that a busy loop shares (so that drawing falls far behind), and checks that each wins
# at the very frame it wins headless. The suite does this for five levels
# (LoadedWindow.*); this plays every one, which takes about ten to twenty minutes.
#
#   tools/play_loaded.sh [-b BUILD_DIR] [LEVEL ...]
#
# With no LEVEL, every tests/data/solutions/N.txt, with the seed the replay tests play
# them with (1). Prints one line a level and a summary;
# exits 1 when a level does not win at its headless frame.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "-b" ]; then
    build=$2
    shift 2
fi
quirk="$build/quirk"
[ -x "$quirk" ] || { echo "no $quirk: build first" >&2; exit 2; }
for tool in xvfb-run taskset; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (tools/setup.sh --test)" >&2; exit 2; }
done

levels="$*"
if [ -z "$levels" ]; then
    levels=$(ls "$root/tests/data/solutions" | sed -n 's/^\([0-9][0-9]*\)\.txt$/\1/p' | sort -n)
fi

work=$(mktemp -d)
busy=
cleanup() {
    [ -n "$busy" ] && kill "$busy" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The last core this process may use: the game and the busy loop share it.
core=$(taskset -cp $$ | sed 's/.*: //; s/.*[,-]//')
taskset -c "$core" /bin/sh -c 'while :; do :; done' &
busy=$!

won='"path":"/Canvas/WinPanel","value":true'
frame_of() { grep -m1 -F "$2" "$1" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }
failed=0
passed=0
for level in $levels; do
    input="$root/tests/data/solutions/$level.txt"
    "$quirk" run --levels "$root/levels" --scene "$level" --input "$input" --seed 1 --frames 2700 \
        --trace "$work/headless.jsonl" >/dev/null 2>&1
    want=$(frame_of "$work/headless.jsonl" "$won")
    if [ -z "$want" ]; then
        echo "level $level: not won headless"
        failed=$((failed + 1))
        continue
    fi
    rm -rf "$work/data" "$work/cache" "$work/prefs.db" "$work/window.jsonl"
    start=$(date +%s.%N)
    SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" QUIRK_SPEECH_HOST=speech.invalid \
        xvfb-run -a -s "-screen 0 1080x1920x24" taskset -c "$core" "$quirk" play --levels "$root/levels" \
        --scene "$level" --input "$input" --seed 1 --prefs "$work/prefs.db" --frames $((want + 2)) \
        --trace "$work/window.jsonl" >"$work/log" 2>&1
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
    got=$(frame_of "$work/window.jsonl" "$won")
    lost=$(grep -c -F -e '"path":"/Canvas/LosePanel","value":true' -e '"path":"/Canvas/Cross","value":true' \
        "$work/window.jsonl")
    if [ "$got" = "$want" ] && [ "$lost" = 0 ]; then
        passed=$((passed + 1))
        echo "level $level: wins at frame $want in the window too (${seconds%.*} s for $((want / 60)) s of game)"
    else
        failed=$((failed + 1))
        echo "level $level: headless at $want, window at ${got:-never}, losses shown $lost"
        tail -5 "$work/log"
    fi
done
echo "$passed won at their headless frame, $failed did not (core $core shared with a busy loop)"
[ "$failed" = 0 ]
