"""Full-screen pictures: the home screen's weather backdrops and the breathing screen's sunny backdrop.

They are drawn stretched over a plain colour field (light grey or pale blue by day,
deep blue at night), so they are mostly transparent, soft and low in contrast, and
they loop: frame t = i / frames is periodic in t.
"""

import math
import random

from palette import *  # noqa: F401,F403
from svg import Svg, circle, clip_rect, g, line, num, path, pill_path, poly_d, rect
from weather import cloud_d

W, H = 1080, 1920
BG_FRAMES = 48
SUNNY_FRAMES = 72
TAU = 2 * math.pi

MIST = (96, 122, 148)   # reads a little darker on light grey, a little lighter on night blue


def _field(seed, per_strip, vx, vy, make):
    """Items periodic along (vx, vy) per loop; make(rng) gives an item's own constants."""
    rng = random.Random(seed)
    kmax = int(H / vy) + 2
    span = abs(vx) * (kmax + 1)
    strips = int((W + 2 * span) / W * per_strip) + 1
    items = []
    for _ in range(strips):
        x0 = rng.uniform(-span, W + span)
        y0 = rng.uniform(0, vy)
        items.append((x0, y0, make(rng)))
    return items, kmax


def _soft_clouds(svg, t, specs, colour=MIST):
    out = []
    for cx, cy, s, op, amp, ph in specs:
        dx = amp * math.sin(TAU * (t + ph))
        fill = svg.lin(0, cy - 56 * s, 0, cy + 37 * s, [(0, colour, op), (0.55, colour, op * 0.8), (1, colour, 0)])
        out.append(path(cloud_d(cx + dx, cy, s), fill))
    return out


def _top_shade(svg, colour, op, to_y):
    return rect(0, 0, W, to_y, 0, svg.lin(0, 0, 0, to_y, [(0, colour, op), (1, colour, 0)]))


def bg_rain(t):
    s = Svg(W, H)
    s.add(_top_shade(s, (40, 60, 84), 0.16, 760))
    s.add(_soft_clouds(s, t, [(170, 150, 3.2, 0.10, 14, 0.0), (720, 90, 3.8, 0.09, 18, 0.35),
                              (980, 330, 2.6, 0.07, 12, 0.7), (420, 380, 2.2, 0.06, 10, 0.2)]))
    for seed, per, vy, ln, sw, op in [(11, 9, 320, 56, 3, 0.13), (12, 7, 640, 96, 4, 0.19)]:
        vx = -vy * math.tan(math.radians(14))
        items, kmax = _field(seed, per, vx, vy, lambda r: (r.uniform(0.7, 1.3), r.uniform(0.75, 1.25)))
        for x0, y0, (lk, ok) in items:
            for k in range(-1, kmax):
                x = x0 + vx * (k + t)
                y = y0 + vy * (k + t)
                if -120 < y < H + 120 and -60 < x < W + 60:
                    L = ln * lk
                    dx, dy = math.sin(math.radians(14)) * L, math.cos(math.radians(14)) * L
                    s.add(line(x + dx / 2, y - dy / 2, x - dx / 2, y + dy / 2, MIST, sw, sop=min(0.35, op * ok)))
    return s.render()


def bg_snow(t):
    s = Svg(W, H)
    s.add(_top_shade(s, (60, 80, 104), 0.10, 700))
    s.add(_soft_clouds(s, t, [(220, 130, 3.4, 0.08, 14, 0.1), (820, 120, 3.6, 0.08, 16, 0.55),
                              (560, 330, 2.4, 0.05, 10, 0.8)]))
    flake_col = (206, 222, 236)
    for seed, per, vy, r0, op in [(21, 4, 160, 4.5, 0.6), (22, 3, 240, 8, 0.8)]:
        vx = 40 if vy > 200 else 24
        items, kmax = _field(seed, per, vx, vy,
                             lambda r: (r.uniform(0.7, 1.3), r.uniform(8, 22), r.random(), r.uniform(0.8, 1.1)))
        for x0, y0, (rk, amp, ph, ok) in items:
            for k in range(-1, kmax):
                y = y0 + vy * (k + t)
                x = x0 + vx * (k + t) + amp * math.sin(TAU * (t + ph))
                if -30 < y < H + 30 and -30 < x < W + 30:
                    s.add(circle(x, y, r0 * rk, flake_col, op=op * ok))
    return s.render()


def bg_grey(t):
    s = Svg(W, H)
    s.add(_top_shade(s, (60, 80, 100), 0.12, 900))
    s.add(_soft_clouds(s, t, [(200, 160, 3.6, 0.09, 18, 0.0), (800, 110, 4.0, 0.08, 22, 0.4),
                              (980, 420, 2.8, 0.07, 16, 0.75), (330, 470, 2.6, 0.06, 14, 0.25)]))
    bands = [(120, 640, 760, 70, 0.07, 26, 0.1), (-200, 780, 900, 60, 0.06, 30, 0.6),
             (380, 930, 820, 64, 0.06, 24, 0.3), (-80, 1120, 700, 56, 0.05, 28, 0.85),
             (460, 1300, 760, 60, 0.05, 22, 0.45), (-160, 1500, 820, 64, 0.05, 26, 0.15),
             (420, 1700, 780, 60, 0.05, 24, 0.7)]
    for x, y, w, h, op, amp, ph in bands:
        dx = amp * math.sin(TAU * (t + ph))
        s.add(path(pill_path(x + dx, y, w, h), MIST, op=op))
    return s.render()


