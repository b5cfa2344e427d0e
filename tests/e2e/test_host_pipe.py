"""A headless run driven through a pipe: each line is carried out as soon as it arrives, without
waiting for the rest of the script or the end of the input."""

import signal
import tempfile
import time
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

    def test_sigterm_while_waiting_for_a_line_ends_the_run_cleanly(self):
        with mimirun.Driver(self.scratch.name + "/data") as run:
            run.send("frames 2")
            wait_until_catching(run.process.pid, signal.SIGTERM)
            run.process.send_signal(signal.SIGTERM)
            self.assertEqual(0, run.finish(close_input=False), run.stderr_text)


def wait_until_catching(pid, signum):
    """Waits until the process has installed a handler for `signum` (read from /proc), so the signal
    is not sent before the program is ready for it; the bound is only a hang guard."""
    deadline = time.monotonic() + mimirun.HANG_GUARD_SECONDS
    while time.monotonic() < deadline:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("SigCgt:") and int(line.split()[1], 16) & (1 << (signum - 1)):
                    return
        time.sleep(0.01)
    raise AssertionError("the program never caught signal %d" % signum)


if __name__ == "__main__":
    unittest.main()
