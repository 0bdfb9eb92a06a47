#!/usr/bin/python3
"""Compose still previews of every screen from a baked data folder, placing each
picture where the game draws it, so the artwork can be judged as a whole.

    preview.py DATA_DIR OUT_DIR
"""
import math
import os
import sys

sys.dont_write_bytecode = True
from PIL import Image, ImageEnhance  # noqa: E402


class Screen:
    def __init__(self, data):
        self.data = data
        self.img = Image.new("RGBA", (1024, 768), (0, 0, 0, 255))
        self.bright = 255
        self.cache = {}

    def load(self, rel):
        if rel not in self.cache:
            self.cache[rel] = Image.open(os.path.join(self.data, rel)).convert("RGBA")
        return self.cache[rel]

    def cells(self, rel, w, h, across):
        sheet = self.load(rel)
        down = sheet.height // h
        return [sheet.crop((c * w, r * h, c * w + w, r * h + h)) for r in range(down) for c in range(across)]

    def _lit(self, pic):
        if self.bright == 255:
            return pic
        rgb = ImageEnhance.Brightness(pic.convert("RGB")).enhance(self.bright / 255)
        out = rgb.convert("RGBA")
        out.putalpha(pic.getchannel("A"))
        return out

    def graph(self, x, y, pic, transparent=True):
        pic = self._lit(pic)
        if not transparent:
            pic = pic.copy()
            pic.putalpha(255)
        layer = Image.new("RGBA", self.img.size)
        layer.paste(pic, (int(x), int(y)))
        self.img.alpha_composite(layer)

    def turn(self, x, y, pic, transparent=True):
        self.graph(x, y, pic.transpose(Image.FLIP_LEFT_RIGHT), transparent)

    def rota(self, cx, cy, scale, angle, pic, mirror=False):
        if mirror:
            pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        if scale <= 0:
            return
        w, h = max(1, int(pic.width * scale)), max(1, int(pic.height * scale))
        pic = pic.resize((w, h), Image.BILINEAR)
        if angle:
            pic = pic.rotate(-math.degrees(angle), Image.BILINEAR, expand=True)
        self.graph(int(cx) - pic.width // 2, int(cy) - pic.height // 2, pic)

    def box(self, x0, y0, x1, y1, colour):
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), colour + (255,))
        self.img.alpha_composite(layer, (x0, y0))

    def save(self, path):
        self.img.convert("RGB").save(path)


def title(data):
    s = Screen(data)
    cursor = 1
    s.graph(0, 0, s.load("タイトル/title.jpg"), False)
    s.rota(68, 467 + 57 * cursor, 1, math.radians(20), s.load("タイトル/star.png"))
    s.graph(89, 439 + 57 * cursor, s.cells("タイトル/項目2.png", 270, 55, 1)[cursor])
    return s