def bg_clear_day(t):
    s = Svg(W, H)
    s.add(rect(0, 0, W, 1100, 0, s.lin(0, 0, 0, 1100, [(0, (122, 192, 224), 0.42), (1, (122, 192, 224), 0)])))
    # The sun's glow holds still: breathing, it would change half the screen's pixels on
    # every frame; the rays and the clouds carry the motion.
    sx, sy = 880, 250
    s.add(rect(0, 0, W, H, 0, s.rad(sx, sy, 620, [(0, (255, 236, 170), 0.55),
                                                                   (0.35, (255, 236, 170), 0.22),
                                                                   (1, (255, 236, 170), 0)])))
    for k in range(9):
        a = math.radians(100 + k * 20 + 2.0 * math.sin(TAU * t + k))
        a2 = a + math.radians(7)
        L = 1500
        d = poly_d(clip_rect([(sx, sy), (sx + L * math.cos(a), sy + L * math.sin(a)),
                              (sx + L * math.cos(a2), sy + L * math.sin(a2))], 0, 0, W, H))
        s.add(path(d, s.lin(sx, sy, sx + 900 * math.cos(a), sy + 900 * math.sin(a),
                            [(0, WHITE, 0.16), (1, WHITE, 0)])))
    s.add(_soft_clouds(s, t, [(230, 170, 2.6, 0.55, 16, 0.0), (640, 420, 2.0, 0.42, 12, 0.45),
                              (120, 640, 1.6, 0.32, 10, 0.8)], colour=WHITE))
    s.add(rect(0, 1500, W, 420, 0, s.lin(0, 1500, 0, H, [(0, (65, 181, 158), 0), (1, (65, 181, 158), 0.10)])))
    return s.render()


def bg_clear_night(t):
    s = Svg(W, H)
    s.add(rect(0, 1100, W, 820, 0, s.lin(0, 1100, 0, H, [(0, (8, 20, 36), 0), (1, (8, 20, 36), 0.35)])))
    mx, my = 860, 260
    s.add(rect(0, 0, W, H, 0, s.rad(mx, my, 560, [(0, (255, 240, 200), 0.28), (0.4, (255, 240, 200), 0.09),
                                                  (1, (255, 240, 200), 0)])))
    rng = random.Random(41)
    for _ in range(56):
        x, y = rng.uniform(10, W - 10), rng.uniform(10, 1500) ** 1.0
        y = 1500 * (y / 1500) ** 1.35
        r = rng.choice([1.6, 2.0, 2.4, 3.0, 3.6])
        k = rng.choice([1, 1, 2])
        ph = rng.random()
        tw = 0.5 + 0.5 * math.sin(TAU * (k * t + ph))
        s.add(circle(x, y, r * (0.85 + 0.25 * tw), WHITE, op=0.25 + 0.55 * tw))
    for x, y in [(180, 300), (620, 180), (420, 720), (980, 620)]:
        ph = (x * 7 + y) % 100 / 100
        tw = 0.5 + 0.5 * math.sin(TAU * (t + ph))
        from weather import sparkle
        s.add(sparkle(x, y, 10 + 4 * tw, op=0.35 + 0.45 * tw))
    s.add(_soft_clouds(s, t, [(260, 520, 2.4, 0.05, 14, 0.2), (820, 900, 2.0, 0.04, 12, 0.6)], colour=WHITE))
    return s.render()


def sunny(t):
    """The breathing screen's last cycles: warm light and slowly turning rays from the picture's sun."""
    s = Svg(W, H)
    cx, cy = W / 2, 450
    s.add(rect(0, 0, W, H, 0, s.lin(0, 0, 0, H, [(0, (255, 240, 200), 0.55), (0.5, (255, 248, 228), 0.25),
                                                 (1, (255, 248, 228), 0)])))
    turn = 15 * t
    L = 1700
    for k in range(24):
        a = math.radians(turn + k * 15)
        a2 = a + math.radians(6)
        d = poly_d(clip_rect([(cx, cy), (cx + L * math.cos(a), cy + L * math.sin(a)),
                              (cx + L * math.cos(a2), cy + L * math.sin(a2))], 0, 0, W, H))
        s.add(path(d, (255, 206, 110), op=0.11))
    s.add(rect(0, 0, W, H, 0, s.rad(cx, cy, 520, [(0, (255, 226, 150), 0.6), (0.5, (255, 226, 150), 0.2),
                                                  (1, (255, 226, 150), 0)])))
    return s.render()


BACKDROPS = [("bg_rain", bg_rain), ("bg_snow", bg_snow), ("bg_grey", bg_grey),
             ("bg_clear_day", bg_clear_day), ("bg_clear_night", bg_clear_night)]


def backdrops(emit):
    for name, fn in BACKDROPS:
        frames = [fn(i / BG_FRAMES) for i in range(BG_FRAMES)]
        emit(name, frames, W, H, 0, 0, "-", "main_background (stretched over the screen, looped at 0.5 frame/frame)")
    emit("spr_breathing_sunny_bg", [sunny(i / SUNNY_FRAMES) for i in range(SUNNY_FRAMES)], W, H, 0, 0, "-",
         "breathing_controller from cycle 8 (stretched; frame = counter modulo frames)")
