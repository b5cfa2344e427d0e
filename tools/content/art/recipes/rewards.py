"""The reward backgrounds and pictures: each page's member (everyone on the last page) in a scene,
two pictures per reward, drawn for a 750 x 1334 frame that the game scales to the screen."""
import math

import draw
from palette import INK, WHITE, LOVE, GOLD, member, mix, rgb
from recipes import people
import roster


def back(c, w, h, page, reward):
    p = member(page)
    base = p["light"] if reward == 1 else rgb("#ffe6f0")
    draw.background(c, w, h, base)
    for i in range(16):
        a0 = i * math.pi / 8
        c.move_to(w / 2, h / 2)
        c.line_to(w / 2 + math.cos(a0) * 1400, h / 2 + math.sin(a0) * 1400)
        c.line_to(w / 2 + math.cos(a0 + 0.2) * 1400, h / 2 + math.sin(a0 + 0.2) * 1400)
        c.close_path()
    draw.colour(c, p["main"] if reward == 1 else LOVE, 0.35)
    c.fill()
    rnd = draw.rng("rb", page, reward)
    for _ in range(50):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if reward == 2:
            draw.heart(c, x, y, rnd.uniform(30, 60))
        else:
            draw.rounded_star(c, x, y, rnd.uniform(20, 34), 11)
        draw.colour(c, WHITE)
        c.fill()
    draw.ellipse(c, w / 2, h, w * 0.8, 260)
    draw.paint(c, WHITE if reward == 1 else LOVE, 0)


# The illustration's card: below the title band at the top, above the stage at the bottom.
CARD = (40, 220, 670, 960)


