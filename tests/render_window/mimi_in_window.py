"""`mimi` in a real window on a virtual X display, driven by a script, with SDL's disk audio driver.

The script plays a new player's start: the splash, the title with its information page (closed),
the title's train, the main game and its tutorial (closed), then turns the ear pick 30 degrees to
the left and takes a screenshot through the window's renderer. The picture must show the pick's
stick drawn at that angle, and the pain label's Japanese text drawn in red on its light balloon;
the sound device's recording (the title music, the title call, the button effects) must not be
silence.

    mimi_in_window.py MIMI

Exit status 0 when every check passes, 77 (skipped) when xvfb-run is missing, 1 otherwise.
"""

import array
import math
import os
import shutil
import subprocess
import sys
import tempfile

import cairo

WIDTH, HEIGHT = 640, 1136
# A bound that only keeps a broken run from hanging; the run itself takes about 20 s of real time.
HANG_GUARD_SECONDS = 100

# The title's hand-over and the tutorial's pages, as tests/e2e/test_main_play.py finds them.
TO_MAIN_AND_PAST_THE_TUTORIAL = """
wait 4.1
tap 320 220
wait 2.5
tap 320 568
wait 1.6
wait 6
tap 466.5 235
wait 0.3
tap 466.5 235
wait 0.3
tap 320 234.5
wait 0.5
wait 1
"""

# The pick turns about this point, its stick pointing up from it while untouched.
PIVOT = (356.0, 320.0)
GRIP_RADIUS = 120.0
TURN_DEGREES = -30.0
STICK = (232, 194, 142)
# Rows of the picture where the turned stick is in the open (below the cotton, above and below the
# speech balloon).
STICK_ROWS = list(range(430, 471, 10)) + list(range(680, 781, 20))
# The pain label "耳の痛さ：0" in its balloon at the top of the screen, in picture pixels.
PAIN_LABEL_BOX = (110, 141, 320, 178)

failures = []


def check(ok, what):
    print("%s: %s" % ("ok" if ok else "FAILED", what))
    if not ok:
        failures.append(what)


def grip(angle):
    a = math.radians(angle)
    return "%.3f %.3f" % (PIVOT[0] + GRIP_RADIUS * math.sin(a), PIVOT[1] + GRIP_RADIUS * math.cos(a))


def script_text(shot):
    lines = TO_MAIN_AND_PAST_THE_TUTORIAL.strip().splitlines()
    # Round the pivot a little every frame, as a finger turns the pick.
    steps = 20
    lines += ["down " + grip(0), "frames 1"]
    for step in range(1, steps + 1):
        lines += ["move " + grip(TURN_DEGREES * step / steps), "frames 1"]
    lines += ["up " + grip(TURN_DEGREES), "frames 1", "wait 0.5", "screenshot " + shot, "quit"]
    return "\n".join(lines) + "\n"


class Picture:
    def __init__(self, path):
        self.surface = cairo.ImageSurface.create_from_png(path)
        self.width = self.surface.get_width()
        self.height = self.surface.get_height()
        self.stride = self.surface.get_stride()
        self.data = self.surface.get_data()

    def rgb(self, x, y):
        # Cairo keeps 32-bit pixels as native-endian ARGB: B, G, R, A in memory here. The window's
        # picture is opaque, so no premultiplication changes the colours.
        at = y * self.stride + x * 4
        return self.data[at + 2], self.data[at + 1], self.data[at]


def near(colour, target, tolerance=12):
    return all(abs(c - t) <= tolerance for c, t in zip(colour, target))


def check_turned_stick(picture):
    """The stick runs from the pivot at TURN_DEGREES from upright; nothing of it stays upright."""
    turn = math.radians(TURN_DEGREES)
    found = 0
    upright = 0
    for row in STICK_ROWS:
        reach = (HEIGHT - 1 - row - PIVOT[1]) / math.cos(turn)
        centre = int(round(PIVOT[0] + reach * math.sin(turn)))
        found += any(near(picture.rgb(x, row), STICK) for x in range(centre - 8, centre + 9))
        upright += near(picture.rgb(int(PIVOT[0]), row), STICK)
    check(found == len(STICK_ROWS),
          "the turned stick is drawn along its slant (%d of %d rows)" % (found, len(STICK_ROWS)))
    check(upright == 0, "no stick left upright above the pivot (%d rows)" % upright)


def check_pain_label(picture):
    """Red glyph strokes on the balloon's light ground, neither missing nor a filled box."""
    left, top, right, bottom = PAIN_LABEL_BOX
    red = light = area = 0
    for y in range(top, bottom):
        for x in range(left, right):
            r, g, b = picture.rgb(x, y)
            red += r > 180 and g < 90 and b < 90
            light += min(r, g, b) > 200
            area += 1
    check(area // 20 < red < area // 2, "the Japanese label's glyphs are red strokes (%d of %d pixels)" % (red, area))
    check(light > area // 3, "the label's ground is the light balloon (%d of %d pixels)" % (light, area))


def check_sound(path):
    """The disk driver writes the device's samples (signed 16-bit here) as they are played."""
    with open(path, "rb") as recording:
        samples = array.array("h", recording.read())
    loud = sum(1 for s in samples if abs(s) > 300)
    peak = max((abs(s) for s in samples), default=0)
    check(len(samples) > 44100 * 2 * 5, "the device recorded more than five seconds (%d samples)" % len(samples))
    check(loud > len(samples) // 10, "the recording is not silence (%d loud samples, peak %d)" % (loud, peak))


def main():
    if len(sys.argv) != 2:
        print("usage: mimi_in_window.py MIMI", file=sys.stderr)
        return 2
    mimi = sys.argv[1]
    if not shutil.which("xvfb-run"):
        print("xvfb-run not installed: skipping the real-window test")
        return 77
    with tempfile.TemporaryDirectory(prefix="mimi_render_window_") as work:
        shot = os.path.join(work, "main.png")
        script = os.path.join(work, "run.script")
        with open(script, "w", encoding="utf-8") as out:
            out.write(script_text(shot))
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(work, "audio.raw"),
                   SDL_VIDEODRIVER="x11")
        env.pop("WAYLAND_DISPLAY", None)
        # A 24-bit screen larger than the window (xvfb-run's default is 640x480 at 8 bits), so the
        # window has the frame's size and a picture pixel is a design unit.
        run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1280x24", mimi, "--script", script,
                              "--data-dir", os.path.join(work, "data"), "--seed", "1"],
                             env=env, capture_output=True, text=True, timeout=HANG_GUARD_SECONDS)
        check(run.returncode == 0, "mimi ran the script in a window (status %d) %s" % (run.returncode, run.stderr))
        check("[[[[[メイン画面に遷移]]]]]]" in run.stdout, "the run reached the main game")
        check("sounds are simulated" not in run.stdout, "the real sound device opened")
        if os.path.exists(shot):
            picture = Picture(shot)
            check((picture.width, picture.height) == (WIDTH, HEIGHT),
                  "the screenshot is the window's size (%dx%d)" % (picture.width, picture.height))
            if (picture.width, picture.height) == (WIDTH, HEIGHT):
                check_turned_stick(picture)
                check_pain_label(picture)
        else:
            check(False, "the screenshot was written")
        check_sound(env["SDL_DISKAUDIOFILE"])
        if failures:
            print(run.stdout[-3000:])
    print("%d check(s) failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
