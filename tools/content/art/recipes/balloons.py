"""Speech balloons. The game writes the line into them, so they only carry the shape."""
import math

import draw
from palette import WHITE, CREAM, rgb


def talk(c, w, h):
    # body 0..190 from the top, tail down to the left towards the mouth
    draw.rounded_rect(c, 6, 6, w - 12, h - 66, 60)
    c.move_to(70, h - 64)
    c.line_to(30, h - 4)
    c.line_to(130, h - 64)
    draw.paint(c, WHITE, 5)
    draw.rounded_rect(c, 22, 18, w - 44, 24, 12)
    draw.colour(c, rgb("#f4f0fa"))
    c.fill()
    draw.circle(c, w - 34, h - 90, 8)
    draw.colour(c, rgb("#ffd9e8"))
    c.fill()


def happy(c, w, h):
    draw.blob(c, w / 2, (h - 50) / 2 + 6, w / 2 - 16, 11, 0.06, squash=(h - 60) / (w - 32))
    c.move_to(80, h - 64)
    c.line_to(40, h - 4)
    c.line_to(140, h - 60)
    draw.paint(c, rgb("#fff0f6"), 5)
    rnd = draw.rng("happy-balloon")
    for _ in range(7):
        a = rnd.uniform(0, 2 * math.pi)
        draw.heart(c, w / 2 + math.cos(a) * (w / 2 - 40), (h - 50) / 2 + math.sin(a) * (h / 2 - 60),
                   rnd.uniform(14, 22))
        draw.colour(c, rgb("#ffb3cf"), 0.9)
        c.fill()


def cry(c, w, h):
    cx, cy = w / 2, h / 2 - 10
    rnd = draw.rng("cry")
    spikes = 18
    for i in range(spikes * 2):
        a = 2 * math.pi * i / (spikes * 2)
        k = 1.0 if i % 2 == 0 else 0.8 + rnd.uniform(-0.04, 0.04)
        (c.move_to if i == 0 else c.line_to)(cx + (w / 2 - 8) * k * math.cos(a),
                                             cy + (h / 2 - 18) * k * math.sin(a))
    c.close_path()
    draw.paint(c, rgb("#ff6f6f"), 6)
    draw.ellipse(c, cx, cy, w / 2 - 90, h / 2 - 80)
    draw.colour(c, rgb("#ff9a8a"))
    c.fill()


def passing(c, w, h):
    # body below, tail up to the left towards the walking figure; at its place, centred 202 from
    # the screen's right edge, it is no wider than 400 so that it stays on screen
    draw.rounded_rect(c, 6, 44, w - 12, h - 50, 46)
    c.move_to(60, 50)
    c.line_to(20, 4)
    c.line_to(120, 50)
    draw.paint(c, CREAM, 5)
    draw.rounded_rect(c, 24, 56, w - 48, 16, 8)
    draw.colour(c, WHITE)
    c.fill()
    draw.circle(c, w - 30, h - 24, 6)
    draw.colour(c, rgb("#ffd9e8"))
    c.fill()


def hair(c, w, h):
    """The speech of a hair character. The game puts its bottom 84 above the hair's foot and the
    hair stands 176 high, so the hair reaches 92 into this picture: the body stays above the lowest
    112 and the tail's tip above 96, and the face below shows. The tail points down to the head."""
    body = h - 116
    draw.rounded_rect(c, 6, 6, w - 12, body - 6, 34)
    c.move_to(40, body - 4)
    c.line_to(48, h - 100)
    c.line_to(84, body - 4)
    draw.paint(c, WHITE, 4)
    draw.rounded_rect(c, 20, 14, w - 40, 10, 5)
    draw.colour(c, rgb("#e4f6ea"))
    c.fill()
    draw.heart(c, w - 26, body - 16, 20)
    draw.colour(c, rgb("#8fdcb6"))
    c.fill()
