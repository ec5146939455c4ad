"""Cards, buttons, popups, gauges' images and the rest of the interface artwork."""

import math

import glyphs as G
from palette import *  # noqa: F401,F403
from svg import (Svg, about, circle, ease, ease_out, ease_out_back, g, line, num, path, pill_path, polygon,
                 polyline, rect, rot, star_path, text, text_mid, tr)
from weather import cloud, sun

CARD_R = 48


def shadow(s, x, y, w, h, r, depth=4, op=0.035, spread=2.0):
    """A soft drop shadow: a few translucent copies of the shape, a little larger and lower each."""
    out = []
    for k in range(depth):
        e = spread * (k + 1)
        out.append(rect(x - e * 0.5, y + e * 0.8, w + e, h + e * 0.6, r + e * 0.5, SHADOW, op=op))
    return out


def pill_shadow(x, y, w, h, depth=3, op=0.05):
    out = []
    for k in range(depth):
        e = 2.0 * (k + 1)
        out.append(path(pill_path(x - e * 0.5, y + e, w + e, h + e * 0.5), SHADOW, op=op))
    return out


def boxed_card(s, W, Hh, r, night, side=8, below=12):
    """A card face filling a W x Hh image but for room for its shadow (QtSvg does not clip)."""
    return card_base(s, side, 0, W - 2 * side, Hh - below, r, night)


def face(night):
    return FACE_NIGHT if night else FACE_DAY


def card_base(s, x, y, w, h, r, night, outline=True):
    out = shadow(s, x, y, w, h, r)
    out.append(rect(x, y, w, h, r, face(night)))
    if outline:
        if night:
            out.append(rect(x + 1, y + 1, w - 2, h - 2, r - 1, None, stroke=WHITE, sw=2, sop=0.10))
        else:
            out.append(rect(x + 1, y + 1, w - 2, h - 2, r - 1, None, stroke=BRAND_DARK, sw=2, sop=0.06))
    return out


def button_pill(s, w, h, fill, label, label_col, size=40, icon=None, outline=None, fill_op=1.0, label_op=1.0,
                shadow_on=True, weight="500"):
    """A pill button centred in a w x h image (the pill a little smaller for its shadow)."""
    pw, ph = w - 16, h - 20
    x, y = 8, 6
    out = []
    if shadow_on:
        out += pill_shadow(x, y, pw, ph)
    if fill is not None:
        out.append(path(pill_path(x, y, pw, ph), fill, op=fill_op))
    if outline is not None:
        out.append(path(pill_path(x + 1.5, y + 1.5, pw - 3, ph - 3), None, stroke=outline, sw=3))
    cy = y + ph / 2
    if icon is not None:
        # icon(cx, cy) draws itself left of the label; measure the label roughly
        tw = _text_w(label, size)
        total = 44 + 16 + tw
        ix = w / 2 - total / 2 + 22
        out += icon(ix, cy)
        out.append(text_mid(ix + 22 + 16, cy, label, size, label_col, weight=weight, op=label_op))
    else:
        out.append(text_mid(w / 2, cy, label, size, label_col, weight=weight, anchor="middle", op=label_op))
    return out


def _text_w(s, size):
    """Roboto Medium advance widths, roughly, in ems."""
    widths = {" ": 0.25, "'": 0.17, "?": 0.46, ",": 0.2, ".": 0.26}
    total = 0.0
    for ch in s:
        if ch in widths:
            total += widths[ch]
        elif ch in "il":
            total += 0.25
        elif ch in "ftjr":
            total += 0.34
        elif ch in "mw":
            total += 0.86
        elif ch in "MW":
            total += 0.9
        elif ch.isupper():
            total += 0.64
        else:
            total += 0.54
    return total * size


# ---- app shell --------------------------------------------------------------

def fab(emit):
    W = 264
    c = W / 2
    s = Svg(W, W)
    s.add([circle(c, c + 3 + 2 * k, 84 + k, SHADOW, op=0.06) for k in range(4)])
    s.add(circle(c, c, 84, BRAND_DARK))
    s.add(G.plus(c, c, 60, WHITE, sw=10))
    plus = s.render()
    s = Svg(W, W)
    s.add([circle(c, c + 3 + 2 * k, 84 + k, SHADOW, op=0.06) for k in range(4)])
    s.add(circle(c, c, 84, WHITE))
    s.add(G.cross(c, c, 46, BRAND_DARK, sw=10))
    close = s.render()
    emit("spr_fab_plus", [plus], W, W, c, c, "-",
         "fab_plus own image; hit radius = 132 (half width); the visible disc (r 84) sits 48 px in from the corner")
    emit("spr_fab_close", [close], W, W, c, c, "-", "fab_plus close image (cross-faded over the plus)")

    T = 180
    t = T / 2
    frames = []
    icons = [
        lambda: G.house(t, t + 2, 64, BRAND_DARK),
        lambda: G.pin(t, t - 4, 66, BRAND_DARK, hole=WHITE),
        lambda: G.route(t, t + 4, 60, BRAND_DARK, WHITE),
        lambda: G.pulse_heart(t, t + 2, 64, BRAND_DARK, WHITE),
        lambda: G.gear(t, t, 66, BRAND_DARK),
        lambda: G.lungs(t, t, 64, BRAND_DARK),
    ]
    for mk in icons:
        s = Svg(T, T)
        s.add([circle(t, t + 2 + 2 * k, 70 + k, SHADOW, op=0.06) for k in range(3)])
        s.add(circle(t, t, 70, WHITE))
        s.add(circle(t, t, 70, None, stroke=BRAND_DARK, sw=2, sop=0.08))
        s.add(mk())
        frames.append(s.render())
    emit("spr_fab_tab", frames, T, T, t, t, "-",
         "fab_tab; frame = entry index: Home, Locations, Route Planner, Symptom Tracker, Settings, Breathing; "
         "disc r 70 stays clear of the label pill ending 99 px left of the centre")


