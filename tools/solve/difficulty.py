#!/usr/bin/env python3
"""The measured difficulty of every stage, from the human-like player.

Plays every stage many times with lumivane-human (a player that reacts a delay
late, slips now and then and keeps a margin), prints the table (stage, idea from
DESIGN.md, clear rate, frames to spare, closest approach, warnings) and writes it
to assets/stages/DIFFICULTY.md.

    difficulty.py [--build DIR] [--runs N] [--jobs N] [--out FILE] [--no-write] [--check] [STAGE...]

--check exits 1 when a stage kills without warning (a ball comes into view onto the
UFO's spot within the reaction delay) or a stage before 11 asks for a wait shorter
than 10 frames.
"""

import argparse
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
IDEA_WIDTH = 60
SHORT_WAIT_BEFORE = 11   # stages before this one ask for no wait shorter than...
SHORTEST_WAIT = 10       # ...this many frames
LINE = re.compile(r"stage (\d+) runs (\d+) cleared (\d+) spare (-?\d+) closest (\S+) worst (\S+) "
                  r"unwarned (\d+) window (\d+)")


def ideas(design_path):
    """Stage number -> its idea, the first sentence of its line in DESIGN.md."""
    found = {}
    try:
        with open(design_path, encoding="utf-8") as design:
            for line in design:
                match = re.match(r"^\s*[-*]?\s*\**Stage (\d+)\**\s*[:.]\**\s*(.*)$", line)
                if match:
                    text = re.split(r"(?<=[.;])\s", match.group(2).strip(), maxsplit=1)[0].rstrip(".;")
                    if len(text) > IDEA_WIDTH:
                        text = text[: IDEA_WIDTH - 1].rstrip() + "…"
                    found[int(match.group(1))] = text.replace("|", "/")
    except OSError:
        pass
    return found


def play(build, runs, stage):
    args = [os.path.join(build, "tools/solve/lumivane-human"), "--data", os.path.join(build, "data"),
            "--runs", str(runs), str(stage)]
    run = subprocess.run(args, capture_output=True, text=True)
    match = LINE.search(run.stdout)
    if run.returncode != 0 or not match:
        return stage, None, (run.stdout + run.stderr).strip()
    keys = ("stage", "runs", "cleared", "spare", "closest", "worst", "unwarned", "window")
    row = dict(zip(keys, match.groups()))
    for key in ("stage", "runs", "cleared", "spare", "unwarned", "window"):
        row[key] = int(row[key])
    return stage, row, ""


def problems(row):
    found = []
    if row["unwarned"] > 0:
        found.append(f"{row['unwarned']} unwarned")
    if row["stage"] < SHORT_WAIT_BEFORE and row["cleared"] > 0 and row["window"] < SHORTEST_WAIT:
        found.append(f"wait of {row['window']} frames")
    return found


def table(rows, idea):
    lines = ["| stage | idea | clear rate | frames to spare | closest approach (median / worst) | warnings |",
             "|---:|---|---:|---:|---:|---|"]
    for row in rows:
        rate = 100.0 * row["cleared"] / row["runs"]
        spare = str(row["spare"]) if row["cleared"] else "-"
        lines.append(f"| {row['stage']} | {idea.get(row['stage'], '')} | {rate:.0f} % | {spare} | "
                     f"{row['closest']} / {row['worst']} px | {', '.join(problems(row)) or '-'} |")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--out", default=os.path.join(ROOT, "assets/stages/DIFFICULTY.md"))
    parser.add_argument("--no-write", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("stages", nargs="*", type=int)
    options = parser.parse_args()
    stages = options.stages or list(range(1, 51))

    rows, failed = [], []
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for stage, row, error in pool.map(lambda s: play(options.build, options.runs, s), stages):
            if row is None:
                failed.append(f"stage {stage}: {error}")
            else:
                rows.append(row)
    rows.sort(key=lambda row: row["stage"])
    lines = table(rows, ideas(os.path.join(ROOT, "assets/stages/DESIGN.md")))
    print("\n".join(lines))
    for line in failed:
        print(line)

    if not options.no_write and not options.stages:
        with open(options.out, "w", encoding="utf-8") as out:
            out.write("# Stage difficulty\n\n")
            out.write("Written by `tools/solve/difficulty.py` (do not edit by hand). Each stage is played "
                      f"{options.runs} times by `lumivane-human`, a player that sees the balls 12 frames late and "
                      "guesses where they went from how they were moving, slips to a neighbouring direction now "
                      "and then, and keeps 6 pixels from where it expects a ball. Frames to spare: median over the "
                      "cleared runs of the frames left on the stage clock. Closest approach: pixels between the "
                      "UFO's hit circle and the nearest harmful ball's, median over the runs and the worst run. "
                      "Warnings: balls that came into view onto the UFO's spot within the reaction delay "
                      "(unwarned), and before stage 11 a spot that stayed safe for fewer than 10 frames.\n\n")
            out.write("\n".join(lines) + "\n")
    bad = [row for row in rows if problems(row)]
    if options.check and (bad or failed):
        print("difficulty check: FAILED on stages " + " ".join(str(row["stage"]) for row in bad))
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
