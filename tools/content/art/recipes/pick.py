"""The ear pick: its stick in two grades, the fluffy ends and the golden fluff."""
import math

import draw
from palette import WHITE, GOLD, GOLD_DARK, rgb

WOOD = {1: (rgb("#e8c28e"), rgb("#c99a5e")), 2: (rgb("#f2b8d0"), rgb("#d98aae"))}
FLUFF = {1: rgb("#ffffff"), 2: rgb("#ffd9ec"), 3: GOLD}


def stick(c, w, h, grade):
    """Upright, nothing above the top edge: the fluffy end covers the top, the scoop is at the
    bottom, which is the end that goes into the ear (the game anchors the bottom on the ear)."""
    light, dark = WOOD[grade]
    cx = w / 2
    c.move_to(cx - 9, 0)
    c.line_to(cx + 9, 0)
    c.line_to(cx + 7, h - 30)
    c.line_to(cx - 7, h - 30)
    c.close_path()
    draw.paint(c, light, 3.5)
    c.move_to(cx - 3, 4)
    c.line_to(cx - 2, h - 34)
    draw.stroke(c, WHITE, 3, 0.7)
    # the scoop, curled towards the viewer
    c.move_to(cx - 7, h - 34)
    c.curve_to(cx - 18, h - 20, cx - 16, h - 3, cx, h - 3)
    c.curve_to(cx + 16, h - 3, cx + 18, h - 20, cx + 7, h - 34)
    c.close_path()
    draw.paint(c, dark, 3.5)
    draw.ellipse(c, cx, h - 16, 8, 6)
    draw.colour(c, light)
    c.fill()
    if grade == 2:
        for y in (90, 150, 210):
            draw.heart(c, cx, y, 14)
            draw.paint(c, WHITE, 2)


def fluff(c, w, h, grade):
    """Anchored at its bottom centre on the top of the stick."""
    cx = w / 2
    r = {1: 72, 2: 86, 3: 100}[grade]
    cy = h - r - 18
    c.move_to(cx - 8, h)
    c.line_to(cx + 8, h)
    c.line_to(cx + 8, h - 40)
    c.line_to(cx - 8, h - 40)
    c.close_path()
    draw.paint(c, WOOD[min(grade, 2)][0], 3)
    puffs(c, cx, cy, r, FLUFF[grade], "fluff%d" % grade)
    if grade == 3:
        for a in range(0, 360, 60):
            draw.sparkle(c, cx + math.cos(math.radians(a)) * (r + 4),
                         cy + math.sin(math.radians(a)) * (r + 4), 10, WHITE)


def puffs(c, cx, cy, r, fill, seed, line=4.0):
    """A soft ball of fluff: overlapping puffs under one outline, lighter puffs on top."""
    rnd = draw.rng(seed)
    ring = 11
    for i in range(ring):
        a = 2 * math.pi * i / ring + rnd.uniform(-0.1, 0.1)
        draw.circle(c, cx + math.cos(a) * r * 0.68, cy + math.sin(a) * r * 0.68,
                    r * rnd.uniform(0.34, 0.4))
    draw.circle(c, cx, cy, r * 0.75)
    draw.paint(c, fill, line)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.4
        draw.circle(c, cx + math.cos(a) * r * 0.38 - r * 0.08, cy + math.sin(a) * r * 0.38 - r * 0.1,
                    r * 0.24)
    draw.colour(c, draw_light(fill))
    c.fill()
    for i in range(5):
        a = 2 * math.pi * i / 5 + 1.0
        c.arc(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, r * 0.16, a + 0.6, a + 2.4)
        draw.stroke(c, draw_dark(fill), 3)


def draw_light(rgb_):
    return tuple(min(1.0, v * 0.5 + 0.5) for v in rgb_)


def draw_dark(rgb_):
    return tuple(v * 0.85 for v in rgb_)


def gold_overlay(c, w, h):
    """The front of the golden fluff: the little figures hide behind it and pop out 62 from its
    middle, so it reaches no further than about 34 (the figures reach 33 from their centres)."""
    puffs(c, w / 2, h / 2, 28, GOLD, "gold", 3.5)
    draw.sparkle(c, w / 2 - 12, h / 2 - 12, 7)
    draw.rounded_star(c, w / 2 + 3, h / 2 + 3, 10, 5)
    draw.paint(c, GOLD_DARK, 2)


def pullout_stick(c, w, h, grade):
    """The pick in the pull-out course: scoop at the bottom (the lump stands there), fluff on top."""
    light, dark = WOOD[grade]
    cx = w / 2
    c.move_to(cx - 8, 60)
    c.line_to(cx + 8, 60)
    c.line_to(cx + 7, h - 14)
    c.line_to(cx - 7, h - 14)
    c.close_path()
    draw.paint(c, light, 3.5)
    c.move_to(cx - 7, h - 18)
    c.curve_to(cx - 17, h - 8, cx - 14, h - 2, cx, h - 2)
    c.curve_to(cx + 14, h - 2, cx + 17, h - 8, cx + 7, h - 18)
    c.close_path()
    draw.paint(c, dark, 3.5)
    puffs(c, cx, 40, 32, FLUFF[grade], "pullout%d" % grade, 3.5)
