#!/usr/bin/env python3
"""Checks that the stage generator's planning copies of game rules agree with the game.

generate.py walks its routes in Python, so it carries its own copy of stage 49's hole pull, of
the blinkers' timings and of the circlers' turning. This asks the game itself
(lumivane-stage-rules-probe) and compares, bit for bit for the pull and the blinkers and within
a hundredth of a pixel for the circlers (the walk keeps a berth from them), so a rule changed in
the game cannot silently break the generated routes.

    rules_agree.py [BUILD_DIR]     # exit 1 and name the first differences when they disagree
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import generate  # noqa: E402

FRAMES = 1400        # long enough for every blinker's cycle and for 718's slip at 590
DELAYS = (0, 1, 5, 37)
PULL_STEP = 7        # a lattice of UFO corners over stage 49's field
CIRCLERS = (100, 101, 110, 131, 137, 145, 162, 174, 181, 195, 1201, 1218)
CIRCLE_SPEEDS = (1.3, -1.0, 0.035)
CIRCLE_DELAYS = (0, 5)
CIRCLE_FRAMES = 600
CIRCLE_TOLERANCE = 0.01   # pixels: the game's float sine and cosine may round their last bit otherwise


def pull_points():
    rows, cols = generate.grid_size(49)
    for y in range(generate.ORIGIN_Y, generate.ORIGIN_Y + rows * generate.CELL, PULL_STEP):
        for x in range(generate.ORIGIN_X, generate.ORIGIN_X + cols * generate.CELL, PULL_STEP):
            yield x + 0.25, y + 0.5


def circle_differs(pattern, speed, delay, game):
    """The first frame at which the generator's circler stands apart from the game's, if any."""
    ball = {"pattern": pattern, "speed": speed, "delay": delay, "cx": 400.0, "cy": 400.0}
    for f in range(1, CIRCLE_FRAMES + 1):
        ours = generate.circle_corner(ball, f)
        theirs = [generate.f32(v) for v in game[2 * f - 2:2 * f]]
        if len(theirs) < 2 or max(abs(a - b) for a, b in zip(ours, theirs)) > CIRCLE_TOLERANCE:
            return ["circler %d, speed %r, delay %d: first differs after play frame %d (game %r, generator %r)"
                    % (pattern, speed, delay, f, tuple(theirs), ours)]
    return []


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    probe = os.path.join(build, "tools", "stages", "lumivane-stage-rules-probe")
    points = list(pull_points())
    blinks = [(p, d) for p in sorted(generate.BLINK) for d in DELAYS]
    questions = ["pull %r %r" % pt for pt in points]
    questions += ["blink %d %d %d" % (p, d, FRAMES) for p, d in blinks]
    circles = [(p, v, d) for p in CIRCLERS for v in CIRCLE_SPEEDS for d in CIRCLE_DELAYS]
    questions += ["circle %d %r %d %d" % (p, v, d, CIRCLE_FRAMES) for p, v, d in circles]
    run = subprocess.run([probe], input="\n".join(questions) + "\n", capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("rules_agree: the probe failed: %s" % run.stderr.strip())
    answers = run.stdout.splitlines()
    wrong = []
    for (x, y), answer in zip(points, answers):
        game = tuple(generate.f32(float(v)) for v in answer.split())  # 9 digits name a float exactly
        ours = tuple(generate.f32(v) for v in generate.pull_velocity(x, y))
        if game != ours:
            wrong.append("pull at (%g, %g): game %r, generator %r" % (x, y, game, ours))
    blink_answers = answers[len(points):len(points) + len(blinks)]
    for (pattern, delay), answer in zip(blinks, blink_answers):
        ours = "".join("1" if generate.blink_visible({"pattern": pattern, "delay": delay}, f) else "0"
                       for f in range(1, FRAMES + 1))
        if answer != ours:
            first = next(i for i, (a, b) in enumerate(zip(answer, ours)) if a != b) + 1
            wrong.append("blinker %d, delay %d: first differs after play frame %d" % (pattern, delay, first))
    for (pattern, speed, delay), answer in zip(circles, answers[len(points) + len(blinks):]):
        wrong.extend(circle_differs(pattern, speed, delay, [float(v) for v in answer.split()]))
    if len(answers) != len(questions):
        wrong.append("the probe answered %d of %d questions" % (len(answers), len(questions)))
    for line in wrong[:10]:
        print("rules_agree:", line)
    if wrong:
        print("rules_agree: %d disagreements between tools/stages/generate.py and the game" % len(wrong))
        return 1
    print("rules_agree: the generator's hole pull (%d points), blinkers (%d) and circlers (%d) agree "
          "with the game" % (len(points), len(blinks), len(circles)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
