"""What makes each stage: one row per stage, the choices the generator lays it out by.

A row names the stage's builder (how its shape is made: a hand-laid lesson, a map of shapes.py,
the serpentine's lanes, or one of the special stages' own builders) and only the choices where
the stage differs from the usual:

    way_quota        balls that may sweep across the player's straight way (else by the stage number)
    way_keep         cells kept clear on each side of that way (else 1)
    extra_balls      balls beyond the usual count
    speeds           the range the balls' speeds are drawn from (else 0.6-1.6)
    way_ring         balls of one ring that may cross the way (else 2)
    extra_new        patterns taken on top of the stage's share of the introduction order
    pool_more        patterns brought back from earlier stages on top of the fixed draw
    beside_way       balls on spots beside the way: count, every how many cells, the offsets to
                     the side taken in turn, the patterns (None: the pool's) and their speeds
    beside_way_from  the cell of the way those spots begin at
    beside_way_pace  speeds given to those balls in the order of their spots
    timed_on_way     blinkers on the way itself: their patterns and how many
    blinkers_on_way  how many of the usual blinkers stand on the way, where timed_on_way is not set
    blinker_at_start a blinker on the way's first cell: its pattern, delay and ball kind
    shown_before_met the blinkers on the way light up before the UFO can reach them
    crossings        blocks shuttle across the way
    gate_ring        a ring before the glass: its centre's row, its columns from the glass, the
                     radius of its circlers and their speed
    loose_rebounders the cells rebounding movers start on, off the way
    goal_rings       rings of circlers round the goal: patterns, speed, ball kind of each
    lane_spots       the serpentine's spots along each lane: first column, last column, step
    lane_side        how far from a lane's wall the balls turn that alternate with its middle ones
    lane_walls       the rows of the serpentine's long walls
    wait_room        rows beyond the gates and columns in front of them that no ball sweeps
    ball_count       the balls the builder lays out, where the stage sets its own count
    race_pool        the patterns of the balls along the rival's maze
    takes_new        the stage takes its share of the patterns' introduction order
    start_seeds      a replay from each start: entry k the seed whose first random start is start k
    tells_beside_way the design notes tell of the balls on spots beside the way
"""
import dataclasses


@dataclasses.dataclass(frozen=True)
class Design:
    no: int
    builder: str
    way_quota: int = None
    way_keep: int = 1
    extra_balls: int = 0
    speeds: tuple = None
    way_ring: int = 2
    extra_new: tuple = ()
    pool_more: tuple = ()
    beside_way: tuple = None
    beside_way_from: int = 0
    beside_way_pace: tuple = ()
    timed_on_way: tuple = None
    shown_before_met: bool = False
    crossings: bool = False
    gate_ring: tuple = None
    loose_rebounders: tuple = None
    goal_rings: tuple = None
    lane_spots: tuple = None
    lane_side: int = None
    lane_walls: tuple = None
    wait_room: tuple = None
    ball_count: int = None
    race_pool: tuple = ()
    blinkers_on_way: int = 0
    blinker_at_start: tuple = None
    takes_new: bool = True
    start_seeds: tuple = ()
    tells_beside_way: bool = False


def row(no, builder, **choices):
    return no, Design(no, builder, **choices)


