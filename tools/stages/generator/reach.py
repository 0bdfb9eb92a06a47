"""Where each motion pattern can ever go: the curves' shapes and the straight movers' headings."""
import math

import game_rules as rules


CIRCLES = {100: 30, 101: 30, 105: 15, 108: 3, 110: 60, 115: 45}
CIRCLES.update({120 + i: 420 + 30 * i for i in range(6)})
CIRCLES.update({p: 60 for p in range(131, 146)})
CIRCLES.update({p: 45 for p in range(161, 176)})
CIRCLES.update({p: 30 for p in range(181, 196)})
for base, radius in ((1201, 60), (1211, 90), (1221, 120), (1231, 150), (1241, 180), (1251, 210),
                     (1261, 240), (1271, 290), (1281, 290), (1291, 290)):
    CIRCLES.update({base + i: radius for i in range(8)})
ELLIPSES = {290: (90, 45), 300: (15, 30), 301: (30, 15), 310: (60, 30), 311: (30, 60), 320: (90, 30),
            321: (30, 90), 410: (60, 30), 411: (30, 60), 420: (90, 30), 421: (30, 90), 430: (30, 15),
            435: (15, 30)}


def curve_offset(p, t):
    c, s = math.cos(t), math.sin(t)
    if p in CIRCLES:
        return CIRCLES[p] * c, CIRCLES[p] * s
    if p in ELLIPSES:
        a, b = ELLIPSES[p]
        return a * c, b * s
    if p in (500, 510):
        return 70 * c * s / (s * s + 1), 70 * c / (s * s + 1)
    if p in (520, 525, 530, 535):
        return 40 * c * (1 + c), 40 * s * (1 + c)
    if p in (540, 545):
        return 25 * s * (1 + c), 25 * c * (1 + c)
    for lo, big, small in ((550, 84, 14), (555, 48, 8), (560, 120, 20)):
        if lo <= p <= lo + 4:
            return big * c - small * math.cos(6 * t), big * s - small * math.sin(6 * t)
    if p in (570, 575):
        return 30 * c - 6 * math.cos(5 * t), 30 * s - 6 * math.sin(5 * t)
    if p in (580, 585):
        return 30 * c * math.sin(2 * t), 30 * s * math.sin(2 * t)
    return None


def curve_family(p):
    """Closed curves that trace the same figure a phase apart: placed on one centre they turn as one."""
    if p in CIRCLES:
        return ("circle", CIRCLES[p])
    for group in ((500, 510), (520, 525, 530, 535), (540, 545), (570, 575), (580, 585)):
        if p in group:
            return group
    for lo in (550, 555, 560):
        if lo <= p <= lo + 4:
            return ("star", lo)
    return None


CURVES = set(CIRCLES) | set(ELLIPSES) | {500, 510, 520, 525, 530, 535, 540, 545, 570, 575, 580, 585}
CURVES |= set(range(550, 565))
STILL = {700, 701, 702, 710, 715, 718, 720, 730, 731, 732}
PULSE = {800: 23, 810: 20}
SHUTTLES = {950: (50, 0), 955: (36, 0), 957: (65, 0), 961: (0, 36)}
WALKERS = {200, 210, 215, 220, 760, 850}
# straight movers that turn back at blocks: direction of a positive speed
BOUNCERS = {1: (0, 1), 2: (1, 0), 3: (1, 0), 4: (0.70710678, 0.70710678), 5: (0.70710678, -0.70710678),
            750: (0, 1), 755: (1, 0), 758: (0.70710678, 0.70710678), 759: (0.70710678, -0.70710678),
            735: (1, 0)}
# movers that re-set their speed every step: they stop at a block instead of turning
PUSHERS = {900: (1, 0), 910: (1, 0), 935: (1, 0)}
WAVES = {610: 60, 611: 60, 612: 60, 613: 60, 614: 58, 615: 50, 616: 50, 617: 58, 618: 60, 619: 60,
         620: 60, 621: 60}
# patterns that by their rule run on until the field check sends them home: they may cross
# the field's edge for the few frames before they return
EDGE_RUNNERS = {600, 1000, 1100, 1105, 820, 830, 661, 662, 663, 664, 665, 1611, 1612}
BOX_1602 = rules.REBOUND_BOXES[1]
BOX_1601 = rules.REBOUND_BOXES[44]
