"""The member's head seen from the side, ear in the middle, in two layers.

Layer 01 is drawn behind the ear pick: hair, face, the ear and its dark opening. Layer 02 is drawn
over the pick: the front rim of the opening, the tragus and the earring, so the pick seems to slide
into the ear. The opening's centre is at (356, 320) from the bottom-left corner, the pick's pivot.
The top edge of the head stays low enough for the passing figures (walking at y = 555) to show
above it. Expressions: 1 normal, 2 speaking, 3 happy, 4 fail, 5 too deep, 6 cry, 7 pain.
"""
import math

import draw
from palette import INK, WHITE, SKIN, SKIN_SHADE, CHEEK, EAR_HOLE, look, member, mix, rgb

H = 580
HOLE = (356, H - 320)  # cairo coordinates of the ear opening


def skin_of(m):
    return mix(SKIN, rgb("#f2c9a8"), 0.35) if m == 4 else SKIN


# Nose tip per face shape: a small or upturned nose sits further right and lower.
NOSE_TIPS = {"round": (4, 282), "soft": (9, 287), "slim": (0, 279), "angular": (-3, 276), "chubby": (13, 292)}


def head_shape(c, face):
    """Cheek and side of the head: from the chin at the bottom to the crown, nose on the left.

    A slim or angular face shows its lips and chin in the picture; the others run on past its edge.
    """
    c.move_to(-10, H + 10)
    if face == "slim":
        c.line_to(170, H + 10)
        c.curve_to(100, 540, 56, 500, 46, 466)
        c.curve_to(38, 440, 22, 432, 26, 404)
        c.curve_to(16, 388, 22, 372, 12, 356)
        base = (12, 356)
    elif face == "angular":
        c.line_to(130, H + 10)
        c.line_to(50, 490)
        c.curve_to(30, 470, 24, 440, 24, 410)
        c.curve_to(14, 392, 20, 372, 10, 356)
        base = (10, 356)
    elif face == "chubby":
        c.line_to(-10, 420)
        c.curve_to(16, 400, 22, 360, 10, 336)
        base = (10, 336)
    else:
        c.line_to(-10, 330)
        base = (-10, 330)
    tx, ty = NOSE_TIPS[face]
    c.curve_to(base[0] + 16, base[1] - 10, tx + 10, ty + 18, tx, ty)  # the tip of the nose
    bulge = 40 if face in ("chubby", "soft") else 30
    c.curve_to(tx + 16, ty - 32, bulge, 190, 90, 150)
    c.curve_to(180, 90, 420, 80, 560, 120)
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
    fringe(c, p["look"]["fringe"], top)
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


def fringe(c, style, top):
    """The fringe above the eye, from behind the ear to the forehead, ending above the brow."""
    if style == "straight":  # cut straight across
        c.curve_to(400, 160, 330, 172, 260, 174)
        c.line_to(62, 176)
    elif style == "spiky":
        for i, x in enumerate(range(420, 40, -60)):
            c.line_to(x, 170 if i % 2 == 0 else 128)
        c.line_to(60, 170)
        return
    elif style == "swept":  # one long lock swept to the front
        c.curve_to(400, 100, 250, 134, 70, 150)
        c.curve_to(58, 164, 56, 166, 60, 166)
        return
    elif style == "curl":
        for xa in range(440, 60, -76):
            c.curve_to(xa - 10, 190, xa - 66, 190, xa - 76, 156)
    else:  # soft points
        c.curve_to(380, 150, 300, top + 10, 250, top)
        c.curve_to(220, 175, 200, 168, 180, top)
        c.curve_to(150, 180, 120, 178, 100, 165)
        c.curve_to(85, 180, 70, 185, 60, 170)
        return
    c.line_to(60, 170)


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


def ear_outline(c):
    c.move_to(322, 150)
    c.curve_to(360, 108, 450, 100, 488, 170)
    c.curve_to(520, 240, 490, 320, 452, 360)
    c.curve_to(430, 384, 440, 430, 400, 446)
    c.curve_to(366, 458, 340, 430, 338, 396)
    c.curve_to(336, 360, 318, 330, 314, 300)
    c.curve_to(308, 240, 300, 180, 322, 150)
    c.close_path()


def concha(c):
    c.move_to(332, 206)
    c.curve_to(360, 180, 420, 178, 436, 228)
    c.curve_to(452, 280, 420, 330, 384, 336)
    c.curve_to(350, 342, 330, 318, 326, 290)
    c.curve_to(322, 260, 318, 222, 332, 206)
    c.close_path()


