"""The wall behind the main scene: one per member and area, the happy flower field and the seven
mystery pictures. Full 640 x 1136, bottom-left anchored; a 960 screen sees the lower part."""
import math

import draw
from palette import INK, WHITE, LOVE, LOVE_LIGHT, GOLD, mix, rgb
from recipes import people


def pattern(c, w, h, p, theme, area):
    base = p["light"] if area == 1 else LOVE_LIGHT
    accent = p["main"] if area == 1 else LOVE
    draw.background(c, w, h, base)
    draw.stripes(c, w, h, mix(base, WHITE, 0.5) if area == 1 else mix(p["main"], WHITE, 0.45),
                 36, 36)
    rnd = draw.rng("wall", theme, area)
    for row in range(14):
        for col in range(6):
            x = col * 120 + (60 if row % 2 else 0) + 30
            y = row * 90 + 40
            kind = theme if area == 1 else "love"
            if kind in ("space", "all"):
                draw.rounded_star(c, x, y, 16, 8, 5, rnd.uniform(0, 1))
            elif kind == "love":
                draw.heart(c, x, y, 30)
            elif kind == "wa":
                draw.flower(c, x, y, 16, 5, accent, WHITE, 0)
                continue
            elif kind == "night":
                draw.circle(c, x, y, 10)
            elif kind == "sport":
                draw.circle(c, x, y, 14)
                c.move_to(x - 14, y)
                c.line_to(x + 14, y)
            elif kind == "rail":
                draw.rounded_rect(c, x - 16, y - 10, 32, 20, 6)
            elif kind == "music":
                draw.ellipse(c, x - 6, y + 8, 8, 6, -0.4)
                c.rectangle(x, y - 16, 3, 24)
            elif kind == "cat":
                draw.circle(c, x, y + 4, 9)
                for dx in (-10, 0, 10):
                    draw.circle(c, x + dx, y - 9, 4.5)
            draw.colour(c, accent, 0.8)
            c.fill()


def normal(c, w, h, member, area):
    p = people.member_palette(member)
    pattern(c, w, h, p, p["theme"], area)
    # a window with curtains, above the head on every screen, and the floor the figures walk on
    draw.rounded_rect(c, 360, h - 880, 200, 170, 20)
    draw.paint(c, rgb("#cfeaff"), 6)
    draw.cloud(c, 450, h - 790, 110, 40)
    draw.colour(c, WHITE)
    c.fill()
    if p["theme"] in ("space", "night"):
        draw.rounded_star(c, 410, h - 840, 16, 8)
        draw.paint(c, GOLD, 3)
    for sx in (0, 1):
        c.move_to(350 + sx * 220, h - 890)
        c.curve_to(370 + sx * 180, h - 790, 340 + sx * 240, h - 750, 365 + sx * 190, h - 700)
        c.line_to(350 + sx * 220, h - 700)
        c.close_path()
        draw.paint(c, p["main"] if area == 1 else LOVE, 4)
    c.rectangle(0, h - 470, w, 24)
    draw.paint(c, mix(p["dark"], WHITE, 0.3) if area == 1 else LOVE, 4)
    c.rectangle(0, h - 446, w, 446)
    draw.paint(c, mix(p["main"], WHITE, 0.55) if area == 1 else mix(LOVE, WHITE, 0.5), 0)
    draw.stripes(c, w, 446, WHITE, 6, 54)
    # a picture frame with the member's portrait: a picture, not her number, since the pain
    # gauge's plates hang over this corner on every screen shape and would hide any writing
    draw.rounded_rect(c, 60, h - 900, 160, 130, 12)
    draw.paint(c, WHITE, 6)
    people.head(c, 140, h - 830, 40, member, "smile")
    if area == 2:
        draw.heart(c, 220, h - 780, 50)
        draw.paint(c, rgb("#ff5f9a"), 4)


def happy(c, w, h):
    """The flower field that shows while the pick is near its target."""
    draw.background(c, w, h, rgb("#fff0f6"))
    for i in range(10):
        c.arc(w / 2, h + 200, 300 + i * 90, math.pi, 2 * math.pi)
        draw.stroke(c, (rgb("#ffd9e8"), rgb("#fff1c2"), rgb("#d9f5e7"), rgb("#d8eefc"))[i % 4],
                    44)
    rnd = draw.rng("happy")
    colours = (rgb("#ff9fc4"), rgb("#ffd866"), rgb("#c3aef0"), rgb("#8cc8f2"), rgb("#ffb38a"))
    for _ in range(90):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        draw.flower(c, x, y, rnd.uniform(18, 38), 5, rnd.choice(colours), WHITE, 3)
    for _ in range(30):
        draw.heart(c, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(16, 30))
        draw.paint(c, rgb("#ff7fa8"), 3)


