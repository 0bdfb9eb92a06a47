"""The simulated UFO that walks a stage's corridor and becomes its replay: the keys, the holes'
pull, the blinkers' and circlers' timings, and the blocks laid across the way once it is known."""
import math
import random

from designs import chosen
import game_rules as rules

from .geometry import CELL, ORIGIN_X, ORIGIN_Y, cell_x, cell_y, f32, near
from .reach import CIRCLES
from .stage import BLACK_HOLES


KEYS = {"R": 1, "L": 2, "U": 4, "D": 8, "Z": 16, "X": 32}


def touching(x, y, cx, cy):
    return cx + CELL >= x and cy + CELL >= y and cx <= x + rules.UFO_SIZE and cy <= y + rules.UFO_SIZE


def step_input(dx, dy):
    """Keys and move for one frame toward (dx, dy) along one axis; exact in 32-bit floats."""
    if dx:
        d, k = abs(dx), ("R" if dx > 0 else "L")
    else:
        d, k = abs(dy), ("D" if dy > 0 else "U")
    if d >= 4:
        v, keys = 4, k + "Z"
    elif d >= 2:
        v, keys = 2, k
    else:
        v, keys = 1, k + "X"
    if dx:
        return keys, (v if dx > 0 else -v), 0
    return keys, 0, (v if dy > 0 else -v)


def pull_velocity(x, y):
    cx, cy = f32(x + 7.5), f32(y + 7.5)
    best, bi = 1e6, 0
    for i, (hx, hy) in enumerate(BLACK_HOLES):
        d = f32(math.sqrt((cx - hx) ** 2 + (cy - hy) ** 2))
        if d < best:
            best, bi = d, i
    if best > 25:
        hx, hy = BLACK_HOLES[bi]
        # float arithmetic step by step, as the game does it (rules_agree.py checks)
        strength = f32(100 / best)
        return (f32(f32(strength * f32(hx - cx)) / best), f32(f32(strength * f32(hy - cy)) / best))
    return 0.0, 0.0


_S, _D = rules.STRAIGHT, rules.DIAGONAL
DIRS = {"R": (_S, 0), "L": (-_S, 0), "U": (0, -_S), "D": (0, _S), "RU": (_D, -_D), "RD": (_D, _D),
        "LU": (-_D, -_D), "LD": (-_D, _D)}


BLINK = {700: (96, 48, 96), 701: (96, 72, 96), 702: (60, 30, 60), 710: (144, 48, 96), 715: (96, 90, 96),
         718: (118, 45, 118), 720: (380, 285, 380)}


def blink_visible(e, f):
    """Whether a frame-counter blinker shows after the enemies' update of play frame f."""
    active = max(e["delay"], 1)
    if f <= active:
        return False
    n, lo, hi = BLINK[e["pattern"]]
    counter = 0
    if e["pattern"] == 718:
        for _ in range(f - active):
            counter += 1
            if counter % 590 == 0:
                counter += 1
    else:
        counter = f - active
    return lo <= counter % n < hi


# the phases of the circlers that share a radius, as fractions of a half turn (num, den): the
# groups of fifteen take them from one table, the groups of eight turn k quarters of a half turn
TWELFTHS = ((1, 6), (1, 4), (1, 3), (1, 2), (2, 3), (3, 4), (5, 6), (1, 1), (7, 6), (5, 4), (4, 3), (3, 2),
            (5, 3), (7, 4), (11, 6))
GAME_PI = f32(3.1415925)
CIRCLE_BERTH = 3           # pixels the walk keeps from a circler's reach


def circle_phase(p):
    for first in (131, 161, 181):
        if first <= p < first + 15:
            return TWELFTHS[p - first]
    if p >= 1201:
        return ((p - 1) % 10, 4)
    return (1, 1) if p == 101 else (0, 1)


def circle_corner(e, f):
    """The top-left corner of a circler after the enemies' update of play frame f, as the game
    works it out in 32-bit floats: it sits on its centre until its delay is over, then turns
    speed / 15 radians a frame from its phase."""
    half = 10 * e.get("scale", 1.0)
    x0, y0 = f32(e["cx"] - half), f32(e["cy"] - half)
    clock = f - max(e["delay"], 1) - 1
    if clock < 0:
        return x0, y0
    num, den = circle_phase(e["pattern"])
    theta = f32(f32(e["speed"]) * clock / 15.0 + GAME_PI * num / den)
    radius = CIRCLES[e["pattern"]]
    return f32(x0 + f32(radius * f32(math.cos(theta)))), f32(y0 + f32(radius * f32(math.sin(theta))))


