#!/usr/bin/env python3
"""The measured difficulty of every stage, from the human-like player.

Plays every stage many times with lumivane-human (a player that reacts a delay
late, slips now and then and keeps a margin), prints the table (stage, idea from
DESIGN.md, clear rate over all runs and per seed set, the spread between the sets,
frames to spare, closest approach, warnings) and a second one of how the failed
runs ended (hit, out of time, stuck, other; when and where the hits came), and
writes both to assets/stages/DIFFICULTY.md.

    difficulty.py [--build DIR] [--runs N] [--sets K] [--chunk C] [--jobs N] [--out FILE]
                  [--no-write] [--check] [--update] [--held STAGE...] [STAGE...]

Each stage is played in K disjoint sets of N runs (set k has the seeds kN+1 to kN+N);
the runs are played in pieces of C on N jobs at once, the longest stages first.
With STAGE numbers only those stages are played; --update then rewrites just their
rows of both tables in FILE and keeps the other rows as they are.

--check exits 1 when a stage kills without warning (a ball comes into view onto the
UFO's spot within the reaction delay), a stage before 11 asks for a wait shorter
than 10 frames, or the rates of a stage's seed sets lie more than 20 points apart
(they do not stay within 10 points either side of one rate).

--held checks FILE without rewriting it: every stage's sets stay within the band,
and the STAGE numbers given are played again and must give the rows FILE holds
(the player is deterministic, so a row that differs is out of date).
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
WIDEST_SPREAD = 20       # points between the highest and the lowest set's clear rate
LONG_STAGES = {50: 60, 41: 4, 42: 4, 43: 4, 44: 4, 45: 4, 46: 4, 47: 4, 48: 4, 49: 4}  # rough cost of a run
RUN = re.compile(r"^run stage (\d+) seed (\d+) end (\S+) frame (-?\d+) cell (-?\d+),(-?\d+) spare (-?\d+) "
                 r"closest (\S+) unwarned (\d+) window (\d+)$", re.M)
ENDS = {"hit": "hit", "out-of-time": "outoftime", "stuck": "stuck", "rival": "other", "not-started": "other"}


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


def play(build, piece):
    """Plays one piece of runs (stage, set, first seed, count): the runs' lines, or an error."""
    stage, _, first, count = piece
    args = [os.path.join(build, "tools/solve/lumivane-human"), "--data", os.path.join(build, "data"),
            "--runs", str(count), "--first-seed", str(first), "--each", str(stage)]
    run = subprocess.run(args, capture_output=True, text=True)
    found = [dict(stage=int(m[0]), seed=int(m[1]), end=m[2], frame=int(m[3]), col=int(m[4]), row=int(m[5]),
                  spare=int(m[6]), closest=float(m[7]), unwarned=int(m[8]), window=int(m[9]))
             for m in RUN.findall(run.stdout)]
    if run.returncode != 0 or len(found) != count:
        return piece, None, (run.stdout + run.stderr).strip()
    return piece, found, ""


def pieces(stages, runs, sets, chunk):
    """Every stage's sets cut into pieces of at most `chunk` runs, the costliest first."""
    out = []
    for stage in stages:
        for k in range(sets):
            for first in range(k * runs + 1, (k + 1) * runs + 1, chunk):
                out.append((stage, k, first, min(chunk, (k + 1) * runs + 1 - first)))
    return sorted(out, key=lambda p: (-LONG_STAGES.get(p[0], 1), p[0], p[1], p[2]))


