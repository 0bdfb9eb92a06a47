"""The first ten stages: one lesson each, laid out by hand, every ball where the lesson wants it.

Each lesson is one row of LESSONS: its idea, its map and its balls. The map is drawn as the player
sees it (walls round the border are added):

    #  wall (the stage's wall kind)      0-8  wall of that block kind
    S  the UFO's start                   G    goal
    A  warp pair 1 (both ends)           B    warp pair 2
    h  a block shuttling right 90 px     v    a block shuttling down 90 px
    H  a block shuttling right 150 px    V    a block shuttling down 150 px
    .  open floor

A row written `*[row] * n` stands n times over, OPEN for a row of open floor.

A ball is (pattern, column, row, speed[, kind[, dx, dy]]): it starts on the middle of that cell,
moved by dx, dy pixels. The balls are set where they stand, with no check against the way: the
lesson is the ball the way must meet, and lumivane-solve finds the input that clears the stage
(tools/stages/remake.sh).
"""
from generator.geometry import cell_x, cell_y
from generator.maps import draw_map
from generator.reach import BOX_1602
from generator.stage import Stage

OPEN = "." * 28  # a row of open floor


def crack(first, last, corners, start, goal):
    """A map whose columns `first` to `last` are solid rock but for a crack one cell wide along the
    (row, column) corners, each leg straight; the start and goal cells as (row, column)."""
    rows = [["#" if first <= c <= last else "." for c in range(28)] for _ in range(18)]
    for (r0, c0), (r1, c1) in zip(corners, corners[1:]):
        for r in range(min(r0, r1), max(r0, r1) + 1):
            for c in range(min(c0, c1), max(c0, c1) + 1):
                rows[r][c] = "."
    rows[start[0]][start[1]] = "S"
    rows[goal[0]][goal[1]] = "G"
    return ["".join(line) for line in rows]


def box_map(wall=None, start=(16, 1), goal=(1, 26)):
    """A map with the walled box that holds the 1602 balls' rebounds in the lower right (its walls
    kind 6), and one more wall: stage 10's under the top lane, which leaves the way up the left
    side, or the (column, first row, last row) of an upright one. Start and goal as (row, column)."""
    rows = [["." for _ in range(28)] for _ in range(18)]
    if wall is None:
        for c in range(5, 28):
            rows[5][c] = "#"
    else:
        for r in range(wall[1], wall[2] + 1):
            rows[r][wall[0]] = "#"
    for r in range(8, 18):
        for c in (16, 27):
            rows[r][c] = "6"
    for c in range(16, 28):
        rows[8][c] = "6"
    rows[start[0]][start[1]] = "S"
    rows[goal[0]][goal[1]] = "G"
    return ["".join(line) for line in rows]


def lesson(no, idea, kind, rows, balls):
    assert len(rows) == 18, (no, len(rows))
    for r, line in enumerate(rows):
        assert len(line) == 28, (no, r, len(line), line)
    return no, dict(idea=idea, kind=kind, rows=["#" * 30] + ["#" + line + "#" for line in rows] + ["#" * 30],
                    balls=balls)


