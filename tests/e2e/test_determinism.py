"""The same seed and the same script give the same run, byte for byte: the log, the save files and
the screenshot. A bot plays a first game through a pipe (the tutorial, a hit, a won pull-out, the
collection, some wandering) while its script is recorded; the script is then played again from a
file, as a kept soak or play-through script is replayed."""

import os
import random
import tempfile
import unittest

import mimirun
import playkit
from playkit import Session

SEED = 5
SHOT = "end.png"
# Taps and waits after the collection, from a fixed random source.
WANDER_STEPS = 25


def files_in(folder):
    """Every file below `folder` by its relative path, with its bytes."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def wander(rng):
    """Taps on the main game's tabs, their close buttons and anywhere, with waits between."""
    places = [playkit.MAIN_TAB, playkit.MAIN_MENU_CLOSE, playkit.STAGE_TAB, playkit.STAGE_MENU_CLOSE]
    lines = []
    for _ in range(WANDER_STEPS):
        if rng.random() < 0.5:
            lines.append(rng.choice(places))
        else:
            lines.append("tap %.1f %.1f" % (rng.uniform(0, 640), rng.uniform(0, playkit.HEIGHT)))
        lines.append("wait %.2f" % rng.uniform(0.1, 1.5))
    return lines


class Determinism(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-determinism-")

    def tearDown(self):
        self.scratch.cleanup()

    def fresh(self):
        """The data folder and working folder of a run; both runs use the same paths, as the log names
        them."""
        data, cwd = os.path.join(self.scratch.name, "data"), os.path.join(self.scratch.name, "cwd")
        os.makedirs(data)
        os.makedirs(cwd)
        return data, cwd

    def keep(self, folder, name):
        kept = os.path.join(self.scratch.name, name)
        os.rename(folder, kept)
        return kept

    def play_first(self, data, cwd):
        """Plays through a pipe, reacting to the log; returns the script sent and the log."""
        with Session(self, data, SEED, cwd=cwd) as run:
            run.to_main(tutorial=True)
            playkit.PullBot(run).win()
            run.send("wait 2", playkit.RESULT_OK)
            screen = run.until(playkit.LIST_SCREEN, playkit.HAIR_SCREEN)
            run.send("wait 6", playkit.BACK_BUTTONS["list" if screen == playkit.LIST_SCREEN else "hair"])
            run.expect(playkit.MAIN_SCREEN)
            run.send("wait 3")
            run.send(*wander(random.Random(SEED)))
            run.send("screenshot " + SHOT)
            self.assertEqual(0, run.finish())
            return run.script, run.args, run.log

    def test_a_replayed_script_gives_the_same_log_saves_and_screenshot(self):
        data, cwd = self.fresh()
        script, args, first_log = self.play_first(data, cwd)
        self.assertIn(playkit.RESULT_SCREEN, "\n".join(first_log), "the run reaches the pull-out's prize")
        first_data, first_cwd = self.keep(data, "data1"), self.keep(cwd, "cwd1")

        script_file = os.path.join(self.scratch.name, "run.script")
        with open(script_file, "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        second_data, second_cwd = self.fresh()
        second = mimirun.run_args(mimirun.base_args(second_data, extra=args) + ["--script", script_file],
                                  cwd=second_cwd)
        self.assertEqual(0, second.returncode, second.stderr)

        self.maxDiff = None
        self.assertEqual(first_log, second.log)
        first_saves, second_saves = files_in(first_data), files_in(second_data)
        self.assertTrue(first_saves, "the run leaves save files")
        self.assertEqual(sorted(first_saves), sorted(second_saves))
        for name in first_saves:
            self.assertEqual(first_saves[name], second_saves[name], "save file %s differs" % name)
        first_shot, second_shot = files_in(first_cwd), files_in(second_cwd)
        self.assertIn(SHOT, first_shot)
        self.assertEqual(first_shot[SHOT], second_shot.get(SHOT), "the screenshots differ")


if __name__ == "__main__":
    unittest.main()
