"""Weather pieces (clouds, sun, moon, drops, flakes, bolts) and the weather icons."""

import math

from palette import *  # noqa: F401,F403
from svg import (Svg, about, circle, cloud_path, crescent_path, drop_path, ease, g, line, num, path, rot,
                 star_path, tr)

# One cloud outline, about 150 x 93 at scale 1, centred near (0, -10).
CLOUD = [(-48, 12, 30), (-15, -16, 40), (28, -10, 34), (52, 17, 22)]
CLOUD_BASE = 37
CLOUD_TOP = -56

CLOUD_TONES = {
    "white": ((255, 255, 255), (220, 235, 245)),
    "grey": ((244, 248, 251), (193, 211, 226)),
    "dark": ((196, 210, 224), (138, 158, 182)),
    "back": ((212, 229, 240), (176, 199, 218)),
}


def cloud_d(cx, cy, s, flip=False):
    f = -1 if flip else 1
    cs = [(cx + f * x * s, cy + y * s, r * s) for x, y, r in CLOUD]
    if flip:
        cs = cs[::-1]
    return cloud_path(cs, cy + CLOUD_BASE * s)


def cloud(svg, cx, cy, s=1.0, tone="white", shadow=True, flip=False):
    top, bottom = CLOUD_TONES[tone]
    fill = svg.lin(0, cy + CLOUD_TOP * s, 0, cy + CLOUD_BASE * s, [(0, top), (1, bottom)])
    out = []
    if shadow:
        out.append(path(cloud_d(cx, cy + 7 * s, s, flip), SHADOW, op=0.16))
    out.append(path(cloud_d(cx, cy, s, flip), fill))
    return out


def sun(svg, cx, cy, r, rays=12, ray_in=None, ray_len=None, ray_w=None, turn=0.0, warm=True):
    ray_in = r + 12 if ray_in is None else ray_in
    ray_len = r * 0.55 if ray_len is None else ray_len
    ray_w = max(6.0, r * 0.26) if ray_w is None else ray_w
    ray_col = SUN_RAY_WARM if warm else SUN_RAY_COLD
    out = []
    for i in range(rays):
        a = math.radians(turn + i * 360.0 / rays)
        x1, y1 = cx + ray_in * math.cos(a), cy + ray_in * math.sin(a)
        x2, y2 = cx + (ray_in + ray_len) * math.cos(a), cy + (ray_in + ray_len) * math.sin(a)
        out.append(line(x1, y1, x2, y2, ray_col, ray_w))
    if warm:
        stops = [(0, (255, 238, 170)), (0.65, YELLOW), (1, (248, 184, 84))]
    else:
        stops = [(0, (255, 249, 222)), (0.7, (255, 238, 176)), (1, (246, 218, 142))]
    out.append(circle(cx, cy, r, svg.rad(cx - r * 0.3, cy - r * 0.3, r * 1.45, stops)))
    return out


def moon(svg, cx, cy, r, turn=0.0, pale=False):
    top = (255, 246, 214) if pale else (255, 240, 190)
    bottom = (236, 222, 178) if pale else (246, 208, 112)
    fill = svg.lin(cx - r, cy - r, cx + r, cy + r, [(0, top), (1, bottom)])
    d = crescent_path(cx, cy, r, r * 0.55, -r * 0.45, r * 0.82)
    crater = (236, 200, 120) if not pale else (222, 210, 176)
    items = [path(crescent_path(cx, cy + 6, r, r * 0.55, -r * 0.45, r * 0.82), SHADOW, op=0.14),
             path(d, fill),
             circle(cx - r * 0.45, cy + r * 0.2, r * 0.13, crater, op=0.55),
             circle(cx - r * 0.12, cy + r * 0.55, r * 0.08, crater, op=0.5)]
    return [g(items, rot(turn, cx, cy))] if turn else items


def sparkle(cx, cy, r, op=1.0, colour=(255, 247, 214)):
    return path(star_path(cx, cy, r, r * 0.32, 4), colour, op=op)


def drop(svg, cx, cy, s, angle=12.0, op=1.0):
    fill = svg.lin(0, cy - 1.9 * s, 0, cy + 0.9 * s, [(0, DROP_TOP), (1, DROP_BOTTOM)])
    return path(drop_path(cx, cy, s, angle), fill, op=op)