def mystery(c, w, h, n):
    """Seven odd pictures that flash up for a moment."""
    bg = (rgb("#2e2a4a"), rgb("#ffe27a"), rgb("#bfe6ff"), rgb("#ffd9e8"), rgb("#d9f5e7"),
          rgb("#1f3a4a"), rgb("#f4e4ff"))[n - 1]
    draw.background(c, w, h, bg)
    cx, cy = w / 2, h - 560
    if n == 1:  # a giant moon face
        for i in range(60):
            rnd = draw.rng("stars", i)
            draw.sparkle(c, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(4, 10), WHITE)
        draw.circle(c, cx, cy, 220)
        draw.paint(c, rgb("#fff6b0"), 8)
        for sx in (-1, 1):
            draw.circle(c, cx + sx * 80, cy - 40, 22)
            draw.paint(c, INK, 0)
        c.arc(cx, cy + 40, 70, 0.2, math.pi - 0.2)
        draw.stroke(c, INK, 10)
    elif n == 2:  # an enormous lump of ear wax
        from recipes import items
        items.wax_lump(c, cx, cy, 240, "mystery-wax")
    elif n == 3:  # a whale in the sky
        draw.ellipse(c, cx, cy, 260, 150)
        draw.paint(c, rgb("#7fb8e8"), 8)
        draw.ellipse(c, cx + 20, cy + 60, 200, 70)
        draw.paint(c, WHITE, 0)
        draw.circle(c, cx - 140, cy - 30, 16)
        draw.paint(c, INK, 0)
        for dx in (-30, 0, 30):
            c.move_to(cx + 60, cy - 150)
            c.line_to(cx + 60 + dx, cy - 240)
            draw.stroke(c, WHITE, 12)
    elif n == 4:  # a rain of ear picks
        rnd = draw.rng("picks")
        for _ in range(40):
            c.save()
            c.translate(rnd.uniform(0, w), rnd.uniform(0, h))
            c.rotate(rnd.uniform(-1, 1))
            c.rectangle(-6, -90, 12, 180)
            draw.paint(c, rgb("#e8c28e"), 3)
            draw.circle(c, 0, -100, 26)
            draw.paint(c, WHITE, 3)
            c.restore()
    elif n == 5:  # a smiling cactus
        draw.rounded_rect(c, cx - 80, cy - 250, 160, 480, 80)
        draw.paint(c, rgb("#7fcf8f"), 8)
        for sx in (-1, 1):
            draw.rounded_rect(c, cx + sx * 140 - 40, cy - 130, 80, 200, 40)
            draw.paint(c, rgb("#7fcf8f"), 8)
        for sx in (-1, 1):
            draw.circle(c, cx + sx * 35, cy - 120, 12)
            draw.paint(c, INK, 0)
        draw.flower(c, cx, cy - 270, 50, 6, rgb("#ff9fc4"), GOLD, 5)
    elif n == 6:  # a deep-sea fish with a lantern
        draw.ellipse(c, cx, cy, 220, 160)
        draw.paint(c, rgb("#6f8fa8"), 8)
        c.move_to(cx - 60, cy - 150)
        c.curve_to(cx - 40, cy - 300, cx - 200, cy - 300, cx - 220, cy - 250)
        draw.stroke(c, INK, 8)
        draw.circle(c, cx - 220, cy - 240, 40)
        draw.paint(c, rgb("#fff176"), 6)
        draw.circle(c, cx - 100, cy - 30, 36)
        draw.paint(c, WHITE, 6)
        draw.circle(c, cx - 100, cy - 30, 14)
        draw.paint(c, INK, 0)
    else:  # a ghost waving
        c.move_to(cx - 180, cy + 220)
        c.curve_to(cx - 200, cy - 300, cx + 200, cy - 300, cx + 180, cy + 220)
        for i in range(6):
            c.curve_to(cx + 180 - i * 60 - 10, cy + 260, cx + 180 - i * 60 - 50, cy + 260,
                       cx + 180 - (i + 1) * 60, cy + 220)
        c.close_path()
        draw.paint(c, WHITE, 8)
        for sx in (-1, 1):
            draw.ellipse(c, cx + sx * 60, cy - 40, 20, 30)
            draw.paint(c, INK, 0)
        draw.ellipse(c, cx, cy + 50, 30, 20)
        draw.paint(c, rgb("#ff9fc4"), 5)
    draw.text(c, "？？？", w / 2, h - 160, 110, WHITE, draw.HEAVY, INK, 12)
