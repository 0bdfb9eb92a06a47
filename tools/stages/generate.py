#!/usr/bin/env python3
"""Builds the stage files of the test stage and stages 1-50 and a replay that clears each stage.

Every stage is laid out from a fixed seed: walls first, then enemies, each enemy kept only when
the whole area it can ever sweep leaves a safe corridor from the start to the goal. The same
corridor, walked by a simulated UFO, becomes the stage's replay.

    python3 generate.py [--data DIR]   # DIR: also lay the files out as a data folder for the tools
"""
import argparse
import collections
import heapq
import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shapes import SHAPES  # noqa: E402
import game_rules as rules  # noqa: E402
from designs import DESIGNS, chosen  # noqa: E402
import lessons  # noqa: E402

WARP_MARKS = {"A": 1, "B": 2}

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HERE = os.path.join(ROOT, "assets", "stages")
CELL = rules.CELL
ORIGIN_X, ORIGIN_Y = rules.ORIGIN_X, rules.ORIGIN_Y


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


grid_size = rules.grid_size


def cell_x(c):
    return ORIGIN_X + CELL * c


def cell_y(r):
    return ORIGIN_Y + CELL * r


# ---------------------------------------------------------------- where a pattern can ever go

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


class Stage:
    def __init__(self, no, seed=None):
        self.no = no
        self.rows, self.cols = grid_size(no)
        self.rng = random.Random(1000 + no if seed is None else seed)
        self.starts, self.goals, self.enemies = [], [], []
        self.blocks = {}            # (row, col) -> [kind, speed, legs]
        self.sweep = set()          # cells crossed by moving or pushed blocks
        self.envelopes = []         # per enemy: boxes its ball can cover
        self.unsafe = collections.Counter()
        self.margin = 6
        self.idea = ""
        self.wait_until = 0         # play frame before which the UFO may not leave its start
        self.open_cells = set()     # cells whose blocks the UFO may pass once they vanish
        self.extra_blocked = set()
        self.kept_clear = set()     # cells no ball's sweep may reach (where the UFO waits)
        self.start_choices = None   # stage 47: the nine starts
        self.route_override = None
        self.timed = []             # blinkers on the way itself, passed by timing
        self.crossings = []         # blocks shuttling across the way, passed by timing
        self.circling = []          # circlers turning across the way, passed by timing
        self.slots = []             # stage 48: where blocks shuttle across its corridor
        self._way = None            # cells near the shortest line a player flies, balls unseen
        self.way_quota = way_quota(no)       # balls allowed to sweep across that line
        self.way_keep = WAY_KEEP.get(no, 1)  # cells kept clear on each side of that line
        self.way_centres = {}                # centre -> balls there that cross it
        self.way_ring = WAY_RING.get(no, 2)  # at most this many balls of one ring cross it
        self.speeds = BALL_SPEEDS.get(no, BALL_SPEEDS_USUAL)  # the range the balls' speeds are drawn from

    # ---- grid
    def inside(self, r, c):
        return 0 <= r < self.rows and 0 <= c < self.cols

    def block(self, r, c, kind=0, speed=0.0, legs=None):
        self._routes = None
        self._way = None
        if self.inside(r, c):
            self.blocks[(r, c)] = [kind, speed, list(legs or [0] * 10)]

    def wall(self, r0, c0, r1, c1, kind=0):
        for r in range(min(r0, r1), max(r0, r1) + 1):
            for c in range(min(c0, c1), max(c0, c1) + 1):
                self.block(r, c, kind)

    def frame(self, r0, c0, r1, c1, kind=0):
        self.wall(r0, c0, r0, c1, kind)
        self.wall(r1, c0, r1, c1, kind)
        self.wall(r0, c0, r1, c0, kind)
        self.wall(r0, c1, r1, c1, kind)

    def mover(self, r, c, kind, speed, legs):
        """A block shuttling along whole cells; the cells it crosses are kept out of the route."""
        self.block(r, c, kind, speed, legs + [0] * (10 - len(legs)))
        x, y = 0, 0
        cells = {(r, c)}
        for i in range(0, len(legs), 2):
            dx, dy = legs[i], legs[i + 1]
            steps = int(max(abs(dx), abs(dy)) // CELL)
            for k in range(1, steps + 1):
                cells.add((r + (y + dy * k // steps) // CELL, c + (x + dx * k // steps) // CELL))
            x, y = x + dx, y + dy
        self.sweep |= cells

    def start(self, c, r, kind=1):
        self.starts.append((c, r, kind))

    def goal(self, c, r, link=0):
        self.goals.append((c, r, link))

    def home(self):
        homes = [(c, r) for c, r, k in self.starts if k == 1]
        return homes[-1]

    def forget_routes(self):
        self._routes = None
        self._way = None

    def player_way(self):
        """The cells a player flies through who heads for the goal by the shortest way and sees no
        balls: down the octile path lengths from every start, along the long axis first (a straight
        step gains a hair more than a diagonal one), widened by `way_keep` cells on each side."""
        if self._way is not None:
            return self._way
        dist, warp_of = self.path_lengths()
        way = set()
        self.way_line = []
        for sc, sr in self.start_choices or [self.home()]:
            cur = (sr, sc)
            for _ in range(4 * self.rows * self.cols):
                way |= near([cur], self.way_keep)
                self.way_line.append(cur)
                d = dist.get(cur)
                if d is None or d == 0:
                    break
                if cur in warp_of and dist.get(warp_of[cur], 1e18) + 4 <= d:
                    cur = warp_of[cur]
                    continue
                best = None
                for n, length in self.steps_from(*cur):
                    gain = (d - dist.get(n, 1e18)) / (1.43 if length > 1 else 1.0)
                    if gain > 0 and (best is None or gain > best[0] + 1e-9):
                        best = (gain, n)
                if best is None:
                    break
                cur = best[1]
        self._way = way
        return way

    def free_for_way(self, r, c):
        return self.inside(r, c) and not self.blocked(r, c) and (r, c) not in self.extra_blocked

    def steps_from(self, r, c):
        for dr in (0, -1, 1):
            for dc in (0, -1, 1):
                if (dr or dc) and self.free_for_way(r + dr, c + dc) and (
                        not (dr and dc) or (self.free_for_way(r + dr, c) and self.free_for_way(r, c + dc))):
                    yield (r + dr, c + dc), (1.4142 if dr and dc else 1.0)

    def path_lengths(self):
        """Octile path lengths in cells to the nearest goal; a warp costs its freeze (4 cells)."""
        warp_of = {}
        ends = collections.defaultdict(list)
        for c, r, l in self.goals:
            if l:
                ends[l].append((r, c))
        for cells in ends.values():
            if len(cells) >= 2:
                warp_of[cells[0]], warp_of[cells[1]] = cells[1], cells[0]
        dist = {(r, c): 0.0 for c, r, l in self.goals if l == 0}
        seeds = list(dist)
        for _ in range(4):
            heap = [(dist[cell], cell) for cell in seeds]
            heapq.heapify(heap)
            while heap:
                d, cur = heapq.heappop(heap)
                if d > dist.get(cur, 1e18):
                    continue
                for n, cost in self.steps_from(*cur):
                    if d + cost < dist.get(n, 1e18):
                        dist[n] = d + cost
                        heapq.heappush(heap, (d + cost, n))
            seeds = []
            for a, b in warp_of.items():
                if b in dist and dist[b] + 4 < dist.get(a, 1e18):
                    dist[a] = dist[b] + 4
                    seeds.append(a)
            if not seeds:
                break
        return dist, warp_of

    def beside_way(self, every, offsets, skip=0):
        """Ball spots beside the player's straight way, one every `every` cells along it from its
        `skip`th cell, taking turns at `offsets` cells to the side of it: there a ball's sweep
        crosses the way."""
        self.player_way()
        line = self.way_line
        spots = []
        for k in range(skip, len(line) - 1, every):
            (r, c), (nr, nc) = line[k], line[min(k + 1, len(line) - 1)]
            dr, dc = nr - r, nc - c
            off = offsets[(k // every) % len(offsets)]
            # across the heading: a step along a row is crossed by a column, and the other way round
            pr, pc = (dc, -dr) if dr or dc else (1, 0)
            spots.append((cell_x(c + pc * off) + 15, cell_y(r + pr * off) + 15))
        return spots

    def start_room(self):
        """Cells round the starts where no ball crosses the way: room to see the first ones coming."""
        return near([(r, c) for c, r in self.start_choices or [self.home()]], 3)

    def crosses_way(self, boxes, m):
        return self.crosses_cells(boxes, m, self.player_way())

    def crosses_cells(self, boxes, m, way):
        for x0, y0, x1, y1 in boxes:
            for r in range(int((y0 - m - ORIGIN_Y) // CELL), int((y1 + m - ORIGIN_Y) // CELL) + 1):
                for c in range(int((x0 - m - ORIGIN_X) // CELL), int((x1 + m - ORIGIN_X) // CELL) + 1):
                    if (r, c) in way:
                        return True
        return False

    def blocked(self, r, c):
        return (r, c) in self.blocks and (r, c) not in self.open_cells

    # ---- enemy envelopes
    def field(self):
        """Where the game lets a ball's top-left corner go before it sends the ball home."""
        return 40, 30 * (self.cols + 2), 80, 30 * self.rows + 100

    def in_field(self, box):
        """Whether a ball's picture box lies inside the play field, where the player sees it."""
        x0, y0, x1, y1 = box
        return (x0 >= ORIGIN_X and y0 >= ORIGIN_Y and x1 <= ORIGIN_X + CELL * self.cols
                and y1 <= ORIGIN_Y + CELL * self.rows)

    def touches_block(self, x0, y0, x1, y1, pad=1):
        for r in range(int((y0 - ORIGIN_Y - pad) // CELL) - 1, int((y1 - ORIGIN_Y + pad) // CELL) + 2):
            for c in range(int((x0 - ORIGIN_X - pad) // CELL) - 1, int((x1 - ORIGIN_X + pad) // CELL) + 2):
                if (r, c) in self.blocks or (r, c) in self.sweep:
                    bx, by = cell_x(c), cell_y(r)
                    if x0 <= bx + CELL + pad and y0 <= by + CELL + pad and x1 + pad >= bx and y1 + pad >= by:
                        return True
        return False

    def run(self, cx, cy, dx, dy, half_x, half_y, stop_at_blocks):
        """Boxes of a ball running from (cx, cy) along (dx, dy) until a block or the field's edge."""
        fx0, fx1, fy0, fy1 = self.field()
        boxes, hit = [], False
        for k in range(0, 40000, 3):
            x, y = cx + dx * k, cy + dy * k
            tlx, tly = x - half_x, y - half_y
            if tlx < fx0 or tlx > fx1 or tly < fy0 or tly > fy1:
                break
            box = (x - half_x, y - half_y, x + half_x, y + half_y)
            if self.touches_block(*box, pad=2):
                if not stop_at_blocks:
                    return None, True
                hit = True
                boxes.append(box)
                break
            boxes.append(box)
        return boxes, hit

    def envelope(self, e):
        p, cx, cy, sp, scale = e["pattern"], e["cx"], e["cy"], e["speed"], e["scale"]
        h = 10 * scale
        boxes = []
        if p in CURVES:
            for i in range(720):
                ox, oy = curve_offset(p, i * math.pi / 360)
                boxes.append((cx + ox - h, cy + oy - h, cx + ox + h, cy + oy + h))
        elif p in STILL:
            boxes = [(cx - h, cy - h, cx + h, cy + h)]
        elif p in PULSE:
            g = PULSE[p]
            boxes = [(cx - g, cy - g, cx + g, cy + g)]
        elif p in SHUTTLES:
            lx, ly = SHUTTLES[p]
            a = abs(sp)
            boxes = [(cx - h, cy - h, cx + h + (lx + a if lx else 0), cy + h + (ly + a if ly else 0))]
        elif p in WALKERS:
            x, y = cx, cy
            legs = e["legs"]
            for i in range(0, 10, 2):
                dx, dy = legs[i], legs[i + 1]
                n = int(abs(dx) + abs(dy)) // 4 + 1
                for k in range(n + 1):
                    px, py = x + dx * k / n, y + dy * k / n
                    boxes.append((px - h - 3, py - h - 3, px + h + 3, py + h + 3))
                x, y = x + dx, y + dy
        elif p in BOUNCERS or p in PUSHERS:
            dx, dy = BOUNCERS.get(p) or PUSHERS[p]
            if sp < 0:
                dx, dy = -dx, -dy
            # a mover that meets no block would run out of the field: keep only those that
            # turn back (or stop) at blocks on both sides
            fwd, hit = self.run(cx, cy, dx, dy, h + 1, h + 1, True)
            if not hit:
                return None, False
            boxes = fwd
            if p in BOUNCERS:
                back, back_hit = self.run(cx, cy, -dx, -dy, h + 1, h + 1, True)
                if not back_hit:
                    return None, False
                boxes = fwd + back
            return boxes, True
        elif p in (600, 1100, 1105):
            # falls until a block turns it back (600 rises then until the field sends it home), or
            # until the field's bottom. A shake-and-drop keeps speeding up while it presses on a block
            # and in the end drops through it, so it gets a clear fall to the floor of the field.
            half = h + 21 if p == 600 else h + 6
            boxes, hit = self.run(cx, cy, 0, 1 if sp > 0 or p != 600 else -1, half, h + 1, True)
            if hit and p != 600:
                return None, False
            if hit and p == 600:
                back, _ = self.run(cx, cy, 0, -1 if sp > 0 else 1, half, h + 1, True)
                boxes += back
            return boxes, False
        elif p == 1000:
            drop = 20 * abs(sp) ** 3 + 2
            boxes, hit = self.run(cx, cy + drop, 0, -1, h + 1, h + 1, False)
            if boxes is not None:
                boxes.append((cx - h, cy - h, cx + h, cy + drop + h))
        elif p in (820, 830):
            d = (0, 1) if p == 820 else (1, 0)
            s = 1 if sp > 0 else -1
            boxes, hit = self.run(cx, cy, d[0] * s, d[1] * s, 21, 21, False)
        elif p in WAVES:
            # runs along its tilted line and swings across it; a block it touches turns it back, so
            # between two walls it rides to and fro: its sweep is the ball at every swing along the
            # stretch of line between the walls (a wave that meets no wall would leave the field)
            amp = WAVES[p]
            c, sn = math.cos(0.588), math.sin(0.588)
            fwd, hit_f = self.run(cx, cy, c, sn, h + 1, h + 1, True)
            back, hit_b = self.run(cx, cy, -c, -sn, h + 1, h + 1, True)
            if not (hit_f and hit_b):
                return None, False
            for bx0, by0, bx1, by1 in fwd + back:
                mx, my = (bx0 + bx1) / 2, (by0 + by1) / 2
                for k in range(-4, 5):
                    ox, oy = mx - sn * amp * k / 4, my + c * amp * k / 4
                    box = (ox - h, oy - h, ox + h, oy + h)
                    if not self.touches_block(*box, pad=0):
                        boxes.append(box)
            return boxes, True
        elif p in (1601, 1602, 10):
            x0, x1, y0, y1 = e["box"]
            boxes = [(x0, y0, x1, y1)]
            return boxes, True
        elif p in (1611, 1612):
            top = 280 if p == 1611 else 1210
            fx0, fx1, _, _ = self.field()
            n = 12
            for k in range(n + 1):
                y = cy + (top - cy) * k / n
                spread = abs(y - cy) * 0.58 + 4
                boxes.append((cx - spread - h - 3, y - h - 8, cx + spread + h + 3, y + h + 8))
        elif p == 1500:
            lo, hi = min(cx - 10, 1526), max(cx - 10, 1788)
            boxes = [(lo - 2, cy - h - 1, hi + 2 * h + 2, cy + h + 1)]
        elif p in (230,):
            return [], True
        elif p in (661, 662, 663, 664, 665):
            boxes = spiral_boxes(self, e)
            return boxes, True
        else:
            raise ValueError("no envelope for pattern %d" % p)
        if boxes is None:
            return None, False
        if any(self.touches_block(*b, pad=2) for b in boxes):
            return None, False
        return boxes, False

    # ---- safety of the UFO's corridor
    def cell_bars(self, r, c):
        x, y = cell_x(c), cell_y(r)
        return ((x, y + 7, x + CELL, y + 23), (x + 7, y, x + 23, y + CELL))

    def cells_hit(self, box, m):
        x0, y0, x1, y1 = box[0] - m, box[1] - m, box[2] + m, box[3] + m
        out = []
        for r in range(max(0, int((y0 - ORIGIN_Y) // CELL) - 1), min(self.rows, int((y1 - ORIGIN_Y) // CELL) + 2)):
            for c in range(max(0, int((x0 - ORIGIN_X) // CELL) - 1), min(self.cols, int((x1 - ORIGIN_X) // CELL) + 2)):
                for bx0, by0, bx1, by1 in self.cell_bars(r, c):
                    if x0 <= bx1 and x1 >= bx0 and y0 <= by1 and y1 >= by0:
                        out.append((r, c))
                        break
        return out

    def passable(self, r, c):
        return (self.inside(r, c) and not self.blocked(r, c) and (r, c) not in self.sweep
                and (r, c) not in self.extra_blocked and self.unsafe[(r, c)] == 0)

    def route(self, start=None):
        """Shortest safe walk of cells from the start to a goal, warps taken as jumps."""
        if start is None:
            start = self.home()
        goals = {(r, c) for c, r, l in self.goals if l == 0}
        warps = {}
        for c, r, l in self.goals:
            if l:
                warps.setdefault(l, []).append((r, c))
        jump = {}
        for cells in warps.values():
            if len(cells) >= 2:
                jump[cells[0]] = cells[1]
                jump[cells[1]] = cells[0]
        special = {(r, c) for c, r, _ in self.goals}
        s = (start[1], start[0])
        if not self.passable(*s):
            return None
        prev = {s: None}
        queue = collections.deque([s])
        while queue:
            cur = queue.popleft()
            if cur in goals:
                path = []
                while cur is not None:
                    path.append(cur)
                    cur = prev[cur]
                return path[::-1]
            r, c = cur
            for nr, nc in ((r, c + 1), (r + 1, c), (r, c - 1), (r - 1, c)):
                n = (nr, nc)
                if n in prev or not self.passable(nr, nc):
                    continue
                if n in special and n not in goals:
                    if n not in jump:
                        continue
                    prev[n] = cur
                    t = jump[n]
                    if t not in prev and self.passable(*t):
                        prev[t] = n
                        queue.append(t)
                    continue
                prev[n] = cur
                queue.append(n)
        return None

    def all_routes(self):
        if self.start_choices:
            return [self.route(s) for s in self.start_choices]
        return [self.route()]

    def add(self, pattern, cx, cy, speed=1.0, scale=1.0, delay=0, legs=None, kind=None, box=None,
            check=True, margin=None):
        e = dict(pattern=pattern, cx=float(cx), cy=float(cy), speed=speed, scale=scale, delay=delay,
                 legs=list(legs or [0] * 10) + [0] * (10 - len(legs or [0] * 10)), box=box,
                 kind=kind if kind is not None else self.rng.choice((0, 1, 2, 3, 4, 5, 6, 7, 8)))
        fx0, fx1, fy0, fy1 = self.field()
        tl = (cx - 10 * scale, cy - 10 * scale)
        if not (fx0 <= tl[0] <= fx1 and fy0 <= tl[1] <= fy1):
            return False
        h = 10 * scale
        if self.touches_block(cx - h, cy - h, cx + h, cy + h, pad=-1):
            return False  # never start a ball inside a wall
        boxes, _ = self.envelope(e)
        if boxes is None:
            return False
        if pattern not in EDGE_RUNNERS and not all(self.in_field(b) for b in boxes):
            return False  # its picture would cross the play frame into the margins
        m = self.margin if margin is None else margin
        if check and self.crosses_cells(boxes, m, self.kept_clear):
            return False  # it would sweep the spot where the UFO waits
        # a ball held in a walled box (its rebounds follow the box's walls) never meets the way
        across = check and box is None and self.way_quota is not None and self.crosses_way(boxes, m)
        ring = self.way_centres.get((cx, cy), 0)  # a ring's balls cross the way as one
        if across and ((self.way_quota <= 0 and not ring) or ring >= self.way_ring
                       or self.crosses_cells(boxes, m, self.start_room())):
            return False  # the straight way is full, or this would cross it beside the start
        marked = []
        for b in boxes:
            marked.extend(self.cells_hit(b, m))
        marked = set(marked)
        if check:
            for cell in marked:
                self.unsafe[cell] += 1
            kept = getattr(self, "_routes", None)
            if kept is None or any(r is None or marked & set(r) for r in kept):
                routes = self.all_routes()
                if any(r is None for r in routes):
                    for cell in marked:
                        self.unsafe[cell] -= 1
                    return False
                self._routes = routes
        else:
            for cell in marked:
                self.unsafe[cell] += 1
        self.enemies.append(e)
        self.envelopes.append(boxes)
        if across:
            self.way_quota -= 0 if ring else 1
            self.way_centres[(cx, cy)] = ring + 1
        return True

    def scatter(self, patterns, count, speeds=None, step=3):
        """Spreads `count` balls over a staggered lattice of spots (every `step` cells, every other
        lattice row shifted by half a step), taken in a fixed stride so that the field fills evenly.
        Giant circlers come first, as one ring on the free centre nearest the middle of the field."""
        giants = [p for p in patterns if CIRCLES.get(p, 0) >= 240]
        if giants and self.rows > 20:
            mx, my = cell_x(self.cols // 2), cell_y(self.rows // 2)
            centres = sorted(((cell_x(c) + 15, cell_y(r) + 15) for r in range(0, self.rows, 2)
                              for c in range(0, self.cols, 2)),
                             key=lambda xy: ((xy[0] - mx) ** 2 + (xy[1] - my) ** 2, xy))
            for centre in centres:
                left = [p for p in giants if not any(e["pattern"] == p for e in self.enemies)]
                if not left:
                    break
                count -= self.place(left, [centre], len(left), (0.03, 0.06), fresh=left)
            patterns = [p for p in patterns if p not in giants or not any(e["pattern"] == p for e in self.enemies)]
        spots = []
        for i, r in enumerate(range(1, self.rows - 1, step)):
            for c in range(1 + (step // 2 if i % 2 else 0), self.cols - 1, step):
                spots.append((cell_x(c) + 15, cell_y(r) + 15))
        n = len(spots)
        stride = next(k for k in range(n // 3 + 1, n) if math.gcd(k, n) == 1)
        return self.place(patterns, [spots[(k * stride) % n] for k in range(n)], count, speeds or self.speeds,
                          fresh=patterns)

    def place(self, patterns, spots, count, speeds=None, fresh=()):
        """Fills the designed spots in order. Each spot takes the first new pattern that fits there,
        else the next pattern of the pool in turn; a circler brings the other circlers of its radius
        onto the same centre at the same speed, so that they turn together as one ring."""
        speeds = speeds or self.speeds
        placed, turn = 0, 0
        waiting = [p for p in fresh if p in patterns]
        for cx, cy in spots:
            if placed >= count:
                break
            order = waiting + [patterns[(turn + k) % len(patterns)] for k in range(len(patterns))]
            for p in order:
                if not self.try_place_at(p, cx, cy, speeds):
                    continue
                placed += 1
                if p in waiting:
                    waiting.remove(p)
                else:
                    turn = (patterns.index(p) + 1) % len(patterns)
                if curve_family(p) is not None:
                    speed = self.enemies[-1]["speed"]
                    for q in [q for q in patterns if q != p and curve_family(q) == curve_family(p)]:
                        if placed < count and self.try_place_at(q, cx, cy, speeds, speed=speed):
                            placed += 1
                            if q in waiting:
                                waiting.remove(q)
                break
        return placed

    def try_place(self, p, speeds, region=None):
        rng = self.rng
        r0, c0, r1, c1 = region or (0, 0, self.rows - 1, self.cols - 1)
        r, c = rng.randint(r0, r1), rng.randint(c0, c1)
        return self.try_place_at(p, cell_x(c) + 15, cell_y(r) + 15, speeds)

    def try_place_at(self, p, cx, cy, speeds, speed=None):
        rng = self.rng
        # a wave keeps the usual pace: faster, it would ride into its chamber's walls and jump out
        sp = round(rng.uniform(*(BALL_SPEEDS_USUAL if p in WAVES else speeds)), 2)
        legs = None
        if p in WALKERS:
            w, hgt = rng.choice((30, 60, 90, 120)), rng.choice((30, 60, 90, 120))
            if rng.random() < 0.5:
                legs = [w, 0, 0, hgt, -w, 0, 0, -hgt, 0, 0]
            else:
                legs = [w, hgt, -w, 0, 0, -hgt, 0, 0, 0, 0]
        if p in (1000,):
            sp = round(rng.uniform(0.8, 1.3), 2)
        if p in (600, 820, 830, 1100, 1105):
            sp = abs(sp)
        if p in (910, 935, 900):
            sp = abs(sp) + 0.5
        if p in BOUNCERS and rng.random() < 0.5:
            sp = -sp
        if p in CIRCLES and CIRCLES[p] >= 400:
            sp = round(rng.uniform(0.03, 0.06), 3)
        elif p in CIRCLES and CIRCLES[p] >= 150:
            sp = round(rng.uniform(0.08, 0.2), 3)
        if speed is not None:
            sp = speed
        return self.add(p, cx, cy, sp, legs=legs)


def spiral_boxes(stage, e):
    """Simulates a black-hole spiral for a while; its boxes, widened a little."""
    holes = BLACK_HOLES
    sx, sy = e["cx"] - 10, e["cy"] - 10
    k = e["pattern"] - 661
    x, y, clock = sx, sy, 0
    fx0, fx1, fy0, fy1 = stage.field()
    pts = []
    sp = e["speed"]
    for _ in range(4000):
        px, py = x + 10, y + 10
        best, bi = 1e6, 0
        for i, (hx, hy) in enumerate(holes):
            d = math.hypot(px - hx, py - hy)
            if d < best:
                best, bi = d, i
        if best > 25:
            pull = (100 / best * (holes[bi][0] - px) / best, 100 / best * (holes[bi][1] - py) / best)
        else:
            pull = (1e5, 1e5)
        if k == 0:
            t = sp * clock / 30
            rad = sp * 10 * clock / 30
        else:
            t = sp * clock / 30 + k * 2 * math.pi / 5
            rad = 6 * t
        x, y = sx + rad * math.cos(t) + pull[0], sy + rad * math.sin(t) + pull[1]
        clock += 1
        if x < fx0 or x > fx1 or y < fy0 or y > fy1:
            x, y, clock = sx, sy, 0
        pts.append((x, y))
    boxes = []
    for i in range(0, len(pts), 4):
        chunk = pts[i:i + 4]
        boxes.append((min(p[0] for p in chunk) - 6, min(p[1] for p in chunk) - 6,
                      max(p[0] for p in chunk) + 26, max(p[1] for p in chunk) + 26))
    return boxes


def read_holes(kind):
    """Stage 49's holes of one kind from assets/stages/holes.csv, the table the game is tested against."""
    holes = []
    with open(os.path.join(ROOT, "assets", "stages", "holes.csv"), encoding="utf-8") as table:
        for line in table:
            words = line.strip().split(",")
            if len(words) == 3 and words[0] == kind:
                holes.append((int(words[1]), int(words[2])))
    return holes


BLACK_HOLES = read_holes("black")


# ---------------------------------------------------------------- walking the corridor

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


def timed_on_way(no):
    if no in TIMED_ON_WAY:
        return TIMED_ON_WAY[no]
    if 31 <= no <= 48 and no not in (46, 47):
        return (700, 701, 710, 715, 718, 720), 1 + (no - 31) // 6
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
    if s.no == 13:
        r, c = path[1]
        s.timed = [dict(pattern=702, cx=float(cell_x(c) + 15), cy=float(cell_y(r) + 15), speed=0.0,
                        scale=1.0, delay=5, legs=[0] * 10, box=None, kind=4)]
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


# ---------------------------------------------------------------- the stages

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


def random_walls(s, count, keep):
    rng = s.rng
    for _ in range(count * 8):
        if count <= 0:
            break
        horizontal = rng.random() < 0.5
        length = rng.randint(3, 9 if s.rows == 20 else 14)
        r, c = rng.randint(0, s.rows - 1), rng.randint(0, s.cols - 1)
        cells = [(r, c + k) if horizontal else (r + k, c) for k in range(length)]
        if any(not s.inside(*cl) or cl in keep or cl in s.blocks or cl in s.sweep for cl in cells):
            continue
        kind = rng.choice(WALL_KINDS)
        for cl in cells:
            s.block(cl[0], cl[1], kind)
        if any(rt is None for rt in s.all_routes()):
            for cl in cells:
                del s.blocks[cl]
            continue
        count -= 1


def near(cells, radius=1):
    out = set()
    for r, c in cells:
        for dr in range(-radius, radius + 1):
            for dc in range(-radius, radius + 1):
                out.add((r + dr, c + dc))
    return out


def map_stage(no, pool, count, fresh=()):
    """A stage drawn as a map in shapes.py: walls, start, goal, warps, moving blocks and ball spots."""
    shape = SHAPES[no]
    s = Stage(no)
    s.margin = difficulty_margin(no)
    spots, centres = [], []
    for r, line in enumerate(shape["rows"]):
        for c, ch in enumerate(line):
            if ch == "#":
                s.block(r, c, shape["kind"])
            elif ch.isdigit():
                s.block(r, c, int(ch))
            elif ch == "S":
                s.start(c, r)
            elif ch == "G":
                s.goal(c, r)
            elif ch in WARP_MARKS:
                s.goal(c, r, WARP_MARKS[ch])
            elif ch == "o":
                spots.append((cell_x(c) + 15, cell_y(r) + 15))
            elif ch == "O":
                centres.append((cell_x(c) + 15, cell_y(r) + 15))
            elif ch == "h":
                s.mover(r, c, 5, 1.0, [90, 0, -90, 0])
            elif ch == "v":
                s.mover(r, c, 5, 1.0, [0, 90, 0, -90])
    s.forget_routes()
    if no in GOAL_RINGS:
        goal_rings(s)
    s.place(pool, centres + spots, count, fresh=fresh)
    if shape.get("crowd") and len(s.enemies) < count:
        s.scatter(pool, count - len(s.enemies), step=2)  # a crowd: the lattice fills the rest
    guard_way(s, pool)
    return s


# stages whose goal sits in rings of circlers turning round it, each ring its patterns (they share
# the circle's radius, each on its own phase), its speed (negative: the other way) and ball kind
GOAL_RINGS = chosen("goal_rings", None)


def goal_rings(s):
    """Circlers turning round the goal's centre. Their sweep covers the goal itself, so no route
    keeps clear of them: the walk times them instead, entering each ring through its gap."""
    gc, gr, _ = s.goals[0]
    for patterns, speed, kind in GOAL_RINGS[s.no]:
        for p in patterns:
            e = dict(pattern=p, cx=float(cell_x(gc) + 15), cy=float(cell_y(gr) + 15), speed=speed, scale=1.0,
                     delay=0, legs=[0] * 10, box=None, kind=kind)
            s.enemies.append(e)
            s.envelopes.append(s.envelope(e)[0])
            s.circling.append(e)


# the serpentines' ball spots along each lane: first column, last column, step
LANE_SPOTS = chosen("lane_spots", None)
# how far from a lane's wall the balls turn that alternate with the lane's middle ones
LANE_SIDE = chosen("lane_side", None)
# the rows of their long walls
LANE_WALLS = chosen("lane_walls", None)


def lanes_stage(no, pool, count, fresh=()):
    """The serpentine: long walls with their gaps at alternate ends; balls parked along each lane.
    Stage 8 has two walls and wide lanes; stage 39, its harder variation, three walls and narrow ones."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    kind = 4 if no == 8 else 1
    walls = LANE_WALLS[no]
    for k, row in enumerate(walls):
        gap = (26, 27, 28, 29) if k % 2 == 0 else (0, 1, 2, 3)
        for c in range(s.cols):
            if c not in gap:
                s.block(row, c, kind)
    s.start(1, 1)
    s.goal(1 if len(walls) % 2 == 0 else 28, 18)
    bounds = [-1] + list(walls) + [s.rows]
    spots = []
    for top, bottom in zip(bounds, bounds[1:]):
        # wide lanes: circlers keep close to one wall, then the other, leaving the way beside them
        y0, y1 = cell_y(top + 1), cell_y(bottom)
        for k, c in enumerate(range(*LANE_SPOTS[no])):
            if no in LANE_SIDE:
                side = LANE_SIDE[no]
                spots.append((cell_x(c) + 15, y0 + side if k % 2 == 0 else y1 - side))
            spots.append((cell_x(c) + 15, (y0 + y1) / 2))
    s.place(pool, spots, count, fresh=fresh)
    return s


def size_ok(p, stage_rows):
    if p in CIRCLES and CIRCLES[p] >= 240 and stage_rows == 20:
        return False
    return True


# gate stages with a ring on the near side of the glass: its centre's row, its columns from the
# glass, the radius of the circlers that make it and their speed
GATE_RING = chosen("gate_ring", None)


def gate_stage(no, pool, count, kind, opens):
    """Kind-`kind` blocks across the middle vanish for the UFO after `opens` play frames."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    rng = s.rng
    mid = s.cols // 2 + rng.randint(-3, 3)
    s.wall(0, mid - 1, s.rows - 1, mid - 1, 1)
    s.wall(0, mid + 1, s.rows - 1, mid + 1, 1)
    gates = [(r, c) for r in range(6, 14) for c in (mid - 1, mid, mid + 1)]
    for r, c in gates:
        s.block(r, c, kind)
    s.open_cells = set(gates)
    s.wait_until = opens + 4
    sr, gr = rng.randint(2, s.rows - 3), rng.randint(2, s.rows - 3)
    s.start(1, sr)
    s.goal(s.cols - 2, gr)
    keep = near([(sr, 1), (gr, s.cols - 2)], 1) | near(gates, 1)
    if no in GATE_RING:
        r, dc, radius, _ = GATE_RING[no]
        keep |= near([(r, mid + dc)], radius // CELL + 1)
    random_walls(s, 2 + no // 5, keep)
    if no in GATE_RING:
        # a ring of big circlers turns in front of the glass: the wait there is spent dodging it
        ring = [p for p in pool if curve_family(p) == ("circle", radius)]
        speed = GATE_RING[no][3]
        s.place(ring, [(cell_x(mid + dc) + 15, cell_y(r) + 15)], len(ring), (speed, speed), fresh=ring)
    s.scatter(pool, count - len(s.enemies))
    return s


def vanishing_stage(no, pool, count):
    """Stage 30: the UFO starts caged; at frame 430 every block vanishes for it, not for the balls."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    s.start(3, 10)
    s.goal(27, 10)
    s.frame(7, 0, 13, 6, 2)
    s.frame(7, 23, 13, 29, 4)
    s.open_cells = {(r, c) for r in range(7, 14) for c in (6, 23)}
    s.wait_until = rules.blocks_leave(no)[0] + 4
    random_walls(s, 6, near([(10, 3), (10, 27)], 3))
    s.scatter(pool, count)
    guard_way(s, pool)
    loose_rebounders(s)
    return s


# stages with rebounding movers (10) loose in the field: each one's start cell (column, row), from
# where it runs right at its speed to the first block; every rebound sends it on a new random
# heading, so where it crosses the way differs on every try
LOOSE_REBOUNDERS = chosen("loose_rebounders", None)
LOOSE_SPEED = 1.7


def loose_rebounders(s):
    """Laid last and kept out of the route's sums: their sweep is the whole open field."""
    for k, (c, r) in enumerate(LOOSE_REBOUNDERS.get(s.no, ())):
        s.enemies.append(dict(pattern=10, cx=float(cell_x(c) + 15), cy=float(cell_y(r) + 15), speed=LOOSE_SPEED,
                              scale=1.0, delay=0, legs=[0] * 10, box=None, kind=k % 9))
        s.envelopes.append([])


RACE_BALLS = 14             # balls along the rival's maze
RACE_SPEEDS = (0.5, 1.0)
RACE_PACE = 0.61             # the rival's time to the top, in the UFO's walks at plain speed


def race_stage(no, pool):
    """Stage 46: the maze is the rival's own route; the rival (harmless) must not reach the top first."""
    s = Stage(no)
    s.margin = 4
    legs = [(0, -1110), (-570, 0), (0, 1050), (450, 0), (0, -930), (-300, 0), (0, 120), (210, 0), (0, 660),
            (-90, 0), (0, -450), (-150, 0), (0, -120), (-30, 60), (50, 200), (-45, 220), (60, 240), (-965, 0),
            (780, 0), (0, -120), (-360, 0), (0, -330), (360, 0), (0, -420), (210, 0), (0, 30), (0, -90),
            (-270, 0), (0, -180), (270, 0), (0, -60), (-60, 0), (30, 0), (-30, 0), (15, 0), (-675, 0),
            (0, -180), (420, -420)]
    jumps = {13: (1025, 495), 26: (455, 1065), 31: (815, 1155), 36: (425, 705)}
    x, y = 1475.0, 1275.0
    free = set()
    length = 0
    ends = {}
    for k, (dx, dy) in enumerate(legs):
        if k in jumps:
            ends[k] = (x, y)
            x, y = jumps[k]
        n = int(abs(dx) + abs(dy))
        for i in range(0, n + 1, 2):
            px, py = x + dx * i / n, y + dy * i / n
            if py < 130 and k == 37:
                break
            for r in range(int((py - 2 - ORIGIN_Y) // CELL), int((py + 22 - ORIGIN_Y) // CELL) + 1):
                for c in range(int((px - 2 - ORIGIN_X) // CELL), int((px + 22 - ORIGIN_X) // CELL) + 1):
                    free.add((r, c))
        length += n
        x, y = x + dx, y + dy
    s.rival_length = length - 25 * 2
    for r in range(s.rows):
        for c in range(s.cols):
            if (r, c) not in free and any((r + dr, c + dc) in free for dr in (-1, 0, 1) for dc in (-1, 0, 1)):
                s.block(r, c, (r + c) % 3)
    s.free_cells = free
    for cell in ((39, 49), (39, 48), (0, 26), (1, 26)):
        free.add(cell)
        s.blocks.pop(cell, None)
    for r, c in ((38, 49), (38, 48), (39, 50)):
        if (r, c) not in free:
            s.block(r, c, 1)
    s.start(49, 39)
    s.goal(26, 0)
    # warp pairs where the rival jumps: the UFO may follow it through
    link = 1
    for k, (ex, ey) in ends.items():
        tx, ty = jumps[k]
        a = (int((ey + 10 - ORIGIN_Y) // CELL), int((ex + 10 - ORIGIN_X) // CELL))
        b = (int((ty + 10 - ORIGIN_Y) // CELL), int((tx + 10 - ORIGIN_X) // CELL))
        if a != b and k != 13:
            s.goal(a[1], a[0], link)
            s.goal(b[1], b[0], link)
            link += 1
    s.scatter(pool, RACE_BALLS, speeds=RACE_SPEEDS)
    way = s.route()
    # the rival's time to the top: RACE_PACE times the UFO's walk at plain speed
    speed = round(s.rival_length / (RACE_PACE * 30 * len(way) / 2), 2) if way else 1.0
    s.add(230, 1485, 1285, speed, kind=10, check=False)
    s.rival_speed = speed
    return s


# stages with balls on designed spots on or beside the player's straight way, their sweeps across
# it: how many, one spot every how many cells of the way, the spots' offsets to the side of it, and
# the patterns they take (their stage's pool when none) and their speeds
BESIDE_WAY = chosen("beside_way", None)

# stages whose spots beside the way begin this many cells along it (else at its start)
BESIDE_WAY_FROM = chosen("beside_way_from", 0)
# stages whose balls beside the way take these speeds, in the order of their spots, instead of
# drawn ones: each sweep then meets the way on its own beat
BESIDE_WAY_PACE = chosen("beside_way_pace", ())


def guard_way(s, pool):
    if s.no in BESIDE_WAY:
        count, every, offsets, patterns, speeds = BESIDE_WAY[s.no]
        s.forget_routes()
        # runners that leave the field before they turn home would cross its edge beside the way
        chosen = [p for p in patterns or pool if p not in EDGE_RUNNERS]
        first = len(s.enemies)
        s.place(chosen, s.beside_way(every, offsets, BESIDE_WAY_FROM.get(s.no, 0)), count, speeds)
        for e, pace in zip(s.enemies[first:], BESIDE_WAY_PACE.get(s.no, ())):
            e["speed"] = pace


def ring_stage(no, pool, count):
    """Stages 41 and 42: giant circles round the middle of the field. Stage 41's way runs from the
    left edge to the right one straight through all three rings; stage 42's lies inside them."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    if no == 41:
        s.start(2, 21)
        s.goal(57, 18)
    else:
        s.start(20, 21)
        s.goal(40, 18)
    cx, cy = 975, 715
    big = (120, 121, 122) if no == 41 else (123, 124, 125)
    for k, p in enumerate(big):
        s.add(p, cx, cy, round(0.035 - 0.004 * k, 3), kind=k + 2, check=False)
    s.forget_routes()
    if no == 41:
        shooters_across(s)
    else:
        for p in (1611, 1612, 1611, 1612):
            for _ in range(200):
                y = s.rng.randint(330, 420) if p == 1611 else s.rng.randint(1080, 1160)
                if s.add(p, s.rng.randint(700, 1250), y, round(s.rng.uniform(1.0, 2.0), 2)):
                    break
    if no == 42:
        random_walls(s, 8, near([(21, 20), (18, 40)], 2))
    if no == 42:
        s.goal(24, 12, 1)
        s.goal(36, 27, 1)
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


# stage 41's shooters: how many, between which x their starts lie (their cones, up to 30 degrees
# either side, must leave the field's side columns free), and their speeds
SHOOTERS_41 = (8, (680, 1250), (1.5, 3.0))


def shooters_across(s):
    """Shooters that fly the whole height of the field, across the way, each time on a new heading:
    those rising (1611) start at the bottom, those falling (1612) at the top."""
    count, (x0, x1), speeds = SHOOTERS_41
    for k in range(count):
        p = 1611 if k % 2 == 0 else 1612
        for _ in range(200):
            x = x0 + (x1 - x0) * k / max(1, count - 1) + s.rng.randint(-30, 30)
            y = s.rng.randint(1120, 1160) if p == 1611 else s.rng.randint(300, 340)
            if s.add(p, x, y, round(s.rng.uniform(*speeds), 2)):
                break


def guard_stage(no, pool, count):
    s = Stage(no)
    s.margin = difficulty_margin(no)
    s.start(2, 4)
    s.goal(56, 21)
    s.add(1500, 1500, 905, 1.8, kind=3, check=False)
    s.add(1500, 1700, 945, 1.2, kind=5, check=False)
    random_walls(s, 14, near([(4, 2), (21, 56)], 2) | {(r, c) for r in range(17, 30) for c in range(48, 60)})
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


def box44_stage(no, pool, count):
    s = Stage(no)
    s.margin = difficulty_margin(no)
    s.frame(3, 38, 39, 56, 6)
    s.start(2, 30)
    s.goal(58, 30)
    x0, x1, y0, y1 = BOX_1601
    for k in range(8):
        s.add(1601, s.rng.randint(x0 + 40, x1 - 40), s.rng.randint(y0 + 40, y1 - 40),
              round(s.rng.uniform(1.2, 2.2), 2), box=BOX_1601, check=False)
    for k in range(2):
        s.add(10, x0 + 100 + 150 * k, y0 + 200 + 300 * k, 1.5, box=BOX_1601, check=False)
    random_walls(s, 12, near([(30, 2), (30, 58)], 2) | {(r, c) for r in range(2, 40) for c in range(37, 58)})
    s.forget_routes()
    # the lane beside the box is one cell wide: a blinker there would light up on the UFO unseen
    pool = [p for p in pool if p not in STILL]
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


# stage 45: cells in front of the gates, on the start's side, that no ball sweeps: the long wait
# there is spent watching the decoys, not dodging a ball that meets the UFO at one frame
WAIT_ROOM = chosen("wait_room", None)


def wait_room(s):
    rows, cols = WAIT_ROOM[s.no]
    near_col = min(c for _, c in s.open_cells)
    top, bottom = min(r for r, _ in s.open_cells), max(r for r, _ in s.open_cells)
    return {(r, c) for r in range(top - rows, bottom + rows + 1) for c in range(near_col - cols, near_col)}


def decoy_stage(no, pool, count):
    opens, kind = rules.blocks_leave(no)
    s = gate_stage(no, [], 0, kind, opens)
    s.margin = difficulty_margin(no)
    s.kept_clear = wait_room(s)
    placed = 0
    for _ in range(400):
        if placed >= 12:
            break
        p = s.rng.choice((100, 110, 200, 310, 950, 1, 2, 520, 580))
        n = len(s.enemies)
        if s.try_place(p, (0.5, 1.2)):
            s.enemies[n]["kind"] = 9
            placed += 1
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


def starts47(no, pool, count):
    s = Stage(no)
    s.margin = difficulty_margin(no)
    spots = [(2, 2), (2, 37), (30, 2), (30, 37), (12, 20), (45, 20), (2, 20), (20, 37), (20, 2)]
    for i, (c, r) in enumerate(spots):
        s.start(c, r, 1 if i == 0 else 0)
    s.start_choices = spots
    s.goal(57, 20)
    s.goal(57, 2)
    random_walls(s, 16, near([(r, c) for c, r in spots] + [(20, 57), (2, 57)], 2))
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


def push_stage(no, pool, count):
    """Stage 48: kind-8 blocks close the turns of a winding corridor; each must be pushed into its pocket."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    s.no_boost = True
    for r in range(s.rows):
        for c in range(s.cols):
            s.block(r, c, 4)
    way = []
    # corridor: right along a row to a turn, pushable at the turn, pocket beyond it, then down
    r, c = 3, 2
    turns = [(3, 14), (9, 25), (15, 40), (22, 52), (30, 30), (36, 50)]
    for i, (tr, tc) in enumerate(turns):
        step = 1 if tc > c else -1
        for cc in range(c, tc + step, step):
            way.append((r, cc))
        pocket = (tr if False else r, tc + step)
        for cell in way[-(abs(tc - c) + 1):]:
            s.blocks.pop(cell, None)
        s.blocks.pop(pocket, None)
        s.block(r, tc, 8)
        nr = turns[i + 1][0] if i + 1 < len(turns) else 38
        for rr in range(r + 1, nr + 1):
            s.blocks.pop((rr, tc), None)
            way.append((rr, tc))
        r, c = nr, tc
    last = (r, c)
    for cc in range(c, 58):
        s.blocks.pop((r, cc), None)
    s.start(2, 3)
    s.goal(57, r)
    s.open_cells = {(tr, tc) for tr, tc in turns}
    slots = carve_slots(s, way, turns)
    slot_cells = {cl for _, _, _, cells in slots for cl in cells}
    # side rooms with balls beside the corridor, walled off from it and from its slots
    for (rr, cc) in [(8, 5), (14, 18), (20, 33), (27, 10), (33, 40), (6, 45), (26, 46), (16, 4)]:
        for dr in range(-2, 3):
            for dc in range(-3, 4):
                cell = (rr + dr, cc + dc)
                if cell in s.blocks and s.blocks[cell][0] == 4 and all(
                        (cell[0] + a, cell[1] + b) not in way and (cell[0] + a, cell[1] + b) not in slot_cells
                        for a in (-1, 0, 1) for b in (-1, 0, 1)):
                    s.blocks.pop(cell, None)
    s.forget_routes()
    # balls keep out of the slots: the blocks that cross the corridor run there
    sides = slot_cells - set(way)
    s.sweep |= sides
    guard_way(s, pool)
    s.scatter(pool, count, speeds=(0.5, 1.2))
    s.sweep -= sides
    s.slots = slots[::HARBOUR_BLOCK_EVERY]
    return s


def harbour_blocks(s):
    """Stage 48: a block in each chosen slot, added once the way is known."""
    rng = random.Random(9000 + s.no)
    for home, dx, dy, cells in s.slots:
        cross_block(s, home, dx, dy, rng.choice(HARBOUR_BLOCK_SPEEDS), cells)


HARBOUR_SLOT_EVERY = 5     # cells of a straight stretch of the corridor between two slots
HARBOUR_SLOT_CLEAR = 3     # cells kept free of slots after and before each turn
HARBOUR_BLOCK_EVERY = 2    # every how many slots along the corridor a block crosses it
HARBOUR_BLOCK_SPEEDS = (0.9, 1.1, 1.3)


def carve_slots(s, way, turns):
    """Stage 48: slots two cells deep on both sides of the corridor's straight stretches, where a
    block shuttling across the corridor closes it now and then (the blocks come with the way)."""
    corners = {(r, c) for r, c in turns}
    on_way = set(way)
    slots = []
    last = -HARBOUR_SLOT_EVERY
    for i in range(1, len(way) - 1):
        (r0, c0), (r, c), (r1, c1) = way[i - 1], way[i], way[i + 1]
        if min(abs(r - tr) + abs(c - tc) for tr, tc in corners | {way[0], way[-1]}) < HARBOUR_SLOT_CLEAR:
            continue
        if i - last < HARBOUR_SLOT_EVERY:
            continue
        if r0 == r == r1:
            home, dx, dy = (r - 2, c), 0, 1
        elif c0 == c == c1:
            home, dx, dy = (r, c - 2), 1, 0
        else:
            continue
        cells = [(home[0] + dy * k, home[1] + dx * k) for k in range(5)]
        sides = [cl for cl in cells if cl != (r, c)]
        if any(not s.inside(*cl) or s.blocks.get(cl, [None])[0] != 4 for cl in sides):
            continue
        # walled all round but for the corridor: a slot opens no short cut to a room or another stretch
        if any(n not in s.blocks and n not in cells and n not in on_way for n in near(sides, 1)):
            continue
        for cl in sides:
            s.blocks.pop(cl, None)
        slots.append((home, dx, dy, cells))
        last = i
    return slots


def holes_stage(no, pool, count):
    s = Stage(no)
    s.margin = 12
    for hx, hy in BLACK_HOLES:
        for r in range(s.rows):
            for c in range(s.cols):
                if math.hypot(cell_x(c) + 15 - hx, cell_y(r) + 15 - hy) < 95:
                    s.extra_blocked.add((r, c))
    s.start(1, 20)
    s.goal(58, 30)
    for i, p in enumerate((661, 662, 663, 664, 665, 661, 662, 663, 664, 665)):
        hx, hy = BLACK_HOLES[(i * 3) % 20]
        for _ in range(20):
            a = s.rng.uniform(0, 2 * math.pi)
            if s.add(p, hx + 55 * math.cos(a), hy + 55 * math.sin(a), round(s.rng.uniform(0.3, 0.6), 2)):
                break
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


FINALE_SECTION = 60       # columns per section of the finale
FINALE_FIRST = 4          # column where the first section begins


def finale_door(s, c0, k):
    """A full-height wall with one door; balls turn in the rooms before and after it."""
    door = 6 + (k * 11) % 26
    for r in range(s.rows):
        if not door <= r < door + 5:
            s.block(r, c0 + 30, WALL_KINDS[k % len(WALL_KINDS)])
    return [(r, c) for r in range(3, 38, 6) for c in range(c0 + 4, c0 + 58, 7) if c != c0 + 30]


def finale_pillars(s, c0, k):
    """A hall of square pillars; balls weave between them."""
    for r in range(4, 36, 8):
        for c in range(c0 + 6, c0 + 56, 10):
            s.wall(r, c, r + 1, c + 1, WALL_KINDS[(k + r) % len(WALL_KINDS)])
    return [(r, c) for r in range(8, 36, 8) for c in range(c0 + 3, c0 + 58, 5)]


def finale_lanes(s, c0, k):
    """Three lanes split by two long walls; pushers and bouncers run between the walls."""
    for row in (13, 26):
        s.wall(row, c0 + 6, row, c0 + 54, WALL_KINDS[k % len(WALL_KINDS)])
        s.wall(row - 3, c0 + 6, row + 3, c0 + 6, WALL_KINDS[k % len(WALL_KINDS)])
    return [(r, c) for r in (4, 9, 17, 22, 30, 35) for c in range(c0 + 9, c0 + 54, 6)]


def finale_shuttles(s, c0, k):
    """Blocks shuttle up and down across the whole width; balls keep to the rows between them."""
    for i, c in enumerate(range(c0 + 8, c0 + 56, 12)):
        s.mover(4 + (i * 9 + k * 5) % 28, c, 5, 1.5, [0, 90, 0, -90])
    return [(r, c) for r in range(3, 38, 5) for c in range(c0 + 4, c0 + 58, 12)]


FINALE_MOTIFS = (finale_door, finale_pillars, finale_lanes, finale_shuttles)
FINALE_TIMED = [730, 731, 732, 735, 900, 910, 935]


def finale(no):
    """The finale: fifteen sections of the way's motifs, one after another (a door, a pillar hall,
    three lanes, a belt of shuttles), each with its balls on designed spots, clock-timed balls
    among them, one big ball (kind 15) and one kind-20 ball per section."""
    s = Stage(no)
    s.margin = 3
    s.start(1, 20)
    s.goal(928, 20)
    sections = []
    for k in range(15):
        c0 = FINALE_FIRST + FINALE_SECTION * k
        sections.append((c0, FINALE_MOTIFS[k % len(FINALE_MOTIFS)](s, c0, k)))
    s.forget_routes()
    pool = [p for p in INTRO[:150] if p not in WAVES]
    for k, (c0, spots) in enumerate(sections):
        mid = (cell_x(c0 + 30) + 15, cell_y(20) + 15)
        for dr in (0, -10, 10, -16, 16):
            if s.add((100, 110, 115, 310, 580)[k % 5], mid[0] + 45, mid[1] + 30 * dr, 0.6, scale=2.5, kind=15):
                break
        for dr in (-12, 12, -6, 6, 0):
            if s.add((2, 1, 200, 950, 700)[k % 5], mid[0] - 255, mid[1] + 30 * dr, 1.0, kind=20,
                     legs=[60, 0, 0, 60, -60, 0, 0, -60, 0, 0]):
                break
        order = sorted(spots, key=lambda rc: ((rc[0] * 7 + rc[1] * 3 + k) % 11, rc))
        centres = [(cell_x(c) + 15, cell_y(r) + 15) for r, c in order]
        share = pool[(k * 10) % len(pool):] + pool[:(k * 10) % len(pool)]
        s.place(FINALE_TIMED + share, centres, 19, fresh=FINALE_TIMED)
    guard_way(s, pool)
    return s


def test_stage():
    s = Stage(0)
    s.start(3, 10)
    s.start(5, 16, 0)
    s.goal(26, 10)
    s.goal(10, 4, 1)
    s.goal(20, 15, 1)
    s.wall(2, 14, 8, 14, 1)
    s.wall(12, 14, 17, 14, 2)
    s.wall(6, 20, 6, 24, 4)
    s.block(14, 8, 5, 1.0, [60, 0, -60, 0] + [0] * 6)
    return s


# ---------------------------------------------------------------- building every stage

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
    intro_stages = [n for n in range(1, 50) if n not in (46, 49)]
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


def build_stage(no, fresh, pool):
    """Stage `no` laid out by the builder its design row names."""
    builder = DESIGNS[no].builder
    if builder == "lesson":
        return lessons.build(no, Stage, cell_x, cell_y, BOX_1602)
    count = DESIGNS[no].ball_count or max(enemy_count(no), len(fresh) + 2)
    opens, kind = rules.blocks_leave(no)
    builders = {"gate": lambda: gate_stage(no, pool, count, kind, opens),
                "vanishing": lambda: vanishing_stage(no, pool, count),
                "map": lambda: map_stage(no, pool, count, fresh),
                "lanes": lambda: lanes_stage(no, pool, count, fresh),
                "rings": lambda: ring_stage(no, pool, count), "guard": lambda: guard_stage(no, pool, count),
                "box44": lambda: box44_stage(no, pool, count), "decoy": lambda: decoy_stage(no, pool, count),
                "race": lambda: race_stage(no, list(DESIGNS[no].race_pool)),
                "starts": lambda: starts47(no, pool, count), "harbour": lambda: push_stage(no, pool, count),
                "holes": lambda: holes_stage(no, pool, count), "finale": lambda: finale(no)}
    return builders[builder]()


def build_all(only=None):
    pools = plan_pools()
    stages = {0: test_stage()}
    for no in range(1, 51):
        if only is not None and no not in only:
            continue
        print("building", no, flush=True)
        fresh, pool = pools[no]
        s = build_stage(no, fresh, pool)
        got = {e["pattern"] for e in s.enemies}
        s.fresh = [p for p in fresh if p in got]
        if len(s.fresh) < len(fresh):
            print("stage %d: %d balls; new patterns it had no room for: %s"
                  % (no, len(s.enemies), [p for p in fresh if p not in got]), flush=True)
        stages[no] = s
    return stages


def num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    text = ("%d" % v) if isinstance(v, int) else ("%.4f" % v).rstrip("0").rstrip(".")
    assert len(text) <= 9, text
    return text


def write_stage(s, out):
    files = {
        "start": ["column,row,kind (1 = the UFO's start)"] + ["%d,%d,%d" % t for t in s.starts],
        "goal": ["column,row,link (0 = goal, n = warp pair n)"] + ["%d,%d,%d" % t for t in s.goals],
        "enemy": ["kind,x,y,speed,pattern,scale,delay,leg0x,leg0y,leg1x,leg1y,leg2x,leg2y,leg3x,leg3y,leg4x,leg4y"]
        + [",".join(num(v) for v in [e["kind"], e["cx"] - ORIGIN_X, e["cy"] - ORIGIN_Y, float(e["speed"]),
                                      e["pattern"], float(e["scale"]), e["delay"]] + [float(l) for l in e["legs"]])
           for e in s.enemies],
        "block": ["kind,column,row,speed,leg0x,leg0y,leg1x,leg1y,leg2x,leg2y,leg3x,leg3y,leg4x,leg4y"]
        + [",".join(num(v) for v in [b[0], c, r, float(b[1])] + [float(l) for l in b[2]])
           for (r, c), b in sorted(s.blocks.items())],
    }
    for kind, lines in files.items():
        os.makedirs(os.path.join(out, kind), exist_ok=True)
        with open(os.path.join(out, kind, "stage%d.csv" % s.no), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def replay_text(no, seed, inputs):
    seq = [0] * rules.first_move(no) + inputs
    # the goal is touched in the last frame of the walk
    lines = ["lumivane-replay 1", "start stage %d" % no, "slot 0", "seed %d" % seed,
             "expect cleared %d" % len(seq), "frames"]
    i = 0
    while i < len(seq):
        j = i
        while j < len(seq) and seq[j] == seq[i]:
            j += 1
        word = "".join(k for k in "RLUDZX" if seq[i] & KEYS[k]) or "."
        lines.append("%d %s" % (j - i, word))
        i = j
    lines.append("end")
    return "\n".join(lines) + "\n", len(seq)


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
        if no == 47:
            for k, st in enumerate(s.start_choices):
                inputs = walk(s, s.route(st), st)
                text, n = replay_text(no, SEEDS_47.get(k, 1), inputs)
                with open(os.path.join(replays, "stage47-start%d.replay" % k), "w") as f:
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


# seeds whose first random start is entry k of stage 47's start file
SEEDS_47 = {0: 27, 1: 20, 2: 40, 3: 4, 4: 7, 5: 1, 6: 2, 7: 19, 8: 16}


IDEAS = {
    0: "Practice room: the UFO alone with a few walls, a moving block, a warp pair and a goal; no clock.",
    1: "First flight: an open field to learn steering; the only balls live in a walled box (x 600-930, "
       "y 400-640) where random-heading balls (1602) and rebounding movers (10) bounce off its walls, and "
       "straight movers and small circlers (1, 2, 100, 101, 105) keep to the edges. Fly round the box.",
    8: "Serpentine: two long walls with gaps at alternate ends make the way sweep the whole field, "
       "past circlers (166-170) parked along each lane. Introduces a long way and the patience it asks.",
    10: "The box again, harder: the walled box of stage 1 with more random-heading balls (1602) and three "
        "rebounding movers (10), and shuttles (950, 955) and ellipses (310, 311) on the open field beside it.",
    24: "Glass bridge: a double wall of glass (kind 3) splits the field; wait in the near half while "
        "pulsing drifters (820, 830) rove, until the glass lets the UFO through at play frame 800 (the "
        "balls still rebound off it), then cross.",
    25: "Shattered moon: the glass wall (kind 3) breaks early, at play frame 150: a short wait at the "
        "glass, then a dash across a field of rolling waves (610-614).",
    29: "Fading path: the glass wall (kind 3) fades at play frame 430; meanwhile a ring of big circlers "
        "(1211-1215) turns quickly right in front of it and must be dodged in place, then the way opens.",
    30: "Gravity gate: the UFO starts caged; at play frame 430 every block vanishes for the UFO (the balls "
        "still rebound off them), opening both cages; circlers (1215-1218) turn outside, and rebounding "
        "movers (10) roam between the cages, each rebound off a wall sending them on a new heading across "
        "the way.",
    39: "Event horizon: the serpentine of stage 8 again, harder: three walls make a longer way down "
        "narrower lanes, past more balls, those in the middle of each lane alternating with others turning "
        "close to its walls, and blinkers standing on the lanes themselves.",
    41: "Great expanse: the first big field: three giant circles (120-122) ring the middle, and the way "
        "runs from the left edge to the right one straight through all three rings: cross them between "
        "their balls. Shooters (1611 from the bottom, 1612 from the top) fly the whole height of the "
        "field across the way, on a new heading every trip.",
    42: "Star nursery: the rings of stage 41, harder: the largest circles (123-125) with a warp pair that "
        "shortens the way, and shooters (1611, 1612) falling and rising.",
    43: "Wandering moons: a guard (1500) follows the UFO along the zone x 1530-1800, y 655-850 where the "
        "goal waits: draw it aside, then slip past. Introduces a ball that reacts to the player.",
    44: "Lost satellite: a walled box over x 1230-1740, y 220-1270 holds balls (1601) and rebounding movers "
        "whose rebounds follow its walls; the way runs round it while blocks shuttle across the way.",
    45: "Saucer parade: decoy UFOs (enemy kind 9) roam among the balls, and a wall of gates (kind 7) holds "
        "the UFO until play frame 800: tell the decoys from the real dangers while waiting in the room "
        "before the gates, which no ball sweeps.",
    46: "The chaser: a race against the rival (kind 10, pattern 230) along a maze built from its own route, "
        "with warp pairs where it teleports; reach the goal before it reaches the top. The balls stand "
        "still while the UFO is in the bottom row.",
    47: "Darkest night: the spotlight; nine start cells, one picked at random on each try, each with its "
        "own fair way to one of two goals: read a new start every time.",
    48: "Block harbour: a winding corridor whose every turn is closed by a pushable block (kind 8); push "
        "each into its pocket, with balls in side rooms off the corridor. Its straight stretches have "
        "slots in both walls, and in every other slot a block runs to and fro across the corridor.",
    49: "Black hole sea: black and white holes at their fixed places; spiral balls (661-665) wind round the "
        "black holes and their pull bends the UFO's course. Steer against the pull.",
    50: "Lumivane: the finale, 40 x 930 cells: a run of minutes through fifteen sections that bring "
        "back the way's motifs in turn (a wall with one door, a pillar hall, three lanes, a belt of "
        "shuttling blocks), each with a big ball (kind 15), a kind-20 ball and clock-timed balls "
        "(730-735, 900, 910, 935) among the others; a miss restarts every ball and moving block.",
}


def write_design(stages):
    uses = collections.defaultdict(list)
    for no, s in sorted(stages.items()):
        for e in s.enemies:
            if no not in uses[e["pattern"]]:
                uses[e["pattern"]].append(no)
    lines = ["# Stage design", "",
             "Written by tools/stages/generate.py from each stage's designed shape (the maps in "
             "tools/stages/shapes.py, or the stage's own function for the special stages): walls, start, goal "
             "and warps first, then a ball on each designed spot where everything it can ever sweep stays "
             "inside the field and leaves a safe way from the start to the goal; the replays in replays/ walk "
             "that way. Stages 1-10 are lessons laid out by hand instead (tools/stages/lessons.py), one idea "
             "each with the balls where the lesson wants them; lumivane-solve finds their replays. Each stage "
             "teaches its new patterns alone before later stages combine them. Margins between the way and the "
             "balls shrink from 9 pixels on stage 11 to 2 on the last stages.", "",
             "Time limits (stages.csv) are computed by tools/stages/time_limits.py from the replays' clear "
             "frames.", "", "## Stages", ""]
    for no, s in sorted(stages.items()):
        idea = s.idea if no in lessons.LESSONS else SHAPES[no]["idea"] if no in SHAPES else IDEAS[no]
        if no not in SHAPES and s.crossings:
            idea += " Blocks shuttle across the way itself: slip past between their trips."
        if no in BESIDE_WAY and no >= 41:
            idea += " Balls turn on spots beside the way itself and sweep across it: cross on their beat."
        if no not in SHAPES and s.timed:
            idea += " Blinkers (%s) stand on the way: pass while they are dark." % " ".join(
                str(e["pattern"]) for e in s.timed)
        fresh = getattr(s, "fresh", [])
        if fresh:
            idea += " New patterns: " + " ".join(str(p) for p in sorted(fresh)) + "."
        lines.append("- Stage %d: %s" % (no, idea))
    lines += ["", "## Where each pattern is used", ""]
    for p in catalogue():
        lines.append("- %d: %s" % (p, ", ".join("stage %d" % n for n in uses.get(p, [])) or "NOT USED"))
    with open(os.path.join(HERE, "DESIGN.md"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