def plain(emit):
    s = Svg(36, 40)
    s.add(rect(0, 0, 36, 40, 0, WHITE))
    emit("spr_background", [s.render()], 36, 40, 0, 0, "-",
         "background: plain white, tinted by its colour and stretched 30 x 50 to cover 1080 x 2000")


def debug_cursor(emit):
    s = Svg(48, 64)
    pts = [(4, 4), (4, 50), (15, 40), (23, 58), (31, 54), (23, 37), (38, 37)]
    s.add(polygon([(x + 1, y + 2) for x, y in pts], SHADOW, op=0.25))
    s.add(polygon(pts, WHITE, stroke=TEXT, sw=3, join="round"))
    emit("spr_debug_cursor", [s.render()], 48, 64, 4, 4, "-", "debug_cursor (origin at the arrow's tip)")


# ---- splash -----------------------------------------------------------------

SPLASH_FRAMES = 150


def splash_logo_frame(s, f):
    c = 180
    # timeline in image frames (0.5 per app frame)
    sun_e = ease_out_back(f / 24.0, 1.4)
    ray_e = ease_out((f - 8) / 24.0)
    cloud_e = ease_out((f - 14) / 30.0)
    heart_e = ease_out_back((f - 40) / 16.0, 2.2)
    idle = max(0.0, (f - 56) / (SPLASH_FRAMES - 1 - 56))
    turn = 24 * ease(idle)
    bob = 5 * math.sin(2 * math.pi * 1.5 * idle)
    sx, sy = 216, 138
    out = []
    if sun_e > 0.001:
        r = 57 * sun_e
        rays = sun(s, sx, sy, r, rays=12, ray_in=r + 14 * sun_e, ray_len=max(0.5, 22 * ray_e), ray_w=12 * sun_e,
                   turn=turn)
        if ray_e <= 0.02:
            rays = rays[-1:]
        out.append(g(rays))
    if cloud_e > 0.001:
        dx = -60 * (1 - cloud_e)
        op = min(1.0, cloud_e * 2.0)
        cx, cy = 156 + dx, 216 + bob
        items = cloud(s, cx, cy, 1.4 * (0.8 + 0.2 * cloud_e), "white")
        if heart_e > 0.001:
            items += [g(G.heart(cx + 4, cy + 4, 46, RED), about(cx + 4, cy + 4, heart_e))]
        out.append(g(items, opacity=op))
    return out


def splash(emit):
    frames = []
    for f in range(SPLASH_FRAMES):
        s = Svg(360, 360)
        s.add(splash_logo_frame(s, f))
        frames.append(s.render())
    emit("spr_splash_logo", frames, 360, 360, 180, 180, "-",
         f"splash_logo: {SPLASH_FRAMES} frames at 0.5 frame/frame = {SPLASH_FRAMES * 2} app frames "
         f"({SPLASH_FRAMES * 2 / 60:.1f} s at 60 fps); content within r 150 of the disc's 180")
    s = Svg(600, 160)
    s.add(text_mid(300, 80, "Skyease", 120, WHITE, weight="500", anchor="middle"))
    s.add(path("M318 146Q410 160 500 144", None, stroke=YELLOW, sw=7, cap="round"))
    emit("spr_splash_logo_text", [s.render()], 600, 160, 300, 80, "-",
         "splash_logo_text (rests 150 below the screen middle, under the disc of radius 180)")


# ---- home screen ------------------------------------------------------------

def empty_state(emit):
    frames = []
    for night in (False, True):
        s = Svg(1080, 1920)
        cx, cy = 540, 760
        s.add(circle(cx, cy, 330, WHITE, op=0.07 if night else 0.45))
        s.add(circle(cx, cy, 250, WHITE, op=0.06 if night else 0.4))
        if night:
            from weather import moon, sparkle
            s.add(moon(s, cx + 150, cy - 170, 70))
            s.add(sparkle(cx - 170, cy - 200, 16))
            s.add(sparkle(cx + 240, cy - 40, 10))
        else:
            s.add(sun(s, cx + 150, cy - 160, 62, rays=12, ray_in=78, ray_len=26, ray_w=13))
        s.add(cloud(s, cx - 120, cy + 40, 1.3, "white"))
        # the pin, with its soft shadow on the ground
        s.add(ellipse_(cx + 20, cy + 190, 70, 16, SHADOW, 0.16 if not night else 0.3))
        pin_col = BRAND_DARK if not night else WHITE
        hole = WHITE if not night else NIGHT
        s.add(G.pin(cx + 20, cy + 40, 300, pin_col, hole=hole))
        s.add(G.plus(cx + 20, cy + 2, 46, pin_col, sw=9))
        tcol = TITLE if not night else WHITE
        s.add(text_mid(540, 1230, "Welcome to Skyease", 64, tcol, weight="500", anchor="middle"))
        s.add(text_mid(540, 1320, "Tap anywhere to choose your place", 38, TEXT if not night else WHITE,
                       anchor="middle", op=0.75 if not night else 0.85))
        # a small tap hint
        hx, hy = 540, 1470
        hc = BRAND if not night else WHITE
        s.add(circle(hx, hy, 44, None, stroke=hc, sw=4, sop=0.35))
        s.add(circle(hx, hy, 26, None, stroke=hc, sw=4, sop=0.6))
        s.add(circle(hx, hy, 10, hc))
        frames.append(s.render())
    emit("spr_main_emptystate", frames, 1080, 1920, 0, 0, "frame 0 day, frame 1 night",
         "rm_main_controller in the first-use state (drawn from the top-left, not stretched; transparent ground)")


def ellipse_(cx, cy, rx, ry, c, op):
    from svg import ellipse
    return ellipse(cx, cy, rx, ry, c, op=op)


def header_buttons(emit):
    s = Svg(76, 76)
    s.add(circle(38, 38, 36, TITLE))
    s.add(G.pencil(38, 38, 34, WHITE))
    emit("spr_button_location_edit", [s.render()], 76, 76, 38, 0, "-",
         "main_location: origin at the top middle, so the 76 px disc lines up with the header pill "
         "(top y - 10, about 76 tall) and sits left of it")
    s = Svg(120, 120)
    s.add([circle(60, 62 + k, 40 + k, SHADOW, op=0.07) for k in range(3)])
    s.add(circle(60, 60, 40, TITLE))
    s.add(G.refresh(60, 60, 46, WHITE, sw=6))
    emit("spr_button_refresh", [s.render()], 120, 120, 60, 60, "-",
         "button_mainpage_refresh, button_travel_refresh (hit radius 60 = half width)")