def scene(c, theme, love, rnd):
    """The member's own place, filling the card: her shop, her sky, her stage..."""
    x0, y0, cw, ch = CARD
    x1, y1 = x0 + cw, y0 + ch
    sky = {"wa": "#ffe9c7", "space": "#27305e", "night": "#4a3a78", "sport": "#bfe8ff", "rail": "#d9f1ff",
           "music": "#3a2850", "cat": "#33406e", "all": "#fff0d0"}[theme]
    draw.background(c, 750, 1334, rgb(sky))
    if theme == "wa":  # a noodle shop: a cloth curtain, lanterns and a steaming bowl on the counter
        for i in range(5):
            draw.rounded_rect(c, x0 + 30 + i * 122, y0 - 20, 112, 300, 10)
            draw.paint(c, rgb("#3f5fa0"), 5)
        draw.circle(c, x0 + cw / 2, y0 + 150, 70)
        draw.paint(c, WHITE, 5)
        for lx in (x0 + 80, x1 - 80):
            draw.ellipse(c, lx, y0 + 380, 52, 70)
            draw.paint(c, rgb("#ef5a4f"), 5)
            for dy in (-30, 0, 30):
                c.move_to(lx - 48, y0 + 380 + dy)
                c.line_to(lx + 48, y0 + 380 + dy)
                draw.stroke(c, mix(rgb("#ef5a4f"), INK, 0.3), 3)
        draw.rounded_rect(c, x0 - 10, y1 - 260, cw + 20, 280, 20)
        draw.paint(c, rgb("#c98a55"), 6)
        draw.ellipse(c, x1 - 140, y1 - 300, 110, 40)
        draw.paint(c, rgb("#f2d9a0"), 5)
        c.move_to(x1 - 250, y1 - 300)
        c.curve_to(x1 - 240, y1 - 200, x1 - 40, y1 - 200, x1 - 30, y1 - 300)
        c.close_path()
        draw.paint(c, rgb("#e8584f"), 5)
        for k in range(3):
            c.move_to(x1 - 190 + k * 50, y1 - 360)
            c.curve_to(x1 - 210 + k * 50, y1 - 410, x1 - 170 + k * 50, y1 - 430, x1 - 190 + k * 50, y1 - 480)
            draw.stroke(c, WHITE, 8, 0.8)
    elif theme in ("space", "night", "cat"):  # a sky at night
        for _ in range(70):
            draw.sparkle(c, rnd.uniform(x0, x1), rnd.uniform(y0, y1 - 200), rnd.uniform(4, 12),
                         rgb("#fff6b0"), rnd.uniform(0.5, 1))
        if theme == "space":
            draw.circle(c, x0 + 170, y0 + 220, 120)
            draw.paint(c, rgb("#f5a25f"), 6)
            draw.ellipse(c, x0 + 170, y0 + 220, 200, 40, -0.3)
            draw.stroke(c, rgb("#ffe0a0"), 12)
            draw.circle(c, x1 - 120, y0 + 480, 60)
            draw.paint(c, rgb("#9fd3f5"), 5)
            draw.ellipse(c, x0 + cw / 2, y1 + 200, cw * 0.9, 420)
            draw.paint(c, rgb("#c9c6d6"), 6)
            for cx, cy, r in ((x0 + 150, y1 - 120, 40), (x1 - 170, y1 - 90, 55)):
                draw.ellipse(c, cx, cy, r, r * 0.4)
                draw.paint(c, rgb("#a9a6b6"), 4)
        elif theme == "night":
            draw.circle(c, x1 - 170, y0 + 210, 130)
            draw.paint(c, rgb("#fff2c0"), 6)
            c.move_to(x0, y1 - 160)
            for i, top in enumerate((y1 - 420, y1 - 300, y1 - 520, y1 - 330, y1 - 440)):
                bx = x0 + 40 + i * 125
                c.line_to(bx, y1 - 250)
                c.line_to(bx, top + 40)
                c.line_to(bx + 45, top)
                c.line_to(bx + 90, top + 40)
                c.line_to(bx + 90, y1 - 250)
            c.line_to(x1, y1 - 160)
            c.line_to(x1, y1 + 20)
            c.line_to(x0, y1 + 20)
            c.close_path()
            draw.paint(c, rgb("#2a2048"), 5)
            for i in range(7):
                draw.flower(c, x0 + 50 + i * 95, y1 - 60 - (i % 2) * 40, 40, 6, rgb("#d8405f"), rgb("#8a1f3a"), 3)
        else:  # a sleepy room: a round window with the moon, a cushion and a cat curled up
            draw.circle(c, x0 + cw / 2, y0 + 260, 200)
            draw.paint(c, rgb("#5a6aa8"), 10)
            draw.circle(c, x0 + cw / 2 + 40, y0 + 220, 70)
            draw.colour(c, rgb("#fff2c0"))
            c.fill()
            draw.circle(c, x0 + cw / 2 + 70, y0 + 200, 62)
            draw.colour(c, rgb("#5a6aa8"))
            c.fill()
            draw.rounded_rect(c, x0 - 10, y1 - 300, cw + 20, 320, 30)
            draw.paint(c, rgb("#d7b9e8"), 6)
            draw.ellipse(c, x0 + 150, y1 - 300, 120, 40)
            draw.paint(c, rgb("#c9c6d6"), 5)
            for sx in (-1, 1):
                c.move_to(x0 + 150 + sx * 80, y1 - 320)
                c.line_to(x0 + 150 + sx * 60, y1 - 380)
                c.line_to(x0 + 150 + sx * 30, y1 - 336)
                c.close_path()
                draw.paint(c, rgb("#c9c6d6"), 4)
            draw.ellipse(c, x1 - 120, y1 - 330, 60, 60)
            draw.paint(c, rgb("#ff9ab0"), 5)
    elif theme == "sport":  # a sunny skate park
        draw.circle(c, x1 - 110, y0 + 130, 80)
        draw.paint(c, rgb("#ffd866"), 5)
        for cx, cy in ((x0 + 160, y0 + 160), (x0 + 420, y0 + 300)):
            draw.cloud(c, cx, cy, 240, 90)
            draw.paint(c, WHITE, 4)
        c.move_to(x0 - 20, y1 - 520)
        c.curve_to(x0 + 60, y1 - 200, x0 + 140, y1 - 160, x0 + cw / 2, y1 - 160)
        c.curve_to(x1 - 140, y1 - 160, x1 - 60, y1 - 200, x1 + 20, y1 - 520)
        c.line_to(x1 + 20, y1 + 20)
        c.line_to(x0 - 20, y1 + 20)
        c.close_path()
        draw.paint(c, rgb("#ffc980"), 6)
        draw.rounded_rect(c, x1 - 200, y1 - 90, 150, 30, 14)
        draw.paint(c, rgb("#ff6f6f"), 4)
    elif theme == "rail":  # a station platform with a train waiting
        draw.rounded_rect(c, x0 - 20, y0 + 250, cw + 40, 380, 40)
        draw.paint(c, rgb("#a8e6c4"), 6)
        for i in range(4):
            draw.rounded_rect(c, x0 + 30 + i * 160, y0 + 300, 120, 140, 16)
            draw.paint(c, rgb("#dff6ff"), 5)
        draw.rounded_rect(c, x0 - 20, y0 + 520, cw + 40, 40, 10)
        draw.paint(c, rgb("#5fbf8e"), 4)
        draw.rounded_rect(c, x0 - 20, y1 - 330, cw + 40, 360, 0)
        draw.paint(c, rgb("#d8d2c4"), 6)
        c.move_to(x0, y1 - 310)
        c.line_to(x1, y1 - 310)
        c.set_dash([30, 20])
        draw.stroke(c, rgb("#ffd866"), 14)
        c.set_dash([])
        draw.circle(c, x1 - 80, y0 + 120, 34)
        draw.paint(c, rgb("#5fd06f"), 5)
    elif theme == "music":  # a stage: curtains, spotlights and notes
        for lx in (x0 + 120, x0 + cw / 2, x1 - 120):
            c.move_to(lx - 30, y0)
            c.line_to(lx + 30, y0)
            c.line_to(lx + 180, y1)
            c.line_to(lx - 180, y1)
            c.close_path()
            draw.colour(c, rgb("#fff3b0"), 0.22)
            c.fill()
        for sx, xe in ((1, x0), (-1, x1)):
            c.move_to(xe, y0 - 10)
            c.curve_to(xe + sx * 160, y0 + 200, xe + sx * 60, y0 + 600, xe + sx * 130, y1)
            c.line_to(xe, y1)
            c.close_path()
            draw.paint(c, rgb("#c23a50"), 6)
        for _ in range(8):
            nx, ny = rnd.uniform(x0 + 80, x1 - 80), rnd.uniform(y0 + 60, y0 + 500)
            draw.ellipse(c, nx, ny, 20, 15, -0.4)
            draw.paint(c, rgb("#ffd866"), 4)
            c.move_to(nx + 18, ny)
            c.line_to(nx + 18, ny - 60)
            draw.stroke(c, INK, 5)
        draw.rounded_rect(c, x0 - 20, y1 - 200, cw + 40, 220, 10)
        draw.paint(c, rgb("#8a5a3a"), 6)
    else:  # everyone: a party with bunting and balloons
        for row, y in enumerate((y0 + 60, y0 + 200)):
            c.move_to(x0, y)
            c.curve_to(x0 + cw / 3, y + 80, x1 - cw / 3, y + 80, x1, y)
            draw.stroke(c, INK, 4)
            for i in range(8):
                fx = x0 + 40 + i * 80
                fy = y + 30 + 40 * math.sin(math.pi * (i + 0.5) / 8)
                c.move_to(fx - 28, fy - 20)
                c.line_to(fx + 28, fy - 20)
                c.line_to(fx, fy + 30)
                c.close_path()
                draw.paint(c, member((i + row) % roster.MEMBER_COUNT + 1)["main"], 3.5)
        for i in range(5):
            bx, by = x0 + 80 + i * 130, y0 + 420 + (i % 2) * 60
            c.move_to(bx, by + 60)
            c.line_to(bx + 10, by + 200)
            draw.stroke(c, INK, 2.5)
            draw.ellipse(c, bx, by, 48, 60)
            draw.paint(c, member(i + 1)["main"], 4)
    if love:  # the LoveLove reward: the same place in a rosy light, hearts drifting up
        c.rectangle(x0, y0, cw, ch)
        draw.colour(c, LOVE, 0.28)
        c.fill()
        for _ in range(16):
            draw.heart(c, rnd.uniform(x0 + 40, x1 - 40), rnd.uniform(y0 + 40, y1 - 100), rnd.uniform(26, 56))
            draw.paint(c, rgb("#ff8fb4"), 3, alpha=0.85)


