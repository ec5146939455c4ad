"""Small line-and-fill glyphs (house, pin, gear, pencil ...) drawn in one colour about a centre.

Each takes the centre, a size (the glyph fits a size x size square) and a colour.
"""

import math

from svg import circle, g, gear_path, line, num, path, polyline, rect, about


def house(cx, cy, s, c):
    u = s / 24.0
    roof = [(cx - 11 * u, cy - 0.5 * u), (cx, cy - 10 * u), (cx + 11 * u, cy - 0.5 * u)]
    body = (f"M{num(cx - 7.5 * u)} {num(cy - 2 * u)}V{num(cy + 9 * u)}H{num(cx - 2.5 * u)}V{num(cy + 3.5 * u)}"
            f"H{num(cx + 2.5 * u)}V{num(cy + 9 * u)}H{num(cx + 7.5 * u)}V{num(cy - 2 * u)}L{num(cx)} "
            f"{num(cy - 8 * u)}Z")
    return [path(body, c, stroke=c, sw=1.2 * u, join="round"),
            polyline(roof, c, 2.8 * u)]


def pin(cx, cy, s, c, hole=None):
    """A map pin whose point is at the bottom of the square."""
    u = s / 24.0
    r = 8 * u
    top = cy - 3 * u
    d = (f"M{num(cx)} {num(cy + 11 * u)}C{num(cx - 3 * u)} {num(cy + 6 * u)} {num(cx - r)} {num(top + 4 * u)} "
         f"{num(cx - r)} {num(top)}A{num(r)} {num(r)} 0 1 1 {num(cx + r)} {num(top)}C{num(cx + r)} "
         f"{num(top + 4 * u)} {num(cx + 3 * u)} {num(cy + 6 * u)} {num(cx)} {num(cy + 11 * u)}Z")
    out = [path(d, c)]
    if hole is not None:
        out.append(circle(cx, top, 3.2 * u, hole))
    return out


def flag(cx, cy, s, c):
    u = s / 24.0
    pole = line(cx - 6 * u, cy - 10 * u, cx - 6 * u, cy + 10 * u, c, 2.6 * u)
    d = (f"M{num(cx - 6 * u)} {num(cy - 9 * u)}C{num(cx - 1 * u)} {num(cy - 11 * u)} {num(cx + 3 * u)} "
         f"{num(cy - 6.5 * u)} {num(cx + 9 * u)} {num(cy - 8.5 * u)}V{num(cy + 1.5 * u)}C{num(cx + 3 * u)} "
         f"{num(cy + 3.5 * u)} {num(cx - 1 * u)} {num(cy - 1 * u)} {num(cx - 6 * u)} {num(cy + 1 * u)}Z")
    return [pole, path(d, c)]


def route(cx, cy, s, c, hole):
    """A winding dashed path from a start dot up to a pin."""
    u = s / 24.0
    d = (f"M{num(cx - 7 * u)} {num(cy + 8 * u)}C{num(cx + 4 * u)} {num(cy + 8 * u)} {num(cx + 9 * u)} "
         f"{num(cy + 2 * u)} {num(cx + 1 * u)} {num(cy + 0.5 * u)}C{num(cx - 7 * u)} {num(cy - 1 * u)} "
         f"{num(cx - 6 * u)} {num(cy - 5 * u)} {num(cx + 3 * u)} {num(cy - 5 * u)}")
    return ([path(d, None, stroke=c, sw=2.8 * u, cap="round", dash=[3.2 * u, 3.4 * u]),
             circle(cx - 7.5 * u, cy + 8 * u, 3.6 * u, c)] + pin(cx + 6.5 * u, cy - 9 * u, 15 * u, c, hole))


def heart(cx, cy, s, c):
    u = s / 24.0
    d = (f"M{num(cx)} {num(cy + 9 * u)}C{num(cx - 4 * u)} {num(cy + 5.5 * u)} {num(cx - 11 * u)} "
         f"{num(cy + 1 * u)} {num(cx - 11 * u)} {num(cy - 4 * u)}C{num(cx - 11 * u)} {num(cy - 8.5 * u)} "
         f"{num(cx - 7.5 * u)} {num(cy - 10.5 * u)} {num(cx - 5 * u)} {num(cy - 10.5 * u)}C{num(cx - 2.5 * u)} "
         f"{num(cy - 10.5 * u)} {num(cx - 0.8 * u)} {num(cy - 9 * u)} {num(cx)} {num(cy - 7 * u)}C{num(cx + 0.8 * u)} "
         f"{num(cy - 9 * u)} {num(cx + 2.5 * u)} {num(cy - 10.5 * u)} {num(cx + 5 * u)} {num(cy - 10.5 * u)}"
         f"C{num(cx + 7.5 * u)} {num(cy - 10.5 * u)} {num(cx + 11 * u)} {num(cy - 8.5 * u)} {num(cx + 11 * u)} "
         f"{num(cy - 4 * u)}C{num(cx + 11 * u)} {num(cy + 1 * u)} {num(cx + 4 * u)} {num(cy + 5.5 * u)} {num(cx)} "
         f"{num(cy + 9 * u)}Z")
    return [path(d, c)]


