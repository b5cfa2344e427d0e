"""The member's head seen from the side, ear in the middle, in two layers.

Layer 01 is drawn behind the ear pick: hair, face, the ear and its dark opening. Layer 02 is drawn
over the pick: the front rim of the opening, the tragus and the earring, so the pick seems to slide
into the ear. The opening's centre is at (356, 320) from the bottom-left corner, the pick's pivot.
The top edge of the head stays low enough for the passing figures (walking at y = 555) to show
above it. Expressions: 1 normal, 2 speaking, 3 happy, 4 fail, 5 too deep, 6 cry, 7 pain.
"""
import math

import draw
from palette import INK, WHITE, SKIN, SKIN_SHADE, CHEEK, EAR_HOLE, member, mix, rgb

H = 580
HOLE = (356, H - 320)  # cairo coordinates of the ear opening


def skin_of(m):
    return mix(SKIN, rgb("#f2c9a8"), 0.35) if m == 4 else SKIN


def head_shape(c):
    """Cheek and side of the head: from the chin at the bottom to the crown, nose on the left."""
    c.move_to(-10, H + 10)
    c.line_to(-10, 330)
    c.curve_to(6, 320, 14, 300, 4, 282)  # the tip of the nose
    c.curve_to(20, 250, 30, 170, 90, 120)
    c.curve_to(180, 50, 420, 40, 560, 90)
    c.curve_to(640, 120, 660, 200, 660, 300)
    c.line_to(660, H + 10)
    c.close_path()


def hair_mass(c, p):
    style = p["hair_style"]
    top = 150
    c.move_to(60, 170)
    c.curve_to(120, 40, 420, 10, 570, 70)
    c.curve_to(660, 110, 660, 180, 660, 220)
    if style in ("long", "wavy", "side"):
        c.line_to(660, H + 10)
        if style == "wavy":
            for i in range(4):
                y = H + 10 - i * 70
                c.curve_to(600, y - 20, 630, y - 50, 560, y - 70)
        c.line_to(540, H + 10 if style != "wavy" else H - 270)
        c.curve_to(520, 380, 500, 250, 470, 190)
    elif style == "bob":
        c.line_to(660, 360)
        c.curve_to(620, 380, 560, 360, 520, 330)
        c.curve_to(500, 250, 480, 200, 460, 175)
    else:
        c.line_to(660, 250)
        c.curve_to(600, 230, 540, 220, 480, 180)
    # the fringe above the eye, in soft points
    c.curve_to(380, 150, 300, top + 10, 250, top)
    c.curve_to(220, 175, 200, 168, 180, top)
    c.curve_to(150, 180, 120, 178, 100, 165)
    c.curve_to(85, 180, 70, 185, 60, 170)
    c.close_path()
    draw.paint(c, p["hair"], 5)
    # strands and shine
    for x0, x1 in ((220, 300), (330, 420), (450, 520)):
        c.move_to(x0, 70)
        c.curve_to(x0 + 20, 110, x1 - 30, 130, x1, 150)
        draw.stroke(c, mix(p["hair"], INK, 0.35), 3)
    draw.ellipse(c, 300, 80, 90, 16, -0.12)
    draw.colour(c, p["hair_light"], 0.9)
    c.fill()
    if style == "ponytail":
        c.move_to(560, 80)
        c.curve_to(650, 10, 700, 120, 660, 220)
        c.curve_to(640, 160, 620, 120, 560, 110)
        c.close_path()
        draw.paint(c, p["hair"], 5)
        draw.ellipse(c, 565, 95, 18, 24, 0.5)
        draw.paint(c, rgb("#ff6f6f"), 4)
    elif style == "buns":
        for cx, cy in ((470, 38), (600, 80)):
            draw.circle(c, cx, cy, 52)
            draw.paint(c, p["hair"], 5)
            c.arc(cx, cy, 30, 3.6, 5.4)
            draw.stroke(c, mix(p["hair"], INK, 0.3), 3)
    elif style == "side":
        c.move_to(590, 120)
        c.curve_to(700, 200, 600, 420, 640, 560)
        c.line_to(680, 560)
        c.line_to(680, 120)
        c.close_path()
        draw.paint(c, p["hair_light"], 5)


