"""The tutorial pages: page set 1 (main game), 2 (pull-out), 3 (ear pain)."""
import math

import draw
from palette import INK, WHITE, SKIN, SKIN_SHADE, EAR_HOLE, GOLD, RED, rgb
from recipes import items

TEXTS = {
    (1, 1): ("みみかきを ぐるっと\nまわして むきを あわせよう", "turn"),
    (1, 2): ("ゆびを みみに ちかづけると\nおくまで さしこめるよ", "push"),
    (1, 3): ("よろこぶ ばしょで\nピタッと とまると…\nみみくそ はっけん！", "hit"),
    (2, 1): ("ゆびで うえに なぞって\nみみかきを ひきぬこう", "drag"),
    (2, 2): ("うごく じゃまものや\nみみげに さわると\nポロッと おちちゃう", "avoid"),
    (2, 3): ("キラキラの みみげちゃんに\nさわると つかまえられるよ", "catch"),
    (3, 1): ("おくまで つつきすぎると\nみみが いたく なっちゃう\n15ふん ごとに すこし なおるよ", "pain"),
}


def ear(c, cx, cy, k=1.0):
    draw.ellipse(c, cx, cy, 90 * k, 120 * k)
    draw.paint(c, SKIN, 5)
    draw.ellipse(c, cx - 10 * k, cy + 10 * k, 50 * k, 60 * k)
    draw.paint(c, SKIN_SHADE, 0)
    draw.ellipse(c, cx - 14 * k, cy + 14 * k, 20 * k, 17 * k)
    draw.paint(c, EAR_HOLE, 3)


def pick(c, x0, y0, angle, length=220):
    c.save()
    c.translate(x0, y0)
    c.rotate(angle)
    c.rectangle(-7, -length, 14, length)
    draw.paint(c, rgb("#e8c28e"), 3)
    draw.blob(c, 0, -length - 30, 36, 12, 0.1)
    draw.paint(c, WHITE, 4)
    c.restore()


def finger(c, x, y):
    draw.rounded_rect(c, x - 22, y, 44, 90, 22)
    draw.paint(c, SKIN, 4)
    draw.ellipse(c, x, y + 14, 12, 9)
    draw.colour(c, WHITE, 0.8)
    c.fill()


def arrow_arc(c, cx, cy, r, a0, a1):
    c.arc(cx, cy, r, a0, a1)
    draw.stroke(c, RED, 8)
    x, y = cx + r * math.cos(a1), cy + r * math.sin(a1)
    c.move_to(x + 16, y - 6)
    c.line_to(x, y + 14)
    c.line_to(x - 14, y - 10)
    draw.stroke(c, RED, 8)


def page(c, w, h, set, page):
    draw.rounded_rect(c, 2, 2, w - 4, h - 4, 30)
    draw.paint(c, WHITE, 4)
    text, scene = TEXTS[(set, page)]
    draw.rounded_rect(c, 20, 20, 90, 44, 22)
    draw.paint(c, rgb("#ff9fc4"), 3)
    draw.text(c, "%d/%d" % (page, 1 if set == 3 else 3), 65, 42, 26, WHITE)
    cx, cy = w / 2, 250
    if scene in ("turn", "push", "hit", "pain"):
        ear(c, cx + 40, cy + 40)
        hx, hy = cx + 26, cy + 54
        angle = {"turn": -0.5, "push": 0.0, "hit": 0.25, "pain": 0.0}[scene]
        pick(c, hx, hy, angle, 200 if scene != "push" else 140)
        if scene == "turn":
            arrow_arc(c, hx, hy, 180, -2.6, -1.9)
            finger(c, 120, 120)
        elif scene == "push":
            c.move_to(hx + 90, 40)
            c.line_to(hx + 90, 150)
            draw.stroke(c, RED, 8)
            c.move_to(hx + 74, 130)
            c.line_to(hx + 90, 154)
            c.line_to(hx + 106, 130)
            draw.stroke(c, RED, 8)
            finger(c, hx + 90, 160)
        elif scene == "hit":
            for a in range(0, 360, 45):
                draw.sparkle(c, hx + math.cos(math.radians(a)) * 70,
                             hy + math.sin(math.radians(a)) * 70, 16, GOLD)
        else:
            for a in (0.3, 1.2, 2.1, 3.0):
                c.move_to(hx + math.cos(a) * 60, hy - math.sin(a) * 60)
                c.rel_line_to(math.cos(a) * 40, -math.sin(a) * 40)
                draw.stroke(c, RED, 8)
            items.cure_item(c, 140, 140)
    else:
        c.rectangle(60, 60, w - 120, 360)
        draw.paint(c, rgb("#ffe6dc"), 4)
        x = cx + (60 if scene == "avoid" else 0)
        c.rectangle(x - 6, 200, 12, 150)
        draw.paint(c, rgb("#e8c28e"), 3)
        items.wax_lump(c, x, 350, 36, "tutorial")
        if scene == "drag":
            finger(c, x + 70, 250)
            c.move_to(x + 70, 240)
            c.line_to(x + 70, 110)
            draw.stroke(c, RED, 8)
        elif scene == "avoid":
            c.move_to(90, 200)
            c.curve_to(140, 150, 180, 250, 230, 180)
            draw.stroke(c, rgb("#6f5a50"), 7)
            draw.text(c, "×", 200, 120, 90, RED, draw.HEAVY)
        else:
            draw.circle(c, x - 120, 180, 40)
            draw.paint(c, rgb("#ffd866"), 4)
            draw.sparkle(c, x - 160, 130, 16, GOLD)
            draw.text(c, "○", x - 120, 300, 90, rgb("#5aa7dc"), draw.HEAVY)
    draw.rounded_rect(c, 20, 450, w - 40, h - 470, 24)
    draw.paint(c, rgb("#fff4f8"), 3)
    draw.text(c, text, w / 2, 450 + (h - 470) / 2, 30, INK, draw.ROUND, None, 0, w - 70)
