"""Stage screenshots: the play area of each stage at its start, in the sizes the
stage select (normal) and the staff roll (enlarged) show.

The game's own drawing code renders them: the tool is run as
TOOL <data dir> <stage> <out.png>  and writes the whole 1024 x 768 play screen shortly
after the stage's start; the play area (60,100)-(960,700) is cut out of it. A failing
tool fails the screenshot, so a broken stage is never hidden behind a stand-in.
"""
import os
import subprocess

from PIL import Image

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


def render(data_dir, stage, tool):
    """The 900 x 600 picture of a stage's play area, drawn by the game's own code."""
    tmp = os.path.join(data_dir, ".shot-%d.png" % stage)
    run = subprocess.run([tool, data_dir, str(stage), tmp], timeout=60,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if run.returncode != 0:
        raise RuntimeError("screenshot %d: %s failed: %s"
                           % (stage, tool, run.stderr.decode(errors="replace").strip()))
    img = Image.open(tmp).convert("RGBA")
    img.load()
    os.remove(tmp)
    if img.size == (1024, 768):
        img = img.crop((60, 100, 960, 700))
    if img.size != FIELD:
        raise RuntimeError("screenshot %d: the tool wrote a %dx%d picture" % ((stage,) + img.size))
    return img


def save_both(img, normal_path, large_path):
    rgb = img.convert("RGB")
    rgb.resize(L.SHOT_LARGE, Image.LANCZOS).save(large_path, quality=90)
    rgb.resize(L.SHOT_NORMAL, Image.LANCZOS).save(normal_path, quality=90)

