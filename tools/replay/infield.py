#!/usr/bin/env python3
"""Share of visible ball-frames that lie partly or wholly outside their stage's field.

Runs every given replay through the replay runner with a trace and reads, frame by
frame, each visible enemy's top-left corner and size (the ball's picture covers
SIZE pixels from its corner at its scale). The field spans world x from 60 to
60 + 30 * cols and y from 100 to 100 + 30 * rows.

    infield.py [--runner PATH] [--data DIR] [--limit PERCENT] [--enforce] [--jobs N] REPLAY...

Prints the share over all replays and the stages with the most frames outside.
Exits 1 only with --enforce and a share above the limit (or when a run fails).
"""

import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

FIELD_LEFT = 60
FIELD_TOP = 100
CELL = 30
PICTURE = 20  # pixels of a ball's picture at scale 1
WORST_SHOWN = 8


def count_trace(lines):
    """(visible ball-frames, of those outside the field, stage number) of one trace."""
    visible = outside = 0
    stage = 0
    right = bottom = 0.0
    for line in lines:
        words = line.split()
        if len(words) < 2:
            continue
        if words[1] == "enemy":
            if words[5] != "1":
                continue
            x = float(words[3])
            y = float(words[4])
            size = float(words[7]) * PICTURE
            visible += 1
            if x < FIELD_LEFT or y < FIELD_TOP or x + size > right or y + size > bottom:
                outside += 1
        elif words[1] == "scene" and "field" in words:
            at = words.index("field")
            right = FIELD_LEFT + CELL * int(words[at + 1])
            bottom = FIELD_TOP + CELL * int(words[at + 2])
            stage = int(words[words.index("stage") + 1])
    return visible, outside, stage


def measure(runner, data, replay):
    with tempfile.TemporaryDirectory() as scratch:
        trace = os.path.join(scratch, "trace")
        os.mkfifo(trace)
        args = [runner, "--trace", trace, replay]
        if data:
            args[1:1] = ["--data", data]
        run = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        with open(trace) as lines:
            counts = count_trace(lines)
        output = run.communicate()[0]
        return replay, counts, run.returncode, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default="build/tools/replay/lumivane-replay")
    parser.add_argument("--data", default="")
    parser.add_argument("--limit", type=float, default=0.1, help="percent of visible ball-frames")
    parser.add_argument("--enforce", action="store_true", help="fail above the limit")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("replays", nargs="+")
    options = parser.parse_args()

    by_stage = {}
    failed = []
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for replay, (visible, outside, stage), code, output in pool.map(
            lambda r: measure(options.runner, options.data, r), options.replays
        ):
            if code != 0:
                failed.append(f"{os.path.basename(replay)}: {output.strip()}")
            total = by_stage.setdefault(stage, [0, 0])
            total[0] += visible
            total[1] += outside

    visible = sum(v for v, _ in by_stage.values())
    outside = sum(o for _, o in by_stage.values())
    share = 100.0 * outside / visible if visible else 0.0
    print(f"in-field: {outside} of {visible} visible ball-frames outside the field "
          f"({share:.3f} %, limit {options.limit} %) over {len(options.replays)} replays")
    worst = sorted(by_stage.items(), key=lambda item: -item[1][1])
    for stage, (v, o) in worst[:WORST_SHOWN]:
        if o == 0:
            break
        print(f"  stage {stage}: {o} of {v} outside ({100.0 * o / v:.2f} %)")
    for line in failed:
        print(f"run failed: {line}")
    if failed:
        return 1
    if share > options.limit:
        if options.enforce:
            print("in-field: FAILED, above the limit")
            return 1
        print("in-field: above the limit (reported only)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
