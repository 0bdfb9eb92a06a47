"""The high-contrast ball look, checked as players with the common colour-vision
deficiencies see it: every picture is put over the play field, simulated for
protanopia, deuteranopia and tritanopia (and normal sight), and measured.

- rim: the contrast ratio (as for non-text content, at least 3:1) between the
  brightest part of the ball and the field;
- edge: the ratio between a ball's fill and the dark edge around it;
- shape: a ball that can hit is filled at its centre, one that cannot is a
  hollow ring, whatever the colours.

Usage: contrast.py DATA_DIR   (exit status 1 when a figure falls short)
"""
import sys

import numpy as np
from PIL import Image

# Full-severity simulation matrices in linear RGB (Machado, Oliveira and Fernandes, 2009).
SIGHTS = {
    "normal": np.eye(3),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}
MIN_RIM = 3.0
MIN_EDGE = 3.0
CELL = 20


def linear(srgb):
    c = srgb / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def luminance(lin):
    return lin[..., 0] * 0.2126 + lin[..., 1] * 0.7152 + lin[..., 2] * 0.0722


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def seen(rgb, sight):
    return np.clip(linear(rgb) @ SIGHTS[sight].T, 0, 1)


def field_colour(data):
    img = np.array(Image.open(data + "/背景/background2.png").convert("RGB")).astype(float)
    h, w, _ = img.shape
    return np.median(img[h // 4:3 * h // 4, w // 4:3 * w // 4].reshape(-1, 3), axis=0)


def cells(data):
    sheet = np.array(Image.open(data + "/操作/ボール.png").convert("RGBA")).astype(float)
    for k in range(9):
        r, c = divmod(k, 3)
        yield "ball %d" % k, sheet[r * CELL:(r + 1) * CELL, c * CELL:(c + 1) * CELL]
    yield "ring", np.array(Image.open(data + "/操作/輪.png").convert("RGBA")).astype(float)


def centre_cover(cell):
    yy, xx = np.mgrid[0:CELL, 0:CELL]
    inner = (xx - CELL / 2 + 0.5) ** 2 + (yy - CELL / 2 + 0.5) ** 2 <= (CELL * 0.22) ** 2
    return float((cell[..., 3][inner] > 128).mean())


def main(data):
    field = field_colour(data)
    failed = []
    worst = {"rim": 99.0, "edge": 99.0}
    for name, cell in cells(data):
        opaque = cell[..., 3] > 200
        cover = centre_cover(cell)
        harmful = name != "ring"
        if harmful and cover < 0.8 or not harmful and cover > 0.1:
            failed.append("%s: centre %.0f %% filled" % (name, 100 * cover))
        line = "%-7s centre %3.0f %% filled" % (name, 100 * cover)
        for sight in SIGHTS:
            lum = luminance(seen(cell[..., :3][opaque], sight))
            field_lum = float(luminance(seen(field[None, :], sight))[0])
            rim = ratio(float(lum.max()), field_lum)
            worst["rim"] = min(worst["rim"], rim)
            line += "  %s rim %.1f" % (sight[:4], rim)
            if rim < MIN_RIM:
                failed.append("%s, %s: rim %.2f" % (name, sight, rim))
            if harmful:
                # the fill (the brightest tenth of the inner pixels) against the darkest edge
                edge = ratio(float(np.percentile(lum, 90)), float(lum.min()))
                worst["edge"] = min(worst["edge"], edge)
                if edge < MIN_EDGE:
                    failed.append("%s, %s: edge %.2f" % (name, sight, edge))
        print(line)
    print("field %s; lowest rim contrast %.1f:1, lowest fill-to-edge contrast %.1f:1 (at least %.0f:1)"
          % (tuple(int(v) for v in field), worst["rim"], worst["edge"], MIN_RIM))
    # For comparison: the normal look's balls against the field, as each sight sees them.
    normal = np.array(Image.open(data + "/ボール/enemy.png").convert("RGBA")).astype(float)
    for sight in SIGHTS:
        lows = []
        for k in range(9):
            r, c = divmod(k, 3)
            cell = normal[r * CELL:(r + 1) * CELL, c * CELL:(c + 1) * CELL]
            body = cell[..., :3][cell[..., 3] > 200]
            field_lum = float(luminance(seen(field[None, :], sight))[0])
            lows.append(ratio(float(np.median(luminance(seen(body, sight)))), field_lum))
        print("normal look, %s: ball bodies %.1f:1 to %.1f:1 against the field" % (sight, min(lows), max(lows)))
    for f in failed:
        print("FAIL " + f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/data"))
