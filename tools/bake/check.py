#!/usr/bin/python3
"""Independent check of a baked data folder: every file the game reads is there,
decodes, and every sheet has exactly the size that the game's cuts need.

    check.py DATA_DIR
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from PIL import Image  # noqa: E402

# Sheets cut into cells: (cell width, cell height, across, down).
SHEETS = {
    "ステージ選択/ステージ名リスト.png": (370, 45, 2, 25),
    "ステージ選択/曲名リスト.png": (270, 30, 2, 25),
    "設定/数字.png": (22, 33, 10, 1),
    "ボール/enemy.png": (20, 20, 3, 3),
    "ブロック/block.jpg": (30, 30, 3, 3),
    "ブロック/sgw.jpg": (30, 30, 3, 1),
    "背景/star3.png": (20, 20, 3, 2),
    "背景/数字1.png": (59, 79, 10, 1),
    "背景/数字2.png": (54, 76, 10, 1),
    "背景/数字2赤.png": (54, 76, 10, 1),
    "メッセージ/ハイライト.png": (241, 44, 1, 3),
    "タイトル/項目2.png": (270, 55, 1, 4),
    "ロード/数字.png": (45, 70, 10, 5),
    "ロード/顔.png": (194, 149, 2, 2),
    "ロード/でーた.png": (261, 69, 1, 5),
    "ステージ選択/難易度.png": (200, 25, 1, 7),
    "ステージ選択/数字.png": (47, 57, 10, 1),
    "ステージ選択/数字ハイライト.png": (65, 70, 10, 1),
    "スタッフロール/数字.png": (13, 20, 10, 1),
    "エフェクト/爆発.png": (64, 64, 6, 1),
}

# Whole pictures whose size the screens fix.
FIXED = {
    "タイトル/title.jpg": (1024, 768), "ロード/ロード.jpg": (1024, 768), "設定/設定.jpg": (1024, 768),
    "ステージ選択/ステージ選択.jpg": (1024, 768), "スタッフロール/スタッフロール1.jpg": (1024, 768),
    "背景/background1.jpg": (1024, 768), "背景/teststage.png": (1024, 768), "背景/background2.png": (900, 600),
    "ボール/UFO.png": (16, 16), "背景/マスク.png": (120, 120), "背景/マスク2.png": (120, 120),
    "背景/マスク3.png": (120, 120), "背景/ブラックホール.png": (50, 50), "背景/ホワイトホール.png": (50, 50),
}

OTHER_PICTURES = """設定/fps.png 設定/小数点.png 設定/光.png 設定/決定.png 設定/キャンセル.png タイトル/star.png
ロード/star2.png ステージ選択/クリア印.png ステージ選択/のーいめーじ.png ステージ選択/三角.png
ステージ選択/ステージハイライト.png 背景/star1.png 背景/star2.png 背景/stage.png 背景/音符.png 背景/時計2.png
背景/小数点.png メッセージ/中断.png メッセージ/カーソル.png ボール/UFO2.png ボール/enemy_big.png ボール/enemy10.png
エフェクト/光1.png エフェクト/煙1.png キャラ/スタート/1.png キャラ/スタート/2.png キャラ/スタート/3.png
キャラ/スタート/flash.png キャラ/クリア/1.png キャラ/クリア/2.png キャラ/クリア/3.png キャラ/クリア/4.png
キャラ/クリア/5.png スタッフロール/タイトル.png スタッフロール/サークル.png スタッフロール/スタッフ.png
スタッフロール/めざしてね.png スタッフロール/おめでとう.png スタッフロール/END.png スタッフロール/額縁.png
スタッフロール/メモリー.png メッセージ/クリア.png メッセージ/タイムアップ.png メッセージ/ヒント枠.png メッセージ/次へ.png メッセージ/エンディングへ.png
エフェクト/帰還.png スタッフロール/enter.png メッセージ/フォーカス.png メッセージ/二重起動.png""".split()

TABLES = ["ステージ選択/曲番号.csv", "ステージ選択/難易度.csv", "ステージ情報/time.csv"]
SONGS = ["曲/title.ogg", "曲/select.ogg", "曲/hp.ogg", "曲/ed.ogg"]
EFFECTS = ["効果音/botan.mp3", "効果音/botan2.mp3", "効果音/out.mp3"]


class Checker:
    def __init__(self, root):
        self.root, self.errors, self.count = root, [], 0

    def fail(self, rel, why):
        self.errors.append("%s: %s" % (rel, why))

    def path(self, rel):
        self.count += 1
        p = os.path.join(self.root, rel)
        if not os.path.isfile(p):
            self.fail(rel, "missing")
            return None
        return p

    def picture(self, rel, size=None):
        p = self.path(rel)
        if not p:
            return
        try:
            with Image.open(p) as img:
                img.load()
                fmt, got, mode = img.format, img.size, img.mode
        except Exception as e:  # any decoding failure is a finding
            self.fail(rel, "does not decode (%s)" % e)
            return
        want_fmt = "JPEG" if rel.endswith(".jpg") else "PNG"
        if fmt != want_fmt:
            self.fail(rel, "is %s, not %s" % (fmt, want_fmt))
        if want_fmt == "PNG" and mode not in ("RGBA", "LA", "P"):
            self.fail(rel, "has no transparency (mode %s)" % mode)
        if size and got != size:
            self.fail(rel, "is %dx%d, needs %dx%d" % (got + size))

    def table(self, rel, low, high):
        p = self.path(rel)
        if not p:
            return []
        with open(p, "rb") as f:
            data = f.read()
        if not data.endswith(b"\n") or b"\r" in data:
            self.fail(rel, "lines must end with a line feed only")
        fields = data.replace(b"\n", b",").split(b",")[:-1]
        if len(fields) != 50 or any(not f.strip().isdigit() or len(f) > 4 for f in fields):
            self.fail(rel, "needs 50 whole numbers of at most 4 characters")
            return []
        values = [int(f) for f in fields]
        if any(not low <= v <= high for v in values):
            self.fail(rel, "values must lie in %d..%d" % (low, high))
        return values

    def audio(self, rel):
        p = self.path(rel)
        if not p:
            return
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "x.wav")
            cmd = ["oggdec", "-Q", "-o", wav, p] if rel.endswith(".ogg") else ["lame", "--quiet", "--decode", p, wav]
            try:
                subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
                if os.path.getsize(wav) < 1000:
                    self.fail(rel, "decodes to almost nothing")
            except (OSError, subprocess.SubprocessError) as e:
                self.fail(rel, "does not decode (%s)" % e)

    def stage_file(self, rel):
        p = os.path.join(self.root, rel)
        self.count += 1
        if os.path.exists(p):
            with open(p, "rb") as f:
                data = f.read()
            if data and not data.endswith(b"\n"):
                self.fail(rel, "last line needs a line feed")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "build/data"
    c = Checker(root)
    for rel, (w, h, across, down) in SHEETS.items():
        c.picture(rel, (w * across, h * down))
    for rel, size in FIXED.items():
        c.picture(rel, size)
    for rel in OTHER_PICTURES:
        c.picture(rel)
    songs = c.table(TABLES[0], 1, 999)
    c.table(TABLES[1], 1, 7)
    c.table(TABLES[2], 0, 999)
    for n in sorted(set(songs)):
        c.audio("曲/bgm%d.ogg" % n)
    for rel in SONGS + EFFECTS:
        c.audio(rel)
    for s in range(1, 51):
        # the stage select's and the staff roll's frames are drawn for these sizes
        c.picture("スクリーンショット/通常/%d.jpg" % s, (150, 100))
        c.picture("スクリーンショット/拡大/%d.jpg" % s, (240, 160))
        for kind in ("start", "goal", "enemy", "block"):
            c.stage_file("ステージ情報/%s/stage%d.csv" % (kind, s))
        if not os.path.exists(os.path.join(root, "ステージ情報/start/stage%d.csv" % s)):
            c.fail("ステージ情報/start/stage%d.csv" % s, "missing: the stage has no start cell")
    for e in c.errors:
        print("data check: " + e)
    print("data check: %d files looked at, %d problems" % (c.count, len(c.errors)))
    return 1 if c.errors else 0


if __name__ == "__main__":
    sys.exit(main())