def circle_hits(stage, x, y, f):
    """Whether a circler the walk times comes within reach of the UFO (corner x, y) about frame f."""
    for e in stage.circling:
        for g in (f - 1, f):
            bx, by = circle_corner(e, g)
            half = 10 * e["scale"]
            if math.hypot(x + 8 - (bx + half), y + 8 - (by + half)) <= 8 + half + CIRCLE_BERTH:
                return True
    return False


def blink_hits(stage, x, y, f):
    for e in stage.timed:
        if math.hypot(x + 8 - e["cx"], y + 8 - e["cy"]) <= 18 + 4 and blink_visible(e, f - 1):
            return True
    return False


def crossing_offset(b, f):
    """Offset of a shuttling block from its home after f steps (two legs of length span)."""
    d = (f * b["speed"]) % (2 * b["span"])
    return d if d <= b["span"] else 2 * b["span"] - d


def hazard(stage, x, y, f):
    if blink_hits(stage, x, y, f) or circle_hits(stage, x, y, f):
        return True
    for b in stage.crossings:
        o = crossing_offset(b, f)
        bx, by = b["x"] + o * b["dx"], b["y"] + o * b["dy"]
        if x <= bx + 30 + 2 and x + 16 + 2 >= bx and y <= by + 30 + 2 and y + 16 + 2 >= by:
            return True
    return False


def plan_step(x, y, targets, i):
    while i < len(targets) and abs(targets[i][0] - x) < 0.01 and abs(targets[i][1] - y) < 0.01:
        i += 1
    if i >= len(targets):
        return None
    tx, ty, _ = targets[i]
    if abs(tx - x) >= 0.01:
        keys, vx, vy = step_input(tx - x, 0)
    else:
        keys, vx, vy = step_input(0, ty - y)
    return keys, f32(x + vx), f32(y + vy), i


def walk(stage, path, start=None, push=None):
    """Inputs from the UFO's first move until it touches the goal."""
    c0, r0 = start or stage.home()
    x, y = f32(cell_x(c0) + rules.HOME_X), f32(cell_y(r0) + rules.HOME_Y)
    targets = [(cell_x(c) + 7, cell_y(r) + 7, (r, c)) for r, c in path]
    inputs = []
    lock, freeze = False, 0
    i = 0
    pulling = stage.no in rules.HOLES
    first_play = rules.ufo_wait(stage.no)
    while len(inputs) < 60 * 300:
        frame = len(inputs)
        f = first_play + frame
        keys = ""
        if freeze > 0:
            freeze -= 1
        elif f < stage.wait_until:
            pass
        elif pulling:
            while i < len(targets) and math.hypot(targets[i][0] - x, targets[i][1] - y) < 1.2:
                i += 1
            if i >= len(targets):
                raise RuntimeError("stage %d: walked off the end of the route" % stage.no)
            keys, x, y = pulled_step(x, y, targets[i][0], targets[i][1])
        else:
            step = plan_step(x, y, targets, i)
            if step is None:
                raise RuntimeError("stage %d: walked off the end of the route" % stage.no)
            go = True
            if stage.timed or stage.crossings or stage.circling:
                # look ahead along the way: wait here while going on would meet a blinker, a circler
                # or a block
                px, py, pi = x, y, i
                for k in range(45):
                    s = plan_step(px, py, targets, pi)
                    if s is None:
                        break
                    _, px, py, pi = s
                    if hazard(stage, px, py, f + k):
                        go = False
                        break
                if not go and hazard(stage, x, y, f):
                    go = True
            if go:
                keys, x, y, i = step
        if (stage.timed or stage.crossings or stage.circling) and hazard(stage, x, y, f):
            raise RuntimeError("stage %d: the walk meets a blinker, a circler or a moving block" % stage.no)
        inputs.append(sum(KEYS[k] for k in keys))
        touched_any = False
        for gi in range(min(50, len(stage.goals))):
            gc, gr, link = stage.goals[gi]
            if not touching(x, y, cell_x(gc), cell_y(gr)):
                continue
            if not lock:
                if link == 0:
                    return inputs
                partner = [g for j, g in enumerate(stage.goals) if j != gi and g[2] == link]
                if partner:
                    pc, pr, _ = partner[0]
                    x, y = f32(cell_x(pc) + rules.HOME_X), f32(cell_y(pr) + rules.HOME_Y)
                    lock, freeze = True, rules.WARP_FREEZE
                    while i < len(targets) and targets[i][2] != (pr, pc):
                        i += 1
                    touched_any = True
                    break
            touched_any = True
        if not touched_any:
            lock = False
    raise RuntimeError("stage %d: the walk did not reach the goal" % stage.no)


