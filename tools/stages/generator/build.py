"""Every stage laid out by the builder its design row names."""
from designs import DESIGNS
import game_rules as rules
import lessons

from .layouts import (box44_stage, decoy_stage, finale, gate_stage, guard_stage, holes_stage,
                      lanes_stage, map_stage, push_stage, race_stage, rings_across_stage,
                      rings_inside_stage, starts_stage, test_stage, vanishing_stage)
from .pools import enemy_count, plan_pools


def build_stage(no, fresh, pool):
    """Stage `no` laid out by the builder its design row names."""
    builder = DESIGNS[no].builder
    if builder == "lesson":
        return lessons.build(no)
    count = DESIGNS[no].ball_count or max(enemy_count(no), len(fresh) + 2)
    opens, kind = rules.blocks_leave(no)
    builders = {"gate": lambda: gate_stage(no, pool, count, kind, opens),
                "vanishing": lambda: vanishing_stage(no, pool, count),
                "map": lambda: map_stage(no, pool, count, fresh),
                "lanes": lambda: lanes_stage(no, pool, count, fresh),
                "rings_across": lambda: rings_across_stage(no, pool, count),
                "rings_inside": lambda: rings_inside_stage(no, pool, count),
                "guard": lambda: guard_stage(no, pool, count),
                "box44": lambda: box44_stage(no, pool, count), "decoy": lambda: decoy_stage(no, pool, count),
                "race": lambda: race_stage(no, list(DESIGNS[no].race_pool)),
                "starts": lambda: starts_stage(no, pool, count), "harbour": lambda: push_stage(no, pool, count),
                "holes": lambda: holes_stage(no, pool, count), "finale": lambda: finale(no)}
    return builders[builder]()


def build_all(only=None):
    pools = plan_pools()
    stages = {0: test_stage()}
    for no in range(1, 51):
        if only is not None and no not in only:
            continue
        print("building", no, flush=True)
        fresh, pool = pools[no]
        s = build_stage(no, fresh, pool)
        got = {e["pattern"] for e in s.enemies}
        s.fresh = [p for p in fresh if p in got]
        if len(s.fresh) < len(fresh):
            print("stage %d: %d balls; new patterns it had no room for: %s"
                  % (no, len(s.enemies), [p for p in fresh if p not in got]), flush=True)
        stages[no] = s
    return stages
