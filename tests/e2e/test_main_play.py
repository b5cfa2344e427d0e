"""A first game from the title to the hit: a bot closes the tutorial, then pushes the pick deeper
step by step and at every depth sweeps its angle from one limit to the other with drags around the
pivot, until navigation hands over to the pull-out game. The ear then hurts 10, on disk."""

import math
import os
import plistlib
import queue
import tempfile
import unittest

import mimirun

# The title's hand-over, as a new player's first start reaches it.
TO_MAIN = ["wait 4.1", "tap 320 220", "wait 2.5", "tap 320 568", "wait 1.6"]
# The walk-in, the face and the tabs take 5.1 s, the tutorial opens in 0.4 s. Its picture (550 × 780)
# sits in the middle of the screen: the right arrow at (466.5, 235), the close button at (320, 234.5).
CLOSE_TUTORIAL = ["wait 6", "tap 466.5 235", "wait 0.3", "tap 466.5 235", "wait 0.3", "tap 320 234.5",
                  "wait 0.5"]

PIVOT = (356.0, 320.0)
# The finger holds the stick this far from the pivot while it sweeps the angle.
SWEEP_RADIUS = 120.0
DEGREES_PER_FRAME = 1.5
# -45 .. -285: the hit window is 28 deep. Each pass sweeps from one angle limit to the other, but the
# first starts upright and covers only one side, so the first depth goes twice.
DEPTHS = [-45.0] + [-45.0 - 20.0 * k for k in range(13)]
TREASURE = "[[[[[引き抜き画面に遷移]]]]]]"
# The main-menu tab (half off the right edge, 100 lower on this tall screen) and, once the menu has
# opened, its close button at the left.
MENU_ROUND_TRIP = ["tap 600 982", "wait 0.7", "tap 60 310", "wait 0.8"]


def finger(angle, radius):
    a = math.radians(angle)
    return "%.3f %.3f" % (PIVOT[0] + radius * math.sin(a), PIVOT[1] + radius * math.cos(a))


class Bot:
    """Knows where the pick stands, because it made every move itself."""

    def __init__(self):
        self.angle = 0.0
        self.insert = 0.0
        self.sweep_to = -50.0

    def pass_at(self, depth):
        """One touch: down on the stick, in along it to `depth`, then round to the far angle limit."""
        lines = []
        start = SWEEP_RADIUS + (self.insert - depth)
        lines.append("down " + finger(self.angle, start))
        lines.append("frames 1")
        lines.append("move " + finger(self.angle, SWEEP_RADIUS))
        lines.append("frames 1")
        self.insert = depth
        step = DEGREES_PER_FRAME if self.sweep_to > self.angle else -DEGREES_PER_FRAME
        while abs(self.sweep_to - self.angle) > 1e-6:
            if abs(self.sweep_to - self.angle) < abs(step):
                self.angle = self.sweep_to
            else:
                self.angle += step
            lines.append("move " + finger(self.angle, SWEEP_RADIUS))
            lines.append("frames 1")
        lines.append("up " + finger(self.angle, SWEEP_RADIUS))
        lines.append("frames 1")
        self.sweep_to = -self.sweep_to
        return lines


class MainPlay(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-main-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def after_pass(self, run):
        """Opens and closes the main menu, which stops and restarts the game: "StartGame" then says
        the program has carried out the pass without a hit. After a hit the tab no longer answers and
        navigation's line comes instead. Returns whether it was the hit."""
        for line in MENU_ROUND_TRIP:
            run.send(line)
        while True:
            try:
                line = run.lines.get(timeout=mimirun.HANG_GUARD_SECONDS)
            except queue.Empty:
                self.fail("neither a restart nor a hit (hang guard)")
            self.assertIsNotNone(line, "the program ended early")
            run.log.append(line)
            if line == "StartGame":
                return False
            if TREASURE in line:
                return True

    def test_a_bot_finds_the_hidden_target(self):
        with mimirun.Driver(self.data, seed=1) as run:
            for line in TO_MAIN + CLOSE_TUTORIAL:
                run.send(line)
            run.expect("StartGame")
            bot = Bot()
            found = False
            for depth in DEPTHS:
                for line in bot.pass_at(depth):
                    run.send(line)
                if self.after_pass(run):
                    found = True
                    break
            run.send("wait 0.5")
            run.send("quit")
            self.assertEqual(0, run.finish())
        log = run.log
        self.assertTrue(found, "no hit over the whole sweep:\n" + "\n".join(log[-40:]))
        stop = log.index("StopGame")
        self.assertLess(stop, log.index(TREASURE))
        self.assertLess(log.index(TREASURE), log.index("[addMimiPain]"))
        self.assertEqual(1, log.count(TREASURE))
        with open(os.path.join(self.data, "Mimi_data_game"), "rb") as f:
            game = plistlib.load(f)
        self.assertEqual("10", game["MimiPain"])
        with open(os.path.join(self.data, "Mimi_data_main"), "rb") as f:
            main = plistlib.load(f)
        self.assertEqual("1", main["PlayStageNum"])
        # Bit 0: the first tutorial; the pull-out may already have marked its own manual (bit 1).
        self.assertEqual(1, int(main["ShowManual"]) & 1, "the first tutorial is marked as shown")


if __name__ == "__main__":
    unittest.main()
