"""A stage being laid out: its blocks, start, goals and balls, the area each ball can ever sweep,
and the routes that stay clear of it."""
import collections
import heapq
import math
import os
import random

from .geometry import CELL, ORIGIN_X, ORIGIN_Y, ROOT, cell_x, cell_y, grid_size, near
from .pools import BALL_SPEEDS, BALL_SPEEDS_USUAL, WAY_KEEP, WAY_RING, way_quota
from .reach import BOUNCERS, CIRCLES, CURVES, EDGE_RUNNERS, PULSE, PUSHERS, SHUTTLES, STILL, WALKERS, WAVES, curve_family, curve_offset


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