def gauges(emit):
    W = 230
    c = W / 2
    from weather import drop
    frames = []
    for level in range(3):
        s = Svg(W, W)
        for k, (dx, dy, sz) in enumerate([(-40, -44, 12), (0, -56, 15.5), (40, -44, 12)]):
            order = [0, 1, 2][k]
            filled = (k == 0 and level >= 0) or (k == 1 and level >= 1) or (k == 2 and level >= 2)
            if not filled:
                from svg import drop_path
                s.add(path(drop_path(c + dx, c + dy, sz, 0), None, stroke=WHITE, sw=4, sop=0.75))
            else:
                from svg import drop_path
                s.add(path(drop_path(c + dx, c + dy + 4, sz, 0), SHADOW, op=0.16))
                s.add(path(drop_path(c + dx, c + dy, sz, 0), WHITE))
        frames.append(s.render())
    emit("spr_humidity_icon", frames, W, W, c, c, "frames 0 low, 1 medium, 2 high",
         "main_icon_humidity: drawn on the gauge disc (r 115), above the value text whose top is at y + 30")

    frames = []
    for level in range(3):
        s = Svg(W, W)
        px, py, R = c, c + 14, 66
        s.add(path(f"M{num(px - R)} {num(py)}A{R} {R} 0 0 1 {num(px + R)} {num(py)}", None, stroke=WHITE, sw=11,
                   cap="round", sop=0.35))
        phi = [150, 90, 30][level]
        a = math.radians(phi)
        ex, ey = px + R * math.cos(a), py - R * math.sin(a)
        s.add(path(f"M{num(px - R)} {num(py)}A{R} {R} 0 0 1 {num(ex)} {num(ey)}", None, stroke=WHITE, sw=11,
                   cap="round"))
        for k in range(5):
            b = math.radians(180 - k * 45)
            s.add(line(px + (R - 20) * math.cos(b), py - (R - 20) * math.sin(b), px + (R - 13) * math.cos(b),
                       py - (R - 13) * math.sin(b), WHITE, 4, sop=0.7))
        nx, ny = px + (R - 24) * math.cos(a), py - (R - 24) * math.sin(a)
        s.add(line(px, py + 3, nx, ny + 3, SHADOW, 7, sop=0.16))
        s.add(line(px, py, nx, ny, WHITE, 7))
        s.add(circle(px, py, 10, WHITE))
        frames.append(s.render())
    emit("spr_barometer_base", frames, W, W, c, c, "frames 0 low, 1 medium, 2 high (dial needle)",
         "main_icon_barometer: dial above the grade text (top y + 30)")

    frames = []
    n = 48
    for i in range(n):
        t = i / n
        s = Svg(W, W)
        specs = [(62, 42, 86, 12, True, 0.0), (84, 66, 74, 11, False, 0.33)]
        for x0, y0, ln, r, up, ph in specs:
            dx = 7 * math.sin(2 * math.pi * (t + ph))
            from weather import swoosh
            s.add(swoosh(x0 + dx, y0, ln, r, up, sw=7))
        frames.append(s.render())
    emit("spr_windspeed_icon", frames, W, W, c, c, "- (loops)",
         "main_icon_windspeed: swooshes above the number centred at y - 4; animated at its own pace")


def tab_images(emit):
    for night in (False, True):
        s = Svg(120, 120)
        disc = BRAND_DARK if not night else WHITE
        mark = WHITE if not night else NIGHT
        s.add(circle(60, 60, 34, disc))
        s.add(G.cross(60, 60, 26, mark, sw=6))
        emit("spr_main_tab_close" + ("_night" if night else ""), [s.render()], 120, 120, 60, 60, "-",
             "tab_overlay_background close button (the 120 x 120 square at (w - 45, 210); the disc stays on screen)")
    s = Svg(48, 48)
    s.add(G.chevron_down(24, 24, 24, WHITE, sw=5))
    emit("spr_main_tab_day_chevron", [s.render()], 48, 48, 24, 24, "-",
         "tab_hourly_controller header bar (white on col_base)")


# ---- locations ----------------------------------------------------------------

