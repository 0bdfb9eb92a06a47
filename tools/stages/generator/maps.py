"""Stages drawn as maps of letters, one a cell (the letters are listed in lessons.py)."""
from .geometry import cell_x, cell_y

# the moving blocks a map letter stands for: legs in pixels, and their speed
MOVERS = {"h": ([90, 0, -90, 0], 1.0), "v": ([0, 90, 0, -90], 1.0), "u": ([0, -90, 0, 90], 0.7),
          "H": ([150, 0, -150, 0], 1.2), "V": ([0, 150, 0, -150], 1.2)}
WARP_MARKS = {"A": 1, "B": 2}


def draw_map(s, rows, kind):
    """Lays the map `rows` on stage `s`, its walls of block `kind`. Returns the middles of the
    cells marked for a ball ("o") and for a ring's centre ("O"), in pixels."""
    spots, centres = [], []
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "#":
                s.block(r, c, kind)
            elif ch.isdigit():
                s.block(r, c, int(ch))
            elif ch == "S":
                s.start(c, r)
            elif ch == "G":
                s.goal(c, r)
            elif ch in WARP_MARKS:
                s.goal(c, r, WARP_MARKS[ch])
            elif ch in MOVERS:
                legs, speed = MOVERS[ch]
                s.mover(r, c, 5, speed, legs)
            elif ch == "o":
                spots.append((cell_x(c) + 15, cell_y(r) + 15))
            elif ch == "O":
                centres.append((cell_x(c) + 15, cell_y(r) + 15))
    return spots, centres
