#!/usr/bin/env python3
"""The measured difficulty of every stage, from the human-like player.

Plays every stage many times with lumivane-human (a player that reacts a delay
late, slips now and then and keeps a margin), prints the table (stage, idea from
DESIGN.md, clear rate, frames to spare, closest approach, warnings) and a second
one of how the failed runs ended (hit, out of time, stuck, other; when and where
the hits came), and writes both to assets/stages/DIFFICULTY.md.

    difficulty.py [--build DIR] [--runs N] [--jobs N] [--out FILE] [--no-write] [--check] [--update] [STAGE...]

With STAGE numbers only those stages are played; --update then rewrites just their
rows of both tables in FILE and keeps the other rows as they are.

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
                  r"unwarned (\d+) window (\d+) hit (\d+) outoftime (\d+) stuck (\d+) other (\d+) "
                  r"hitframe (-?\d+) hitcell (-?\d+,-?\d+) commonest (-?\d+,-?\d+) x(\d+)")
KEYS = ("stage", "runs", "cleared", "spare", "closest", "worst", "unwarned", "window",
        "hit", "outoftime", "stuck", "other", "hitframe", "hitcell", "commonest", "commonest_count")
TEXT_KEYS = ("closest", "worst", "hitcell", "commonest")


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
    row = dict(zip(KEYS, match.groups()))
    for key in KEYS:
        if key not in TEXT_KEYS:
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


def ends_table(rows):
    """How the failed runs ended, and when and where the hits came."""
    lines = ["| stage | clear rate | hit | out of time | stuck | other | hits: median play frame | "
             "hits: median cell (col, row) | commonest hit cell (hits) |",
             "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for row in rows:
        rate = 100.0 * row["cleared"] / row["runs"]
        hits = row["hit"] > 0
        frame = str(row["hitframe"]) if hits else "-"
        cell = f"({row['hitcell'].replace(',', ', ')})" if hits else "-"
        common = f"({row['commonest'].replace(',', ', ')}) x{row['commonest_count']}" if hits else "-"
        lines.append(f"| {row['stage']} | {rate:.0f} % | {row['hit']} | {row['outoftime']} | {row['stuck']} | "
                     f"{row['other']} | {frame} | {cell} | {common} |")
    return lines


def stage_of(line):
    match = re.match(r"^\| (\d+) \|", line)
    return int(match.group(1)) if match else None


def update_rows(path, fresh_lines, runs):
    """Swaps the rows of the freshly played stages into the kept table, in both of its tables.

    A row is known by its stage number and its column count, so the first table's row of a
    stage and the second's never trade places."""
    fresh = {(stage_of(line), line.count("|")): line for line in fresh_lines if stage_of(line) is not None}
    try:
        with open(path, encoding="utf-8") as kept:
            old = kept.read().split("\n")
    except OSError as error:
        print(f"difficulty: cannot read {path}: {error}", file=sys.stderr)
        return False
    header = re.search(r"is played (\d+) times", "\n".join(old))
    if header and int(header.group(1)) != runs:
        print(f"difficulty: {path} was measured at {header.group(1)} runs a stage; update it with --runs "
              f"{header.group(1)}", file=sys.stderr)
        return False
    new = [fresh.pop((stage_of(line), line.count("|")), line) if stage_of(line) is not None else line
           for line in old]
    if fresh:
        missing = sorted({stage for stage, _ in fresh})
        print(f"difficulty: {path} has no row for stages {missing}; run without stage numbers to write it whole",
              file=sys.stderr)
        return False
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write("\n".join(new))
    os.replace(temporary, path)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--out", default=os.path.join(ROOT, "assets/stages/DIFFICULTY.md"))
    parser.add_argument("--no-write", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--update", action="store_true",
                        help="with STAGE numbers: rewrite only those stages' rows of FILE")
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
    ends = ends_table(rows)
    print("\n".join(lines))
    print()
    print("\n".join(ends))
    for line in failed:
        print(line)

    if options.update and options.stages and not options.no_write:
        if not update_rows(options.out, lines + ends, options.runs):
            return 1
    elif not options.no_write and not options.stages:
        with open(options.out, "w", encoding="utf-8") as out:
            out.write("# Stage difficulty\n\n")
            out.write("Written by `tools/solve/difficulty.py` (do not edit by hand). Each stage is played "
                      f"{options.runs} times by `lumivane-human`, a player that sees the balls 12 frames late and "
                      "guesses where they went from how they were moving (on a line, or round a curve), remembers "
                      "where a ball blinked out and for how long it stays dark, slips to a neighbouring direction "
                      "now and then, keeps to the middle of a lane and keeps 6 pixels from where it expects a "
                      "ball. Frames to spare: median over the "
                      "cleared runs of the frames left on the stage clock. Closest approach: pixels between the "
                      "UFO's hit circle and the nearest harmful ball's, median over the runs and the worst run. "
                      "Warnings: balls that came into view onto the UFO's spot within the reaction delay "
                      "(unwarned), and before stage 11 a spot that stayed safe for fewer than 10 frames.\n\n")
            out.write("\n".join(lines) + "\n")
            out.write("\n## How the failed runs ended\n\n")
            out.write("Hit: by a ball or a block. Out of time: the clock ran out while the player was still "
                      "getting nearer the goal. Stuck: it came no nearer the goal (along the path map) for 15 "
                      "seconds, and was given up then or ran out of time. Other: the rival reached its line first "
                      "(stage 46). Hits: the median play frame (frames after the start sequence) and the median "
                      "cell (column, row, counted from 0 at the top left) of the spots the UFO was hit on, and the "
                      "cell most hits came in.\n\n")
            out.write("\n".join(ends) + "\n")
    bad = [row for row in rows if problems(row)]
    if options.check and (bad or failed):
        print("difficulty check: FAILED on stages " + " ".join(str(row["stage"]) for row in bad))
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
