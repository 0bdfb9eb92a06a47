"""The stage table (assets/stages/stages.csv) and what is made from it: the
song-number, difficulty and time-limit files, and the stage-name and
song-title picture strips that the stage select and the play screen cut."""
import csv
import os
import re

import gfx
import layout as L
from gfx import WHITE

STAGES = 50


class TableError(Exception):
    pass


def song_titles(music_dir):
    """Song number -> title, from the 'title:' line of each bgm<N>.song."""
    titles = {}
    for name in os.listdir(music_dir):
        m = re.fullmatch(r"bgm(\d+)\.song", name)
        if not m:
            continue
        with open(os.path.join(music_dir, name), encoding="utf-8") as f:
            for line in f:
                if line.startswith("title:"):
                    titles[int(m.group(1))] = line.split(":", 1)[1].strip()
                    break
    return titles


def read_stages(path, titles):
    rows = {}
    with open(path, encoding="utf-8", newline="") as f:
        for rec in csv.DictReader(f):
            try:
                s = int(rec["stage"])
                row = {"name": rec["name"].strip(), "song": int(rec["song"]),
                       "difficulty": int(rec["difficulty"]), "time": int(rec["time_limit"])}
            except (KeyError, ValueError, TypeError) as e:
                raise TableError("%s: bad row %r (%s)" % (path, rec, e))
            if not 1 <= s <= STAGES or s in rows:
                raise TableError("%s: stage %s out of range or repeated" % (path, rec["stage"]))
            if row["song"] not in titles:
                raise TableError("%s: stage %d names song %d, which has no bgm%d.song" % (path, s, row["song"], row["song"]))
            if not 1 <= row["difficulty"] <= 7:
                raise TableError("%s: stage %d difficulty must be 1..7" % (path, s))
            if not 0 <= row["time"] <= 999:
                raise TableError("%s: stage %d time limit must be 0..999 seconds" % (path, s))
            rows[s] = row
    missing = [s for s in range(1, STAGES + 1) if s not in rows]
    if missing:
        raise TableError("%s: stages missing: %s" % (path, missing))
    return [rows[s] for s in range(1, STAGES + 1)]


def number_file(values):
    # one value per line, each ended by a line feed so the last one counts too
    return "".join("%d\n" % v for v in values).encode("ascii")


def strip(cells, cell_size, px, colour, glow):
    w, h = cell_size
    sheet = gfx.new(w * 2, h * 25)
    for i, text in enumerate(cells):
        cell = gfx.new(w, h)
        size = gfx.fit_px(text, w - 12, px)
        gfx.glow_text(cell, (4, h / 2), text, size, colour, glow=glow, anchor="lm", glow_radius=3, glow_strength=1,
                      stroke=2, stroke_colour=(10, 16, 44))
        sheet.paste(cell, ((i % 2) * w, (i // 2) * h))
    return sheet


def stage_name_strip(stages):
    return strip([s["name"] for s in stages], L.STAGE_NAME, 32, WHITE, (60, 140, 255))


def song_name_strip(stages, titles):
    return strip([titles[s["song"]] for s in stages], L.SONG_NAME, 20, (190, 240, 255), None)
