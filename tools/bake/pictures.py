"""Every fixed picture of the data folder, one function per file.

Sizes and layouts follow the coordinates at which the game draws each picture;
layout.py holds those coordinates so the pictures and the previews agree.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import character
import gfx
import layout as L
from gfx import CYAN, DIM, GOLD, WHITE, new

# Enemy colours by kind 0..8: distinct, bright, readable on the dark field.
ENEMY_COLOURS = [
    (255, 70, 70),    # 0 red
    (255, 150, 40),   # 1 orange
    (255, 230, 60),   # 2 yellow
    (90, 230, 90),    # 3 green
    (60, 220, 240),   # 4 cyan
    (70, 120, 255),   # 5 blue
    (180, 90, 255),   # 6 violet
    (255, 100, 200),  # 7 pink
    (235, 235, 245),  # 8 white
]

ITEM_LABELS = ["START", "TEST STAGE", "SETTINGS", "QUIT"]
SETTING_ROWS = [("FULL SCREEN", "ON", "OFF"), ("FPS DISPLAY", "SHOW", "HIDE"),
                ("MUSIC", "ON", "OFF"), ("SOUND FX", "ON", "OFF")]


# ---------------------------------------------------------------- shared parts

def logo(w, h, px=96):
    img = new(w, h)
    px = gfx.fit_px("Lumivane", w - 40, px)
    gfx.glow_text(img, (w / 2, h / 2), "Lumivane", px, WHITE, glow=(60, 160, 255), glow_radius=10,
                  glow_strength=3, stroke=3, stroke_colour=(30, 40, 110),
                  gradient=((255, 255, 255), (150, 235, 255)))
    return img


def ufo_drawing(size, body=(170, 185, 210), dome=(120, 230, 255), lights=(255, 220, 90)):
    """A saucer seen from the side with a glass dome and a row of lights."""
    s = size * 8
    img = new(s, s)
    d = ImageDraw.Draw(img)
    cx = s / 2
    # dome
    d.ellipse((cx - s * 0.24, s * 0.16, cx + s * 0.24, s * 0.62), fill=dome + (255,), outline=(30, 50, 80, 255),
              width=s // 28)
    d.ellipse((cx - s * 0.14, s * 0.22, cx - s * 0.02, s * 0.34), fill=(255, 255, 255, 200))
    # saucer
    d.ellipse((s * 0.02, s * 0.40, s * 0.98, s * 0.78), fill=body + (255,), outline=(30, 40, 70, 255), width=s // 24)
    d.ellipse((s * 0.10, s * 0.42, s * 0.90, s * 0.60), fill=tuple(min(255, v + 45) for v in body) + (255,))
    for i in range(5):
        x = s * (0.2 + 0.15 * i)
        d.ellipse((x - s * 0.05, s * 0.58, x + s * 0.05, s * 0.68), fill=lights + (255,))
    return img.resize((size, size), Image.LANCZOS)


def digit_cell(w, h, ch, px, colour, glow, glyph_w=None, stroke_colour=(10, 20, 50), left=None):
    img = new(w, h)
    gw = glyph_w or w
    x = (left if left is not None else (w - gw) / 2) + gw / 2
    gfx.glow_text(img, (x, h / 2 + 1), ch, px, colour, glow=glow, glow_radius=3, glow_strength=1, stroke=2,
                  stroke_colour=stroke_colour)
    return img


def digit_sheet(w, h, px, colour, glow, rows=1, glyph_w=None, left=None, colours=None):
    sheet = new(w * 10, h * rows)
    for r in range(rows):
        col = colours[r] if colours else colour
        for dgt in range(10):
            sheet.paste(digit_cell(w, h, str(dgt), px, col, glow, glyph_w, left=left), (dgt * w, r * h))
    return sheet


def highlight_bar(w, h, colour=CYAN, alpha=150):
    """A glowing bar laid behind a chosen label."""
    bar = new(w, h)
    arr = np.zeros((h, w, 4), np.uint8)
    xs = np.linspace(0, 1, w)[None, :]
    ys = np.linspace(-1, 1, h)[:, None]
    a = (1 - np.abs(ys) ** 4) * np.clip(1.15 - xs * 0.9, 0, 1)
    arr[..., 0], arr[..., 1], arr[..., 2] = colour
    arr[..., 3] = (a * alpha).astype(np.uint8)
    bar = Image.fromarray(arr, "RGBA")
    d = ImageDraw.Draw(bar)
    d.rectangle((0, 2, 3, h - 3), fill=colour + (255,))
    return bar


def label_cell(w, h, text, px, highlighted, x_text=None, anchor="lm"):
    img = highlight_bar(w, h) if highlighted else new(w, h)
    x = x_text if x_text is not None else 18
    if highlighted:
        gfx.glow_text(img, (x, h / 2), text, px, WHITE, glow=CYAN, anchor=anchor, glow_radius=5, stroke=1,
                      stroke_colour=(20, 60, 90))
    else:
        gfx.glow_text(img, (x, h / 2), text, px, DIM, anchor=anchor, stroke=1, stroke_colour=(10, 12, 30))
    return img


def header(img, xy, text, px=56, anchor="lm"):
    gfx.glow_text(img, xy, text, px, WHITE, glow=(60, 140, 255), anchor=anchor, glow_radius=8, glow_strength=2,
                  stroke=2, stroke_colour=(20, 30, 90), gradient=((255, 255, 255), (160, 220, 255)))


def hint(img, text, y=748):
    gfx.glow_text(img, (512, y), text, 16, (170, 180, 215), anchor="mm", bold=False)


def planet(size, colour, ring=True):
    s = size * 2
    img = new(s, s)
    ring_box = (s * 0.08, s * 0.42, s * 0.92, s * 0.58)
    ring_colour = (230, 210, 255, 190)
    if ring:
        ImageDraw.Draw(img).arc(ring_box, 180, 360, fill=ring_colour, width=max(2, s // 60))
    gfx.paste_centre(img, gfx.shaded_ball(int(s * 0.62), colour, shine=False), s / 2, s / 2)
    if ring:
        ImageDraw.Draw(img).arc(ring_box, 0, 180, fill=ring_colour, width=max(2, s // 60))
    return img.resize((size, size), Image.LANCZOS)


def panel(img, box, radius=14, fill=(12, 18, 48, 200), edge=(90, 130, 220, 230), glow=None):
    x0, y0, x1, y1 = box
    p = gfx.rounded_panel(x1 - x0, y1 - y0, radius, fill, edge, 2, glow)
    gfx.paste(img, p, (x0, y0))


def jpg(img):
    return img.convert("RGB")


# ---------------------------------------------------------------- title

def title_background():
    img = gfx.space(1024, 768, seed=11)
    gfx.paste_centre(img, planet(300, (120, 80, 200)), 860, 620)
    gfx.paste_centre(img, planet(90, (60, 170, 200), ring=False), 130, 150)
    # the UFO with its light beam
    beam = new(1024, 768)
    ImageDraw.Draw(beam).polygon([(590, 420), (650, 420), (710, 640), (530, 640)], fill=(150, 240, 255, 55))
    img.alpha_composite(beam.filter(ImageFilter.GaussianBlur(6)))
    gfx.paste_centre(img, ufo_drawing(150), 620, 380)
    pilot = character.render("wave", (80, 80), 0.8)
    gfx.paste_centre(img, pilot, 622, 318)
    img.alpha_composite(logo(760, 190, 120), (132, 60))
    gfx.glow_text(img, (512, 250), "A journey through fifty stages of stars", 22, (200, 220, 255), glow=(40, 80, 200),
                  anchor="mm", bold=False, glow_radius=4, glow_strength=1)
    panel(img, (26, 420, 400, 686), fill=(10, 14, 40, 150), edge=(80, 110, 200, 150))
    for n, text in enumerate(ITEM_LABELS):
        img.alpha_composite(label_cell(*L.TITLE_ITEM, text, 30, False), (L.TITLE_ITEM_X, L.title_item_y(n)))
    hint(img, "Arrow keys: choose    Enter: confirm    Esc: quit")
    return jpg(img)


def title_items():
    sheet = new(L.TITLE_ITEM[0], L.TITLE_ITEM[1] * 4)
    for n, text in enumerate(ITEM_LABELS):
        sheet.paste(label_cell(*L.TITLE_ITEM, text, 30, True), (0, n * L.TITLE_ITEM[1]))
    return sheet


def title_star():
    return gfx.star_icon(40, GOLD, edge=(255, 250, 220))


# ---------------------------------------------------------------- load screen

def load_background():
    img = gfx.space(1024, 768, seed=23)
    header(img, (330, 95), "SELECT DATA", 60)
    gfx.glow_text(img, (333, 148), "Choose a save slot to continue your journey", 18, (190, 205, 240), anchor="lm",
                  bold=False)
    for k in range(5):
        y = L.load_slot_y(k)
        panel(img, (172, y - 6, 968, y + 75), fill=(12, 18, 50, 240), edge=(80, 120, 220, 200))
        img.alpha_composite(label_cell(*L.LOAD_LABEL, "DATA %d" % (k + 1), 36, False), (L.LOAD_LABEL_X, y))
        gfx.glow_text(img, (720, y + 36), "CLEARED", 22, (170, 190, 235), anchor="rm")
        gfx.glow_text(img, (822, y + 50), "/ 50", 26, (170, 190, 235), anchor="lm")
    hint(img, "Arrow keys: choose    Enter: confirm    Esc: back to title")
    return jpg(img)


LOAD_DIGIT_COLOURS = [WHITE, (140, 240, 255), (140, 255, 160), (255, 225, 110), (255, 140, 220)]


def load_digits():
    return digit_sheet(45, 70, 56, WHITE, (60, 140, 255), rows=5, glyph_w=36, colours=LOAD_DIGIT_COLOURS)


def sparkle_star():
    big = gfx.sparkle(40, (200, 245, 255))
    core = gfx.star_icon(22, CYAN, glow=False)
    gfx.paste_centre(big, core, 20, 20)
    return big


def faces():
    """Four cells of the pilot's bust: smile, blink, wave, wink."""
    w, h = L.FACE
    sheet = new(w * 2, h * 2)
    poses = ["stand", "blink", "face_wave", "face_wink"]
    for i, p in enumerate(poses):
        cell = new(w, h)
        glow = gfx.radial_glow(150, (80, 160, 255), power=2, alpha=120)
        gfx.paste_centre(cell, glow, w / 2, h / 2 + 6)
        pic = character.render(p, (w, h), 1.45, ox=(w - 145) / 2, oy=h - 145 - 2)
        cell.alpha_composite(pic)
        sheet.paste(cell, ((i % 2) * w, (i // 2) * h))
    return sheet


def load_labels():
    w, h = L.LOAD_LABEL
    sheet = new(w, h * 5)
    for k in range(5):
        sheet.paste(label_cell(w, h, "DATA %d" % (k + 1), 36, True), (0, k * h))
    return sheet


# ---------------------------------------------------------------- settings

def settings_background():
    img = gfx.space(1024, 768, seed=37)
    header(img, (512, 62), "SETTINGS", 60, anchor="mm")
    for r, (name, a, b) in enumerate(SETTING_ROWS):
        y = L.settings_option_y(r)
        panel(img, (272, y - 14, 740, y + L.SET_HIGHLIGHT[1] + 14), fill=(12, 18, 50, 235), edge=(80, 120, 220, 180))
        gfx.glow_text(img, (340, y + L.SET_HIGHLIGHT[1] / 2), name, 26, (215, 225, 255), anchor="lm")
        for v, opt in enumerate((a, b)):
            x = L.settings_option_x(v) + L.SET_HIGHLIGHT[0] / 2
            px = gfx.fit_px(opt, L.SET_HIGHLIGHT[0] - 6, 18)
            gfx.glow_text(img, (x, y + L.SET_HIGHLIGHT[1] / 2), opt, px, (200, 210, 240), anchor="mm")
    y = L.SET_CONFIRM_Y
    panel(img, (272, y - 14, 740, y + L.SET_CONFIRM[1] + 14), fill=(12, 18, 50, 235), edge=(80, 120, 220, 180))
    for v, opt in enumerate(("OK", "CANCEL")):
        x = L.settings_confirm_x(v) + L.SET_CONFIRM[0] / 2
        gfx.glow_text(img, (x, y + L.SET_CONFIRM[1] / 2), opt, confirm_px(opt), (200, 210, 240), anchor="mm")
    hint(img, "Up/Down: choose a row    Left/Right: change    Enter on OK: save    Esc: back")
    return jpg(img)


def settings_light():
    w, h = L.SET_HIGHLIGHT
    img = gfx.rounded_panel(w, h, 8, (94, 240, 255, 70), (200, 252, 255, 255), 3)
    glow = img.filter(ImageFilter.GaussianBlur(2))
    glow.alpha_composite(img)
    return glow


def confirm_px(text):
    """The two buttons lie side by side: both words in one size that keeps clear of the buttons' edges."""
    return min(gfx.fit_px(t, L.SET_CONFIRM[0] - 2 * L.SET_CONFIRM_INSET - 12, 20) for t in ("OK", "CANCEL"))


def confirm_button(text):
    w, h = L.SET_CONFIRM
    inset = L.SET_CONFIRM_INSET
    img = new(w, h)
    img.alpha_composite(gfx.rounded_panel(w - 2 * inset, h, 9, (255, 211, 92, 70), (255, 235, 160, 255), 2),
                        (inset, 0))
    gfx.glow_text(img, (w / 2, h / 2), text, confirm_px(text), WHITE, glow=GOLD, anchor="mm", glow_radius=4)
    return img


def fps_label():
    img = new(60, 33)
    gfx.glow_text(img, (2, 30), "FPS", 22, (220, 230, 255), anchor="ls", stroke=2, stroke_colour=(10, 20, 50))
    return img


def fps_digits():
    sheet = new(22 * 10, 33)
    for dgt in range(10):
        cell = new(22, 33)
        gfx.glow_text(cell, (11, 30), str(dgt), 24, WHITE, anchor="ms", stroke=2, stroke_colour=(10, 20, 50))
        sheet.paste(cell, (dgt * 22, 0))
    return sheet


def small_point(w, h, r, colour=WHITE, bottom=None):
    img = new(w * 4, h * 4)
    cy = (bottom if bottom is not None else h / 2)
    ImageDraw.Draw(img).ellipse(((w / 2 - r) * 4, (cy - r) * 4, (w / 2 + r) * 4, (cy + r) * 4), fill=colour + (255,),
                                outline=(10, 20, 50, 255), width=4)
    return img.resize((w, h), Image.LANCZOS)


# ---------------------------------------------------------------- stage select

def select_background():
    img = gfx.space(1024, 768, seed=41)
    header(img, (100, 70), "STAGE SELECT", 52)
    panel(img, (92, 182, 792, 742), radius=16, fill=(10, 14, 40, 170), edge=(70, 100, 200, 170))
    for i in range(5):
        y1 = L.sel_y1(i)
        gfx.glow_text(img, (132, y1 + 24), "STAGE", 24, (150, 170, 225), anchor="lm")
        y3 = L.sel_y3(i)
        sx, sy = L.SEL_SHOT_X, y3 - 41
        panel(img, (sx - 4, sy - 4, sx + L.SHOT_NORMAL[0] + 4, sy + L.SHOT_NORMAL[1] + 4), radius=6,
              fill=(6, 8, 22, 255), edge=(90, 130, 220, 255))
    gfx.glow_text(img, (104, 134), "Up/Down: stage    Left/Right: ten stages    Enter: play    Esc: title", 15,
                  (170, 180, 215), anchor="lm", bold=False)
    return jpg(img)


def clear_mark():
    w, h = L.CLEAR_MARK
    img = gfx.rounded_panel(w, h, 10, (255, 200, 60, 235), (255, 250, 200, 255), 2)
    gfx.glow_text(img, (w / 2 + 12, h / 2), "CLEAR", 24, (90, 40, 0), anchor="mm", bold=True)
    star = gfx.star_icon(26, WHITE, glow=False)
    img.alpha_composite(star, (10, (h - 26) // 2))
    return img


DIFFICULTY_COLOURS = [(120, 255, 140), (170, 255, 110), (230, 250, 90), (255, 215, 80), (255, 160, 70),
                      (255, 100, 80), (255, 70, 160)]


def difficulty_sheet():
    w, h = L.DIFFICULTY
    sheet = new(w, h * 7)
    for d in range(1, 8):
        cell = new(w, h)
        col = DIFFICULTY_COLOURS[d - 1]
        for k in range(7):
            filled = k < d
            star = gfx.star_icon(24, col if filled else (60, 70, 110), glow=False,
                                 edge=(255, 255, 255) if filled else (90, 100, 150))
            cell.alpha_composite(star, (2 + k * 28, 0))
        sheet.paste(cell, (0, (d - 1) * h))
    return sheet


def select_digits():
    return digit_sheet(47, 57, 52, (215, 225, 255), None, glyph_w=44)


def select_digits_highlight():
    """Gold digits on a solid plate, so they cover the row's plain number beneath."""
    w, h = L.SEL_DIGIT_HL
    sheet = new(w * 10, h)
    for dgt in range(10):
        cell = gfx.rounded_panel(w, h, 12, (22, 52, 96, 255))
        gfx.glow_text(cell, (23, h / 2 + 1), str(dgt), 56, GOLD, glow=(255, 150, 40), glow_radius=3,
                      glow_strength=1, stroke=2, stroke_colour=(60, 30, 0))
        sheet.paste(cell, (dgt * w, 0))
    return sheet


def no_image():
    img = new(*L.NO_IMAGE)
    gfx.glow_text(img, (L.NO_IMAGE[0] / 2, L.NO_IMAGE[1] / 2), "NO IMAGE", 15, (120, 130, 170), anchor="mm")
    return img


def triangle():
    w, h = L.TRIANGLE
    s = 4
    img = new(w * s, h * s)
    ImageDraw.Draw(img).polygon([(w * s / 2, 2 * s), (w * s - 3 * s, h * s - 3 * s), (3 * s, h * s - 3 * s)],
                                fill=CYAN + (255,), outline=(220, 255, 255, 255), width=s)
    img = img.resize((w, h), Image.LANCZOS)
    g = img.filter(ImageFilter.GaussianBlur(2))
    g.alpha_composite(img)
    return g


def stage_highlight():
    """The chosen row's frame: a glowing top and sides that fade out downwards, with no
    bottom edge, since the song and difficulty lines of the five rows sit a few pixels
    higher from row to row and would cross a closed frame."""
    w, h = L.SEL_HIGHLIGHT
    arr = np.zeros((h, w, 4), np.float32)
    ys = np.linspace(0, 1, h)[:, None]
    xs = np.linspace(0, 1, w)[None, :]
    fade = np.clip((1 - ys) / 0.45, 0, 1) ** 1.5  # full over the top half, gone at the bottom
    arr[..., :3] = (80, 200, 255)
    arr[..., 3] = fade * (0.30 - 0.18 * xs) * 150
    arr[:5, :, 3] = 0  # the fill stays inside the glowing edge
    arr[:, :5, 3] = 0
    arr[:, -5:, 3] = 0
    img = Image.fromarray(arr.astype(np.uint8), "RGBA")
    edge = gfx.rounded_panel(w, h + 40, 14, (0, 0, 0, 0), (150, 240, 255, 255), 3, glow=CYAN).crop((0, 0, w, h))
    e = np.array(edge).astype(np.float32)
    e[..., 3] *= fade[:, 0][:, None]
    img.alpha_composite(Image.fromarray(e.astype(np.uint8), "RGBA"))
    return img


# ---------------------------------------------------------------- play screen

def game_backdrop():
    return jpg(gfx.space(1024, 768, seed=53, stars=900))


def play_area(w=900, h=600):
    arr = np.zeros((h, w, 4), np.uint8)
    arr[..., 0], arr[..., 1], arr[..., 2], arr[..., 3] = 8, 12, 36, 165
    for x in range(0, w, 30):
        arr[:, x, :3] = (30, 44, 96)
    for y in range(0, h, 30):
        arr[y, :, :3] = (30, 44, 96)
    img = Image.fromarray(arr, "RGBA")
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(110, 170, 255, 255), width=2)
    return img


def test_stage_frame():
    img = new(1024, 768)
    img.paste(play_area(), (60, 100))
    panel(img, (44, 18, 980, 88), radius=14, fill=(8, 12, 34, 225), edge=(80, 120, 220, 200))
    header(img, (60, 52), "TEST STAGE", 44)
    gfx.glow_text(img, (964, 52), "Fly freely - press Esc to return to the title", 18, (190, 205, 240), anchor="rm",
                  bold=False)
    return img


def stage_label():
    img = new(206, 79)
    gfx.glow_text(img, (4, 42), "STAGE", 48, WHITE, glow=(60, 140, 255), anchor="lm", glow_radius=5, stroke=2,
                  stroke_colour=(20, 30, 90), gradient=((255, 255, 255), (150, 220, 255)))
    return img


def hud_stage_digits():
    return digit_sheet(59, 79, 64, WHITE, (60, 140, 255), glyph_w=43, left=0)


def hud_time_digits():
    return digit_sheet(54, 76, 60, (255, 235, 160), (255, 150, 40), glyph_w=44, left=0)


def hud_warning_digits():
    """The clock's digits in its last seconds: the same cells, in red."""
    return digit_sheet(54, 76, 60, (255, 120, 100), (255, 30, 20), glyph_w=44, left=0)


def clock_icon():
    s = 50 * 4
    img = new(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse((16, 16, s - 16, s - 16), fill=(255, 235, 160, 255), outline=(120, 70, 10, 255), width=14)
    d.ellipse((40, 40, s - 40, s - 40), fill=(255, 252, 240, 255))
    c = s / 2
    d.line((c, c, c, 58), fill=(60, 40, 20, 255), width=12)
    d.line((c, c, c + 42, c + 20), fill=(60, 40, 20, 255), width=12)
    d.ellipse((c - 10, c - 10, c + 10, c + 10), fill=(200, 60, 40, 255))
    return img.resize((50, 50), Image.LANCZOS)


def note_icon():
    w, h = 20, 30
    s = 4
    img = new(w * s, h * s)
    d = ImageDraw.Draw(img)
    d.ellipse((1 * s, 20 * s, 11 * s, 28 * s), fill=CYAN + (255,))
    d.rectangle((9 * s, 4 * s, 11 * s, 24 * s), fill=CYAN + (255,))
    d.polygon([(9 * s, 3 * s), (18 * s, 7 * s), (18 * s, 12 * s), (11 * s, 9 * s)], fill=CYAN + (255,))
    return img.resize((w, h), Image.LANCZOS)


def pause_panel():
    w, h = L.PAUSE_PANEL
    img = gfx.rounded_panel(w, h, 18, (12, 18, 52, 235), (120, 180, 255, 255), 3, glow=(80, 160, 255))
    header(img, (w / 2, 34), "PAUSE", 36, anchor="mm")
    for c, text in enumerate(L.PAUSE_CHOICES):
        x, y = L.PAUSE_HL_X - L.PAUSE_X, L.pause_hl_y(c) - L.PAUSE_Y
        img.alpha_composite(label_cell(*L.PAUSE_HL, text, 24, False), (x, y))
    return img


def pause_highlights():
    w, h = L.PAUSE_HL
    sheet = new(w, h * 3)
    for c, text in enumerate(L.PAUSE_CHOICES):
        sheet.paste(label_cell(w, h, text, 24, True), (0, c * h))
    return sheet


def pause_cursor():
    img = gfx.star_icon(32, GOLD, edge=(255, 250, 220))
    return img


def star1():
    return gfx.sparkle(9, WHITE)


def star2():
    return gfx.sparkle(40, (220, 240, 255))


def shooting_stars():
    sheet = new(60, 40)
    cols = [WHITE, (200, 240, 255), (255, 240, 200), (220, 255, 240), (255, 220, 250), (230, 230, 255)]
    for i in range(6):
        cell = new(20, 20)
        big = new(80, 80)
        d = ImageDraw.Draw(big)
        for k in range(12):
            t = k / 12
            r = (1 - t) * 9 + 2
            d.ellipse((40 - 28 * t - r + 16, 40 - r, 40 - 28 * t + r + 16, 40 + r), fill=cols[i] + (int(255 * (1 - t) ** 2),))
        big = big.resize((20, 20), Image.LANCZOS)
        head = gfx.sparkle(11, cols[i])
        cell.alpha_composite(big)
        gfx.paste_centre(cell, head, 14, 10)
        sheet.paste(cell, ((i % 3) * 20, (i // 3) * 20))
    return sheet


# ---------------------------------------------------------------- play feedback

def clear_banner():
    w, h = L.CLEAR_BANNER
    img = gfx.rounded_panel(w, h, 16, (12, 18, 52, 215), GOLD + (255,), 3, glow=(255, 190, 60))
    gfx.glow_text(img, (w / 2, h / 2 + 1), "STAGE CLEAR", 50, WHITE, glow=(255, 180, 40), anchor="mm",
                  glow_radius=7, glow_strength=2, stroke=2, stroke_colour=(90, 50, 0),
                  gradient=((255, 255, 235), (255, 215, 90)))
    return img


def time_up_banner():
    w, h = L.TIME_UP_BANNER
    img = gfx.rounded_panel(w, h, 16, (52, 12, 18, 215), (255, 110, 90, 255), 3, glow=(255, 60, 40))
    gfx.glow_text(img, (w / 2, h / 2 + 1), "TIME UP", 50, WHITE, glow=(255, 70, 40), anchor="mm",
                  glow_radius=7, glow_strength=2, stroke=2, stroke_colour=(90, 10, 0),
                  gradient=((255, 245, 235), (255, 150, 120)))
    return img


def start_hint_panel():
    """The plate under the key of a move a stage is the first to ask for, shown under the play area while
    that stage starts; the game writes the key and what it does on it, as the device used last names it."""
    w, h = L.START_HINT
    return gfx.rounded_panel(w, h, 10, (12, 18, 52, 225), GOLD + (255,), 2, glow=(255, 190, 60))


def clear_prompt(text):
    w, h = L.CLEAR_PROMPT
    img = gfx.rounded_panel(w, h, 10, (12, 18, 52, 225), (120, 180, 255, 255), 2)
    gfx.glow_text(img, (w / 2, h / 2), text, gfx.fit_px(text, w - 24, 22), WHITE, glow=CYAN, anchor="mm",
                  glow_radius=3, glow_strength=1)
    return img


def record_strip():
    """The best-time characters in one row: digits, a point and "s"."""
    w, h = L.RECORD_CELL
    sheet = new(w * len(L.RECORD_CELLS), h)
    for i, ch in enumerate(L.RECORD_CELLS):
        narrow = {".": (6, 0), "s": (12, 0)}.get(ch, (None, None))  # drawn from the cell's left edge
        sheet.paste(digit_cell(w, h, ch, 22, (255, 235, 160), (255, 150, 40), glyph_w=narrow[0], left=narrow[1]),
                    (i * w, 0))
    return sheet


def record_label():
    w, h = L.RECORD_LABEL
    img = new(w, h)
    gfx.glow_text(img, (w / 2, h / 2 + 1), "BEST", 19, (180, 230, 255), glow=CYAN, glow_radius=3, glow_strength=1,
                  stroke=2, stroke_colour=(10, 20, 50))
    return img


def new_best():
    w, h = L.NEW_BEST
    img = gfx.rounded_panel(w, h, 10, (60, 20, 10, 225), GOLD + (255,), 2, glow=(255, 160, 40))
    gfx.glow_text(img, (w / 2, h / 2 + 1), "NEW BEST", 28, WHITE, glow=(255, 150, 40), glow_radius=4,
                  stroke=2, stroke_colour=(90, 40, 0), gradient=((255, 255, 235), (255, 200, 80)))
    return img


def replay_mark():
    w, h = L.REPLAY_MARK
    img = gfx.rounded_panel(w, h, 10, (20, 10, 30, 210), (255, 90, 90, 255), 2)
    d = ImageDraw.Draw(img)
    d.ellipse((12, h / 2 - 8, 28, h / 2 + 8), fill=(255, 60, 60, 255))
    gfx.glow_text(img, (w / 2 + 12, h / 2 + 1), "REPLAY", 24, WHITE, glow=(255, 80, 80), glow_radius=3,
                  glow_strength=1, stroke=2, stroke_colour=(60, 10, 10))
    return img


def ghost_ufo():
    """The player's UFO, faint: the kept best run flying beside the player."""
    img = ufo_player()
    arr = np.array(img).astype(np.float32)
    arr[..., :3] = arr[..., :3] * 0.6 + np.array((190, 220, 255)) * 0.4
    arr[..., 3] *= 0.42
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")


def focus_message():
    """Shown by the platform over the dimmed frame while the window has no focus."""
    w, h = L.FOCUS_MESSAGE
    img = gfx.rounded_panel(w, h, 18, (12, 18, 52, 235), (120, 180, 255, 255), 3, glow=(80, 160, 255))
    text = "Paused \u2014 click to continue"
    gfx.glow_text(img, (w / 2, h / 2), text, gfx.fit_px(text, w - 40, 32), WHITE, glow=(60, 140, 255), anchor="mm",
                  glow_radius=5, stroke=2, stroke_colour=(20, 30, 90))
    return img


def shared_folder_notice():
    """Shown on the title when another game already runs on the same player folder."""
    w, h = L.SHARED_FOLDER_NOTICE
    img = gfx.rounded_panel(w, h, 14, (52, 30, 12, 225), (255, 190, 90, 255), 3, glow=(255, 150, 60))
    lines = ["Another Lumivane is running on these saves", "Both keep their clears"]
    for i, text in enumerate(lines):
        size = gfx.fit_px(text, w - 36, 22 if i == 0 else 18)
        gfx.glow_text(img, (w / 2, h * (0.34 + 0.36 * i)), text, size, WHITE, glow=(255, 140, 40), anchor="mm",
                      glow_radius=3, stroke=2, stroke_colour=(70, 35, 10))
    return img


def burst_cell(k):
    """Cell k of the miss burst: a white-hot flash that opens into a red ring of sparks and fades."""
    size, s = L.BURST, 4
    t = k / (L.BURST_CELLS - 1)
    fade = 1 - t ** 1.6
    img = new(size, size)
    if k < 3:
        core = gfx.radial_glow(int(size * (0.95 - 0.25 * k)), (255, 250, 220), power=1.2, alpha=255 - 70 * k)
        gfx.paste_centre(img, core, size / 2, size / 2)
    big = new(size * s, size * s)
    d = ImageDraw.Draw(big)
    c = size * s / 2
    r = (9 + 20 * t) * s
    d.ellipse((c - r, c - r, c + r, c + r), outline=(255, 70, 50, int(255 * fade)), width=int((5 - 3 * t) * s))
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.3
        r0, r1 = (8 + 20 * t) * s, (14 + 17 * t) * s
        d.line((c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a)),
               fill=(255, 225, 90, int(255 * fade)), width=int(3 * s))
    img.alpha_composite(big.resize((size, size), Image.LANCZOS))
    return img


def burst_sheet():
    sheet = new(L.BURST * L.BURST_CELLS, L.BURST)
    for k in range(L.BURST_CELLS):
        sheet.paste(burst_cell(k), (k * L.BURST, 0))
    return sheet


def home_ring():
    size, s = L.HOME_RING, 4
    big = new(size * s, size * s)
    d = ImageDraw.Draw(big)
    d.ellipse((3 * s, 3 * s, (size - 3) * s, (size - 3) * s), outline=(150, 255, 200, 255), width=3 * s)
    img = big.resize((size, size), Image.LANCZOS)
    glow = img.filter(ImageFilter.GaussianBlur(2))
    glow.alpha_composite(img)
    return glow


# ---------------------------------------------------------------- stage objects

def enemy_sheet():
    sheet = new(60, 60)
    for k, col in enumerate(ENEMY_COLOURS):
        sheet.paste(gfx.shaded_ball(20, col), ((k % 3) * 20, (k // 3) * 20))
    return sheet


def enemy10():
    ball = gfx.shaded_ball(20, (40, 255, 200))
    d = ImageDraw.Draw(ball)
    d.ellipse((8, 8, 11, 11), fill=(255, 255, 255, 230))
    return ball


def enemy_big():
    size = L.BIG_ENEMY
    ball = gfx.shaded_ball(size, (200, 40, 90))
    img = new(size, size)
    img.alpha_composite(ball)
    # a face so the big one reads as a boss
    s = size / 120
    d = ImageDraw.Draw(img)
    for ex in (42, 78):
        d.ellipse(((ex - 9) * s, 48 * s, (ex + 9) * s, 70 * s), fill=(255, 255, 255, 255))
        d.ellipse(((ex - 4) * s, 56 * s, (ex + 4) * s, 68 * s), fill=(30, 10, 30, 255))
    d.line((30 * s, 40 * s, 52 * s, 48 * s), fill=(60, 0, 20, 255), width=int(5 * s))
    d.line((90 * s, 40 * s, 68 * s, 48 * s), fill=(60, 0, 20, 255), width=int(5 * s))
    d.arc((44 * s, 74 * s, 76 * s, 96 * s), 200, 340, fill=(60, 0, 20, 255), width=int(5 * s))
    return img


def ufo_player():
    """The player's UFO filling its 16-pixel picture: a bold saucer with a big dome,
    a dark outline against bright balls and a pale rim against the dark field."""
    size, s = 16, 8
    big = new(size * s, size * s)
    d = ImageDraw.Draw(big)
    # dome, saucer and lights, drawn inside a one-pixel border left for the outline
    d.ellipse((4.2 * s, 1.4 * s, 11.8 * s, 9.6 * s), fill=(120, 235, 255, 255))
    d.ellipse((5.4 * s, 2.6 * s, 7.6 * s, 4.6 * s), fill=(255, 255, 255, 230))
    d.ellipse((1.2 * s, 6.4 * s, 14.8 * s, 13.2 * s), fill=(200, 212, 232, 255))
    d.ellipse((2.4 * s, 6.8 * s, 13.6 * s, 9.6 * s), fill=(240, 246, 255, 255))
    for i in range(4):
        x = (3.9 + 2.75 * i) * s
        d.ellipse((x - 0.9 * s, 9.9 * s, x + 0.9 * s, 11.7 * s), fill=(255, 205, 40, 255))
    body = big.resize((size, size), Image.LANCZOS)
    alpha = np.array(body)[..., 3].astype(np.float32)
    # a dark outline one pixel wide all round the shape, and a pale glow beyond it where there is room
    grown = np.array(Image.fromarray(alpha.astype(np.uint8)).filter(ImageFilter.MaxFilter(3))).astype(np.float32)
    halo = np.array(Image.fromarray(grown.astype(np.uint8)).filter(ImageFilter.MaxFilter(3))).astype(np.float32)
    out = np.zeros((size, size, 4), np.float32)
    out[..., :3] = (150, 240, 255)
    out[..., 3] = halo * 0.55
    edge = np.clip(grown, 0, 255)[..., None] / 255.0
    out[..., :3] = out[..., :3] * (1 - edge) + np.array((16, 24, 60)) * edge
    out[..., 3] = np.maximum(out[..., 3], grown)
    b = np.array(body).astype(np.float32)
    a = b[..., 3:4] / 255.0
    out[..., :3] = out[..., :3] * (1 - a) + b[..., :3] * a
    out[..., 3] = np.maximum(out[..., 3], b[..., 3])
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")


def ufo_rival():
    return ufo_drawing(20, body=(230, 90, 90), dome=(255, 200, 120), lights=(255, 255, 255))


def light_puff():
    return gfx.radial_glow(12, (150, 240, 255), power=1.6, alpha=230)


def smoke_puff():
    return gfx.radial_glow(16, (170, 170, 190), power=1.3, alpha=200)


def _grid_lines(d, size, b, light, dark, rng):
    m = size // 2
    d.line((b + 2, m, size - b - 3, m), fill=dark, width=1)
    d.line((m, b + 2, m, size - b - 3), fill=dark, width=1)


def _rivets(d, size, b, light, dark, rng):
    for x, y in ((b + 3, b + 3), (size - b - 5, b + 3), (b + 3, size - b - 5), (size - b - 5, size - b - 5)):
        d.ellipse((x, y, x + 2, y + 2), fill=light)


def _crystal(d, size, b, light, dark, rng):
    d.polygon([(size / 2, b + 2), (size - b - 3, size / 2), (size / 2, size - b - 3), (b + 2, size / 2)], outline=light)


def _rock(d, size, b, light, dark, rng):
    for _ in range(5):
        x, y = rng.randrange(b + 2, size - b - 5), rng.randrange(b + 2, size - b - 5)
        d.ellipse((x, y, x + 3, y + 2), fill=dark)


def _dashes(d, size, b, light, dark, rng):
    for k in range(b + 2, size - b - 2, 4):
        d.line((k, size - b - 3, min(size - b - 3, k + 2), size - b - 3), fill=light)
        d.line((k, b + 2, min(size - b - 3, k + 2), b + 2), fill=light)
    d.line((b + 3, b + 3, size - b - 4, size - b - 4), fill=dark)
    d.line((size - b - 4, b + 3, b + 3, size - b - 4), fill=dark)


def _stripes(d, size, b, light, dark, rng):
    for k in range(-size, size, 7):
        d.line((b + k, size - b, b + k + size, b - 0), fill=dark, width=2)


def _gem(d, size, b, light, dark, rng):
    c = size / 2
    d.ellipse((c - 5, c - 5, c + 5, c + 5), fill=light, outline=dark)


def _circuit(d, size, b, light, dark, rng):
    d.line((b + 3, size / 2, size / 2, size / 2, size / 2, b + 3), fill=light)
    d.ellipse((size / 2 - 2, size / 2 - 2, size / 2 + 2, size / 2 + 2), fill=light)


def _crate(d, size, b, light, dark, rng):
    d.rectangle((b + 1, b + 1, size - b - 2, size - b - 2), outline=dark, width=1)
    d.line((b + 1, b + 1, size - b - 2, size - b - 2), fill=dark, width=2)
    d.line((size - b - 2, b + 1, b + 1, size - b - 2), fill=dark, width=2)


BLOCKS = [
    ((70, 110, 190), _rivets),     # 0 steel blue
    ((140, 80, 210), _crystal),    # 1 violet crystal
    ((150, 105, 70), _rock),       # 2 asteroid rock
    ((120, 150, 170), _dashes),    # 3 brittle glass (vanishes on some stages)
    ((60, 160, 90), _grid_lines),  # 4 green panel
    ((200, 80, 60), _stripes),     # 5 red hazard
    ((210, 170, 60), _gem),        # 6 gold
    ((40, 170, 180), _circuit),    # 7 teal circuit (vanishes on some stages)
    ((170, 120, 60), _crate),      # 8 crate (pushable)
]


def block_sheet():
    sheet = Image.new("RGB", (90, 90))
    for k, (col, pat) in enumerate(BLOCKS):
        sheet.paste(gfx.bevel_block(30, col, pat, seed=k), ((k % 3) * 30, (k // 3) * 30))
    return sheet


def marker_sheet():
    sheet = Image.new("RGB", (90, 30), (8, 12, 36))
    # start: a green pad with an upward arrow
    s = 4
    cell = Image.new("RGB", (30 * s, 30 * s), (10, 50, 30))
    d = ImageDraw.Draw(cell)
    d.rectangle((2 * s, 2 * s, 28 * s - 1, 28 * s - 1), outline=(90, 255, 140), width=2 * s)
    d.text((15 * s, 15 * s), "S", font=gfx.font(18 * s), fill=(150, 255, 180), anchor="mm")
    sheet.paste(cell.resize((30, 30), Image.LANCZOS), (0, 0))
    # goal: gold chequers
    cell = Image.new("RGB", (30 * s, 30 * s))
    d = ImageDraw.Draw(cell)
    for i in range(5):
        for j in range(5):
            col = (255, 215, 80) if (i + j) % 2 == 0 else (150, 90, 20)
            d.rectangle((i * 6 * s, j * 6 * s, (i + 1) * 6 * s - 1, (j + 1) * 6 * s - 1), fill=col)
    d.rectangle((0, 0, 30 * s - 1, 30 * s - 1), outline=(255, 255, 200), width=2 * s)
    sheet.paste(cell.resize((30, 30), Image.LANCZOS), (30, 0))
    # warp: a violet swirl
    cell = Image.new("RGB", (30 * s, 30 * s), (30, 10, 60))
    d = ImageDraw.Draw(cell)
    for k in range(6):
        r = (13 - k * 2) * s
        d.arc((15 * s - r, 15 * s - r, 15 * s + r, 15 * s + r), k * 60, k * 60 + 250,
              fill=(200 + k * 9, 120 + k * 20, 255), width=2 * s)
    sheet.paste(cell.resize((30, 30), Image.LANCZOS), (60, 0))
    return sheet


def hole(kind):
    size = 50
    yy, xx = np.mgrid[0:size, 0:size].astype(np.float32)
    c = (size - 1) / 2
    dx, dy = xx - c, yy - c
    r = np.sqrt(dx * dx + dy * dy) / (size / 2)
    ang = np.arctan2(dy, dx)
    swirl = 0.5 + 0.5 * np.sin(ang * 3 + r * 9)
    arr = np.zeros((size, size, 4), np.float32)
    if kind == "black":
        ring = np.clip(1 - np.abs(r - 0.62) / 0.35, 0, 1) * (0.6 + 0.4 * swirl)
        arr[..., 0] = 150 * ring + 10
        arr[..., 1] = 60 * ring
        arr[..., 2] = 230 * ring + 20
        core = np.clip((0.42 - r) / 0.1, 0, 1)
        arr[..., :3] *= (1 - core[..., None])
        alpha = np.clip(np.maximum(ring, core), 0, 1) * np.clip((1 - r) / 0.12, 0, 1)
    else:
        glow = np.clip(1 - r, 0, 1) ** 1.2 * (0.7 + 0.3 * swirl)
        arr[..., 0] = 200 + 55 * glow
        arr[..., 1] = 230 + 25 * glow
        arr[..., 2] = 255
        alpha = glow
    arr[..., 3] = alpha * 255
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")


def mask(shape):
    """The spotlight window of the dark stage: clear inside the shape, black outside."""
    size = L.MASK
    s = 4
    m = Image.new("L", (size * s, size * s), 0)
    d = ImageDraw.Draw(m)
    c = size * s / 2
    if shape == "circle":
        d.ellipse((c - 52 * s, c - 52 * s, c + 52 * s, c + 52 * s), fill=255)
    elif shape == "heart":
        pts = []
        for i in range(200):
            t = 2 * math.pi * i / 200
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            pts.append((c + x * 3.3 * s, c + (y + 2) * 3.3 * s))
        d.polygon(pts, fill=255)
    else:
        d.polygon(gfx.star_polygon(c, c + 4 * s, 58 * s, 26 * s), fill=255)
    m = m.resize((size, size), Image.LANCZOS).filter(ImageFilter.GaussianBlur(5))
    alpha = 255 - np.array(m)
    arr = np.zeros((size, size, 4), np.uint8)
    arr[..., 3] = alpha
    return Image.fromarray(arr, "RGBA")


# ---------------------------------------------------------------- the pilot

CHAR_BOX = (L.CHAR, L.CHAR)
CHAR_SCALE = 0.42  # 42 pixels tall
CHAR_OX = (L.CHAR - 100 * CHAR_SCALE) / 2      # pixels: centred across
CHAR_OY = L.CHAR / 2 + 3 - 100 * CHAR_SCALE    # pixels: feet on the dome of the UFO


def pilot(pose):
    return character.render(pose, CHAR_BOX, CHAR_SCALE, ox=CHAR_OX, oy=CHAR_OY)


def flash():
    img = gfx.radial_glow(L.CHAR, (255, 255, 255), power=1.4, alpha=255)
    sp = gfx.sparkle(L.CHAR, (255, 255, 230))
    img.alpha_composite(sp)
    return img


# ---------------------------------------------------------------- staff roll

def roll_background():
    return jpg(gfx.space(1024, 768, seed=71, stars=1000, top=(10, 6, 30), bottom=(40, 20, 70)))


def roll_title():
    w, h = L.ROLL_TITLE
    img = new(w, h)
    img.alpha_composite(logo(400, 110, 84), ((w - 400) // 2, 0))
    gfx.glow_text(img, (w / 2, 128), "Thank you for playing!", 24, (230, 240, 255), glow=(60, 120, 255), anchor="mm")
    return img


def roll_circle():
    w, h = L.ROLL_CIRCLE
    img = new(w, h)
    gfx.glow_text(img, (w / 2, 20), "made by", 18, (180, 195, 235), anchor="mm", bold=False)
    gfx.glow_text(img, (w / 2, 52), "The Lumivane Team", 26, WHITE, glow=(60, 120, 255), anchor="mm")
    return img


STAFF = [("Game design & code", "The Lumivane Team"), ("Pictures", "drawn by our own code"),
         ("Music & sound", "our own small synthesizer"), ("Fonts", "DejaVu fonts (free licence)")]


def roll_staff():
    w, h = L.ROLL_STAFF
    img = new(w, h)
    y = 20
    for role, who in STAFF:
        gfx.glow_text(img, (w / 2, y), role, 17, (150, 200, 255), anchor="mm", bold=False)
        gfx.glow_text(img, (w / 2, y + 26), who, 20, WHITE, anchor="mm")
        y += 64
    return img


def roll_memories():
    w, h = L.ROLL_HEADING
    img = new(w, h)
    header(img, (w / 2, h / 2 - 6), "MEMORIES", 46, anchor="mm")
    gfx.glow_text(img, (w / 2, h - 10), "the stages of your journey", 15, (190, 205, 240), anchor="mm", bold=False)
    return img


def roll_closing(lines, colour, pose):
    w, h = L.ROLL_CLOSING
    img = new(w, h)
    pic = character.render(pose, (w, 96), 0.9, ox=(w - 90) / 2, oy=96 - 90 - 2)
    img.alpha_composite(gfx.radial_glow(110, colour, power=2, alpha=110), ((w - 110) // 2, 0))
    img.alpha_composite(pic, (0, 0))
    box = gfx.rounded_panel(w, h - 96, 14, (12, 18, 52, 215), colour + (255,), 2)
    img.alpha_composite(box, (0, 96))
    y0 = 96 + (h - 96) / 2 - (len(lines) - 1) * 15
    for i, (text, px) in enumerate(lines):
        gfx.glow_text(img, (w / 2, y0 + i * 30), text, gfx.fit_px(text, w - 20, px),
                      WHITE if i == 0 else (220, 230, 255), glow=colour if i == 0 else None, anchor="mm")
    return img


def roll_end():
    w, h = L.ROLL_END
    img = new(w, h)
    header(img, (w / 2, h / 2), "END", 44, anchor="mm")
    return img


def roll_prompt():
    w, h = L.ROLL_PROMPT
    img = gfx.rounded_panel(w, h, 10, (12, 18, 52, 215), (120, 180, 255, 255), 2)
    gfx.glow_text(img, (w / 2, h / 2), "Enter: title", 22, WHITE, glow=CYAN, anchor="mm", glow_radius=3,
                  glow_strength=1)
    return img


def roll_frame():
    w, h = L.ROLL_FRAME
    s = 4
    img = new(w * s, h * s)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), 12 * s, fill=(200, 160, 70, 255), outline=(90, 60, 10, 255),
                        width=2 * s)
    d.rounded_rectangle((4 * s, 4 * s, w * s - 4 * s, h * s - 4 * s), 9 * s, fill=(245, 215, 130, 255))
    wx0, wy0 = L.ROLL_WINDOW
    wx1, wy1 = wx0 + L.SHOT_LARGE[0], wy0 + L.SHOT_LARGE[1]
    d.rectangle(((wx0 - 3) * s, (wy0 - 3) * s, (wx1 + 3) * s, (wy1 + 3) * s), fill=(90, 60, 10, 255))
    d.rectangle((wx0 * s, wy0 * s, wx1 * s - 1, wy1 * s - 1), fill=(0, 0, 0, 0))
    # the number plate under the window
    cy = L.ROLL_NUMBER_DY + h / 2
    d.rounded_rectangle(((w / 2 - 26) * s, (cy - 13) * s, (w / 2 + 26) * s, (cy + 13) * s), 6 * s,
                        fill=(40, 30, 70, 255), outline=(90, 60, 10, 255), width=s)
    img = img.resize((w, h), Image.LANCZOS)
    return img


def roll_digits():
    return digit_sheet(13, 20, 16, WHITE, None, glyph_w=10)


PICTURES = {
    "タイトル/title.jpg": title_background,
    "タイトル/項目2.png": title_items,
    "タイトル/star.png": title_star,
    "ロード/ロード.jpg": load_background,
    "ロード/数字.png": load_digits,
    "ロード/star2.png": sparkle_star,
    "ロード/顔.png": faces,
    "ロード/でーた.png": load_labels,
    "設定/設定.jpg": settings_background,
    "設定/光.png": settings_light,
    "設定/決定.png": lambda: confirm_button("OK"),
    "設定/キャンセル.png": lambda: confirm_button("CANCEL"),
    "設定/fps.png": fps_label,
    "設定/数字.png": fps_digits,
    "設定/小数点.png": lambda: small_point(8, 8, 2.6),
    "ステージ選択/ステージ選択.jpg": select_background,
    "ステージ選択/クリア印.png": clear_mark,
    "ステージ選択/難易度.png": difficulty_sheet,
    "ステージ選択/数字.png": select_digits,
    "ステージ選択/のーいめーじ.png": no_image,
    "ステージ選択/三角.png": triangle,
    "ステージ選択/ステージハイライト.png": stage_highlight,
    "ステージ選択/数字ハイライト.png": select_digits_highlight,
    "背景/background1.jpg": game_backdrop,
    "背景/background2.png": play_area,
    "背景/teststage.png": test_stage_frame,
    "背景/stage.png": stage_label,
    "背景/数字1.png": hud_stage_digits,
    "背景/数字2.png": hud_time_digits,
    "背景/数字2赤.png": hud_warning_digits,
    "背景/小数点.png": lambda: small_point(14, 14, 4, (255, 235, 160), bottom=8),
    "背景/時計2.png": clock_icon,
    "背景/音符.png": note_icon,
    "背景/star1.png": star1,
    "背景/star2.png": star2,
    "背景/star3.png": shooting_stars,
    "背景/マスク.png": lambda: mask("circle"),
    "背景/マスク2.png": lambda: mask("heart"),
    "背景/マスク3.png": lambda: mask("star"),
    "背景/ブラックホール.png": lambda: hole("black"),
    "背景/ホワイトホール.png": lambda: hole("white"),
    "メッセージ/中断.png": pause_panel,
    "メッセージ/ハイライト.png": pause_highlights,
    "メッセージ/カーソル.png": pause_cursor,
    "メッセージ/クリア.png": clear_banner,
    "メッセージ/タイムアップ.png": time_up_banner,
    "メッセージ/ヒント枠.png": start_hint_panel,
    "メッセージ/次へ.png": lambda: clear_prompt("Enter: next stage"),
    "メッセージ/エンディングへ.png": lambda: clear_prompt("Enter: staff roll"),
    "メッセージ/フォーカス.png": focus_message,
    "メッセージ/二重起動.png": shared_folder_notice,
    "記録/数字.png": record_strip,
    "記録/ベスト.png": record_label,
    "記録/新記録.png": new_best,
    "記録/リプレイ.png": replay_mark,
    "記録/ゴースト.png": ghost_ufo,
    "エフェクト/爆発.png": burst_sheet,
    "エフェクト/帰還.png": home_ring,
    "ボール/UFO.png": ufo_player,
    "ボール/UFO2.png": ufo_rival,
    "ボール/enemy.png": enemy_sheet,
    "ボール/enemy10.png": enemy10,
    "ボール/enemy_big.png": enemy_big,
    "ブロック/block.jpg": block_sheet,
    "ブロック/sgw.jpg": marker_sheet,
    "エフェクト/光1.png": light_puff,
    "エフェクト/煙1.png": smoke_puff,
    "キャラ/スタート/1.png": lambda: pilot("wave"),
    "キャラ/スタート/2.png": lambda: pilot("point"),
    "キャラ/スタート/3.png": lambda: pilot("point2"),
    "キャラ/スタート/flash.png": flash,
    "キャラ/クリア/1.png": lambda: pilot("cheer"),
    "キャラ/クリア/2.png": lambda: pilot("hop"),
    "キャラ/クリア/3.png": lambda: pilot("jump"),
    "キャラ/クリア/4.png": lambda: pilot("rest"),
    "キャラ/クリア/5.png": lambda: pilot("peace"),
    "スタッフロール/スタッフロール1.jpg": roll_background,
    "スタッフロール/タイトル.png": roll_title,
    "スタッフロール/サークル.png": roll_circle,
    "スタッフロール/スタッフ.png": roll_staff,
    "スタッフロール/メモリー.png": roll_memories,
    "スタッフロール/めざしてね.png": lambda: roll_closing(
        [("Can you clear", 22), ("all 50 stages?", 22), ("The stars are waiting!", 16)], (90, 160, 255), "point"),
    "スタッフロール/おめでとう.png": lambda: roll_closing(
        [("CONGRATULATIONS!", 22), ("All 50 stages cleared.", 17), ("You are a true pilot!", 16)], GOLD, "cheer"),
    "スタッフロール/END.png": roll_end,
    "スタッフロール/enter.png": roll_prompt,
    "スタッフロール/額縁.png": roll_frame,
    "スタッフロール/数字.png": roll_digits,
}
