"""The start-up splash, the title back, the title picture, the members and their train."""

import draw
from palette import INK, WHITE, GOLD, rgb
from recipes import people


def sky(c, w, h):
    draw.background(c, w, h, rgb("#cfeaff"))
    for i, col in enumerate((rgb("#ffe6f0"), rgb("#fff4d6"))):
        c.rectangle(0, h * (0.55 + i * 0.12), w, h)
        draw.colour(c, col)
        c.fill()
    rnd = draw.rng("sky")
    for _ in range(6):
        draw.cloud(c, rnd.uniform(60, w - 60), rnd.uniform(60, h * 0.45), 180, 70)
        draw.colour(c, WHITE)
        c.fill()


def splash(c, w, h):
    sky(c, w, h)
    draw.circle(c, w / 2, h / 2 - 40, 170)
    draw.paint(c, WHITE, 6)
    people.head(c, w / 2 - 50, h / 2 - 40, 70, 1, "laugh")
    people.head(c, w / 2 + 60, h / 2 - 20, 60, 2, "smile")
    draw.text(c, "みみかき\nびより", w / 2, h / 2 + 230, 80, rgb("#ff7fb0"), draw.ROUND, WHITE,
              12)
    draw.text(c, "よみこみちゅう…", w / 2, h - 120, 34, INK)


def back(c, w, h):
    sky(c, w, h)
    # the station platform at the bottom and rails where the train stops
    c.rectangle(0, h - 420, w, 24)
    draw.paint(c, rgb("#c99a5e"), 4)
    c.rectangle(0, h - 396, w, 396)
    draw.paint(c, rgb("#f4e6d8"), 0)
    for y in (h - 140, h - 80):
        c.move_to(0, y)
        c.line_to(w, y)
        draw.stroke(c, rgb("#8f8a99"), 8)
    for x in range(0, w, 50):
        draw.flower(c, x + 25, h - 430, 12, 5, rgb("#ffb3cf"), GOLD, 2)


def logo(c, w, h):
    """The title picture: the logo high up, the rest open for the members and the train."""
    cy = 230
    draw.rounded_rect(c, 40, cy - 150, w - 80, 300, 80)
    draw.paint(c, WHITE, 8)
    draw.text(c, "みみかき", w / 2, cy - 45, 120, rgb("#ff7fb0"), draw.ROUND, INK, 14)
    draw.text(c, "びより", w / 2, cy + 80, 90, rgb("#7cc4f2"), draw.ROUND, INK, 12)
    for x, y in ((70, cy - 140), (w - 70, cy + 140), (w - 90, cy - 150)):
        draw.rounded_star(c, x, y, 36, 18)
        draw.paint(c, GOLD, 5)
    draw.rounded_rect(c, w / 2 - 190, 450, 380, 66, 33)
    draw.paint(c, rgb("#fff0f6"), 5)
    draw.text(c, "タップしてスタート", w / 2, 483, 34, INK)


def members(c, w, h):
    """The seven on the platform, waving; the train arrives in front of their feet."""
    for i, m in enumerate((1, 2, 3, 4, 5, 6, 7)):
        x = 50 + i * 90
        y = h - 300 - (24 if i % 2 else 0)
        people.figure(c, x, y, 40, m, "laugh" if i % 2 else "smile", 0.0, 0.7 if i % 2 else -0.5)


def train(c, w, h):
    """The members' train: an engine on the right (it drives in from the right) and two cars."""
    for i, col in enumerate((rgb("#b9dcf5"), rgb("#c3aef0"))):
        x0 = 20 + i * 200 - (30 if i else 0)
        draw.rounded_rect(c, x0, 70, 220, 150, 24)
        draw.paint(c, col, 5)
        for k in range(3):
            draw.rounded_rect(c, x0 + 18 + k * 66, 92, 52, 50, 12)
            draw.paint(c, WHITE, 4)
        for x in (x0 + 45, x0 + 175):
            draw.circle(c, x, 236, 26)
            draw.paint(c, rgb("#6f6a7a"), 4)
    x0 = w - 236
    draw.rounded_rect(c, x0, 40, 220, 180, 30)
    draw.paint(c, rgb("#ff9fc4"), 5)
    draw.rounded_rect(c, x0 + 120, 10, 50, 50, 12)
    draw.paint(c, rgb("#6f6a7a"), 4)
    draw.circle(c, x0 + 190, 130, 30)
    draw.paint(c, rgb("#fff6b0"), 5)
    draw.rounded_rect(c, x0 + 20, 70, 90, 70, 16)
    draw.paint(c, WHITE, 4)
    draw.heart(c, x0 + 65, 105, 40)
    draw.paint(c, rgb("#ff5f9a"), 3)
    for x in (x0 + 50, x0 + 170):
        draw.circle(c, x, 236, 30)
        draw.paint(c, rgb("#6f6a7a"), 4)
    c.rectangle(0, h - 16, w, 8)
    draw.paint(c, rgb("#8f8a99"), 0)
