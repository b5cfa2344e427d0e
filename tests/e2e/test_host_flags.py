"""The command line of `mimi`: help, version, bad flags, and where a run keeps its files."""

import os
import re
import tempfile
import unittest

import mimirun
import playkit


class Flags(unittest.TestCase):
    def test_help_lists_every_flag_and_the_script_commands(self):
        done = mimirun.run_args([mimirun.mimi_path(), "--help"])
        self.assertEqual(0, done.returncode, done.stderr)
        for flag in ("--headless", "--script", "--seed", "--clock", "--data-dir", "--resources",
                     "--screen", "--help", "--version"):
            self.assertIn(flag, done.stdout)
        for command in ("wait", "frames", "tap", "drag", "key back", "clock", "screenshot", "quit"):
            self.assertIn(command, done.stdout)

    def test_version_is_one_line(self):
        done = mimirun.run_args([mimirun.mimi_path(), "--version"])
        self.assertEqual(0, done.returncode, done.stderr)
        self.assertRegex(done.stdout, r"^mimi \d+\.\d+\.\d+\n$")

    def test_bad_flags_exit_2_with_a_message_naming_them(self):
        cases = [
            (["--fullscreen"], "--fullscreen"),
            (["--seed", "twelve"], "twelve"),
            (["--screen", "640by1136"], "640by1136"),
            (["--clock", "-1"], "-1"),
            (["--script"], "--script"),
            (["stray"], "stray"),
        ]
        for args, named in cases:
            with self.subTest(args=args):
                done = mimirun.run_args([mimirun.mimi_path(), "--headless"] + args)
                self.assertEqual(2, done.returncode)
                self.assertIn(named, done.stderr)
                self.assertEqual("", done.stdout)

    def test_headless_without_a_script_says_what_it_needs(self):
        with tempfile.TemporaryDirectory() as scratch:
            done = mimirun.run_args(mimirun.base_args(os.path.join(scratch, "d")))
        self.assertEqual(2, done.returncode)
        self.assertIn("--script", done.stderr)

    def test_a_missing_script_file_is_reported(self):
        with tempfile.TemporaryDirectory() as scratch:
            missing = os.path.join(scratch, "nowhere.script")
            done = mimirun.run_args(mimirun.base_args(os.path.join(scratch, "d")) + ["--script", missing])
        self.assertEqual(2, done.returncode)
        self.assertIn(missing, done.stderr)

    def test_window_mode_without_a_display_says_so(self):
        bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        for extra in ({}, {"DISPLAY": ":9999", "SDL_VIDEODRIVER": "x11"}):
            with self.subTest(env=extra), tempfile.TemporaryDirectory() as scratch:
                done = mimirun.run_args([mimirun.mimi_path(), "--data-dir", os.path.join(scratch, "d")],
                                        env=dict(bare, **extra))
                self.assertEqual(1, done.returncode)
                self.assertRegex(done.stderr, re.compile("display", re.IGNORECASE))

    def test_the_data_folder_is_created_with_its_parents(self):
        with tempfile.TemporaryDirectory() as scratch:
            data = os.path.join(scratch, "deep", "er", "data")
            done = mimirun.run("quit\n", data_dir=data)
            self.assertEqual(0, done.returncode, done.stderr)
            self.assertTrue(os.path.isdir(data))

    def test_a_data_folder_that_cannot_be_made_stops_the_run(self):
        with tempfile.TemporaryDirectory() as scratch:
            blocker = os.path.join(scratch, "file")
            open(blocker, "w").close()
            done = mimirun.run("quit\n", data_dir=os.path.join(blocker, "data"))
        self.assertEqual(1, done.returncode)
        self.assertIn("data folder", done.stderr)

    def test_a_relative_data_folder_holds_the_players_progress(self):
        # A won game's saves in a folder named relative to where the game was started: the next start
        # reads them as the player's, not as a new player's.
        with tempfile.TemporaryDirectory() as scratch:
            data = os.path.join(scratch, "rel", "dir")
            playkit.write_saves(data, main={"PlayStageNum": "3"}, game={"TotalKusoAll": "34108"})
            script = os.path.join(scratch, "quit.script")
            with open(script, "w") as out:
                out.write("wait 1\nquit\n")
            done = mimirun.run_args([mimirun.mimi_path(), "--headless", "--data-dir", "rel/dir", "--script",
                                     script], cwd=scratch)
            self.assertEqual(0, done.returncode, done.stderr)
            self.assertIn("DBバージョン:[7]", done.log)
            self.assertEqual("3", playkit.read_save(data, playkit.MAIN_FILE)["PlayStageNum"])
            self.assertEqual("34108", playkit.read_save(data, playkit.GAME_FILE)["TotalKusoAll"])

    def test_the_default_data_folder_follows_xdg_data_home(self):
        with tempfile.TemporaryDirectory() as scratch:
            env = dict(os.environ, XDG_DATA_HOME=scratch)
            script = os.path.join(scratch, "quit.script")
            with open(script, "w") as out:
                out.write("quit\n")
            done = mimirun.run_args([mimirun.mimi_path(), "--headless", "--script", script], env=env)
            self.assertEqual(0, done.returncode, done.stderr)
            self.assertTrue(os.path.isdir(os.path.join(scratch, "mimi")))


if __name__ == "__main__":
    unittest.main()
