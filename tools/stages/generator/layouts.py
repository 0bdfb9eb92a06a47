"""The builders of the stages' shapes: maps, lanes, gates and the special stages' own layouts."""
import math

from designs import chosen
import game_rules as rules
from shapes import SHAPES

from .geometry import CELL, ORIGIN_X, ORIGIN_Y, cell_x, cell_y, near
from .maps import draw_map
from .pools import INTRO, WALL_KINDS, difficulty_margin
from .reach import BOX_1601, EDGE_RUNNERS, STILL, WAVES, curve_family
from .stage import BLACK_HOLES, Stage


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


def map_stage(no, pool, count, fresh=()):
    """A stage drawn as a map in shapes.py: walls, start, goal, warps, moving blocks and ball spots."""
    shape = SHAPES[no]
    s = Stage(no)
    s.margin = difficulty_margin(no)
    spots, centres = draw_map(s, shape["rows"], shape["kind"])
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
    """The serpentine: long walls (block kind 1) at the rows of the design row, their gaps at
    alternate ends; balls parked along each lane."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    kind = 1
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


def giant_rings(no, start, goal, big):
    """Giant circles (the patterns `big`) round the middle of the field; start and goal as
    (column, row)."""
    s = Stage(no)
    s.margin = difficulty_margin(no)
    s.start(*start)
    s.goal(*goal)
    cx, cy = 975, 715
    for k, p in enumerate(big):
        s.add(p, cx, cy, round(0.035 - 0.004 * k, 3), kind=k + 2, check=False)
    s.forget_routes()
    return s


def rings_across_stage(no, pool, count):
    """The way runs from the left edge to the right one straight through all three rings."""
    s = giant_rings(no, (2, 21), (57, 18), (120, 121, 122))
    shooters_across(s)
    guard_way(s, pool)
    s.scatter(pool, count)
    return s


def rings_inside_stage(no, pool, count):
    """The way lies inside the rings, with walls and a warp pair across it."""
    s = giant_rings(no, (20, 21), (40, 18), (123, 124, 125))
    for p in (1611, 1612, 1611, 1612):
        for _ in range(200):
            y = s.rng.randint(330, 420) if p == 1611 else s.rng.randint(1080, 1160)
            if s.add(p, s.rng.randint(700, 1250), y, round(s.rng.uniform(1.0, 2.0), 2)):
                break
    random_walls(s, 8, near([(21, 20), (18, 40)], 2))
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


def starts_stage(no, pool, count):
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


HARBOUR_SLOT_EVERY = 5     # cells of a straight stretch of the corridor between two slots
HARBOUR_SLOT_CLEAR = 3     # cells kept free of slots after and before each turn
HARBOUR_BLOCK_EVERY = 2    # every how many slots along the corridor a block crosses it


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
