"""Ear wax in all its forms, the cure item and its icon."""
import math

import draw
from palette import INK, WHITE, GOLD, WAX, WAX_DARK, LOVE, member, mix, rgb


def wax_lump(c, cx, cy, r, seed, fill=WAX, face=True, line=4.0):
    draw.blob(c, cx, cy, r, 6, 0.12, seed=seed, squash=0.85)
    draw.paint(c, fill, line)
    draw.blob(c, cx - r * 0.2, cy - r * 0.25, r * 0.45, 5, 0.1, seed=seed + "h", squash=0.8)
    draw.colour(c, mix(fill, WHITE, 0.45))
    c.fill()
    rnd = draw.rng(seed, "dots")
    for _ in range(5):
        draw.circle(c, cx + rnd.uniform(-0.6, 0.6) * r, cy + rnd.uniform(0.0, 0.5) * r,
                    r * 0.05)
    draw.colour(c, mix(fill, INK, 0.35))
    c.fill()
    if face:
        for sx in (-1, 1):
            draw.circle(c, cx + sx * r * 0.28, cy + r * 0.05, max(2.0, r * 0.07))
            draw.colour(c, INK)
            c.fill()
        c.move_to(cx - r * 0.1, cy + r * 0.2)
        c.curve_to(cx - r * 0.05, cy + r * 0.3, cx + r * 0.05, cy + r * 0.3, cx + r * 0.1,
                   cy + r * 0.2)
        draw.stroke(c, INK, max(1.5, r * 0.05))


def wax(c, w, h, size_class):
    r = w * 0.36
    fill = (WAX, mix(WAX, WHITE, 0.2), WAX, mix(WAX, WAX_DARK, 0.4), mix(WAX, WAX_DARK, 0.6))[
        size_class - 1]
    wax_lump(c, w / 2, h / 2 + h * 0.04, r, "wax%d" % size_class, fill, True, max(3.0, w / 60))
    if size_class >= 4:
        for i in range(size_class - 2):
            a = -2.4 + i * 0.9
            draw.sparkle(c, w / 2 + math.cos(a) * w * 0.44, h / 2 + math.sin(a) * h * 0.42,
                         w * 0.06, GOLD)
    if size_class == 1:
        draw.sparkle(c, w * 0.8, h * 0.2, 10, GOLD)


def lump(c, w, h, special):
    if special:
        wax_lump(c, w / 2, h / 2 + 6, 46, "lump-special", GOLD)
        draw.sparkle(c, 18, 18, 12, WHITE)
        draw.sparkle(c, w - 16, 30, 9, WHITE)
        draw.sparkle(c, w - 24, h - 16, 11, rgb("#fff6b0"))
    else:
        wax_lump(c, w / 2, h / 2 + 6, 46, "lump-plain", WAX)


SHAPES = ("star", "heart", "drop", "crystal", "flower", "moon", "clover", "crown", "shell",
          "diamond", "bell", "ribbon")


