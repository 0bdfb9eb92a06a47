"""Stage screenshots: the play area of each stage at its start, in the sizes the
stage select (normal) and the staff roll (enlarged) show.

The build passes --shot-tool so that the game's own drawing code renders them: the
tool is run as  TOOL <data dir> <stage> <out.png>  and writes the whole 1024 x 768
play screen shortly after the stage's start; the play area (60,100)-(960,700) is cut
out of it. Without the tool, or when it fails, the stage files are drawn here in
simple form (grid, blocks, markers, balls), or a placeholder when a stage has no
files yet.
"""
import os
import subprocess
import sys

from PIL import Image

import gfx
import layout as L

FIELD = (900, 600)


def read_records(path, fields):
    """Records of a stage file: the header line skipped, fields split on ',' or line feeds."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return []
    nl = data.find(b"\n")
    if nl < 0:
        return []
    body = data[nl + 1:].replace(b"\n", b",").split(b",")
    if body and body[-1].strip() == b"":
        body = body[:-1]
    out = []
    for i in range(0, len(body) - fields + 1, fields):
        rec = []
        for b in body[i:i + fields]:
            try:
                rec.append(float(b.strip() or 0))
            except ValueError:
                rec.append(0.0)
        out.append(rec)
    return out


def stage_paths(data_dir, stage):
    base = os.path.join(data_dir, "ステージ情報")
    return {k: os.path.join(base, k, "stage%d.csv" % stage) for k in ("start", "goal", "enemy", "block")}


def draw_stage(data_dir, stage, sheets):
    paths = stage_paths(data_dir, stage)
    if not any(os.path.exists(p) for p in paths.values()):
        return None
    starts = read_records(paths["start"], 3)
    goals = read_records(paths["goal"], 3)
    enemies = read_records(paths["enemy"], 17)
    blocks = read_records(paths["block"], 14)
    # look at the stage around the UFO's home cell, as the play screen does at the start
    home = next((s for s in reversed(starts) if int(s[2]) == 1), starts[0] if starts else [0, 0, 1])
    rows, cols = (20, 30) if stage <= 40 else (40, 60 if stage < 50 else 930)
    sx = min(max(0, home[0] * 30 + 15 - FIELD[0] / 2), cols * 30 - FIELD[0])
    sy = min(max(0, home[1] * 30 + 15 - FIELD[1] / 2), rows * 30 - FIELD[1])
    img = sheets["backdrop"].crop((60, 100, 960, 700)).convert("RGBA")
    img.alpha_composite(sheets["field"])

    def put(pic, wx, wy):
        x, y = int(wx - sx), int(wy - sy)
        if -pic.width < x < FIELD[0] and -pic.height < y < FIELD[1]:
            img.paste(pic, (x, y), pic if pic.mode == "RGBA" else None)

    for s in starts:
        put(sheets["markers"][0], s[0] * 30, s[1] * 30)
    for g in goals:
        put(sheets["markers"][1 if int(g[2]) == 0 else 2], g[0] * 30, g[1] * 30)
    for b in blocks:
        k = int(b[0])
        if 0 <= k < 9:
            put(sheets["blocks"][k], b[1] * 30, b[2] * 30)
    for e in enemies:
        k, scale = int(e[0]), e[5] or 1.0
        pic = sheets["enemies"][k] if 0 <= k < 9 else sheets["ufo"]
        if scale != 1.0 and scale > 0:
            size = max(2, int(20 * scale))
            pic = pic.resize((size, size), Image.LANCZOS)
        put(pic, e[1] - 10 * scale + 10, e[2] - 10 * scale + 10)
    if starts:
        put(sheets["ufo"], home[0] * 30 + 4, home[1] * 30 + 7)
    return img


def placeholder(stage, sheets):
    img = sheets["backdrop"].crop((60, 100, 960, 700)).convert("RGBA")
    img.alpha_composite(sheets["field"])
    gfx.glow_text(img, (450, 280), "STAGE %d" % stage, 110, (220, 235, 255), glow=(60, 140, 255), glow_radius=10)
    gfx.glow_text(img, (450, 390), "coming soon", 48, (150, 170, 220), bold=False)
    return img


def load_sheets(data_dir):
    def cells(path, w, h, n, across):
        sheet = Image.open(os.path.join(data_dir, path)).convert("RGBA")
        return [sheet.crop(((i % across) * w, (i // across) * h, (i % across + 1) * w, (i // across + 1) * h))
                for i in range(n)]
    return {
        "backdrop": Image.open(os.path.join(data_dir, "背景/background1.jpg")).convert("RGBA"),
        "field": Image.open(os.path.join(data_dir, "背景/background2.png")).convert("RGBA"),
        "blocks": [c.convert("RGB") for c in cells("ブロック/block.jpg", 30, 30, 9, 3)],
        "markers": [c.convert("RGB") for c in cells("ブロック/sgw.jpg", 30, 30, 3, 3)],
        "enemies": cells("ボール/enemy.png", 20, 20, 9, 3),
        "ufo": Image.open(os.path.join(data_dir, "ボール/UFO.png")).convert("RGBA"),
    }


def render(data_dir, stage, tool=None):
    """The 900 x 600 picture of a stage's play area."""
    if tool:
        tmp = os.path.join(data_dir, ".shot-%d.png" % stage)
        try:
            subprocess.run([tool, data_dir, str(stage), tmp], check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            img = Image.open(tmp).convert("RGBA")
            img.load()
            os.remove(tmp)
            if img.size == (1024, 768):
                img = img.crop((60, 100, 960, 700))
            if img.size == FIELD:
                return img
            print("screenshot %d: the tool wrote a %dx%d picture; drawing it here instead" % ((stage,) + img.size),
                  file=sys.stderr)
        except (OSError, subprocess.SubprocessError) as e:
            detail = getattr(e, "stderr", b"") or b""
            print("screenshot %d: the tool failed (%s %s); drawing it here instead"
                  % (stage, e, detail.decode(errors="replace").strip()), file=sys.stderr)
    sheets = load_sheets(data_dir)
    return draw_stage(data_dir, stage, sheets) or placeholder(stage, sheets)


def save_both(img, normal_path, large_path):
    rgb = img.convert("RGB")
    rgb.resize(L.SHOT_LARGE, Image.LANCZOS).save(large_path, quality=90)
    rgb.resize(L.SHOT_NORMAL, Image.LANCZOS).save(normal_path, quality=90)

