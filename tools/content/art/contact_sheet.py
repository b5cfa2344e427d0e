#!/usr/bin/python3
"""Puts every picture of the content folder on one PNG for review.

    /usr/bin/python3 tools/content/art/contact_sheet.py CONTENT_DIR OUT.png [--match TEXT] [--cell N]
    /usr/bin/python3 tools/content/art/contact_sheet.py --draw OUT.png --match TEXT

Pictures come from their files, frames are cut out of their sheet's atlas. Each sits scaled into a
cell on a checkerboard (so transparency shows) with its name underneath. --draw renders straight
from the recipes instead of a built folder, for quick looks while drawing.
"""
import argparse
import os
import plistlib
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # the build leaves the source tree as it was

import cairo  # noqa: E402

import generate  # noqa: E402


def frame_rects(content_dir, sheet):
    with open(os.path.join(content_dir, sheet), "rb") as f:
        data = plistlib.load(f)
    atlas = cairo.ImageSurface.create_from_png(
        os.path.join(content_dir, data["metadata"]["textureFileName"]))
    rects = {}
    for name, fr in data["frames"].items():
        x, y, w, h = [int(v) for v in re.findall(r"-?\d+", fr["frame"])]
        rects[name] = (atlas, x, y, w, h)
    return rects


def pictures(entries, content_dir=None):
    sheets = {}
    for e in entries:
        if e["recipe"] == "sheet":
            continue
        if content_dir is None:
            s = generate.render(e)
            yield e["name"], s, 0, 0, e["w"], e["h"]
        elif e["sheet"] == "-":
            s = cairo.ImageSurface.create_from_png(os.path.join(content_dir, e["name"]))
            yield e["name"], s, 0, 0, s.get_width(), s.get_height()
        else:
            if e["sheet"] not in sheets:
                sheets[e["sheet"]] = frame_rects(content_dir, e["sheet"])
            atlas, x, y, w, h = sheets[e["sheet"]][e["name"]]
            yield e["name"], atlas, x, y, w, h


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("content_dir", nargs="?")
    ap.add_argument("out")
    ap.add_argument("--match", default="", help="comma separated parts of names or recipes")
    ap.add_argument("--cell", type=int, default=150)
    ap.add_argument("--columns", type=int, default=16)
    ap.add_argument("--draw", action="store_true")
    a = ap.parse_args()
    terms = a.match.split(",")
    entries = [e for e in generate.read_table()
               if any(t in e["name"] or t in e["recipe"] for t in terms)]
    items = list(pictures(entries, None if a.draw else a.content_dir))
    cell, label = a.cell, 14
    cols = min(a.columns, max(1, len(items)))
    rows = (len(items) + cols - 1) // cols
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cell, rows * (cell + label))
    c = cairo.Context(out)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    for i, (name, src, x, y, w, h) in enumerate(items):
        ox, oy = (i % cols) * cell, (i // cols) * (cell + label)
        for cy in range(0, cell, 10):
            for cx in range(0, cell, 10):
                if (cx + cy) // 10 % 2:
                    c.rectangle(ox + cx, oy + cy, 10, 10)
        c.set_source_rgb(0.88, 0.88, 0.9)
        c.fill()
        k = min((cell - 4) / w, (cell - 4) / h, 1.0)
        c.save()
        c.translate(ox + (cell - w * k) / 2, oy + (cell - h * k) / 2)
        c.scale(k, k)
        c.rectangle(0, 0, w, h)
        c.clip()
        c.set_source_surface(src, -x, -y)
        c.paint()
        c.restore()
        c.set_source_rgb(0.1, 0.1, 0.1)
        c.select_font_face("sans")
        c.set_font_size(9)
        c.move_to(ox + 2, oy + cell + 10)
        c.show_text(name[:28])
    out.write_to_png(a.out)
    print("%d pictures on %s" % (len(items), a.out))


if __name__ == "__main__":
    main()
