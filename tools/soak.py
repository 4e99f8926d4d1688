#!/usr/bin/env python3
"""Soaks every scene of the build list: a headless run under the sanitizer build with
seeded random pointer input (presses, drags, releases, the back key) for FRAMES frames.
Fails on a crash, a sanitizer report or an object count that keeps growing; prints the
object count and peak memory of each scene.

    tools/soak.py [--frames N] [--seed S] [--quirk build-asan/quirk] [--scene NAME ...]
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def script(rng, frames):
    """Random touches: taps, drags across the screen, now and then the back key."""
    lines, f = [], 1
    while f < frames:
        f += rng.randint(1, 12)
        kind = rng.random()
        x, y = rng.uniform(0, 1080), rng.uniform(0, 1920)
        if kind < 0.04:
            lines.append(f"{f} back")
            continue
        lines.append(f"{f} press {x:.0f} {y:.0f}")
        for _ in range(rng.randint(0, 6) if kind < 0.5 else 0):
            f += 1
            x = min(1080, max(0, x + rng.uniform(-120, 120)))
            y = min(1920, max(0, y + rng.uniform(-120, 120)))
            lines.append(f"{f} move {x:.0f} {y:.0f}")
        f += rng.randint(1, 4)
        lines.append(f"{f} release")
    return "\n".join(l for l in lines if int(l.split()[0]) <= frames) + "\n"


def soak(quirk, scene, frames, seed):
    rng = random.Random(f"{seed}:{scene}")
    with tempfile.TemporaryDirectory() as tmp:
        inp = os.path.join(tmp, "input.txt")
        trace = os.path.join(tmp, "trace.jsonl")
        with open(inp, "w") as f:
            f.write(script(rng, frames))
        samples = sorted({max(1, frames // 4), frames // 2, 3 * frames // 4, frames})
        args = [quirk, "run", "--scene", scene, "--frames", str(frames), "--seed", str(seed),
                "--input", inp, "--trace", trace]
        for s in samples:
            args += ["--dump-at", str(s)]
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=1",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        err = proc.stderr.read().decode(errors="replace")
        code = os.waitstatus_to_exitcode(status)
        counts = []
        if os.path.exists(trace):
            with open(trace) as f:
                for line in f:
                    if '"event":"dump"' in line.replace(" ", ""):
                        counts.append(len(json.loads(line)["objects"]))
        problems = []
        if code not in (0,) or "ERROR: AddressSanitizer" in err or "runtime error:" in err:
            problems.append(f"exit {code}: {err.strip()[-2000:]}")
        # Growth that never stops: every sample above the one before, ending past twice the first.
        if len(counts) >= 3 and all(b > a for a, b in zip(counts, counts[1:])) and counts[-1] > 2 * counts[0] + 50:
            problems.append(f"objects keep growing: {counts}")
        return counts, usage.ru_maxrss // 1024, problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--frames", type=int, default=3000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--quirk", default=os.path.join(ROOT, "build-asan", "quirk"))
    ap.add_argument("--scene", action="append")
    a = ap.parse_args()
    with open(os.path.join(ROOT, "levels", "build.json")) as f:
        scenes = a.scene or json.load(f)["scenes"]
    failed = 0
    print(f"{'scene':>10} {'objects (quarters)':>28} {'peak MB':>8}")
    for scene in scenes:
        counts, mb, problems = soak(a.quirk, scene, a.frames, a.seed)
        print(f"{scene:>10} {str(counts):>28} {mb:>8}")
        for p in problems:
            failed += 1
            print(f"  {scene}: {p}", file=sys.stderr)
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
