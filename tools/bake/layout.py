"""Screen coordinates at which the game draws each picture, and the picture sizes
chosen for them. The pictures, the previews and the data check share these."""

# title: highlighted item cells and the star beside them
TITLE_ITEM = (270, 55)
TITLE_ITEM_X = 89
TITLE_STAR_X = 68


def title_item_y(n):
    return 439 + 57 * n


def title_star_y(n):
    return 467 + 57 * n


# load screen
LOAD_LABEL = (261, 69)
LOAD_LABEL_X = 185
LOAD_STAR_X = 145
FACE = (194, 149)
LOAD_DIGIT = (45, 70)


def load_slot_y(k):
    return 205 + 110 * k


# settings
SET_HIGHLIGHT = (68, 34)
SET_CONFIRM = (85, 40)
SET_CONFIRM_Y = 640
SET_CONFIRM_INSET = 5  # the two buttons stand 2 pixels apart: each picture leaves a margin
SET_STAR_X = 312


def settings_option_x(v):
    return 575 + 72 * v


def settings_option_y(row):
    return 138 + 124 * row


def settings_confirm_x(v):
    return 426 + 87 * v


def settings_star_y(row):
    return 660 if row == 4 else 146 + 123 * row


# stage select
STAGE_NAME = (370, 45)
SONG_NAME = (270, 30)
DIFFICULTY = (200, 25)
SEL_DIGIT = (47, 57)
SEL_DIGIT_HL = (65, 70)
CLEAR_MARK = (160, 44)
NO_IMAGE = (140, 20)
TRIANGLE = (40, 24)
SEL_HIGHLIGHT = (684, 124)
SEL_SHOT_X = 797
SHOT_NORMAL = (150, 100)


def sel_y1(i):
    return 206 + 108 * i


def sel_y2(i):
    return 256 + 105 * i


def sel_y3(i):
    return 220 + 112 * i


# play screen
PAUSE_PANEL = (384, 236)
PAUSE_X, PAUSE_Y = 320, 250
PAUSE_HL = (241, 44)
PAUSE_HL_X = 410
PAUSE_CHOICES = ["RESUME", "STAGE SELECT", "QUIT GAME"]


def pause_hl_y(c):
    return 310 + 50 * c


CHAR = 80

# play screen feedback: the clear banner and its prompts, the miss burst and the ring at home
CLEAR_BANNER = (460, 84)
CLEAR_PROMPT = (300, 38)
TIME_UP_BANNER = (460, 84)
START_HINT = (560, 44)   # the plate of a new move's key, under the play area through a stage's start
BURST = 64
BURST_CELLS = 6
HOME_RING = 48
FOCUS_MESSAGE = (520, 84)
SHARED_FOLDER_NOTICE = (520, 72)  # the title's top right corner, at (484, 16)
MASK = 120
BIG_ENEMY = 120

# best runs: the time strip (digits 0-9, point, "s"), its label, the NEW BEST
# line under the clear banner, the REPLAY mark and the ghost
RECORD_CELL = (18, 26)
RECORD_CELLS = "0123456789.s"
RECORD_LABEL = (64, 26)
NEW_BEST = (200, 40)
REPLAY_MARK = (150, 40)

# staff roll
SHOT_LARGE = (240, 160)
ROLL_FRAME = (264, 214)
ROLL_WINDOW = (12, 17)          # the screenshot's window inside the frame (top-left)
ROLL_NUMBER_DY = 93             # number centre below the frame centre at scale 1
# The credits are drawn at x 250 (title, heading) and 300 (circle, staff): these widths put
# their middle on the screen's centre, where the closing pictures stand.
ROLL_CENTRE_X = 512
ROLL_TITLE = (2 * (ROLL_CENTRE_X - 250), 150)
ROLL_CIRCLE = (2 * (ROLL_CENTRE_X - 300), 76)
ROLL_STAFF = (2 * (ROLL_CENTRE_X - 300), 260)
ROLL_HEADING = (2 * (ROLL_CENTRE_X - 250), 84)
ROLL_CLOSING = (224, 200)
ROLL_END = (124, 56)
ROLL_PROMPT = (200, 40)
