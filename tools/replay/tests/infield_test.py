#!/usr/bin/env python3
"""The in-field count on small call records: what shows outside the play area at the end of a frame."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import infield  # noqa: E402

FRAME = "7 DrawGraph file data/背景/background2.png cell -1 rect 0 0 900 600 args 60 100 5 1 bright 255 255 255 mode 0"


def picture(name, file, rect, args):
    return f"7 {name} file {file} cell 0 rect 0 0 {rect[0]} {rect[1]} args {args} bright 255 255 255 mode 0"


def ball(x, y):
    return picture("DrawGraph", "data/ボール/enemy.png", (20, 20), f"{x} {y} 3 1")


def margin(x, y, w, h):
    """A part of the opaque backdrop, as the margins are drawn again."""
    return picture("DrawRectGraph", "data/背景/background1.jpg", (1024, 768), f"{x} {y} {x} {y} {w} {h} 4 0 0")


class Counts(unittest.TestCase):
    def tally(self, *lines):
        return infield.count_calls([FRAME, *lines])

    def test_balls_past_the_edge_count_until_covered(self):
        cases = [
            ("inside", [ball(100, 200)], 0, 0),
            ("past the bottom", [ball(500, 690)], 1, 1),
            ("past the right, off the screen but for 4 pixels", [ball(1020, 300)], 1, 1),
            ("wholly off the screen", [ball(1100, 300)], 0, 0),
            ("covered by the bottom margin", [ball(500, 690), margin(0, 700, 1024, 68)], 1, 0),
            ("margin drawn first, ball over it", [margin(0, 700, 1024, 68), ball(500, 690)], 1, 1),
            ("covered but for one column", [ball(500, 690), margin(0, 700, 519, 68)], 1, 1),
            ("a transparent picture does not cover",
             [ball(500, 690), picture("DrawGraph", "data/背景/stage.png", (1024, 768), "0 0 9 1")], 1, 1),
            ("the UFO's own picture after its trail is not a ball",
             [picture("DrawRotaGraph", "data/エフェクト/光1.png", (20, 20), "70 110 1 0 8 1 0"),
              picture("DrawGraph", "data/ボール/UFO.png", (16, 16), "55 95 8 1")], 0, 0),
        ]
        for label, lines, drawn, shown in cases:
            with self.subTest(label):
                t = self.tally(*lines)
                self.assertEqual((t.balls_drawn_out, t.balls_shown_out), (drawn, shown))

    def test_spotlight_square_bounds_the_balls_and_a_box_covers(self):
        mask = picture("DrawGraph", "data/背景/マスク.png", (120, 120), "400 300 6 1")
        box = "7 DrawBox args 60 100 960 300 0 1 bright 255 255 255 mode 0"
        self.assertEqual(self.tally(ball(200, 200), mask).balls_shown_out, 1)
        self.assertEqual(self.tally(ball(410, 310), mask).balls_shown_out, 0)
        self.assertEqual(self.tally(ball(200, 200), mask, box).balls_shown_out, 0)

    def test_hole_pixels_outside_the_play_area(self):
        hole = picture("DrawGraph", "data/背景/ブラックホール.png", (50, 50), "40 200 9 1")
        t = self.tally(hole)
        self.assertEqual((t.hole_pixels_drawn_out, t.hole_pixels_shown_out), (20 * 50, 20 * 50))
        t = self.tally(hole, margin(0, 100, 60, 600))
        self.assertEqual(t.hole_pixels_shown_out, 0)

    def test_frames_of_other_screens_are_left_out(self):
        t = infield.count_calls([ball(500, 690)])
        self.assertEqual((t.play_frames, t.balls_drawn_out), (0, 0))


if __name__ == "__main__":
    unittest.main()