def shape_path(c, shape, cx, cy, r):
    if shape == "star":
        draw.rounded_star(c, cx, cy, r, r * 0.5)
    elif shape == "heart":
        draw.heart(c, cx, cy + r * 0.05, r * 2.0)
    elif shape == "drop":
        c.move_to(cx, cy - r)
        c.curve_to(cx + r * 0.3, cy - r * 0.5, cx + r * 0.85, cy, cx + r * 0.8, cy + r * 0.35)
        c.curve_to(cx + r * 0.7, cy + r * 1.0, cx - r * 0.7, cy + r * 1.0, cx - r * 0.8,
                   cy + r * 0.35)
        c.curve_to(cx - r * 0.85, cy, cx - r * 0.3, cy - r * 0.5, cx, cy - r)
        c.close_path()
    elif shape == "crystal":
        for i, (dx, dy) in enumerate(((0, -1), (0.6, -0.4), (0.5, 0.7), (0, 1), (-0.5, 0.7),
                                      (-0.6, -0.4))):
            (c.move_to if i == 0 else c.line_to)(cx + dx * r, cy + dy * r)
        c.close_path()
    elif shape == "flower":
        for i in range(5):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            draw.circle(c, cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5, r * 0.48)
    elif shape == "moon":
        c.arc(cx, cy, r, math.radians(-60), math.radians(240))
        c.arc_negative(cx + r * 0.45, cy - r * 0.2, r * 0.75, math.radians(220),
                       math.radians(-40))
        c.close_path()
    elif shape == "clover":
        for a in (0, 90, 180, 270):
            draw.heart(c, cx + math.cos(math.radians(a - 90)) * r * 0.42,
                       cy + math.sin(math.radians(a - 90)) * r * 0.42, r * 0.95)
    elif shape == "crown":
        c.move_to(cx - r, cy + r * 0.6)
        for dx, dy in ((-r, -r * 0.5), (-r * 0.5, 0), (0, -r * 0.8), (r * 0.5, 0), (r, -r * 0.5),
                       (r, r * 0.6)):
            c.line_to(cx + dx, cy + dy)
        c.close_path()
    elif shape == "shell":
        c.move_to(cx, cy + r * 0.8)
        c.curve_to(cx - r * 1.3, cy + r * 0.2, cx - r * 0.8, cy - r * 1.0, cx, cy - r * 0.9)
        c.curve_to(cx + r * 0.8, cy - r * 1.0, cx + r * 1.3, cy + r * 0.2, cx, cy + r * 0.8)
        c.close_path()
    elif shape == "diamond":
        c.move_to(cx - r * 0.9, cy - r * 0.3)
        c.line_to(cx - r * 0.5, cy - r * 0.8)
        c.line_to(cx + r * 0.5, cy - r * 0.8)
        c.line_to(cx + r * 0.9, cy - r * 0.3)
        c.line_to(cx, cy + r * 0.9)
        c.close_path()
    elif shape == "bell":
        c.move_to(cx - r * 0.8, cy + r * 0.55)
        c.curve_to(cx - r * 0.7, cy - r * 1.1, cx + r * 0.7, cy - r * 1.1, cx + r * 0.8,
                   cy + r * 0.55)
        c.close_path()
        draw.circle(c, cx, cy + r * 0.72, r * 0.2)
    elif shape == "ribbon":
        for sx in (-1, 1):
            c.move_to(cx, cy)
            c.curve_to(cx + sx * r * 1.1, cy - r * 1.0, cx + sx * r * 1.2, cy + r * 0.8, cx, cy)
            c.close_path()


