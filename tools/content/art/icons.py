#!/usr/bin/python3
"""The web page's home-screen icons: the first member's round button on a cream square, at the sizes
the web app manifest lists. The button keeps inside the middle 80 %, so a launcher that crops the
icon to a circle or a rounded square (a "maskable" icon) never cuts it.

    /usr/bin/python3 tools/content/art/icons.py OUT_DIR
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # the shared roster

import draw  # noqa: E402
from palette import CREAM  # noqa: E402
from recipes import people  # noqa: E402

SIZES = (192, 512)
# Drawn on a 128-unit square and scaled, so strokes keep their weight at every size.
UNITS = 128
BUTTON = 100


def icon(size):
    s, c = draw.surface(size, size)
    c.scale(size / UNITS, size / UNITS)
    c.rectangle(0, 0, UNITS, UNITS)
    draw.colour(c, CREAM)
    c.fill()
    c.translate((UNITS - BUTTON) / 2, (UNITS - BUTTON) / 2)
    people.member_button(c, BUTTON, BUTTON, member=1)
    return s


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        icon(size).write_to_png(os.path.join(out, "icon-%d.png" % size))


if __name__ == "__main__":
    main()
