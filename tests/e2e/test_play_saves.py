"""What a player changes survives however the game ends: for each screen that changes stored values,
the change is made, the game is ended each way (back key and "はい", background, SIGTERM, a kill right
after the change is written), started again, and the value is read back from the save files."""

import os
import tempfile
import unittest

import playkit
from playkit import Session

SEED = 41
BGM_BALLOON = "tap 202.5 818"


def cure_item(test, run):
    run.to_main()
    run.send(playkit.CURE_ICON, "wait 1")
    start = len(run.log)
    run.send(playkit.USE_CURE, "frames 2")
    return start, playkit.GAME_FILE


def check_cure_item(test, main, game):
    test.assertEqual("1", main["CureItemCount"], "the used item stays used")
    test.assertEqual("0", game["MimiPain"])


def stage_choice(test, run):
    run.to_main()
    run.send(*playkit.open_stage_menu_lines())
    start = len(run.log)
    lines, _ = playkit.choose_car_lines(playkit.train_offset(1), playkit.car_index(2, 1))
    run.send(*lines)
    run.send("frames 2")
    return start, playkit.MAIN_FILE


def check_stage_choice(test, main, game):
    test.assertEqual(("2", "1"), (main["PlayStageNum"], main["PlayAreaNum"]))


def settings(test, run, kill=False):
    run.to_main()
    run.send(playkit.MAIN_TAB, "wait 0.7", playkit.MENU_BUTTONS["config"], "wait 1.5")
    run.expect(playkit.CONFIG_SCREEN)
    run.send(BGM_BALLOON, "frames 2")
    run.expect("BGMオンオフ=OFF")
    if not kill:
        return len(run.log), None
    # The settings screen writes its changes as the player leaves it.
    start = len(run.log)
    run.send(playkit.BACK_BUTTONS["config"], "frames 2")
    return start, playkit.MAIN_FILE


def check_settings(test, main, game):
    test.assertEqual("1", main["BgmMute"])


def pullout_tutorial(test, run):
    run.to_main()
    start = len(run.log)
    playkit.HitBot(run).find_target()
    run.send("wait 2")
    return start, playkit.MAIN_FILE


def check_pullout_tutorial(test, main, game):
    test.assertTrue(int(main["ShowManual"]) & 2, "the pull-out tutorial counts as shown")


# name, saves laid out before the start, the change (returns the log line it began at and the file its
# save point writes, None when the change stays in memory until the end), the check on the files read
# back.
SCREENS = [
    ("cure_item", {"ShowManual": "5", "CureItemCount": "2"},
     {"MimiPain": "100", "KusoTime": str(playkit.CLOCK)}, cure_item, check_cure_item),
    ("stage_menu", {"ShowManual": "5"}, {}, stage_choice, check_stage_choice),
    ("settings", {"ShowManual": "5"}, {}, settings, check_settings),
    ("pullout", {"ShowManual": "5"}, {}, pullout_tutorial, check_pullout_tutorial),
]


class Saves(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-saves-")

    def tearDown(self):
        self.scratch.cleanup()

    def test_every_change_survives_every_way_to_end(self):
        for name, main, game, change, check in SCREENS:
            for way in playkit.WAYS_TO_END:
                with self.subTest(screen=name, way=way):
                    data = os.path.join(self.scratch.name, name + "-" + way)
                    playkit.write_saves(data, main, game)
                    with Session(self, data, seed=SEED) as run:
                        if change is settings:
                            start, saved = settings(self, run, kill=way == "kill")
                        else:
                            start, saved = change(self, run)
                        # A signal or a kill comes at once: only once the change has been made.
                        if saved and way in ("sigterm", "kill"):
                            playkit.wait_for_save(run, start, saved)
                        status = playkit.end_game(run, way)
                        self.assertIn(status, (0, None))
                    playkit.restart(self, data, SEED + 1)
                    check(self, playkit.read_save(data, playkit.MAIN_FILE),
                          playkit.read_save(data, playkit.GAME_FILE))


if __name__ == "__main__":
    unittest.main()