def accessory(c, p):
    kind = p["accessory"]
    x, y = 410, 60
    if kind == "camellia":
        draw.flower(c, x, y, 44, 5, rgb("#ef5a6f"), rgb("#ffd866"), 3)
        draw.ellipse(c, x + 46, y + 20, 22, 10, 0.6)
        draw.paint(c, rgb("#7fcf8f"), 3)
    elif kind == "star":
        draw.rounded_star(c, x, y + 10, 42, 20, 5, -1.3)
        draw.paint(c, rgb("#ffd866"), 4)
        draw.rounded_star(c, x + 60, y + 30, 22, 10, 5, -1.1)
        draw.paint(c, rgb("#fff1a8"), 3)
    elif kind == "bow":
        for sx in (-1, 1):
            c.move_to(x, y + 10)
            c.curve_to(x + sx * 80, y - 50, x + sx * 100, y + 60, x, y + 10)
            c.close_path()
            draw.paint(c, rgb("#6e4a8e"), 4)
        draw.circle(c, x, y + 10, 16)
        draw.paint(c, rgb("#9a72c0"), 4)
    elif kind == "headband":
        c.move_to(150, 118)
        c.curve_to(260, 20, 470, 10, 600, 80)
        draw.stroke(c, INK, 34)
        c.move_to(150, 118)
        c.curve_to(260, 20, 470, 10, 600, 80)
        draw.stroke(c, rgb("#ff6f6f"), 24)
        c.move_to(150, 118)
        c.curve_to(260, 20, 470, 10, 600, 80)
        c.set_dash([14, 18])
        draw.stroke(c, WHITE, 4)
        c.set_dash([])
    elif kind == "cap":
        draw.rounded_rect(c, 250, 2, 220, 70, 24)
        draw.paint(c, p["dark"], 4)
        draw.ellipse(c, 240, 70, 90, 16, -0.1)
        draw.paint(c, mix(p["dark"], INK, 0.4), 4)
        draw.rounded_star(c, 360, 36, 20, 10)
        draw.paint(c, rgb("#ffd866"), 3)
    elif kind == "heart":
        draw.heart(c, x - 20, y + 20, 70)
        draw.paint(c, rgb("#ff6f9a"), 4)
        draw.heart(c, x + 40, y + 40, 36)
        draw.paint(c, rgb("#ffb3cf"), 3)
    elif kind == "catears":
        for ex, tilt in ((320, -0.3), (470, 0.25)):
            c.save()
            c.translate(ex, 48)
            c.rotate(tilt)
            c.move_to(-55, 30)
            c.line_to(0, -80)
            c.line_to(55, 30)
            c.close_path()
            draw.paint(c, p["hair"], 5)
            c.move_to(-30, 20)
            c.line_to(0, -45)
            c.line_to(30, 20)
            c.close_path()
            draw.paint(c, rgb("#ffc2cf"), 0)
            c.restore()


def ear_back(c):
    cx, cy = 382, 268
    # the outer ear with its rim
    c.move_to(330, 150)
    c.curve_to(420, 110, 500, 170, 490, 270)
    c.curve_to(485, 350, 440, 380, 420, 410)
    c.curve_to(405, 440, 360, 440, 350, 405)
    c.curve_to(340, 380, 320, 330, 318, 300)
    c.curve_to(300, 230, 300, 175, 330, 150)
    c.close_path()
    draw.paint(c, SKIN, 5)
    # the inner fold
    c.move_to(345, 180)
    c.curve_to(410, 150, 465, 200, 458, 270)
    c.curve_to(452, 330, 420, 350, 400, 375)
    draw.stroke(c, SKIN_SHADE, 10)
    # the bowl around the opening
    draw.ellipse(c, cx - 10, cy, 62, 70, 0.2)
    draw.paint(c, SKIN_SHADE, 0)
    draw.ellipse(c, HOLE[0], HOLE[1], 34, 28, 0.15)
    draw.paint(c, mix(EAR_HOLE, SKIN_SHADE, 0.3), 0)
    draw.ellipse(c, HOLE[0], HOLE[1] + 2, 24, 20, 0.15)
    draw.paint(c, EAR_HOLE, 3)
    draw.ellipse(c, HOLE[0] + 2, HOLE[1] + 4, 12, 10)
    draw.colour(c, mix(EAR_HOLE, INK, 0.5))
    c.fill()