def place_cards(emit):
    W, Hh = 1020, 360
    for night in (False, True):
        frames = []
        for home in (True, False):
            s = Svg(W, Hh)
            s.add(card_base(s, 10, 0, 1000, 300, CARD_R, night))
            bc = BRAND_LIGHT if not night else WHITE
            gc = WHITE if not night else BRAND_DARK
            if home:
                s.add(circle(74, 58, 30, bc))
                s.add(G.house(74, 59, 34, gc))
            else:
                s.add(circle(74, 58, 30, bc, op=0.14 if not night else 0.16))
                s.add(G.pin(74, 56, 34, bc, hole=face(night)))
            frames.append(s.render())
        emit("spr_locations_card" + ("_night" if night else ""), frames, W, Hh, W / 2, 0,
             "frames: 0 home card, 1 the others",
             "locations_card_location: origin top middle; face 1000 x 300, pitch 360; ww = 510, hh = 270")
    frames = []
    for night in (False, True):
        s = Svg(360, 480)
        cc = DAY_BG if not night else NIGHT_DARK
        s.add(rect(0, 0, 360, 480, 0, s.lin(0, 0, 0, 480, [(0, cc, 0), (0.55, cc, 0.92), (1, cc, 1)])))
        frames.append(s.render())
    emit("spr_locations_fadepart", frames, 360, 480, 0, 480, "frame 0 day, frame 1 night",
         "locations_fadepart: origin bottom-left; drawn x-scaled 3 (to 1080) at (0, h), y-scale 1")

    for night in (False, True):
        s = Svg(600, 132)
        fill = BRAND_DARK if not night else BRAND_LIGHT
        s.add(button_pill(s, 600, 132, fill, "Add a place", WHITE, size=40,
                          icon=lambda x, y: [circle(x, y, 22, WHITE, op=0.22)] + G.plus(x, y, 22, WHITE, sw=5)))
        emit("spr_locations_add_location" if not night else "spr_locations_add_loc_night", [s.render()], 600, 132,
             300, 66, "-", "locations_add_location (at (w/2, h - 300))")

    PW, PH = 1000, 600
    for night in (False, True):
        s = Svg(PW, PH)
        s.add(boxed_card(s, PW, PH, CARD_R, night))
        ink = BRAND_DARK if not night else WHITE
        s.add(rect(PW / 2 - 44, 18, 88, 8, 4, ink, op=0.18))
        s.add(circle(PW - 60, 60, 30, ink, op=0.08))
        s.add(G.cross(PW - 60, 60, 22, ink, sw=5))
        s.add(circle(70, 70, 30, BRAND_LIGHT, op=1 if not night else 1))
        s.add(G.pin(70, 68, 32, WHITE, hole=BRAND_LIGHT))
        for k in range(1, 4):
            # Under the row texts, which start 50 px inside the popup (at x = 90 on the screen).
            s.add(line(50, 300 + 60 * k - 6, PW - 50, 300 + 60 * k - 6, ink, 2, cap="butt", sop=0.08))
        emit("spr_locations_add_popup" + ("_night" if night else ""), [s.render()], PW, PH, PW / 2, 0, "-",
             "locations_add_popup: origin top middle (ww = 500); close corner top right 120 x 120; "
             "text box at y + 240; result rows from y + 300, 60 apart (up to 4)")
    s = Svg(910, 90)
    s.add(path(pill_path(2, 2, 906, 86), WHITE))
    s.add(path(pill_path(2, 2, 906, 86), None, stroke=BRAND_LIGHT, sw=3))
    s.add(G.magnifier(860, 45, 36, BRAND))
    emit("spr_locations_add_textbox", [s.render()], 910, 90, 455, 45, "-",
         "locations_add_popup text box: 2 (ww - 45) x 90 centred on (x, y + 240); light in both themes "
         "since the typed text is col_text")


# ---- route planner ------------------------------------------------------------

def route_images(emit):
    RW, RH = 700, 76
    ox, oy = 400, 38

    def field(s, dashed=False):
        if dashed:
            return [path(pill_path(106.5, 7.5, 587, 61), None, stroke=BRAND_LIGHT, sw=3, dash=[14, 10])]
        return [path(pill_path(105, 6, 590, 64), FIELD),
                path(pill_path(106, 7, 588, 62), None, stroke=BRAND_DARK, sw=2, sop=0.10),
                g(G.magnifier(650, 38, 30, BRAND), opacity=0.55)]

    markers = {
        "spr_travel_plan_home": (BRAND_LIGHT, lambda: G.house(42, 39, 26, WHITE)),
        "spr_travel_plan_destination": (RED, lambda: G.flag(43, 38, 26, WHITE)),
        "spr_travel_plan_extra_checkpoint": (AMBER, lambda: [circle(42, 38, 7, WHITE)]),
    }
    for name, (mc, glyph) in markers.items():
        s = Svg(RW, RH)
        s.add(circle(42, 40, 23, SHADOW, op=0.12))
        s.add(circle(42, 38, 23, mc))
        s.add(glyph())
        s.add(field(s))
        emit(name, [s.render()], RW, RH, ox, oy, "-",
             "travel_plan_card row at (x + 30, row): marker at x - 328 (under the dots), light field "
             "x - 265 .. x + 325 behind the black 28-pt text at x - 240")
    s = Svg(24, 64)
    for k in range(3):
        s.add(circle(12, 12 + 20 * k, 5, BRAND_LIGHT))
    emit("spr_travel_plan_dots", [s.render()], 24, 64, 12, 32, "-",
         "travel_plan_card: dots between the start and destination markers (x - 328, y + 202.5)")
    s = Svg(RW, RH)
    s.add(circle(12 + 30, 38, 21.5, None, stroke=BRAND_LIGHT, sw=3, dash=[7, 6]))
    s.add(G.plus(42, 38, 18, BRAND_LIGHT, sw=4))
    s.add(field(s, dashed=True))
    s.add(G.plus(400, 38, 26, BRAND_LIGHT, sw=5))
    emit("spr_travel_plan_add_checkpoint", [s.render()], RW, RH, 370, 38, "-",
         "travel_plan_card add-stopover button at (x, row): origin 370 so it lines up with the rows' fields")
    frames = []
    for enabled in (True, False):
        s = Svg(128, 64)
        fill = GREEN if enabled else DIVIDER
        if enabled:
            s.add(path(pill_path(4, 6, 120, 56), SHADOW, op=0.10))
        s.add(path(pill_path(4, 3, 120, 56), fill))
        s.add(G.arrow_right(64, 31, 40, WHITE, sw=6))
        frames.append(s.render())
    emit("spr_travel_plan_button_confirm", frames, 128, 64, 64, 32, "frame 0 route complete, frame 1 not (greyed)",
         "travel_plan_card confirm button at (x + 240, row); its area x + 180 .. x + 300, +-30")

    W, Hh = 1020, 360
    for night in (False, True):
        frames = []
        for kind in ("home", "checkpoint", "destination"):
            s = Svg(W, Hh)
            s.add(card_base(s, 10, 0, 1000, 300, CARD_R, night))
            mc = {"home": BRAND_LIGHT, "checkpoint": AMBER, "destination": RED}[kind]
            s.add(circle(74, 58, 30, mc))
            if kind == "home":
                s.add(G.house(74, 59, 34, WHITE))
            elif kind == "checkpoint":
                s.add(circle(74, 58, 10, WHITE))
            else:
                s.add(G.flag(75, 58, 34, WHITE))
            frames.append(s.render())
        emit("spr_travel_card_location" + ("_night" if night else ""), frames, W, Hh, W / 2, 0,
             "frames: 0 Home, 1 Checkpoint, 2 Destination",
             "travel_card_location: origin top middle, face 1000 x 300, pitch 375; ww = 510, hh = 270")
    for night in (False, True):
        s = Svg(60, 110)
        dc = BRAND if not night else (150, 200, 225)
        for k in range(5):
            s.add(circle(30, 16 + 21 * k, 6, dc))
        emit("spr_travel_card_location_join" + ("_night" if night else ""), [s.render()], 60, 110, 38, 45, "-",
             "travel_card_location join, drawn at (x + 8, y + 345): origin (38, 45) centres it on the card "
             "and runs it from the card's face (y + 300) under the next card (y + 375)")