def ear_back(c, skin):
    ear_outline(c)
    draw.paint(c, skin, 5)
    # the rim (helix) and the fold inside it
    c.move_to(336, 160)
    c.curve_to(380, 128, 450, 130, 466, 190)
    c.curve_to(482, 250, 462, 300, 432, 336)
    draw.stroke(c, SKIN_SHADE, 12)
    c.move_to(336, 160)
    c.curve_to(380, 128, 450, 130, 466, 190)
    draw.stroke(c, mix(SKIN_SHADE, INK, 0.25), 3)
    concha(c)
    draw.paint(c, SKIN_SHADE, 3.5)
    # the opening: a soft dark hollow
    draw.ellipse(c, HOLE[0], HOLE[1], 34, 28, 0.1)
    draw.paint(c, mix(EAR_HOLE, SKIN_SHADE, 0.45), 0)
    draw.ellipse(c, HOLE[0], HOLE[1], 25, 20, 0.1)
    draw.paint(c, EAR_HOLE, 3)
    draw.ellipse(c, HOLE[0] + 3, HOLE[1] + 3, 13, 10, 0.1)
    draw.colour(c, mix(EAR_HOLE, INK, 0.55))
    c.fill()
    # a glint of ear wax deep inside: something to go after
    for dx, dy, r in ((8, 6, 5), (-4, 9, 3.5)):
        draw.circle(c, HOLE[0] + dx, HOLE[1] + dy, r)
        draw.colour(c, rgb("#f0c860"))
        c.fill()
    # the lobe's blush
    draw.ellipse(c, 392, 420, 20, 12, 0.3)
    draw.colour(c, CHEEK, 0.6)
    c.fill()


def brow(c, p, style, x, ex, ey):
    """The eyebrow: the member's own shape, tilted by the pain, cry and fail moods."""
    ink = mix(p["hair"], INK, 0.3)
    width = {"thick": 11, "thin": 3.5, "short": 9}.get(style, 6)
    lift = 8 if style == "thin" else 0
    if x in (4, 6, 7):
        c.move_to(ex - 40, ey - 75 - lift)
        c.line_to(ex + 30, (ey - 60 if x != 4 else ey - 70) - lift)
    elif style == "short":
        draw.ellipse(c, ex - 6, ey - 80, 16, 8, -0.15)
        draw.colour(c, ink)
        c.fill()
        return
    elif style == "thick":
        c.move_to(ex - 42, ey - 74)
        c.line_to(ex + 32, ey - 80)
    elif style == "droopy":
        c.move_to(ex - 40, ey - 80)
        c.curve_to(ex - 16, ey - 88, ex + 10, ey - 80, ex + 30, ey - 62)
    else:
        c.move_to(ex - 40, ey - 70 - lift)
        c.curve_to(ex - 20, ey - 84 - lift, ex + 10, ey - 84 - lift, ex + 30, ey - 72 - lift)
    draw.stroke(c, ink, width)


