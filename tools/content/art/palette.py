"""Colours of the whole picture set: one shared ink and paper, and one palette per member.

Each member keeps one main colour (clothes, cars, buttons, walls), one hair colour and style and one
accessory, so that the seven stay apart at a glance on every screen. Change a member here and every
picture of that member follows.
"""

import roster

INK = (0.33, 0.25, 0.31)  # outline colour of every shape
WHITE = (1.0, 1.0, 1.0)
CREAM = (1.0, 0.98, 0.92)
SKIN = (1.0, 0.88, 0.80)
SKIN_SHADE = (0.96, 0.74, 0.70)
CHEEK = (1.0, 0.66, 0.70)
EAR_HOLE = (0.55, 0.27, 0.30)
WAX = (0.93, 0.78, 0.45)
WAX_DARK = (0.80, 0.60, 0.30)
GOLD = (1.0, 0.84, 0.35)
GOLD_DARK = (0.88, 0.64, 0.18)
LOVE = (1.0, 0.62, 0.78)  # the LoveLove area's pink
LOVE_LIGHT = (1.0, 0.86, 0.92)
RED = (0.95, 0.36, 0.40)
BLUE_TEXT = (0.25, 0.45, 0.85)


def rgb(hex_text):
    """Turns "#rrggbb" into a cairo colour triple."""
    h = hex_text.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# hair_style: the silhouette drawn around the ear and on the small figures.
# accessory: what sits in the hair; see recipes/people.py for the shapes.
MEMBERS = {
    1: dict(main=rgb("#f9a8c8"), light=rgb("#fde1ec"), dark=rgb("#e07aa3"), hair=rgb("#7a4a3a"),
            hair_light=rgb("#a46a55"), hair_style="long", accessory="camellia", eyes=rgb("#6b3b2b"),
            theme="wa"),
    2: dict(main=rgb("#9fd3f5"), light=rgb("#dff1fd"), dark=rgb("#5aa7dc"), hair=rgb("#3b3f5c"),
            hair_light=rgb("#5d6287"), hair_style="bob", accessory="star", eyes=rgb("#2e4a80"),
            theme="space"),
    3: dict(main=rgb("#c8b1ef"), light=rgb("#ede4fb"), dark=rgb("#9a7dd6"), hair=rgb("#7d3b5c"),
            hair_light=rgb("#a25a7e"), hair_style="wavy", accessory="bow", eyes=rgb("#6a2f55"),
            theme="night"),
    4: dict(main=rgb("#ffe27a"), light=rgb("#fff5cc"), dark=rgb("#e8b93a"), hair=rgb("#c8733a"),
            hair_light=rgb("#e39a5e"), hair_style="ponytail", accessory="headband",
            eyes=rgb("#8a4a1a"), theme="sport"),
    5: dict(main=rgb("#a8e6c4"), light=rgb("#e0f7ea"), dark=rgb("#5fbf8e"), hair=rgb("#9c6b46"),
            hair_light=rgb("#c08e66"), hair_style="short", accessory="cap", eyes=rgb("#4a6b3a"),
            theme="rail"),
    6: dict(main=rgb("#ffc09a"), light=rgb("#ffe6d6"), dark=rgb("#f08e5a"), hair=rgb("#f2a4a0"),
            hair_light=rgb("#f8c6c2"), hair_style="buns", accessory="heart", eyes=rgb("#a04a4a"),
            theme="music"),
    7: dict(main=rgb("#b8c4e8"), light=rgb("#e6eaf8"), dark=rgb("#8090c8"), hair=rgb("#c9c6d6"),
            hair_light=rgb("#e6e4ee"), hair_style="side", accessory="catears", eyes=rgb("#5a5a8a"),
            theme="cat"),
    # Everyone together, on the last reward page and its stage icon.
    roster.EVERYONE: dict(main=rgb("#ffd1e8"), light=rgb("#fff0f7"), dark=rgb("#f08cbc"), hair=rgb("#8a6a5a"),
            hair_light=rgb("#b08e7e"), hair_style="short", accessory="crown", eyes=rgb("#6b3b2b"),
            theme="all"),
}


# How each member's face is built, beyond her colours, so that the seven differ in grey too:
# face: the outline (round, soft, slim, angular, chubby); eyes: round, big, narrow, sharp, sparkle,
# sleepy or glasses; brows: arch, thick, thin, short or droopy; mouth: smile, cat, grin, small or
# open; fringe: scallop, straight, spiky, swept or curl; ear: its size across and up about the
# opening, which stays where the pick goes in.
LOOKS = {
    1: dict(face="round", eyes="round", brows="arch", mouth="open", fringe="scallop", ear=(1.0, 1.0)),
    2: dict(face="soft", eyes="big", brows="thin", mouth="small", fringe="straight", ear=(0.94, 0.92)),
    3: dict(face="slim", eyes="narrow", brows="arch", mouth="small", fringe="swept", ear=(0.96, 1.08)),
    4: dict(face="angular", eyes="sharp", brows="thick", mouth="grin", fringe="spiky", ear=(1.08, 1.04)),
    5: dict(face="round", eyes="glasses", brows="short", mouth="smile", fringe="straight", ear=(1.0, 0.96)),
    6: dict(face="slim", eyes="sparkle", brows="thin", mouth="open", fringe="curl", ear=(1.02, 0.98)),
    7: dict(face="chubby", eyes="sleepy", brows="droopy", mouth="cat", fringe="scallop", ear=(0.92, 0.9)),
    roster.EVERYONE: dict(face="round", eyes="round", brows="arch", mouth="smile", fringe="scallop",
                          ear=(1.0, 1.0)),
}


def look(m):
    """The face shapes of member m, or of everyone (roster.EVERYONE)."""
    return LOOKS[m]


def member(m):
    """The palette of member m, or of everyone (roster.EVERYONE)."""
    return MEMBERS[m]


def mix(a, b, t):
    """Blends colour a towards b by t (0 = a, 1 = b)."""
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))