def face_features(c, p, x):
    ex, ey = 150, 265
    lw = 5
    # eyebrow
    if x in (4, 6, 7):
        c.move_to(ex - 40, ey - 75)
        c.line_to(ex + 30, ey - 60 if x != 4 else ey - 70)
    else:
        c.move_to(ex - 40, ey - 70)
        c.curve_to(ex - 20, ey - 84, ex + 10, ey - 84, ex + 30, ey - 72)
    draw.stroke(c, mix(p["hair"], INK, 0.3), 6)
    # eye
    if x == 3:
        c.move_to(ex - 34, ey + 6)
        c.curve_to(ex - 20, ey - 22, ex + 16, ey - 22, ex + 30, ey + 6)
        draw.stroke(c, INK, 7)
    elif x in (6, 7):
        c.move_to(ex - 30, ey - 22)
        c.line_to(ex + 20, ey)
        c.line_to(ex - 30, ey + 22)
        draw.stroke(c, INK, 7)
    elif x == 4:
        c.move_to(ex - 32, ey + 2)
        c.line_to(ex + 28, ey + 2)
        draw.stroke(c, INK, 7)
        c.move_to(ex - 28, ey + 16)
        c.curve_to(ex - 10, ey + 26, ex + 10, ey + 26, ex + 24, ey + 16)
        draw.stroke(c, INK, 3)
    else:
        k = 1.25 if x == 5 else 1.0
        draw.ellipse(c, ex - 2, ey, 26 * k, 36 * k)
        draw.paint(c, WHITE, lw)
        draw.ellipse(c, ex - 8, ey + 4, 17 * k, 26 * k)
        draw.paint(c, p["eyes"], 0)
        draw.circle(c, ex - 14, ey - 6, 7 * k)
        draw.colour(c, WHITE)
        c.fill()
        c.move_to(ex - 30, ey - 34)
        c.line_to(ex - 42, ey - 42)
        draw.stroke(c, INK, 4)
    # cheek
    draw.ellipse(c, 175, 350, 46 if x != 3 else 56, 22)
    draw.colour(c, CHEEK, 0.85 if x != 3 else 1.0)
    c.fill()
    # mouth
    mx, my = 62, 410
    if x in (2, 3):
        c.move_to(mx - 26, my - 12)
        c.curve_to(mx - 20, my + (30 if x == 3 else 20), mx + 20, my + (30 if x == 3 else 20),
                   mx + 26, my - 10)
        c.close_path()
        draw.paint(c, rgb("#e2546a"), 4)
        draw.ellipse(c, mx, my + 6, 10, 6)
        draw.colour(c, rgb("#ff9aa8"))
        c.fill()
    elif x == 6:
        draw.ellipse(c, mx, my + 8, 26, 32)
        draw.paint(c, rgb("#c23a50"), 4)
    elif x == 5:
        draw.ellipse(c, mx, my, 14, 18)
        draw.paint(c, rgb("#c23a50"), 4)
    elif x == 7:
        draw.rounded_rect(c, mx - 28, my - 12, 52, 24, 8)
        draw.paint(c, WHITE, 4)
        c.move_to(mx - 2, my - 12)
        c.line_to(mx - 2, my + 12)
        draw.stroke(c, INK, 3)
    elif x == 4:
        c.move_to(mx - 26, my)
        for i in range(4):
            c.line_to(mx - 26 + (i + 1) * 13, my + (8 if i % 2 == 0 else -2))
        draw.stroke(c, INK, 5)
    else:
        c.move_to(mx - 22, my - 4)
        c.curve_to(mx - 10, my + 14, mx + 10, my + 14, mx + 22, my - 6)
        draw.stroke(c, INK, 5)
    # extras per mood
    if x == 3:
        for hx, hy, s in ((220, 200, 40), (250, 140, 28), (60, 190, 30)):
            draw.heart(c, hx, hy, s)
            draw.paint(c, rgb("#ff7fa8"), 3)
    elif x == 4:
        for i in range(3):
            c.move_to(180 + i * 22, 150)
            c.line_to(180 + i * 22, 200)
            draw.stroke(c, rgb("#7f9fd8"), 5)
        draw_drop(c, 235, 250, 16)
    elif x == 5:
        draw_drop(c, 230, 220, 20)
        draw_drop(c, 260, 280, 14)
    elif x == 6:
        for k in range(3):
            draw.ellipse(c, ex - 10 - k * 22, ey + 60 + k * 40, 16, 26)
            draw.paint(c, rgb("#9fd8ff"), 4)
    elif x == 7:
        for a in range(4):
            ang = a * math.pi / 2 + 0.4
            c.move_to(230 + math.cos(ang) * 10, 180 + math.sin(ang) * 10)
            c.line_to(230 + math.cos(ang) * 28, 180 + math.sin(ang) * 28)
            draw.stroke(c, rgb("#ff4f5f"), 7)


