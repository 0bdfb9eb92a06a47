"""Pictures of the controls: a text sheet for the lines the game puts together
itself (key names, the options screen, the hints), the pad's own buttons for
each family of pads, and the options screen's backdrop."""
from PIL import ImageDraw, ImageFont

import gfx
from gfx import CYAN, GOLD, WHITE, new

FONT_MONO = gfx.FONT_DIR + "DejaVuSansMono-Bold.ttf"

# The text sheet: printable ASCII from 32, 19 cells across; the game draws
# each character as its cell (layout shared with src/game/TextLine.cpp).
TEXT_CELL = (13, 24)
TEXT_ACROSS = 19
TEXT_FIRST, TEXT_LAST = 32, 126

# The pad's buttons, in the order of the PAD_BUTTON_* bits.
BUTTONS = ["south", "east", "west", "north", "back", "start", "lshoulder", "rshoulder",
           "up", "down", "left", "right"]
BUTTON_CELL = 26
FAMILIES = ["generic", "letters", "shapes", "swapped"]

# Letters and colours of the four face buttons (south, east, west, north) per family.
FACE = {
    "generic": [("1", (200, 205, 220)), ("2", (200, 205, 220)), ("3", (200, 205, 220)), ("4", (200, 205, 220))],
    "letters": [("A", (96, 200, 80)), ("B", (230, 70, 60)), ("X", (70, 130, 235)), ("Y", (240, 200, 40))],
    "shapes": [("cross", (120, 160, 240)), ("circle", (240, 90, 90)), ("square", (230, 120, 200)),
                    ("triangle", (80, 210, 170))],
    "swapped": [("B", (210, 210, 220)), ("A", (210, 210, 220)), ("Y", (210, 210, 220)), ("X", (210, 210, 220))],
}
SMALL = {
    "generic": ["SEL", "STA", "L", "R"],
    "letters": ["VIEW", "MENU", "LB", "RB"],
    "shapes": ["SHR", "OPT", "L1", "R1"],
    "swapped": ["-", "+", "L", "R"],
}


def text_sheet():
    w, h = TEXT_CELL
    count = TEXT_LAST - TEXT_FIRST + 1
    rows = (count + TEXT_ACROSS - 1) // TEXT_ACROSS
    sheet = new(w * TEXT_ACROSS, h * rows)
    font = ImageFont.truetype(FONT_MONO, 19)
    d = ImageDraw.Draw(sheet)
    for i in range(count):
        x, y = (i % TEXT_ACROSS) * w, (i // TEXT_ACROSS) * h
        d.text((x + w / 2, y + h / 2 + 1), chr(TEXT_FIRST + i), font=font, fill=WHITE + (255,), anchor="mm",
               stroke_width=1, stroke_fill=(10, 14, 40, 255))
    return sheet


def face_symbol(d, kind, cx, cy, r, colour):
    width = max(2, int(r / 4))
    if kind == "cross":
        d.line((cx - r, cy - r, cx + r, cy + r), fill=colour, width=width)
        d.line((cx - r, cy + r, cx + r, cy - r), fill=colour, width=width)
    elif kind == "circle":
        d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=colour, width=width)
    elif kind == "square":
        d.rectangle((cx - r, cy - r, cx + r, cy + r), outline=colour, width=width)
    else:  # triangle
        d.polygon((cx, cy - r, cx + r, cy + r * 0.8, cx - r, cy + r * 0.8), outline=colour, width=width)


def button_cell(family, button):
    s = gfx.SS
    size = BUTTON_CELL * s
    img = new(size, size)
    d = ImageDraw.Draw(img)
    c = size / 2
    m = 1 * s
    index = BUTTONS.index(button)
    if index < 4:
        label, colour = FACE[family][index]
        d.ellipse((m, m, size - m, size - m), fill=(24, 28, 44, 255), outline=colour + (255,), width=2 * s)
        if label in ("cross", "circle", "square", "triangle"):
            face_symbol(d, label, c, c, size * 0.22, colour + (255,))
        else:
            font = ImageFont.truetype(gfx.FONT_BOLD, int(size * 0.55))
            d.text((c, c + s), label, font=font, fill=colour + (255,), anchor="mm")
    elif index < 8:
        label = SMALL[family][index - 4]
        d.rounded_rectangle((m, size * 0.2, size - m, size * 0.8), radius=6 * s, fill=(24, 28, 44, 255),
                            outline=(200, 205, 225, 255), width=2 * s)
        font = ImageFont.truetype(gfx.FONT_BOLD, int(size * (0.36 if len(label) < 3 else 0.27)))
        d.text((c, c + s), label, font=font, fill=WHITE + (255,), anchor="mm")
    else:  # the D-pad with the pressed arm lit
        arm = size * 0.18
        d.rectangle((c - arm, m, c + arm, size - m), fill=(60, 64, 84, 255))
        d.rectangle((m, c - arm, size - m, c + arm), fill=(60, 64, 84, 255))
        lit = {"up": (c - arm, m, c + arm, c - arm), "down": (c - arm, c + arm, c + arm, size - m),
               "left": (m, c - arm, c - arm, c + arm), "right": (c + arm, c - arm, size - m, c + arm)}[button]
        d.rectangle(lit, fill=GOLD + (255,))
    return img.resize((BUTTON_CELL, BUTTON_CELL), resample=3)


