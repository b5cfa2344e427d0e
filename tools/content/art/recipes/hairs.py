"""Ear hairs: the two plain ones of the pull-out and the hair characters ("みみげちゃん"),
three per member and area, as course sprites, collection cards and their silhouettes."""
import math

import draw
from palette import INK, WHITE, LOVE, GOLD, member, mix, rgb


def strand(c, points, width, rgb_):
    c.move_to(*points[0])
    for i in range(1, len(points) - 2, 3):
        c.curve_to(*points[i], *points[i + 1], *points[i + 2])
    draw.stroke(c, INK, width + 6)
    c.move_to(*points[0])
    for i in range(1, len(points) - 2, 3):
        c.curve_to(*points[i], *points[i + 1], *points[i + 2])
    draw.stroke(c, rgb_, width)


def plain(c, w, h, kind):
    """An ordinary hair sweeping across the course; its root is at the bottom centre."""
    col = rgb("#6f5a50") if kind == 1 else rgb("#8a6a5a")
    cx = w / 2
    if kind == 1:
        pts = [(cx, h - 4), (cx - 30, h - 80), (cx + 30, h - 150), (cx, h - 200),
               (cx - 20, h - 225), (cx + 10, h - 240), (cx + 18, h - 244)]
    else:
        pts = [(cx, h - 4), (cx + 40, h - 70), (cx - 40, h - 140), (cx - 10, h - 190),
               (cx + 15, h - 210), (cx + 30, h - 200), (cx + 30, h - 180)]
    strand(c, pts, 7, col)
    draw.ellipse(c, cx, h - 8, 12, 6)
    draw.paint(c, mix(col, WHITE, 0.3), 3)


def character(c, w, h, stage, area, index, look):
    """A hair character: a curly hair with a face; colour and curl by member, area and index."""
    p = member(stage)
    base = p["dark"] if area == 1 else mix(p["dark"], LOVE, 0.5)
    colour = mix(base, (rgb("#6f5a50"), WHITE, rgb("#ffd866"))[index - 1], 0.25)
    k = w / 240.0
    silhouette = look == "silhouette"
    if look == "card":
        draw.rounded_rect(c, 6 * k, 6 * k, w - 12 * k, h - 12 * k, 30 * k)
        draw.paint(c, p["light"] if area == 1 else rgb("#ffe6f0"), 4 * k)
    elif silhouette:
        draw.rounded_rect(c, 6 * k, 6 * k, w - 12 * k, h - 12 * k, 30 * k)
        draw.colour(c, WHITE, 0.35)
        c.fill_preserve()
        c.set_dash([14 * k, 10 * k])
        draw.stroke(c, WHITE, 4 * k, 0.9)
        c.set_dash([])
    ink = INK if not silhouette else rgb("#3e3848")
    fill = colour if not silhouette else rgb("#5e5868")
    cx = w / 2
    curls = 1 + (stage + index + area) % 3
    top = h * 0.2
    # the stem of the hair, curling on its way up
    pts = [(cx, h - 14 * k)]
    y = h - 14 * k
    step = (h - 14 * k - top - 60 * k) / (curls * 3)
    for i in range(curls * 3):
        sway = (34 if i % 2 == 0 else -34) * k
        pts += [(cx + sway, y - step * 0.3), (cx + sway, y - step * 0.7), (cx, y - step)]
        y -= step
    c.move_to(*pts[0])
    for i in range(1, len(pts) - 2, 3):
        c.curve_to(*pts[i], *pts[i + 1], *pts[i + 2])
    draw.stroke(c, ink, 22 * k)
    c.move_to(*pts[0])
    for i in range(1, len(pts) - 2, 3):
        c.curve_to(*pts[i], *pts[i + 1], *pts[i + 2])
    draw.stroke(c, fill, 12 * k)
    # the head at the tip
    hy = top + 30 * k
    shape = (stage * 3 + index + area) % 4
    if shape == 0:
        draw.circle(c, cx, hy, 50 * k)
    elif shape == 1:
        draw.rounded_star(c, cx, hy, 62 * k, 40 * k, 6)
    elif shape == 2:
        draw.heart(c, cx, hy + 4 * k, 110 * k)
    else:
        draw.blob(c, cx, hy, 52 * k, 9, 0.12)
    draw.paint(c, fill, 4 * k, ink)
    if silhouette:
        draw.text(c, "？", cx, hy + 2 * k, 60 * k, WHITE, draw.HEAVY)
        return
    for sx in (-1, 1):
        draw.circle(c, cx + sx * 17 * k, hy - 2 * k, 7 * k)
        draw.colour(c, INK)
        c.fill()
        draw.circle(c, cx + sx * 17 * k - 2 * k, hy - 5 * k, 2.5 * k)
        draw.colour(c, WHITE)
        c.fill()
        draw.ellipse(c, cx + sx * 30 * k, hy + 14 * k, 8 * k, 5 * k)
        draw.colour(c, rgb("#ff8fa8"), 0.9)
        c.fill()
    c.move_to(cx - 8 * k, hy + 14 * k)
    c.curve_to(cx - 4 * k, hy + 22 * k, cx + 4 * k, hy + 22 * k, cx + 8 * k, hy + 14 * k)
    draw.stroke(c, INK, 3 * k)
    # a small mark of the member on top: her accessory colour as a bow, star or heart
    if area == 2:
        draw.heart(c, cx + 40 * k, hy - 40 * k, 30 * k)
        draw.paint(c, rgb("#ff5f9a"), 3 * k)
    elif index == 2:
        draw.rounded_star(c, cx + 40 * k, hy - 40 * k, 16 * k, 8 * k)
        draw.paint(c, GOLD, 3 * k)
    else:
        draw.circle(c, cx + 40 * k, hy - 40 * k, 10 * k)
        draw.paint(c, p["main"], 3 * k)
    if look == "card":
        for i in range(3):
            a = -2.6 + i * 1.1
            draw.sparkle(c, cx + math.cos(a) * 95 * k, hy + 110 * k + math.sin(a) * 40 * k,
                         8 * k, GOLD)