def draw_drop(c, x, y, r):
    c.move_to(x, y - r * 1.6)
    c.curve_to(x + r, y - r * 0.3, x + r, y + r, x, y + r)
    c.curve_to(x - r, y + r, x - r, y - r * 0.3, x, y - r * 1.6)
    c.close_path()
    draw.paint(c, rgb("#9fd8ff"), 3.5)


def earring(c, p):
    kind = p["accessory"]
    x, y = 392, 440
    c.move_to(x, y - 20)
    c.line_to(x, y)
    draw.stroke(c, INK, 4)
    if kind in ("star", "cap"):
        draw.rounded_star(c, x, y + 16, 18, 9)
    elif kind in ("heart", "bow"):
        draw.heart(c, x, y + 14, 34)
    elif kind == "catears":
        draw.circle(c, x, y + 14, 14)
        for sx in (-1, 1):
            draw.circle(c, x + sx * 13, y + 2, 7)
    elif kind == "headband":
        draw.circle(c, x, y + 14, 15)
    else:
        draw.flower(c, x, y + 16, 18, 5, p["main"], WHITE, 2.5)
        return
    draw.paint(c, p["main"], 3.5)
    draw.circle(c, x - 5, y + 9, 4)
    draw.colour(c, WHITE, 0.9)
    c.fill()


def front_rim(c, skin):
    hx, hy = HOLE
    # tragus: the small flap in front of the opening
    c.move_to(hx - 44, hy - 36)
    c.curve_to(hx - 20, hy - 40, hx - 14, hy - 6, hx - 22, hy + 16)
    c.curve_to(hx - 30, hy + 34, hx - 50, hy + 30, hx - 56, hy + 10)
    c.curve_to(hx - 62, hy - 10, hx - 58, hy - 30, hx - 44, hy - 36)
    c.close_path()
    draw.paint(c, skin, 5)
    # the lower rim of the bowl, which hides the end of the pick
    c.move_to(hx - 26, hy + 8)
    c.curve_to(hx - 20, hy + 34, hx + 26, hy + 36, hx + 34, hy + 8)
    c.curve_to(hx + 44, hy + 40, hx + 10, hy + 62, hx - 10, hy + 56)
    c.curve_to(hx - 30, hy + 50, hx - 34, hy + 30, hx - 26, hy + 8)
    c.close_path()
    draw.paint(c, skin, 4)
    c.move_to(hx - 16, hy + 36)
    c.curve_to(hx, hy + 44, hx + 20, hy + 40, hx + 28, hy + 30)
    draw.stroke(c, SKIN_SHADE, 5)


def layer(c, w, h, member, expression, layer):
    p = member_of(member)
    skin = skin_of(member)
    if layer == 1:
        head_shape(c)
        draw.paint(c, skin, 5)
        face_features(c, p, expression)
        ear_back(c)
        hair_mass(c, p)
        accessory(c, p)
        if expression == 7:
            # pain: the ear itself turns red
            draw.ellipse(c, 400, 280, 90, 130, 0.1)
            draw.colour(c, rgb("#ff5f5f"), 0.25)
            c.fill()
    else:
        front_rim(c, mix(skin, rgb("#ff9f9f"), 0.3) if expression == 7 else skin)
        earring(c, p)
        if expression == 3:
            for hx, hy, s in ((300, 190, 22), (420, 180, 18)):
                draw.heart(c, hx, hy, s)
                draw.paint(c, rgb("#ff7fa8"), 3)
        elif expression in (5, 6):
            for i in range(3):
                c.move_to(300 - i * 16, 200 + i * 10)
                c.rel_line_to(-18, -12)
                draw.stroke(c, rgb("#7f9fd8") if expression == 5 else rgb("#ff6f6f"), 5)
        elif expression == 7:
            for a in (0.3, 1.2, 2.1):
                c.move_to(HOLE[0] + math.cos(a) * 50, HOLE[1] - 60 - math.sin(a) * 20)
                c.rel_line_to(math.cos(a) * 20, -math.sin(a) * 20)
                draw.stroke(c, rgb("#ff4f5f"), 6)


def member_of(m):
    return member(m)
