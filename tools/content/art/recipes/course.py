"""The tall pull-out courses: the inside of the ear, a different world per member."""
import math

import draw
from palette import INK, WHITE, SKIN, SKIN_SHADE, GOLD, member, mix, rgb

SKY = {"wa": rgb("#fff0e8"), "space": rgb("#2e3a6a"), "night": rgb("#4a3a6a"),
       "sport": rgb("#fff6d0"), "rail": rgb("#e6f6ee"), "music": rgb("#fff0e6"),
       "cat": rgb("#eef0fb")}


def background(c, w, h, stage):
    p = member(stage)
    theme = p["theme"]
    draw.background(c, w, h, SKY[theme])
    rnd = draw.rng("course", stage)
    # the theme's scenery, all the way up
    if theme in ("space", "night"):
        for _ in range(h // 12):
            draw.sparkle(c, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(3, 9),
                         rgb("#fff6b0") if theme == "space" else WHITE, rnd.uniform(0.5, 1))
        for _ in range(h // 500 + 1):
            draw.circle(c, rnd.uniform(150, 490), rnd.uniform(100, h - 100), rnd.uniform(30, 60))
            draw.paint(c, mix(p["main"], SKY[theme], 0.4), 0)
    elif theme == "wa":
        for y in range(0, h, 140):
            for x in range(0, w + 140, 140):
                c.arc(x + (70 if (y // 140) % 2 else 0), y, 60, 0, math.pi)
                draw.stroke(c, rgb("#ffd3c0"), 6)
    elif theme == "sport":
        for y in range(0, h, 220):
            c.move_to(0, y)
            c.line_to(w, y + 60)
            draw.stroke(c, rgb("#ffe27a"), 18)
    elif theme == "rail":
        for y in range(0, h, 180):
            draw.cloud(c, rnd.uniform(150, 490), y + rnd.uniform(0, 80), 160, 60)
            draw.colour(c, WHITE)
            c.fill()
    elif theme == "music":
        for y in range(0, h, 160):
            for k in range(5):
                c.move_to(120, y + k * 14)
                c.line_to(520, y + k * 14)
            draw.stroke(c, rgb("#ffd3c0"), 2)
            draw.ellipse(c, rnd.uniform(160, 480), y + 30, 12, 9, -0.4)
            draw.colour(c, rgb("#ffb38a"))
            c.fill()
    elif theme == "cat":
        for _ in range(h // 90):
            x, y = rnd.uniform(140, 500), rnd.uniform(0, h)
            draw.ellipse(c, x, y + 6, 14, 11)
            for dx in (-14, 0, 14):
                draw.circle(c, x + dx, y - 10, 5.5)
            draw.colour(c, rgb("#d8dcf4"))
            c.fill()
    # the ear canal walls on both sides, soft and bumpy
    for side in (0, 1):
        c.move_to(0 if side == 0 else w, 0)
        steps = h // 40
        for i in range(steps + 1):
            y = i * 40
            bulge = 70 + 30 * math.sin(y / 130.0 + side * 2) + 15 * math.sin(y / 47.0 + stage)
            x = bulge if side == 0 else w - bulge
            c.line_to(x, y)
        c.line_to(0 if side == 0 else w, h)
        c.close_path()
        draw.paint(c, SKIN, 5)
        c.move_to(0 if side == 0 else w, 0)
        for i in range(steps + 1):
            y = i * 40
            bulge = 40 + 20 * math.sin(y / 130.0 + side * 2)
            c.line_to(bulge if side == 0 else w - bulge, y)
        draw.stroke(c, SKIN_SHADE, 10)
    # fine hairs on the walls
    for i in range(h // 60):
        y = i * 60 + rnd.uniform(0, 30)
        for side in (0, 1):
            x0 = 60 if side == 0 else w - 60
            c.move_to(x0, y)
            c.rel_curve_to(10 if side == 0 else -10, -10, 20 if side == 0 else -20, -10,
                           26 if side == 0 else -26, -20)
            draw.stroke(c, rgb("#c9a088"), 2.5)
    # the exit at the top: light from outside
    for i in range(5):
        draw.ellipse(c, w / 2, 0, 300 - i * 40, 120 - i * 16)
        draw.colour(c, rgb("#fffbe0"), 0.25 + i * 0.1)
        c.fill()
    draw.text(c, "ゴール", w / 2, 50, 40, GOLD, draw.HEAVY, INK, 6)
    # distance marks along the way
    for y in range(h - 400, 200, -400):
        draw.rounded_rect(c, 8, y - 16, 54, 32, 14)
        draw.paint(c, WHITE, 3)
        draw.text(c, "%d" % ((h - y) // 100), 35, y, 20, INK)
