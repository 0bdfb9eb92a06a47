#!/usr/bin/env python3
"""Time limits of stages.csv from the frames at which the replays clear each stage.

    python3 tools/stages/time_limits.py          # write the time_limit column
    python3 tools/stages/time_limits.py --check  # fail when the column differs from the rule

A stage's route takes (clear frame - first move frame) / 60 seconds of play. Its limit is 15 s
plus that time times a factor falling from 6 on stage 1 to 3 on stage 49, rounded up to whole
5 s and at least 30 s: the early stages leave room to look around, the late ones little. Stage 47
takes its slowest start; stage 50 keeps its fixed limit, which its clock-timed balls are laid
out for.
"""
import argparse
import glob
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_rules  # noqa: E402
from stage_table import derive_column  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REPLAYS = os.path.join(ROOT, "replays")
FIXED = {50: 600}       # stages whose limit is part of their design
BASE_SECONDS, MIN_SECONDS, STEP_SECONDS = 15, 30, 5
FIRST_FACTOR, LAST_FACTOR, LAST_STAGE = 6.0, 3.0, 49


def clear_frames():
    """Stage -> the latest frame at which one of its replays clears it."""
    frames = {}
    for path in glob.glob(os.path.join(REPLAYS, "stage*.replay")):
        text = open(path).read()
        stage = re.search(r"^start stage (\d+)", text, re.M)
        cleared = re.search(r"^expect cleared (\d+)", text, re.M)
        if stage and cleared:
            no = int(stage.group(1))
            frames[no] = max(frames.get(no, 0), int(cleared.group(1)))
    return frames


def limit(no, frame):
    if no in FIXED:
        return FIXED[no]
    factor = FIRST_FACTOR - (FIRST_FACTOR - LAST_FACTOR) * (min(no, LAST_STAGE) - 1) / (LAST_STAGE - 1)
    seconds = BASE_SECONDS + max(0, frame - game_rules.first_move(no)) / 60 * factor
    return max(MIN_SECONDS, STEP_SECONDS * math.ceil(seconds / STEP_SECONDS))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="only compare stages.csv with the rule")
    args = ap.parse_args()
    frames = clear_frames()

    def want(no):
        if no not in frames and no not in FIXED:
            return "no replay clears it"
        return limit(no, frames.get(no, 0))

    def explain(no, have, wanted):
        return "stage %d: time limit %s, the route asks for %d" % (no, have, wanted)

    return derive_column("time_limit", want, explain, args.check)


if __name__ == "__main__":
    sys.exit(main())