def flake(cx, cy, r, turn=0.0, sw=None, colour=WHITE, op=1.0, shadow=False):
    sw = sw or max(2.5, r * 0.19)

    def arms(c, dy0=0.0):
        out = []
        for k in range(3):
            a = math.radians(turn + k * 60)
            dx, dy = r * math.cos(a), r * math.sin(a)
            out.append(line(cx - dx, cy + dy0 - dy, cx + dx, cy + dy0 + dy, c, sw, sop=op))
            for sgn in (1, -1):
                bx, by = cx + sgn * dx * 0.6, cy + dy0 + sgn * dy * 0.6
                for side in (1, -1):
                    b = a + (math.pi if sgn < 0 else 0) + side * math.radians(140)
                    out.append(line(bx, by, bx + r * 0.3 * math.cos(b), by + r * 0.3 * math.sin(b), c,
                                    sw * 0.75, sop=op))
        return out

    items = []
    if shadow:
        items.append(g(arms(SHADOW, r * 0.22), opacity=0.16))
    items.extend(arms(colour))
    return items


def bolt(cx, cy, s, op=1.0):
    pts = [(-0.1, -1.0), (0.55, -1.0), (0.18, -0.2), (0.62, -0.2), (-0.3, 1.15), (-0.02, 0.18), (-0.5, 0.18)]
    p = [(cx + x * s, cy + y * s) for x, y in pts]
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in p) + "Z"
    ds = "M" + "L".join(f"{num(x)} {num(y + 0.1 * s)}" for x, y in p) + "Z"
    return [path(ds, SHADOW, op=0.16 * op), path(d, YELLOW, op=op, stroke=(248, 176, 70), sw=s * 0.07,
                                                  sop=op, join="round")]


def swoosh(x0, y, length, curl_r, up=True, sw=12, colour=WHITE, op=1.0):
    x1 = x0 + length
    if up:
        d = (f"M{num(x0)} {num(y)}H{num(x1)}A{num(curl_r)} {num(curl_r)} 0 1 0 "
             f"{num(x1 - curl_r)} {num(y - curl_r)}")
    else:
        d = (f"M{num(x0)} {num(y)}H{num(x1)}A{num(curl_r)} {num(curl_r)} 0 1 1 "
             f"{num(x1 - curl_r)} {num(y + curl_r)}")
    return path(d, None, stroke=colour, sw=sw, cap="round", join="round", sop=op)


def leaf(cx, cy, s, turn=0.0):
    d = (f"M{num(cx - s)} {num(cy)}C{num(cx - s * 0.4)} {num(cy - s * 0.75)} {num(cx + s * 0.5)} "
         f"{num(cy - s * 0.7)} {num(cx + s)} {num(cy)}C{num(cx + s * 0.5)} {num(cy + s * 0.7)} "
         f"{num(cx - s * 0.4)} {num(cy + s * 0.75)} {num(cx - s)} {num(cy)}Z")
    vein = line(cx - s * 0.85, cy, cx + s * 0.6, cy, (36, 140, 118), s * 0.12)
    return [g([path(d, GREEN), vein], rot(turn, cx, cy))]


# ---- the weather icons ------------------------------------------------------
# 240 x 240, content within a circle of radius ~100 about the centre, so that the
# forecast panels can stretch them over a disc. Frames run forward then back and
# forth, so every motion is a gentle sway from one pose (e = 0) to another (e = 1).

ICON = 240
ICON_FRAMES = 24


def _drops(svg, xs, y0, e, fall=12, s=8.5, angle=12):
    out = []
    for k, x in enumerate(xs):
        ph = e if k % 2 == 0 else 1 - e
        yy = y0 + (10 if k % 2 else 0) + fall * ph
        out.append(drop(svg, x - math.tan(math.radians(angle)) * fall * ph, yy, s, angle))
    return out


