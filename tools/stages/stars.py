#!/usr/bin/env python3
"""Difficulty stars of stages.csv from the measured clear rates in DIFFICULTY.md.

    python3 tools/stages/stars.py          # write the difficulty column
    python3 tools/stages/stars.py --check  # fail when the column differs from the measured rates

The human-like player's clear rate (tools/solve/difficulty.py) decides the stars: the fewer of
its runs clear a stage, the more stars it gets, from 1 (nearly every run) to 7. Stage 50, the
finale, always has 7. A stage the table does not list keeps its stars.
"""
import argparse
import csv
import io
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "assets", "stages", "stages.csv")
MEASURED = os.path.join(ROOT, "assets", "stages", "DIFFICULTY.md")
# lowest clear rate (percent) that still earns 1, 2, ... 6 stars; below the last: 7
STAR_RATES = (95, 80, 65, 50, 35, 20)
FINALE, MOST_STARS = 50, 7
ROW = re.compile(r"^\|\s*(\d+)\s*\|[^|]*\|\s*(\d+)\s*%")


def measured_rates():
    rates = {}
    with open(MEASURED, encoding="utf-8") as table:
        for line in table:
            match = ROW.match(line)
            if match:
                rates[int(match.group(1))] = int(match.group(2))
    return rates


def stars(no, rate):
    if no == FINALE:
        return MOST_STARS
    for count, lowest in enumerate(STAR_RATES, start=1):
        if rate >= lowest:
            return count
    return MOST_STARS


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="only compare stages.csv with the measured rates")
    args = ap.parse_args()
    rates = measured_rates()
    with open(TABLE, newline="") as f:
        rows = list(csv.DictReader(f))
    wrong = []
    for row in rows:
        no = int(row["stage"])
        if no not in rates and no != FINALE:
            continue
        want = stars(no, rates.get(no, 0))
        if int(row["difficulty"]) != want:
            wrong.append("stage %d: %s stars, its clear rate of %d %% asks for %d"
                         % (no, row["difficulty"], rates.get(no, 0), want))
            row["difficulty"] = str(want)
    if args.check:
        print("\n".join(wrong) or "stars: all follow the measured clear rates")
        return 1 if wrong else 0
    out = io.StringIO()
    writer = csv.DictWriter(out, fieldnames=list(rows[0].keys()), lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    with open(TABLE, "w", newline="") as f:
        f.write(out.getvalue())
    print("stars: %d changed" % len(wrong))
    return 0


if __name__ == "__main__":
    sys.exit(main())
