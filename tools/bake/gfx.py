"""Drawing helpers shared by every picture of the data folder.

Everything is drawn in code: gradients, glows, shaded balls, stars and text in
the DejaVu fonts. Shapes are drawn at a higher resolution and scaled down so
their edges are smooth.
"""
import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
FONT_REGULAR = FONT_DIR + "DejaVuSans.ttf"

# One palette for the whole game.
NAVY_TOP = (6, 9, 28)
NAVY_BOTTOM = (20, 16, 52)
CYAN = (94, 240, 255)
GOLD = (255, 211, 92)
MAGENTA = (255, 94, 200)
WHITE = (255, 255, 255)
DIM = (120, 132, 176)
PANEL = (14, 20, 52)

SS = 4  # supersampling factor for shapes

_font_cache = {}


def font(size, bold=True):
    key = (size, bold)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size)
    return _font_cache[key]


def new(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), colour)


def vertical_gradient(w, h, top, bottom):
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    a = np.array(top, dtype=np.float32)[None, None, :]
    b = np.array(bottom, dtype=np.float32)[None, None, :]
    rows = a * (1 - t) + b * t
    arr = np.broadcast_to(rows, (h, w, len(top))).astype(np.uint8)
    return Image.fromarray(np.ascontiguousarray(arr), "RGB" if len(top) == 3 else "RGBA")


def radial_glow(size, colour, power=2.0, alpha=255):
    """A soft round glow: full colour in the middle fading to clear at the rim."""
    yy, xx = np.mgrid[0:size, 0:size].astype(np.float32)
    c = (size - 1) / 2.0
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (size / 2.0)
    a = np.clip(1.0 - d, 0.0, 1.0) ** power * alpha
    arr = np.zeros((size, size, 4), np.uint8)
    arr[..., 0], arr[..., 1], arr[..., 2] = colour[:3]
    arr[..., 3] = a.astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def paste(dst, src, xy):
    """Alpha-composite src onto dst with its top-left corner at xy."""
    layer = new(*dst.size)
    layer.paste(src, (int(xy[0]), int(xy[1])))
    dst.alpha_composite(layer) if dst.mode == "RGBA" else dst.paste(src, (int(xy[0]), int(xy[1])), src)


def paste_centre(dst, src, cx, cy):
    paste(dst, src, (int(cx - src.width / 2), int(cy - src.height / 2)))


