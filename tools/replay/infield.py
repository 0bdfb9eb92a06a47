#!/usr/bin/env python3
"""What of the world shows outside the play area on screen, per frame of every replay.

Runs each replay through the replay runner with its record of platform calls and
reads, frame by frame, where each ball, black or white hole and block was drawn on
the screen (with the scroll already applied, as the game draws them) and what was
drawn over it later in the same frame. A draw counts as outside where its picture's
rectangle leaves the play area (60, 100)-(960, 700), or on a dark stage the
spotlight's square, and that part is not covered by a later opaque draw (a picture
drawn without transparency, a JPEG picture, a filled box): what counts is what is
on the screen at the end of the frame.

    infield.py [--runner PATH] [--data DIR] [--enforce] [--jobs N] REPLAY...

Prints, over all replays and for every stage with anything outside: the ball-frames
with any pixel showing outside, the hole pixels and the block-frames showing
outside, and beside them what was drawn outside before the covering (what the
stage's content itself puts past the edge). Exits 1 with --enforce when anything
shows outside, and whenever a run fails.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

PLAY_AREA = (60, 100, 960, 700)
SCREEN = (0, 0, 1024, 768)
BALL_FOLDER = "data/ボール/"
PLAYER_PICTURE = "data/ボール/UFO.png"   # also the picture of some stages' balls
PLAYER_PUFF = "data/エフェクト/光1.png"  # the UFO's trail, drawn just before the UFO
BALL_SMOKE = "data/エフェクト/煙1.png"   # the trail of a chasing ball
HOLES = ("data/背景/ブラックホール.png", "data/背景/ホワイトホール.png")
BLOCKS = "data/ブロック/block.jpg"
SPOTLIGHT = "data/背景/マスク"
PICTURE_DRAWS = ("DrawGraph", "DrawTurnGraph", "DrawRotaGraph", "DrawRectGraph")


def subtract(pieces, cover):
    """The parts of the rectangles `pieces` (x0, y0, x1, y1) that lie outside `cover`."""
    cx0, cy0, cx1, cy1 = cover
    left = []
    for piece in pieces:
        x0, y0, x1, y1 = piece
        if x1 <= cx0 or x0 >= cx1 or y1 <= cy0 or y0 >= cy1:
            left.append(piece)
            continue
        if y0 < cy0:
            left.append((x0, y0, x1, cy0))
        if y1 > cy1:
            left.append((x0, cy1, x1, y1))
        top, bottom = max(y0, cy0), min(y1, cy1)
        if x0 < cx0:
            left.append((x0, top, cx0, bottom))
        if x1 > cx1:
            left.append((cx1, top, x1, bottom))
    return left


def area(pieces):
    return sum(max(0, x1 - x0) * max(0, y1 - y0) for x0, y0, x1, y1 in pieces)


def intersect(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


class Draw:
    """One picture or box drawn: its screen rectangle, what it shows and whether it hides what is below."""

    __slots__ = ("what", "rect", "covers")

    def __init__(self, what, rect, covers):
        self.what = what
        self.rect = rect
        self.covers = covers


def parse_draw(words):
    """A Draw from the words of one call line, or None for a call that draws nothing."""
    name = words[1]
    if name == "DrawBox":
        a = [float(v) for v in words[words.index("args") + 1:words.index("args") + 7]]
        x0, x1 = sorted((a[0], a[2]))
        y0, y1 = sorted((a[1], a[3]))
        return Draw("box", (x0, y0, x1, y1), a[5] != 0)
    if name not in PICTURE_DRAWS or len(words) < 4 or words[2] != "file":
        return None
    picture = words[3]
    at = words.index("rect")
    w, h = float(words[at + 3]), float(words[at + 4])
    args = words.index("args")
    a = [float(v) for v in words[args + 1:words.index("bright")]]
    if name == "DrawRotaGraph":
        scale = a[2]
        w, h = w * scale, h * scale
        x0, y0, transparent = a[0] - w / 2, a[1] - h / 2, a[5]
        if a[3] != 0:  # turned: the bounding square of any turn
            side = (w * w + h * h) ** 0.5
            x0, y0, w, h = a[0] - side / 2, a[1] - side / 2, side, side
    elif name == "DrawRectGraph":
        x0, y0, w, h, transparent = a[0], a[1], a[4], a[5], a[7]
    else:
        x0, y0, transparent = a[0], a[1], a[3]
    rect = (x0, y0, x0 + w, y0 + h)
    covers = (transparent == 0 or picture.endswith(".jpg")) and (name != "DrawRotaGraph" or a[3] == 0)
    return Draw(picture, rect, covers)


class Tally:
    """Counts of one stage: drawn and showing outside."""

    def __init__(self):
        self.ball_frames = 0
        self.balls_drawn_out = 0
        self.balls_shown_out = 0
        self.hole_pixels_drawn_out = 0
        self.hole_pixels_shown_out = 0
        self.blocks_drawn_out = 0
        self.blocks_shown_out = 0
        self.play_frames = 0

    def add(self, other):
        for key, value in vars(other).items():
            setattr(self, key, getattr(self, key) + value)

    def shown(self):
        return self.balls_shown_out + self.hole_pixels_shown_out + self.blocks_shown_out


def classify(draws):
    """Marks the player's own UFO picture, which shares its file with some balls."""
    kinds = []
    after_puff = False
    for d in draws:
        kind = None
        if d.what == PLAYER_PICTURE and after_puff:
            kind = "player"
        elif d.what.startswith(BALL_FOLDER) or d.what == BALL_SMOKE:
            kind = "ball"
        elif d.what in HOLES:
            kind = "hole"
        elif d.what == BLOCKS:
            kind = "block"
        after_puff = d.what == PLAYER_PUFF
        kinds.append(kind)
    return kinds