def super_wax(c, w, h, stage, area, index, thumb=0):
    """One of the 84 super ear-wax pieces: a shaped lump in the member's colours (LoveLove pieces
    in pink), each of the six of a page with its own shape and trim."""
    p = member(stage)
    shape = SHAPES[(stage * 5 + index * 7 + area * 3) % len(SHAPES)]
    base = p["main"] if area == 1 else mix(p["main"], LOVE, 0.55)
    fill = mix(base, WAX, 0.1 + 0.07 * (index % 3))
    k = w / 300.0
    lw = max(2.5, 5 * k)
    cx, cy, r = w / 2, h / 2 + 6 * k, w * 0.33
    if not thumb:
        draw.circle(c, cx, cy, w * 0.47)
        draw.colour(c, mix(p["light"], WHITE, 0.3), 0.9)
        c.fill()
        rnd = draw.rng("rays", stage, area, index)
        for i in range(8):
            draw.sparkle(c, cx + math.cos(i * 0.785 + rnd.random()) * w * 0.42,
                         cy + math.sin(i * 0.785) * h * 0.42, 10 * k, GOLD)
    shape_path(c, shape, cx, cy, r)
    draw.paint(c, fill, lw)
    c.save()
    shape_path(c, shape, cx, cy, r)
    c.clip()
    draw.ellipse(c, cx - r * 0.35, cy - r * 0.45, r * 0.45, r * 0.25, -0.5)
    draw.colour(c, WHITE, 0.55)
    c.fill()
    rnd = draw.rng("specks", stage, area, index)
    for _ in range(6):
        draw.circle(c, cx + rnd.uniform(-r, r), cy + rnd.uniform(-r, r), r * 0.05)
    draw.colour(c, mix(fill, INK, 0.3))
    c.fill()
    c.restore()
    # a face, with a mood per index
    for sx in (-1, 1):
        if index in (2, 5):
            c.move_to(cx + sx * r * 0.3 - r * 0.1, cy + r * 0.05)
            c.curve_to(cx + sx * r * 0.3 - r * 0.05, cy - r * 0.08, cx + sx * r * 0.3 + r * 0.05,
                       cy - r * 0.08, cx + sx * r * 0.3 + r * 0.1, cy + r * 0.05)
            draw.stroke(c, INK, lw * 0.8)
        else:
            draw.circle(c, cx + sx * r * 0.3, cy, r * 0.08)
            draw.colour(c, INK)
            c.fill()
        draw.ellipse(c, cx + sx * r * 0.5, cy + r * 0.22, r * 0.1, r * 0.06)
        draw.colour(c, rgb("#ff8fa8"), 0.8)
        c.fill()
    c.move_to(cx - r * 0.12, cy + r * 0.2)
    c.curve_to(cx - r * 0.06, cy + r * 0.32, cx + r * 0.06, cy + r * 0.32, cx + r * 0.12,
               cy + r * 0.2)
    draw.stroke(c, INK, lw * 0.8)
    # a little trim that tells the member: her accessory colour and a number of dots
    for i in range(index):
        draw.circle(c, cx - (index - 1) * 7 * k + i * 14 * k, cy + r * 0.62, 4 * k)
        draw.paint(c, WHITE, lw * 0.4)
    if area == 2:
        draw.heart(c, cx + r * 0.75, cy - r * 0.75, r * 0.45)
        draw.paint(c, rgb("#ff5f9a"), lw * 0.7)
    else:
        draw.rounded_star(c, cx + r * 0.78, cy - r * 0.78, r * 0.22, r * 0.11)
        draw.paint(c, GOLD, lw * 0.7)


def cure_item(c, w, h):
    """The cure item: a small bottle of soothing ear drops with a cross."""
    draw.rounded_rect(c, w * 0.3, h * 0.3, w * 0.4, h * 0.58, 22)
    draw.paint(c, rgb("#bfe6ff"), 5)
    draw.rounded_rect(c, w * 0.36, h * 0.12, w * 0.28, h * 0.2, 10)
    draw.paint(c, rgb("#ff9fc4"), 5)
    draw.rounded_rect(c, w * 0.36, h * 0.5, w * 0.28, h * 0.24, 8)
    draw.paint(c, WHITE, 3)
    c.rectangle(w * 0.47, h * 0.53, w * 0.06, h * 0.18)
    c.rectangle(w * 0.41, h * 0.59, w * 0.18, h * 0.06)
    draw.colour(c, rgb("#ff5f7f"))
    c.fill()
    draw.sparkle(c, w * 0.22, h * 0.22, 14, rgb("#ffe27a"))
    draw.sparkle(c, w * 0.8, h * 0.4, 10, rgb("#ffe27a"))
    draw.ellipse(c, w * 0.38, h * 0.4, 5, 14)
    draw.colour(c, WHITE, 0.8)
    c.fill()


def cure_icon(c, w, h):
    """The cure button on the pain gauge: the drops bottle on a round badge with a plus sign."""
    draw.circle(c, w / 2, h / 2, w / 2 - 4)
    draw.paint(c, rgb("#fff4f8"), 4)
    c.save()
    c.translate(w * 0.2, h * 0.12)
    c.scale(0.6, 0.6)
    cure_item(c, w, h)
    c.restore()
    draw.circle(c, w - 18, h - 18, 14)
    draw.paint(c, rgb("#ff7fb0"), 3)
    c.rectangle(w - 25, h - 20, 14, 4)
    c.rectangle(w - 20, h - 25, 4, 14)
    draw.colour(c, WHITE)
    c.fill()
