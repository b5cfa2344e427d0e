"""The web build in a real browser: Debian's chromium, headless, on phone-sized viewports with touch
at two device shapes. A script plays start-up, the information page, the title, the main game (with
the back key's question, asked by the browser's back button and by Escape), the pick's sweep until
it hits and the pull-out; the screens it passes are compared with the desktop program's headless
screenshots of the same seed and script. Then a reload keeps the progress and a reload with the
network cut still starts the game. Any console error in the page fails the run.

    MIMI=build/bin/mimi MIMI_WEB_SITE=build-web/site /usr/bin/python3 tests/web/test_browser.py
"""

import base64
import os
import plistlib
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import mimirun  # noqa: E402
import playkit  # noqa: E402
from test_main_play import CLOSE_TUTORIAL  # noqa: E402
from test_pullout import CLOSE_MANUAL, TO_MAIN_GAME, sweep_until_hit  # noqa: E402

SEED = 1
SITE = os.environ.get("MIMI_WEB_SITE", "")
# CSS width x height x device pixel ratio: a tall phone and an older 16:9 one.
SHAPES = ["390x844x3", "360x640x2"]
INFO_LOADED = "[WebViewPop::ロード完了]"
POPUP_CLOSED = "[QxBasePopup::endClosePopupPre]"
# A screen matches when this share of its sample points is within TOLERANCE of the desktop's
# colour in every channel. The page draws at another scale than the desktop and both run their
# idle animations on their own clocks, so a few points always differ; the pull-out's course and
# ear wax move on their own as soon as it opens, so it only has to be recognisably the same.
SCREENS = {"info": 0.9, "title": 0.9, "main": 0.9, "question": 0.9, "pullout": 0.6}
TOLERANCE = 48
SAMPLE_STEP = 8


def start_server():
    server = subprocess.Popen(
        ["/usr/bin/python3", os.path.join(HERE, "..", "..", "scripts", "serve-web.py"), SITE, "--port", "0"],
        stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split()[-1]
    return server, address


def play_to_the_pullout(test, run, shots, web):
    """Start-up to the pull-out's first screen, a screenshot of each screen on the way."""
    def shot(name):
        run.send("screenshot " + os.path.join(shots, name + ".png"))

    # The page loads its pictures in real time, so after each wait (all the desktop program's time
    # runs in) the script also waits for the game's own line before it goes on.
    run.send("wait 4")
    run.expect(INFO_LOADED)
    run.send("wait 1.5")
    shot("info")
    run.send("tap 320 220")
    run.send("wait 1")
    run.expect(POPUP_CLOSED)
    run.send("wait 1.5")
    shot("title")
    run.send("tap 320 568")
    run.send("wait 1.6")
    run.expect(TO_MAIN_GAME)
    for line in CLOSE_TUTORIAL:
        run.send(line)
    run.expect("StartGame")
    run.send("wait 1")
    shot("main")
    # The back key asks whether to end the game; "no" goes on. In the page it is the browser's back
    # button (the history entry the page keeps) and then Escape.
    run.send("back" if web else "key back")
    run.send("wait 1")
    shot("question")
    run.send(playkit.ANSWER_NO)
    run.send("wait 1")
    run.send("key back")
    run.send("wait 1")
    run.send(playkit.ANSWER_NO)
    run.send("wait 1")
    if not sweep_until_hit(run):
        test.fail("no hit over the whole sweep (%s)" % ("browser" if web else "desktop"))
    run.expect("みみげ本数")
    for line in CLOSE_MANUAL:
        run.send(line)
    shot("pullout")


def matching_share(shot, reference):
    """The share of sample points (design units) at which the two pictures agree."""
    points = playkit.grid(4, 4, 636, 1132, SAMPLE_STEP)
    same = sum(1 for x, y in points if playkit.near(shot.at(x, y), reference.at(x, y), TOLERANCE))
    return same / len(points)


def read_save(run, name):
    run.send("wait-saved")
    run.send("read-save " + name)
    line = run.expect("save " + name + " ")
    return plistlib.loads(base64.b64decode(line.split()[-1]))


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(SITE, "index.html")):
            raise RuntimeError("set MIMI_WEB_SITE to the built page folder (got %r)" % SITE)
        cls.scratch = tempfile.TemporaryDirectory(prefix="mimi-web-")
        cls.server, cls.address = start_server()
        cls.reference = os.path.join(cls.scratch.name, "desktop")
        os.makedirs(cls.reference)
        with mimirun.Driver(os.path.join(cls.scratch.name, "desktop-data"), seed=SEED,
                            extra=["--clock", str(playkit.CLOCK)]) as run:
            play_to_the_pullout(unittest.TestCase(), run, cls.reference, web=False)
            run.send("quit")
            run.finish()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.scratch.cleanup()

    @staticmethod
    def browser_for(address, shape, profile):
        """The game in chromium at `shape`, its browser profile (and so its saves) in `profile`."""
        url = "%s?seed=%d&clock=%d" % (address, SEED, playkit.CLOCK)
        program = ["node", os.path.join(HERE, "browser_mimi.js"), "--url", url, "--viewport", shape,
                   "--profile", profile]
        env = dict(os.environ, NODE_PATH=os.path.join(HERE, "node_modules"))
        return mimirun.Driver(None, program=program, env=env)

    def test_the_game_plays_keeps_its_progress_and_starts_offline(self):
        for shape in SHAPES:
            with self.subTest(shape=shape):
                shots = os.path.join(self.scratch.name, shape)
                os.makedirs(shots)
                with self.browser_for(self.address, shape, os.path.join(shots, "profile")) as run:
                    play_to_the_pullout(self, run, shots, web=True)
                    self.assertEqual(2, int(read_save(run, "Mimi_data_main")["ShowManual"]) & 2,
                                     "the pull-out's manual is marked as shown")
                    # The page's file system starts empty on a reload: what is read back came from
                    # IndexedDB.
                    run.send("reload")
                    run.send("wait 4")
                    run.expect(INFO_LOADED)
                    self.assertEqual(2, int(read_save(run, "Mimi_data_main")["ShowManual"]) & 2,
                                     "the progress survives a reload")
                    run.send("wait-offline-copy")
                    run.send("offline on")
                    run.send("reload")
                    run.send("wait 4")
                    run.expect(INFO_LOADED)
                    run.send("wait 1.5")
                    shot_offline = os.path.join(shots, "offline.png")
                    run.send("screenshot " + shot_offline)
                    run.send("quit")
                    status = run.finish()
                self.assertEqual(0, status, "the page logged an error:\n" + run.stderr_text)
                # The offline start shows the same information page as the first one.
                for screen, reference in [(name, name) for name in SCREENS] + [("offline", "info")]:
                    share = matching_share(playkit.Picture(os.path.join(shots, screen + ".png")),
                                           playkit.Picture(os.path.join(self.reference, reference + ".png")))
                    self.assertGreaterEqual(share, SCREENS[reference], "%s at %s: only %.0f %% like the desktop"
                                            % (screen, shape, share * 100))


if __name__ == "__main__":
    unittest.main()
