"""Buttons, balloons, marks and frames of the menus and screens."""
import math

import draw
from palette import INK, WHITE, CREAM, GOLD, GOLD_DARK, LOVE, LOVE_LIGHT, RED, WAX, rgb

COLOURS = {
    "pink": (rgb("#ff9fc4"), rgb("#ffd9e8")),
    "blue": (rgb("#8cc8f2"), rgb("#d8eefc")),
    "mint": (rgb("#8fdcb6"), rgb("#d9f5e7")),
    "yellow": (rgb("#ffd866"), rgb("#fff1c2")),
    "grey": (rgb("#c9c4cf"), rgb("#eeebf1")),
    "lilac": (rgb("#c3aef0"), rgb("#ece4fc")),
}


def pill(c, w, h, fill, light, pressed=False, inset=4):
    """The common raised button: a rounded body over a darker base, with a shine."""
    depth = 0 if pressed else 6
    top = inset + (6 - depth)
    draw.rounded_rect(c, inset, inset + 6, w - 2 * inset, h - 2 * inset - 6, (h - 2 * inset) / 2)
    draw.paint(c, draw_dark(fill), 4)
    draw.rounded_rect(c, inset, top, w - 2 * inset, h - 2 * inset - 6, (h - 2 * inset) / 2)
    draw.paint(c, fill, 4)
    draw.rounded_rect(c, inset + 10, top + 5, w - 2 * inset - 20, (h - 2 * inset) * 0.3,
                      (h - 2 * inset) * 0.15)
    draw.colour(c, light, 0.8)
    c.fill()
    return top + (h - 2 * inset - 6) / 2.0


def draw_dark(rgb_):
    return tuple(v * 0.8 for v in rgb_)


def label_button(c, w, h, text, colour):
    fill, light = COLOURS[colour]
    mid = pill(c, w, h, fill, light)
    draw.text(c, text, w / 2, mid, h * 0.38, WHITE, draw.ROUND, INK, 5, w - 36)


def msgbutton(c, w, h, kind, pressed):
    # 1: the left answer, 2: the right (emphasised) one, 3 and 4: stacked buttons.
    colour = {1: "grey", 2: "pink", 3: "pink", 4: "blue"}[kind]
    fill, light = COLOURS[colour]
    if pressed:
        fill = draw_dark(fill)
    # A wide clear margin: the lowest button's centre is 46 above the box's bottom, and a full-size
    # pill would sit on the frame's edge.
    pill(c, w, h, fill, light, pressed == 1, inset=12)


def tab_balloon(c, w, h, text, tail):
    body_w = w - (18 if tail in ("left", "right") else 0)
    body_h = h - (18 if tail == "down" else 0)
    x0 = 18 if tail == "left" else 0
    draw.rounded_rect(c, x0 + 3, 3, body_w - 6, body_h - 6, min(body_h / 2 - 3, 26))
    if tail == "right":
        c.move_to(w - 22, h / 2 - 10)
        c.line_to(w - 2, h / 2)
        c.line_to(w - 22, h / 2 + 10)
    elif tail == "left":
        c.move_to(22, h / 2 - 10)
        c.line_to(2, h / 2)
        c.line_to(22, h / 2 + 10)
    else:
        c.move_to(w * 0.62, body_h - 4)
        c.line_to(w * 0.7, h - 2)
        c.line_to(w * 0.76, body_h - 4)
    draw.paint(c, CREAM, 4)
    draw.rounded_rect(c, x0 + 14, 9, body_w - 28, 7, 3.5)
    draw.colour(c, rgb("#ffd9e8"))
    c.fill()
    draw.text(c, text.replace(" ", "\n") if tail == "down" else text, x0 + body_w / 2,
              body_h / 2, body_h * (0.3 if tail == "down" else 0.42), INK, draw.ROUND, None, 0,
              body_w - 24)


