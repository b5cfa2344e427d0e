"""The obstacles of the seven pull-out courses."""
import math

import cairo

import draw
from palette import INK, WHITE, SKIN, GOLD, RED, mix, rgb
from recipes import people


def curtain(c, w, h):
    # a shop curtain hanging across the course, split into panels
    c.rectangle(0, 0, w, 26)
    draw.paint(c, rgb("#9c6b46"), 4)
    panels = 5
    pw = w / panels
    for i in range(panels):
        x = i * pw + 4
        draw.rounded_rect(c, x, 20, pw - 8, h - 30, 10)
        draw.paint(c, rgb("#5a6fb8") if i % 2 == 0 else rgb("#7a8fd8"), 4)
        draw.circle(c, x + pw / 2 - 4, h / 2, 30)
        draw.paint(c, WHITE, 3)
    draw.text(c, "み み か き", w / 2, h / 2, 40, INK, draw.HEAVY)


def floating_man(c, w, h):
    # a cheerful round man floating by with a balloon
    c.move_to(w * 0.7, 20)
    c.line_to(w * 0.6, h * 0.5)
    draw.stroke(c, INK, 3)
    draw.ellipse(c, w * 0.72, 46, 34, 40)
    draw.paint(c, rgb("#ff9fc4"), 4)
    draw.rounded_rect(c, w * 0.25, h * 0.52, w * 0.5, h * 0.42, 30)
    draw.paint(c, rgb("#7a8fd8"), 4)
    draw.circle(c, w * 0.5, h * 0.42, 52)
    draw.paint(c, SKIN, 4)
    for sx in (-1, 1):
        draw.circle(c, w * 0.5 + sx * 18, h * 0.4, 5)
        draw.colour(c, INK)
        c.fill()
    c.move_to(w * 0.5 - 26, h * 0.47)
    c.curve_to(w * 0.5 - 10, h * 0.44, w * 0.5 + 10, h * 0.44, w * 0.5 + 26, h * 0.47)
    draw.stroke(c, INK, 6)
    c.arc(w * 0.5, h * 0.46, 14, 0.3, math.pi - 0.3)
    draw.stroke(c, INK, 3)
    draw.rounded_rect(c, w * 0.32, h * 0.24, w * 0.36, 18, 9)
    draw.paint(c, WHITE, 3)


def faller(c, w, h, kind):
    cx, cy = w / 2, h / 2
    if kind == "daruma":
        draw.ellipse(c, cx, cy + 6, 54, 58)
        draw.paint(c, rgb("#ef5a6f"), 4)
        draw.ellipse(c, cx, cy - 6, 34, 30)
        draw.paint(c, SKIN, 4)
        for sx in (-1, 1):
            draw.circle(c, cx + sx * 14, cy - 8, 8)
            draw.paint(c, WHITE, 2)
            draw.circle(c, cx + sx * 14, cy - 8, 3)
            draw.colour(c, INK)
            c.fill()
        draw.text(c, "福", cx, cy + 40, 24, GOLD, draw.HEAVY)
    elif kind == "kokeshi":
        draw.rounded_rect(c, cx - 28, cy - 10, 56, 70, 20)
        draw.paint(c, rgb("#ffb38a"), 4)
        draw.flower(c, cx, cy + 25, 16, 5, RED, GOLD, 2)
        draw.circle(c, cx, cy - 28, 34)
        draw.paint(c, SKIN, 4)
        c.arc(cx, cy - 32, 34, math.pi, 2 * math.pi)
        draw.paint(c, INK, 0)
        for sx in (-1, 1):
            c.arc(cx + sx * 12, cy - 24, 5, 0.2, math.pi - 0.2)
            draw.stroke(c, INK, 3)
    else:
        draw.rounded_rect(c, cx - 44, cy - 30, 88, 74, 20)
        draw.paint(c, rgb("#a8e6c4"), 4)
        c.arc(cx + 44, cy, 16, -1.4, 1.4)
        draw.stroke(c, INK, 10)
        draw.ellipse(c, cx, cy - 30, 44, 12)
        draw.paint(c, rgb("#7fcf8f"), 4)
        for dx in (-14, 8):
            c.move_to(cx + dx, cy - 46)
            c.curve_to(cx + dx - 10, cy - 60, cx + dx + 10, cy - 66, cx + dx, cy - 80)
            draw.stroke(c, WHITE, 4)
        c.arc(cx, cy + 4, 14, 0.3, math.pi - 0.3)
        draw.stroke(c, INK, 3)


