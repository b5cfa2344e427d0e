"""Scripted headless runs of `mimi`: how a run ends and how a bad script line stops it."""

import os
import plistlib
import subprocess
import tempfile
import unittest

import mimirun
import playkit

EVERY_COMMAND = """# one of each command
wait 0.5
frames 3

down 100 200
move 110 210
up 120 220
frames 1
tap 320 568      # in the middle of the default screen
drag 10 10 300 600 0.25
key back
frames 1
clock 1700000000
clock +3600
"""


class ScriptRuns(unittest.TestCase):
    def test_quit_ends_the_run_with_status_0_and_skips_the_rest(self):
        done = mimirun.run(EVERY_COMMAND + "quit\nthis line is never read\n")
        self.assertEqual(0, done.returncode, done.stderr)
        self.assertEqual("", done.stderr)

    def test_the_end_of_the_script_ends_the_run_with_status_0(self):
        done = mimirun.run(EVERY_COMMAND)
        self.assertEqual(0, done.returncode, done.stderr)

    def test_an_empty_script_is_a_run_that_ends_at_once(self):
        done = mimirun.run("")
        self.assertEqual(0, done.returncode, done.stderr)

    def test_a_malformed_line_stops_the_run_with_status_2_naming_the_line(self):
        cases = [
            ("jump 1 2\n", 1, "jump"),
            ("wait 1\n\n# comment\ntap 10\n", 4, "tap"),
            ("frames 2\nwait soon\nquit\n", 2, "soon"),
            ("key menu\n", 1, "key"),
            ("clock yesterday\n", 1, "yesterday"),
            ("screenshot shot.bmp\n", 1, "shot.bmp"),
        ]
        for script, line, named in cases:
            with self.subTest(script=script):
                done = mimirun.run(script)
                self.assertEqual(2, done.returncode)
                self.assertIn("line %d" % line, done.stderr)
                self.assertIn(named, done.stderr)

    def test_what_cannot_be_carried_out_ends_the_run_with_a_message(self):
        with tempfile.TemporaryDirectory(prefix="mimi-e2e-") as scratch:
            cases = [
                (["--script", "/dev/zero"], "", 2, "line 1: longer than 4096 bytes"),
                (["--script", scratch], "", 2, "it is a folder"),
                (["--script", "-"], "frames 1\nscreenshot /dev/full/shot.png\n", 2, "line 2: cannot write"),
                (["--script", "-"], "x" * 5000 + "\n", 2, "line 1: longer than 4096 bytes"),
            ]
            for args, stdin, status, message in cases:
                with self.subTest(args=args, stdin=stdin[:40]):
                    data = os.path.join(scratch, "data")
                    done = mimirun.run_args(mimirun.base_args(data) + args, stdin_text=stdin)
                    self.assertEqual(status, done.returncode, done.stderr)
                    self.assertIn(message, done.stderr)

    def test_the_clock_stays_in_range_however_far_it_is_moved(self):
        far = "clock +4611686018427387903\n"
        for script in ["clock 4611686018427387903\n" + far * 3 + "frames 120\n", far * 5 + "frames 120\n"]:
            with self.subTest(script=script):
                done = mimirun.run(script)
                self.assertEqual(0, done.returncode, done.stderr)

    def test_a_closed_output_ends_the_run_with_the_save(self):
        with tempfile.TemporaryDirectory(prefix="mimi-e2e-") as scratch:
            data = os.path.join(scratch, "data")
            game = os.path.join(data, "Mimi_data_game")
            # A game file short of one key: the store fills it in, so the way out has a change to save.
            playkit.write_saves(data)
            with open(game, "rb") as f:
                short = plistlib.load(f)
            del short["CureTime"]
            with open(game, "wb") as f:
                plistlib.dump(short, f)
            args = mimirun.base_args(data) + ["--script", "-"]
            process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
            process.stdin.write(b"frames 90\n")
            process.stdin.flush()
            for line in process.stdout:
                if "DBバージョン".encode() in line:
                    break
            # Whoever read the log goes away; the game must notice at its next line, not die of it,
            # and leave the way it leaves at the end of a script (saving what changed).
            process.stdout.close()
            _, err = process.communicate(b"frames 30\n" * 20, timeout=mimirun.HANG_GUARD_SECONDS)
            self.assertEqual(1, process.returncode, err)
            self.assertIn(b"the log could not be written", err)
            with open(game, "rb") as saved:
                self.assertEqual(10, len(plistlib.load(saved)))

    def test_windows_line_endings_are_read(self):
        done = mimirun.run("frames 1\r\ntap 1 2\r\nquit\r\n")
        self.assertEqual(0, done.returncode, done.stderr)


if __name__ == "__main__":
    unittest.main()