def pulse_heart(cx, cy, s, c, cut):
    u = s / 24.0
    pts = [(cx - 9 * u, cy - 1 * u), (cx - 4 * u, cy - 1 * u), (cx - 2 * u, cy - 5 * u), (cx + 1 * u, cy + 4 * u),
           (cx + 3 * u, cy - 1 * u), (cx + 9 * u, cy - 1 * u)]
    return heart(cx, cy, s, c) + [polyline(pts, cut, 2.2 * u)]


def gear(cx, cy, s, c):
    u = s / 24.0
    return [path(gear_path(cx, cy, 11 * u, 8.4 * u, 8, 3.6 * u), c)]


def lungs(cx, cy, s, c):
    u = s / 24.0
    left = (f"M{num(cx - 2 * u)} {num(cy - 3 * u)}C{num(cx - 4 * u)} {num(cy - 8 * u)} {num(cx - 10 * u)} "
            f"{num(cy - 6 * u)} {num(cx - 10.5 * u)} {num(cy + 2 * u)}C{num(cx - 11 * u)} {num(cy + 8 * u)} "
            f"{num(cx - 8 * u)} {num(cy + 10 * u)} {num(cx - 4 * u)} {num(cy + 9 * u)}C{num(cx - 2.5 * u)} "
            f"{num(cy + 8.5 * u)} {num(cx - 2 * u)} {num(cy + 7 * u)} {num(cx - 2 * u)} {num(cy + 5 * u)}Z")
    rd = mirror_x(left, cx)
    stem = [line(cx, cy - 10 * u, cx, cy + 1 * u, c, 2.4 * u),
            polyline([(cx - 3.5 * u, cy + 3 * u), (cx, cy + 0.5 * u), (cx + 3.5 * u, cy + 3 * u)], c, 2.4 * u)]
    return [path(left, c), path(rd, c)] + stem


def mirror_x(d, cx):
    """Mirror a path made only of M, L, C, H-free absolute x,y pairs about x = cx."""
    import re
    out, expect_x = [], True
    for tkn in re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d):
        if tkn.isalpha():
            out.append(tkn)
            expect_x = True
            continue
        v = float(tkn)
        out.append(num(2 * cx - v) if expect_x else num(v))
        expect_x = not expect_x
    s = ""
    for tkn in out:
        if tkn.isalpha():
            s += tkn
        else:
            s += (" " if s and not s[-1].isalpha() else "") + tkn
    return s


def pencil(cx, cy, s, c):
    u = s / 24.0
    d = (f"M{num(cx - 8 * u)} {num(cy + 8 * u)}L{num(cx - 7 * u)} {num(cy + 3 * u)}L{num(cx + 4 * u)} "
         f"{num(cy - 8 * u)}L{num(cx + 8 * u)} {num(cy - 4 * u)}L{num(cx - 3 * u)} {num(cy + 7 * u)}Z")
    return [path(d, c, stroke=c, sw=1.2 * u, join="round")]