def open_eye(c, p, style, skin, ex, ey, k):
    """An open eye in the member's own shape; k grows it for a surprised look."""
    k *= {"big": 1.16, "sparkle": 1.08, "narrow": 0.9, "sharp": 0.92, "glasses": 0.9}.get(style, 1.0)
    lw = 5
    ry = 38 * k * (0.78 if style == "narrow" else 1.0)
    draw.ellipse(c, ex - 2, ey, 28 * k, ry)
    draw.paint(c, WHITE, lw)
    draw.ellipse(c, ex - 8, ey + 5, 19 * k, min(28 * k, ry - 6))
    draw.paint(c, p["eyes"], 0)
    draw.ellipse(c, ex - 8, ey + 14 * k, 12 * k, 12 * k)
    draw.colour(c, mix(p["eyes"], WHITE, 0.35))
    c.fill()
    if style == "sparkle":
        draw.rounded_star(c, ex - 14, ey - 6, 12 * k, 5 * k, 4)
    else:
        draw.circle(c, ex - 15, ey - 7, 8 * k)
    draw.colour(c, WHITE)
    c.fill()
    if style in ("big", "sparkle"):
        draw.circle(c, ex + 2, ey + 14, 4 * k)
        draw.colour(c, WHITE)
        c.fill()
    if style == "sharp":
        # the outer corner lifts: the lid cuts across the top of the eye
        c.move_to(ex - 40, ey - 70)
        c.line_to(ex + 40, ey - 70)
        c.line_to(ex + 40, ey - 36)
        c.line_to(ex - 40, ey - 12)
        c.close_path()
        draw.colour(c, skin)
        c.fill()
        c.move_to(ex - 36, ey - 12)
        c.line_to(ex + 32, ey - 36)
        draw.stroke(c, INK, 8)
        return
    if style == "sleepy":
        # heavy lids: the upper half of the eye stays covered
        c.rectangle(ex - 40, ey - 60, 80, 58)
        draw.colour(c, skin)
        c.fill()
        c.move_to(ex - 32, ey - 2)
        c.curve_to(ex - 14, ey + 4, ex + 10, ey + 4, ex + 28, ey - 2)
        draw.stroke(c, INK, 7)
        for dx in (-26, -12):
            c.move_to(ex + dx, ey + 1)
            c.rel_line_to(-8, 9)
            draw.stroke(c, INK, 3.5)
        return
    # the upper lid with its lashes
    c.arc(ex - 2, ey + 4, 31 * k, math.radians(205), math.radians(320))
    draw.stroke(c, INK, 9 if style == "narrow" else 7)
    for a in ((200, 212, 224) if style == "narrow" else (208, 222)):
        r0 = 31 * k
        c.move_to(ex - 2 + math.cos(math.radians(a)) * r0, ey + 4 + math.sin(math.radians(a)) * r0)
        c.rel_line_to(-14 if style == "narrow" else -12, -6 if a <= 208 else -12)
        draw.stroke(c, INK, 4)
    if style == "glasses":
        draw.circle(c, ex - 4, ey + 2, 54)
        draw.stroke(c, INK, 9)
        draw.circle(c, ex - 4, ey + 2, 54)
        draw.stroke(c, p["dark"], 5)
        c.move_to(ex + 50, ey - 12)
        c.line_to(306, ey - 24)
        draw.stroke(c, INK, 8)
        c.move_to(ex + 50, ey - 12)
        c.line_to(306, ey - 24)
        draw.stroke(c, p["dark"], 4)
        c.move_to(ex - 36, ey - 20)
        c.line_to(ex - 20, ey - 36)
        draw.stroke(c, WHITE, 4, 0.7)


def face_features(c, p, x, skin):
    ex, ey = 150, 280
    shape = p["look"]
    brow(c, p, shape["brows"], x, ex, ey)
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
        open_eye(c, p, shape["eyes"], skin, ex, ey, 1.3 if x == 5 else 1.12)
    # cheek
    draw.ellipse(c, 175, 350, 46 if x != 3 else 56, 22)
    draw.colour(c, CHEEK, 0.85 if x != 3 else 1.0)
    c.fill()
    # mouth
    mx, my = 62, 410
    mouth = shape["mouth"]
    if x in (2, 3):
        half = 18 if mouth == "small" else 26
        drop = (30 if x == 3 else 20) * (0.75 if mouth == "small" else 1.0)
        c.move_to(mx - half, my - 12)
        c.curve_to(mx - half * 0.77, my + drop, mx + half * 0.77, my + drop, mx + half, my - 10)
        c.close_path()
        draw.paint(c, rgb("#e2546a"), 4)
        draw.ellipse(c, mx, my + 6, 10, 6)
        draw.colour(c, rgb("#ff9aa8"))
        c.fill()
        if mouth == "grin":
            fang(c, mx + 12, my - 11)
        elif mouth == "cat":
            cat_lip(c, mx, my - 14)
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
        closed_mouth(c, mouth, mx, my)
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


def closed_mouth(c, mouth, mx, my):
    """The mouth at rest, in the member's own shape."""
    if mouth == "cat":
        cat_lip(c, mx, my - 4)
    elif mouth == "small":
        c.move_to(mx - 12, my - 2)
        c.curve_to(mx - 6, my + 8, mx + 6, my + 8, mx + 12, my - 2)
        draw.stroke(c, INK, 5)
    elif mouth == "open":
        c.move_to(mx - 18, my - 8)
        c.curve_to(mx - 14, my + 16, mx + 14, my + 16, mx + 18, my - 8)
        c.close_path()
        draw.paint(c, rgb("#e2546a"), 4)
    else:
        c.move_to(mx - 22, my - 4)
        c.curve_to(mx - 10, my + 14, mx + 10, my + 14, mx + 22, my - 6)
        draw.stroke(c, INK, 5)
        if mouth == "grin":
            fang(c, mx + 10, my + 4)


