"""The members as small figures: heads, icons, stage buttons and walking frames.

A head is drawn front on, in cairo coordinates, around its centre; hair style, hair colour, the
accessory and the eye colour come from the member's palette, so every member reads differently.
"""
import cairo

import draw
import roster
from palette import INK, WHITE, SKIN, CHEEK, LOVE, LOVE_LIGHT, GOLD, RED, member, mix
from palette import look as face_shapes


def hair_back(c, cx, cy, r, p, lw):
    style = p["hair_style"]
    hair = p["hair"]
    if style in ("long", "wavy"):
        c.move_to(cx - r * 1.05, cy - r * 0.2)
        if style == "long":
            c.line_to(cx - r * 1.1, cy + r * 1.35)
            c.line_to(cx + r * 1.1, cy + r * 1.35)
        else:
            for i in range(5):
                x0 = cx - r * 1.1 + i * r * 0.55
                c.curve_to(x0, cy + r * 1.5, x0 + r * 0.3, cy + r * 1.1, x0 + r * 0.55,
                           cy + r * 1.45)
        c.line_to(cx + r * 1.05, cy - r * 0.2)
        c.close_path()
        draw.paint(c, hair, lw)
    elif style == "bob":
        draw.rounded_rect(c, cx - r * 1.12, cy - r * 0.6, r * 2.24, r * 1.55, r * 0.5)
        draw.paint(c, hair, lw)
    elif style == "ponytail":
        draw.ellipse(c, cx + r * 1.05, cy + r * 0.25, r * 0.32, r * 0.75, -0.5)
        draw.paint(c, hair, lw)
    elif style == "side":
        draw.ellipse(c, cx - r * 1.15, cy + r * 0.35, r * 0.35, r * 0.8, 0.45)
        draw.paint(c, hair, lw)
    elif style == "buns":
        for sx in (-1, 1):
            draw.circle(c, cx + sx * r * 0.72, cy - r * 0.85, r * 0.38)
            draw.paint(c, hair, lw)


def hair_front(c, cx, cy, r, p, lw):
    """The hair cap and fringe over the forehead."""
    hair = p["hair"]
    c.move_to(cx - r * 1.02, cy + r * 0.15)
    c.curve_to(cx - r * 1.15, cy - r * 1.25, cx + r * 1.15, cy - r * 1.25, cx + r * 1.02,
               cy + r * 0.15)
    style, cut = p["hair_style"], look_of(p)["fringe"]
    x_right, x_left = cx + r * 0.95, cx - r * 0.95
    y_tip = cy - r * (0.15 if style != "long" else 0.05)
    if cut == "straight":  # cut straight across
        c.line_to(x_right, y_tip)
        c.line_to(x_left, y_tip)
    elif cut == "spiky":
        n = 5
        for i in range(n):
            xa = x_right - (x_right - x_left) * (i + 0.5) / n
            c.line_to(xa, y_tip + r * 0.05)
            c.line_to(x_right - (x_right - x_left) * (i + 1) / n, y_tip - r * 0.3)
    elif cut == "swept":  # one lock swept across the forehead
        c.curve_to(x_right - r * 0.6, y_tip - r * 0.5, x_left + r * 0.5, y_tip - r * 0.1, x_left, y_tip + r * 0.1)
    else:  # soft scallops, or many small curls
        n = 6 if cut == "curl" else (4 if style in ("bob", "short", "long") else 3)
        depth = 0.25 if cut == "curl" else 0.45
        for i in range(n):
            xa = x_right - (x_right - x_left) * i / n
            xb = x_right - (x_right - x_left) * (i + 1) / n
            c.curve_to(xa, y_tip - r * 0.05, (xa + xb) / 2, y_tip - r * depth, xb, y_tip)
    c.close_path()
    draw.paint(c, hair, lw)
    # a soft shine band on the hair
    c.save()
    draw.ellipse(c, cx - r * 0.35, cy - r * 0.72, r * 0.28, r * 0.09, -0.3)
    draw.colour(c, p["hair_light"])
    c.fill()
    c.restore()


