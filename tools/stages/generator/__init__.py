"""Builds the stage files of the test stage and stages 1-50 and a replay that clears each stage.

Every stage is laid out from a fixed seed: walls first, then enemies, each enemy kept only when
the whole area it can ever sweep leaves a safe corridor from the start to the goal. The same
corridor, walked by a simulated UFO, becomes the stage's replay.

    python3 tools/stages/generator [--data DIR]   # DIR: also lay the files out as a data folder
"""
import os
import sys

# the stage tools' shared modules (the game's rules, the designs, the maps) sit one folder up
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
