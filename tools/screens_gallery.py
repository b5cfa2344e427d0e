#!/usr/bin/python3
"""Remakes docs/screens/: one picture of every screen at a tall and a 4:3 screen shape, taken from
headless scripted runs of mimi, scaled to 320 pixels wide, with an index page (docs/screens/README.md).

    /usr/bin/python3 tools/screens_gallery.py [MIMI]     # MIMI defaults to build/bin/mimi

Run it again whenever a screen changes. Two runs per shape: a new player's start (information page,
title, tutorial, back key, menus and the screens they open), then a game with some ear pain played
through a pull-out to the result. The pull-out is won by the play-through tests' bots
(tests/e2e/playkit.py), which know where the pick and the course are.
"""

import os
import shutil
import sys
import tempfile

import cairo

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "e2e"))
WIDTH = 320
SHAPES = ("640x1136", "768x1024")

# (file name, caption) in the order the index shows them.
SCREENS = [
    ("info", "The information page at start-up"),
    ("title", "The title"),
    ("tutorial", "The first game's tutorial"),
    ("question", "The back key's question over the tutorial"),
    ("main", "The main game"),
    ("main_menu", "The main menu"),
    ("stage_menu", "The stage menu (the train of members)"),
    ("config", "Settings"),
    ("list", "The ear-wax collection"),
    ("hair", "The ear-hair collection"),
    ("reward", "Rewards"),
    ("pain", "The main game with ear pain"),
    ("pullout", "A pull-out"),
    ("result", "The result"),
]


class Layout:
    """Where the buttons are at one shape. Design units are 640 wide and 1136 or 960 high; popups sit
    in the middle, the main game's tabs hang from the top (100 lower on a tall screen), the rest
    stands on the bottom edge."""

    def __init__(self, shape):
        width, height = (int(n) for n in shape.split("x"))
        self.short = width / height > 0.6095
        self.middle = -88 if self.short else 0
        self.top = -76 if self.short else 0

    def centred(self, x, y):
        return "tap %g %g" % (x, y + self.middle)

    def hanging(self, x, y):
        return "tap %g %g" % (x, y + self.top)


def first_start(playkit, layout, shot):
    """A new player: the information page, the title, the tutorial, the back key, the menus."""
    return (["wait 4.1", shot("info"), layout.centred(320, 220), "wait 2.5", shot("title"),
             layout.centred(320, 568), "wait 7.6", shot("tutorial"), "key back", "wait 0.6",
             shot("question"), layout.centred(185, 494), "wait 0.5",
             layout.centred(466.5, 235), "wait 0.3", layout.centred(466.5, 235), "wait 0.3",
             layout.centred(320, 234.5), "wait 1.5", shot("main"),
             layout.hanging(600, 982), "wait 0.8", shot("main_menu"), playkit.MAIN_MENU_CLOSE, "wait 1",
             layout.hanging(600, 882), "wait 2.6", shot("stage_menu"), playkit.STAGE_MENU_CLOSE, "wait 1"]
            + [line for name in ("config", "list", "hair", "reward")
               for line in (layout.hanging(600, 982), "wait 0.7", playkit.MENU_BUTTONS[name], "wait 3.5",
                            shot(name), playkit.BACK_BUTTONS[name], "wait 4")]
            + ["quit"])


class Quiet:
    """What playkit's session asks of a test, for a tool: a failure stops the tool."""

    def fail(self, message):
        raise SystemExit("gallery run failed: " + message)

    def assertEqual(self, first, second, message=""):
        if first != second:
            self.fail("%r != %r %s" % (first, second, message))

    def id(self):
        return "gallery.run"


def pain_and_pullout(playkit, shape, layout, data, shot):
    """A game of the third member with 30 ear pain, its pull-out and the result."""
    playkit.write_saves(data, {"ShowManual": "7", "PlayStageNum": "3"}, {"MimiPain": "30", "KusoTime": str(playkit.CLOCK)})
    playkit.HEIGHT = 960 if layout.short else 1136
    with playkit.Session(Quiet(), data, seed=3, extra=["--screen", shape]) as run:
        run.send("wait 4.1", layout.centred(320, 220), "wait 2.5", layout.centred(320, 568), "wait 7.6")
        run.expect(playkit.START_GAME)
        run.send(shot("pain"))
        bot = playkit.PullBot(run, stage=3, manual_pending=False)
        bot.hits.ROUND_TRIP = ["wait 0.8", layout.hanging(600, 982), "wait 0.7", playkit.MAIN_MENU_CLOSE,
                               "wait 0.8"]
        bot.margin = 400.0 if layout.short else bot.margin
        bot.enter()
        run.send(shot("pullout"))
        bot.win(entered=True)
        run.send("wait 2", shot("result"))
        run.finish()


def scaled(source, target):
    picture = cairo.ImageSurface.create_from_png(source)
    factor = WIDTH / picture.get_width()
    small = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, round(picture.get_height() * factor))
    context = cairo.Context(small)
    context.scale(factor, factor)
    context.set_source_surface(picture, 0, 0)
    context.get_source().set_filter(cairo.FILTER_BEST)
    context.paint()
    small.write_to_png(target)


def index_page(out):
    lines = ["# Screens", "",
             "Every screen at a tall phone's shape (%s) and at 4:3 (%s), as the headless game draws them."
             % SHAPES, "Remade by `tools/screens_gallery.py`; run it again whenever a screen changes.", "",
             "| Screen | %s | %s |" % SHAPES, "| --- | --- | --- |"]
    for name, caption in SCREENS:
        cells = ['<img src="%s_%s.png" width="160" alt="%s at %s">' % (name, shape, caption, shape)
                 for shape in SHAPES]
        lines.append("| %s | %s |" % (caption, " | ".join(cells)))
    with open(os.path.join(out, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    mimi = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build", "bin", "mimi"))
    os.environ["MIMI"] = mimi
    import mimirun
    import playkit

    out = os.path.join(TOP, "docs", "screens")
    with tempfile.TemporaryDirectory(prefix="mimi-gallery-") as work:
        for shape in SHAPES:
            layout = Layout(shape)
            extra = ["--screen", shape, "--clock", str(playkit.CLOCK)]

            def shot(name, shape=shape):
                return "screenshot %s" % os.path.join(work, "%s_%s.png" % (name, shape))

            result = mimirun.run("\n".join(first_start(playkit, layout, shot)) + "\n",
                                 data_dir=os.path.join(work, "new-" + shape), seed=1, extra=extra)
            if result.returncode != 0:
                raise SystemExit("gallery run failed at %s: %s" % (shape, result.stderr))
            pain_and_pullout(playkit, shape, layout, os.path.join(work, "pain-" + shape), shot)
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        for name, _ in SCREENS:
            for shape in SHAPES:
                scaled(os.path.join(work, "%s_%s.png" % (name, shape)),
                       os.path.join(out, "%s_%s.png" % (name, shape)))
    index_page(out)
    print("wrote", out)


if __name__ == "__main__":
    main()