# stages with more blocks shuttling across the way than the usual two: how many, how fast, and
# how many cells of the way lie at least between two of them
CROSSINGS = {}
CROSSING_STAGES = set(chosen("crossings", False))


def add_crossings(s, path):
    """Blocks that shuttle across straight stretches of the way: the UFO must slip past them."""
    rng = random.Random(9000 + s.no)
    want, speeds, apart = CROSSINGS.get(s.no, (2, (1.0, 1.5), 8))
    on_way = set(path)
    specials = {(r, c) for c, r, _ in s.goals} | {(s.home()[1], s.home()[0])}
    used = []
    for idx in rng.sample(range(4, max(5, len(path) - 4)), max(0, min(len(path) - 8, 60))):
        if len(used) >= want:
            break
        (r0, c0), (r, c), (r1, c1) = path[idx - 1], path[idx], path[idx + 1]
        if r0 == r == r1:
            cells = [(r + k, c) for k in range(-2, 3)]
            home, dx, dy = (r - 2, c), 0, 1
        elif c0 == c == c1:
            cells = [(r, c + k) for k in range(-2, 3)]
            home, dx, dy = (r, c - 2), 1, 0
        else:
            continue
        if any(abs(idx - j) < apart for j in used):
            continue
        if any(not s.inside(*cl) or cl in s.blocks or cl in s.sweep or cl in specials or cl in s.extra_blocked
               or (cl in on_way and cl != (r, c)) for cl in cells):
            continue
        if near(cells, 1) & specials:
            continue
        x0, y0 = cell_x(min(cl[1] for cl in cells)), cell_y(min(cl[0] for cl in cells))
        x1, y1 = cell_x(max(cl[1] for cl in cells)) + 30, cell_y(max(cl[0] for cl in cells)) + 30
        if any(b[0] <= x1 + 3 and b[2] >= x0 - 3 and b[1] <= y1 + 3 and b[3] >= y0 - 3
               for boxes in s.envelopes for b in boxes):
            continue
        cross_block(s, home, dx, dy, rng.choice(speeds), cells)
        used.append(idx)


def cross_block(s, home, dx, dy, speed, cells):
    """A block shuttling four cells from `home` along (dx, dy) and back, across the way's `cells`."""
    legs = [120 * dx, 120 * dy, -120 * dx, -120 * dy]
    s.block(home[0], home[1], 5, speed, legs + [0] * 6)
    s.sweep |= set(cells)
    s.crossings.append(dict(x=cell_x(home[1]), y=cell_y(home[0]), dx=dx, dy=dy, span=120, speed=speed,
                            cells=cells))


# stages whose blinkers stand on the way itself, passed while dark: the patterns and how many
TIMED_ON_WAY = chosen("timed_on_way", None)


# stages whose blinkers on the way first light up before the UFO can reach them, so that a
# player has seen each one's beat before meeting it
SHOWN_BEFORE_MET = set(chosen("shown_before_met", False))
FASTEST_UFO = 5.6          # pixels a frame, boosted and diagonal
SEEN_AHEAD = 40            # frames between a blinker's first light and the UFO's earliest arrival


def shown_before_met(s, cell, pattern, delay):
    r, c = cell
    sc, sr = s.home()
    arrival = 30 + math.hypot(cell_x(c) - cell_x(sc), cell_y(r) - cell_y(sr)) / FASTEST_UFO
    return max(delay, 1) + BLINK[pattern][1] + SEEN_AHEAD <= arrival


USUAL_BLINKERS = (700, 701, 710, 715, 718, 720)
BLINKERS_ON_WAY = chosen("blinkers_on_way", 0)
BLINKER_AT_START = chosen("blinker_at_start", None)


