#!/usr/bin/env python3
"""Checks that the stage tools' rule values and planning copies of game rules agree with the game.

The stage tools take the game's rule values (grid sizes, the UFO's waits and speeds, the gates'
frames, the rebound boxes, the holes, the geometry) from tools/stages/game_rules.py, and the
generator walks its routes in Python (tools/stages/generator/walk.py), so it carries its own copy
of stage 49's hole pull, of the blinkers' timings and of the circlers' turning. This asks the game itself
(lumivane-stage-rules-probe) and compares: every value of game_rules.py for every stage exactly,
the pull and the blinkers bit for bit, the circlers within a hundredth of a pixel (the walk keeps
a berth from them), so a rule changed in the game cannot silently break the generated stages.

    rules_agree.py [BUILD_DIR]     # exit 1 and name the first differences when they disagree
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import game_rules  # noqa: E402
from generator import geometry, walk  # noqa: E402

FRAMES = 1400        # long enough for every blinker's cycle and for 718's slip at 590
DELAYS = (0, 1, 5, 37)
PULL_STEP = 7        # a lattice of UFO corners over stage 49's field
CIRCLERS = (100, 101, 110, 131, 137, 145, 162, 174, 181, 195, 1201, 1218)
CIRCLE_SPEEDS = (1.3, -1.0, 0.035)
CIRCLE_DELAYS = (0, 5)
CIRCLE_FRAMES = 600
CIRCLE_TOLERANCE = 0.01   # pixels: the game's float sine and cosine may round their last bit otherwise


def pull_points():
    rows, cols = geometry.grid_size(49)
    for y in range(geometry.ORIGIN_Y, geometry.ORIGIN_Y + rows * geometry.CELL, PULL_STEP):
        for x in range(geometry.ORIGIN_X, geometry.ORIGIN_X + cols * geometry.CELL, PULL_STEP):
            yield x + 0.25, y + 0.5


def circle_differs(pattern, speed, delay, game):
    """The first frame at which the generator's circler stands apart from the game's, if any."""
    ball = {"pattern": pattern, "speed": speed, "delay": delay, "cx": 400.0, "cy": 400.0}
    for f in range(1, CIRCLE_FRAMES + 1):
        ours = walk.circle_corner(ball, f)
        theirs = [geometry.f32(v) for v in game[2 * f - 2:2 * f]]
        if len(theirs) < 2 or max(abs(a - b) for a, b in zip(ours, theirs)) > CIRCLE_TOLERANCE:
            return ["circler %d, speed %r, delay %d: first differs after play frame %d (game %r, generator %r)"
                    % (pattern, speed, delay, f, tuple(theirs), ours)]
    return []


def named(answer):
    """NAME VALUE pairs of a probe answer, the values as numbers."""
    words = answer.split()
    return {name: float(value) for name, value in zip(words[::2], words[1::2])}


def values_differ(what, ours, answer):
    """Our values of `what` that the game's answer does not hold alike."""
    game = named(answer)
    return ["%s: %s is %r in game_rules.py, %r in the game" % (what, name, value, game.get(name))
            for name, value in ours.items()
            if name not in game or geometry.f32(game[name]) != geometry.f32(value)]  # 9 digits name a float


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    probe = os.path.join(build, "tools", "stages", "lumivane-stage-rules-probe")
    points = list(pull_points())
    blinks = [(p, d) for p in sorted(walk.BLINK) for d in DELAYS]
    questions = ["pull %r %r" % pt for pt in points]
    questions += ["blink %d %d %d" % (p, d, FRAMES) for p, d in blinks]
    circles = [(p, v, d) for p in CIRCLERS for v in CIRCLE_SPEEDS for d in CIRCLE_DELAYS]
    questions += ["circle %d %r %d %d" % (p, v, d, CIRCLE_FRAMES) for p, v, d in circles]
    stages = list(range(0, 51))
    questions += ["constants"] + ["rules %d" % no for no in stages]
    run = subprocess.run([probe], input="\n".join(questions) + "\n", capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("rules_agree: the probe failed: %s" % run.stderr.strip())
    answers = run.stdout.splitlines()
    wrong = []
    for (x, y), answer in zip(points, answers):
        game = tuple(geometry.f32(float(v)) for v in answer.split())  # 9 digits name a float exactly
        ours = tuple(geometry.f32(v) for v in walk.pull_velocity(x, y))
        if game != ours:
            wrong.append("pull at (%g, %g): game %r, generator %r" % (x, y, game, ours))
    blink_answers = answers[len(points):len(points) + len(blinks)]
    for (pattern, delay), answer in zip(blinks, blink_answers):
        ours = "".join("1" if walk.blink_visible({"pattern": pattern, "delay": delay}, f) else "0"
                       for f in range(1, FRAMES + 1))
        if answer != ours:
            first = next(i for i, (a, b) in enumerate(zip(answer, ours)) if a != b) + 1
            wrong.append("blinker %d, delay %d: first differs after play frame %d" % (pattern, delay, first))
    circle_answers = answers[len(points) + len(blinks):len(points) + len(blinks) + len(circles)]
    for (pattern, speed, delay), answer in zip(circles, circle_answers):
        wrong.extend(circle_differs(pattern, speed, delay, [float(v) for v in answer.split()]))
    row_answers = answers[len(points) + len(blinks) + len(circles):]
    if row_answers:
        wrong.extend(values_differ("constants", game_rules.constants(), row_answers[0]))
    for no, answer in zip(stages, row_answers[1:]):
        wrong.extend(values_differ("stage %d" % no, game_rules.stage_row(no), answer))
    if len(answers) != len(questions):
        wrong.append("the probe answered %d of %d questions" % (len(answers), len(questions)))
    for line in wrong[:10]:
        print("rules_agree:", line)
    if wrong:
        print("rules_agree: %d disagreements between tools/stages/generator/walk.py and the game" % len(wrong))
        return 1
    print("rules_agree: the stage tools' rule values (constants and %d stage rows), the generator's hole pull "
          "(%d points), blinkers (%d) and circlers (%d) agree with the game"
          % (len(stages), len(points), len(blinks), len(circles)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
