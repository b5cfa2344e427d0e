"""The stage train: a locomotive, fourteen cars (one per member and area) and the last car."""
import draw
from palette import INK, WHITE, GOLD, LOVE, LOVE_LIGHT, member, mix, rgb


def wheels(c, w, h):
    for x in (52, w - 52):
        draw.circle(c, x, h - 34, 28)
        draw.paint(c, rgb("#6f6a7a"), 4)
        draw.circle(c, x, h - 34, 10)
        draw.paint(c, rgb("#c9c4cf"), 3)
    c.rectangle(0, h - 64, w, 10)
    draw.paint(c, rgb("#8f8a99"), 0)


def car(c, w, h, index):
    """Cell i of the stage list; cars 1 to 14 carry the stage button at (124.5, 274.5) from the
    bottom, so the window sits there; 0 is the locomotive and 15 the tail car."""
    wheels(c, w, h)
    if index in (0, 15):
        body = rgb("#ff9fc4") if index == 0 else rgb("#b9dcf5")
        draw.rounded_rect(c, 8, 120, w - 16, h - 190, 26)
        draw.paint(c, body, 5)
        if index == 0:
            draw.rounded_rect(c, 20, 40, 90, 110, 16)
            draw.paint(c, rgb("#ffd9e8"), 5)
            draw.rounded_rect(c, 60, 10, 40, 50, 10)
            draw.paint(c, rgb("#6f6a7a"), 4)
            draw.circle(c, 60, 12, 12)
            draw.colour(c, WHITE, 0.9)
            c.fill()
            draw.circle(c, w - 50, 200, 36)
            draw.paint(c, rgb("#fff6b0"), 5)
            draw.text(c, "みみかき\nごう", 115, 290, 30, WHITE, draw.ROUND, INK, 5)
        else:
            draw.rounded_rect(c, 40, 160, w - 80, 110, 20)
            draw.paint(c, WHITE, 4)
            draw.text(c, "またね", w / 2, 215, 36, INK)
            draw.circle(c, 30, 190, 14)
            draw.paint(c, rgb("#ff5f7f"), 3)
        return
    s = (index + 1) // 2
    area = 1 if index % 2 else 2
    p = member(s)
    body = p["main"] if area == 1 else mix(p["main"], LOVE, 0.6)
    light = p["light"] if area == 1 else LOVE_LIGHT
    draw.rounded_rect(c, 10, 40, w - 20, h - 110, 28)
    draw.paint(c, body, 5)
    draw.rounded_rect(c, 4, 28, w - 8, 34, 16)
    draw.paint(c, mix(body, INK, 0.2), 4)
    # the window frame around the stage button (button centre 274.5 from the bottom)
    wy = h - 274.5
    draw.circle(c, 124.5, wy, 94)
    draw.paint(c, light, 4)
    draw.rounded_rect(c, 30, h - 150, w - 60, 44, 20)
    draw.paint(c, WHITE, 4)
    draw.text(c, "%d号車" % s, w / 2, h - 128, 30, INK)
    if area == 2:
        for x in (36, w - 36):
            draw.heart(c, x, h - 180, 26)
            draw.paint(c, rgb("#ff5f9a"), 3)
    else:
        for x in (36, w - 36):
            draw.rounded_star(c, x, h - 180, 14, 7)
            draw.paint(c, GOLD, 3)
