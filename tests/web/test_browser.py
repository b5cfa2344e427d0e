"""The web build in a real browser: Debian's chromium, headless, on phone-sized viewports with touch
at two device shapes. A script plays start-up, the information page, the title, the main game (with
the back key's question, asked by the browser's back button and by Escape), the pick's sweep until
it hits and the pull-out; the screens it passes are compared with the desktop program's headless
screenshots of the same seed and script. Then a reload keeps the progress and a reload with the
network cut still starts the game. A second run takes the page through what only a browser has:
the information page from a web server over a phone's network (shown while the rest of the content
still loads), the first touch that lets sound play, the settings' vibration and site button, the
save when the page is hidden, the post through the share sheet and through the share page, the
game's own end and a new start, and information pages that fail to load. Any console error in the
page fails the run.

    MIMI=build/bin/mimi MIMI_WEB_SITE=build-web/site /usr/bin/python3 tests/web/test_browser.py
"""

import base64
import http.server
import json
import os
import plistlib
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import mimirun  # noqa: E402
import playkit  # noqa: E402
from test_main_play import CLOSE_TUTORIAL  # noqa: E402
from test_pullout import CLOSE_MANUAL, TO_MAIN_GAME, first_of, sweep_until_hit  # noqa: E402

SEED = 1
SITE = os.environ.get("MIMI_WEB_SITE", "")
# CSS width x height x device pixel ratio: a tall phone and an older 16:9 one.
SHAPES = ["390x844x3", "360x640x2"]
INFO_LOADED = "[WebViewPop::ロード完了]"
POPUP_CLOSED = "[QxBasePopup::endClosePopupPre]"
INFO_FAILED = "[WebViewPop::ロード失敗]"
INFO_TIMED_OUT = "[WebViewPop::ロード待ちタイムアウト]"
GAME_ENDED = "web: the game ended"
VIBE_BALLOON = "tap 202.5 528"
BGM_BALLOON = "tap 202.5 818"
OFFICIAL_SITE = "tap 439 335"
LIST_TWITTER = "tap 603 770"
TWITTER_PAGE = "https://twitter.com/intent/tweet?text="
# A phone's network for the first visit (kbit/s each way : ms): the title's few megabytes arrive in
# a moment, the rest takes long enough to be still on its way while the title shows.
PHONE_NETWORK = "20000:40"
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


class InfoPages(http.server.ThreadingHTTPServer):
    """The test's own web server for information pages, on another origin than the game (so it
    answers cross-origin reads): the packed page itself, a missing one, one that never ends and one
    that never answers."""
    daemon_threads = True

    def __init__(self, page_file):
        super().__init__(("127.0.0.1", 0), InfoPageHandler)
        with open(page_file, "rb") as page:
            self.page = page.read()
        self.closing = threading.Event()
        self.address = "http://127.0.0.1:%d/" % self.server_address[1]
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def close(self):
        self.closing.set()
        self.shutdown()
        self.server_close()


class InfoPageHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def head(self, status, length=None):
        self.send_response(status)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Content-Type", "text/html; charset=utf-8")
        if length is None:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def do_GET(self):
        if self.path == "/info.html":
            self.head(200, len(self.server.page))
            self.wfile.write(self.server.page)
        elif self.path == "/endless":
            self.head(200)
            chunk = b"<p>" + b"x" * 65536 + b"</p>"
            try:
                while not self.server.closing.is_set():
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
        elif self.path == "/silent":
            self.server.closing.wait(60)
            self.close_connection = True
        else:
            self.head(404, 0)

    def log_message(self, format, *args):
        pass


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


def answer(run, command):
    """What the browser's own script line `command` printed, decoded."""
    run.send(command)
    text = run.expect(command + " ")[len(command) + 1:]
    return json.loads(text) if command in ("calls", "page-state") else text


def to_the_main_game(run):
    """From a start that shows the information page to the main game, its tutorial closed."""
    run.send("wait 4")
    run.expect(INFO_LOADED)
    run.send("wait 1.5")
    run.send("tap 320 220")
    from_the_title(run)


def from_the_title(run):
    """From the information page's close to the main game, its tutorial closed."""
    for line in ["wait 2.5", "tap 320 568", "wait 1.6"]:
        run.send(line)
    run.expect(TO_MAIN_GAME)
    for line in CLOSE_TUTORIAL:
        run.send(line)
    run.expect("StartGame")
    run.send("wait 1")


