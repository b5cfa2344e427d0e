"""The tutorial pages: page set 1 (main game), 2 (pull-out), 3 (ear pain).

Each page shows the game's own pictures in a scene (the ear, the pick, the course) with a finger
and arrows, and a short line of text underneath."""
import math

import draw
from palette import INK, WHITE, SKIN, GOLD, RED, rgb
from recipes import course, face, hairs, items, obstacles, pick

BOX = (20, 20, 496, 370)  # the picture area, cairo coordinates
TEXTS = {
    (1, 1): "みみかきの まわりを ゆびで\nぐるっと なぞって むきを かえよう",
    (1, 2): "ゆびを みみの あなへ ちかづけると\nおくまで さしこめるよ",
    (1, 3): "よろこぶ ところで ピタッと とまると\nみみくそ はっけん！",
    (2, 1): "ゆびで うえへ なぞって\nみみかきを ひきぬこう",
    (2, 2): "じゃまものや みみげに さわると\nポロッと おちちゃう",
    (2, 3): "ふきだしの ある みみげちゃんは\nさわると つかまえられるよ",
    (3, 1): "つつきすぎると みみが いたく なっちゃう\n15ふん ごとに すこしずつ なおるよ",
}


def finger(c, x, y, angle=0.0):
    """A pointing hand whose fingertip is at (x, y)."""
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    draw.rounded_rect(c, -14, -4, 28, 70, 14)
    draw.paint(c, SKIN, 4)
    draw.rounded_rect(c, -30, 44, 60, 56, 22)
    draw.paint(c, SKIN, 4)
    draw.ellipse(c, 0, 6, 8, 6)
    draw.colour(c, WHITE, 0.8)
    c.fill()
    c.restore()


def arrow(c, points, colour=RED):
    c.move_to(*points[0])
    for p in points[1:]:
        c.line_to(*p)
    draw.stroke(c, WHITE, 16)
    c.move_to(*points[0])
    for p in points[1:]:
        c.line_to(*p)
    draw.stroke(c, colour, 8)
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    c.move_to(x1 + math.cos(a + 2.5) * 22, y1 + math.sin(a + 2.5) * 22)
    c.line_to(x1, y1)
    c.line_to(x1 + math.cos(a - 2.5) * 22, y1 + math.sin(a - 2.5) * 22)
    draw.stroke(c, colour, 8)


def ear_scene(c, expression, angle, insert):
    """The main scene in small: the head of member 1, the pick at an angle and depth."""
    k = 0.78
    hx, hy = BOX[0] + 300, BOX[1] + 250  # where the ear opening lands
    c.save()
    c.translate(hx - face.HOLE[0] * k, hy - face.HOLE[1] * k)
    c.scale(k, k)
    face.layer(c, 640, 580, 1, expression, 1)
    c.save()
    c.translate(face.HOLE[0], face.HOLE[1])
    c.rotate(math.radians(angle))
    c.translate(-45, -452 + insert)
    c.rectangle(0, 0, 90, 452 - insert)
    c.clip()
    pick.stick(c, 90, 452, 1)
    c.restore()
    c.save()
    c.translate(face.HOLE[0], face.HOLE[1])
    c.rotate(math.radians(angle))
    c.translate(-131, -452 + insert - 249)
    pick.fluff(c, 262, 249, 1)
    c.restore()
    face.layer(c, 640, 580, 1, expression, 2)
    c.restore()
    return hx, hy


def course_scene(c):
    c.save()
    c.translate(BOX[0], BOX[1])
    c.scale(BOX[2] / 640.0, BOX[2] / 640.0)
    c.translate(0, -600)
    course.background(c, 640, 1800, 1)
    c.restore()