def icon_frame(name, e):
    s = Svg(ICON, ICON)
    c = 120
    if name == "icon_clear_warm":
        s.add(sun(s, c, c, 44, rays=12, ray_in=58, ray_len=22 + 6 * math.sin(math.pi * e), ray_w=12,
                  turn=15 * e))
    elif name == "icon_clear_cold":
        s.add(sun(s, 106, 106, 38, rays=8, ray_in=50, ray_len=12 + 3 * math.sin(math.pi * e), ray_w=9,
                  turn=22.5 * e, warm=False))
        s.add(flake(164, 164, 24, turn=30 * e + 15))
    elif name == "icon_night_clear_warm":
        s.add(moon(s, 110, 124, 60, turn=-6 + 10 * e))
        s.add(sparkle(168, 70, 15 + 3 * e, op=0.7 + 0.3 * e))
        s.add(sparkle(186, 124, 9 + 2 * (1 - e), op=1 - 0.45 * e))
        s.add(sparkle(140, 44, 7, op=0.55 + 0.45 * (1 - e)))
    elif name == "icon_night_clear_cold":
        s.add(moon(s, 106, 114, 56, turn=-4 + 8 * e, pale=True))
        s.add(sparkle(166, 62, 12 + 3 * e, op=0.65 + 0.35 * e))
        s.add(flake(166, 166, 24, turn=30 * e + 15))
    elif name == "icon_cloudy":
        s.add(cloud(s, 146 - 8 * e, 92, 0.72, "back"))
        s.add(cloud(s, 110 + 9 * e, 134, 0.96, "white"))
    elif name == "icon_rain":
        s.add(_drops(s, [80, 108, 136, 164], 162, e))
        s.add(cloud(s, 122, 100 + 2 * e, 0.98, "grey"))
    elif name == "icon_rain_mild":
        s.add(sun(s, 156, 84, 32, rays=8, ray_in=42, ray_len=12, ray_w=9, turn=12 * e))
        s.add(_drops(s, [94, 128], 170, e, s=8))
        s.add(cloud(s, 110 + 4 * e, 128, 0.86, "white"))
    elif name == "icon_night_rain":
        s.add(moon(s, 152, 82, 36, turn=-4 + 8 * e))
        s.add(sparkle(192, 122, 7, op=0.5 + 0.5 * e))
        s.add(_drops(s, [90, 120, 150], 170, e, s=8))
        s.add(cloud(s, 112 + 4 * e, 126, 0.9, "grey"))
    elif name == "icon_thunderstorm":
        s.add(_drops(s, [70, 172], 160, e, s=7.5))
        s.add(cloud(s, 120, 96 + 2 * e, 1.0, "dark"))
        s.add(bolt(122, 166, 34 + 3 * e, op=0.8 + 0.2 * e))
    elif name == "icon_snow":
        s.add(cloud(s, 120, 94 + 2 * e, 0.96, "white"))
        s.add(flake(80, 168 + 5 * e, 15, turn=20 * e))
        s.add(flake(120, 184 + 5 * (1 - e), 15, turn=-20 * e))
        s.add(flake(160, 168 + 5 * e, 15, turn=20 * e))
    elif name == "icon_mist":
        s.add(cloud(s, 122, 86 + 2 * e, 0.8, "white"))
        bars = [(150, 140, 0.95, 1), (172, 116, 0.8, -1), (194, 88, 0.62, 1)]
        for yb, wb, op, d in bars:
            x = c - wb / 2 + d * (10 * e - 5)
            s.add(path(_pill(x, yb + 5, wb, 14), SHADOW, op=0.12 * op))
            s.add(path(_pill(x, yb - 7, wb, 14), WHITE, op=op))
    elif name == "icon_windy":
        s.add(leaf(78 + 14 * e, 62 - 6 * e, 14, turn=-25 + 40 * e))
        for y0, x0, ln, r, up, d in [(96, 48, 104, 20, True, 1), (130, 30, 142, 22, False, -1),
                                     (164, 64, 70, 16, True, 1)]:
            dx = d * (12 * e - 6)
            s.add(g([swoosh(x0 + dx, y0, ln, r, up, sw=13, colour=SHADOW)], tr(0, 5), opacity=0.16))
            s.add(swoosh(x0 + dx, y0, ln, r, up, sw=13))
    else:
        raise KeyError(name)
    return s.render()


def _pill(x, y, w, h):
    from svg import pill_path
    return pill_path(x, y, w, h)


ICON_NAMES = ["icon_thunderstorm", "icon_snow", "icon_rain_mild", "icon_mist", "icon_rain", "icon_windy",
              "icon_cloudy", "icon_clear_warm", "icon_clear_cold", "icon_night_clear_warm",
              "icon_night_clear_cold", "icon_night_rain"]


def weather_icons(emit):
    for name in ICON_NAMES:
        frames = [icon_frame(name, ease(i / (ICON_FRAMES - 1))) for i in range(ICON_FRAMES)]
        emit(name, frames, ICON, ICON, ICON / 2, ICON / 2, "-",
             "main_icon_weather (1.5x on its disc); forecast rows (frame 5, stretched); breathing picture (2.5x)")