def timed_on_way(no):
    if no in TIMED_ON_WAY:
        return TIMED_ON_WAY[no]
    if no in BLINKERS_ON_WAY:
        return USUAL_BLINKERS, BLINKERS_ON_WAY[no]
    return None


def add_blinkers(s, path):
    """Blinkers sitting on the way itself: the UFO must pass while they are dark."""
    if s.no in CROSSING_STAGES or s.no in CROSSINGS or s.slots:
        if s.slots:
            harbour_blocks(s)
        else:
            add_crossings(s, path)
        if s.crossings:
            try:
                walk(s, path)
            except RuntimeError as err:
                print("%s: the stage keeps no crossing blocks" % err)
                for b in s.crossings:
                    s.blocks.pop((int((b["y"] - ORIGIN_Y) // CELL), int((b["x"] - ORIGIN_X) // CELL)), None)
                    s.sweep -= set(b["cells"])
                s.crossings = []
    if s.no in BLINKER_AT_START:
        pattern, delay, kind = BLINKER_AT_START[s.no]
        r, c = path[1]
        s.timed = [dict(pattern=pattern, cx=float(cell_x(c) + 15), cy=float(cell_y(r) + 15), speed=0.0,
                        scale=1.0, delay=delay, legs=[0] * 10, box=None, kind=kind)]
    elif timed_on_way(s.no):
        choices, want = timed_on_way(s.no)
        rng = random.Random(7000 + s.no)
        specials = {(r, c) for c, r, _ in s.goals} | {(s.home()[1], s.home()[0])}
        for b in s.crossings:
            specials |= set(b["cells"])
        spots = []
        # never in the first cells of the way: the player sees each blinker's beat before it is met
        # (the gauntlets of stages 12 and 16 are laid out for their own first gate)
        first = 3 if s.no in TIMED_ON_WAY else 8
        for idx in rng.sample(range(first, max(first + 1, len(path) - 3)), max(0, min(len(path) - first - 3, 40))):
            cell = path[idx]
            if any(abs(idx - j) < 7 for j, _, _ in spots) or near([cell], 2) & specials:
                continue
            if s.no in SHOWN_BEFORE_MET:
                beat = (rng.choice(choices), rng.randint(0, 60))
                if not shown_before_met(s, cell, *beat):
                    continue
                spots.append((idx, cell, beat))
            else:
                spots.append((idx, cell, None))
            if len(spots) >= want:
                break
        s.timed = []
        for idx, (r, c), beat in spots:
            pattern, delay = beat or (rng.choice(choices), None)
            delay = rng.randint(0, 60) if delay is None else delay
            s.timed.append(dict(pattern=pattern, cx=float(cell_x(c) + 15),
                                cy=float(cell_y(r) + 15), speed=0.0, scale=1.0, delay=delay,
                                legs=[0] * 10, box=None, kind=rng.randint(0, 8)))
    if not s.timed:
        return walk(s, path)
    try:
        inputs = walk(s, path)
    except RuntimeError as err:
        print("%s: the stage keeps no blinkers on its way" % err)
        s.timed = []
        return walk(s, path)
    s.enemies.extend(s.timed)
    return inputs


def pulled_step(x, y, tx, ty):
    """Stage 49: the boosted direction that lands nearest the target, black-hole pull included."""
    px, py = pull_velocity(x, y)
    best = None
    for name, (vx, vy) in DIRS.items():
        for boost, keys in ((2, "Z"), (1, ""), (0.5, "X")):
            nx, ny = f32(x + f32(vx * boost) + px), f32(y + f32(vy * boost) + py)
            d = math.hypot(tx - nx, ty - ny)
            if best is None or d < best[0]:
                best = (d, name + keys, nx, ny)
    d0 = math.hypot(tx - f32(x + px), ty - f32(y + py))
    if d0 < best[0]:
        return "", f32(x + px), f32(y + py)
    _, keys, nx, ny = best
    return keys, nx, ny


def harbour_blocks(s):
    """Stage 48: a block in each chosen slot, added once the way is known."""
    rng = random.Random(9000 + s.no)
    for home, dx, dy, cells in s.slots:
        cross_block(s, home, dx, dy, rng.choice(HARBOUR_BLOCK_SPEEDS), cells)


HARBOUR_BLOCK_SPEEDS = (0.9, 1.1, 1.3)