LESSONS = dict([
    lesson(1, "Round the wall: a wall stands across the field between the start and the goal; go round "
              "it over the top or under the bottom and up beside the walled box, where random-heading balls "
              "(1602) and rebounding movers (10) bounce, past the circlers (100, 101, 105) turning beside "
              "both ends and the straight movers (1, 2) crossing the ways.", 1,
           box_map(wall=(13, 2, 15), start=(8, 1), goal=(4, 26)),
           [(100, 10, 4, 0.9, 0), (101, 18, 4, -0.9, 2), (105, 10, 15, 1.2, 4), (105, 22, 6, -1.2, 6),
            (1, 24, 2, 0.7, 1), (2, 8, 17, 0.8, 3)]
           + [(1602, c, r, v, 0) for c, r, v in ((20, 12, 1.2), (24, 14, 1.5), (22, 16, 1.0))]
           + [(10, c, r, 1.5, 3) for c, r in ((20, 11), (24, 13))]),
    lesson(2, "Wait for the slow ball: a thick wall with one door splits the field, and a slow ball (1) "
              "rides up and down a shaft inside the wall, through the door; wait beside the door until it "
              "has passed. Balls turn (108, 110) and run (3, 4) in both rooms.", 1, [
        *["............#.#............."] * 7,
        OPEN,
        ".S..........................",
        "............#.#............G",
        *["............#.#............."] * 8,
    ], [(1, 14, 6, 0.5, 3, 0, 5), (110, 7, 4, 0.8, 0), (110, 21, 15, -0.8, 5), (108, 7, 13, 1.0, 2),
        (108, 21, 5, 1.0, 6), (3, 18, 13, 1.1, 1), (4, 3, 14, 0.9, 7)]),
    lesson(3, "Through the warp: a wall splits the field with no door; the warp pair (A) is the only way "
              "across, and a circler (181) turns round the near warp: step in while it is on the far "
              "side. Straight movers (5) and circlers (182-184) turn beside the way.", 2, [
        *[".............#.............."] * 8,
        ".S...........#..............",
        *[".............#.............."] * 2,
        ".......A.....#..............",
        ".............#..............",
        ".............#........A.....",
        *[".............#.............."] * 2,
        ".............#.............G",
        ".............#..............",
    ], [(181, 8, 12, 0.8, 4), (182, 5, 5, 1.0, 1), (183, 20, 6, -1.0, 6), (184, 24, 16, 1.1, 2),
        (5, 17, 11, 0.8, 3)]),
    lesson(4, "Moving blocks: a corridor runs from the start to the goal and blocks (kind 5) shuttle across "
              "it from slots in its walls; slip past each between its trips. Circlers (185-189) turn in the "
              "rooms above and below.", 4, [
        *[OPEN] * 4,
        "....#########v############..",
        "....#....................#..",
        "S........................G..",
        "....#....................#..",
        "....######u##########u####..",
        *[OPEN] * 9,
    ], [(108, 18, 7, 0.5, 1, 0, -20), (185, 6, 2, 0.9, 0), (186, 14, 2, -0.9, 3), (187, 22, 2, 0.9, 5), (188, 8, 15, -1.0, 2),
        (189, 24, 15, 1.0, 7)]),
    lesson(5, "A circler's beat: the way runs down a wide hall where circlers (190-194) turn in its "
              "middle; pass each on the side it has just left.", 5, [
        *[OPEN] * 4,
        "############################",
        OPEN,
        "S...........................",
        *[OPEN] * 2,
        "...........................G",
        "############################",
        *[OPEN] * 7,
    ], [(190, 7, 8, 0.8, 1), (191, 13, 8, -0.8, 4), (192, 19, 8, 0.9, 6), (193, 25, 8, -0.9, 2),
        (194, 14, 15, 1.0, 0)]),
    lesson(6, "The turning gate: the goal's half of the field lies behind a wall whose one door is swept "
              "by balls turning on ellipses (300, 301) in its opening; wait for the gap and go through. "
              "Ellipses (430, 435) and a circler (195) turn beside the way.", 6, [
        *["..................#........."] * 8,
        ".S..........................",
        "...........................G",
        OPEN,
        *["..................#........."] * 7,
    ], [(300, 19, 10, 1.1, 2), (301, 19, 10, -0.9, 5), (430, 10, 5, 1.0, 0), (435, 10, 14, -1.0, 7),
        (195, 24, 5, 0.9, 3)]),
    lesson(7, "The fast lane: a lane of quick runners (2) crosses the field between two walls; its doors "
              "face each other, and the fast move (Z) carries the UFO across between two runners. "
              "Circlers (161-163) turn beside the doors.", 1, [
        OPEN,
        ".S..........................",
        *[OPEN] * 3,
        "#############..#############",
        *[OPEN] * 6,
        "#############..#############",
        *[OPEN] * 3,
        "...........................G",
        OPEN,
    ], [(2, 3, 7, 2.6, 1), (2, 25, 8, -2.2, 4), (2, 9, 9, 2.9, 6), (2, 20, 10, -2.4, 2), (2, 5, 11, 2.4, 0),
        (2, 27, 12, -2.7, 5), (2, 24, 9, -2.5, 7), (161, 9, 3, 0.9, 3), (162, 20, 3, -0.9, 7), (163, 20, 16, 1.0, 8)]),
    lesson(8, "The narrow crack: a crack one cell wide zigzags through a wall of rock from top to "
              "bottom of the field; the slow move (X) keeps the UFO off its sides. Circlers (166-170) turn "
              "on both sides of the rock.", 2,
           crack(6, 23, [(8, 6), (8, 10), (12, 10), (12, 15), (5, 15), (5, 19), (10, 19), (10, 23)],
                 start=(8, 1), goal=(10, 27)),
           [(166, 3, 3, 0.9, 1), (167, 4, 11, -0.9, 4, 0, 15), (168, 26, 4, 1.0, 6, 15, 0), (169, 26, 15, -1.0, 2, 15, 0),
            (170, 26, 8, 1.1, 5, 15, 20)]),
    lesson(9, "The long way: two long walls with their gaps at alternate ends make the way sweep the whole "
              "field; in each lane circlers (171-175) turn across it, so pass each on the side it has just "
              "left, and keep going: the clock is longer than the way.", 4, [
        ".S..........................",
        *[OPEN] * 4,
        "#######################.....",
        *[OPEN] * 5,
        ".....#######################",
        *[OPEN] * 5,
        "...........................G",
    ], [(171, 9, 3, 0.9, 1), (172, 19, 3, -0.9, 4, 0, 0), (173, 14, 9, 1.0, 6), (174, 8, 15, -1.0, 2, 0, 10),
        (175, 20, 15, 0.9, 0, 0, 10)]),
    lesson(10, "Everything at once: the walled box of the first stages' balls (1602 and rebounding movers, "
               "10) fills the lower right; the way climbs the left side past a walker (200) and shuttles "
               "(950, 955) that step out across it, then runs along the top past ellipses (310, 311) to the "
               "goal.", 6, box_map(), [
        (200, 3, 12, 0.9, 2), (950, 1, 8, 1.0, 5), (955, 5, 14, -1.0, 1, 5, 0), (311, 11, 3, 1.0, 4),
        (310, 20, 3, -1.3, 7), (100, 15, 3, 1.0, 6, 0, 15), (1, 25, 1, 0.8, 3, 0, 10)]
               + [(1602, c, r, v, 0) for c, r, v in ((20, 12, 1.2), (24, 14, 1.5), (22, 16, 1.0), (26, 12, 1.7),
                                                     (19, 15, 1.3))]
               + [(10, c, r, 1.5, 3) for c, r in ((20, 11), (23, 13), (26, 15))]),
])


def build(no):
    """Stage `no` laid out from its lesson: a stage object as the generator makes them."""
    plan = LESSONS[no]
    s = Stage(no)
    s.idea = plan["idea"]
    draw_map(s, plan["rows"], plan["kind"])
    for ball in plan["balls"]:
        pattern, c, r, speed = ball[:4]
        kind = ball[4] if len(ball) > 4 else 0
        dx, dy = ball[5:7] if len(ball) > 6 else (0, 0)
        box = BOX_1602 if pattern in (10, 1602) else None  # the walled box holds their rebounds
        placed = s.add(pattern, cell_x(c) + 15 + dx, cell_y(r) + 15 + dy, speed, kind=kind, box=box, check=False)
        assert placed, "stage %d: ball %s does not fit where it is drawn" % (no, ball)
    return s


if __name__ == "__main__":
    print(" ".join(str(no) for no in sorted(LESSONS)))  # the stages whose replays lumivane-solve finds
