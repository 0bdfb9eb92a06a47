"""The stage files, the replays' text and the design notes."""
import collections
import os

import game_rules as rules
import lessons
from designs import chosen
from shapes import SHAPES

from .geometry import HERE, ORIGIN_X, ORIGIN_Y
from .pools import catalogue
from .walk import KEYS


def num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    text = ("%d" % v) if isinstance(v, int) else ("%.4f" % v).rstrip("0").rstrip(".")
    assert len(text) <= 9, text
    return text


def write_stage(s, out):
    files = {
        "start": ["column,row,kind (1 = the UFO's start)"] + ["%d,%d,%d" % t for t in s.starts],
        "goal": ["column,row,link (0 = goal, n = warp pair n)"] + ["%d,%d,%d" % t for t in s.goals],
        "enemy": ["kind,x,y,speed,pattern,scale,delay,leg0x,leg0y,leg1x,leg1y,leg2x,leg2y,leg3x,leg3y,leg4x,leg4y"]
        + [",".join(num(v) for v in [e["kind"], e["cx"] - ORIGIN_X, e["cy"] - ORIGIN_Y, float(e["speed"]),
                                      e["pattern"], float(e["scale"]), e["delay"]] + [float(l) for l in e["legs"]])
           for e in s.enemies],
        "block": ["kind,column,row,speed,leg0x,leg0y,leg1x,leg1y,leg2x,leg2y,leg3x,leg3y,leg4x,leg4y"]
        + [",".join(num(v) for v in [b[0], c, r, float(b[1])] + [float(l) for l in b[2]])
           for (r, c), b in sorted(s.blocks.items())],
    }
    for kind, lines in files.items():
        os.makedirs(os.path.join(out, kind), exist_ok=True)
        with open(os.path.join(out, kind, "stage%d.csv" % s.no), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def replay_text(no, seed, inputs):
    seq = [0] * rules.first_move(no) + inputs
    # the goal is touched in the last frame of the walk
    lines = ["lumivane-replay 1", "start stage %d" % no, "slot 0", "seed %d" % seed,
             "expect cleared %d" % len(seq), "frames"]
    i = 0
    while i < len(seq):
        j = i
        while j < len(seq) and seq[j] == seq[i]:
            j += 1
        word = "".join(k for k in "RLUDZX" if seq[i] & KEYS[k]) or "."
        lines.append("%d %s" % (j - i, word))
        i = j
    lines.append("end")
    return "\n".join(lines) + "\n", len(seq)


IDEAS = {
    0: "Practice room: the UFO alone with a few walls, a moving block, a warp pair and a goal; no clock.",
    1: "First flight: an open field to learn steering; the only balls live in a walled box (x 600-930, "
       "y 400-640) where random-heading balls (1602) and rebounding movers (10) bounce off its walls, and "
       "straight movers and small circlers (1, 2, 100, 101, 105) keep to the edges. Fly round the box.",
    8: "Serpentine: two long walls with gaps at alternate ends make the way sweep the whole field, "
       "past circlers (166-170) parked along each lane. Introduces a long way and the patience it asks.",
    10: "The box again, harder: the walled box of stage 1 with more random-heading balls (1602) and three "
        "rebounding movers (10), and shuttles (950, 955) and ellipses (310, 311) on the open field beside it.",
    24: "Glass bridge: a double wall of glass (kind 3) splits the field; wait in the near half while "
        "pulsing drifters (820, 830) rove, until the glass lets the UFO through at play frame 800 (the "
        "balls still rebound off it), then cross.",
    25: "Shattered moon: the glass wall (kind 3) breaks early, at play frame 150: a short wait at the "
        "glass, then a dash across a field of rolling waves (610-614).",
    29: "Fading path: the glass wall (kind 3) fades at play frame 430; meanwhile a ring of big circlers "
        "(1211-1215) turns quickly right in front of it and must be dodged in place, then the way opens.",
    30: "Gravity gate: the UFO starts caged; at play frame 430 every block vanishes for the UFO (the balls "
        "still rebound off them), opening both cages; circlers (1215-1218) turn outside, and rebounding "
        "movers (10) roam between the cages, each rebound off a wall sending them on a new heading across "
        "the way.",
    39: "Event horizon: the serpentine of stage 8 again, harder: three walls make a longer way down "
        "narrower lanes, past more balls, those in the middle of each lane alternating with others turning "
        "close to its walls, and blinkers standing on the lanes themselves.",
    41: "Great expanse: the first big field: three giant circles (120-122) ring the middle, and the way "
        "runs from the left edge to the right one straight through all three rings: cross them between "
        "their balls. Shooters (1611 from the bottom, 1612 from the top) fly the whole height of the "
        "field across the way, on a new heading every trip.",
    42: "Star nursery: the rings of stage 41, harder: the largest circles (123-125) with a warp pair that "
        "shortens the way, and shooters (1611, 1612) falling and rising.",
    43: "Wandering moons: a guard (1500) follows the UFO along the zone x 1530-1800, y 655-850 where the "
        "goal waits: draw it aside, then slip past. Introduces a ball that reacts to the player.",
    44: "Lost satellite: a walled box over x 1230-1740, y 220-1270 holds balls (1601) and rebounding movers "
        "whose rebounds follow its walls; the way runs round it while blocks shuttle across the way.",
    45: "Saucer parade: decoy UFOs (enemy kind 9) roam among the balls, and a wall of gates (kind 7) holds "
        "the UFO until play frame 800: tell the decoys from the real dangers while waiting in the room "
        "before the gates, which no ball sweeps.",
    46: "The chaser: a race against the rival (kind 10, pattern 230) along a maze built from its own route, "
        "with warp pairs where it teleports; reach the goal before it reaches the top. The balls stand "
        "still while the UFO is in the bottom row.",
    47: "Darkest night: the spotlight; nine start cells, one picked at random on each try, each with its "
        "own fair way to one of two goals: read a new start every time.",
    48: "Block harbour: a winding corridor whose every turn is closed by a pushable block (kind 8); push "
        "each into its pocket, with balls in side rooms off the corridor. Its straight stretches have "
        "slots in both walls, and in every other slot a block runs to and fro across the corridor.",
    49: "Black hole sea: black and white holes at their fixed places; spiral balls (661-665) wind round the "
        "black holes and their pull bends the UFO's course. Steer against the pull.",
    50: "Lumivane: the finale, 40 x 930 cells: a run of minutes through fifteen sections that bring "
        "back the way's motifs in turn (a wall with one door, a pillar hall, three lanes, a belt of "
        "shuttling blocks), each with a big ball (kind 15), a kind-20 ball and clock-timed balls "
        "(730-735, 900, 910, 935) among the others; a miss restarts every ball and moving block.",
}


TELLS_BESIDE_WAY = set(chosen("tells_beside_way", False))


def write_design(stages):
    uses = collections.defaultdict(list)
    for no, s in sorted(stages.items()):
        for e in s.enemies:
            if no not in uses[e["pattern"]]:
                uses[e["pattern"]].append(no)
    lines = ["# Stage design", "",
             "Written by the stage generator (tools/stages/generator) from each stage's designed shape (the maps in "
             "tools/stages/shapes.py, or the stage's own function for the special stages): walls, start, goal "
             "and warps first, then a ball on each designed spot where everything it can ever sweep stays "
             "inside the field and leaves a safe way from the start to the goal; the replays in replays/ walk "
             "that way. Stages 1-10 are lessons laid out by hand instead (tools/stages/lessons.py), one idea "
             "each with the balls where the lesson wants them; lumivane-solve finds their replays. Each stage "
             "teaches its new patterns alone before later stages combine them. Margins between the way and the "
             "balls shrink from 9 pixels on stage 11 to 2 on the last stages.", "",
             "Time limits (stages.csv) are computed by tools/stages/time_limits.py from the replays' clear "
             "frames.", "", "## Stages", ""]
    for no, s in sorted(stages.items()):
        idea = s.idea if no in lessons.LESSONS else SHAPES[no]["idea"] if no in SHAPES else IDEAS[no]
        if no not in SHAPES and s.crossings:
            idea += " Blocks shuttle across the way itself: slip past between their trips."
        if no in TELLS_BESIDE_WAY:
            idea += " Balls turn on spots beside the way itself and sweep across it: cross on their beat."
        if no not in SHAPES and s.timed:
            idea += " Blinkers (%s) stand on the way: pass while they are dark." % " ".join(
                str(e["pattern"]) for e in s.timed)
        fresh = getattr(s, "fresh", [])
        if fresh:
            idea += " New patterns: " + " ".join(str(p) for p in sorted(fresh)) + "."
        lines.append("- Stage %d: %s" % (no, idea))
    lines += ["", "## Where each pattern is used", ""]
    for p in catalogue():
        lines.append("- %d: %s" % (p, ", ".join("stage %d" % n for n in uses.get(p, [])) or "NOT USED"))
    with open(os.path.join(HERE, "DESIGN.md"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
