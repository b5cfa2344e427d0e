"""One screenshot of every screen, taken while playing, checked against the content it must show: the
screen's own background picture where nothing covers it, and a button, a member icon or a sprite at
the place the screen puts it, compared pixel by pixel with the frame in its sprite sheet."""

import os
import tempfile
import unittest

import playkit
from playkit import Session

# Shares of matching pixels: the right picture in place matches far above these, another screen's
# picture or a picture elsewhere far below (measured 0.6-1.0 against 0.0-0.4).
BACKGROUND = 0.45
FRAME = 0.8

WHOLE = playkit.grid(20, 20, 620, 1116, 37)
# The main game's wall, above the face and beside the pick.
WALL = playkit.grid(20, 690, 620, 860, 23)


class Screens(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-play-screens-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def shot(self, name):
        return playkit.Picture(os.path.join(self.scratch.name, name + ".png"))

    def assert_background(self, shot, picture, points=WHOLE, origin=(0.0, 0.0)):
        share = playkit.background_match(shot, picture, points, origin)
        self.assertGreater(share, BACKGROUND, "%s not on screen (%.2f)" % (picture, share))

    def assert_frame(self, shot, frame, centre):
        share = playkit.frame_match(shot, frame, centre)
        self.assertGreater(share, FRAME, "%s not at %r (%.2f)" % (frame, centre, share))

    def test_every_screen_shows_its_pictures(self):
        playkit.write_saves(self.data, {"ShowManual": "1"})
        with Session(self, self.data, seed=2, cwd=self.scratch.name) as run:
            run.send("wait 4.1", "tap 320 220", "wait 2.5", "screenshot title.png", "tap 320 568", "wait 1.6")
            run.send(*playkit.ENTRY)
            run.expect(playkit.START_GAME)
            run.send("screenshot main.png")
            run.send(playkit.MAIN_TAB, "wait 0.8", "screenshot menu.png", playkit.MAIN_MENU_CLOSE, "wait 1")
            run.send(*playkit.open_stage_menu_lines())
            run.send("screenshot stage.png", playkit.STAGE_MENU_CLOSE, "wait 1")
            for name in ["config", "list", "hair", "reward"]:
                run.send(playkit.MAIN_TAB, "wait 0.7", playkit.MENU_BUTTONS[name], "wait 3.5",
                         "screenshot %s.png" % name, playkit.BACK_BUTTONS[name])
                run.expect(playkit.MAIN_SCREEN)
                run.send("wait 3")
                run.expect(playkit.START_GAME)
            bot = playkit.PullBot(run, stage=1, manual_pending=True)
            bot.enter()
            run.send("screenshot pullout.png")
            bot.win(entered=True)
            run.send("wait 2", "screenshot result.png")
            self.assertEqual(0, run.finish())

        title = self.shot("title")
        self.assert_background(title, "bg_title01.png")

        main = self.shot("main")
        self.assert_background(main, "bg_kabe_nomal0101.png", WALL)
        # The pain gauge's member icon, its right edge under the balloon: one of the other members,
        # never the one on stage (the others match it at most a quarter).
        icons = [m for m in range(1, 8)
                 if playkit.frame_match(main, "btn_member%02d.png" % m, (60, playkit.HEIGHT - 155)) > 0.5]
        self.assertEqual(1, len(icons), "one member icon on the pain gauge: %r" % icons)
        self.assertNotEqual(1, icons[0])
        # The gauge's label is red text on its white balloon.
        reds = [p for p in playkit.grid(120, 955, 330, 1000, 3)
                if main.at(*p)[0] > 180 and main.at(*p)[1] < 90 and main.at(*p)[2] < 90]
        self.assertGreater(len(reds), 20, "the red pain label")

        self.assert_frame(self.shot("menu"), "btn_menu001.png", (122, 162))
        # The train has scrolled to the current car, member 1's: car 1 of 250 at 250 - 42.
        # (The stage button and its marks cover a quarter of the car; 10 units off it matches half.)
        share = playkit.frame_match(self.shot("stage"), "stage_train01.png", (250 - 42 + 125, 210.5))
        self.assertGreater(share, 0.65, "the current car in place (%.2f)" % share)

        for name, picture, button, at in [("config", "bg_config.png", "btn_back01.png", (530, 83)),
                                          ("list", "bg_list_item.png", "btn_back02.png", (320, 102)),
                                          ("hair", "bg_list_mimige_base.png", "btn_back01.png", (494, 103)),
                                          ("reward", "bg_reward01.png", "btn_back02.png", (320, 92))]:
            with self.subTest(screen=name):
                shot = self.shot(name)
                self.assert_background(shot, picture)
                self.assert_frame(shot, button, at)

        pullout = self.shot("pullout")
        self.assert_background(pullout, "bg_treasure01.png")
        _, _, _, _, pick_height = playkit.sprite_frame("treasure_bou001.png")
        # The pick stands on its start at (320, 300), the wax lump covering its foot.
        share = playkit.frame_match(pullout, "treasure_bou001.png", (320, 300 + pick_height / 2.0))
        self.assertGreater(share, 0.65, "the pick at its start (%.2f)" % share)

        self.assert_frame(self.shot("result"), "btn_ok.png", (165, playkit.HEIGHT / 2.0 - 350))

    def test_the_back_key_question_stands_in_front_of_the_game(self):
        playkit.write_saves(self.data, {"ShowManual": "1"})
        with Session(self, self.data, seed=2, cwd=self.scratch.name) as run:
            run.to_main()
            run.send("key back", "wait 1", "screenshot question.png", playkit.ANSWER_NO, "wait 0.5")
            self.assertEqual(0, run.finish())
        question = self.shot("question")
        # The "いいえ" button of the 540-wide box in the middle of the screen, drawn as it is in its
        # sheet, not darkened by the shade behind the box.
        self.assert_frame(question, "btn_WDMsgbox00101.png", (185, 493.5))


if __name__ == "__main__":
    unittest.main()
