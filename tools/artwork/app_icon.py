"""The app's icon for menus and software centres: the splash screen's logo at rest (sun,
cloud and heart) on a disc of the splash screen's colour, in a 256 x 256 view box.

The PNG sizes of the icon theme are rendered from this SVG at build time
(tools/icon-png), so only the SVG is kept in the repository.
"""

from palette import BRAND_DARK, BRAND_LIGHT, SHADOW, WHITE
from svg import Svg, circle, g
import ui

SIZE = 256


def app_icon():
    s = Svg(SIZE, SIZE)
    c = SIZE / 2
    r = 120
    # The disc: the splash colour, a little lighter at the top left, with a soft edge below.
    s.add(circle(c, c + 4, r, SHADOW, op=0.18))
    fill = s.rad(c - 40, c - 50, r * 1.7, [(0, (96, 186, 214)), (0.55, BRAND_LIGHT), (1, BRAND_DARK)])
    s.add(circle(c, c, r, fill))
    s.add(circle(c, c, r - 2, None, stroke=WHITE, sw=3, sop=0.25))
    # The logo's last frame, drawn in its 360 box around (180, 180), shrunk into the disc.
    logo = ui.splash_logo_frame(s, ui.SPLASH_FRAMES - 1)
    scale = 0.62
    s.add(g(logo, transform=f"translate({c} {c}) scale({scale}) translate(-180 -182)"))
    return s.render()
