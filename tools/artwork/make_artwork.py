#!/usr/bin/env python3
"""Writes every sprite of the app as SVG frames and the sprite manifest.

    python3 tools/artwork/make_artwork.py [--assets DIR]

Layout: DIR/sprites/<name>/<frame>.svg (frames from 0) and DIR/manifest.tsv with
name, frames, width, height, origin_x, origin_y, daynight, used_by; the app's icon for
menus and software centres in DIR/icon/skyease.svg. Sizes are
logical pixels at scale 1 on the 1080-wide canvas. Everything under DIR/sprites is
rewritten, so edit the generator, not the SVGs.
"""

import argparse
import os
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import app_icon  # noqa: E402
import backdrops  # noqa: E402
import devtools  # noqa: E402
import ui  # noqa: E402
import weather  # noqa: E402
from svg import num  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = ap.parse_args()
    sprites_dir = os.path.join(args.assets, "sprites")
    if os.path.isdir(sprites_dir):
        shutil.rmtree(sprites_dir)
    os.makedirs(sprites_dir)
    rows = []
    total = [0]

    def emit(name, frames, w, h, ox, oy, daynight, used_by):
        if any(r[0] == name for r in rows):
            raise SystemExit(f"duplicate sprite {name}")
        d = os.path.join(sprites_dir, name)
        os.makedirs(d)
        for i, svg in enumerate(frames):
            with open(os.path.join(d, f"{i}.svg"), "w", encoding="utf-8") as f:
                f.write(svg)
            total[0] += len(svg.encode("utf-8"))
        rows.append((name, str(len(frames)), num(w), num(h), num(ox), num(oy), daynight or "-", used_by))

    ui.plain(emit)
    ui.debug_cursor(emit)
    ui.fab(emit)
    ui.splash(emit)
    backdrops.backdrops(emit)
    weather.weather_icons(emit)
    ui.empty_state(emit)
    ui.header_buttons(emit)
    ui.gauges(emit)
    ui.tab_images(emit)
    ui.place_cards(emit)
    ui.route_images(emit)
    ui.symptom_bars(emit)
    ui.symptom_tracker(emit)
    ui.symptom_popups(emit)
    ui.insight(emit)
    ui.breathing(emit)
    ui.settings(emit)
    ui.text_entry(emit)
    devtools.devtools(emit)

    # The daynight column says only how day and night are told apart; what the frames
    # mean goes at the front of used_by.
    names = {r[0] for r in rows}
    pairs = {"spr_locations_add_location": "spr_locations_add_loc_night"}
    night_of = {v: k for k, v in pairs.items()}
    for i, r in enumerate(rows):
        name, dn, used = r[0], r[6], r[7]
        frames_note = ""
        if dn != "-" and "night" not in dn:
            frames_note, dn = dn, "-"
        if dn.startswith("frames:"):
            frames_note, dn = dn, "-"
        night = pairs.get(name, name + "_night")
        day = night_of.get(name, name[: -len("_night")] if name.endswith("_night") else "")
        if night in names:
            dn = f"day; at night {night}"
        elif day in names:
            dn = f"night variant of {day}"
        if name == "bg_clear_day":
            dn = "the clear class by day; at night bg_clear_night"
        if name == "bg_clear_night":
            dn = "the clear class at night (bg_clear_day by day)"
        if frames_note:
            note = frames_note
            for pre in ("frames:", "frames ", "- "):
                if note.startswith(pre):
                    note = note[len(pre):]
            used = f"frames: {note.strip()}; {used}"
        rows[i] = r[:6] + (dn, used)
    with open(os.path.join(args.assets, "manifest.tsv"), "w", encoding="utf-8") as f:
        f.write("name\tframes\twidth\theight\torigin_x\torigin_y\tdaynight\tused_by\n")
        for r in rows:
            f.write("\t".join(c.replace("\t", " ") for c in r) + "\n")
    icon_dir = os.path.join(args.assets, "icon")
    os.makedirs(icon_dir, exist_ok=True)
    with open(os.path.join(icon_dir, "skyease.svg"), "w", encoding="utf-8") as f:
        f.write(app_icon.app_icon())
    print(f"{len(rows)} sprites, {sum(int(r[1]) for r in rows)} frames, {total[0] / 1024:.0f} KiB")


if __name__ == "__main__":
    main()
