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
        # far-off planets: faint and ringed, no outline, so nobody takes them for obstacles
        for _ in range(h // 500 + 1):
            x, y, r = rnd.uniform(150, 490), rnd.uniform(100, h - 100), rnd.uniform(30, 60)
            draw.circle(c, x, y, r)
            draw.paint(c, mix(p["main"], SKY[theme], 0.85), 0)
            draw.ellipse(c, x, y, r * 1.5, r * 0.35, -0.3)
            draw.stroke(c, mix(p["main"], SKY[theme], 0.8), 3)
    elif theme == "wa":
        for y in range(0, h + 140, 70):
            for x in range(0, w + 140, 140):
                for k, col in enumerate((rgb("#ffc8b4"), rgb("#fff0e8"), rgb("#ffd8c8"))):
                    c.arc(x + (70 if (y // 70) % 2 else 0), y, 60 - k * 18, math.pi, 2 * math.pi)
                    draw.stroke(c, col, 8)
        for _ in range(h // 120):
            draw.flower(c, rnd.uniform(120, 520), rnd.uniform(0, h), rnd.uniform(12, 20), 5,
                        rgb("#ffb3c8"), rgb("#fff1c2"), 2.5)
    elif theme == "sport":
        for y in range(0, h, 260):
            c.move_to(0, y)
            c.line_to(w, y + 60)
            draw.stroke(c, rgb("#ffe27a"), 22)
        for _ in range(h // 260):
            x, y = rnd.uniform(150, 490), rnd.uniform(0, h)
            draw.circle(c, x, y, 26)
            draw.paint(c, rgb("#ffb347"), 3)
            c.move_to(x - 26, y)
            c.line_to(x + 26, y)
            c.move_to(x, y - 26)
            c.line_to(x, y + 26)
            draw.stroke(c, INK, 2)
    elif theme == "rail":
        for y in range(0, h, 200):
            draw.cloud(c, rnd.uniform(150, 490), y + rnd.uniform(0, 80), 170, 64)
            draw.colour(c, WHITE)
            c.fill()
        for y in range(150, h, 420):
            for k in range(2):
                c.move_to(120, y + k * 24)
                c.line_to(520, y + k * 24)
            draw.stroke(c, rgb("#b8d8c4"), 5)
            for x in range(130, 520, 34):
                c.rectangle(x, y - 6, 12, 36)
            draw.colour(c, rgb("#cfe8d8"))
            c.fill()
    elif theme == "music":
        notes = (rgb("#ffb38a"), rgb("#ff9fc4"), rgb("#c3aef0"), rgb("#8cc8f2"))
        for y in range(0, h, 200):
            for k in range(5):
                c.move_to(110, y + k * 16)
                c.line_to(530, y + k * 16)
            draw.stroke(c, rgb("#f8cdb8"), 3)
            for i in range(3):
                x = rnd.uniform(150, 490)
                ny = y + rnd.uniform(0, 64)
                draw.ellipse(c, x, ny, 16, 12, -0.4)
                draw.paint(c, notes[(y // 200 + i) % 4], 3)
                c.move_to(x + 14, ny - 2)
                c.line_to(x + 14, ny - 50)
                draw.stroke(c, INK, 3)
    elif theme == "cat":
        for _ in range(h // 70):
            x, y = rnd.uniform(140, 500), rnd.uniform(0, h)
            draw.ellipse(c, x, y + 8, 20, 16)
            for dx in (-20, 0, 20):
                draw.circle(c, x + dx, y - 14, 8)
            draw.colour(c, rgb("#d2d6f2"))
            c.fill()
        # balls of wool as pale as the paw prints, no outline: scenery, not obstacles
        for _ in range(h // 400):
            x, y = rnd.uniform(160, 480), rnd.uniform(0, h)
            draw.circle(c, x, y, 30)
            draw.paint(c, mix(rgb("#ffb3cf"), SKY[theme], 0.55), 0)
            for k in range(3):
                c.arc(x, y, 30 - k * 8, 0.3 + k, 2.6 + k)
                draw.stroke(c, SKY[theme], 3, 0.8)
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
    # distance marks along the way, on the wall where nothing stands over them: the oxygen gauge
    # (stage 2) and the tall man (stage 3) stand on the left
    x = w - 35 if theme in ("space", "night") else 35
    for y in range(h - 400, 200, -400):
        draw.rounded_rect(c, x - 27, y - 16, 54, 32, 14)
        draw.paint(c, WHITE, 3)
        draw.text(c, "%d" % ((h - y) // 100), x, y, 20, INK)
