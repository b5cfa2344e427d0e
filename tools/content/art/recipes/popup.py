"""Popup boards: the large board, the item board, the guide board and the message box frame."""
import draw
from palette import INK, WHITE, CREAM, rgb


def board(c, w, h, fill, trim, ribbon=None):
    draw.rounded_rect(c, 6, 10, w - 12, h - 14, 40)
    draw.paint(c, trim, 6)
    draw.rounded_rect(c, 20, 22, w - 40, h - 40, 30)
    draw.paint(c, fill, 4)
    draw.dots_pattern(c, w, h, WHITE, 0, 1)  # keeps the path empty
    for x, y in ((34, 34), (w - 34, 34), (34, h - 34), (w - 34, h - 34)):
        draw.heart(c, x, y, 22)
        draw.paint(c, rgb("#ff9fc4"), 3)
    if ribbon:
        draw.rounded_rect(c, w / 2 - 150, 0, 300, 54, 27)
        draw.paint(c, rgb("#ff9fc4"), 5)
        draw.text(c, ribbon, w / 2, 27, 30, WHITE, draw.ROUND, INK, 5)


def large(c, w, h):
    board(c, w, h, CREAM, rgb("#b9dcf5"))


def iteminfo(c, w, h):
    board(c, w, h, CREAM, rgb("#ffd88a"))
    # a soft spotlight behind the item picture (at 300..310, 450..514 from the bottom)
    draw.circle(c, w / 2, h - 514, 150)
    draw.colour(c, rgb("#fff0c8"))
    c.fill()


def guide(c, w, h):
    board(c, w, h, rgb("#fff8fb"), rgb("#f7a8c8"), "あそびかた")


def msgbox(c, w, h):
    """Stretched with the cap insets (20, 20, 500, 250): all detail stays in the 20-pixel border."""
    draw.rounded_rect(c, 3, 3, w - 6, h - 6, 17)
    draw.paint(c, rgb("#ffd9e8"), 4)
    draw.rounded_rect(c, 12, 12, w - 24, h - 24, 10)
    draw.paint(c, WHITE, 2.5)
    draw.rounded_rect(c, 20, 20, w - 40, 6, 3)
    draw.colour(c, rgb("#fff1f6"))
    c.fill()
