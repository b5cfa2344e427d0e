"""A headless run driven through a pipe: each line is carried out as soon as it arrives, without
waiting for the rest of the script or the end of the input."""

import tempfile
import unittest

import mimirun


class PipedScript(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-pipe-")
        self.addCleanup(self.scratch.cleanup)

    def test_quit_is_carried_out_while_the_pipe_stays_open(self):
        with mimirun.Driver(self.scratch.name + "/data") as run:
            run.send("frames 2")
            run.send("tap 100 100")
            self.assertTrue(run.running())
            run.send("quit")
            self.assertEqual(0, run.finish(close_input=False), run.stderr_text)

    def test_a_bad_line_is_reported_as_it_arrives(self):
        with mimirun.Driver(self.scratch.name + "/data") as run:
            run.send("wait 0.1")
            run.send("# a comment still counts as a line")
            run.send("drag 1 2 3")
            self.assertEqual(2, run.finish(close_input=False))
            self.assertIn("line 3", run.stderr_text)

    def test_closing_the_pipe_ends_the_run_like_the_end_of_a_file(self):
        with mimirun.Driver(self.scratch.name + "/data") as run:
            run.send("frames 5")
            self.assertEqual(0, run.finish(close_input=True), run.stderr_text)


if __name__ == "__main__":
    unittest.main()