def accessory(c, cx, cy, r, p, lw):
    kind = p["accessory"]
    if kind == "camellia":
        draw.flower(c, cx + r * 0.7, cy - r * 0.75, r * 0.32, 5, (0.93, 0.32, 0.42), GOLD, lw * 0.7)
    elif kind == "star":
        draw.rounded_star(c, cx + r * 0.72, cy - r * 0.7, r * 0.3, r * 0.15)
        draw.paint(c, GOLD, lw * 0.8)
    elif kind == "bow":
        bx, by = cx, cy - r * 1.02
        for sx in (-1, 1):
            c.move_to(bx, by)
            c.curve_to(bx + sx * r * 0.5, by - r * 0.45, bx + sx * r * 0.7, by + r * 0.3, bx, by)
            c.close_path()
            draw.paint(c, (0.45, 0.3, 0.6), lw * 0.8)
        draw.circle(c, bx, by, r * 0.1)
        draw.paint(c, (0.62, 0.45, 0.8), lw * 0.7)
    elif kind == "headband":
        c.move_to(cx - r * 0.98, cy - r * 0.35)
        c.curve_to(cx - r * 0.7, cy - r * 1.2, cx + r * 0.7, cy - r * 1.2, cx + r * 0.98,
                   cy - r * 0.35)
        draw.stroke(c, INK, r * 0.2 + lw * 2)
        c.move_to(cx - r * 0.98, cy - r * 0.35)
        c.curve_to(cx - r * 0.7, cy - r * 1.2, cx + r * 0.7, cy - r * 1.2, cx + r * 0.98,
                   cy - r * 0.35)
        draw.stroke(c, RED, r * 0.2)
    elif kind == "cap":
        draw.rounded_rect(c, cx - r * 0.55, cy - r * 1.3, r * 1.1, r * 0.42, r * 0.12)
        draw.paint(c, p["dark"], lw * 0.8)
        draw.ellipse(c, cx - r * 0.05, cy - r * 0.88, r * 0.7, r * 0.1)
        draw.paint(c, mix(p["dark"], INK, 0.4), lw * 0.6)
        draw.circle(c, cx, cy - r * 1.1, r * 0.09)
        draw.paint(c, GOLD, lw * 0.5)
    elif kind == "heart":
        draw.heart(c, cx + r * 0.7, cy - r * 0.72, r * 0.42)
        draw.paint(c, (1.0, 0.45, 0.6), lw * 0.8)
    elif kind == "catears":
        for sx in (-1, 1):
            c.move_to(cx + sx * r * 0.85, cy - r * 0.55)
            c.line_to(cx + sx * r * 0.75, cy - r * 1.35)
            c.line_to(cx + sx * r * 0.25, cy - r * 0.95)
            c.close_path()
            draw.paint(c, p["hair"], lw)
            c.move_to(cx + sx * r * 0.72, cy - r * 0.8)
            c.line_to(cx + sx * r * 0.7, cy - r * 1.15)
            c.line_to(cx + sx * r * 0.42, cy - r * 0.95)
            c.close_path()
            draw.paint(c, (1.0, 0.75, 0.8), 0)
    elif kind == "crown":
        x0, y0 = cx - r * 0.45, cy - r * 0.95
        c.move_to(x0, y0)
        for i, (dx, dy) in enumerate(((0.0, -0.45), (0.22, -0.2), (0.45, -0.55), (0.68, -0.2),
                                      (0.9, -0.45), (0.9, 0.0))):
            c.line_to(x0 + dx * r, y0 + dy * r)
        c.close_path()
        draw.paint(c, GOLD, lw * 0.8)


def brows(c, cx, cy, r, p, lw):
    style = look_of(p)["brows"]
    ink = mix(p["hair"], INK, 0.3)
    width = lw * {"thick": 1.5, "thin": 0.6, "short": 1.4}.get(style, 0.9)
    by = cy - r * 0.1
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        if style == "short":
            draw.ellipse(c, x, by, r * 0.06, r * 0.035)
            draw.colour(c, ink)
            c.fill()
            continue
        droop = {"droopy": 0.06, "thick": -0.02}.get(style, 0.0)
        c.move_to(x - sx * r * 0.1, by - r * 0.02)
        c.curve_to(x, by - r * 0.07, x + sx * r * 0.08, by - r * 0.05, x + sx * r * 0.15, by + r * droop)
        draw.stroke(c, ink, width)


