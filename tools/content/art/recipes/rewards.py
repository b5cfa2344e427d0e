"""The reward backgrounds and pictures: each page's member (everyone on page 8) in a scene,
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


def picture(c, w, h, page, reward, picture):
    members = list(roster.MEMBERS) if page == roster.MEMBER_COUNT + 1 else [page]
    rnd = draw.rng("rp", page, reward, picture)
    # a soft round stage at the bottom
    draw.ellipse(c, w / 2, h - 120, w * 0.6, 110)
    draw.paint(c, WHITE, 6)
    if len(members) == 1:
        m = members[0]
        r = 215
        expr = ("smile", "laugh") if reward == 1 else ("happy", "laugh")
        # a big halo behind her, in her colour
        draw.circle(c, w / 2, h - 120 - r * 2.6, r * 1.55)
        draw.colour(c, member(m)["light"] if reward == 1 else rgb("#ffe0ec"))
        c.fill()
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
            draw.heart(c, w / 2 + 230, h - 1000, 190)
            draw.paint(c, rgb("#ff6f9a"), 8)
            draw.text(c, "ありがとう", w / 2 + 230, h - 1010, 44, WHITE, draw.ROUND, INK, 5, 160)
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
