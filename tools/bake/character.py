"""The game's little alien pilot, drawn as vector shapes in a 100 x 100 unit box.

The feet stand on the box's bottom edge. Poses differ by arm angles, eyes and a
squash factor; the same drawing serves the large faces of the menus and the
small start and clear poses beside the UFO.
"""
import math

from PIL import Image, ImageDraw

SKIN = (143, 240, 192)
SKIN_DARK = (78, 178, 140)
SUIT = (70, 110, 235)
SUIT_DARK = (40, 60, 160)
TIP = (255, 110, 190)
EYE = (26, 22, 48)
CHEEK = (255, 150, 170)
OUTLINE = (20, 40, 60)


class Pose:
    def __init__(self, left=200, right=-20, eyes="open", squash=1.0, mouth="smile", lean=0.0):
        # arm angles in degrees, 0 = pointing right, 90 = down (screen y grows downward)
        self.left, self.right = left, right
        self.eyes, self.squash, self.mouth, self.lean = eyes, squash, mouth, lean


POSES = {
    "stand": Pose(left=120, right=60),
    "wave": Pose(left=120, right=-60),
    "point": Pose(left=120, right=-5, lean=4),
    "point2": Pose(left=-150, right=-15, eyes="star", mouth="open", lean=6),
    "cheer": Pose(left=-135, right=-45, eyes="happy", mouth="open"),
    "hop": Pose(left=170, right=10, eyes="happy", mouth="open"),
    "jump": Pose(left=-120, right=-60, eyes="star", mouth="open"),
    "rest": Pose(left=110, right=-70, eyes="happy", mouth="smile"),
    "peace": Pose(left=130, right=-80, eyes="wink", mouth="open"),
    "blink": Pose(left=120, right=60, eyes="blink"),
    "face_wave": Pose(left=120, right=-55, eyes="open", mouth="open"),
    "face_wink": Pose(left=120, right=-70, eyes="wink"),
}


def draw(img, ox, oy, scale, pose, outline=True):
    """Draw the alien with its unit box's top-left at (ox, oy), one unit = scale pixels."""
    d = ImageDraw.Draw(img)
    sq = pose.squash

    def P(x, y):
        # squash towards the feet and lean the upper body
        yy = 100 - (100 - y) * sq
        return (ox + (x + pose.lean * (100 - y) / 100) * scale, oy + yy * scale)

    def ell(cx, cy, rx, ry, fill, line=None, width=0):
        (x0, y0), (x1, y1) = P(cx - rx, cy - ry), P(cx + rx, cy + ry)
        d.ellipse((x0, y0, x1, y1), fill=fill, outline=line, width=int(width * scale))

    def line(pts, fill, width):
        d.line([P(*p) for p in pts], fill=fill, width=max(1, int(width * scale)), joint="curve")

    ow = 2.2 if outline else 0
    oc = OUTLINE if outline else None
    # antennae
    for sx in (-1, 1):
        line([(50 + sx * 8, 22), (50 + sx * 16, 6)], OUTLINE, 4.5)
        line([(50 + sx * 8, 22), (50 + sx * 16, 6)], SKIN_DARK, 2.6)
        ell(50 + sx * 16, 6, 5, 5, TIP, oc, ow)
    # arms behind the body
    for ang, sx in ((pose.left, -1), (pose.right, 1)):
        sxp, syp = 50 + sx * 11, 74
        ex = sxp + 17 * math.cos(math.radians(ang))
        ey = syp + 17 * math.sin(math.radians(ang))
        line([(sxp, syp), (ex, ey)], OUTLINE, 8.5)
        line([(sxp, syp), (ex, ey)], SUIT, 5.5)
        ell(ex, ey, 4.2, 4.2, SKIN, oc, ow * 0.8)
    # feet and body
    ell(41, 97, 7, 3.8, SUIT_DARK, oc, ow)
    ell(59, 97, 7, 3.8, SUIT_DARK, oc, ow)
    ell(50, 80, 15, 16, SUIT, oc, ow)
    ell(50, 83, 9, 9, SUIT_DARK)
    cx, cy = 50, 83
    pts = []
    for i in range(10):
        r = 6 if i % 2 == 0 else 2.6
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(P(cx + r * math.cos(a), cy + r * math.sin(a)))
    d.polygon(pts, fill=(255, 214, 90))
    # head
    ell(50, 42, 31, 26, SKIN, oc, ow)
    ell(42, 30, 12, 6, (200, 255, 228))
    # cheeks
    ell(29, 52, 5, 3, CHEEK)
    ell(71, 52, 5, 3, CHEEK)
    # eyes
    for sx in (-1, 1):
        ex, ey = 50 + sx * 12, 43
        kind = pose.eyes
        if kind == "wink" and sx == 1:
            kind = "happy"
        if kind == "open":
            ell(ex, ey, 6.5, 8.5, EYE)
            ell(ex - 2, ey - 3.5, 2.6, 2.6, (255, 255, 255))
            ell(ex + 2.2, ey + 3, 1.2, 1.2, (200, 220, 255))
        elif kind == "happy" or kind == "wink":
            line([(ex - 6, ey + 2), (ex, ey - 4), (ex + 6, ey + 2)], EYE, 3.2)
        elif kind == "blink":
            line([(ex - 6, ey + 1), (ex + 6, ey + 1)], EYE, 3.2)
        elif kind == "star":
            spts = []
            for i in range(10):
                r = 7.5 if i % 2 == 0 else 3.2
                a = -math.pi / 2 + i * math.pi / 5
                spts.append(P(ex + r * math.cos(a), ey + r * math.sin(a)))
            d.polygon(spts, fill=(255, 200, 40), outline=EYE)
    # mouth
    if pose.mouth == "open":
        ell(50, 56, 6, 4.5, (150, 40, 70), oc, ow * 0.6)
        ell(50, 58, 3.5, 2, (255, 120, 140))
    else:
        line([(43, 54), (50, 58), (57, 54)], EYE, 2.6)


def render(pose_name, box, scale, ox=0.0, oy=0.0, supersample=4):
    """Render a pose into a transparent picture of size box (w, h)."""
    w, h = box
    s = supersample
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    draw(img, ox * s, oy * s, scale * s, POSES[pose_name])
    return img.resize((w, h), Image.LANCZOS)
