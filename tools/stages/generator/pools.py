"""Which balls a stage takes, how many and how fast: the introduction order of the patterns, each
stage's share of it, and its quota of balls across the way."""
import math
import os
import random

from designs import DESIGNS, chosen

from .geometry import ROOT, grid_size
from .reach import CIRCLES, WAVES


SPECIAL = {10, 230, 661, 662, 663, 664, 665, 730, 731, 732, 735, 900, 910, 935, 1500, 1601, 1602, 1611, 1612}
SPECIAL |= set(range(120, 126))
INTRO = ([1, 2, 100, 101, 105, 108, 3, 110, 115, 4, 5] + list(range(181, 196)) + [300, 301, 430, 435]
         + list(range(161, 176)) + [310, 311, 200, 950, 955, 957, 961, 320, 321, 700, 701, 702, 710]
         + list(range(131, 146)) + [410, 411, 420, 421, 290, 715, 718, 720, 750, 755, 758, 759, 210, 215,
                                    220, 580, 585, 570, 575, 500, 510, 520, 525, 530, 535, 540, 545, 800,
                                    810] + list(range(555, 560)) + list(range(550, 555))
         + [600, 1000, 1100, 1105, 820, 830, 760, 850] + list(range(610, 622)) + list(range(1201, 1209))
         + list(range(1211, 1219)) + list(range(560, 565)) + list(range(1221, 1229)) + list(range(1231, 1239))
         + list(range(1241, 1249)) + list(range(1251, 1259)) + list(range(1261, 1269))
         + list(range(1271, 1279)) + list(range(1281, 1289)) + list(range(1291, 1299)))
WALL_KINDS = (0, 1, 2, 4, 5, 6)


def catalogue():
    """The 242 pattern numbers, read from the game's own catalogue source."""
    import re
    text = open(os.path.join(ROOT, "src", "enemies", "PatternCatalogue.cpp")).read()
    out = []
    for a, b in re.findall(r"\{(\d+), (\d+), [SWCT]\}", text):
        out.extend(range(int(a), int(b) + 1))
    return out


def difficulty_margin(no):
    if no <= 10:
        return 14 - no // 2
    if no <= 40:
        return max(3, 9 - (no - 10) // 5)
    return 3 if no < 44 else 2


def size_ok(p, stage_rows):
    if p in CIRCLES and CIRCLES[p] >= 240 and stage_rows == 20:
        return False
    return True


def enemy_count(no):
    if no in EXTRA_BALLS:
        return 5 + no + no // 4 + EXTRA_BALLS[no]
    if no <= 30:
        return 5 + no + no // 4
    if no <= 40:
        return 42 + 2 * (no - 30)
    return 60 + 8 * (no - 41)


# Per stage: how many balls may sweep across the player's straight way, and how wide that way
# is kept (cells on each side). These are the stages' difficulty, set from the measured clear rates.
WAY_QUOTA = chosen("way_quota", None)
WAY_KEEP = chosen("way_keep", 1)
# Per stage: balls beyond the usual count, and the range their speeds are drawn from (else 0.6-1.6)
BALL_SPEEDS_USUAL = (0.6, 1.6)
EXTRA_BALLS = chosen("extra_balls", 0)
BALL_SPEEDS = chosen("speeds", None)
# stages whose idea is a giant ring that the way must cross: the whole ring may cross it
WAY_RING = chosen("way_ring", 2)



def way_quota(no):
    return WAY_QUOTA.get(no, 0 if no <= 5 else round((no - 5) * 0.25))


# Patterns a stage takes on top of its share of the introduction order, where the planned stage
# had no room for them.
EXTRA_NEW = {no: list(v) for no, v in chosen("extra_new", ()).items()}


# Patterns a stage brings back from earlier stages on top of its fixed draw: the mates that
# complete its ring, or the balls its designed spots ask for.
POOL_MORE = {no: list(v) for no, v in chosen("pool_more", ()).items()}


def plan_pools():
    """Every stage's pool from the introduction order alone, so that no stage's layout depends on
    what another stage placed: its share of new patterns and a fixed draw from earlier shares."""
    pending = list(INTRO)
    plan_new = {}
    intro_stages = [n for n in sorted(DESIGNS) if DESIGNS[n].takes_new]
    for idx, no in enumerate(intro_stages):
        left = len(intro_stages) - idx
        take = math.ceil(len(pending) / left) if pending else 0
        rows = grid_size(no)[0]
        fresh = [p for p in pending if size_ok(p, rows)][:take]
        plan_new[no] = fresh
        pending = [p for p in pending if p not in fresh]
    pools = {}
    earlier = []
    for no in range(1, 51):
        rows = grid_size(no)[0]
        fresh = plan_new.get(no, []) + [p for p in EXTRA_NEW.get(no, []) if p not in plan_new.get(no, [])]
        # waves come back only in their own chambers: against a stray wall their rebounds jump
        old = [p for p in earlier if size_ok(p, rows) and p not in SPECIAL and p not in WAVES and p not in fresh]
        repeat = random.Random(no).sample(old, min(len(old), 12)) if old else []
        more = [p for p in POOL_MORE.get(no, []) if p not in fresh + repeat]
        pools[no] = (fresh, fresh + repeat + more if fresh or repeat or more else [100])
        earlier += [p for p in plan_new.get(no, []) if p not in earlier]
    return pools
