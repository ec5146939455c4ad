"""The app's palette (as the app state defines it) and the artwork's own tones."""

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
BRAND_DARK = (0, 65, 107)     # col_base_dark
BRAND_LIGHT = (45, 154, 190)  # col_base_light
BRAND = (71, 157, 191)        # col_base
TITLE = (0, 51, 88)           # col_screen_title
TEXT = (26, 26, 26)           # col_text
WARNING = (244, 67, 54)       # col_warning
DIVIDER = (200, 200, 200)     # col_divider
GREEN = (65, 181, 158)
YELLOW = (254, 212, 104)
AMBER = (242, 138, 66)
RED = (234, 95, 96)
NIGHT = (29, 67, 110)         # col_bg_nighttime
NIGHT_DARK = (15, 35, 55)     # col_bg_nighttime_dark
DAY_BG = (194, 228, 236)

# Faces of cards and popups: white by day, the night card colour after dark.
FACE_DAY = WHITE
FACE_NIGHT = BRAND_DARK
# A light field that dark text stays readable on, by day and at night.
FIELD = (238, 245, 249)

SHADOW = (0, 34, 64)
SUN_RAY_WARM = (250, 176, 72)
SUN_RAY_COLD = (255, 232, 160)
DROP_TOP = (214, 243, 255)
DROP_BOTTOM = (120, 200, 240)

# Darker strokes of the severity colours, for features drawn on white.
GREEN_INK = (38, 150, 128)
YELLOW_INK = (214, 156, 24)
AMBER_INK = (222, 110, 40)
RED_INK = (212, 66, 72)

SLOT_COLOURS = [YELLOW, AMBER, RED, BRAND, GREEN]