def count_frame(draws, tally):
    """Adds one frame of the play screen to `tally`."""
    tally.play_frames += 1
    allowed = PLAY_AREA
    for d in draws:
        if d.what.startswith(SPOTLIGHT):
            allowed = intersect(allowed, d.rect)
    kinds = classify(draws)
    for i, (d, kind) in enumerate(zip(draws, kinds)):
        if kind in (None, "player"):
            continue
        # Blocks and holes only count against the play area; the dark field hides balls only.
        if kind == "ball":
            tally.ball_frames += 1
        on_screen = intersect(d.rect, SCREEN)
        if on_screen[0] >= on_screen[2] or on_screen[1] >= on_screen[3]:
            continue
        pieces = subtract([on_screen], allowed if kind == "ball" else PLAY_AREA)
        if area(pieces) <= 0:
            continue
        drawn = area(pieces)
        for later in draws[i + 1:]:
            if later.covers:
                pieces = subtract(pieces, later.rect)
                if not pieces:
                    break
        shown = area(pieces)
        if kind == "ball":
            tally.balls_drawn_out += 1
            tally.balls_shown_out += shown > 0
        elif kind == "hole":
            tally.hole_pixels_drawn_out += round(drawn)
            tally.hole_pixels_shown_out += round(shown)
        else:
            tally.blocks_drawn_out += 1
            tally.blocks_shown_out += shown > 0


def count_calls(lines):
    """A Tally of one run's call record (one line per call, each starting with its frame)."""
    tally = Tally()
    frame = None
    draws = []
    play_screen = False

    def finish():
        if play_screen:
            count_frame(draws, tally)

    for line in lines:
        words = line.split(" ")
        if len(words) < 2:
            continue
        if words[0] != frame:
            finish()
            frame, draws, play_screen = words[0], [], False
        if not words[1].startswith("Draw"):
            continue
        d = parse_draw(words)
        if d is None:
            continue
        if d.what == "data/背景/background2.png":
            play_screen = True
        draws.append(d)
    finish()
    return tally


def stage_of(replay):
    with open(replay, encoding="utf-8") as text:
        for line in text:
            found = re.match(r"start stage (\d+)", line)
            if found:
                return int(found.group(1))
            if line.startswith("frames"):
                break
    return 0


def measure(runner, data, replay):
    with tempfile.TemporaryDirectory() as scratch:
        calls = os.path.join(scratch, "calls")
        os.mkfifo(calls)
        args = [runner, "--calls", calls, replay]
        if data:
            args[1:1] = ["--data", data]
        run = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        with open(calls, encoding="utf-8") as lines:
            tally = count_calls(lines)
        output = run.communicate()[0]
        return replay, tally, run.returncode, output


def report_line(label, t):
    return (f"{label}: {t.balls_shown_out} of {t.ball_frames} ball-frames show outside "
            f"(drawn outside {t.balls_drawn_out}), {t.hole_pixels_shown_out} hole pixels "
            f"(drawn {t.hole_pixels_drawn_out}), {t.blocks_shown_out} block-frames "
            f"(drawn {t.blocks_drawn_out})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default="build/tools/replay/lumivane-replay")
    parser.add_argument("--data", default="")
    parser.add_argument("--enforce", action="store_true", help="fail when anything shows outside")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("replays", nargs="+")
    options = parser.parse_args()

    by_stage = {}
    failed = []
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for replay, tally, code, output in pool.map(
            lambda r: measure(options.runner, options.data, r), options.replays
        ):
            if code != 0:
                failed.append(f"{os.path.basename(replay)}: {output.strip()}")
            by_stage.setdefault(stage_of(replay), Tally()).add(tally)

    total = Tally()
    for tally in by_stage.values():
        total.add(tally)
    print(report_line(f"in-field over {len(options.replays)} replays, {total.play_frames} play frames", total))
    for stage, tally in sorted(by_stage.items()):
        drawn = tally.balls_drawn_out + tally.hole_pixels_drawn_out + tally.blocks_drawn_out
        if drawn:
            print("  " + report_line(f"stage {stage}", tally))
    for line in failed:
        print(f"run failed: {line}")
    if failed:
        return 1
    if total.shown():
        if options.enforce:
            print("in-field: FAILED, the world shows outside the play area")
            return 1
        print("in-field: the world shows outside the play area (reported only)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
