"""A won catch survives however the game ends once the result screen shows it, on the result screen
itself and during the collection's entry, and is counted exactly once: every run below plays the same
pull-out with the same seed, and what each leaves on disk equals what taking the catch home through
the collection leaves."""

import os
import tempfile
import unittest

import playkit
from playkit import Session

SEED = 5
CATCH_KEYS = ("TotalKusoAll", "TotalKusoStage", "BestKuso", "ItemGet", "MimigeGet", "ItemUnlock")


def catch_on_disk(data):
    game = playkit.read_save(data, playkit.GAME_FILE)
    main = playkit.read_save(data, playkit.MAIN_FILE)
    found = {key: game[key] for key in CATCH_KEYS}
    found["StageClear"] = main["StageClear"]
    return found


class CatchSaves(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-saves-catch-")

    def tearDown(self):
        self.scratch.cleanup()

    def win(self, data):
        """A session in which the bot has just won the pull-out: the result screen is on show, and
        its catch has been written. Returns the session and the log line the result began at."""
        playkit.write_saves(data, {"ShowManual": "7"})
        run = Session(self, data, seed=SEED)
        run.to_main()
        playkit.PullBot(run, manual_pending=False).win()
        return run, len(run.log) - 1

    def test_a_catch_is_kept_once_however_the_game_ends(self):
        home = os.path.join(self.scratch.name, "home")
        with self.win(home)[0] as run:
            run.send("wait 2", playkit.RESULT_OK)
            run.until(playkit.LIST_SCREEN, playkit.HAIR_SCREEN)
            run.send("wait 8")
            self.assertEqual(0, run.finish())
        taken_home = catch_on_disk(home)
        fresh = playkit.default_game()
        self.assertNotEqual({key: fresh[key] for key in CATCH_KEYS},
                            {key: taken_home[key] for key in CATCH_KEYS}, "the pull-out caught something")

        for place in ("result", "collection"):
            for way in playkit.WAYS_TO_END:
                with self.subTest(place=place, way=way):
                    data = os.path.join(self.scratch.name, place + "-" + way)
                    run, start = self.win(data)
                    with run:
                        playkit.wait_for_save(run, start, playkit.GAME_FILE)
                        if place == "collection":
                            # OK, and the end comes while the collection counts up or reveals.
                            run.send("wait 0.5", playkit.RESULT_OK)
                            run.until(playkit.LIST_SCREEN, playkit.HAIR_SCREEN)
                            run.send("wait 1.3")
                        self.assertIn(playkit.end_game(run, way), (0, None))
                    playkit.restart(self, data, SEED + 1)
                    self.assertEqual(taken_home, catch_on_disk(data))


if __name__ == "__main__":
    unittest.main()
