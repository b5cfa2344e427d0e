"""Written sound effects, ready texts, marks and flashes."""
import math

import draw
from palette import INK, WHITE, GOLD, rgb


def burst(c, cx, cy, rx, ry, spikes, fill, line=5, jitter=0.18, seed="burst"):
    rnd = draw.rng(seed)
    for i in range(spikes * 2):
        a = 2 * math.pi * i / (spikes * 2)
        k = 1.0 if i % 2 == 0 else 0.72 + rnd.uniform(-jitter, jitter) * 0.5
        (c.move_to if i == 0 else c.line_to)(cx + rx * k * math.cos(a), cy + ry * k * math.sin(a))
    c.close_path()
    draw.paint(c, fill, line)


def hit(c, w, h):
    burst(c, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 16, rgb("#fff176"), 5, seed="hit")
    burst(c, w / 2, h / 2, w / 2 - 50, h / 2 - 40, 12, rgb("#ffb347"), 0, seed="hit2")
    draw.text(c, "キタッ！", w / 2, h / 2 + 2, 92, rgb("#ff5f7f"), draw.HEAVY, INK, 12, w - 90)
    for x, y in ((60, 50), (w - 60, h - 50), (w - 70, 45)):
        draw.sparkle(c, x, y, 20)


def ready(c, w, h, text):
    draw.rounded_rect(c, 8, 14, w - 16, h - 28, (h - 28) / 2)
    draw.paint(c, rgb("#fff4f8") if "よーい" in text else rgb("#fff6c8"), 6)
    draw.text(c, text, w / 2, h / 2, 74, rgb("#ff7fb0") if "よーい" in text else rgb("#ff9a3c"),
              draw.HEAVY, INK, 10, w - 70)
    draw.sparkle(c, 36, 30, 16, GOLD)
    draw.sparkle(c, w - 36, h - 30, 16, GOLD)


def mark(c, w, h, text, colour):
    fill = rgb("#ff7fb0") if colour == "pink" else GOLD
    burst(c, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 12, WHITE, 5, seed=text)
    draw.text(c, text, w / 2, h / 2 + 2, h * 0.42, fill, draw.HEAVY, INK, 9, w - 60)


def flash(c, w, h):
    cx, cy = w / 2, h / 2
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(cx, cy)
        c.line_to(cx + math.cos(a - 0.09) * w * 0.5, cy + math.sin(a - 0.09) * h * 0.5)
        c.line_to(cx + math.cos(a + 0.09) * w * 0.5, cy + math.sin(a + 0.09) * h * 0.5)
        c.close_path()
    draw.colour(c, rgb("#fff3a0"))
    c.fill()
    draw.circle(c, cx, cy, w * 0.3)
    draw.colour(c, WHITE, 0.9)
    c.fill()
    draw.sparkle(c, cx, cy, w * 0.36, rgb("#fffbe0"))
    for x, y in ((w * 0.2, h * 0.25), (w * 0.8, h * 0.7), (w * 0.75, h * 0.2)):
        draw.sparkle(c, x, y, 14, GOLD)