def button_sheet():
    """One row per family (numbered, lettered, shaped, letters swapped), one cell per button."""
    sheet = new(BUTTON_CELL * len(BUTTONS), BUTTON_CELL * len(FAMILIES))
    for r, family in enumerate(FAMILIES):
        for k, button in enumerate(BUTTONS):
            sheet.paste(button_cell(family, button), (k * BUTTON_CELL, r * BUTTON_CELL))
    return sheet


def options_background():
    img = gfx.space(1024, 768, seed=41)
    gfx.glow_text(img, (512, 52), "CONTROLS AND OPTIONS", 44, WHITE, glow=(60, 160, 255), anchor="mm",
                  glow_radius=6, stroke=2, stroke_colour=(20, 30, 90))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((60, 96, 964, 720), radius=14, fill=(10, 14, 42, 220), outline=(80, 120, 220, 200), width=2)
    return img.convert("RGB")


def hint_plate():
    """The plate a hint line is drawn on, over the hint baked into a screen."""
    img = new(1024, 30)
    ImageDraw.Draw(img).rectangle((0, 0, 1023, 29), fill=(8, 10, 30, 255))
    return img


# The balls' colours by kind, as the normal look has them (pictures.ENEMY_COLOURS).
BALL_COLOURS = [(255, 70, 70), (255, 150, 40), (255, 230, 60), (90, 230, 90), (60, 220, 240),
                (70, 120, 255), (180, 90, 255), (255, 100, 200), (235, 235, 245)]
BALL = 20


def spiked(d, c, r_out, r_in, points, **kw):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / points - math.pi / 2
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(pts, **kw)


def contrast_ball(colour):
    """A ball that can hit: a filled eight-point star with a white rim and a black
    edge inside it, so its shape and outline stand out on any field, in any colour."""
    s = gfx.SS * 2
    size = BALL * s
    img = new(size, size)
    d = ImageDraw.Draw(img)
    c = size / 2
    spiked(d, c, size * 0.5, size * 0.33, 8, fill=(255, 255, 255, 255))
    spiked(d, c, size * 0.42, size * 0.27, 8, fill=(0, 0, 0, 255))
    spiked(d, c, size * 0.34, size * 0.21, 8, fill=colour + (255,))
    d.ellipse((c - size * 0.07, c - size * 0.07, c + size * 0.07, c + size * 0.07), fill=(0, 0, 0, 255))
    return img.resize((BALL, BALL), resample=3)


def contrast_balls():
    sheet = new(BALL * 3, BALL * 3)
    for k, colour in enumerate(BALL_COLOURS):
        sheet.paste(contrast_ball(colour), ((k % 3) * BALL, (k // 3) * BALL))
    return sheet


def harmless_ring():
    """A ball that cannot hit yet: a hollow ring of dashes, nothing inside."""
    import math
    s = gfx.SS * 2
    size = BALL * s
    img = new(size, size)
    d = ImageDraw.Draw(img)
    box = (size * 0.12, size * 0.12, size * 0.88, size * 0.88)
    for i in range(8):
        start = i * 45
        d.arc(box, start, start + 25, fill=(255, 255, 255, 255), width=int(size * 0.09))
    return img.resize((BALL, BALL), resample=3)


PICTURES = {
    "操作/ボール.png": contrast_balls,
    "操作/輪.png": harmless_ring,
    "操作/文字.png": text_sheet,
    "操作/ボタン.png": button_sheet,
    "操作/背景.jpg": options_background,
    "操作/下地.png": hint_plate,
}