DESIGNS = dict([
    row(1, 'lesson'),
    row(2, 'lesson'),
    row(3, 'lesson'),
    row(4, 'lesson'),
    row(5, 'lesson'),
    row(6, 'lesson'),
    row(7, 'lesson'),
    row(8, 'lesson'),
    row(9, 'lesson', crossings=True),
    row(10, 'lesson'),
    row(11, 'map', way_quota=2, speeds=(0.9, 1.9)),
    row(12, 'map', way_quota=14, extra_balls=8, speeds=(1.8, 2.8), timed_on_way=((701, 702, 710), 3)),
    row(13, 'map',
        goal_rings=(((131, 132, 133, 134, 135, 136, 137), -1.0, 4),
                    ((162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174), -1.3, 5)),
        blinker_at_start=(702, 5, 4)),
    row(14, 'map', speeds=(0.95, 1.9)),
    row(15, 'map', way_quota=1, crossings=True),
    row(16, 'map', way_quota=4, extra_new=(144,), beside_way=(4, 2, (3, -3), (421, 311), (1.2, 2.4)),
        beside_way_pace=(1.49, 1.93, 2.09, 1.59), timed_on_way=((715, 718), 3)),
    row(17, 'map', speeds=(0.9, 1.9)),
    row(18, 'map'),
    row(19, 'map'),
    row(20, 'map', speeds=(1.0, 2.0), crossings=True),
    row(21, 'map', way_quota=2, extra_new=(500, 510)),
    row(22, 'map', speeds=(0.85, 1.85)),
    row(23, 'map', way_quota=8, speeds=(0.7, 1.7)),
    row(24, 'gate', speeds=(1.2, 2.2)),
    row(25, 'gate', speeds=(1.35, 2.35)),
    row(26, 'map', way_quota=5, speeds=(1.0, 2.0), crossings=True),
    row(27, 'map', way_quota=5, speeds=(1.5, 2.5)),
    row(28, 'map', way_quota=14, extra_balls=10, speeds=(0.9, 1.9)),
    row(29, 'gate', way_quota=3, speeds=(1.2, 2.2), way_ring=8, gate_ring=(6, -5, 90, 2.0)),
    row(30, 'vanishing', way_quota=20, way_keep=0, extra_new=(1215,),
        beside_way=(12, 2, (1, -1, 2, -2), None, (1.1, 2.35)),
        loose_rebounders=((7, 13), (15, 7), (15, 5), (20, 14), (17, 16))),
    row(31, 'map', way_quota=20, way_keep=0, way_ring=8, extra_new=(560,),
        beside_way=(12, 2, (1, -1), None, (0.9, 2.2)), crossings=True, blinkers_on_way=1),
    row(32, 'map', way_quota=12, way_keep=0, beside_way=(6, 2, (-2, 2, -1, 1), None, (0.9, 2.0)),
        shown_before_met=True, blinkers_on_way=1),
    row(33, 'map', way_quota=12, way_keep=0, way_ring=8, pool_more=(1221, 1222, 1223, 1224),
        beside_way=(6, 2, (-1, 1, -2, 2), None, (0.8, 1.8)), blinkers_on_way=1),
    row(34, 'map', way_quota=10, way_keep=0, pool_more=(500, 510, 540, 558, 800, 580, 585, 210, 215),
        timed_on_way=((720,), 2)),
    row(35, 'map', way_quota=20, way_keep=0, way_ring=8, extra_new=(1231, 1232, 1233, 1234),
        beside_way=(10, 2, (1, -1, 2, -2), None, (1.0, 2.2)), blinkers_on_way=1),
    row(36, 'map', ball_count=80, way_quota=14, way_keep=0, speeds=(0.55, 1.9), blinkers_on_way=1),
    row(37, 'map', way_quota=20, way_keep=0, way_ring=8, extra_new=(1241, 1242, 1243, 1244),
        beside_way=(10, 2, (1, -1, 2, -2), None, (1.0, 2.2)), crossings=True, blinkers_on_way=2),
    row(38, 'map', way_quota=20, way_keep=0, way_ring=8, beside_way=(16, 2, (1, -2, -1, 2), None, (1.3, 2.7)),
        shown_before_met=True, blinkers_on_way=2),
    row(39, 'lanes', way_quota=18, speeds=(0.5, 1.45), lane_spots=(5, 26, 4), lane_side=35,
        lane_walls=(4, 9, 14), blinkers_on_way=2),
    row(40, 'map', way_quota=20, way_keep=0, way_ring=8, extra_new=(1255, 1256, 1257, 1258),
        beside_way=(12, 2, (1, -1, 2, -2), None, (1.05, 2.27)), crossings=True, blinkers_on_way=2),
    row(41, 'rings_across', way_quota=40, way_keep=0, extra_new=(550, 551, 552),
        beside_way=(50, 2, (1, -1, 2, -2), None, (1.9, 3.4)), blinkers_on_way=2, tells_beside_way=True),
    row(42, 'rings_inside', way_quota=30, way_keep=0, beside_way=(6, 1, (1, -1, 2, -2), None, (0.6, 1.5)),
        blinkers_on_way=2, tells_beside_way=True),
    row(43, 'guard', way_quota=25, way_ring=8, beside_way=(16, 2, (2, -2), None, (0.6, 1.6)),
        blinkers_on_way=3, tells_beside_way=True),
    row(44, 'box44', way_quota=30, way_ring=8, beside_way=(20, 2, (2, -2, 1, -1), None, (0.8, 2.0)),
        crossings=True, blinkers_on_way=3, tells_beside_way=True),
    row(45, 'decoy', way_quota=20, speeds=(0.5, 1.5), way_ring=8,
        extra_new=(1273, 1274, 1275, 1276, 1277, 1278, 1281, 1282, 1283),
        beside_way=(16, 2, (2, -2, 1, -1), None, (0.8, 1.8)), beside_way_from=34, wait_room=(2, 4),
        blinkers_on_way=3, tells_beside_way=True),
    row(46, 'race', race_pool=(105, 108, 700, 702, 950, 961, 800), takes_new=False),
    row(47, 'starts', way_quota=75, way_ring=8, beside_way=(65, 2, (2, -2, 1, -1), None, (1.9, 3.4)),
        start_seeds=(27, 20, 40, 4, 7, 1, 2, 19, 16), tells_beside_way=True),
    row(48, 'harbour', way_quota=14, way_ring=8, blinkers_on_way=3),
    row(49, 'holes', ball_count=30, way_quota=30, way_keep=0,
        extra_new=(1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298),
        beside_way=(20, 2, (2, -2, 1, -1), None, (0.8, 2.0)), takes_new=False, tells_beside_way=True),
    row(50, 'finale', way_quota=400, beside_way=(234, 2, (-2, 2), None, (0.6, 1.6)), takes_new=False, tells_beside_way=True),
])


def chosen(field, default):
    """Stage -> its value of `field`, for the stages whose row sets it."""
    return {no: getattr(d, field) for no, d in DESIGNS.items() if getattr(d, field) != default}
