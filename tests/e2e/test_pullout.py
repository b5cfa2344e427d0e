"""The pull-out game as a player meets it: a bot finds the hidden target (as in test_main_play), the
member's course opens with its manual on first play, and the pick is dragged out. With --seed the
course is the same on every run: a quick pull reaches the goal and the result screen; holding the
pick in the middle of the course lets a hair hit it, and the game goes back to the member with a
fail line."""

import os
import plistlib
import queue
import tempfile
import unittest

import mimirun
from test_main_play import CLOSE_TUTORIAL, DEPTHS, MENU_ROUND_TRIP, TO_MAIN, TREASURE, Bot

SEED = 1
TO_RESULT = "[[[[[ゲット画面に遷移]]]]]]"
TO_MAIN_GAME = "[[[[[メイン画面に遷移]]]]]]"
LOST = "[ヒット！引き抜き失敗！]"
# The pull-out's manual is the same three-page popup as the first tutorial: right arrow twice, close.
CLOSE_MANUAL = ["wait 1.5", "tap 466.5 235", "wait 0.3", "tap 466.5 235", "wait 0.3", "tap 320 234.5",
                "wait 1.2"]
# Finger travel upwards per frame of a quick pull.
PULL_STEP = 30


def quick_pull():
    """Four strokes from the bottom of the screen to near its top: far more than any course needs."""
    lines = []
    for _ in range(4):
        lines += ["down 320 100", "frames 1"]
        for y in range(100 + PULL_STEP, 1101, PULL_STEP):
            lines += ["move 320 %d" % y, "frames 1"]
        lines += ["up 320 1100", "frames 1"]
    return lines


def first_of(run, texts):
    """The next log line that contains any of `texts`; fails at the program's end or on a hang."""
    while True:
        try:
            line = run.lines.get(timeout=mimirun.HANG_GUARD_SECONDS)
        except queue.Empty:
            raise AssertionError("none of %r logged (hang guard)" % (texts,))
        if line is None:
            run.lines.put(None)
            raise AssertionError("the program ended before logging any of %r" % (texts,))
        run.log.append(line)
        if any(text in line for text in texts):
            return line


def sweep_until_hit(run):
    """Sweeps the pick at one depth after the other until navigation opens the pull-out; False when
    no depth hit."""
    bot = Bot()
    for depth in DEPTHS:
        for line in bot.pass_at(depth) + MENU_ROUND_TRIP:
            run.send(line)
        # A restart says the pass missed; navigation's line says it hit.
        if TREASURE in first_of(run, ["StartGame", TREASURE]):
            return True
    return False


class PullOut(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-pullout-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def reach_the_course(self, run):
        """Plays the main game until navigation opens the pull-out, then closes its manual."""
        for line in TO_MAIN + CLOSE_TUTORIAL:
            run.send(line)
        run.expect("StartGame")
        if not sweep_until_hit(run):
            self.fail("no hit over the whole sweep")
        run.expect("みみげ本数")
        for line in CLOSE_MANUAL:
            run.send(line)

    def test_a_quick_pull_reaches_the_result_screen(self):
        with mimirun.Driver(self.data, seed=SEED) as run:
            self.reach_the_course(run)
            for line in quick_pull():
                run.send(line)
            run.expect(TO_RESULT)
            run.send("wait 1")
            run.send("quit")
            self.assertEqual(0, run.finish())
        log = run.log
        self.assertEqual(1, log.count(TREASURE))
        self.assertLess(log.index(TREASURE), log.index(TO_RESULT))
        self.assertNotIn(LOST, log)
        self.assertEqual(1, log.count(TO_RESULT))
        with open(os.path.join(self.data, "Mimi_data_main"), "rb") as f:
            main = plistlib.load(f)
        self.assertEqual(2, int(main["ShowManual"]) & 2, "the pull-out's manual is marked as shown")

    def test_a_pick_held_in_the_way_is_hit_and_the_member_says_a_fail_line(self):
        with mimirun.Driver(self.data, seed=SEED) as run:
            self.reach_the_course(run)
            # Up to the ceiling and a little into the course, then the finger rests there.
            run.send("down 320 100")
            run.send("frames 1")
            run.send("move 320 400")
            run.send("frames 1")
            run.send("wait 40")
            run.expect(LOST)
            run.expect(TO_MAIN_GAME)
            run.expect("[Speak]失敗セリフ")
            run.send("wait 1")
            run.send("quit")
            self.assertEqual(0, run.finish())
        log = run.log
        lost = log.index(LOST)
        self.assertTrue(any("衝突！" in line for line in log[:lost]), "a hair or an obstacle hit the pick")
        self.assertLess(log.index(TREASURE), lost)
        self.assertLess(lost, log.index(TO_MAIN_GAME, lost))
        self.assertIn("Face:[失敗顔に変更]", log[lost:])
        self.assertNotIn(TO_RESULT, log)


if __name__ == "__main__":
    unittest.main()
