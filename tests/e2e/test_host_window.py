"""`mimi` in a real window on a virtual X display: it opens a window of the device's shape and
ends cleanly, with status 0, when it is told to close. Xvfb and xwininfo come from
scripts/packages/host.txt."""

import os
import re
import signal
import subprocess
import tempfile
import time
import unittest

import mimirun


def start_virtual_display():
    """Starts Xvfb on a free display number and returns (process, ":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten",
                               "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def window_size(display, title):
    """The size of the top-level window called `title`, or None while there is none."""
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-tree"], capture_output=True, text=True,
                          timeout=mimirun.HANG_GUARD_SECONDS).stdout
    match = re.search(r'"%s":.*?\s(\d+)x(\d+)\+' % re.escape(title), tree)
    return (int(match.group(1)), int(match.group(2))) if match else None


class Window(unittest.TestCase):
    def setUp(self):
        self.server, self.display = start_virtual_display()
        self.addCleanup(self.server.wait)
        self.addCleanup(self.server.terminate)
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-window-")
        self.addCleanup(self.scratch.cleanup)

    def start(self, *flags):
        env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        game = subprocess.Popen([mimirun.mimi_path(), "--data-dir", self.scratch.name + "/data"] + list(flags),
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(game.wait)
        self.addCleanup(lambda: game.poll() is None and game.kill())
        return game

    def wait_for_window(self, game):
        # Polls the display until the window is there; the bound only keeps a broken run from hanging.
        deadline = time.monotonic() + mimirun.HANG_GUARD_SECONDS
        while time.monotonic() < deadline:
            size = window_size(self.display, "Mimi")
            if size:
                return size
            if game.poll() is not None:
                self.fail("mimi ended before opening its window: %s" % game.stderr.read())
            time.sleep(0.05)
        self.fail("no window appeared")

    def test_the_window_has_the_device_shape_and_closes_cleanly(self):
        game = self.start("--screen", "320x480")
        self.assertEqual((320, 480), self.wait_for_window(game))
        game.send_signal(signal.SIGTERM)  # SDL turns it into a quit request, as closing the window does
        out, err = game.communicate(timeout=mimirun.HANG_GUARD_SECONDS)
        self.assertEqual(0, game.returncode, err)

    def test_a_frame_taller_than_the_display_is_shrunk_keeping_its_shape(self):
        game = self.start()  # 640x1136 on a 1080-pixel display
        width, height = self.wait_for_window(game)
        self.assertLess(height, 1080)
        self.assertAlmostEqual(640 / 1136, width / height, places=2)
        game.send_signal(signal.SIGINT)
        game.communicate(timeout=mimirun.HANG_GUARD_SECONDS)
        self.assertEqual(0, game.returncode)


if __name__ == "__main__":
    unittest.main()