def card(c, theme, love, rnd):
    """The scene inside a rounded frame, so the texts over and under it stay on plain ground."""
    x0, y0, cw, ch = CARD
    c.save()
    draw.rounded_rect(c, x0, y0, cw, ch, 48)
    c.clip()
    scene(c, theme, love, rnd)
    c.restore()
    draw.rounded_rect(c, x0, y0, cw, ch, 48)
    draw.stroke(c, WHITE, 18)
    draw.rounded_rect(c, x0, y0, cw, ch, 48)
    draw.stroke(c, INK, 6)


def picture(c, w, h, page, reward, picture):
    members = list(roster.MEMBERS) if page == roster.MEMBER_COUNT + 1 else [page]
    rnd = draw.rng("rp", page, reward, picture)
    card(c, member(page)["theme"], reward == 2, draw.rng("rs", page, reward))
    # a soft round stage at the bottom
    draw.ellipse(c, w / 2, h - 120, w * 0.6, 110)
    draw.paint(c, WHITE, 6)
    if len(members) == 1:
        m = members[0]
        r = 215
        expr = ("smile", "laugh") if reward == 1 else ("happy", "laugh")
        people.figure(c, w / 2, h - 130 - r * 2.55, r, m, expr[picture - 1],
                      0.0, 0.6 if picture == 2 else -0.3)
        if picture == 1:
            # she holds up the collection's star piece
            from recipes import items
            c.save()
            c.translate(w / 2 + r * 0.75, h - 130 - r * 1.9)
            c.scale(0.7, 0.7)
            items.super_wax(c, 300, 300, m, reward, 1, 1)
            c.restore()
        else:
            # the heart whole inside the picture, its word well inside the heart
            draw.heart(c, w / 2 + 200, h - 1000, 190)
            draw.paint(c, rgb("#ff6f9a"), 8)
            draw.text(c, "ありがとう", w / 2 + 200, h - 1008, 44, WHITE, draw.ROUND, INK, 5, 120)
    else:
        # everyone on a two-step stage: four behind, three in front
        draw.rounded_rect(c, 40, h - 640, w - 80, 60, 30)
        draw.paint(c, WHITE, 6)
        for i, m in enumerate((2, 4, 6, 7, 1, 3, 5)):
            row = 0 if i < 4 else 1
            col = i if i < 4 else i - 4
            x = 120 + col * 170 if row == 0 else 200 + col * 175
            feet = h - 640 if row == 0 else h - 150
            r = 86 if row == 0 else 96
            hop = 30 if picture == 2 and (i % 2) else 0
            people.figure(c, x, feet - r * 2.6 - hop, r, m, "laugh" if picture == 2 else "smile",
                          0.0, 0.6 if i % 2 else -0.4)
    for _ in range(14):
        draw.sparkle(c, rnd.uniform(40, w - 40), rnd.uniform(60, h * 0.5), rnd.uniform(10, 24),
                     GOLD if reward == 1 else rgb("#ff9fc4"))
    title = "ごほうび" if reward == 1 else "ラブラブごほうび"
    draw.rounded_rect(c, 60, 60, w - 120, 120, 60)
    draw.paint(c, WHITE, 6)
    draw.text(c, "%s %d" % (title, picture), w / 2, 120, 60,
              mix(member(page)["dark"], INK, 0.2) if reward == 1 else rgb("#ff5f9a"),
              draw.ROUND, None, 0, w - 180)