def open_eye(c, x, ey, sx, r, p, lw):
    """An open eye in the member's own shape; sx is -1 for the left one."""
    style = look_of(p)["eyes"]
    size = {"big": 1.25, "sparkle": 1.15, "narrow": 0.9, "sharp": 0.95}.get(style, 1.0)
    squash = 0.6 if style == "narrow" else 1.0
    draw.ellipse(c, x, ey, r * 0.13 * size, r * 0.17 * size * squash)
    draw.paint(c, p["eyes"], lw * 0.6)
    if style == "sparkle":
        draw.rounded_star(c, x - r * 0.04, ey - r * 0.06, r * 0.07, r * 0.03, 4)
    else:
        draw.circle(c, x - r * 0.04, ey - r * 0.06, r * 0.05 * size)
    draw.colour(c, WHITE)
    c.fill()
    if style == "big":
        draw.circle(c, x + r * 0.04, ey + r * 0.06, r * 0.025)
        draw.colour(c, WHITE)
        c.fill()
    if style == "sleepy":  # heavy lids over the upper half
        c.rectangle(x - r * 0.17, ey - r * 0.22, r * 0.34, r * 0.22)
        draw.colour(c, SKIN)
        c.fill()
        c.move_to(x - r * 0.15, ey)
        c.line_to(x + r * 0.15, ey)
        draw.stroke(c, INK, lw)
    elif style == "sharp":  # the outer corner lifts
        c.move_to(x - sx * r * 0.15, ey - r * 0.1)
        c.line_to(x + sx * r * 0.17, ey - r * 0.2)
        draw.stroke(c, INK, lw * 1.1)
    elif style == "narrow":
        c.move_to(x - r * 0.15, ey - r * 0.06)
        c.curve_to(x - r * 0.05, ey - r * 0.14, x + r * 0.05, ey - r * 0.14, x + r * 0.16, ey - r * 0.08)
        draw.stroke(c, INK, lw)
    elif style == "glasses":
        draw.circle(c, x, ey, r * 0.24)
        draw.stroke(c, p["dark"], lw * 0.9)


def eyes(c, cx, cy, r, p, lw, expression):
    ex, ey = r * 0.38, cy + r * 0.12
    for sx in (-1, 1):
        x = cx + sx * ex
        if expression in ("happy", "laugh"):
            c.move_to(x - r * 0.16, ey + r * 0.04)
            c.curve_to(x - r * 0.1, ey - r * 0.16, x + r * 0.1, ey - r * 0.16, x + r * 0.16,
                       ey + r * 0.04)
            draw.stroke(c, INK, lw * 1.1)
        elif expression == "pain":
            c.move_to(x - sx * r * 0.14, ey - r * 0.12)
            c.line_to(x + sx * r * 0.12, ey)
            c.line_to(x - sx * r * 0.14, ey + r * 0.12)
            draw.stroke(c, INK, lw * 1.1)
        else:
            open_eye(c, x, ey, sx, r, p, lw)
    if look_of(p)["eyes"] == "glasses":
        c.move_to(cx - ex + r * 0.24, ey)
        c.line_to(cx + ex - r * 0.24, ey)
        draw.stroke(c, p["dark"], lw * 0.9)
    if expression in ("cry", "sad"):
        for sx in (-1, 1):
            draw.ellipse(c, cx + sx * ex, ey + r * 0.32, r * 0.06, r * 0.12)
            draw.paint(c, (0.6, 0.85, 1.0), lw * 0.5)


def mouth(c, cx, cy, r, p, lw, expression):
    my = cy + r * 0.5
    shape = look_of(p)["mouth"]
    if expression == "smile" and shape == "cat":
        for x0 in (cx - r * 0.12, cx):
            c.move_to(x0, my - r * 0.02)
            c.curve_to(x0 + r * 0.01, my + r * 0.08, x0 + r * 0.11, my + r * 0.08, x0 + r * 0.12, my - r * 0.02)
        draw.stroke(c, INK, lw)
    elif expression == "smile" and shape == "small":
        c.move_to(cx - r * 0.07, my)
        c.curve_to(cx - r * 0.03, my + r * 0.06, cx + r * 0.03, my + r * 0.06, cx + r * 0.07, my)
        draw.stroke(c, INK, lw)
    elif expression == "smile" and shape in ("open", "grin"):
        c.move_to(cx - r * 0.14, my - r * 0.04)
        c.curve_to(cx - r * 0.1, my + r * 0.16, cx + r * 0.1, my + r * 0.16, cx + r * 0.14, my - r * 0.04)
        c.close_path()
        draw.paint(c, (0.85, 0.35, 0.4), lw * 0.7)
        if shape == "grin":
            c.move_to(cx + r * 0.03, my - r * 0.04)
            c.line_to(cx + r * 0.1, my - r * 0.04)
            c.line_to(cx + r * 0.065, my + r * 0.04)
            c.close_path()
            draw.colour(c, WHITE)
            c.fill()
    elif expression in ("open", "laugh", "cry", "surprise"):
        draw.ellipse(c, cx, my, r * 0.13, r * (0.12 if expression != "surprise" else 0.15))
        draw.paint(c, (0.85, 0.35, 0.4), lw * 0.7)
    elif expression in ("sad", "pain"):
        c.move_to(cx - r * 0.12, my + r * 0.05)
        c.curve_to(cx - r * 0.05, my - r * 0.06, cx + r * 0.05, my - r * 0.06, cx + r * 0.12,
                   my + r * 0.05)
        draw.stroke(c, INK, lw)
    else:
        c.move_to(cx - r * 0.14, my - r * 0.03)
        c.curve_to(cx - r * 0.06, my + r * 0.1, cx + r * 0.06, my + r * 0.1, cx + r * 0.14,
                   my - r * 0.03)
        draw.stroke(c, INK, lw)


