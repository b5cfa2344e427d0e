"""Scripted headless runs of `mimi`: how a run ends and how a bad script line stops it."""

import unittest

import mimirun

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

    def test_windows_line_endings_are_read(self):
        done = mimirun.run("frames 1\r\ntap 1 2\r\nquit\r\n")
        self.assertEqual(0, done.returncode, done.stderr)


if __name__ == "__main__":
    unittest.main()
