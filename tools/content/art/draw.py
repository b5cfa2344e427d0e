"""Small drawing kit on top of cairo: the shapes and strokes every recipe shares.

The style of the set lives here: flat pastel fills, one ink colour for the outlines, round joins,
soft highlight marks. Coordinates are cairo's (origin top left, y down) unless a helper says so.
"""
import math
import random

import cairo

from palette import INK, WHITE

ROUND = "MotoyaLMaru"  # the game's own rounded face, from fonts-motoya-l-maruberi
HEAVY = "Noto Sans CJK JP"  # bold weight, from fonts-noto-cjk


def surface(w, h):
    """A transparent ARGB surface and a context with round joins and caps."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def rng(*key):
    """A random source seeded from the key, so every picture comes out the same on every run."""
    return random.Random("|".join(str(k) for k in key))


def colour(c, rgb, alpha=1.0):
    c.set_source_rgba(rgb[0], rgb[1], rgb[2], alpha)


def paint(c, fill, line=4.0, ink=INK, alpha=1.0):
    """Fills the current path and outlines it in ink; line 0 means no outline."""
    if line > 0 and alpha >= 1.0:
        # The outline goes under the fill at twice the width: shapes made of several overlapping
        # parts get one clean outer edge.
        colour(c, ink)
        c.set_line_width(line * 2)
        c.stroke_preserve()
        colour(c, fill)
        c.fill()
    elif line > 0:
        colour(c, fill, alpha)
        c.fill_preserve()
        colour(c, ink)
        c.set_line_width(line)
        c.stroke()
    else:
        colour(c, fill, alpha)
        c.fill()


def stroke(c, rgb, line=4.0, alpha=1.0):
    colour(c, rgb, alpha)
    c.set_line_width(line)
    c.stroke()


def rounded_rect(c, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def ellipse(c, cx, cy, rx, ry, angle=0.0):
    c.save()
    c.translate(cx, cy)
    c.rotate(angle)
    c.scale(max(rx, 0.01), max(ry, 0.01))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def circle(c, cx, cy, r):
    c.new_sub_path()
    c.arc(cx, cy, r, 0, 2 * math.pi)


def star(c, cx, cy, r_out, r_in=None, points=5, rotation=-math.pi / 2):
    r_in = r_out * 0.45 if r_in is None else r_in
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        (c.move_to if i == 0 else c.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    c.close_path()


def rounded_star(c, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    """A star whose tips are soft, made of curves through the inner points."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    n = len(pts)
    mid = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
           for i in range(n)]
    c.move_to(*mid[-1])
    for i in range(n):
        c.curve_to(pts[i][0], pts[i][1], pts[i][0], pts[i][1], *mid[i])
    c.close_path()


def heart(c, cx, cy, size):
    """A heart of the given width, centred on (cx, cy)."""
    s = size / 2.0
    c.move_to(cx, cy + s * 0.9)
    c.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45)
    c.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    c.close_path()


def blob(c, cx, cy, r, bumps=7, depth=0.12, phase=0.0, squash=1.0, seed=None):
    """A soft round lump with gentle bumps: wax, fluff, clouds, bushes."""
    rnd = random.Random(seed) if seed is not None else None
    steps = 72
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        k = 1.0 + depth * math.sin(bumps * a + phase)
        if rnd is not None:
            k += depth * 0.5 * math.sin(3 * a + rnd.random() * 6.28) * 0.5
        x = cx + r * k * math.cos(a)
        y = cy + r * k * math.sin(a) * squash
        (c.move_to if i == 0 else c.line_to)(x, y)
    c.close_path()


def cloud(c, cx, cy, w, h):
    """A flat cartoon cloud within w x h around (cx, cy)."""
    rx, ry = w / 2.0, h / 2.0
    parts = [(-0.55, 0.25, 0.42), (-0.15, -0.15, 0.55), (0.35, -0.05, 0.48), (0.6, 0.3, 0.38),
             (0.05, 0.35, 0.45)]
    for dx, dy, r in parts:
        ellipse(c, cx + dx * rx, cy + dy * ry, r * rx, r * ry * 1.25)


def flower(c, cx, cy, r, petals, petal_rgb, centre_rgb, line=2.5):
    for i in range(petals):
        a = 2 * math.pi * i / petals
        ellipse(c, cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, r * 0.5, r * 0.34,
                a)
        paint(c, petal_rgb, line)
    circle(c, cx, cy, r * 0.32)
    paint(c, centre_rgb, line)