def head(c, cx, cy, r, m, expression="smile", skin=SKIN, look=0.0):
    """A member's head of radius r centred on (cx, cy); look < 0 turns the face to the left."""
    p = member(m)
    lw = max(1.5, r * 0.07)
    hair_back(c, cx, cy, r, p, lw)
    face_outline(c, cx, cy, r, face_shapes(m)["face"])
    draw.paint(c, skin, lw)
    fx = cx + look * r
    for sx in (-1, 1):
        draw.ellipse(c, fx + sx * r * 0.62, cy + r * 0.42, r * 0.16, r * 0.09)
        draw.colour(c, CHEEK, 0.8)
        c.fill()
    eyes(c, fx, cy, r, p, lw, expression)
    mouth(c, fx, cy, r, p, lw, expression)
    hair_front(c, cx, cy, r, p, lw)
    brows(c, fx, cy, r, p, lw)
    accessory(c, cx, cy, r, p, lw)


def face_outline(c, cx, cy, r, face):
    """The face seen front on: an egg for a slim face, a firm jaw for an angular one."""
    if face in ("slim", "angular"):
        c.move_to(cx - r, cy)
        c.curve_to(cx - r, cy - r * 1.27, cx + r, cy - r * 1.27, cx + r, cy)
        if face == "slim":
            c.curve_to(cx + r, cy + r * 0.6, cx + r * 0.35, cy + r * 1.08, cx, cy + r * 1.08)
            c.curve_to(cx - r * 0.35, cy + r * 1.08, cx - r, cy + r * 0.6, cx - r, cy)
        else:
            c.curve_to(cx + r, cy + r * 0.55, cx + r * 0.65, cy + r * 0.95, cx + r * 0.35, cy + r)
            c.line_to(cx - r * 0.35, cy + r)
            c.curve_to(cx - r * 0.65, cy + r * 0.95, cx - r, cy + r * 0.55, cx - r, cy)
        c.close_path()
        return
    width, height = {"chubby": (1.06, 0.92), "soft": (0.97, 0.97)}.get(face, (1.0, 0.95))
    draw.ellipse(c, cx, cy + r * 0.05, r * width, r * height)


def body(c, cx, top, r, m, leg_phase=0.0, arm_phase=0.0, lw=3.0, side=False):
    """Dress, arms and legs under a head of radius r whose chin is near `top`."""
    p = member(m)
    # legs
    for sx, ph in ((-1, leg_phase), (1, -leg_phase)):
        lx = cx + sx * r * 0.28 + (ph * r * 0.45 if side else 0)
        lift = (max(0.0, ph) if not side else abs(ph) * 0.3) * r * 0.25
        draw.rounded_rect(c, lx - r * 0.13, top + r * 1.0 - lift, r * 0.26, r * 0.55, r * 0.1)
        draw.paint(c, SKIN, lw)
        draw.ellipse(c, lx + (-r * 0.06 if side else 0), top + r * 1.56 - lift, r * 0.19, r * 0.1)
        draw.paint(c, p["dark"], lw)
    # arms
    for sx, ph in ((-1, arm_phase), (1, -arm_phase)):
        c.move_to(cx + sx * r * 0.38, top + r * 0.25)
        c.line_to(cx + sx * r * 0.62 + ph * r * 0.3, top + r * 0.75)
        draw.stroke(c, INK, r * 0.22 + lw * 2)
        c.move_to(cx + sx * r * 0.38, top + r * 0.25)
        c.line_to(cx + sx * r * 0.62 + ph * r * 0.3, top + r * 0.75)
        draw.stroke(c, SKIN, r * 0.22)
    # dress
    c.move_to(cx - r * 0.35, top + r * 0.05)
    c.line_to(cx + r * 0.35, top + r * 0.05)
    c.line_to(cx + r * 0.62, top + r * 1.08)
    c.line_to(cx - r * 0.62, top + r * 1.08)
    c.close_path()
    draw.paint(c, p["main"], lw)
    c.move_to(cx - r * 0.55, top + r * 0.9)
    c.line_to(cx + r * 0.55, top + r * 0.9)
    draw.stroke(c, WHITE, r * 0.08, 0.9)
    draw.circle(c, cx, top + r * 0.25, r * 0.08)
    draw.paint(c, p["light"], lw * 0.6)


