#!/usr/bin/env python3
"""Every recorded input script, replayed by the browser build under node, gives the same
trace as the native build: line by line, on the same scene, input, frames and seed.

Usage: tests/web/node_parity.py [--native build/quirk] [--node build-web/quirk-node.js]
                                [--jobs N] [NAME ...]

The scripts are tests/data/solutions/*.txt (N.txt plays level N, N-lose.txt is a wrong
try at level N, pictures.txt plays the pictures scene) and tests/data/losing/N.txt
(wrong tries at level N). Each runs from its scene's load to the frame of its last line
and the frames the slowest level takes to decide after it, at the default seed and frame
time, in both builds at once (a pool of workers).

One field may differ, where the platforms differ by design: the host of a speech
request. The desktop game asks the speech host named by QUIRK_SPEECH_HOST in its
environment when that is set (its own speech server otherwise); a browser build has no
environment, always names its built-in host and answers those requests inside the page.
Only that host, inside the "url" of an "http" or "http-done" event (a request and its
end), is normalised; every other field and every other line must be equal.

Prints one line per failing script (the first differing line of both traces) and a
closing line "N passed, N failed"; exits 1 on any failure.
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "tests" / "data"
# Frames a level may take after its last scripted step to show its panel (as the native
# level tests allow): the slowest rules wait seconds before they decide.
SETTLE_FRAMES = 60 * 45
# The speech request's address: scheme, then the host that differs by design.
SPEECH_URL = re.compile(r"^(https?://)([^/]+)(/translate_tts\?)")


def recordings(names):
    """(name, scene, script path) of every recorded script, or of those named."""
    out = []
    for path in sorted((DATA / "solutions").glob("*.txt")):
        stem = path.stem
        scene = stem[: -len("-lose")] if stem.endswith("-lose") else stem
        out.append((f"solutions/{stem}", scene, path))
    for path in sorted((DATA / "losing").glob("*.txt")):
        out.append((f"losing/{path.stem}", path.stem, path))
    if names:
        out = [r for r in out if r[0] in names or r[0].split("/")[1] in names]
    return out


def last_frame(script):
    last = 0
    for line in script.read_text(encoding="utf-8").splitlines():
        words = line.split("#", 1)[0].split()
        if words:
            last = max(last, int(words[0]))
    return last


def normalise(line):
    """The trace line with the speech request's host replaced, and nothing else."""
    try:
        event = json.loads(line)
    except ValueError:
        return line
    url = event.get("url") if isinstance(event, dict) and event.get("event") in ("http", "http-done") else None
    if not isinstance(url, str) or not SPEECH_URL.match(url):
        return line
    event["url"] = SPEECH_URL.sub(r"\1SPEECH-HOST\3", url, count=1)
    return json.dumps(event, sort_keys=True)


def run(command):
    done = subprocess.run(command, cwd=ROOT, capture_output=True, text=True, timeout=1800)
    return done.returncode, done.stdout, done.stderr


def compare(name, native, node):
    """None when the two runs agree; otherwise why not."""
    (code_a, out_a, err_a), (code_b, out_b, err_b) = native, node
    if code_a != 0:
        return f"native run exited {code_a}: {err_a.strip()[-300:]}"
    if code_b != 0:
        return f"node run exited {code_b}: {err_b.strip()[-300:]}"
    lines_a, lines_b = out_a.splitlines(), out_b.splitlines()
    if not lines_a:
        return "the native run traced nothing"
    for i, (a, b) in enumerate(zip(lines_a, lines_b)):
        if a != b and normalise(a) != normalise(b):
            return f"line {i + 1} differs:\n    native: {a[:400]}\n    node:   {b[:400]}"
    if len(lines_a) != len(lines_b):
        return f"native traced {len(lines_a)} lines, node {len(lines_b)}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--native", default=str(ROOT / "build" / "quirk"))
    parser.add_argument("--node", default=str(ROOT / "build-web" / "quirk-node.js"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("names", nargs="*", help="only these scripts (e.g. 7, 13-lose, losing/12)")
    args = parser.parse_args()
    for program in (args.native, args.node):
        if not Path(program).is_file():
            print(f"node_parity: {program} is missing (build it first)", file=sys.stderr)
            return 2

    cases = recordings(set(args.names))
    if not cases:
        print("node_parity: no recorded scripts", file=sys.stderr)
        return 2
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = []
        for name, scene, script in cases:
            options = ["run", "--scene", scene, "--input", str(script),
                       "--frames", str(last_frame(script) + SETTLE_FRAMES), "--trace", "-"]
            jobs.append((name, pool.submit(run, [args.native] + options),
                         pool.submit(run, ["node", args.node] + options)))
        for name, native, node in jobs:
            why = compare(name, native.result(), node.result())
            if why:
                failed += 1
                print(f"FAIL {name}: {why}")
            else:
                passed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