# ---- symptoms ---------------------------------------------------------------

def symptom_bars(emit):
    W, Hh = 750, 150
    for night in (False, True):
        s = Svg(W, Hh)
        if night:
            s.add(path(pill_path(0, 0, W, Hh), WHITE, op=0.07))
            s.add(path(pill_path(1.5, 1.5, W - 3, Hh - 3), None, stroke=WHITE, sw=3, sop=0.14))
        else:
            s.add(path(pill_path(0, 0, W, Hh), WHITE, op=0.5))
            s.add(path(pill_path(1.5, 1.5, W - 3, Hh - 3), None, stroke=BRAND_DARK, sw=3, sop=0.10))
        for x in (330, 480, 630):
            s.add(circle(x, Hh - 22, 5, BRAND_DARK if not night else WHITE, op=0.18 if not night else 0.25))
        emit("spr_symptoms_bar" + ("_night" if night else ""), [s.render()], W, Hh, 0, 0, "-",
             "symptom_bar background: origin top-left; 750 x 150 track; dots mark the level borders 330/480/630")
    s = Svg(W, Hh)
    s.add(path(pill_path(4, 4, W - 8, Hh * 0.46), s.lin(0, 4, 0, Hh * 0.5, [(0, WHITE, 0.30), (1, WHITE, 0)])))
    s.add(path(pill_path(0, 0, W, Hh), None, stroke=SHADOW, sw=2, sop=0.06))
    emit("spr_symptoms_bar_shadow", [s.render()], W, Hh, 0, 0, "-", "symptom_bar gloss drawn over the fill")

    frames = []
    inks = [BRAND, GREEN_INK, YELLOW_INK, AMBER_INK, RED_INK]
    for lv in range(5):
        s = Svg(150, 150)
        c = 75
        s.add(circle(c, c + 4, 56, SHADOW, op=0.12))
        s.add(circle(c, c, 56, WHITE))
        ink = inks[lv]
        if lv == 0:
            s.add(line(c - 24, c, c + 24, c, ink, 6))
            s.add(polyline([(c - 14, c - 11), (c - 26, c), (c - 14, c + 11)], ink, 6))
            s.add(polyline([(c + 14, c - 11), (c + 26, c), (c + 14, c + 11)], ink, 6))
        else:
            ey = c - 12
            if lv < 4:
                s.add(circle(c - 17, ey, 5.5, ink))
                s.add(circle(c + 17, ey, 5.5, ink))
            else:
                s.add(polyline([(c - 24, ey - 7), (c - 13, ey), (c - 24, ey + 7)], ink, 5))
                s.add(polyline([(c + 24, ey - 7), (c + 13, ey), (c + 24, ey + 7)], ink, 5))
            if lv == 1:
                d = f"M{c - 20} {c + 12}Q{c} {c + 30} {c + 20} {c + 12}"
            elif lv == 2:
                d = f"M{c - 18} {c + 19}H{c + 18}"
            elif lv == 3:
                d = f"M{c - 20} {c + 26}Q{c} {c + 8} {c + 20} {c + 26}"
            else:
                d = f"M{c - 22} {c + 28}Q{c - 11} {c + 10} {c} {c + 22}Q{c + 11} {c + 10} {c + 22} {c + 28}"
            s.add(path(d, None, stroke=ink, sw=6, cap="round", join="round"))
            if lv == 3:
                s.add(line(c - 25, ey - 13, c - 11, ey - 9, ink, 4.5))
                s.add(line(c + 25, ey - 13, c + 11, ey - 9, ink, 4.5))
        frames.append(s.render())
    emit("spr_symptoms_level_icon", frames, 150, 150, 0, 0, "frame = pain level 0..4 (0: drag hint)",
         "symptom_bar level icon at the bar's origin (fills the 150 px left end of the track)")

    for night in (False, True):
        frames = []
        for enabled in (False, True):
            s = Svg(440, 130)
            if enabled:
                s.add(button_pill(s, 440, 130, GREEN, "Continue", WHITE, size=42,
                                  icon=lambda x, y: G.check(x, y, 30, WHITE, sw=6)))
            else:
                fill = (196, 210, 218) if not night else WHITE
                s.add(button_pill(s, 440, 130, fill, "Continue", WHITE if not night else WHITE, size=42,
                                  fill_op=1.0 if not night else 0.14, label_op=0.9 if not night else 0.5,
                                  shadow_on=False, icon=lambda x, y: G.check(x, y, 30, WHITE, sw=6)))
            frames.append(s.render())
        emit("spr_symptoms_continue" + ("_night" if night else ""), frames, 440, 130, 220, 65,
             "frame 0 disabled, frame 1 enabled", "symptoms_continue at (0.75 w, h - 285)")
        s = Svg(440, 130)
        if night:
            s.add(button_pill(s, 440, 130, None, "Cancel", WHITE, size=42, outline=WHITE, shadow_on=False))
        else:
            s.add(button_pill(s, 440, 130, WHITE, "Cancel", BRAND_DARK, size=42))
        emit("spr_symptoms_cancel" + ("_night" if night else ""), [s.render()], 440, 130, 220, 65, "-",
             "symptoms_cancel at (0.25 w, h - 285)")


