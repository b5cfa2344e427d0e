"""Backgrounds of the collection, reward and settings screens (640 x 1136, bottom-left anchored;
a 960 screen sees the lower part, so nothing important sits above y = 960 from the bottom)."""
import math

import draw
from palette import INK, WHITE, SKIN, SKIN_SHADE, GOLD, rgb


def list_item(c, w, h):
    """Ear-wax collection: white texts sit on the upper band, six slots on the shelf below."""
    draw.background(c, w, h, rgb("#9a8fd0"))
    draw.dots_pattern(c, w, h, rgb("#a99fdc"), 10, 44)
    # upper band behind the totals and the member's name (y 632..880 from the bottom: the foot of
    # "(ラブラブ)" at 642 stays inside it)
    draw.rounded_rect(c, 16, h - 890, w - 32, 258, 40)
    draw.paint(c, rgb("#7d72b8"), 5)
    # the shelf for the six slots (y 170..600); the white captions under each slot sit on its
    # planks, so the planks are dark
    draw.rounded_rect(c, 20, h - 610, w - 40, 440, 40)
    draw.paint(c, rgb("#6f64a8"), 5)
    for y in (h - 392, h - 192):
        draw.rounded_rect(c, 36, y - 8, w - 72, 16, 8)
        draw.paint(c, rgb("#4e4486"), 3)
    draw.text(c, "みみくそコレクション", w / 2, h - 930, 34, WHITE, draw.ROUND, INK, 6)
    for x in (60, w - 60):
        draw.rounded_star(c, x, h - 930, 18, 9)
        draw.paint(c, GOLD, 3)


def list_hair(c, w, h):
    """Ear-hair collection: a big soft ear skin where the hairs rest; a dark plate top left for
    the member's name."""
    draw.background(c, w, h, rgb("#ffe6dc"))
    rnd = draw.rng("hairbase")
    for _ in range(60):
        draw.circle(c, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(6, 16))
        draw.colour(c, SKIN_SHADE, 0.35)
        c.fill()
    draw.ellipse(c, w / 2, h - 480, 300, 420)
    draw.paint(c, SKIN, 6)
    draw.ellipse(c, w / 2, h - 480, 230, 340)
    draw.stroke(c, SKIN_SHADE, 14)
    # The plate (round the name at y 926) and the title beside it stay below y 960, the top of a
    # 4:3 screen, and left of the page buttons at x 490.
    draw.rounded_rect(c, -20, h - 958, 270, 64, 32)
    draw.paint(c, rgb("#b07a6a"), 5)
    draw.text(c, "みみげコレクション", 368, h - 926, 24, rgb("#b07a6a"), draw.ROUND, WHITE, 5, 215)


def reward(c, w, h):
    draw.background(c, w, h, rgb("#ffe6f0"))
    for i in range(12):
        c.arc(w / 2, h - 560, 80 + i * 70, 0, 2 * math.pi)
        draw.stroke(c, WHITE if i % 2 else rgb("#ffd1e2"), 30)
    rnd = draw.rng("reward")
    for _ in range(30):
        draw.heart(c, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(20, 40))
        draw.colour(c, rgb("#ffb3cf"), 0.7)
        c.fill()
    draw.rounded_rect(c, 20, h - 940, w - 40, 200, 40)
    draw.paint(c, WHITE, 5)


def config(c, w, h):
    draw.background(c, w, h, rgb("#e3f1fb"))
    draw.stripes(c, w, h, rgb("#d3e8f7"), 30, 30)
    # the switches' panel reaches y 472 from the bottom, clear of the lowest balloon (490)
    draw.rounded_rect(c, 20, h - 900, w - 40, 428, 40)
    draw.paint(c, WHITE, 5)
    draw.rounded_rect(c, 20, h - 450, w - 40, 240, 40)
    draw.paint(c, WHITE, 5)
    draw.text(c, "せってい", w / 2, h - 930, 44, rgb("#5aa7dc"), draw.ROUND, WHITE, 7)
    for y in (h - 745, h - 600):
        c.move_to(50, y)
        c.line_to(w - 50, y)
        c.set_dash([8, 10])
        draw.stroke(c, rgb("#b9dcf5"), 4)
        c.set_dash([])
