#!/usr/bin/env python3
"""Difficulty stars of stages.csv from the measured clear rates in DIFFICULTY.md.

    python3 tools/stages/stars.py          # write the difficulty column
    python3 tools/stages/stars.py --check  # fail when the column differs from the measured rates

The human-like player's clear rate (tools/solve/difficulty.py) decides the stars: the fewer of
its runs clear a stage, the more stars it gets, from 1 (nearly every run) to 7. Stage 50, the
finale, always has 7. A stage the table does not list keeps its stars.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stage_table import derive_column  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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

    def want(no):
        if no not in rates and no != FINALE:
            return None
        return stars(no, rates.get(no, 0))

    def explain(no, have, wanted):
        return "stage %d: %s stars, its clear rate of %d %% asks for %d" % (no, have, rates.get(no, 0), wanted)

    return derive_column("difficulty", want, explain, args.check)


if __name__ == "__main__":
    sys.exit(main())