def load_screen(data):
    s = Screen(data)
    cursor = 2
    counts = [0, 7, 23, 50, 12]
    s.graph(0, 0, s.load("ロード/ロード.jpg"), False)
    s.rota(145, 240 + 110 * cursor, 1, math.radians(30), s.load("ロード/star2.png"))
    s.graph(185, 205 + 110 * cursor, s.cells("ロード/でーた.png", 261, 69, 1)[cursor])
    s.graph(55, 10, s.cells("ロード/顔.png", 194, 149, 2)[0])
    digits = s.cells("ロード/数字.png", 45, 70, 10)
    for k, c in enumerate(counts):
        y = 205 + 110 * k
        if c < 50:
            s.graph(770, y, digits[c])
            if c >= 10:
                s.graph(735, y, digits[{1: 11, 2: 22, 3: 33, 4: 44}[c // 10]])
        else:
            s.graph(735, y, digits[45])
            s.graph(770, y, digits[40])
    return s


def settings(data):
    s = Screen(data)
    values, cursor = [1, 0, 0, 1, 0], 2
    s.graph(0, 0, s.load("設定/設定.jpg"), False)
    s.rota(312, 660 if cursor == 4 else 146 + 123 * cursor, 1, 0.3, s.load("タイトル/star.png"))
    for row in range(4):
        s.graph(575 + 72 * values[row], 138 + 124 * row, s.load("設定/光.png"))
    s.graph(426 + 87 * values[4], 640, s.load("設定/決定.png" if values[4] == 0 else "設定/キャンセル.png"))
    return s


def read_table(data, rel):
    with open(os.path.join(data, rel)) as f:
        return [int(v) for v in f.read().split()]


def stage_select(data, stage=13, cursor=1):
    s = Screen(data)
    clears = [1 if n % 3 != 0 else 0 for n in range(1, 51)]
    diffs = read_table(data, "ステージ選択/難易度.csv")
    names = s.cells("ステージ選択/ステージ名リスト.png", 370, 45, 2)
    songs = s.cells("ステージ選択/曲名リスト.png", 270, 30, 2)
    top = stage - cursor
    s.graph(0, 0, s.load("ステージ選択/ステージ選択.jpg"), False)
    tri = s.load("ステージ選択/三角.png")
    pi = 3.1415925
    if top > 1:
        s.rota(505, 160, 1, 0, tri)
    if top < 46:
        s.rota(505, 750, 1, pi, tri)
    if top > 5:
        s.rota(22, 450, 1, -pi / 2, tri)
    if top < 42:
        s.rota(995, 450, 1, pi / 2, tri)
    digits = s.cells("ステージ選択/数字.png", 47, 57, 10)
    for i in range(5):
        n = top + i
        y1, y2, y3 = 206 + 108 * i, 256 + 105 * i, 220 + 112 * i
        if n < 10:
            s.graph(320, y1 - 6, digits[n])
        else:
            s.graph(320, y1 - 6, digits[n // 10])
            s.graph(365, y1 - 6, digits[n % 10])
        if clears[n - 1]:
            s.graph(130, y1 + 54, s.load("ステージ選択/クリア印.png"))
            s.graph(797, y3 - 41, s.load("スクリーンショット/通常/%d.jpg" % n), False)
        else:
            s.graph(802, y3, s.load("ステージ選択/のーいめーじ.png"))
        s.graph(430, y1 - 1, names[n - 1])
        d = diffs[n - 1]
        s.graph(535, y2 + 32, s.cells("ステージ選択/難易度.png", 200, 25, 1)[d - 1])
        s.graph(535, y2, songs[n - 1])
    s.rota(70, 230 + 108 * cursor, 1, 0.5, s.load("ロード/star2.png"))
    s.graph(102, 191 + 108 * cursor, s.load("ステージ選択/ステージハイライト.png"))
    hd = s.cells("ステージ選択/数字ハイライト.png", 65, 70, 10)
    if stage < 10:
        s.graph(310, 193 + 108 * cursor, hd[stage])
    else:
        s.graph(310, 193 + 108 * cursor, hd[stage // 10])
        s.graph(356, 193 + 108 * cursor, hd[stage % 10])
    s.graph(810, 2, s.cells("ロード/顔.png", 194, 149, 2)[0])
    return s


def read_stage(data, stage):
    import shots
    base = os.path.join(data, "ステージ情報")
    return {k: shots.read_records(os.path.join(base, k, "stage%d.csv" % stage), n)
            for k, n in (("start", 3), ("goal", 3), ("enemy", 17), ("block", 14))}


def play(data, stage=12, paused=False, countdown=None, clear_k=None, remaining=59.96, pause_cursor=1):
    s = Screen(data)
    st = read_stage(data, stage)
    if paused:
        s.bright = 50
    bg = s.load("背景/background1.jpg")
    sc = 300
    s.graph(sc, 0, bg, False)
    s.turn(sc - 1024, 0, bg, False)
    s.graph(60, 100, s.load("背景/background2.png"))
    s.graph(300, 300, s.load("背景/star1.png"))
    s.graph(700, 450, s.load("背景/star1.png"))
    s.rota(500, 600, 0.7, 0, s.load("背景/star2.png"))
    shoot = s.cells("背景/star3.png", 20, 20, 3)
    for i in range(6):
        s.rota(620 + 14 * i, 180 + 5 * i, 0.5 + 0.5 * i / 6, (i + 1) * 0.4, shoot[i])
    s.graph(20, 10, s.load("背景/stage.png"))
    digits = s.cells("背景/数字1.png", 59, 79, 10)
    if stage < 10:
        s.graph(232, 10, digits[stage])
    else:
        s.graph(232, 10, digits[stage // 10])
        s.graph(275, 10, digits[stage % 10])
    s.graph(350, 35, s.cells("ステージ選択/ステージ名リスト.png", 370, 45, 2)[stage - 1])
    s.graph(740, 724, s.load("背景/音符.png"))
    s.graph(760, 724, s.cells("ステージ選択/曲名リスト.png", 270, 30, 2)[stage - 1])
    s.graph(718, 27, s.load("背景/時計2.png"))
    td = s.cells("背景/数字2.png", 54, 76, 10)
    r = remaining
    h = int(r / 100)
    t = int((r - 100 * h) / 10)
    u = int(r - 100 * h - 10 * t)
    f = int(10 * r - 1000 * h - 100 * t - 10 * u)
    s.graph(775, 17, td[h])
    s.graph(820, 17, td[t])
    s.graph(865, 17, td[u])
    s.graph(912, 67, s.load("背景/小数点.png"))
    s.graph(930, 17, td[f])
    markers = s.cells("ブロック/sgw.jpg", 30, 30, 3)
    for m in st["start"]:
        s.graph(m[0] * 30 + 60, m[1] * 30 + 100, markers[0], False)
    for g in st["goal"]:
        s.graph(g[0] * 30 + 60, g[1] * 30 + 100, markers[1 if int(g[2]) == 0 else 2], False)
    home = next((m for m in st["start"] if int(m[2]) == 1), [2, 10, 1])
    ux, uy = home[0] * 30 + 60 + 4, home[1] * 30 + 100 + 7
    if clear_k is not None:
        g = st["goal"][0] if st["goal"] else home
        ux, uy = g[0] * 30 + 60 + 7, g[1] * 30 + 100 + 7
    puff = s.load("エフェクト/光1.png")
    s.rota(ux - 4, uy + 8, 0.6, 0, puff)
    s.rota(ux - 12, uy + 8, 1.3, 0, puff)
    s.graph(ux, uy, s.load("ボール/UFO.png"))
    enemies = s.cells("ボール/enemy.png", 20, 20, 3)
    demo = [(150 + 70 * k, 200 + (k * 37) % 380) for k in range(9)]
    for k, (ex, ey) in enumerate(demo):
        s.graph(ex + 60, ey + 100, enemies[k])
    blocks = s.cells("ブロック/block.jpg", 30, 30, 3)
    for b in st["block"]:
        s.graph(b[1] * 30 + 60, b[2] * 30 + 100, blocks[int(b[0]) % 9], False)
    for k in range(9):
        s.graph(60 + 30 * (20 + k % 3), 100 + 30 * (15 + k // 3), blocks[k], False)
    if paused:
        s.bright = 255
        s.graph(320, 250, s.load("メッセージ/中断.png"))
        s.rota(385, 50 * pause_cursor + 332, 1, 0.4, s.load("メッセージ/カーソル.png"))
        s.graph(410, 50 * pause_cursor + 310, s.cells("メッセージ/ハイライト.png", 241, 44, 1)[pause_cursor])
    if countdown is not None:
        pic = s.load("キャラ/スタート/%d.png" % (1 if countdown < 30 else 2 if countdown < 35 else 3))
        if ux >= 90:
            pic = s.load("キャラ/スタート/1.png")
        sc2 = 1 - (countdown - 50) / 20 if countdown >= 50 else 1
        s.rota(ux + 10, uy, sc2, 0, pic)
        if countdown >= 50:
            s.rota(ux + 10, uy, sc2, 0, s.load("キャラ/スタート/flash.png"))
    if clear_k is not None:
        pic, raise_ = s.load("キャラ/クリア/%d.png" % clear_k[0]), clear_k[1]
        s.rota(ux + 10, uy - raise_, 1, 0, pic)
    # frame-rate display
    s.graph(20, 717, s.load("設定/fps.png"))
    fd = s.cells("設定/数字.png", 22, 33, 10)
    s.graph(85, 717, fd[5])
    s.graph(107, 717, fd[9])
    s.graph(129, 742, s.load("設定/小数点.png"))
    s.graph(142, 717, fd[9])
    return s


def staff_roll(data, f, cleared=49):
    s = Screen(data)
    b = min(155, f // 4)
    s.bright = b
    s.graph(0, 0, s.load("スタッフロール/スタッフロール1.jpg"), False)
    s.bright = 255
    for rel, x, start in (("タイトル", 250, 200), ("サークル", 300, 600), ("スタッフ", 300, 750), ("メモリー", 250, 1200)):
        d = f - start
        if 0 < d < 10000:
            s.graph(x, int(800 - d / 1.5), s.load("スタッフロール/%s.png" % rel))
    digits = s.cells("スタッフロール/数字.png", 13, 20, 10)
    for i in range(50):
        t = f - 1300 - 170 * i
        if not 1 <= t <= 9999:
            continue
        x = 300 if i % 2 == 0 else 600
        sc = t / 2500
        k = 0.7 + sc if t < 750 else 1.3 - sc
        if i < cleared:
            s.rota(x, int(890 - t / 1.5), k, 0, s.load("スクリーンショット/拡大/%d.jpg" % (i + 1)))
        s.rota(x, int(900 - t / 1.5), k, 0, s.load("スタッフロール/額縁.png"))
        if t < 750:
            y, ks = int(963 - t / 1.6), 0.7 + (t - 63) / 2500
        else:
            y, ks = int(1020 - t / 1.425), k
        n = i + 1
        if n < 10:
            s.rota(x, y, ks, 0, digits[n])
        else:
            s.rota(x - 5, y, ks, 0, digits[n // 10])
            s.rota(x + 5, y, ks, 0, digits[n % 10])
    if f > 10700:
        s.graph(400, 340, s.load("スタッフロール/%s.png" % ("おめでとう" if cleared == 50 else "めざしてね")))
        s.graph(450, 710, s.load("スタッフロール/END.png"))
    return s


def test_stage(data):
    s = Screen(data)
    s.graph(0, 0, s.load("背景/background1.jpg"), False)
    s.graph(0, 0, s.load("背景/teststage.png"))
    s.graph(400, 400, s.load("ボール/UFO.png"))
    return s


def main():
    data, out = sys.argv[1], sys.argv[2]
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    os.makedirs(out, exist_ok=True)
    shots = {
        "1-title": title(data), "2-load": load_screen(data), "3-settings": settings(data),
        "4-stage-select": stage_select(data), "4b-stage-select-end": stage_select(data, 50, 4),
        "5-play": play(data, countdown=40), "6-pause": play(data, paused=True),
        "7-clear": play(data, clear_k=(3, 30)), "8-staff-roll": staff_roll(data, 1150), "8a-staff-roll": staff_roll(data, 2600),
        "8b-staff-roll-late": staff_roll(data, 5200), "8c-staff-roll-end": staff_roll(data, 10750, 50),
        "9-test-stage": test_stage(data),
    }
    for name, s in shots.items():
        s.save(os.path.join(out, name + ".png"))
        print("preview", name)


if __name__ == "__main__":
    main()