def meteor(c, w, h):
    for i in range(3):
        c.move_to(20 + i * 12, h / 2 - 24 + i * 24)
        c.line_to(w - 70, h / 2 - 8 + i * 8)
        draw.stroke(c, rgb("#ffb347"), 8 - i * 2, 0.8)
    draw.blob(c, w - 62, h / 2, 48, 7, 0.12)
    draw.paint(c, rgb("#c9a088"), 4)
    for dx, dy, r in ((-14, -10, 9), (12, 12, 7), (8, -18, 5)):
        draw.circle(c, w - 62 + dx, h / 2 + dy, r)
        draw.paint(c, rgb("#a88068"), 2)


def shuttle(c, w, h):
    cx = w / 2
    c.move_to(cx, 6)
    c.curve_to(cx + 50, 60, cx + 40, 150, cx + 36, 190)
    c.line_to(cx - 36, 190)
    c.curve_to(cx - 40, 150, cx - 50, 60, cx, 6)
    c.close_path()
    draw.paint(c, WHITE, 4)
    draw.circle(c, cx, 90, 18)
    draw.paint(c, rgb("#9fd3f5"), 4)
    for sx in (-1, 1):
        c.move_to(cx + sx * 36, 140)
        c.line_to(cx + sx * 56, 200)
        c.line_to(cx + sx * 36, 190)
        c.close_path()
        draw.paint(c, RED, 4)
    c.move_to(cx - 20, 194)
    c.curve_to(cx - 10, h - 6, cx + 10, h - 6, cx + 20, 194)
    draw.paint(c, rgb("#ffb347"), 3)


def star(c, w, h):
    draw.rounded_star(c, w / 2, h / 2 + 4, w / 2 - 8, w / 4)
    draw.paint(c, GOLD, 5)
    for sx in (-1, 1):
        draw.circle(c, w / 2 + sx * 14, h / 2, 5)
        draw.colour(c, INK)
        c.fill()
    for sx in (-1, 1):
        draw.ellipse(c, w / 2 + sx * 26, h / 2 + 14, 9, 6)
        draw.colour(c, rgb("#ffa8a0"))
        c.fill()
    draw.sparkle(c, w / 2 - 20, h / 2 - 24, 8)


def oxygen_frame(c, w, h):
    """A glass tube round the bar, which is drawn beneath it: only the rim and the scale are opaque."""
    draw.rounded_rect(c, 8, 30, w - 16, h - 40, 30)
    draw.stroke(c, INK, 6)
    draw.rounded_rect(c, 14, 36, w - 28, h - 52, 24)
    draw.stroke(c, rgb("#e6f6ff"), 4)
    draw.rounded_rect(c, 16, 0, w - 32, 40, 12)
    draw.paint(c, rgb("#9fd3f5"), 5)
    # The subscript drawn small and low: the fonts have no subscript digits.
    draw.text(c, "O", w / 2 - 6, 20, 24, INK, draw.HEAVY)
    draw.text(c, "2", w / 2 + 9, 27, 14, INK, draw.HEAVY)
    for y in range(100, h - 40, 70):
        c.move_to(w - 26, y)
        c.line_to(w - 14, y)
        draw.stroke(c, INK, 3)


