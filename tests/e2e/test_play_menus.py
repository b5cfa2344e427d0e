"""The main game's menus played through: every screen of the main menu and back, the stage train to
each member and to an unlocked LoveLove area, and the back key's question answered both ways."""

import os
import tempfile
import unittest

import playkit
from playkit import Session

# A player who has seen the first tutorial, on member 1's normal area.
PLAYED = {"ShowManual": "1"}
# Entering another member: the menu closes (0.6 s), the face slides out, the new member walks in and
# the face and tabs come back.
STAGE_ENTRY = "wait 9"


def between(log, start_text, end_text):
    start = log.index(start_text) if start_text else 0
    end = log.index(end_text, start + 1) if end_text else len(log)
    return log[start:end]


class Menus(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-menus-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def test_every_main_menu_screen_and_back(self):
        playkit.write_saves(self.data, PLAYED)
        with Session(self, self.data, seed=11) as run:
            run.to_main()
            for name in ["config", "list", "hair", "reward"]:
                with self.subTest(screen=name):
                    run.send(playkit.MAIN_TAB, "wait 0.7", playkit.MENU_BUTTONS[name])
                    run.expect(playkit.SCREENS[name])
                    run.send("wait 3.5", playkit.BACK_BUTTONS[name])
                    run.expect(playkit.MAIN_SCREEN)
                    run.send("wait 3")
                    run.expect(playkit.START_GAME)
            self.assertEqual(0, run.finish())
        log = run.log
        shown = [line for line in log if line in playkit.SCREENS.values() or line == playkit.MAIN_SCREEN]
        self.assertEqual([playkit.MAIN_SCREEN, playkit.CONFIG_SCREEN, playkit.MAIN_SCREEN, playkit.LIST_SCREEN,
                          playkit.MAIN_SCREEN, playkit.HAIR_SCREEN, playkit.MAIN_SCREEN, playkit.REWARD_SCREEN,
                          playkit.MAIN_SCREEN], shown)
        self.assertIn("List表示init:累積量[0]:新規アイテム[-1]", log, "browsing records nothing")
        # Each screen answers the back key with its own controller.
        self.assertEqual(9, log.count("Androidのkeypad有効化"))
        game = run.save(playkit.GAME_FILE)
        self.assertEqual("0", game["TotalKusoAll"])
        self.assertEqual([0] * 14, game["ItemGet"])

    def test_the_stage_train_reaches_every_member_and_comes_back_to_the_first(self):
        playkit.write_saves(self.data, PLAYED)
        with Session(self, self.data, seed=12) as run:
            run.to_main()
            offset_of = playkit.train_offset
            current = playkit.car_index(1, 1)
            for stage in [2, 3, 4, 5, 6, 7, 1]:
                with self.subTest(stage=stage):
                    target = playkit.car_index(stage, 1)
                    lines, _ = playkit.choose_car_lines(offset_of(current), target)
                    run.send(*playkit.open_stage_menu_lines())
                    run.send(*lines)
                    run.expect("[タップindex]=%d" % target)
                    run.send(STAGE_ENTRY)
                    run.expect("[Voice]自己紹介ボイス[%d][1]" % stage)
                    run.expect(playkit.START_GAME)
                    main = run.save(playkit.MAIN_FILE)
                    self.assertEqual((str(stage), "1"), (main["PlayStageNum"], main["PlayAreaNum"]))
                    current = target
            self.assertEqual(0, run.finish())
        self.assertEqual(1, run.log.count(playkit.MAIN_SCREEN), "a stage change stays in the same screen")

    def test_a_lovelove_area_opens_only_when_unlocked(self):
        unlocked = [False, False, False, True, False, False, False]
        playkit.write_saves(self.data, dict(PLAYED, StageUnlock=unlocked))
        with Session(self, self.data, seed=13) as run:
            run.to_main()
            offset = playkit.train_offset(playkit.car_index(1, 1))
            run.send(*playkit.open_stage_menu_lines())
            # Member 1's LoveLove car stands beside the current one, locked.
            locked, offset = playkit.choose_car_lines(offset, playkit.car_index(1, 2))
            run.send(*locked)
            run.expect("[タップindex]=2")
            run.send("wait 1")
            lines, offset = playkit.choose_car_lines(offset, playkit.car_index(4, 2))
            run.send(*lines)
            run.expect("[タップindex]=8")
            run.send(STAGE_ENTRY)
            run.expect("[Voice]自己紹介ボイス[4][2]")
            run.expect(playkit.START_GAME)
            self.assertEqual(0, run.finish())
        log = run.log
        self.assertEqual(1, log.count("StopGame"), "the locked car changed nothing, the open one did")
        main = run.save(playkit.MAIN_FILE)
        self.assertEqual(("4", "2"), (main["PlayStageNum"], main["PlayAreaNum"]))
        self.assertEqual(unlocked, main["StageUnlock"])

    def test_the_back_key_question_no_goes_on_and_yes_ends_the_game_with_its_saves(self):
        playkit.write_saves(self.data, dict(PLAYED, PlayStageNum="2"), {"MimiPain": "30",
                                                                       "KusoTime": str(playkit.CLOCK)})
        before_main = playkit.read_save(self.data, playkit.MAIN_FILE)
        with Session(self, self.data, seed=14) as run:
            run.to_main()
            run.send("key back", "wait 1",
                     playkit.MAIN_TAB, "wait 1",         # the question is in front: the tab is not reached
                     playkit.ANSWER_NO, "wait 1",
                     playkit.MAIN_MENU_CLOSE, "wait 1",  # no menu is open, so this is nothing
                     playkit.MAIN_TAB, "wait 0.7", playkit.MENU_BUTTONS["config"])
            run.expect(playkit.CONFIG_SCREEN)
            run.send("wait 2.5", "key back", "wait 1", playkit.ANSWER_YES, "wait 1")
            status = run.ended_by_itself()
        self.assertEqual(0, status)
        log = run.log
        after_no = between(log, playkit.START_GAME, playkit.CONFIG_SCREEN)
        self.assertEqual(1, after_no.count("StopGame"), "only the tab tapped after the answer opened the menu")
        self.assertNotIn(playkit.START_GAME, after_no[1:])
        self.assertNotIn(playkit.MAIN_SCREEN, between(log, playkit.CONFIG_SCREEN, None))
        main = run.save(playkit.MAIN_FILE)
        game = run.save(playkit.GAME_FILE)
        self.assertEqual(before_main, main)
        self.assertEqual("30", game["MimiPain"])
        self.assertEqual("1", game["TitleCallCount"])


if __name__ == "__main__":
    unittest.main()