def space(w, h, seed, stars=700, nebula=True, top=NAVY_TOP, bottom=NAVY_BOTTOM):
    """Deep space: a dark gradient, soft nebula clouds and stars of several sizes."""
    rng = random.Random(seed)
    img = vertical_gradient(w, h, top, bottom).convert("RGBA")
    if nebula:
        cloud = new(w // 4, h // 4)
        d = ImageDraw.Draw(cloud)
        for _ in range(14):
            cx, cy = rng.uniform(0, w / 4), rng.uniform(0, h / 4)
            r = rng.uniform(20, 70)
            col = rng.choice([(90, 40, 160), (30, 90, 170), (150, 40, 130), (20, 120, 150)])
            d.ellipse((cx - r, cy - r * 0.7, cx + r, cy + r * 0.7), fill=col + (rng.randint(30, 60),))
        cloud = cloud.filter(ImageFilter.GaussianBlur(18)).resize((w, h), Image.BILINEAR)
        img.alpha_composite(cloud)
    arr = np.array(img)
    for _ in range(stars):
        x, y = rng.randrange(w), rng.randrange(h)
        b = rng.random() ** 3
        tint = rng.choice([(255, 255, 255), (200, 220, 255), (255, 240, 210), (210, 255, 250)])
        v = 90 + 165 * b
        for c in range(3):
            arr[y, x, c] = max(arr[y, x, c], int(tint[c] * v / 255))
    img = Image.fromarray(arr, "RGBA")
    for _ in range(stars // 60):
        s = rng.choice([9, 11, 15])
        g = sparkle(s, rng.choice([WHITE, (200, 230, 255), (255, 236, 200)]))
        paste_centre(img, g, rng.randrange(w), rng.randrange(h))
    return img


def sparkle(size, colour, alpha=255):
    """A small four-pointed twinkle with a round glow."""
    s = size * SS
    img = new(s, s)
    c = s / 2
    d = ImageDraw.Draw(img)
    w = s * 0.09
    d.polygon([(c, 0), (c + w, c - w), (s, c), (c + w, c + w), (c, s), (c - w, c + w), (0, c), (c - w, c - w)],
              fill=colour + (alpha,))
    img = img.resize((size, size), Image.LANCZOS)
    glow = radial_glow(size, colour, power=2.5, alpha=int(alpha * 0.8))
    glow.alpha_composite(img)
    return glow


def star_polygon(cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_icon(size, fill, edge=None, glow=True, inner=0.45):
    """A five-pointed star with a light edge and a soft glow."""
    s = size * SS
    img = new(s, s)
    d = ImageDraw.Draw(img)
    m = s * (0.14 if glow else 0.04)
    pts = star_polygon(s / 2, s / 2 + s * 0.03, s / 2 - m, (s / 2 - m) * inner)
    d.polygon(pts, fill=fill + (255,))
    if edge:
        d.line(pts + [pts[0]], fill=edge + (255,), width=max(1, s // 28), joint="curve")
    # a lighter upper half gives the star some volume
    hl = new(s, s)
    ImageDraw.Draw(hl).polygon(star_polygon(s / 2, s / 2 - s * 0.02, (s / 2 - m) * 0.55, (s / 2 - m) * 0.25),
                               fill=(255, 255, 255, 90))
    img.alpha_composite(hl)
    img = img.resize((size, size), Image.LANCZOS)
    if not glow:
        return img
    out = radial_glow(size, fill, power=3, alpha=150)
    out.alpha_composite(img)
    return out


def text_layer(size, s, px, colour, bold=True, anchor="mm", xy=None, stroke=0, stroke_colour=(0, 0, 0)):
    img = new(*size)
    d = ImageDraw.Draw(img)
    if xy is None:
        xy = (size[0] / 2, size[1] / 2)
    d.text(xy, s, font=font(px, bold), fill=colour + (255,) if len(colour) == 3 else colour, anchor=anchor,
           stroke_width=stroke, stroke_fill=stroke_colour)
    return img


def glow_text(dst, xy, s, px, colour, glow=None, anchor="mm", bold=True, glow_radius=6, glow_strength=2,
              stroke=0, stroke_colour=(0, 0, 0), gradient=None):
    """Text with an optional coloured glow behind it and an optional vertical colour gradient."""
    if glow:
        g = text_layer(dst.size, s, px, glow, bold, anchor, xy, stroke=max(stroke, 2), stroke_colour=glow)
        g = g.filter(ImageFilter.GaussianBlur(glow_radius))
        for _ in range(glow_strength):
            dst.alpha_composite(g)
    t = text_layer(dst.size, s, px, colour, bold, anchor, xy, stroke=stroke, stroke_colour=stroke_colour)
    if gradient:
        bbox = t.getbbox()
        if bbox:
            top, bottom = gradient
            grad = vertical_gradient(dst.width, bbox[3] - bbox[1], top, bottom).convert("RGBA")
            full = new(*dst.size)
            full.paste(grad, (0, bbox[1]))
            arr = np.array(full)
            tarr = np.array(t)
            # keep the stroke colour where the text has no fill: blend by luminance of the plain render
            fill_mask = (np.abs(tarr[..., :3].astype(int) - np.array(colour[:3])).sum(axis=2) < 60)
            tarr[fill_mask, :3] = arr[fill_mask, :3]
            t = Image.fromarray(tarr, "RGBA")
    dst.alpha_composite(t)


def fit_px(s, width, px, bold=True):
    """The largest font size up to px at which s fits in width pixels."""
    while px > 6 and font(px, bold).getlength(s) > width:
        px -= 1
    return px


def rounded_panel(w, h, radius, fill, edge=None, edge_width=2, glow=None):
    s = SS
    img = new(w * s, h * s)
    d = ImageDraw.Draw(img)
    m = (6 if glow else 0) * s
    d.rounded_rectangle((m, m, w * s - 1 - m, h * s - 1 - m), radius * s, fill=fill,
                        outline=edge, width=edge_width * s if edge else 0)
    img = img.resize((w, h), Image.LANCZOS)
    if glow:
        g = new(w, h)
        ImageDraw.Draw(g).rounded_rectangle((6, 6, w - 7, h - 7), radius, outline=glow + (200,), width=3)
        g = g.filter(ImageFilter.GaussianBlur(4))
        g.alpha_composite(img)
        img = g
    return img


def shaded_ball(size, colour, rim=None, shine=True):
    """A glossy ball lit from the upper left: the enemies' look."""
    s = size * SS
    yy, xx = np.mgrid[0:s, 0:s].astype(np.float32)
    c = s / 2.0 - 0.5
    r = s / 2.0 - SS * 0.6
    nx, ny = (xx - c) / r, (yy - c) / r
    d2 = nx * nx + ny * ny
    nz = np.sqrt(np.clip(1.0 - d2, 0, 1))
    lx, ly, lz = -0.45, -0.55, 0.70
    diff = np.clip(nx * lx + ny * ly + nz * lz, 0, 1)
    base = np.array(colour, np.float32) / 255.0
    shade = 0.35 + 0.75 * diff
    rgb = base[None, None, :] * shade[..., None]
    if rim is None:
        rim = tuple(min(255, int(v * 0.5 + 127)) for v in colour)
    rim_w = np.clip((np.sqrt(d2) - 0.78) / 0.22, 0, 1) ** 2
    rgb = rgb * (1 - rim_w[..., None] * 0.5) + (np.array(rim, np.float32) / 255.0) * rim_w[..., None] * 0.5
    if shine:
        hx, hy = (nx + 0.38) / 0.32, (ny + 0.42) / 0.22
        glint = np.clip(1.0 - (hx * hx + hy * hy), 0, 1) ** 1.5
        rgb = rgb + glint[..., None] * 0.85
    rgb = np.clip(rgb, 0, 1)
    alpha = np.clip((1.0 - np.sqrt(d2)) * r / SS + 0.5, 0, 1)
    arr = np.zeros((s, s, 4), np.float32)
    arr[..., :3] = rgb * 255
    arr[..., 3] = np.where(d2 <= 1.08, alpha * 255, 0)
    img = Image.fromarray(arr.astype(np.uint8), "RGBA")
    return img.resize((size, size), Image.LANCZOS)


def bevel_block(size, colour, pattern=None, seed=0):
    """A solid square block with a raised bevel; pattern adds a face decoration."""
    img = Image.new("RGB", (size, size), colour)
    d = ImageDraw.Draw(img)
    light = tuple(min(255, int(v * 1.45 + 30)) for v in colour)
    dark = tuple(int(v * 0.45) for v in colour)
    mid_dark = tuple(int(v * 0.7) for v in colour)
    b = max(3, size // 8)
    d.polygon([(0, 0), (size, 0), (size - b, b), (b, b), (b, size - b), (0, size)], fill=light)
    d.polygon([(size, size), (0, size), (b, size - b), (size - b, size - b), (size - b, b), (size, 0)], fill=dark)
    face = vertical_gradient(size - 2 * b, size - 2 * b, tuple(min(255, int(v * 1.15)) for v in colour), mid_dark)
    img.paste(face, (b, b))
    d = ImageDraw.Draw(img)
    if pattern:
        pattern(d, size, b, light, dark, random.Random(seed))
    d.rectangle((0, 0, size - 1, size - 1), outline=tuple(int(v * 0.3) for v in colour))
    return img


def blend(a, b, t):
    return tuple(int(a[i] * (1 - t) + b[i] * t) for i in range(3))