def oxygen_bar(c, w, h):
    draw.rounded_rect(c, 4, 4, w - 8, h - 8, 20)
    draw.paint(c, rgb("#7fd6f0"), 3)
    for y in range(30, h, 60):
        draw.circle(c, w / 2 + (8 if (y // 60) % 2 else -8), y, 7)
        draw.colour(c, WHITE, 0.7)
        c.fill()


def bat(c, w, h, stage, frame):
    cx, cy = w / 2, h / 2
    up = frame == 1
    for sx in (-1, 1):
        c.move_to(cx + sx * 20, cy)
        c.curve_to(cx + sx * 50, cy - (50 if up else -10), cx + sx * 70, cy - (40 if up else -20),
                   cx + sx * 72, cy + (-30 if up else 30))
        c.curve_to(cx + sx * 55, cy - 5, cx + sx * 40, cy + 10, cx + sx * 20, cy + 10)
        c.close_path()
        draw.paint(c, rgb("#8a6aaa"), 4)
    draw.circle(c, cx, cy + 4, 26)
    draw.paint(c, rgb("#6e4a8e"), 4)
    for sx in (-1, 1):
        c.move_to(cx + sx * 8, cy - 18)
        c.line_to(cx + sx * 18, cy - 36)
        c.line_to(cx + sx * 22, cy - 14)
        draw.paint(c, rgb("#6e4a8e"), 3)
        draw.circle(c, cx + sx * 9, cy + 2, 5)
        draw.paint(c, WHITE, 0)
    c.move_to(cx - 6, cy + 14)
    c.line_to(cx - 3, cy + 20)
    c.line_to(cx, cy + 14)
    draw.paint(c, WHITE, 0)


def _suit(variant):
    """(hair, hair shine, suit) colours of the two handsome men."""
    if variant == 1:
        return rgb("#2f3350"), rgb("#55608e"), rgb("#3f4f8f")
    return rgb("#e8c060"), rgb("#fff0b0"), rgb("#8f3f5c")


def tall_man(c, w, h, variant):
    """A very tall, very handsome man in a slim suit, turned to the left where his arm will slam the
    wall; the arm lives in its own picture, which the game slides out at his shoulder (y 110-200)."""
    hair, shine, suit = _suit(variant)
    dark = mix(suit, INK, 0.35)
    cx = w / 2 + 4
    # legs: long trousers with a crease, and pointed shoes
    for sx, lean in ((-1, -6), (1, 4)):
        x = cx + sx * 20
        c.move_to(x - 20, 470)
        c.line_to(x + 20, 470)
        c.line_to(x + 14 + lean, h - 34)
        c.line_to(x - 14 + lean, h - 34)
        c.close_path()
        draw.paint(c, dark, 4)
        c.move_to(x + lean * 0.5, 500)
        c.line_to(x + lean, h - 50)
        draw.stroke(c, mix(dark, WHITE, 0.2), 2)
        c.move_to(x - 18 + lean, h - 36)
        c.curve_to(x - 40 + lean, h - 30, x - 44 + lean, h - 8, x - 30 + lean, h - 6)
        c.line_to(x + 16 + lean, h - 6)
        c.line_to(x + 16 + lean, h - 36)
        c.close_path()
        draw.paint(c, rgb("#3a2a2a"), 3)
    # the jacket: broad shoulders down to a slim waist, tails over the hips
    c.move_to(cx - 70, 150)
    c.curve_to(cx - 50, 128, cx + 50, 128, cx + 66, 150)
    c.line_to(cx + 54, 330)
    c.line_to(cx + 46, 500)
    c.line_to(cx - 48, 500)
    c.line_to(cx - 54, 330)
    c.close_path()
    draw.paint(c, suit, 4)
    # shirt, lapels and tie
    c.move_to(cx - 22, 134)
    c.line_to(cx + 22, 134)
    c.line_to(cx, 260)
    c.close_path()
    draw.paint(c, WHITE, 3)
    c.move_to(cx - 6, 140)
    c.line_to(cx + 6, 140)
    c.line_to(cx + 9, 230)
    c.line_to(cx, 248)
    c.line_to(cx - 9, 230)
    c.close_path()
    draw.paint(c, RED if variant == 1 else rgb("#2f3350"), 2.5)
    for sx in (-1, 1):
        c.move_to(cx + sx * 24, 132)
        c.line_to(cx + sx * 40, 190)
        c.line_to(cx + sx * 22, 200)
        c.line_to(cx + sx * 2, 290)
        draw.stroke(c, dark, 4)
    for y in (300, 350):
        draw.circle(c, cx - 2, y, 5)
        draw.paint(c, dark, 2)
    draw.rounded_rect(c, cx + 22, 196, 24, 8, 3)  # a pocket square
    draw.paint(c, WHITE, 2)
    # the far arm hangs at his side, hand in the trouser pocket
    c.move_to(cx + 58, 160)
    c.curve_to(cx + 76, 260, cx + 74, 380, cx + 56, 470)
    c.line_to(cx + 36, 468)
    c.curve_to(cx + 46, 380, cx + 46, 270, cx + 40, 180)
    c.close_path()
    draw.paint(c, mix(suit, INK, 0.15), 4)
    # neck and head, a three-quarter face looking to the left
    draw.rounded_rect(c, cx - 12, 100, 26, 40, 8)
    draw.paint(c, SKIN, 3.5)
    c.move_to(cx - 34, 40)
    c.curve_to(cx - 40, 80, cx - 30, 108, cx - 8, 118)
    c.curve_to(cx + 14, 124, cx + 34, 100, cx + 36, 60)
    c.curve_to(cx + 38, 20, cx - 30, 10, cx - 34, 40)
    c.close_path()
    draw.paint(c, SKIN, 4)
    draw.ellipse(c, cx + 34, 66, 8, 13)  # the ear
    draw.paint(c, SKIN, 3)
    for ex, size in ((cx - 20, 0.85), (cx + 6, 1.0)):
        c.move_to(ex - 9 * size, 66)
        c.curve_to(ex - 4, 60, ex + 6, 60, ex + 10 * size, 64)
        draw.stroke(c, INK, 3.5)
        draw.ellipse(c, ex + 1, 70, 4.5 * size, 5.5)
        draw.colour(c, mix(hair, INK, 0.3))
        c.fill()
        c.move_to(ex - 10 * size, 54)
        c.line_to(ex + 10 * size, 50)
        draw.stroke(c, mix(hair, INK, 0.4), 3)
    c.move_to(cx - 10, 70)
    c.line_to(cx - 15, 88)
    c.line_to(cx - 8, 90)
    draw.stroke(c, mix(SKIN, INK, 0.45), 2.5)
    c.move_to(cx - 18, 100)
    c.curve_to(cx - 10, 104, cx, 102, cx + 6, 97)
    draw.stroke(c, INK, 2.5)
    # swept hair with a long fringe over one eye
    c.move_to(cx - 40, 58)
    c.curve_to(cx - 58, 10, cx + 10, -8, cx + 42, 22)
    c.curve_to(cx + 50, 40, cx + 44, 64, cx + 36, 74)
    c.curve_to(cx + 30, 44, cx + 12, 36, cx - 6, 40)
    c.curve_to(cx - 18, 52, cx - 30, 60, cx - 44, 76)
    c.close_path()
    draw.paint(c, hair, 4)
    c.move_to(cx - 30, 22)
    c.curve_to(cx - 10, 10, cx + 14, 10, cx + 30, 22)
    draw.stroke(c, shine, 5)
    for x, y, r in ((cx - 46, 30, 14), (cx + 52, 100, 10), (cx - 50, 170, 9)):
        draw.sparkle(c, x, y, r, GOLD)


def arm(c, w, h, variant):
    """The arm that slams the wall: a sleeve from the shoulder on the right to an open hand on the
    left, palm flat against the wall and the fingers up."""
    _, _, suit = _suit(variant)
    y = h / 2 + 6
    c.move_to(w - 2, y - 26)
    c.curve_to(w * 0.6, y - 24, w * 0.4, y - 20, 62, y - 16)
    c.line_to(62, y + 18)
    c.curve_to(w * 0.4, y + 22, w * 0.6, y + 26, w - 2, y + 28)
    c.close_path()
    draw.paint(c, suit, 4)
    for x in (w * 0.55, w * 0.75):  # creases at the elbow
        c.move_to(x, y - 12)
        c.curve_to(x - 8, y - 2, x - 8, y + 6, x, y + 14)
        draw.stroke(c, mix(suit, INK, 0.35), 2.5)
    draw.rounded_rect(c, 52, y - 20, 16, 42, 5)  # the shirt's cuff
    draw.paint(c, WHITE, 3)
    # the hand: palm on the wall, four fingers up, the thumb along the palm
    c.move_to(54, y + 16)
    c.curve_to(36, y + 20, 22, y + 12, 18, y - 2)
    for i, top in enumerate((y - 40, y - 44, y - 41, y - 34)):
        fx = 20 + i * 9
        c.line_to(fx - 4, top + 6)
        c.curve_to(fx - 3, top - 2, fx + 5, top - 2, fx + 5, top + 6)
    c.line_to(54, y - 14)
    c.close_path()
    draw.paint(c, SKIN, 3.5)
    c.move_to(50, y - 4)
    c.curve_to(42, y - 8, 36, y - 4, 34, y + 4)
    draw.stroke(c, INK, 2.5)


def slam_text(c, w, h):
    from recipes import effects
    effects.burst(c, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 14, rgb("#fff6b0"), 5, seed="don")
    draw.text(c, "ドンッ！", w / 2, h / 2, 60, rgb("#ff5f7f"), draw.HEAVY, INK, 9, w - 50)


def half_pipe(c, w, h):
    """A plywood half-pipe: a painted riding surface, the side frame's struts and a steel coping
    along both top edges."""
    def ramp():
        c.move_to(10, 20)
        c.curve_to(40, h - 10, w - 40, h - 10, w - 10, 20)
        c.line_to(w - 10, h - 10)
        c.line_to(10, h - 10)
        c.close_path()

    side = rgb("#e0b070")
    ramp()
    draw.paint(c, side, 5)
    c.save()
    ramp()
    c.clip()
    for x in range(40, w - 20, 52):  # the frame's struts behind the plywood side
        c.move_to(x, h - 10)
        c.line_to(x, 0)
        draw.stroke(c, mix(side, INK, 0.25), 3)
    for x0, x1 in ((10, w / 2), (w - 10, w / 2)):
        c.move_to(x0, h - 10)
        c.line_to(x1, h * 0.55)
        draw.stroke(c, mix(side, INK, 0.25), 3)
    c.restore()
    # the riding surface, painted and worn shiny
    c.move_to(10, 20)
    c.curve_to(40, h - 10, w - 40, h - 10, w - 10, 20)
    draw.stroke(c, INK, 22)
    c.move_to(10, 20)
    c.curve_to(40, h - 10, w - 40, h - 10, w - 10, 20)
    draw.stroke(c, rgb("#ffd866"), 14)
    c.move_to(12, 16)
    c.curve_to(42, h - 14, w - 42, h - 14, w - 12, 16)
    draw.stroke(c, mix(rgb("#ffd866"), WHITE, 0.6), 3)
    for x in (10, w - 10):
        draw.circle(c, x, 20, 9)
        draw.paint(c, rgb("#c9c4cf"), 3)
        draw.circle(c, x - 3, 17, 2.5)
        draw.colour(c, WHITE)
        c.fill()
    c.move_to(10, h - 10)
    c.line_to(w - 10, h - 10)
    draw.stroke(c, INK, 5)


def skater(c, w, h):
    draw.rounded_rect(c, 10, h - 26, w - 20, 12, 6)
    draw.paint(c, RED, 3)
    for x in (28, w - 28):
        draw.circle(c, x, h - 10, 7)
        draw.paint(c, INK, 0)
    people.figure(c, w / 2, 34, 24, 4, "laugh", 0.5, 0.8)


def banister(c, w, h):
    """A polished wooden banister on turned balusters, a newel post with a ball at each end."""
    wood, light = rgb("#c99a5e"), rgb("#e8c28e")
    for x in range(78, w - 60, 45):
        c.move_to(x - 4, 30)
        c.curve_to(x - 12, 50, x - 12, 62, x - 5, 72)  # a baluster bulges at its middle
        c.curve_to(x - 9, 84, x - 9, 96, x - 6, h - 10)
        c.line_to(x + 6, h - 10)
        c.curve_to(x + 9, 96, x + 9, 84, x + 5, 72)
        c.curve_to(x + 12, 62, x + 12, 50, x + 4, 30)
        c.close_path()
        draw.paint(c, light, 3)
        c.move_to(x - 8, 72)
        c.line_to(x + 8, 72)
        draw.stroke(c, wood, 2.5)
    draw.rounded_rect(c, 10, 12, w - 20, 20, 10)
    draw.paint(c, wood, 4)
    c.move_to(30, 18)
    c.line_to(w - 30, 18)
    draw.stroke(c, mix(light, WHITE, 0.5), 3)
    for x in (30, w - 30):
        draw.rounded_rect(c, x - 14, 28, 28, h - 34, 5)
        draw.paint(c, wood, 4)
        draw.rounded_rect(c, x - 18, 26, 36, 10, 4)
        draw.paint(c, light, 3)
        draw.circle(c, x, 14, 12)
        draw.paint(c, light, 3.5)
        draw.circle(c, x - 4, 10, 3)
        draw.colour(c, WHITE, 0.8)
        c.fill()


def slider(c, w, h):
    people.figure(c, w / 2, 36, 26, 4, "happy", 0.3, -0.8)


def gate_post(c, w, h):
    """The crossing gate's post: a striped steel pole on a bolted foot, the box that lifts the bar
    on top of it."""
    steel = rgb("#e6e4ee")
    draw.rounded_rect(c, 112, 40, 32, h - 60, 6)
    draw.paint(c, steel, 4)
    c.save()
    draw.rounded_rect(c, 112, 40, 32, h - 60, 6)
    c.clip()
    for y in range(70, h, 48):  # stripes slanted round the pole
        c.move_to(100, y)
        c.line_to(160, y - 14)
        draw.stroke(c, INK, 16)
    c.restore()
    c.move_to(118, 44)
    c.line_to(118, h - 28)
    draw.stroke(c, WHITE, 3, 0.6)
    draw.rounded_rect(c, 100, 24, 56, 44, 10)
    draw.paint(c, rgb("#8f8a99"), 4)
    draw.circle(c, 128, 46, 9)
    draw.paint(c, rgb("#c9c4cf"), 3)
    draw.rounded_rect(c, 90, h - 26, 76, 24, 8)
    draw.paint(c, rgb("#8f8a99"), 4)
    for x in (102, 154):
        draw.circle(c, x, h - 14, 4)
        draw.paint(c, rgb("#c9c4cf"), 2)


def gate_bar(c, w, h):
    draw.rounded_rect(c, 4, 8, w - 8, h - 16, (h - 16) / 2)
    draw.paint(c, WHITE, 4)
    for x in range(40, w - 20, 60):
        c.rectangle(x, 10, 28, h - 20)
        draw.colour(c, RED)
        c.fill()
    draw.circle(c, 24, h / 2, 12)
    draw.paint(c, rgb("#8f8a99"), 3)


def gate_signal(c, w, h, frame):
    draw.rounded_rect(c, 20, 10, 130, 70, 34)
    draw.paint(c, INK, 0)
    for i, x in enumerate((52, 118)):
        on = (i == 0) == (frame == 1)
        draw.circle(c, x, 45, 24)
        draw.paint(c, RED if on else rgb("#6a3a3a"), 4)
        if on:
            draw.sparkle(c, x, 45, 30, rgb("#ffd0d0"), 0.6)
    c.move_to(20, 100)
    c.line_to(150, 150)
    c.move_to(150, 100)
    c.line_to(20, 150)
    draw.stroke(c, INK, 18)
    c.move_to(20, 100)
    c.line_to(150, 150)
    c.move_to(150, 100)
    c.line_to(20, 150)
    draw.stroke(c, rgb("#ffd866"), 10)


def rails_straight(c, w, h):
    for y in (50, 110):
        c.move_to(0, y)
        c.line_to(w, y)
        draw.stroke(c, rgb("#8f8a99"), 10)
    for x in range(10, w, 40):
        c.rectangle(x, 40, 18, 84)
        draw.paint(c, rgb("#c99a5e"), 3)
    for y in (50, 110):
        c.move_to(0, y)
        c.line_to(w, y)
        draw.stroke(c, rgb("#c9c4cf"), 6)


def train(c, w, h, kind):
    colour = rgb("#a8e6c4") if kind == 1 else rgb("#ff9fc4")
    draw.rounded_rect(c, 6, 10, w - 12, h - 34, 18)
    draw.paint(c, colour, 4)
    n = 4 if kind == 1 else 2
    for i in range(n):
        draw.rounded_rect(c, 20 + i * (w - 40) / n, 22, (w - 40) / n - 14, h * 0.28, 8)
        draw.paint(c, rgb("#dff1fd"), 3)
    for x in (30, w - 30):
        draw.circle(c, x, h - 18, 12)
        draw.paint(c, rgb("#6f6a7a"), 3)


def rails_circle(c, w, h):
    cx, cy, r = 320, 382.5 + (770 - 765), 298.5
    cy = h - (1122.5 - 740)
    for rr in (r - 24, r + 24):
        draw.circle(c, cx, cy, rr)
        draw.stroke(c, rgb("#8f8a99"), 8)
    for i in range(48):
        a = i * 2 * math.pi / 48
        c.move_to(cx + math.cos(a) * (r - 34), cy + math.sin(a) * (r - 34))
        c.line_to(cx + math.cos(a) * (r + 34), cy + math.sin(a) * (r + 34))
        draw.stroke(c, rgb("#c99a5e"), 9)
    for rr in (r - 24, r + 24):
        draw.circle(c, cx, cy, rr)
        draw.stroke(c, rgb("#c9c4cf"), 5)
    draw.circle(c, cx, cy, 70)
    draw.paint(c, rgb("#bfe6c8"), 4)
    draw.flower(c, cx, cy, 30, 6, rgb("#ff9fc4"), GOLD, 3)


def mystery(c, w, h, frame):
    cx, cy = w / 2, h / 2 + (0 if frame == 1 else 6)
    draw.blob(c, cx, cy, 62, 5, 0.1, frame * 0.5)
    draw.paint(c, rgb("#b8a8e0"), 5)
    draw.circle(c, cx, cy - 8, 26)
    draw.paint(c, WHITE, 4)
    draw.circle(c, cx + (6 if frame == 1 else -6), cy - 8, 10)
    draw.paint(c, INK, 0)
    draw.text(c, "？", cx + 48, cy - 54, 40, rgb("#ff7fb0"), draw.HEAVY, INK, 4)


def warning(c, w, h):
    draw.rounded_rect(c, 8, 8, w - 16, h - 16, 30)
    draw.paint(c, rgb("#ffd866"), 6)
    draw.rounded_rect(c, 22, 22, w - 44, h - 44, 22)
    c.set_dash([26, 14])
    draw.stroke(c, INK, 6)
    c.set_dash([])
    draw.text(c, "ちゅうい！", w / 2 + 30, h / 2, 72, RED, draw.HEAVY, INK, 8, w - 170)
    c.move_to(80, 50)
    c.line_to(130, 150)
    c.line_to(30, 150)
    c.close_path()
    draw.paint(c, RED, 5)
    draw.text(c, "!", 80, 118, 50, WHITE, draw.HEAVY)


def falling_star(c, w, h, kind):
    if kind == 1:
        draw.rounded_star(c, w / 2, h / 2, w / 2 - 8, w / 4)
        draw.paint(c, rgb("#ffb3cf"), 5)
    else:
        draw.ellipse(c, w / 2 - 10, h / 2 + 20, 26, 20, -0.4)
        draw.paint(c, rgb("#c3aef0"), 5)
        c.rectangle(w / 2 + 12, 16, 10, h / 2 + 4)
        draw.paint(c, rgb("#c3aef0"), 4)
    draw.sparkle(c, w / 2 - 16, h / 2 - 20, 10)


def speaker(c, w, h, right, frame):
    cx, cy = w / 2, h / 2
    draw.rounded_rect(c, 14, 14, w - 28, h - 28, 20)
    draw.paint(c, rgb("#6f6a7a"), 5)
    k = (1.0, 1.12, 0.92)[frame - 1]
    draw.circle(c, cx, cy + 20, 40 * k)
    draw.paint(c, rgb("#ffc09a"), 4)
    draw.circle(c, cx, cy + 20, 14 * k)
    draw.paint(c, INK, 0)
    draw.circle(c, cx, cy - 48, 16)
    draw.paint(c, rgb("#ffc09a"), 4)
    s = -1 if right else 1
    for i in range(frame):
        c.arc(cx + s * 60, cy + 20, 18 + i * 10, -0.7 if s > 0 else math.pi - 0.7,
              0.7 if s > 0 else math.pi + 0.7)
        draw.stroke(c, WHITE, 4)


def wave(c, w, h, big):
    for i in range(3):
        c.arc(w * 0.2, h / 2, w * (0.35 + i * 0.22), -0.9, 0.9)
        draw.stroke(c, INK, 16 if big else 12)
        c.arc(w * 0.2, h / 2, w * (0.35 + i * 0.22), -0.9, 0.9)
        draw.stroke(c, rgb("#ffb38a") if big else rgb("#ffd866"), 9 if big else 6)
        c.arc(w * 0.2, h / 2, w * (0.35 + i * 0.22), -0.3, 0.3)
        draw.stroke(c, WHITE, 4 if big else 3)
    draw.ellipse(c, w * 0.28, h * 0.3, 12, 9, -0.4)
    draw.paint(c, INK, 0)


def bow(c, w, h, drawn):
    c.move_to(w * 0.6, 10)
    c.curve_to(w * 0.05, h * 0.25, w * 0.05, h * 0.75, w * 0.6, h - 10)
    draw.stroke(c, INK, 14)
    c.move_to(w * 0.6, 10)
    c.curve_to(w * 0.05, h * 0.25, w * 0.05, h * 0.75, w * 0.6, h - 10)
    draw.stroke(c, rgb("#ff9fc4"), 8)
    pull = w * (0.95 if drawn else 0.6)
    c.move_to(w * 0.6, 10)
    c.line_to(pull, h / 2)
    c.line_to(w * 0.6, h - 10)
    draw.stroke(c, INK, 3)
    draw.heart(c, w * 0.3, h / 2, 26)
    draw.paint(c, rgb("#ff5f9a"), 3)


def arrow(c, w, h):
    """Cupid's arrow: a wooden shaft, a heart for its head and two feathered vanes at the nock."""
    y = h / 2
    c.move_to(14, y)
    c.line_to(w - 30, y)
    draw.stroke(c, INK, 10)
    c.move_to(14, y)
    c.line_to(w - 30, y)
    draw.stroke(c, rgb("#e8c28e"), 5)
    draw.heart(c, w - 22, y, 30)
    draw.paint(c, rgb("#ff5f9a"), 3)
    draw.circle(c, w - 28, y - 6, 3)
    draw.colour(c, WHITE, 0.8)
    c.fill()
    for dy in (-1, 1):
        c.move_to(12, y)
        c.curve_to(14, y + dy * 12, 24, y + dy * 17, 30, y + dy * 17)
        c.line_to(52, y + dy * 3)
        c.line_to(52, y)
        c.close_path()
        draw.paint(c, rgb("#ffd0e0"), 2.5)
        for x in (24, 34, 44):  # the barbs of the feather
            c.move_to(x, y + dy * 2)
            c.line_to(x - 5, y + dy * 11)
            draw.stroke(c, mix(rgb("#ffd0e0"), INK, 0.3), 1.5)


def _leg_curve(w, h):
    return ((w + 20, h + 20), (w - 100, h - 300), (400, 200), (148, h - 838.5))


def _leg_at(curve, t):
    """The point of the leg's centre line at t and the unit normal there."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = curve
    u = 1 - t
    x = u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3
    y = u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3
    dx = 3 * u * u * (x1 - x0) + 6 * u * t * (x2 - x1) + 3 * t * t * (x3 - x2)
    dy = 3 * u * u * (y1 - y0) + 6 * u * t * (y2 - y1) + 3 * t * t * (y3 - y2)
    n = math.hypot(dx, dy)
    return x, y, -dy / n, dx / n


def cat_arm(c, w, h):
    """A long furry tabby leg from the lower right; the paw sits at (148, 838.5) from its
    bottom-left corner."""
    fur = rgb("#ffd0a0")
    stripe = rgb("#f0a860")
    curve = _leg_curve(w, h)

    def centre_line():
        c.move_to(*curve[0])
        c.curve_to(*curve[1], *curve[2], *curve[3])

    c.push_group()
    centre_line()
    draw.stroke(c, INK, 118)
    # tufts of fur stand out along both sides
    for i in range(1, 15):
        x, y, nx, ny = _leg_at(curve, i / 15)
        for side in (-1, 1):
            bx, by = x + side * nx * 48, y + side * ny * 48
            tx, ty = x + side * nx * 66 + ny * 14, y + side * ny * 66 - nx * 14
            c.move_to(bx - ny * 18, by + nx * 18)
            c.curve_to(bx - ny * 4 + side * nx * 12, by + nx * 4 + side * ny * 12, tx, ty, tx, ty)
            c.curve_to(tx - ny * 4, ty + nx * 4, bx + ny * 10 + side * nx * 8,
                       by - nx * 10 + side * ny * 8, bx + ny * 18, by - nx * 18)
            c.close_path()
            draw.paint(c, fur, 4)
    centre_line()
    draw.stroke(c, fur, 106)
    # the tabby stripes lie across the leg, only on the fur
    c.set_operator(cairo.OPERATOR_ATOP)
    for t in (0.2, 0.32, 0.44, 0.56, 0.68, 0.8):
        x, y, nx, ny = _leg_at(curve, t)
        c.move_to(x - nx * 70, y - ny * 70)
        c.curve_to(x - nx * 24 + ny * 14, y - ny * 24 - nx * 14, x + nx * 24 + ny * 14,
                   y + ny * 24 - nx * 14, x + nx * 70, y + ny * 70)
        draw.stroke(c, stripe, 24)
    # a paler underside along the inner edge
    for i in range(3, 21):
        x, y, nx, ny = _leg_at(curve, i / 22)
        c.line_to(x - nx * 36, y - ny * 36)
    draw.stroke(c, mix(fur, WHITE, 0.5), 20, 0.7)
    c.set_operator(cairo.OPERATOR_OVER)
    c.pop_group_to_source()
    c.paint()


def cat_paw(c, w, h):
    cx, cy = w / 2, h / 2 + 10
    draw.circle(c, cx, cy, 56)
    draw.paint(c, rgb("#ffd0a0"), 5)
    draw.ellipse(c, cx, cy + 14, 26, 20)
    draw.paint(c, rgb("#ff9fb8"), 0)
    for dx, dy in ((-30, -22), (-10, -36), (12, -36), (32, -22)):
        draw.circle(c, cx + dx, cy + dy, 10)
        draw.paint(c, rgb("#ff9fb8"), 0)


def cloud(c, w, h):
    draw.cloud(c, w / 2, h / 2 + 6, w - 40, h - 40)
    draw.paint(c, WHITE, 5)
    for sx in (-1, 1):
        draw.circle(c, w / 2 + sx * 22, h / 2 + 6, 6)
        draw.colour(c, INK)
        c.fill()
    c.arc(w / 2, h / 2 + 16, 10, 0.3, math.pi - 0.3)
    draw.stroke(c, INK, 3)
    for sx in (-1, 1):
        draw.ellipse(c, w / 2 + sx * 40, h / 2 + 18, 12, 7)
        draw.colour(c, rgb("#ffc2cf"))
        c.fill()


def flying_pick(c, w, h):
    """A bamboo ear pick flying to the left, its fluff first and its scoop trailing."""
    y = h / 2
    bamboo = rgb("#e8c28e")
    c.move_to(44, y - 6)
    c.curve_to(120, y - 7, 200, y - 6, w - 36, y - 4)
    c.curve_to(w - 26, y - 6, w - 18, y - 12, w - 14, y - 16)  # the scoop bends up at the tip
    c.curve_to(w - 8, y - 8, w - 16, y + 4, w - 34, y + 4)
    c.curve_to(200, y + 6, 120, y + 7, 44, y + 6)
    c.close_path()
    draw.paint(c, bamboo, 3)
    for x in (112, 196):  # the bamboo's nodes
        c.move_to(x, y - 6)
        c.line_to(x, y + 6)
        draw.stroke(c, mix(bamboo, INK, 0.35), 2.5)
    c.move_to(60, y - 2)
    c.line_to(w - 50, y - 1)
    draw.stroke(c, mix(bamboo, WHITE, 0.5), 2)
    # the fluff: a tuft of down
    for i in range(9):
        a = i * 2 * math.pi / 9
        draw.ellipse(c, 34 + math.cos(a) * 13, y + math.sin(a) * 13, 11, 8, a)
        draw.paint(c, WHITE, 3)
    for i in range(9):
        a = i * 2 * math.pi / 9
        draw.ellipse(c, 34 + math.cos(a) * 13, y + math.sin(a) * 13, 9, 6, a)
        draw.colour(c, WHITE)
        c.fill()
    draw.circle(c, 34, y, 14)
    draw.colour(c, rgb("#fff6f8"))
    c.fill()
    for i in range(3):
        c.move_to(w - 40 - i * 34, y - 20 + i * 3)
        c.rel_line_to(-24, 0)
        draw.stroke(c, rgb("#9fd3f5"), 4)