def median(values):
    """The middle value, the upper one of an even count, as lumivane-human takes it."""
    values = sorted(values)
    return values[len(values) // 2] if values else 0


def summary(stage, runs, rates):
    """One stage's row from its runs (all sets) and each set's clear rate."""
    cleared = [run for run in runs if run["end"] == "cleared"]
    hits = [run for run in runs if run["end"] == "hit"]
    cells = {}
    for run in hits:
        cells[(run["col"], run["row"])] = cells.get((run["col"], run["row"]), 0) + 1
    commonest = max(sorted(cells.items()), key=lambda item: item[1], default=((-1, -1), 0))
    row = dict(stage=stage, runs=len(runs), cleared=len(cleared), rates=rates,
               spare=median([run["spare"] for run in cleared]),
               closest="%.1f" % median([run["closest"] for run in runs]),
               worst="%.1f" % min(run["closest"] for run in runs),
               unwarned=sum(run["unwarned"] for run in runs),
               window=max([run["window"] for run in cleared], default=0),
               hitframe=median([run["frame"] for run in hits]) if hits else -1,
               hitcell="%d,%d" % (median([r["col"] for r in hits]), median([r["row"] for r in hits])) if hits else "-1,-1",
               commonest="%d,%d" % commonest[0], commonest_count=commonest[1])
    for key in ENDS.values():
        row[key] = 0
    for run in runs:
        if run["end"] in ENDS:
            row[ENDS[run["end"]]] += 1
    return row


def spread(row):
    return max(row["rates"]) - min(row["rates"]) if row["rates"] else 0


def problems(row):
    found = []
    if spread(row) > WIDEST_SPREAD:
        found.append(f"sets {spread(row):.0f} points apart")
    if row["unwarned"] > 0:
        found.append(f"{row['unwarned']} unwarned")
    if row["stage"] < SHORT_WAIT_BEFORE and row["cleared"] > 0 and row["window"] < SHORTEST_WAIT:
        found.append(f"wait of {row['window']} frames")
    return found


def table(rows, idea, sets):
    lines = ["| stage | idea | clear rate | " + " | ".join(f"set {k + 1}" for k in range(sets)) + " | spread | "
             "frames to spare | closest approach (median / worst) | warnings |",
             "|---:|---|---:|" + "---:|" * sets + "---:|---:|---:|---|"]
    for row in rows:
        rate = 100.0 * row["cleared"] / row["runs"]
        spare = str(row["spare"]) if row["cleared"] else "-"
        by_set = " | ".join(f"{r:.0f} %" for r in row["rates"])
        lines.append(f"| {row['stage']} | {idea.get(row['stage'], '')} | {rate:.0f} % | {by_set} | "
                     f"{spread(row):.0f} | {spare} | {row['closest']} / {row['worst']} px | "
                     f"{', '.join(problems(row)) or '-'} |")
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


def measured_as(text):
    """(runs a set, sets) that a kept table says it was measured with, or None."""
    found = re.search(r"in (\d+) sets of (\d+) runs", text)
    return (int(found.group(2)), int(found.group(1))) if found else None


def update_rows(path, fresh_lines, runs, sets):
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
    kept_as = measured_as("\n".join(old))
    if kept_as is None or kept_as != (runs, sets):
        print(f"difficulty: {path} was not measured in {sets} sets of {runs} runs; update it with the "
              "--runs and --sets it names, or run without stage numbers to write it whole", file=sys.stderr)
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


INTRODUCTION = ("Written by `tools/solve/difficulty.py` (do not edit by hand). Each stage is played in {sets} sets of "
                "{runs} runs (set k: seeds {runs}k+1 to {runs}k+{runs}) by `lumivane-human`, a player that sees the "
                "balls 12 frames late and guesses where they went from how they were moving (on a line, or round a "
                "curve), remembers where a ball blinked out and for how long it stays dark, slips to a neighbouring "
                "direction now and then, keeps to the middle of a lane and keeps 6 pixels from where it expects a "
                "ball. Clear rate: over all the runs; set 1 to {sets}: each set's own, and the spread between the "
                "highest and the lowest of them in points (a rate holds when the sets lie within 10 points either "
                "side of one rate: a spread of at most 20). Frames to spare: median over the cleared runs of the "
                "frames left on the stage clock. Closest approach: pixels between the UFO's hit circle and the "
                "nearest harmful ball's, median over the runs and the worst run. Warnings: balls that came into "
                "view onto the UFO's spot within the reaction delay (unwarned), before stage 11 a spot that stayed "
                "safe for fewer than 10 frames, and sets more than 20 points apart.")
ENDS_INTRODUCTION = ("Hit: by a ball or a block. Out of time: the clock ran out while the player was still getting "
                     "nearer the goal. Stuck: it came no nearer the goal (along the path map) for 15 seconds, and was "
                     "given up then or ran out of time. Other: the rival reached its line first (stage 46). Hits: the "
                     "median play frame (frames after the start sequence) and the median cell (column, row, counted "
                     "from 0 at the top left) of the spots the UFO was hit on, and the cell most hits came in.")


def measure(options, stages):
    """Plays the stages' pieces on the jobs and pools them: the rows, and what failed to play."""
    played, failed = {}, []
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for piece, runs, error in pool.map(lambda p: play(options.build, p),
                                           pieces(stages, options.runs, options.sets, options.chunk)):
            if runs is None:
                failed.append(f"stage {piece[0]} seeds {piece[2]}-{piece[2] + piece[3] - 1}: {error}")
            else:
                played.setdefault(piece[0], {}).setdefault(piece[1], []).extend(runs)
    rows = []
    for stage in sorted(played):
        by_set = played[stage]
        if len(by_set) != options.sets:
            continue
        rates = [100.0 * sum(run["end"] == "cleared" for run in by_set[k]) / len(by_set[k]) for k in sorted(by_set)]
        rows.append(summary(stage, [run for k in sorted(by_set) for run in by_set[k]], rates))
    return rows, failed


def write_whole(path, options, lines, ends):
    with open(path + ".new", "w", encoding="utf-8") as out:
        out.write("# Stage difficulty\n\n")
        out.write(INTRODUCTION.format(sets=options.sets, runs=options.runs) + "\n\n")
        out.write("\n".join(lines) + "\n")
        out.write("\n## How the failed runs ended\n\n")
        out.write(ENDS_INTRODUCTION + "\n\n")
        out.write("\n".join(ends) + "\n")
    os.replace(path + ".new", path)


def kept_spreads(path):
    """Stage -> (its row, the points between its sets' rates) as the kept table has them."""
    kept = {}
    with open(path, encoding="utf-8") as kept_file:
        for line in kept_file:
            if line.startswith("## "):
                break  # the table of how the runs ended follows
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if stage_of(line) is not None and len(cells) > 6 and cells[-4].isdigit():
                kept[stage_of(line)] = (line.rstrip("\n"), int(cells[-4]))
    return kept


def held(options, stages):
    """The kept table's sets stay within the band, and the stages played again give its rows."""
    try:
        with open(options.out, encoding="utf-8") as kept_file:
            text = kept_file.read()
        kept = kept_spreads(options.out)
    except OSError as error:
        print(f"difficulty: cannot read {options.out}: {error}", file=sys.stderr)
        return 1
    if measured_as(text) != (options.runs, options.sets):
        print(f"difficulty: {options.out} was not measured in {options.sets} sets of {options.runs} runs")
        return 1
    bad = [f"stage {stage}: sets {points} points apart" for stage, (_, points) in sorted(kept.items())
           if points > WIDEST_SPREAD]
    if len(kept) != 50:
        bad.append(f"{options.out} holds rates of {len(kept)} stages, not 50")
    rows, failed = measure(options, stages)
    fresh = table(rows, ideas(os.path.join(ROOT, "assets/stages/DESIGN.md")), options.sets)[2:]
    for row, line in zip(rows, fresh):
        if kept.get(row["stage"], ("",))[0] != line:
            bad.append(f"stage {row['stage']}: played again it gives\n  {line}\nwhere the table holds\n  "
                       f"{kept.get(row['stage'], ('(no row)',))[0]}")
    for line in bad + failed:
        print(line)
    print("difficulty held: " + ("FAILED" if bad or failed else f"every stage's sets within {WIDEST_SPREAD} "
                                 f"points; stages {' '.join(map(str, stages)) or '(none)'} played again alike"))
    return 1 if bad or failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=50, help="runs in each seed set")
    parser.add_argument("--sets", type=int, default=3, help="disjoint seed sets")
    parser.add_argument("--chunk", type=int, default=10, help="runs one player process plays")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--out", default=os.path.join(ROOT, "assets/stages/DIFFICULTY.md"))
    parser.add_argument("--no-write", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--update", action="store_true",
                        help="with STAGE numbers: rewrite only those stages' rows of FILE")
    parser.add_argument("--held", action="store_true",
                        help="check FILE's spreads, and that the STAGE numbers played again give its rows")
    parser.add_argument("stages", nargs="*", type=int)
    options = parser.parse_args()
    if options.held:
        return held(options, options.stages)
    stages = options.stages or list(range(1, 51))

    rows, failed = measure(options, stages)
    lines = table(rows, ideas(os.path.join(ROOT, "assets/stages/DESIGN.md")), options.sets)
    ends = ends_table(rows)
    print("\n".join(lines))
    print()
    print("\n".join(ends))
    for line in failed:
        print(line)

    if options.update and options.stages and not options.no_write:
        if not update_rows(options.out, lines + ends, options.runs, options.sets):
            return 1
    elif not options.no_write and not options.stages:
        write_whole(options.out, options, lines, ends)
    bad = [row for row in rows if problems(row)]
    if options.check and (bad or failed):
        print("difficulty check: FAILED on stages " + " ".join(str(row["stage"]) for row in bad))
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
