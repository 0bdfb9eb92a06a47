#!/usr/bin/python3
"""A contact sheet of every stage's whole field, drawn by the game's own drawing code.

    sheet.py [--build DIR] [--out PNG]

For each stage 0..50, lumivane_shot --field renders every screen of the field
(a scrolling stage in as many screens as it takes); they are put together into the
whole field, scaled down and laid out with the stage's number and its idea from
assets/stages/DESIGN.md. Stage 50's long strip is cut into rows across the sheet.
The default output is build/stages-sheet.png.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gfx  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAY_AREA = (60, 100, 960, 700)   # the field's screen window, left top right bottom
EDGE = 3                          # pixels of the frame drawn over the play area's edge
THUMB_HEIGHT = 200                # every field is scaled to this height
COLUMNS = 6
THUMB_WIDTH = 300                 # a 30-column field at that height
GAP = 12
LABEL = 34                        # room for the two label lines above a field
BACKGROUND = (16, 18, 28)
TEXT = (230, 232, 240)
DIM_TEXT = (150, 156, 176)
STAGES = range(0, 51)


def ideas():
    found = {}
    try:
        with open(os.path.join(ROOT, "assets/stages/DESIGN.md"), encoding="utf-8") as design:
            for line in design:
                match = re.match(r"^\s*[-*]?\s*\**Stage (\d+)\**\s*[:.]\**\s*(.*)$", line)
                if match:
                    found[int(match.group(1))] = match.group(2).strip()
    except OSError:
        pass
    return found


def whole_field(shot, data, stage, scratch):
    """The stage's whole field as one picture, from the screens lumivane_shot drew."""
    folder = os.path.join(scratch, f"stage{stage}")
    run = subprocess.run([shot, "--field", data, str(stage), folder], capture_output=True, text=True)
    tiles = glob.glob(os.path.join(folder, "tile-*.png"))
    if run.returncode != 0 or not tiles:
        raise RuntimeError(f"stage {stage}: lumivane_shot failed: {run.stderr.strip()}")
    spots = []
    for path in tiles:
        sx, sy = (int(v) for v in re.search(r"tile-(\d+)-(\d+)\.png$", path).groups())
        spots.append((sx, sy, path))
    width = max(sx for sx, _, _ in spots) + PLAY_AREA[2] - PLAY_AREA[0]
    height = max(sy for _, sy, _ in spots) + PLAY_AREA[3] - PLAY_AREA[1]
    field = Image.new("RGB", (width, height))
    # The screens overlap, so each gives up the frame on its inner edges to its neighbours.
    for sx, sy, path in sorted(spots):
        with Image.open(path) as screen:
            view = screen.convert("RGB").crop(PLAY_AREA)
        left = EDGE if sx > 0 else 0
        top = EDGE if sy > 0 else 0
        right = view.width - (EDGE if sx + view.width < width else 0)
        bottom = view.height - (EDGE if sy + view.height < height else 0)
        field.paste(view.crop((left, top, right, bottom)), (sx + left, sy + top))
    return field


def fit(text, draw, font, width):
    if draw.textlength(text, font=font) <= width:
        return text
    while text and draw.textlength(text + "…", font=font) > width:
        text = text[:-1]
    return text.rstrip() + "…"


def layout(fields, idea):
    """Places the thumbnails in rows of COLUMNS; a field wider than one slot gets whole rows."""
    cell_w = THUMB_WIDTH + GAP
    sheet_w = COLUMNS * cell_w + GAP
    placed = []   # (stage, picture, x, y, label)
    x, y = GAP, GAP
    row_height = LABEL + THUMB_HEIGHT + GAP
    for stage, field in fields:
        scale = THUMB_HEIGHT / field.height
        thumb = field.resize((max(1, round(field.width * scale)), THUMB_HEIGHT), Image.LANCZOS)
        if thumb.width <= THUMB_WIDTH:
            if x + cell_w > sheet_w:
                x, y = GAP, y + row_height
            placed.append((stage, thumb, x, y))
            x += cell_w
            continue
        # A long field: cut into strips as wide as the sheet, one row each.
        if x != GAP:
            x, y = GAP, y + row_height
        strip_w = sheet_w - 2 * GAP
        for left in range(0, thumb.width, strip_w):
            placed.append((stage if left == 0 else None, thumb.crop((left, 0, min(left + strip_w, thumb.width),
                                                                     THUMB_HEIGHT)), x, y))
            y += row_height
    if x != GAP:
        y += row_height
    sheet = Image.new("RGB", (sheet_w, y), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    title_font = gfx.font(15)
    idea_font = gfx.font(11, bold=False)
    for stage, thumb, px, py in placed:
        sheet.paste(thumb, (px, py + LABEL))
        if stage is None:
            continue
        width = max(thumb.width, THUMB_WIDTH)
        draw.text((px, py), f"Stage {stage}", font=title_font, fill=TEXT)
        draw.text((px, py + 18), fit(idea.get(stage, ""), draw, idea_font, width), font=idea_font, fill=DIM_TEXT)
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--out", default="")
    parser.add_argument("--jobs", type=int, default=2)
    options = parser.parse_args()
    shot = os.path.join(options.build, "tools/bake/lumivane_shot")
    data = os.path.join(options.build, "data")
    out = options.out or os.path.join(options.build, "stages-sheet.png")
    with tempfile.TemporaryDirectory() as scratch:
        with ThreadPoolExecutor(max_workers=options.jobs) as pool:
            fields = list(zip(STAGES, pool.map(lambda s: whole_field(shot, data, s, scratch), STAGES)))
    layout(fields, ideas()).save(out)
    print(f"contact sheet of {len(fields)} stages written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