def figure(c, cx, cy_head, r, m, expression="smile", leg_phase=0.0, arm_phase=0.0, side=False):
    lw = max(1.5, r * 0.07)
    body(c, cx, cy_head + r * 0.85, r, m, leg_phase, arm_phase, lw, side)
    head(c, cx, cy_head, r, m, expression, look=-0.18 if side else 0.0)


def walk_side(c, w, h, member, frame):
    # Four steps of a walk to the left: the legs swing and the figure bobs.
    phase = (0.9, 0.0, -0.9, 0.0)[frame - 1]
    bob = (0, -5, 0, -5)[frame - 1]
    r = w * 0.35
    figure(c, w / 2, r * 1.42 + 6 + bob, r, member, "smile", phase, -phase, side=True)


def walk_front(c, w, h, member, frame):
    phase = (0.8, -0.8)[frame - 1]
    r = w * 0.35
    figure(c, w / 2, r * 1.42 + 6 + (frame - 1) * -4, r, member, "laugh", phase * 0.6, phase)


def tiny_head(c, w, h, member):
    """A figure that hides behind the golden fluff and pops out 62 from its middle: small enough
    (about 33 from the picture's centre at most) to hide wholly behind the golden front at rest
    and to clear it when out. Long hair makes the ink lopsided, so the ink is centred, not the face."""
    ink = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    rc = cairo.Context(ink)
    rc.set_line_join(cairo.LINE_JOIN_ROUND)
    rc.set_line_cap(cairo.LINE_CAP_ROUND)
    head(rc, 0, 0, w * 0.21, member, "laugh")
    x, y, iw, ih = ink.ink_extents()
    c.set_source_surface(ink, w / 2 - x - iw / 2, h / 2 - y - ih / 2)
    c.paint()


def member_button(c, w, h, member):
    p = member_palette(member)
    draw.circle(c, w / 2, h / 2, w / 2 - 4)
    draw.paint(c, p["main"], 4)
    draw.circle(c, w / 2, h / 2, w / 2 - 12)
    draw.paint(c, p["light"], 0)
    c.save()
    draw.circle(c, w / 2, h / 2, w / 2 - 12)
    c.clip()
    head(c, w / 2, h / 2 + h * 0.1, w * 0.3, member, "smile")
    c.restore()
    draw.circle(c, w / 2, h / 2, w / 2 - 4)
    draw.stroke(c, INK, 4)


def member_palette(m):
    return member(m)


def look_of(p):
    """The face shapes that go with a palette."""
    return face_shapes(next(m for m in range(1, 9) if member(m) is p))


def stage_button(c, w, h, member, area):
    """The round window of a stage car: the member (everyone on the last page) on her area's colour."""
    p = member_palette(member)
    ring = LOVE if area == 2 else p["main"]
    draw.circle(c, w / 2, h / 2, w / 2 - 5)
    draw.paint(c, ring, 5)
    inner = LOVE_LIGHT if area == 2 else p["light"]
    draw.circle(c, w / 2, h / 2, w / 2 - 18)
    draw.paint(c, inner, 3)
    c.save()
    draw.circle(c, w / 2, h / 2, w / 2 - 19)
    c.clip()
    if area == 2:
        rnd = draw.rng("hearts", member)
        for _ in range(9):
            draw.heart(c, rnd.uniform(20, w - 20), rnd.uniform(20, h - 20), rnd.uniform(14, 24))
            draw.colour(c, WHITE, 0.8)
            c.fill()
    if member == roster.EVERYONE:
        for i, m in enumerate((2, 4, 6, 1, 3, 5, 7)):
            row = 0 if i < 3 else 1
            col = i if i < 3 else i - 3
            x = w / 2 + (col - 1) * 42 if row == 0 else w / 2 + (col - 1.5) * 38
            head(c, x, h * 0.36 + row * 52, 20, m, "laugh")
    else:
        head(c, w / 2, h / 2 + 12, w * 0.28, member, "laugh" if area == 2 else "smile")
    c.restore()
    draw.circle(c, w / 2, h / 2, w / 2 - 5)
    draw.stroke(c, INK, 5)
    # the car number in a small badge
    draw.circle(c, w - 30, h - 30, 22)
    draw.paint(c, GOLD if member != roster.EVERYONE else (1.0, 0.6, 0.75), 3)
    draw.text(c, "★" if member == roster.EVERYONE else str(member), w - 30, h - 31, 26, INK, draw.HEAVY)
    if area == 2:
        draw.heart(c, 30, h - 30, 34)
        draw.paint(c, (1.0, 0.45, 0.65), 3)
