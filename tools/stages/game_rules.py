"""The game's rules that the stage tools lay stages out and walk routes by: the one place the
tools hold them. Every value here is the game's own; tools/stages/rules_agree.py asks the game
(lumivane-stage-rules-probe) for each of them and ./check fails when one differs.
"""

CELL = 30                    # pixels of a grid cell
ORIGIN_X, ORIGIN_Y = 60, 100  # world corner of the field's first cell
HOME_X, HOME_Y = 4, 7        # where in its cell a UFO set on a cell (home, a warp's far end) stands
UFO_SIZE = 16                # side of the UFO's square
START_FRAMES = 70            # the start sequence, before play begins
UFO_WAIT = 30                # play frames the UFO stands still after the start, unless its stage says
WARP_FREEZE = 30             # frames the UFO stands still after a warp
STRAIGHT, DIAGONAL = 2.0, 1.4  # pixels a frame the UFO flies, along an axis and on a slant
FAST, SLOW = 4.0, 1.0        # along an axis with the fast key, with the slow key

# The stages with rules of their own that the tools use: the UFO's wait, the play frame at which
# the blocks let the UFO through (and of which kind, -1 every kind), the black holes, and the box
# (x0, x1, y0, y1) whose lines the slanting balls rebound by.
UFO_WAITS = {13: 20}
BLOCKS_LEAVE = {24: (800, 3), 25: (150, 3), 29: (430, 3), 30: (430, -1), 45: (800, 7)}
HOLES = {49}
REBOUND_BOXES = {1: (600, 930, 400, 640), 10: (600, 930, 400, 640), 44: (1230, 1740, 220, 1270)}


def grid_size(no):
    """Rows and columns of stage `no`'s grid."""
    if no <= 40:
        return 20, 30
    return (40, 60) if no < 50 else (40, 930)


def ufo_wait(no):
    return UFO_WAITS.get(no, UFO_WAIT)


def first_move(no):
    """Frames of stage `no` before the UFO can first move: its start sequence and its wait."""
    return START_FRAMES + ufo_wait(no)


def blocks_leave(no):
    """(play frame, kind) at which stage `no`'s blocks let the UFO through; (0, -1): never."""
    return BLOCKS_LEAVE.get(no, (0, -1))


def stage_row(no):
    """Stage `no`'s rules as the probe names them."""
    rows, cols = grid_size(no)
    frame, kind = blocks_leave(no)
    box = REBOUND_BOXES.get(no)
    return dict(rows=rows, cols=cols, ufo_wait=ufo_wait(no), holes=int(no in HOLES), leave_frame=frame,
                leave_kind=kind, rebound=int(box is not None),
                rebound_x0=box[0] if box else 0, rebound_x1=box[1] if box else 0,
                rebound_y0=box[2] if box else 0, rebound_y1=box[3] if box else 0)


def constants():
    """The constants as the probe names them."""
    return dict(cell=CELL, field_left=ORIGIN_X, field_top=ORIGIN_Y, home_x=HOME_X, home_y=HOME_Y,
                ufo_size=UFO_SIZE, start_frames=START_FRAMES, warp_freeze=WARP_FREEZE, straight=STRAIGHT,
                diagonal=DIAGONAL, fast=FAST, slow=SLOW)
