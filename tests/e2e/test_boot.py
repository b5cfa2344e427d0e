"""A new player's first start: splash, loading, the information page, the title and its train, up
to the hand-over to the main game; and the save files that start leaves behind."""

import os
import plistlib
import tempfile
import unittest

import mimirun

# The information page opens at 2.5 s and has dropped in by 4.0 s; its close button sits at
# (320, 220) on the 640x1136 screen. Closing takes 0.2 s, the train then comes in 1.0 s and holds
# for 1.0 s; a tap sends it out (1.4 s) and hands over to the main game.
FIRST_START = """
wait 4.1
tap 320 220
wait 2.5
tap 320 568
wait 1.6
"""

PROGRESS = ["Load[0]", "Load[12]", "Load[25]", "Load[37]", "Load[50]", "Load[62]", "Load[75]", "Load[87]"]


def index_after(log, text, start):
    for i in range(start, len(log)):
        if text in log[i]:
            return i
    raise AssertionError("%r not logged after line %d:\n%s" % (text, start, "\n".join(log)))


class FirstStart(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-boot-")
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def start(self):
        done = mimirun.run(FIRST_START, data_dir=self.data, seed=1)
        self.assertEqual(0, done.returncode, done.stderr)
        return done.log

    def read_save(self, name):
        with open(os.path.join(self.data, name), "rb") as f:
            return plistlib.load(f)

    def test_from_the_first_frame_to_the_main_game(self):
        log = self.start()
        at = 0
        for text in ["画面サイズ横:縦：[640.000000:1136.000000]", "フレームサイズ横:縦：[640.000000:1136.000000]",
                     "LoadDB", "BGM開始", "Load[0]", "LoadTexture:[0]:tex_pre001.plist",
                     "LoadTexture:[6]:tex_stagetrainicon.plist", "Load[87]", "[サーバ接続前フラグチェック：[0]",
                     "Androidはサーバに接続しない（常に許可）", "[Reviewサーバ DBのフラグがOKなのでサーバに接続しない]",
                     "[WebViewPop::ロード完了]", "[Voice]タイトルコール[8][1]", "[QxBasePopup::endClosePopupPre]",
                     "SE STOP", "[[[[[メイン画面に遷移]]]]]]"]:
            at = index_after(log, text, at) + 1
        self.assertEqual(PROGRESS, [line for line in log if line.startswith("Load[")])
        self.assertEqual(1, log.count("[[[[[メイン画面に遷移]]]]]]"))
        self.assertNotIn("[WebViewPop::ロード失敗]", log)
        self.assertNotIn("[WebViewPop::ロード待ちタイムアウト]", log)

    def test_the_first_start_leaves_both_save_files_with_the_title_call_counted(self):
        self.start()
        main = self.read_save("Mimi_data_main")
        game = self.read_save("Mimi_data_game")
        self.assertEqual("0", main["ReviewStatus"])
        self.assertIn("DBVersion", main)
        self.assertEqual("1", game["TitleCallCount"])

    def test_the_next_start_plays_the_next_title_call(self):
        self.start()
        log = self.start()
        self.assertIn("[Voice]タイトルコール[1][1]", log)
        self.assertEqual("2", self.read_save("Mimi_data_game")["TitleCallCount"])

    def test_a_tap_while_the_page_is_open_reaches_neither_the_title_nor_the_train(self):
        done = mimirun.run("wait 3\ntap 320 568\nwait 5\n", data_dir=self.data, seed=1)
        self.assertEqual(0, done.returncode, done.stderr)
        self.assertNotIn("SE STOP", done.log)
        self.assertNotIn("[[[[[メイン画面に遷移]]]]]]", done.log)

    def test_a_local_information_page_larger_than_a_loader_takes_is_refused(self):
        # The game's own content, but for a page of 300 MB (a sparse file: nothing reads it whole).
        content = os.path.join(self.scratch.name, "content")
        shipped = os.path.join(os.path.dirname(mimirun.mimi_path()), "Resources")
        os.makedirs(content)
        for name in os.listdir(shipped):
            if name != "info.html":
                os.symlink(os.path.join(shipped, name), os.path.join(content, name))
        with open(os.path.join(content, "info.html"), "wb") as page:
            page.truncate(300 * 1024 * 1024)
        done = mimirun.run(FIRST_START, data_dir=self.data, seed=1, extra=["--resources", content])
        self.assertEqual(0, done.returncode, done.stderr)
        failed = index_after(done.log, "[WebViewPop::ロード失敗]", 0)
        index_after(done.log, "[Voice]タイトルコール", failed)


if __name__ == "__main__":
    unittest.main()
