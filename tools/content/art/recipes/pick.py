"""The ear pick: its stick in two grades, the fluffy ends and the golden fluff."""
import math

import draw
from palette import INK, WHITE, GOLD, GOLD_DARK, rgb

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
    for layer, (k, alpha) in enumerate(((1.0, 1.0), (0.72, 1.0))):
        draw.blob(c, cx, cy, r * k, 14, 0.09, layer * 0.6)
        fill = FLUFF[grade] if layer == 0 else draw_light(FLUFF[grade])
        draw.paint(c, fill, 4 if layer == 0 else 0, alpha=alpha)
    rnd = draw.rng("fluff", grade)
    for _ in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.2, 0.8) * r
        c.move_to(cx + math.cos(a) * d, cy + math.sin(a) * d)
        c.rel_line_to(math.cos(a) * 12, math.sin(a) * 12)
        draw.stroke(c, draw_dark(FLUFF[grade]), 2.5)
    if grade == 3:
        for a in range(0, 360, 60):
            draw.sparkle(c, cx + math.cos(math.radians(a)) * (r + 4),
                         cy + math.sin(math.radians(a)) * (r + 4), 10, WHITE)


def draw_light(rgb_):
    return tuple(min(1.0, v * 0.5 + 0.5) for v in rgb_)


def draw_dark(rgb_):
    return tuple(v * 0.85 for v in rgb_)


def gold_overlay(c, w, h):
    """The front of the golden fluff: the little figures hide behind it and pop out around it."""
    draw.blob(c, w / 2, h / 2, min(w, h) / 2 - 16, 12, 0.1)
    draw.paint(c, GOLD, 4)
    draw.blob(c, w / 2 - 8, h / 2 - 8, min(w, h) / 2 - 44, 10, 0.1, 1.0)
    draw.paint(c, rgb("#ffe88a"), 0)
    draw.sparkle(c, w / 2 - 20, h / 2 - 24, 16)
    draw.sparkle(c, w / 2 + 30, h / 2 + 18, 10)
    draw.circle(c, w / 2, h / 2 + 6, 14)
    draw.paint(c, GOLD_DARK, 3)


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
    draw.blob(c, cx, 40, 34, 10, 0.1)
    draw.paint(c, FLUFF[grade], 4)
    draw.blob(c, cx - 4, 36, 22, 9, 0.1, 0.5)
    draw.paint(c, draw_light(FLUFF[grade]), 0)
