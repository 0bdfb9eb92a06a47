"""Lays out every stage, walks its replay and writes the files:

    python3 tools/stages/generator [--data DIR] [--only FIRST-LAST]
"""
import argparse
import os
import sys

if __package__ in (None, ""):  # run as a folder: reach the package from the folder above
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import generator  # noqa: F401  (puts the shared modules on the path)
import lessons
from designs import chosen

from generator.build import build_all
from generator.geometry import HERE, ROOT
from generator.output import replay_text, write_design, write_stage
from generator.pools import catalogue
from generator.walk import add_blinkers, walk

# the stages with a replay from each start: entry k the seed whose first random start is start k
START_SEEDS = chosen("start_seeds", ())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", help="also lay the stage files out as a data folder here")
    ap.add_argument("--only", help="write only stages FIRST-LAST (quicker while designing; the design "
                                   "notes are written only by a full run)")
    args = ap.parse_args()
    first, last = 0, 50
    if args.only:
        first, _, last = args.only.partition("-")
        first, last = int(first), int(last or first)
    stages = build_all(set(range(first, last + 1)) if args.only else None)
    stages = {no: s for no, s in stages.items() if first <= no <= last}
    replays = os.path.join(ROOT, "replays")
    os.makedirs(replays, exist_ok=True)
    report = []
    for no, s in sorted(stages.items()):
        if no in START_SEEDS:
            for k, st in enumerate(s.start_choices):
                inputs = walk(s, s.route(st), st)
                seeds = START_SEEDS[no]
                text, n = replay_text(no, seeds[k] if k < len(seeds) else 1, inputs)
                with open(os.path.join(replays, "stage%d-start%d.replay" % (no, k)), "w") as f:
                    f.write(text)
            report.append((no, len(s.enemies), len(inputs)))
        elif no in lessons.LESSONS:
            report.append((no, len(s.enemies), 0))  # its replay comes from lumivane-solve (remake.sh)
        elif no != 0:
            path = s.route()
            if path is None:
                print("stage %d: NO ROUTE" % no)
                continue
            try:
                inputs = add_blinkers(s, path)
            except RuntimeError as err:
                print(err)
                continue
            text, n = replay_text(no, 1, inputs)
            with open(os.path.join(replays, "stage%d.replay" % no), "w") as f:
                f.write(text)
            report.append((no, len(s.enemies), len(inputs)))
        write_stage(s, HERE)
        if args.data:
            write_stage(s, os.path.join(args.data, "ステージ情報"))
    cat = set(catalogue())
    seen = set()
    for s in stages.values():
        seen |= {e["pattern"] for e in s.enemies}
    for no, n, frames in report:
        print("stage %2d: %3d enemies, walk %5d frames (%.1f s)" % (no, n, frames, frames / 60))
    if args.only:
        return
    print("patterns missing:", sorted(cat - seen))
    write_design(stages)


if __name__ == "__main__":
    main()