def cross(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.16
    return [line(cx - h, cy - h, cx + h, cy + h, c, sw), line(cx - h, cy + h, cx + h, cy - h, c, sw)]


def plus(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.16
    return [line(cx - h, cy, cx + h, cy, c, sw), line(cx, cy - h, cx, cy + h, c, sw)]


def chevron_down(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.16
    return [polyline([(cx - h, cy - h / 2), (cx, cy + h / 2), (cx + h, cy - h / 2)], c, sw)]


def chevron_right(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.16
    return [polyline([(cx - h / 2, cy - h), (cx + h / 2, cy), (cx - h / 2, cy + h)], c, sw)]


def arrow_right(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.15
    return [line(cx - h, cy, cx + h, cy, c, sw),
            polyline([(cx + h * 0.2, cy - h * 0.7), (cx + h, cy), (cx + h * 0.2, cy + h * 0.7)], c, sw)]


def check(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.16
    return [polyline([(cx - h, cy), (cx - h * 0.3, cy + h * 0.68), (cx + h, cy - h * 0.62)], c, sw)]


def trash(cx, cy, s, c):
    u = s / 24.0
    return [line(cx - 9 * u, cy - 6.5 * u, cx + 9 * u, cy - 6.5 * u, c, 2.4 * u),
            path(f"M{num(cx - 3 * u)} {num(cy - 7 * u)}V{num(cy - 9.5 * u)}H{num(cx + 3 * u)}V{num(cy - 7 * u)}",
                 None, stroke=c, sw=2.2 * u, join="round"),
            path(f"M{num(cx - 7 * u)} {num(cy - 4 * u)}L{num(cx - 6 * u)} {num(cy + 9 * u)}H{num(cx + 6 * u)}"
                 f"L{num(cx + 7 * u)} {num(cy - 4 * u)}Z", c),
            ]


def magnifier(cx, cy, s, c):
    u = s / 24.0
    return [circle(cx - 2 * u, cy - 2 * u, 6.5 * u, None, stroke=c, sw=2.6 * u),
            line(cx + 3 * u, cy + 3 * u, cx + 9 * u, cy + 9 * u, c, 3 * u)]


def eye(cx, cy, s, c, cut):
    u = s / 24.0
    d = (f"M{num(cx - 11 * u)} {num(cy)}C{num(cx - 6 * u)} {num(cy - 8 * u)} {num(cx + 6 * u)} {num(cy - 8 * u)} "
         f"{num(cx + 11 * u)} {num(cy)}C{num(cx + 6 * u)} {num(cy + 8 * u)} {num(cx - 6 * u)} {num(cy + 8 * u)} "
         f"{num(cx - 11 * u)} {num(cy)}Z")
    return [path(d, c), circle(cx, cy, 4 * u, cut), circle(cx, cy, 2 * u, c)]


def refresh(cx, cy, s, c, sw=None):
    r = s * 0.36
    sw = sw or s * 0.13
    a0, a1 = math.radians(-60), math.radians(230)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    d = f"M{num(p0[0])} {num(p0[1])}A{num(r)} {num(r)} 0 1 1 {num(p1[0])} {num(p1[1])}"
    # arrow head at p0, pointing along the circle's direction of travel backwards (clockwise start)
    ah = s * 0.22
    tip = (p0[0] + ah * 0.2, p0[1] - ah * 0.05)
    head = [(p0[0] - ah * 0.95, p0[1] - ah * 0.35), (p0[0] + ah * 0.25, p0[1] + ah * 0.15),
            (p0[0] + ah * 0.15, p0[1] - ah * 1.1)]
    return [path(d, None, stroke=c, sw=sw, cap="round"),
            path("M" + "L".join(f"{num(x)} {num(y)}" for x, y in head) + "Z", c, stroke=c, sw=sw * 0.4,
                 join="round")]


def calendar(cx, cy, s, c, face, label, label_size):
    from svg import rect as _rect, text_mid
    u = s / 24.0
    out = [_rect(cx - 10.5 * u, cy - 8.5 * u, 21 * u, 19 * u, 3.2 * u, face, stroke=c, sw=2.2 * u),
           _rect(cx - 10.5 * u, cy - 8.5 * u, 21 * u, 5.5 * u, 3.2 * u, c),
           _rect(cx - 10.5 * u, cy - 5.5 * u, 21 * u, 2.5 * u, 0, c),
           line(cx - 5 * u, cy - 11 * u, cx - 5 * u, cy - 6.5 * u, c, 2.4 * u),
           line(cx + 5 * u, cy - 11 * u, cx + 5 * u, cy - 6.5 * u, c, 2.4 * u),
           text_mid(cx, cy + 3.6 * u, label, label_size, c, weight="bold", anchor="middle")]
    return out


def arrow_left(cx, cy, s, c, sw=None):
    h = s / 2
    sw = sw or s * 0.15
    return [line(cx - h, cy, cx + h, cy, c, sw),
            polyline([(cx - h * 0.2, cy - h * 0.7), (cx - h, cy), (cx - h * 0.2, cy + h * 0.7)], c, sw)]


def trend(cx, cy, s, c, sw=None):
    """A small line chart: axes and a line through three dots."""
    u = s / 24.0
    sw = sw or 2.4 * u
    pts = [(cx - 7 * u, cy + 4 * u), (cx - 1 * u, cy - 1 * u), (cx + 3 * u, cy + 2 * u), (cx + 9 * u, cy - 6 * u)]
    return [polyline([(cx - 10 * u, cy - 10 * u), (cx - 10 * u, cy + 9 * u), (cx + 10 * u, cy + 9 * u)], c, sw),
            polyline(pts, c, sw)] + [circle(x, y, 2.2 * u, c) for x, y in pts[:3]]


def download(cx, cy, s, c, sw=None):
    """An arrow down into a tray: a file saved on the device."""
    u = s / 24.0
    sw = sw or 2.6 * u
    return [line(cx, cy - 10 * u, cx, cy + 3 * u, c, sw),
            polyline([(cx - 5.5 * u, cy - 2.5 * u), (cx, cy + 3 * u), (cx + 5.5 * u, cy - 2.5 * u)], c, sw),
            polyline([(cx - 10 * u, cy + 3 * u), (cx - 10 * u, cy + 9.5 * u), (cx + 10 * u, cy + 9.5 * u),
                      (cx + 10 * u, cy + 3 * u)], c, sw)]
