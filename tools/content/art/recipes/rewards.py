"""The reward backgrounds and pictures: each page's member (everyone on page 8) in a scene,
two pictures per reward, drawn for a 750 x 1334 frame that the game scales to the screen."""
import math

import draw
from palette import INK, WHITE, LOVE, GOLD, member, mix, rgb
from recipes import people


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
    members = list(range(1, 8)) if page == 8 else [page]
    rnd = draw.rng("rp", page, reward, picture)
    # a soft round stage at the bottom
    draw.ellipse(c, w / 2, h - 120, w * 0.6, 110)
    draw.paint(c, WHITE, 6)
    if len(members) == 1:
        m = members[0]
        r = 170
        expr = ("smile", "laugh") if reward == 1 else ("happy", "laugh")
        people.figure(c, w / 2, h - 120 - r * 3.0, r, m, expr[picture - 1],
                      0.0, 0.6 if picture == 2 else -0.3)
        # a sign or gift in the second picture
        if picture == 2:
            draw.heart(c, w / 2 + 230, h - 900, 160)
            draw.paint(c, rgb("#ff6f9a"), 8)
            draw.text(c, "ありがとう", w / 2 + 230, h - 910, 40, WHITE, draw.ROUND, INK, 5, 140)
    else:
        for i, m in enumerate(members):
            row = 0 if i < 4 else 1
            col = i if i < 4 else i - 4
            x = 110 + col * 177 if row == 0 else 200 + col * 177
            y = h - 300 - row * 360 - (30 if picture == 2 and col % 2 else 0)
            people.figure(c, x, y - 150, 80, m, "laugh" if picture == 2 else "smile", 0.0, 0.5)
    for _ in range(14):
        draw.sparkle(c, rnd.uniform(40, w - 40), rnd.uniform(60, h * 0.5), rnd.uniform(10, 24),
                     GOLD if reward == 1 else rgb("#ff9fc4"))
    title = "ごほうび" if reward == 1 else "ラブラブごほうび"
    draw.rounded_rect(c, 60, 60, w - 120, 120, 60)
    draw.paint(c, WHITE, 6)
    draw.text(c, "%s %d" % (title, picture), w / 2, 120, 60,
              mix(member(page)["dark"], INK, 0.2) if reward == 1 else rgb("#ff5f9a"),
              draw.ROUND, None, 0, w - 180)