def gauge_balloon(c, w, h):
    """The plate behind the pain value and the recovery time; the labels are the game's.

    The body keeps clear of the member icon and the cure icon on its left (their right edges fall
    58 px into the plate) and of the menu balloons on its right; its tail just touches the icon."""
    left, right = 58, w - 22
    draw.rounded_rect(c, left, 6, right - left, h - 12, 30)
    c.move_to(left + 2, h / 2 - 12)
    c.line_to(left - 8, h / 2 + 2)
    c.line_to(left + 4, h / 2 + 14)
    draw.paint(c, CREAM, 4)
    draw.rounded_rect(c, left + 12, 14, right - left - 28, 10, 5)
    draw.colour(c, WHITE, 0.9)
    c.fill()


def draw_icon(c, kind, cx, cy, r):
    if kind == "gear":
        teeth = 8
        for i in range(teeth * 2):
            a = i * math.pi / teeth
            rr = r if i % 2 == 0 else r * 0.78
            (c.move_to if i == 0 else c.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
        c.close_path()
        draw.paint(c, rgb("#b8c0d8"), 3)
        draw.circle(c, cx, cy, r * 0.35)
        draw.paint(c, WHITE, 3)
    elif kind == "wax":
        draw.rounded_rect(c, cx - r * 0.8, cy - r * 0.6, r * 1.6, r * 1.5, r * 0.3)
        draw.paint(c, rgb("#d8f0ff"), 3)
        draw.rounded_rect(c, cx - r * 0.9, cy - r * 0.85, r * 1.8, r * 0.35, r * 0.12)
        draw.paint(c, rgb("#ff9fc4"), 3)
        draw.blob(c, cx, cy + r * 0.35, r * 0.45, 5, 0.15)
        draw.paint(c, WAX, 3)
    elif kind == "hair":
        c.move_to(cx - r * 0.2, cy + r)
        c.curve_to(cx - r * 0.9, cy, cx + r * 0.9, cy - r * 0.2, cx, cy - r)
        draw.stroke(c, INK, 7)
        c.move_to(cx - r * 0.2, cy + r)
        c.curve_to(cx - r * 0.9, cy, cx + r * 0.9, cy - r * 0.2, cx, cy - r)
        draw.stroke(c, rgb("#7a5a4a"), 3.5)
        draw.circle(c, cx - r * 0.15, cy + r * 0.1, 3)
        draw.circle(c, cx + r * 0.2, cy + r * 0.0, 3)
        draw.colour(c, INK)
        c.fill()
    elif kind == "gift":
        draw.rounded_rect(c, cx - r * 0.8, cy - r * 0.3, r * 1.6, r * 1.2, 6)
        draw.paint(c, rgb("#ff9fc4"), 3)
        c.rectangle(cx - r * 0.15, cy - r * 0.3, r * 0.3, r * 1.2)
        draw.paint(c, GOLD, 2.5)
        draw.rounded_rect(c, cx - r * 0.9, cy - r * 0.6, r * 1.8, r * 0.35, 5)
        draw.paint(c, rgb("#ffc2da"), 3)
        for sx in (-1, 1):
            draw.ellipse(c, cx + sx * r * 0.3, cy - r * 0.8, r * 0.3, r * 0.18, sx * 0.5)
            draw.paint(c, GOLD, 2.5)
    elif kind == "note":
        draw.ellipse(c, cx - r * 0.35, cy + r * 0.55, r * 0.35, r * 0.26, -0.4)
        draw.paint(c, INK, 0)
        c.move_to(cx - r * 0.05, cy + r * 0.5)
        c.line_to(cx - r * 0.05, cy - r * 0.8)
        c.curve_to(cx + r * 0.3, cy - r * 0.5, cx + r * 0.6, cy - r * 0.5, cx + r * 0.55,
                   cy - r * 0.1)
        draw.stroke(c, INK, 5)
    elif kind == "voice":
        draw.ellipse(c, cx, cy, r * 0.9, r * 0.7)
        c.move_to(cx - r * 0.4, cy + r * 0.55)
        c.line_to(cx - r * 0.7, cy + r)
        c.line_to(cx + r * 0.05, cy + r * 0.65)
        draw.paint(c, WHITE, 3)
        for i in range(3):
            draw.circle(c, cx - r * 0.4 + i * r * 0.4, cy, r * 0.1)
            draw.colour(c, INK)
            c.fill()
    elif kind == "vibe":
        draw.rounded_rect(c, cx - r * 0.4, cy - r * 0.8, r * 0.8, r * 1.6, r * 0.2)
        draw.paint(c, rgb("#b8c0d8"), 3)
        for sx in (-1, 1):
            for k in (1, 2):
                c.move_to(cx + sx * (r * 0.5 + k * r * 0.22), cy - r * 0.35)
                c.line_to(cx + sx * (r * 0.6 + k * r * 0.22), cy)
                c.line_to(cx + sx * (r * 0.5 + k * r * 0.22), cy + r * 0.35)
                draw.stroke(c, INK, 3)


def menu_button(c, w, h, text, icon):
    draw.rounded_rect(c, 4, 4, w - 8, h - 8, 18)
    draw.paint(c, CREAM, 4)
    draw.rounded_rect(c, 10, 10, w - 20, h * 0.58, 14)
    draw.paint(c, {"gear": COLOURS["blue"][1], "wax": COLOURS["yellow"][1],
                   "hair": COLOURS["mint"][1], "gift": COLOURS["pink"][1]}[icon], 0)
    draw_icon(c, icon, w / 2, 10 + h * 0.29, w * 0.26)
    draw.text(c, text, w / 2, h - 24, 17, INK, draw.ROUND, None, 0, w - 14)


def menu_panel(c, w, h):
    """The drawer that slides up with the four menu buttons (their spots at y = 162)."""
    draw.rounded_rect(c, 6, 34, w - 12, h + 40, 44)
    draw.paint(c, rgb("#ffc2da"), 5)
    draw.rounded_rect(c, 22, 50, w - 44, h, 34)
    draw.paint(c, rgb("#fff4f8"), 4)
    draw.dots_pattern(c, w, h, rgb("#ffe3ee"), 6, 34)
    # the handle tab on top
    draw.rounded_rect(c, w / 2 - 90, 4, 180, 50, 25)
    draw.paint(c, rgb("#ff9fc4"), 5)
    draw.text(c, "メニュー", w / 2, 29, 28, WHITE, draw.ROUND, INK, 5)
    # a soft seat under each button
    for x in (122, 225.5, 324.5, 527):
        draw.rounded_rect(c, x - 53, h - 162 - 66, 106, 132, 24)
        draw.colour(c, rgb("#ffd9e8"))
        c.fill()
    draw.rounded_rect(c, 425.5 - 50, h - 162 - 40, 100, 80, 24)
    draw.colour(c, rgb("#ffe9f1"))
    c.fill()
    draw.heart(c, 425.5, h - 162, 40)
    draw.paint(c, rgb("#ffb3cf"), 3)
    for i in range(7):
        draw.heart(c, 60 + i * 87, h - 30, 18)
        draw.colour(c, rgb("#ffb3cf"))
        c.fill()


def lock_mark(c, w, h):
    """Over a locked car's window: a grey veil and a padlock."""
    draw.circle(c, w / 2, h / 2, w / 2 - 8)
    draw.colour(c, (0.35, 0.32, 0.4), 0.45)
    c.fill()
    cx, cy = w / 2, h / 2 + 12
    c.arc(cx, cy - 22, 24, math.pi, 0)
    draw.stroke(c, INK, 16)
    c.arc(cx, cy - 22, 24, math.pi, 0)
    draw.stroke(c, rgb("#c9c4cf"), 9)
    draw.rounded_rect(c, cx - 38, cy - 20, 76, 58, 12)
    draw.paint(c, GOLD, 5)
    draw.circle(c, cx, cy + 4, 8)
    draw.paint(c, INK, 0)
    c.rectangle(cx - 3, cy + 4, 6, 18)
    draw.paint(c, INK, 0)


def now_mark(c, w, h):
    """Marks the car being played: a ribbon with a star across the top of the window, clear of the
    car's number in its lower corner."""
    draw.rounded_rect(c, 6, 10, w - 12, 46, 20)
    draw.paint(c, rgb("#ff7fb0"), 4)
    draw.text(c, "プレイ中", w / 2 - 12, 33, 26, WHITE, draw.ROUND, INK, 4)
    draw.rounded_star(c, w - 26, 33, 18, 9)
    draw.paint(c, GOLD, 4)


def slot_frame(c, w, h, state):
    if state == "owned":
        fill, ring = rgb("#fff8e6"), GOLD
    elif state == "open":
        fill, ring = rgb("#f4f0fa"), rgb("#c3aef0")
    else:
        fill, ring = rgb("#c9c4cf"), rgb("#8f8a99")
    draw.rounded_rect(c, 5, 5, w - 10, h - 10, 28)
    draw.paint(c, ring, 5)
    draw.rounded_rect(c, 16, 16, w - 32, h - 32, 20)
    draw.paint(c, fill, 3)
    if state == "owned":
        for x, y in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
            draw.rounded_star(c, x, y, 12, 6)
            draw.paint(c, GOLD_DARK, 2)
    elif state == "open":
        draw.text(c, "？", w / 2, h / 2, 70, rgb("#c3aef0"), draw.HEAVY, WHITE, 6)
    else:
        lock_small(c, w / 2, h / 2, 1.0)


def lock_small(c, cx, cy, k):
    c.arc(cx, cy - 14 * k, 18 * k, math.pi, 0)
    draw.stroke(c, INK, 12 * k)
    c.arc(cx, cy - 14 * k, 18 * k, math.pi, 0)
    draw.stroke(c, WHITE, 6 * k)
    draw.rounded_rect(c, cx - 28 * k, cy - 12 * k, 56 * k, 44 * k, 9 * k)
    draw.paint(c, rgb("#a8a2b2"), 4)
    draw.circle(c, cx, cy + 6 * k, 6 * k)
    draw.paint(c, INK, 0)


def title_frame(c, w, h):
    draw.rounded_rect(c, 6, 10, w - 12, h - 20, 40)
    draw.paint(c, rgb("#fff4f8"), 5)
    draw.rounded_rect(c, 18, 22, w - 36, h - 44, 30)
    c.set_dash([10, 8])
    draw.stroke(c, rgb("#f7a8c8"), 4)
    c.set_dash([])
    for x, y in ((26, 26), (w - 26, 26), (26, h - 26), (w - 26, h - 26)):
        draw.heart(c, x, y, 26)
        draw.paint(c, rgb("#ff9fc4"), 3)


def reward_button(c, w, h, reward):
    fill, light = (COLOURS["yellow"] if reward == 1 else (LOVE, LOVE_LIGHT))
    draw.rounded_rect(c, 6, 14, w - 12, h - 20, 36)
    draw.paint(c, draw_dark(fill), 5)
    draw.rounded_rect(c, 6, 6, w - 12, h - 20, 36)
    draw.paint(c, fill, 5)
    draw.rounded_rect(c, 20, 14, w - 40, 30, 15)
    draw.colour(c, light, 0.9)
    c.fill()
    # a gift box with a ribbon on the left, the title on the right
    gx, gy = 80, h / 2 - 2
    draw.rounded_rect(c, gx - 42, gy - 22, 84, 62, 8)
    draw.paint(c, WHITE, 4)
    c.rectangle(gx - 8, gy - 22, 16, 62)
    draw.paint(c, RED if reward == 1 else rgb("#ff5f9a"), 3)
    for sx in (-1, 1):
        draw.ellipse(c, gx + sx * 18, gy - 32, 18, 11, sx * 0.4)
        draw.paint(c, RED if reward == 1 else rgb("#ff5f9a"), 3)
    # no number: a member's first reward picture is not "reward 2", whichever button it is under
    title = "ごほうび" if reward == 1 else "ラブラブ"
    sub = "ふつうステージ" if reward == 1 else "ラブラブステージ"
    draw.text(c, title, w / 2 + 50, h / 2 - 22, 44, WHITE, draw.ROUND, INK, 6, w - 170)
    draw.text(c, sub, w / 2 + 50, h / 2 + 30, 26, INK, draw.ROUND, None, 0, w - 170)
    if reward == 2:
        draw.heart(c, w - 34, 34, 30)
        draw.paint(c, rgb("#ff5f9a"), 3)


def reward_lock(c, w, h):
    """Laid over a locked reward button; the game writes what unlocks it on top."""
    draw.rounded_rect(c, 4, 4, w - 8, h - 8, 40)
    draw.colour(c, rgb("#e9efe9"), 0.95)
    c.fill_preserve()
    draw.stroke(c, INK, 4)
    c.set_dash([12, 10])
    draw.rounded_rect(c, 16, 16, w - 32, h - 32, 30)
    draw.stroke(c, rgb("#9fbfa6"), 4)
    c.set_dash([])
    # Small and in the top corners: the unlock text, up to three centred lines, fills the middle.
    lock_small(c, 34, 42, 0.6)
    lock_small(c, w - 34, 42, 0.6)


def switch(c, w, h, on):
    track = rgb("#8fdcb6") if on else rgb("#c9c4cf")
    draw.rounded_rect(c, 4, 6, w - 8, h - 12, (h - 12) / 2)
    draw.paint(c, track, 4)
    knob_x = w - h / 2 - 2 if on else h / 2 + 2
    draw.text(c, "ON" if on else "OFF", w * 0.36 if on else w * 0.64, h / 2, 26, WHITE,
              draw.HEAVY, INK, 4)
    draw.circle(c, knob_x, h / 2, h / 2 - 10)
    draw.paint(c, WHITE, 4)


def setting_balloon(c, w, h, text, icon):
    # 12 clear rows above and below keep the lowest balloon off the panel's border.
    draw.rounded_rect(c, 4, 12, w - 28, h - 24, (h - 24) / 2)
    c.move_to(w - 30, h / 2 - 12)
    c.line_to(w - 4, h / 2)
    c.line_to(w - 30, h / 2 + 12)
    draw.paint(c, CREAM, 4)
    draw.circle(c, 52, h / 2, 32)
    draw.paint(c, COLOURS["pink"][1], 3)
    draw_icon(c, icon, 52, h / 2, 22)
    draw.text(c, text, (96 + w - 30) / 2, h / 2, 40, INK, draw.ROUND, None, 0, w - 140)


def arrow_button(c, w, h, direction, big):
    fill, light = COLOURS["yellow"] if big else COLOURS["pink"]
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 5
    draw.circle(c, cx, cy + 3, r)
    draw.paint(c, draw_dark(fill), 4)
    draw.circle(c, cx, cy - 1, r)
    draw.paint(c, fill, 4)
    s = -1 if direction == "left" else 1
    c.move_to(cx + s * r * 0.5, cy - 1)
    c.line_to(cx - s * r * 0.25, cy - r * 0.5 - 1)
    c.line_to(cx - s * r * 0.25, cy + r * 0.5 - 1)
    c.close_path()
    draw.paint(c, WHITE, 4)


def share_button(c, w, h, service):
    colours = {"tw": rgb("#7cc4f2"), "fb": rgb("#8da3e0"), "line": rgb("#7fd6a0")}
    labels = {"tw": "Tw", "fb": "FB", "line": "LINE"}
    cx, cy, r = w / 2, h / 2, w / 2 - 5
    draw.rounded_rect(c, 5, 8, w - 10, h - 10, 22)
    draw.paint(c, draw_dark(colours[service]), 4)
    draw.rounded_rect(c, 5, 4, w - 10, h - 10, 22)
    draw.paint(c, colours[service], 4)
    draw.ellipse(c, cx, cy - 12, r * 0.62, r * 0.38)
    c.move_to(cx - 10, cy + 2)
    c.line_to(cx - 16, cy + 14)
    c.line_to(cx + 2, cy + 4)
    draw.paint(c, WHITE, 3)
    draw.text(c, labels[service], cx, cy + 24, 22, WHITE, draw.HEAVY, INK, 4, w - 16)
