"""The result screen: the turning rays, the confetti frame and the plate under the texts."""
import math

import draw
from palette import WHITE, GOLD, rgb


def rays(c, w, h):
    cx, cy = w / 2, h / 2
    draw.background(c, w, h, rgb("#ffb3cc"))
    n = 24
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n
        c.move_to(cx, cy)
        c.line_to(cx + math.cos(a0) * w, cy + math.sin(a0) * h)
        c.line_to(cx + math.cos(a1) * w, cy + math.sin(a1) * h)
        c.close_path()
    draw.colour(c, rgb("#ffd1e0"))
    c.fill()
    for i, r in enumerate((260, 200, 140)):
        draw.circle(c, cx, cy, r)
        draw.colour(c, (rgb("#ffe0ea"), rgb("#fff0f5"), WHITE)[i], 0.8)
        c.fill()
    rnd = draw.rng("rays")
    for _ in range(40):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(300, 640)
        draw.sparkle(c, cx + math.cos(a) * d, cy + math.sin(a) * d, rnd.uniform(8, 18),
                     rgb("#fff6b0"))


def confetti(c, w, h):
    """A frame of confetti and ribbons around the edges; the middle stays clear."""
    rnd = draw.rng("confetti")
    colours = (rgb("#ff9fc4"), rgb("#ffd866"), rgb("#8cc8f2"), rgb("#8fdcb6"), rgb("#c3aef0"))
    for _ in range(160):
        side = rnd.randrange(4)
        if side == 0:
            x, y = rnd.uniform(0, w), rnd.uniform(0, 90)
        elif side == 1:
            x, y = rnd.uniform(0, w), rnd.uniform(h - 90, h)
        elif side == 2:
            x, y = rnd.uniform(0, 60), rnd.uniform(0, h)
        else:
            x, y = rnd.uniform(w - 60, w), rnd.uniform(0, h)
        c.save()
        c.translate(x, y)
        c.rotate(rnd.uniform(0, math.pi))
        kind = rnd.randrange(3)
        if kind == 0:
            c.rectangle(-8, -4, 16, 8)
        elif kind == 1:
            draw.circle(c, 0, 0, 6)
        else:
            draw.heart(c, 0, 0, 16)
        draw.colour(c, rnd.choice(colours))
        c.fill()
        c.restore()
    for x, y in ((40, 40), (w - 40, 40), (40, h - 40), (w - 40, h - 40)):
        draw.rounded_star(c, x, y, 30, 15)
        draw.paint(c, GOLD, 4)


def text_plate(c, w, h):
    draw.rounded_rect(c, 6, 10, w - 12, h - 20, (h - 20) / 2)
    draw.paint(c, WHITE, 5)
    draw.rounded_rect(c, 22, 22, w - 44, h - 44, (h - 44) / 2)
    c.set_dash([12, 10])
    draw.stroke(c, rgb("#ffb3cf"), 4)
    c.set_dash([])
    for x in (36, w - 36):
        draw.heart(c, x, h / 2, 26)
        draw.paint(c, rgb("#ff9fc4"), 3)
