"""Where the field lies on the screen and the cells' coordinates."""
import os
import struct

import game_rules as rules


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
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


def near(cells, radius=1):
    out = set()
    for r, c in cells:
        for dr in range(-radius, radius + 1):
            for dc in range(-radius, radius + 1):
                out.add((r + dr, c + dc))
    return out
