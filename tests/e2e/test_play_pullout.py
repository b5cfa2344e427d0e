"""Whole attempts played by bots: find the hidden target, pull the wax out through the course, take
the prize to its collection and back to the main game; the catches are then on disk. And a pull-out
lost on purpose, which returns to the main game with the fail face and records nothing."""

import os
import re
import tempfile
import unittest

import playkit
from playkit import Session

SEEDS = [2, 4, 5, 6, 9]
CATCHES = 2


def last_number(line, prefix):
    return int(re.search(re.escape(prefix) + r"\[(-?\d+)\]", line).group(1))


class Catch:
    """What one won attempt brought home, read from the log as it came."""

    def __init__(self, kind, value):
        self.kind = kind    # "weight", "piece" or "hair"
        self.value = value  # the weight's new all-member total, the piece's or the hair's index


class PullOut(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-pullout-")

    def tearDown(self):
        self.scratch.cleanup()

    def take_home(self, run, start):
        """From the result screen: OK, the collection's entry effects, back to the main game."""
        run.send("wait 2", playkit.RESULT_OK)
        screen = run.until(playkit.LIST_SCREEN, playkit.HAIR_SCREEN)
        won = run.log[start:]
        run.send("wait 6", playkit.BACK_BUTTONS["list" if screen == playkit.LIST_SCREEN else "hair"])
        run.expect(playkit.MAIN_SCREEN)
        run.send("wait 3")
        run.expect(playkit.START_GAME)
        if screen == playkit.HAIR_SCREEN:
            got = [line for line in won if line.startswith("ゲトみみげゲット！")]
            return Catch("hair", last_number(got[-1], "ゲトみみげゲット！"))
        listed = [line for line in run.log[start:] if line.startswith("List表示init:")]
        self.assertEqual(1, len(listed), "\n".join(run.log[start:]))
        total = last_number(listed[0], "累積量")
        piece = last_number(listed[0], "新規アイテム")
        drawn = [line for line in won if line.startswith("S耳くそ抽選結果")]
        if drawn:
            index = last_number(drawn[0], "S耳くそ抽選結果")
            self.assertIn(piece, (-1, index), "the collection reveals the drawn piece, if new")
            return Catch("piece", index)
        return Catch("weight", total)

    def play_seed(self, seed):
        data = os.path.join(self.scratch.name, "seed%d" % seed)
        catches = []
        with Session(self, data, seed) as run:
            run.to_main(tutorial=True)
            bot = playkit.PullBot(run, stage=1, manual_pending=True)
            for _ in range(CATCHES):
                bot.win()
                catches.append(self.take_home(run, max(i for i, line in enumerate(run.log)
                                                       if playkit.PULLOUT_SCREEN in line)))
            self.assertEqual(0, run.finish())
        return data, catches, bot.losses, run.log

    def check_disk(self, data, catches):
        game = playkit.read_save(data, playkit.GAME_FILE)
        totals = [c.value for c in catches if c.kind == "weight"]
        weights = [b - a for a, b in zip([0] + totals, totals)]
        total = totals[-1] if totals else 0
        self.assertEqual(str(total), game["TotalKusoAll"])
        self.assertEqual([str(total)] + ["0"] * 6, game["TotalKusoStage"])
        self.assertEqual(str(max(weights, default=0)), game["BestKuso"])
        for w in weights:
            # 1 to 8 mg when the ear hurt at 100; below 900 g while the best is below 500 g.
            self.assertTrue(1 <= w <= 899999, "a first player's catch stops below 900 g: %d" % w)
        self.assertEqual([playkit.unlock_level(total)] + [0] * 6, game["ItemUnlock"])
        pieces = 0
        for c in catches:
            if c.kind == "piece":
                pieces |= 1 << c.value
        self.assertEqual([pieces] + [0] * 13, game["ItemGet"])
        hairs = 0
        for c in catches:
            if c.kind == "hair":
                hairs |= 1 << c.value
        stored = game["MimigeGet"][0]
        self.assertEqual(hairs, 0 if stored is False else int(stored))
        self.assertEqual("3", playkit.read_save(data, playkit.MAIN_FILE)["ShowManual"])

    def test_a_bot_wins_and_the_catches_reach_the_collections(self):
        kinds = set()
        for seed in SEEDS:
            with self.subTest(seed=seed):
                data, catches, losses, log = self.play_seed(seed)
                self.check_disk(data, catches)
                self.assertEqual(CATCHES, log.count(playkit.RESULT_SCREEN))
                self.assertEqual(losses, log.count(playkit.PULLOUT_LOST))
                kinds.update(c.kind for c in catches)
        self.assertIn("weight", kinds, "over all seeds at least one ordinary catch")

    def test_a_lost_pull_out_returns_to_the_main_game_with_nothing(self):
        data = os.path.join(self.scratch.name, "lost")
        with Session(self, data, seed=31) as run:
            run.to_main(tutorial=True)
            playkit.PullBot(run, stage=1, manual_pending=True).lose()
            run.expect(playkit.PULLOUT_LOST)
            run.expect(playkit.MAIN_SCREEN)
            run.send("wait 2")
            run.expect(playkit.START_GAME)
            self.assertEqual(0, run.finish())
        log = run.log
        lost = log.index(playkit.PULLOUT_LOST)
        self.assertTrue(any(line in ("障害物に衝突！", "みみげに衝突！") for line in log[lost - 3:lost]))
        after = log[lost:]
        self.assertIn("Face:[失敗顔に変更]", after)
        start = after.index(playkit.START_GAME)
        self.assertTrue(after[start + 1].startswith("[Speak]失敗セリフ"), "the first line is a fail line")
        self.assertNotIn(playkit.RESULT_SCREEN, log)
        game = playkit.read_save(data, playkit.GAME_FILE)
        self.assertEqual("10", game["MimiPain"])
        self.assertEqual("0", game["TotalKusoAll"])
        self.assertEqual([0] * 14, game["ItemGet"])


if __name__ == "__main__":
    unittest.main()