def symptom_tracker(emit):
    GW, GH = 800, 545
    for night in (False, True):
        s = Svg(GW, GH)
        s.add(boxed_card(s, GW, GH, CARD_R, night))
        ink = BLACK if not night else WHITE
        for k in range(4):
            y = 150 + 82.5 * k
            s.add(line(80, y, 720, y, ink, 2, cap="butt", sop=0.06 if not night else 0.08))
        emit("spr_symptoms_graph_card" + ("_night" if night else ""), [s.render()], GW, GH, GW / 2, 0, "-",
             "symptoms_graph card: origin top middle; plot x - 320 .. x + 320, y + 150 .. y + 480 (faint "
             "level lines); calendar corner x + 210 .. x + 390")
    for night in (False, True):
        frames = []
        ink = BRAND_DARK if not night else WHITE
        fc = WHITE if not night else BRAND_DARK
        for label in ("7", "30"):
            s = Svg(96, 96)
            s.add(G.calendar(48, 50, 72, ink, fc, label, 30 if label == "7" else 26))
            frames.append(s.render())
        emit("spr_symptoms_calendar" + ("_night" if night else ""), frames, 96, 96, 48, 48,
             "frame 0 Week, frame 1 30 Days", "symptoms_graph calendar icon at (x + 300, y + 45)")

    LW, LH = 660, 726
    for night in (False, True):
        s = Svg(LW, LH)
        bg = (236, 245, 249) if not night else (10, 44, 74)
        s.add(rect(0, 0, LW, LH, 28, bg))
        emit("spr_symptoms_list" + ("_night" if night else ""), [s.render()], LW, LH, LW / 2, 0, "-",
             "symptoms_tracked_list: origin top middle; the list's window, 660 x 726")
        s = Svg(LW, 150)
        hc = BRAND if not night else BRAND_DARK
        d = (f"M0 150V28A28 28 0 0 1 28 0H{LW - 28}A28 28 0 0 1 {LW} 28V150Z")
        s.add(path(d, hc))
        s.add(text_mid(40, 62, "Tracked symptoms", 40, WHITE, weight="500"))
        s.add(text_mid(40, 112, "Tap a name to show its line alone", 26, WHITE, op=0.8))
        # No pencil here: each row has its own, and a lone one in the header pressed nothing.
        emit("spr_symptoms_list_header" + ("_night" if night else ""), [s.render()], LW, 150, LW / 2, 0, "-",
             "symptoms_tracked_list_fg header at the list's origin (covers 0 .. 150)")
    s = Svg(720, 790)
    for k in range(6):
        e = 3 * (k + 1)
        s.add(rect(30 - e, 30 - e + 4, 660 + 2 * e, 726 + 2 * e, 28 + e, None, stroke=SHADOW, sw=3,
                   sop=0.05 - 0.007 * k))
    emit("spr_symptoms_list_shadow_outer", [s.render()], 720, 790, 360, 30, "-",
         "symptoms_tracked_list_fg outer shadow, just outside the 660 x 726 window")
    s = Svg(LW, LH)
    s.add(rect(0, 146, LW, 26, 0, s.lin(0, 146, 0, 172, [(0, SHADOW, 0.16), (1, SHADOW, 0)])))
    emit("spr_symptoms_list_shadow_inner", [s.render()], LW, LH, LW / 2, 0, "-",
         "symptoms_tracked_list_fg inner shadow (drawn 4 below the origin): the header's shadow on the rows")

    for night in (False, True):
        s = Svg(650, 114)
        s.add(rect(0, 0, 650, 114, 28, FACE_DAY if not night else FACE_NIGHT))
        s.add(rect(1, 1, 648, 112, 27, None, stroke=BRAND_DARK if not night else WHITE, sw=2,
                   sop=0.08 if not night else 0.12))
        emit("spr_symptoms_row" + ("_night" if night else ""), [s.render()], 650, 114, 0, 0, "-",
             "symptoms_tracked_symptom: origin top-left, 650 x 114 at a pitch of 150")
    frames = []
    for k in range(5):
        s = Svg(150, 114)
        cc = SLOT_COLOURS[k]
        s.add(line(50, 54, 110, 54, cc, 10))
        s.add(circle(80, 54, 15, cc))
        s.add(circle(80, 54, 6, WHITE))
        frames.append(s.render())
    emit("spr_symptoms_chip", frames, 150, 114, 0, 0, "frame = slot 0..4 (its graph line colour)",
         "symptoms_tracked_symptom at the row origin; symptom_single_edit at (x - 375, y + 1)")
    s = Svg(64, 64)
    s.add(circle(32, 32, 28, BRAND))
    s.add(G.pencil(32, 32, 28, WHITE))
    emit("spr_symptoms_edit_icon", [s.render()], 64, 64, 32, 32, "-", "symptoms_tracked_symptom at (585, 57)")
    s = Svg(380, 92)
    s.add(button_pill(s, 380, 92, BRAND, "Show all", WHITE, size=34,
                      icon=lambda x, y: G.eye(x, y, 36, WHITE, BRAND)))
    emit("spr_symptoms_show_all", [s.render()], 380, 92, 190, 46, "-",
         "symptoms_tracked_symptoms_show_all at (list x, list y + 900 + offset)")
    s = Svg(660, 116)
    s.add(button_pill(s, 660, 116, BRAND_DARK, "Enter today's symptoms", WHITE, size=40,
                      icon=lambda x, y: [circle(x, y, 22, WHITE, op=0.22)] + G.plus(x, y, 22, WHITE, sw=5)))
    emit("spr_symptoms_butt_todays", [s.render()], 660, 116, 330, 58, "-", "symptoms_butt_todays at (w/2, 750)")