def cat_lip(c, mx, my):
    """A cat's mouth: two small arcs meeting in the middle."""
    for x0 in (mx - 20, mx):
        c.move_to(x0, my)
        c.curve_to(x0 + 2, my + 14, x0 + 18, my + 14, x0 + 20, my)
    draw.stroke(c, INK, 5)


def fang(c, x, y):
    c.move_to(x - 6, y)
    c.line_to(x + 6, y)
    c.line_to(x, y + 11)
    c.close_path()
    draw.paint(c, WHITE, 3)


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


def front_rim(c, skin, shade):
    """The lower lip of the opening and the tragus, in the colours of the back layer beneath, so
    they join it seamlessly; only the edges facing the opening are outlined."""
    hx, hy = HOLE
    lip_top = ((hx - 34, hy + 6), (hx - 12, hy + 1), (hx + 14, hy + 1), (hx + 36, hy + 6))
    c.move_to(*lip_top[0])
    c.curve_to(*lip_top[1], *lip_top[2], *lip_top[3])
    c.curve_to(hx + 44, hy + 30, hx + 20, hy + 44, hx - 2, hy + 44)
    c.curve_to(hx - 26, hy + 44, hx - 44, hy + 30, *lip_top[0])
    c.close_path()
    draw.colour(c, shade)
    c.fill()
    c.move_to(*lip_top[0])
    c.curve_to(*lip_top[1], *lip_top[2], *lip_top[3])
    draw.stroke(c, INK, 4)
    c.move_to(hx - 22, hy + 12)
    c.curve_to(hx - 8, hy + 8, hx + 10, hy + 8, hx + 24, hy + 12)
    draw.stroke(c, mix(shade, WHITE, 0.45), 3)
    # the tragus, growing out of the cheek on the left of the opening
    c.move_to(hx - 58, hy - 44)
    c.curve_to(hx - 40, hy - 40, hx - 26, hy - 22, hx - 27, hy - 2)
    c.curve_to(hx - 28, hy + 16, hx - 40, hy + 30, hx - 58, hy + 34)
    c.close_path()
    draw.colour(c, skin)
    c.fill()
    c.move_to(hx - 56, hy - 44)
    c.curve_to(hx - 40, hy - 40, hx - 26, hy - 22, hx - 27, hy - 2)
    c.curve_to(hx - 28, hy + 16, hx - 40, hy + 30, hx - 56, hy + 34)
    draw.stroke(c, INK, 4)
    c.move_to(hx - 44, hy - 26)
    c.curve_to(hx - 36, hy - 16, hx - 34, hy - 4, hx - 36, hy + 8)
    draw.stroke(c, mix(skin, WHITE, 0.6), 3)


def around_hole(c, scale):
    """Scales what follows about the ear opening, which stays where the pick goes in."""
    c.translate(*HOLE)
    c.scale(*scale)
    c.translate(-HOLE[0], -HOLE[1])


def layer(c, w, h, member, expression, layer):
    p = dict(member_of(member), look=look(member))
    skin = skin_of(member)
    ear = p["look"]["ear"]
    if layer == 1:
        head_shape(c, p["look"]["face"])
        draw.paint(c, skin, 5)
        # a slim face's profile runs close to the mouth: nothing may stand out past it
        c.save()
        head_shape(c, p["look"]["face"])
        c.clip()
        face_features(c, p, expression, skin)
        c.restore()
        head_shape(c, p["look"]["face"])
        draw.stroke(c, INK, 5)
        # the hair behind the ear, then the ear standing out of it
        c.save()
        c.translate(0, 36)
        hair_mass(c, p)
        # the accessory sits on the crown, left of the ear
        c.translate({"cap": -110, "catears": -100, "headband": 0}.get(p["accessory"], -180), 0)
        accessory(c, p)
        c.restore()
        c.save()
        around_hole(c, ear)
        ear_back(c, skin)
        if expression == 7:
            # pain: the ear itself turns red
            draw.ellipse(c, 452, 250, 42, 110, 0.1)
            draw.colour(c, rgb("#ff5f5f"), 0.25)
            c.fill()
        c.restore()
    else:
        c.save()
        around_hole(c, ear)
        front_rim(c, skin, SKIN_SHADE)
        earring(c, p)
        c.restore()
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
