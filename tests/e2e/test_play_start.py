"""A new player's first game from the first frame to the pull-out, and starts on a data folder that
already holds a game: whatever the saves held comes back unchanged, only the title call moves on
(and not even that with voices off)."""

import os
import tempfile
import unittest

import playkit
from playkit import Session


class Start(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-start-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def start_again(self, seed):
        """A later start: the information page and the title again, no tutorial; then quit."""
        with Session(self, self.data, seed) as run:
            run.to_main()
            self.assertEqual(0, run.finish())
        return run.log

    def test_first_start_to_the_pull_out_then_a_restart_keeps_every_value(self):
        with Session(self, self.data, seed=3) as run:
            run.to_main(tutorial=True)
            playkit.HitBot(run).find_target()
            run.expect("[addMimiPain]")
            run.send("wait 2.5")
            self.assertEqual(0, run.finish())
        log = run.log
        at = 0
        for text in ["LoadDB", "Load[87]", "[WebViewPop::ロード完了]", "[Voice]タイトルコール[8][1]",
                     "[QxBasePopup::endClosePopupPre]", "SE STOP", playkit.MAIN_SCREEN,
                     "[Voice]自己紹介ボイス[1][1]", "[QxBasePopup::endClosePopupPre]", "StartGame",
                     "State::STANDBY", "StopGame", playkit.PULLOUT_SCREEN, "[addMimiPain]"]:
            at = playkit.index_after(self, log, text, at) + 1
        main = run.save(playkit.MAIN_FILE)
        game = run.save(playkit.GAME_FILE)
        self.assertEqual("10", game["MimiPain"])
        self.assertEqual(str(playkit.CLOCK), game["KusoTime"], "the hit restarts the recovery clock")
        self.assertEqual("1", game["TitleCallCount"])
        self.assertEqual("3", main["ShowManual"], "the first tutorial and the pull-out's manual were shown")

        later = self.start_again(seed=4)
        self.assertIn("DBバージョン:[7]", later)
        self.assertEqual([], [line for line in later if line.startswith("Data Load:")])
        self.assertIn("[Voice]タイトルコール[1][1]", later)
        self.assertNotIn("[QxBasePopup::endClosePopupPre]", later[later.index(playkit.MAIN_SCREEN):],
                         "no tutorial on a later start")
        game["TitleCallCount"] = "2"
        self.assertEqual(main, run.save(playkit.MAIN_FILE))
        self.assertEqual(game, run.save(playkit.GAME_FILE))

    def test_a_prepared_save_comes_back_unchanged(self):
        main = {"InitializePlay": "1", "PlayStageNum": "3", "PlayAreaNum": "2", "StageClear": [1, 0, 3, 0, 2, 0, 1],
                "StageUnlock": [True, False, True, False, False, False, True], "GuideCount": "1",
                "ShowManual": "7", "TrGuideCount": "0", "VibeOnOff": "0", "BgmMute": "1", "SeMute": "1",
                "VoiceMute": "1", "CureItemCount": "2", "MimikakiNo": "1", "ReviewStatus": "0"}
        game = {"KusoTime": str(playkit.CLOCK - 100), "MimiPain": "40", "CureTime": "0",
                "TotalKusoAll": "123456789012", "TotalKusoStage": ["5", "0", "123456789000", "7", "0", "0", "0"],
                "BestKuso": "49900000", "ItemGet": [63, 0, 5, 0, 63, 1, 0, 0, 9, 0, 0, 0, 1, 2],
                "MimigeGet": [7, False, 1, False, False, False, False, False, False, False, False, False,
                              False, 4],
                "ItemUnlock": [11, 0, 9, 0, 5, 0, 1], "TitleCallCount": "5"}
        playkit.write_saves(self.data, main, game)
        written_main = playkit.read_save(self.data, playkit.MAIN_FILE)
        written_game = playkit.read_save(self.data, playkit.GAME_FILE)

        log = self.start_again(seed=5)
        self.assertIn("[Voice]自己紹介ボイス[3][2]", log, "the game starts on member 3's LoveLove area")
        self.assertEqual([], [line for line in log if line.startswith("Data Load:")])
        self.assertFalse([line for line in log if "タイトルコール" in line],
                         "with voices off no title call is made, so its counter stays")
        self.assertEqual(written_main, playkit.read_save(self.data, playkit.MAIN_FILE))
        self.assertEqual(written_game, playkit.read_save(self.data, playkit.GAME_FILE))


if __name__ == "__main__":
    unittest.main()