def insight(emit):
    """The way from the tracker to what the diary shows, that screen's back button and its export."""
    W, Hh = 600, 100
    for night in (False, True):
        s = Svg(W, Hh)
        fill, ink = (WHITE, BRAND_DARK) if not night else (BRAND_DARK, WHITE)
        s.add(button_pill(s, W, Hh, fill, "What your diary shows", ink, size=34,
                          outline=None if not night else BRAND_LIGHT,
                          icon=lambda x, y, ink=ink: G.trend(x, y, 38, ink)))
        emit("spr_symptoms_insight" + ("_night" if night else ""), [s.render()], W, Hh, W / 2, Hh / 2, "-",
             "symptoms_butt_insight at (w/2, 880), between the button to today's entry and the list")
    B = 128
    for night in (False, True):
        s = Svg(B, B)
        s.add([circle(B / 2, B / 2 + 3 + 2 * k, 48 + k, SHADOW, op=0.06) for k in range(3)])
        fill, ink = (WHITE, BRAND_DARK) if not night else (BRAND_DARK, WHITE)
        s.add(circle(B / 2, B / 2, 48, fill))
        if night:
            s.add(circle(B / 2, B / 2, 47, None, stroke=WHITE, sw=2, sop=0.15))
        s.add(G.arrow_left(B / 2, B / 2, 40, ink, sw=7))
        emit("spr_insight_back" + ("_night" if night else ""), [s.render()], B, B, B / 2, B / 2, "-",
             "insight_back at (90, 100): back to the tracker")
    W, Hh = 600, 116
    for night in (False, True):
        s = Svg(W, Hh)
        s.add(button_pill(s, W, Hh, BRAND_DARK, "Export for your doctor", WHITE, size=38,
                          outline=None if not night else BRAND_LIGHT,
                          icon=lambda x, y: [circle(x, y, 22, WHITE, op=0.22)] + G.download(x, y, 26, WHITE)))
        emit("spr_insight_export" + ("_night" if night else ""), [s.render()], W, Hh, W / 2, Hh / 2, "-",
             "insight_export at (w/2 - 110, h - 125), clear of the menu button")


def sliders(cx, cy, size, c):
    """Three slider tracks with their knobs: settings of one's own."""
    u = size / 40.0
    out = []
    for k, knob in ((-1, 0.45), (0, -0.35), (1, 0.15)):
        y = cy + k * 13 * u
        out.append(line(cx - 18 * u, y, cx + 18 * u, y, c, 4 * u))
        out.append(circle(cx + knob * 36 * u, y, 6 * u, c))
    return out


def text_entry(emit):
    """The app's own text entry: a title band, a text box, Cancel and Done."""
    W, Hh = 1000, 420
    for night in (False, True):
        s = Svg(W, Hh)
        s.add(boxed_card(s, W, Hh, CARD_R, night))
        ink = BRAND_DARK if not night else WHITE
        s.add(rect(W / 2 - 44, 18, 88, 8, 4, ink, op=0.18))
        s.add(circle(W - 60, 60, 30, ink, op=0.08))
        s.add(G.cross(W - 60, 60, 22, ink, sw=5))
        s.add(circle(70, 70, 30, BRAND_LIGHT))
        s.add(G.pencil(70, 70, 30, WHITE))
        s.add(button_pill_at(50, 295, 420, 90, None, "Cancel", ink, outline=ink))
        s.add(button_pill_at(530, 295, 420, 90, BRAND_DARK if not night else BRAND_LIGHT, "Done", WHITE))
        emit("spr_text_entry_popup" + ("_night" if night else ""), [s.render()], W, Hh, W / 2, 0, "-",
             "text_entry_popup: origin top middle (half width 500); close corner top right 120 x 120; title at "
             "(x - 375, y + 70); text box at y + 200; Cancel x - 450 .. x - 30, Done x + 30 .. x + 450, "
             "y + 295 .. y + 385")
    s = Svg(910, 90)
    s.add(path(pill_path(2, 2, 906, 86), WHITE))
    s.add(path(pill_path(2, 2, 906, 86), None, stroke=BRAND_LIGHT, sw=3))
    emit("spr_text_entry_box", [s.render()], 910, 90, 455, 45, "-",
         "text_entry_popup text box: 910 x 90 centred on (x, y + 200); light in both themes since the typed "
         "text is col_text")


def popup_face(s, W, Hh, ink_close=True):
    out = boxed_card(s, W, Hh, 40, False)
    if ink_close:
        out.append(circle(W - 62, 60, 30, BRAND_DARK, op=0.07))
        out += G.cross(W - 62, 60, 22, BRAND_DARK, sw=5)
    out.append(line(30, 120, W - 30, 120, BRAND_DARK, 2, cap="butt", sop=0.10))
    return out


def symptom_popups(emit):
    W, Hh = 760, 300
    s = Svg(W, Hh)
    s.add(popup_face(s, W, Hh))
    s.add(line(W / 2, 145, W / 2, 275, BRAND_DARK, 2, cap="butt", sop=0.10))
    s.add(G.pencil(W / 4 - 78, 210, 40, BRAND_DARK))
    s.add(text_mid(W / 4 - 44, 210, "Rename", 40, BRAND_DARK, weight="500"))
    s.add(G.trash(3 * W / 4 - 70, 210, 40, RED))
    s.add(text_mid(3 * W / 4 - 38, 210, "Delete", 40, RED, weight="500"))
    emit("spr_symptoms_edit_popup", [s.render()], W, Hh, W / 2, 0, "-",
         "symptom_single_edit: origin top middle; band 0..120 (title at x - 240, chip at x - 375, close mark "
         "right of x + 300); left half Rename, right half Delete")
    s = Svg(W, Hh)
    s.add(popup_face(s, W, Hh))
    s.add(G.trash(58, 60, 40, RED))
    s.add(text_mid(96, 60, "Delete this symptom?", 40, BRAND_DARK, weight="500"))
    s.add(button_pill_at(40, 160, 300, 100, None, "Cancel", BRAND_DARK, outline=BRAND_DARK))
    s.add(button_pill_at(420, 160, 300, 100, RED, "Delete", WHITE))
    emit("spr_symptoms_delete_confirm", [s.render()], W, Hh, W / 2, 0, "-",
         "symptom_single_delete_confirm: left half Cancel (keeps), right half Delete")


def button_pill_at(x, y, w, h, fill, label, col, outline=None, size=40):
    out = []
    if fill is not None:
        out.append(path(pill_path(x, y, w, h), fill))
    if outline is not None:
        out.append(path(pill_path(x + 1.5, y + 1.5, w - 3, h - 3), None, stroke=outline, sw=3, sop=0.6))
    out.append(text_mid(x + w / 2, y + h / 2, label, size, col, weight="500", anchor="middle"))
    return out


