"""A tiny SVG writer for the app's artwork: plain shapes, gradients, text.

Only what QtSvg (SVG Tiny 1.2) draws reliably is produced: paths, circles,
rectangles, linear and radial gradients, opacity, transforms and text.
"""

import math

# QtSvg takes font-family as one family name (a list falls back to the default font),
# and takes unset font properties from the painter, so both are always given.
FONT = "Roboto"


def num(v):
    """A number with at most one decimal, no trailing zeros."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def col(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c[:3])


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _paint(fill=None, op=None, stroke=None, sw=None, sop=None, cap=None, join=None, dash=None, opacity=None):
    out = []
    if fill is None:
        out.append('fill="none"')
    elif isinstance(fill, str):
        out.append(f'fill="{fill}"')
    else:
        out.append(f'fill="{col(fill)}"')
    if op is not None and op < 1:
        out.append(f'fill-opacity="{op:.3g}"')
    if stroke is not None:
        out.append(f'stroke="{stroke if isinstance(stroke, str) else col(stroke)}"')
        out.append(f'stroke-width="{num(sw or 1)}"')
        if sop is not None and sop < 1:
            out.append(f'stroke-opacity="{sop:.3g}"')
        if cap:
            out.append(f'stroke-linecap="{cap}"')
        if join:
            out.append(f'stroke-linejoin="{join}"')
        if dash:
            out.append('stroke-dasharray="%s"' % ",".join(num(d) for d in dash))
    if opacity is not None and opacity < 1:
        out.append(f'opacity="{opacity:.3g}"')
    return " ".join(out)


def circle(cx, cy, r, fill=None, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {_paint(fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill=None, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {_paint(fill, **kw)}/>'


def rect(x, y, w, h, rx=0, fill=None, **kw):
    r = f' rx="{num(rx)}" ry="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} {_paint(fill, **kw)}/>'


def path(d, fill=None, **kw):
    return f'<path d="{d}" {_paint(fill, **kw)}/>'


def line(x1, y1, x2, y2, stroke, sw, cap="round", **kw):
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f'{_paint(None, stroke=stroke, sw=sw, cap=cap, **kw)}/>')


def polyline(pts, stroke, sw, cap="round", join="round", **kw):
    p = " ".join(f"{num(x)},{num(y)}" for x, y in pts)
    return f'<polyline points="{p}" {_paint(None, stroke=stroke, sw=sw, cap=cap, join=join, **kw)}/>'


def polygon(pts, fill, **kw):
    p = " ".join(f"{num(x)},{num(y)}" for x, y in pts)
    return f'<polygon points="{p}" {_paint(fill, **kw)}/>'


def text(x, y, s, size, fill, weight="normal", anchor="start", op=None, family=FONT):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    w = f' font-weight="{weight}" font-style="normal"'
    a = f' text-anchor="{anchor}"' if anchor != "start" else ""
    o = f' fill-opacity="{op:.3g}"' if op is not None and op < 1 else ""
    return (f'<text x="{num(x)}" y="{num(y)}" font-family="{family}" font-size="{num(size)}"{w}{a} '
            f'fill="{col(fill)}"{o}>{s}</text>')


def text_mid(x, cy, s, size, fill, **kw):
    """Text whose visual middle (of its capitals) is at cy."""
    return text(x, cy + 0.355 * size, s, size, fill, **kw)


def g(items, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{opacity:.3g}"' if opacity is not None and opacity < 1 else ""
    return f"<g{t}{o}>" + "".join(items) + "</g>"


def rot(a, cx=0, cy=0):
    return f"rotate({num(a)} {num(cx)} {num(cy)})"


def tr(x, y):
    return f"translate({num(x)} {num(y)})"


def about(cx, cy, s=1, a=0):
    """Scale by s and turn by a degrees about (cx, cy)."""
    parts = [f"translate({num(cx)} {num(cy)})"]
    if a:
        parts.append(f"rotate({num(a)})")
    if s != 1:
        parts.append(f"scale({s:.4g})")
    parts.append(f"translate({num(-cx)} {num(-cy)})")
    return " ".join(parts)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.items = []
        self._n = 0

    def _id(self):
        self._n += 1
        return f"g{self._n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, c = s[0], s[1]
            o = s[2] if len(s) > 2 else 1
            oo = f' stop-opacity="{o:.3g}"' if o < 1 else ""
            out.append(f'<stop offset="{off:.3g}" stop-color="{col(c)}"{oo}/>')
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        i = self._id()
        self.defs.append(f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
                         f'x2="{num(x2)}" y2="{num(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{i})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        i = self._id()
        f = ""
        if fx is not None:
            f = f' fx="{num(fx)}" fy="{num(fy)}"'
        self.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" '
                         f'r="{num(r)}"{f}>{self._stops(stops)}</radialGradient>')
        return f"url(#{i})"

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.items.extend(it)
            else:
                self.items.append(it)

    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{num(self.w)}" height="{num(self.h)}" viewBox="0 0 {num(self.w)} {num(self.h)}">')
        d = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + d + "".join(self.items) + "</svg>\n"


# ---- geometry helpers -------------------------------------------------------

def _circle_isect(a, b):
    (x0, y0, r0), (x1, y1, r1) = a, b
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy)
    if d == 0 or d > r0 + r1 or d < abs(r0 - r1):
        raise ValueError(f"circles {a} and {b} do not cross")
    aa = (r0 * r0 - r1 * r1 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r0 * r0 - aa * aa))
    mx, my = x0 + aa * dx / d, y0 + aa * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    return p1 if p1[1] < p2[1] else p2


def _arc(c, p, q):
    cx, cy, r = c
    a0 = math.atan2(p[1] - cy, p[0] - cx)
    a1 = math.atan2(q[1] - cy, q[0] - cx)
    da = (a1 - a0) % (2 * math.pi)
    large = 1 if da > math.pi else 0
    return f"A{num(r)} {num(r)} 0 {large} 1 {num(q[0])} {num(q[1])}"


def cloud_path(circles, base_y, base_r=0):
    """One closed outline of bumps along the top and a flat base.

    circles: (cx, cy, r) from left to right, each crossing the next; the first and
    the last cross the line y = base_y.
    """
    c0, cn = circles[0], circles[-1]
    dy0 = base_y - c0[1]
    dyn = base_y - cn[1]
    start = (c0[0] - math.sqrt(c0[2] ** 2 - dy0 ** 2), base_y)
    end = (cn[0] + math.sqrt(cn[2] ** 2 - dyn ** 2), base_y)
    d = [f"M{num(start[0])} {num(start[1])}"]
    cur = start
    for i in range(len(circles) - 1):
        p = _circle_isect(circles[i], circles[i + 1])
        d.append(_arc(circles[i], cur, p))
        cur = p
    d.append(_arc(cn, cur, end))
    d.append("Z")
    return "".join(d)


def crescent_path(cx, cy, r, cut_dx, cut_dy, cut_r):
    """A crescent: the disc (cx, cy, r) less the disc shifted by (cut_dx, cut_dy)."""
    a = (cx, cy, r)
    b = (cx + cut_dx, cy + cut_dy, cut_r)
    x0, y0 = cx, cy
    x1, y1 = b[0], b[1]
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy)
    aa = (r * r - cut_r * cut_r + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r * r - aa * aa))
    mx, my = x0 + aa * dx / d, y0 + aa * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    # outer arc from p1 to p2 the long way round (away from the cut), inner arc back
    return (f"M{num(p1[0])} {num(p1[1])}A{num(r)} {num(r)} 0 1 0 {num(p2[0])} {num(p2[1])}"
            f"A{num(cut_r)} {num(cut_r)} 0 0 1 {num(p1[0])} {num(p1[1])}Z")


def drop_path(cx, cy, s, angle=0.0):
    """A rain drop of height ~2.6 s whose round end is at (cx, cy), tip up (turned by angle)."""
    pts = [(0, -1.9), (0.55, -0.95), (0.92, -0.25), (0.92, 0.18)]
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def t(x, y):
        x, y = x * s, y * s
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    tip = t(0, -1.9)
    c1a, c1b, rgt = t(0.35, -1.2), t(0.92, -0.55), t(0.92, 0.05)
    lft = t(-0.92, 0.05)
    c2a, c2b = t(-0.92, -0.55), t(-0.35, -1.2)
    r = 0.92 * s
    return (f"M{num(tip[0])} {num(tip[1])}C{num(c1a[0])} {num(c1a[1])} {num(c1b[0])} {num(c1b[1])} "
            f"{num(rgt[0])} {num(rgt[1])}A{num(r)} {num(r)} 0 1 1 {num(lft[0])} {num(lft[1])}"
            f"C{num(c2a[0])} {num(c2a[1])} {num(c2b[0])} {num(c2b[1])} {num(tip[0])} {num(tip[1])}Z")


def pill_path(x, y, w, h):
    r = h / 2
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}"
            f"H{num(x + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")


def star_path(cx, cy, r_out, r_in, points=4, angle=0.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(angle + i * 180.0 / points - 90)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"


def gear_path(cx, cy, r_out, r_in, teeth, hole_r):
    pts = []
    n = teeth * 4
    for i in range(n):
        a = 2 * math.pi * i / n
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"
    # the hole, drawn the other way round so that non-zero filling leaves it empty
    d += (f"M{num(cx + hole_r)} {num(cy)}A{num(hole_r)} {num(hole_r)} 0 1 0 {num(cx - hole_r)} {num(cy)}"
          f"A{num(hole_r)} {num(hole_r)} 0 1 0 {num(cx + hole_r)} {num(cy)}Z")
    return d


def ease(t):
    """Smooth 0..1 with gentle starts and ends (a half cosine)."""
    return (1 - math.cos(math.pi * max(0.0, min(1.0, t)))) / 2


def ease_out_back(t, s=1.7):
    t = max(0.0, min(1.0, t)) - 1
    return t * t * ((s + 1) * t + s) + 1


def ease_out(t):
    t = max(0.0, min(1.0, t))
    return 1 - (1 - t) ** 3


def clip_rect(pts, x0, y0, x1, y1):
    """Sutherland-Hodgman: a polygon cut to the rectangle, so nothing spills past the image."""
    def cut(poly, inside, isect):
        out = []
        for i in range(len(poly)):
            a, b = poly[i - 1], poly[i]
            if inside(b):
                if not inside(a):
                    out.append(isect(a, b))
                out.append(b)
            elif inside(a):
                out.append(isect(a, b))
        return out

    def ix(xv):
        return lambda a, b: (xv, a[1] + (b[1] - a[1]) * (xv - a[0]) / (b[0] - a[0]))

    def iy(yv):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (yv - a[1]) / (b[1] - a[1]), yv)

    p = list(pts)
    for inside, isect in [(lambda q: q[0] >= x0, ix(x0)), (lambda q: q[0] <= x1, ix(x1)),
                          (lambda q: q[1] >= y0, iy(y0)), (lambda q: q[1] <= y1, iy(y1))]:
        p = cut(p, inside, isect)
        if not p:
            break
    return p


def poly_d(pts):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"