def sparkle(c, cx, cy, r, rgb=WHITE, alpha=1.0):
    """A four-pointed glint."""
    c.move_to(cx, cy - r)
    c.curve_to(cx + r * 0.15, cy - r * 0.15, cx + r * 0.15, cy - r * 0.15, cx + r, cy)
    c.curve_to(cx + r * 0.15, cy + r * 0.15, cx + r * 0.15, cy + r * 0.15, cx, cy + r)
    c.curve_to(cx - r * 0.15, cy + r * 0.15, cx - r * 0.15, cy + r * 0.15, cx - r, cy)
    c.curve_to(cx - r * 0.15, cy - r * 0.15, cx - r * 0.15, cy - r * 0.15, cx, cy - r)
    c.close_path()
    colour(c, rgb, alpha)
    c.fill()


def shine(c, x, y, w, h, alpha=0.55):
    """The white highlight stroke on a rounded surface."""
    c.save()
    ellipse(c, x, y, w, h, -0.5)
    colour(c, WHITE, alpha)
    c.fill()
    c.restore()


def font(c, face=ROUND, size=30, bold=False):
    weight = cairo.FONT_WEIGHT_BOLD if bold or face == HEAVY else cairo.FONT_WEIGHT_NORMAL
    c.select_font_face(face, cairo.FONT_SLANT_NORMAL, weight)
    c.set_font_size(size)


def require_glyphs(c, s, face):
    """Stops the build on a character the face lacks: cairo would draw an empty box for it."""
    glyphs = c.get_scaled_font().text_to_glyphs(0, 0, s.replace("\n", ""), False)
    missing = [ch for ch, g in zip(s.replace("\n", ""), glyphs) if g.index == 0]
    if missing:
        raise SystemExit("%r: %s has no glyph for %s" % (s, face, " ".join(missing)))


# The boxes of the lines text() draws, in device pixels (x, y, w, h from the top left), for the
# picture being drawn: generate.py lists them, and the screen tests check that nothing covers them.
TEXT_BOXES = []


def note_text_box(c, x, y, ext):
    corners = [c.user_to_device(x + ext.x_bearing + dx, y + ext.y_bearing + dy)
               for dx in (0, ext.width) for dy in (0, ext.height)]
    xs, ys = [p[0] for p in corners], [p[1] for p in corners]
    TEXT_BOXES.append((min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))


def text(c, s, cx, cy, size, fill, face=ROUND, edge=None, edge_width=0.0, max_width=None,
         line_gap=1.15):
    """Centred text, one or more lines ("\n"), with an optional outline behind the fill.

    The size shrinks to keep the widest line within max_width."""
    lines = s.split("\n")
    font(c, face, size)
    require_glyphs(c, s, face)
    if max_width:
        widest = max(c.text_extents(line).x_advance for line in lines)
        if widest > max_width:
            size = size * max_width / widest
            font(c, face, size)
    ascent, descent = c.font_extents()[0:2]
    step = size * line_gap
    top = cy - step * (len(lines) - 1) / 2.0
    for i, line in enumerate(lines):
        ext = c.text_extents(line)
        x = cx - ext.x_advance / 2.0
        y = top + i * step + (ascent - descent) / 2.0
        c.move_to(x, y)
        c.text_path(line)
        if line.strip():
            note_text_box(c, x, y, ext)
        if edge is not None and edge_width > 0:
            colour(c, edge)
            c.set_line_width(edge_width)
            c.stroke_preserve()
        colour(c, fill)
        c.fill()


def dots_pattern(c, w, h, rgb, r, gap, alpha=1.0, offset_rows=True):
    row = 0
    y = gap / 2.0
    while y < h + gap:
        x = gap / 2.0 + (gap / 2.0 if offset_rows and row % 2 else 0)
        while x < w + gap:
            circle(c, x, y, r)
            x += gap
        y += gap
        row += 1
    colour(c, rgb, alpha)
    c.fill()


def stripes(c, w, h, rgb, width, gap, alpha=1.0, vertical=True):
    x = 0.0
    while x < (w if vertical else h):
        if vertical:
            c.rectangle(x, 0, width, h)
        else:
            c.rectangle(0, x, w, width)
        x += width + gap
    colour(c, rgb, alpha)
    c.fill()


def background(c, w, h, rgb):
    c.rectangle(0, 0, w, h)
    colour(c, rgb)
    c.fill()