def page(c, w, h, set, page):
    draw.rounded_rect(c, 2, 2, w - 4, h - 4, 30)
    draw.paint(c, WHITE, 4)
    x, y, bw, bh = BOX
    c.save()
    draw.rounded_rect(c, x, y, bw, bh, 24)
    c.clip()
    draw.background(c, w, h, rgb("#fdebf2"))
    key = (set, page)
    if set in (1, 3):
        if key == (1, 1):
            hx, hy = ear_scene(c, 1, -28, 0)
            c.arc(hx, hy, 250, math.radians(-150), math.radians(-95))
            draw.stroke(c, WHITE, 16)
            c.arc(hx, hy, 250, math.radians(-150), math.radians(-95))
            draw.stroke(c, RED, 8)
            ax, ay = hx + 250 * math.cos(math.radians(-95)), hy + 250 * math.sin(math.radians(-95))
            arrow(c, [(ax - 20, ay - 2), (ax, ay)])
            finger(c, hx + 250 * math.cos(math.radians(-150)),
                   hy + 250 * math.sin(math.radians(-150)), 0.4)
        elif key == (1, 2):
            hx, hy = ear_scene(c, 5, 0, 120)
            arrow(c, [(hx + 150, hy - 220), (hx + 60, hy - 90)])
            finger(c, hx + 60, hy - 90, -0.6)
        elif key == (1, 3):
            hx, hy = ear_scene(c, 3, 12, 60)
            for a in range(0, 360, 45):
                draw.sparkle(c, hx + math.cos(math.radians(a)) * 60,
                             hy + math.sin(math.radians(a)) * 60, 16, GOLD)
            draw.text(c, "キタッ！", hx - 150, y + 70, 60, rgb("#ff5f7f"), draw.HEAVY, INK, 8)
        else:
            hx, hy = ear_scene(c, 7, -10, 200)
            c.save()
            c.translate(x + 20, y + bh - 170)
            items.cure_item(c, 150, 150)
            c.restore()
            draw.text(c, "いたた…", hx - 120, y + 60, 48, RED, draw.HEAVY, WHITE, 8)
    else:
        course_scene(c)
        px, py = x + bw / 2 - (60 if page == 1 else 0), y + bh - 40
        c.save()
        c.translate(px - 40, py - 420 * 0.7)
        c.scale(0.7, 0.7)
        pick.pullout_stick(c, 80, 420, 1)
        c.restore()
        c.save()
        c.translate(px - 60 * 0.8, py - 110 * 0.8)
        c.scale(0.8, 0.8)
        items.lump(c, 120, 110, 0)
        c.restore()
        if page == 1:
            arrow(c, [(px + 110, py - 40), (px + 110, y + 60)])
            finger(c, px + 110, py - 60, 0.0)
        elif page == 2:
            c.save()
            c.translate(px - 150, py - 300)
            hairs.plain(c, 70, 250, 1)
            c.restore()
            c.save()
            c.translate(px + 60, y + 40)
            obstacles.star(c, 130, 130)
            c.restore()
            draw.text(c, "×", px - 20, py - 200, 110, RED, draw.HEAVY, WHITE, 10)
        else:
            c.save()
            c.translate(px - 200, py - 280)
            c.scale(0.9, 0.9)
            hairs.character(c, 120, 200, 1, 1, 1, "course")
            c.restore()
            c.save()
            c.translate(px - 230, py - 340)
            c.scale(0.7, 0.7)
            from recipes import balloons
            balloons.hair(c, 240, 120)
            c.restore()
            draw.text(c, "○", px - 20, py - 200, 110, rgb("#5aa7dc"), draw.HEAVY, WHITE, 10)
    c.restore()
    draw.rounded_rect(c, x, y, bw, bh, 24)
    draw.stroke(c, INK, 4)
    draw.rounded_rect(c, x + 10, y + 10, 84, 40, 20)
    draw.paint(c, rgb("#ff9fc4"), 3)
    draw.text(c, "%d/%d" % (page, 1 if set == 3 else 3), x + 52, y + 30, 24, WHITE)
    draw.rounded_rect(c, 20, y + bh + 16, w - 40, h - bh - y - 36, 24)
    draw.paint(c, rgb("#fff4f8"), 3)
    draw.text(c, TEXTS[key], w / 2, y + bh + 16 + (h - bh - y - 36) / 2, 28, INK, draw.ROUND,
              None, 0, w - 70)