def open_from_the_menu(run, screen):
    for line in [playkit.MAIN_TAB, "wait 0.7", playkit.MENU_BUTTONS[screen]]:
        run.send(line)
    run.expect(playkit.SCREENS[screen])
    run.send("wait 1.5")


def post_the_totals(run):
    """Posts from the collection screen; the log from the post on."""
    run.send(LIST_TWITTER)
    run.expect("post " + TWITTER_PAGE)
    start = len(run.log)
    run.send("wait 1")
    return start


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(SITE, "index.html")):
            raise RuntimeError("set MIMI_WEB_SITE to the built page folder (got %r)" % SITE)
        # A browser ended by a failing run may still be writing its profile.
        cls.scratch = tempfile.TemporaryDirectory(prefix="mimi-web-", ignore_cleanup_errors=True)
        cls.server, cls.address = start_server()
        cls.reference = os.path.join(cls.scratch.name, "desktop")
        os.makedirs(cls.reference)
        with mimirun.Driver(os.path.join(cls.scratch.name, "desktop-data"), seed=SEED,
                            extra=["--clock", str(playkit.CLOCK)]) as run:
            play_to_the_pullout(unittest.TestCase(), run, cls.reference, web=False)
            run.send("quit")
            run.finish()

        cls.info_pages = InfoPages(os.path.join(os.path.dirname(mimirun.mimi_path()), "Resources", "info.html"))

    @classmethod
    def tearDownClass(cls):
        cls.info_pages.close()
        cls.server.terminate()
        cls.server.wait()
        cls.scratch.cleanup()

    @staticmethod
    def browser_for(address, shape, profile, extra=()):
        """The game in chromium at `shape`, its browser profile (and so its saves) in `profile`."""
        url = "%s?seed=%d&clock=%d" % (address, SEED, playkit.CLOCK)
        program = ["node", os.path.join(HERE, "browser_mimi.js"), "--url", url, "--viewport", shape,
                   "--profile", profile] + list(extra)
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
                self.assertEqual([], [line for line in run.log if "missing content" in line])
                # The offline start shows the same information page as the first one.
                for screen, reference in [(name, name) for name in SCREENS] + [("offline", "info")]:
                    share = matching_share(playkit.Picture(os.path.join(shots, screen + ".png")),
                                           playkit.Picture(os.path.join(self.reference, reference + ".png")))
                    self.assertGreaterEqual(share, SCREENS[reference], "%s at %s: only %.0f %% like the desktop"
                                            % (screen, shape, share * 100))

    def test_the_page_reaches_the_browser_saves_when_hidden_and_ends_cleanly(self):
        shots = os.path.join(self.scratch.name, "browser")
        os.makedirs(shots)
        shape = SHAPES[0]
        info_page = self.info_pages.address + "info.html"
        with self.browser_for(self.address, shape, os.path.join(shots, "profile"),
                              ["--info-page", info_page, "--share", "on", "--network", PHONE_NETWORK]) as run:
            # The title and the information page show while the rest of the content still loads,
            # and need none of it.
            run.send("wait 4")
            run.expect(INFO_LOADED)
            self.assertEqual({"canvas": True, "text": ["読み込み中…"]}, answer(run, "page-state"))
            # The packed information page, fetched from a web server, shows as the desktop shows it.
            run.send("wait-content")
            run.send("wait 1.5")
            run.send("screenshot " + os.path.join(shots, "info.png"))
            self.assertEqual("suspended", answer(run, "audio"), "no sound before the player touches the page")
            run.send("tap 320 220")
            run.expect(POPUP_CLOSED)
            self.assertEqual("running", answer(run, "audio"), "the first touch lets sound play")
            from_the_title(run)

            # The settings: vibration off and on again (it vibrates when switched on), the official
            # site in a new tab, the music off (kept in memory until the player leaves the screen).
            open_from_the_menu(run, "config")
            run.send(VIBE_BALLOON)
            run.expect("Vibeオンオフ=OFF")
            run.send(VIBE_BALLOON)
            run.expect("Vibeオンオフ=ON")
            run.send(OFFICIAL_SITE)
            run.expect("open https://www.example.org/mimi/")
            self.assertEqual([{"call": "vibrate", "pattern": 150},
                              {"call": "open", "address": "https://www.example.org/mimi/", "target": "_blank",
                               "tab": "opener cut"}], answer(run, "calls"))
            run.send(BGM_BALLOON)
            run.expect("BGMオンオフ=OFF")
            self.assertNotEqual("1", read_save(run, "Mimi_data_main").get("BgmMute"), "not saved yet")
            # Hiding the page saves it and copies the saves to IndexedDB.
            run.send("hide")
            run.expect("page hidden")
            self.assertEqual("1", read_save(run, "Mimi_data_main").get("BgmMute"), "saved as the page hid")
            run.send("show")
            run.expect("page shown")

            # A post through the share sheet: the game waits until the sheet closes.
            run.send(playkit.BACK_BUTTONS["config"])
            run.expect(TO_MAIN_GAME)
            run.send("wait 3")
            open_from_the_menu(run, "list")
            start = post_the_totals(run)
            shared = answer(run, "calls")
            self.assertEqual(["share"], [call["call"] for call in shared])
            text = shared[0]["text"]
            self.assertIn("#ぽめるキャンペーン https://example.org/pomel", text)
            self.assertNotIn("callbackTwitter", "\n".join(run.log[start:]), "the sheet is still open")
            run.send("close-share")
            run.expect("callbackTwitter")

            # Without a share sheet the post opens the share page with the text percent-encoded,
            # and counts as closed when the player comes back to the page. The music stays off: the
            # save made on hiding came back from IndexedDB.
            run.send("share off")
            run.send("reload")
            to_the_main_game(run)
            self.assertEqual("1", read_save(run, "Mimi_data_main").get("BgmMute"), "the hidden page's save is kept")
            open_from_the_menu(run, "list")
            start = post_the_totals(run)
            opened = answer(run, "calls")
            self.assertEqual([("open", "_blank", "opener cut")],
                             [(call["call"], call["target"], call["tab"]) for call in opened])
            encoded = opened[0]["address"][len(TWITTER_PAGE):]
            self.assertTrue(opened[0]["address"].startswith(TWITTER_PAGE))
            self.assertRegex(encoded, r"^[A-Za-z0-9%._~-]+$")
            self.assertEqual(text, urllib.parse.unquote(encoded))
            run.send("hide")
            run.expect("page hidden")
            self.assertEqual([], answer(run, "calls"))
            self.assertNotIn("callbackTwitter", "\n".join(run.log[start:]), "the player has not come back")
            run.send("show")
            run.expect("callbackTwitter")

            # The game's own end: the frames and the sound stop, the saves are copied out, and the
            # page says so and starts anew on its button.
            for line in ["wait 1.5", "key back", "wait 1", playkit.ANSWER_YES]:
                run.send(line)
            run.expect(GAME_ENDED)
            self.assertEqual({"canvas": False, "text": ["ゲームを終了しました", "もう一度はじめる"]},
                             answer(run, "page-state"))
            self.assertEqual("suspended", answer(run, "audio"))
            run.send("wait-saved")
            run.send("restart")
            run.send("wait 4")
            run.expect(INFO_LOADED)
            self.assertEqual(True, answer(run, "page-state")["canvas"])

            # Broken information pages never show and the title goes on, as on the desktop.
            for path, outcome in [("missing", INFO_FAILED), ("endless", INFO_FAILED), ("silent", INFO_TIMED_OUT)]:
                with self.subTest(page=path):
                    run.send("info-page " + self.info_pages.address + path)
                    run.send("reload")
                    run.send("wait 4")
                    self.assertIn(outcome, first_of(run, [INFO_LOADED, INFO_FAILED, INFO_TIMED_OUT]))
            run.send("quit")
            status = run.finish()
        self.assertEqual(0, status, "the page logged an error:\n" + run.stderr_text)
        self.assertEqual([], [line for line in run.log if "missing content" in line])
        share = matching_share(playkit.Picture(os.path.join(shots, "info.png")),
                               playkit.Picture(os.path.join(self.reference, "info.png")))
        self.assertGreaterEqual(share, SCREENS["info"], "the served page: only %.0f %% like the desktop" % (share * 100))


if __name__ == "__main__":
    unittest.main()