# ---- breathing ----------------------------------------------------------------

def breathing(emit):
    s = Svg(460, 130)
    s.add(button_pill(s, 460, 130, WHITE, "Begin", BRAND_DARK, size=46,
                      icon=lambda x, y: [polygon([(x - 9, y - 14), (x + 15, y), (x - 9, y + 14)], BRAND_DARK,
                                                 stroke=BRAND_DARK, sw=4, join="round")]))
    emit("spr_breathing_begin", [s.render()], 460, 130, 230, 65, "-", "breathing_button_begin at (w/2, 900)")
    s = Svg(40, 80)
    from weather import drop
    s.add(drop(s, 18, 50, 11, angle=30))
    emit("spr_breathing_raindrop", [s.render()], 40, 80, 20, 40, "-",
         "breathing_bg_raindrop (tilted 30 degrees for its fall towards 240 degrees; drawn at opacity 0.5)")
    s = Svg(360, 360)
    s.add(circle(180, 186, 170, SHADOW, op=0.10))
    s.add(circle(180, 180, 170, (240, 248, 251)))
    s.add(G.check(182, 188, 170, GREEN, sw=30))
    emit("spr_breathing_check", [s.render()], 360, 360, 180, 180, "-",
         "breathing_controller completion mark, on the outer disc (r 270), scaled by the disc scale")


# ---- settings -------------------------------------------------------------------

def settings(emit):
    W, Hh = 900, 340
    for night in (False, True):
        s = Svg(W, Hh)
        s.add(boxed_card(s, W, Hh, CARD_R, night))
        ink = BRAND_DARK if not night else WHITE
        s.add(G.gear(62, 64, 40, ink))
        s.add(text_mid(98, 64, "Units", 42, ink, weight="500"))
        s.add(line(40, 120, W - 40, 120, ink, 2, cap="butt", sop=0.08 if not night else 0.12))
        s.add(line(40, 210, W - 40, 210, ink, 2, cap="butt", sop=0.06 if not night else 0.10))
        cap = TEXT if not night else WHITE
        s.add(text_mid(60, 165, "Temperature", 37, cap, op=0.7 if not night else 0.8))
        s.add(text_mid(60, 255, "Windspeed", 37, cap, op=0.7 if not night else 0.8))
        emit("spr_settings_card" + ("_night" if night else ""), [s.render()], W, Hh, W / 2, 0, "-",
             "settings_card: origin top middle; rows at y + 165 and y + 255; values at x - 30, switches x + 270")
    for night in (False, True):
        frames = []
        for on in (False, True):
            s = Svg(132, 72)
            if night:
                track = BRAND_LIGHT if on else (70, 105, 140)
            else:
                track = BRAND_LIGHT if on else (176, 200, 212)
            s.add(path(pill_path(6, 6, 120, 60), track))
            kx = 96 if on else 36
            s.add(circle(kx, 38, 25, SHADOW, op=0.15))
            s.add(circle(kx, 36, 25, WHITE))
            frames.append(s.render())
        emit("spr_settings_switch" + ("_night" if night else ""), frames, 132, 72, 66, 36,
             "frame 0 Celsius / mph (knob left), frame 1 Fahrenheit / kph (knob right)",
             "settings_card switches at (x + 270, row)")
    # The card of the app's own settings, below the units card and the delete button; its
    # last row opens the About screen.
    W, Hh = 900, 610
    for night in (False, True):
        s = Svg(W, Hh)
        s.add(boxed_card(s, W, Hh, CARD_R, night))
        ink = BRAND_DARK if not night else WHITE
        s.add(sliders(62, 64, 40, ink))
        s.add(text_mid(98, 64, "Preferences", 42, ink, weight="500"))
        s.add(line(40, 120, W - 40, 120, ink, 2, cap="butt", sop=0.08 if not night else 0.12))
        for y in (210, 300, 390, 480):
            s.add(line(40, y, W - 40, y, ink, 2, cap="butt", sop=0.06 if not night else 0.10))
        cap = TEXT if not night else WHITE
        for cy, label in ((165, "Reduced motion"), (255, "Pressure alert"), (345, "Weather key"),
                          (435, "Warn me while closed"), (525, "About")):
            # The longest label a size smaller, so it ends well before the values at 420.
            size = 37 if len(label) < 16 else 33
            s.add(text_mid(60, cy, label, size, cap, op=0.7 if not night else 0.8))
        s.add(G.chevron_right(W / 2 + 270, 525, 36, cap, sw=5))
        emit("spr_settings_prefs_card" + ("_night" if night else ""), [s.render()], W, Hh, W / 2, 0, "-",
             "settings_preferences_card: origin top middle; rows at y + 165, y + 255, y + 345, y + 435 and "
             "y + 525 (About, its chevron at x + 270); values at x - 30, switches x + 270")
    s = Svg(640, 124)
    s.add(button_pill(s, 640, 124, RED, "Delete all data", WHITE, size=42,
                      icon=lambda x, y: G.trash(x, y, 40, WHITE)))
    emit("spr_settings_delete_all", [s.render()], 640, 124, 320, 62, "-",
         "settings_button_delete_all_data at (w/2, 690)")
    W, Hh = 760, 300
    s = Svg(W, Hh)
    s.add(popup_face(s, W, Hh))
    s.add(G.trash(58, 60, 40, RED))
    s.add(text_mid(96, 60, "Delete all data?", 40, BRAND_DARK, weight="500"))
    s.add(button_pill_at(40, 160, 300, 100, None, "Cancel", BRAND_DARK, outline=BRAND_DARK))
    s.add(button_pill_at(420, 160, 300, 100, RED, "Delete", WHITE))
    emit("spr_settings_delete_confirm", [s.render()], W, Hh, W / 2, 0, "-",
         "settings_data_delete_confirm: origin top middle; left half Cancel, right half Delete")
