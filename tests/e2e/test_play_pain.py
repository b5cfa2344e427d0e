"""Ear pain played through: ramming the pick into the bottom of the ear raises it 10 at a time to 100,
wall-clock time brings it down 10 every 15 minutes, and a held cure item sets it to 0 at once."""

import os
import tempfile
import unittest

import playkit
from playkit import Session


def pains(log):
    return log.count("[addMimiPain]")


class Pain(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-pain-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def game(self):
        return playkit.read_save(self.data, playkit.GAME_FILE)

    def test_rams_raise_the_pain_to_100_and_time_brings_it_down(self):
        with Session(self, self.data, seed=21) as run:
            run.to_main(tutorial=True)
            # Ten rams, at most one every 2 s, and more time than they need: the pain stops at 100.
            run.send(*playkit.pain_rams(26))
            run.expect("[痛みマニュアル開く]")
            run.send(*playkit.CLOSE_ONE_PAGE)
            run.send("wait 1.5", "clock +3600", "wait 1.5", "clock +2400", "wait 1.5")
            self.assertEqual(0, run.finish())
        log = run.log
        self.assertGreaterEqual(pains(log), 12, "rams go on being counted at 100")
        self.assertNotIn(playkit.PULLOUT_SCREEN, log, "the bottom of the ear is below every target")
        self.assertEqual(1, log.count("[痛みマニュアル開く]"))
        game = self.game()
        # 100 at the last ram; 3600 s later four steps of 10; 2400 s on, two more steps and 600 s over.
        self.assertEqual("40", game["MimiPain"])
        self.assertEqual(str(playkit.CLOCK + 3600 + 1800), game["KusoTime"])
        self.assertEqual("5", playkit.read_save(self.data, playkit.MAIN_FILE)["ShowManual"],
                         "the pain tutorial is marked as shown")

    def test_the_pain_on_disk_at_each_step(self):
        playkit.write_saves(self.data, {"ShowManual": "5"}, {"MimiPain": "80", "KusoTime": str(playkit.CLOCK)})
        seen = []
        with Session(self, self.data, seed=22) as run:
            run.to_main()
            run.send(*playkit.pain_rams(5))
            for _ in range(2):
                run.expect("[addMimiPain]")
            run.send("wait 0.5")
            self.assertEqual(0, run.finish())
        seen.append(self.game()["MimiPain"])
        # A later start at the same wall clock: the pain is still there. 899 s on, no step yet.
        with Session(self, self.data, seed=23, clock=playkit.CLOCK + 899) as run:
            run.to_main()
            run.send("wait 1.5")
            self.assertEqual(0, run.finish())
        seen.append(self.game()["MimiPain"])
        # Time passed with the game closed counts at the next start: two hours are eight steps, half
        # an hour more the last two.
        for seed, later in [(24, 7200), (25, 9000)]:
            with Session(self, self.data, seed=seed, clock=playkit.CLOCK + later) as run:
                run.to_main()
                run.send("wait 1.5")
                self.assertEqual(0, run.finish())
            seen.append(self.game()["MimiPain"])
        self.assertEqual(["100", "100", "20", "0"], seen)

    def test_the_cure_item_takes_the_pain_away(self):
        playkit.write_saves(self.data, {"ShowManual": "5", "CureItemCount": "2"},
                            {"MimiPain": "100", "KusoTime": str(playkit.CLOCK)})
        with Session(self, self.data, seed=27) as run:
            run.to_main()
            run.send(playkit.CURE_ICON, "wait 1", playkit.USE_CURE, "wait 1", playkit.CONFIRM_OK, "wait 1")
            run.expect("[QxBasePopup::endClosePopupPre]")
            # Cured, the ear no longer hurts: the icon answers no more, and a hit works as usual.
            run.send(playkit.CURE_ICON, "wait 1")
            playkit.HitBot(run).find_target()
            run.expect("[addMimiPain]")
            run.send("wait 0.5")
            self.assertEqual(0, run.finish())
        main = playkit.read_save(self.data, playkit.MAIN_FILE)
        self.assertEqual("1", main["CureItemCount"])
        self.assertEqual("10", self.game()["MimiPain"], "0 after the cure, then 10 for the hit")
        in_game = run.log[run.log.index(playkit.START_GAME):]
        self.assertEqual(1, in_game.count("[QxBasePopup::endClosePopupPre]"), "the icon opened the popup once")

    def test_no_cure_item_no_popup(self):
        playkit.write_saves(self.data, {"ShowManual": "5"}, {"MimiPain": "100", "KusoTime": str(playkit.CLOCK)})
        with Session(self, self.data, seed=26) as run:
            run.to_main()
            run.send(playkit.CURE_ICON, "wait 1", playkit.USE_CURE, "wait 1", playkit.CONFIRM_OK, "wait 1")
            self.assertEqual(0, run.finish())
        self.assertNotIn("[QxBasePopup::endClosePopupPre]", run.log[run.log.index(playkit.START_GAME):])
        self.assertEqual("100", self.game()["MimiPain"])


if __name__ == "__main__":
    unittest.main()
