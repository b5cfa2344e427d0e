"""What the play-through tests share: a session that plays the headless game through a pipe and
watches its log, the places of the buttons a player taps, bots for the main game and the pull-out,
prepared save files and a small PNG reader for screenshots.

Every session runs with a fixed wall clock (`--clock`), so only the script moves it. Coordinates are
design units of the 640 x 1136 screen (origin lower left, y up); on this tall screen the main game's
top row sits 100 units lower than on a short one.
"""

import math
import os
import plistlib
import queue
import re
import signal
import struct
import sys
import zlib

import mimirun

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content"))
import roster  # noqa: E402  (the generator's roster: members and course lengths)

CLOCK = 1800000000
HEIGHT = 1136

MAIN_SCREEN = "[[[[[メイン画面に遷移]]]]]]"
PULLOUT_SCREEN = "[[[[[引き抜き画面に遷移]]]]]]"
RESULT_SCREEN = "[[[[[ゲット画面に遷移]]]]]]"
LIST_SCREEN = "[[[[[リスト画面に遷移]]]]]]"
HAIR_SCREEN = "[[[[[みみげ画面に遷移]]]]]]"
REWARD_SCREEN = "[[[[[ごほうび画面に遷移]]]]]]"
CONFIG_SCREEN = "[[[[[設定画面に遷移]]]]]]"
PULLOUT_LOST = "[ヒット！引き抜き失敗！]"
START_GAME = "StartGame"
PAIN_TUTORIAL = "[痛みマニュアル開く]"
FALLER = "落下物スタート:横位置["
FLOATER = "浮遊物移動スタート:移動位置["
# Courses with an obstacle that falls straight down the course at a logged x.
FALLER_STAGES = {1, 6}

# A new player's first start: the information page has dropped in by 4.0 s, its close button sits at
# (320, 220); the train comes in after the close and a tap sends it out to the main game.
FIRST_START = ["wait 4.1", "tap 320 220", "wait 2.5", "tap 320 568", "wait 1.6"]
# The first entry of the main game: the walk-in, the face and the tabs take 5.1 s; on a new player's
# first game the tutorial (three pages) then opens in 0.4 s.
ENTRY = ["wait 6"]
# Tutorials and the pull-out's manual share one popup picture (550 x 780) in the middle of the screen:
# the right arrow at (466.5, 235), the close button, shown on the last page only, at (320, 234.5).
POPUP_NEXT = "tap 466.5 235"
POPUP_CLOSE = "tap 320 234.5"
CLOSE_THREE_PAGES = [POPUP_NEXT, "wait 0.3", POPUP_NEXT, "wait 0.3", POPUP_CLOSE, "wait 0.5"]
CLOSE_ONE_PAGE = [POPUP_CLOSE, "wait 0.5"]

# The main game's tabs (half off the right edge) and the close buttons that replace them at the left.
MAIN_TAB = "tap 600 982"
STAGE_TAB = "tap 600 882"
MAIN_MENU_CLOSE = "tap 60 310"
STAGE_MENU_CLOSE = "tap 60 460"
# The main menu's panel (it slides up in 0.4 s) and the back buttons of the screens it opens.
MENU_BUTTONS = {"config": "tap 122 162", "list": "tap 225.5 162", "hair": "tap 324.5 162",
                "reward": "tap 527 162"}
BACK_BUTTONS = {"config": "tap 530 83", "list": "tap 320 102", "hair": "tap 494 103",
                "reward": "tap 320 92"}
SCREENS = {"config": CONFIG_SCREEN, "list": LIST_SCREEN, "hair": HAIR_SCREEN, "reward": REWARD_SCREEN}
# The back key's question (540 wide, in the middle of the screen): "いいえ" left, "はい" right.
ANSWER_NO = "tap 185 494"
ANSWER_YES = "tap 455 494"
# The cure icon under the pain gauge, and the cure popup (610 x 700, centred) with its use button;
# the box that confirms the cure has its one OK button low in the middle.
CURE_ICON = "tap 60 891"
USE_CURE = "tap 193 360"
CONFIRM_OK = "tap 320 478"
# The result screen's OK button at (165, H / 2 - 350).
RESULT_OK = "tap 165 218"

PIVOT = (356.0, 320.0)
# The stage train: 16 cars of 250 in a list 640 wide, scrolled by up to 3360; a car's button sits at
# (124.5, 274.5) inside the car.
CAR_WIDTH = 250.0
TRAIN_SCROLL_MAX = 4000.0 - 640.0
CAR_BUTTON = (124.5, 274.5)
# Background heights of the pull-out courses, less the screen's height: how far each scrolls.
COURSE_SCROLL = {member: height - HEIGHT for member, height in roster.COURSE_HEIGHT.items()}


# How long the tests wait for a log line in real time before they give up on a hung game. The game
# runs many times faster than real time, even under the sanitizers.
STEP_GUARD_SECONDS = 60


class Session:
    """One run of the game through a pipe. Lines are sent as the script; the log is read as it comes.
    `finish()` ends the run and fails on any "missing content" line."""

    def __init__(self, test, data_dir, seed, clock=CLOCK, extra=(), cwd=None):
        self.test = test
        self.data_dir = data_dir
        self.seed = seed
        self.args = ["--seed", str(seed), "--clock", str(clock)] + list(extra)
        self.script = []
        self.driver = mimirun.Driver(data_dir, seed=seed, extra=["--clock", str(clock)] + list(extra),
                                     cwd=cwd)

    @property
    def log(self):
        return self.driver.log

    def send(self, *lines):
        for line in lines:
            self.script.append(line)
            self.driver.send(line)

    def keep(self):
        """With MIMI_PLAY_KEEP set to a folder, leaves there the script sent so far and the log, to replay
        a failure with `mimi --headless <args> --data-dir <fresh> --script <file>`."""
        folder = os.environ.get("MIMI_PLAY_KEEP")
        if not folder:
            return
        os.makedirs(folder, exist_ok=True)
        name = os.path.join(folder, "%s-seed%d" % (self.test.id().split(".")[-1], self.seed))
        with open(name + ".script", "w", encoding="utf-8") as f:
            f.write("# mimi --headless %s\n" % " ".join(self.args))
            f.write("\n".join(self.script) + "\n")
        with open(name + ".log", "w", encoding="utf-8") as f:
            f.write("\n".join(self.log) + "\n")

    def until(self, *texts):
        """Reads the log up to the first line containing one of `texts`; returns that text."""
        while True:
            try:
                line = self.driver.lines.get(timeout=STEP_GUARD_SECONDS)
            except queue.Empty:
                self.test.fail("none of %r logged (hang guard); last lines:\n%s" % (texts, self.tail()))
            if line is None:
                self.driver.lines.put(None)
                self.test.fail("the game ended before logging any of %r; last lines:\n%s" %
                               (texts, self.tail()))
            self.log.append(line)
            for text in texts:
                if text in line:
                    return text

    def expect(self, text):
        self.until(text)

    def tail(self, count=40):
        return "\n".join(self.log[-count:])

    def finish(self, quit=True):
        """Quits (unless the game is expected to end by itself) and returns the exit status."""
        if quit:
            self.send("quit")
        status = self.driver.finish()
        self.check_content()
        return status

    def check_content(self):
        missing = [line for line in self.log if line.startswith("missing content")]
        self.test.assertEqual([], missing, "content the game could not find")

    def ended_by_itself(self):
        """Waits for the program to end without closing its input; returns the exit status."""
        status = self.driver.process.wait(timeout=mimirun.HANG_GUARD_SECONDS)
        self.driver.finish()
        self.check_content()
        return status

    def to_main(self, tutorial=False):
        """From the first frame to the running main game; `tutorial`: a new player's first game,
        whose tutorial is paged through and closed."""
        self.send(*FIRST_START)
        self.send(*ENTRY)
        if tutorial:
            self.send(*CLOSE_THREE_PAGES)
        self.expect(START_GAME)

    def save(self, name):
        return read_save(self.data_dir, name)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            self.keep()
        return self.driver.__exit__(kind, value, trace)


def index_after(test, log, text, start=0):
    for i in range(start, len(log)):
        if text in log[i]:
            return i
    test.fail("%r not logged after line %d:\n%s" % (text, start, "\n".join(log[start:][-60:])))


# Saves --------------------------------------------------------------------------------------------

MAIN_FILE = "Mimi_data_main"
GAME_FILE = "Mimi_data_game"


def read_save(data_dir, name):
    with open(os.path.join(data_dir, name), "rb") as f:
        return plistlib.load(f)


def default_main():
    """A main file as a reset writes it (layout version 7), in the store's own value encoding."""
    return {"DBVersion": "7", "InitializePlay": "0", "PlayStageNum": "1", "PlayAreaNum": "1",
            "StageClear": [0] * 7, "StageUnlock": [False] * 7, "StageGuide": "0", "GuideCount": "3",
            "ShowManual": "0", "TrGuideCount": "3", "VibeOnOff": "1", "BgmMute": "0", "SeMute": "0",
            "VoiceMute": "0", "CureItemCount": "0", "MimikakiNo": "0", "ReviewStatus": "0"}


def default_game():
    return {"KusoTime": "0", "MimiPain": "0", "CureTime": "0", "TotalKusoAll": "0",
            "TotalKusoStage": ["0"] * 7, "BestKuso": "0", "ItemGet": [0] * 14,
            "MimigeGet": [False] * 14, "ItemUnlock": [0] * 7, "TitleCallCount": "0"}


def write_saves(data_dir, main=None, game=None):
    """Writes both files into `data_dir` before a start: the defaults with `main` and `game` laid over."""
    os.makedirs(data_dir, exist_ok=True)
    for name, base, changes in ((MAIN_FILE, default_main(), main), (GAME_FILE, default_game(), game)):
        base.update(changes or {})
        with open(os.path.join(data_dir, name), "wb") as f:
            plistlib.dump(base, f)


# Ways a game ends that must all keep what the player did: the back key's question answered "はい",
# going to the background (as `quit` does), SIGTERM, and a kill with no chance to save.
WAYS_TO_END = ("back_key", "background", "sigterm", "kill")


def wait_for_save(run, start, name):
    """Reads the log until a write of save file `name` has succeeded after log line `start`."""
    def written():
        return any("Data Save:[Success]" in line and line.endswith(name) for line in run.log[start:])
    while not written():
        run.until("Data Save:[Success]")


def end_game(run, way):
    """Ends the session `way` (one of WAYS_TO_END); returns the exit status, None for a kill."""
    if way == "back_key":
        run.send("key back", "wait 0.5", ANSWER_YES)
        return run.ended_by_itself()
    if way == "background":
        return run.finish()
    if way == "sigterm":
        run.driver.process.send_signal(signal.SIGTERM)
        return run.ended_by_itself()
    run.driver.process.kill()
    run.driver.process.wait()
    return None


def restart(test, data_dir, seed):
    """Starts the game once more on `data_dir` up to the title and quits, so that what is then on
    disk is what a later start has read back."""
    with Session(test, data_dir, seed=seed) as run:
        run.send("wait 2")
        test.assertEqual(0, run.finish())


def unlock_level(member_total):
    """The piece unlock level a member's total weight (mg) has earned: level N needs more than
    N x 0.5 kg up to level 6, then (N - 3) x 1 kg, up to level 11."""
    level = 0
    for n in range(1, 12):
        threshold = n * 500000 if n <= 6 else (n - 3) * 1000000
        if member_total > threshold:
            level = n
    return level


# Main game ----------------------------------------------------------------------------------------

def finger(angle, radius):
    a = math.radians(angle)
    return "%.3f %.3f" % (PIVOT[0] + radius * math.sin(a), PIVOT[1] + radius * math.cos(a))


class HitBot:
    """Finds the hidden target: at every depth from shallow to deep it sweeps the pick's angle from one
    limit to the other with a drag around the pivot. It knows where the pick stands because it made
    every move itself; a new main layer or a stage change puts the pick back upright and out."""

    SWEEP_RADIUS = 120.0
    DEGREES_PER_FRAME = 1.5
    # The target lies in -290..-40 and the window is 28 deep. Each pass sweeps from one angle limit to
    # the other, but the first starts upright and covers only one side: the first depth goes twice.
    DEPTHS = [-45.0] + [-45.0 - 20.0 * k for k in range(13)]
    # Opening and closing the main menu stops and restarts the game: "StartGame" then tells that the
    # pass is over without a hit. After a hit the tab answers no more and navigation's line comes.
    # A mystery event during the pass hides the tabs for 0.7 s; the tab is tapped only after that.
    ROUND_TRIP = ["wait 0.8", MAIN_TAB, "wait 0.7", MAIN_MENU_CLOSE, "wait 0.8"]

    def __init__(self, session):
        self.session = session
        self.reset()

    def reset(self):
        self.angle = 0.0
        self.insert = 0.0
        self.sweep_to = -50.0

    def pass_at(self, depth):
        lines = ["down " + finger(self.angle, self.SWEEP_RADIUS + (self.insert - depth)), "frames 1",
                 "move " + finger(self.angle, self.SWEEP_RADIUS), "frames 1"]
        self.insert = depth
        step = self.DEGREES_PER_FRAME if self.sweep_to > self.angle else -self.DEGREES_PER_FRAME
        while abs(self.sweep_to - self.angle) > 1e-6:
            if abs(self.sweep_to - self.angle) < abs(step):
                self.angle = self.sweep_to
            else:
                self.angle += step
            lines += ["move " + finger(self.angle, self.SWEEP_RADIUS), "frames 1"]
        lines += ["up " + finger(self.angle, self.SWEEP_RADIUS), "frames 1"]
        self.sweep_to = -self.sweep_to
        return lines

    def find_target(self):
        """Plays passes until the pull-out starts; the game must be running. Fails if none hits."""
        while True:
            self.reset()
            for depth in self.DEPTHS:
                self.session.send(*self.pass_at(depth))
                self.session.send(*self.ROUND_TRIP)
                seen = self.session.until(START_GAME, PULLOUT_SCREEN, PAIN_TUTORIAL)
                if seen == PULLOUT_SCREEN:
                    return
                if seen == PAIN_TUTORIAL:
                    break
            else:
                self.session.test.fail("no hit over the whole sweep:\n" + self.session.tail())
            # At 100 pain a tutorial comes up as the main game starts and holds every touch until it
            # is closed: the pass went nowhere, the pick still stands upright and out. Start over.
            self.session.send(*CLOSE_ONE_PAGE)
            self.session.send(*self.ROUND_TRIP)
            self.session.expect(START_GAME)


def pain_rams(seconds):
    """Lines that push the pick in to the bottom in one frame, then rock it there in and out by a hair
    every frame, so that it keeps moving in the too-deep zone for `seconds`."""
    lines = ["down " + finger(0, 400), "move " + finger(0, 70), "frames 1"]
    for _ in range(int(seconds * 30)):
        lines += ["move " + finger(0, 73), "frames 1", "move " + finger(0, 70), "frames 1"]
    return lines + ["up " + finger(0, 70), "frames 1"]


def open_stage_menu_lines():
    # The train slides in (0.7 s), then scrolls to the current car in at most 1.5 s.
    return [STAGE_TAB, "wait 2.6"]


def train_offset(index):
    """Where the train has scrolled to when it shows car `index` as the current one."""
    percent = (index * 300 - 300 + 50) / 4000.0 * 100.0
    return TRAIN_SCROLL_MAX * min(max(percent, 0.0), 100.0) / 100.0


def choose_car_lines(offset, target_index):
    """Drags the open train from `offset` so that car `target_index` comes to the middle, then taps its
    button; returns the lines and the train's new offset. Each drag step is wider than the train's
    10-unit drag threshold, so the whole travel counts."""
    wanted = min(max(CAR_WIDTH * target_index + CAR_BUTTON[0] - 320.0, 0.0), TRAIN_SCROLL_MAX)
    lines = []
    while abs(wanted - offset) > 0.5:
        step = max(-500.0, min(500.0, wanted - offset))
        start = 570.0 if step > 0 else 70.0
        lines.append("drag %.2f 100 %.2f 100 0.25" % (start, start - step))
        lines.append("wait 0.1")
        offset += step
    x = CAR_WIDTH * target_index + CAR_BUTTON[0] - offset
    return lines + ["tap %.2f %.2f" % (x, CAR_BUTTON[1])], offset


def car_index(stage, area):
    return stage * 2 - 2 + area


# Pull-out -----------------------------------------------------------------------------------------

def pullout_strokes(stage, speed=25.0, margin=64.0):
    """Upward strokes of the finger that carry the pick through the whole course of `stage` to the goal
    line (visible height - 130), at `speed` units a frame; the last one stops just past the goal."""
    travel = COURSE_SCROLL[stage] + (HEIGHT - 130 - 430) + margin
    # Each stroke starts at y 100 and ends on the screen (900 long on the tall one).
    longest = HEIGHT - 236.0
    lines = []
    while travel > 0:
        length = min(travel, longest)
        frames = max(1, int(round(length / speed)))
        lines.append("drag 320 100 320 %.1f %.4f" % (100 + length, frames / 60.0))
        travel -= length
    return lines


def read_hairs(log, start):
    """The hairs of the course that began at log line `start`: (is a hair character, height, speed)."""
    hairs = []
    for line in log[start:]:
        if line.startswith("毛ステータス:"):
            chara = int(line.split("みみげちゃん[")[1].split("]")[0])
            height = float(line.split("高さ[")[1].split("]")[0])
            speed = float(line.split("移動スピード[")[1].split("]")[0])
            hairs.append((chara, height, speed))
    return hairs


def travel_to_height(ge_y):
    """Finger travel that brings the pick's foot to `ge_y` in course coordinates: the pick rises from
    300 with the course until it stands at 430, then only the course moves, then only the pick."""
    return (ge_y - 300.0) / 2.0 if ge_y < 560.0 else ge_y - 430.0


class PullBot:
    """Plays pull-outs: enters through HitBot, closes the manual on the first one, drags up to the goal.
    A lost pull-out returns to the main game; the bot then finds the next target and tries again."""

    def __init__(self, session, stage=1, manual_pending=True):
        self.session = session
        self.stage = stage
        self.manual_pending = manual_pending
        self.hits = HitBot(session)
        self.losses = 0
        # How far past the goal the last stroke goes; a short screen needs more.
        self.margin = 64.0

    def enter(self):
        """Finds the target, reads the course's hairs from the log and starts the pull-out."""
        self.hits.find_target()
        self.session.expect("みみげ本数:")
        count = int(self.session.log[-1].split("[")[1].split("]")[0])
        for _ in range(count):
            self.session.expect("毛ステータス:")
        self.hairs = read_hairs(self.session.log, len(self.session.log) - count)
        self.session.send("wait 1.7")
        if self.manual_pending:
            self.session.send(*CLOSE_THREE_PAGES)
            self.manual_pending = False
        else:
            self.session.send("wait 0.3")

    def win(self, attempts=12, entered=False):
        """Returns once a pull-out is won; fails after `attempts` losses. `entered`: the first pull-out
        has been entered already (`enter()`)."""
        for attempt in range(attempts):
            if attempt > 0 or not entered:
                self.enter()
            if self.stage in FALLER_STAGES:
                self.session.send("drag 320 100 %d 100 0.1" % self.dodge())
            # The strokes, then time for a lost pull-out's fall (1.3 s) and the fade back (1 s).
            self.session.send(*pullout_strokes(self.stage, margin=self.margin))
            self.session.send("wait 2.5")
            if self.session.until(RESULT_SCREEN, PULLOUT_LOST) == RESULT_SCREEN:
                return
            self.losses += 1
            self.session.expect(MAIN_SCREEN)
            self.session.send("wait 1")
            self.session.expect(START_GAME)
        self.session.test.fail("%d pull-outs lost in a row:\n%s" % (attempts, self.session.tail()))

    def dodge(self):
        """Stage 1 and 6: reads where the faller drops and where the floater heads, and picks the side
        of the course the pick runs up: the floater's far side, unless the faller drops there."""
        self.session.expect(FALLER)
        fall_x = float(self.session.log[-1].split(FALLER)[1].split("]")[0])
        floats = [line for line in self.session.log[-6:] if line.startswith(FLOATER)]
        heading_right = bool(floats) and float(floats[-1].split(FLOATER)[1].split(":")[0]) > 320
        sides = [440, 200] if heading_right else [200, 440]
        if abs(fall_x - sides[0]) < 130:
            sides.reverse()
        return sides[0]

    def lose(self):
        """Enters a pull-out, brings the pick level with an ordinary hair and holds it there until
        something knocks the wax off."""
        self.enter()
        ordinary = [h for h in self.hairs if h[0] == 0] or self.hairs
        chara, height, speed = ordinary[0]
        travel = travel_to_height(height - 10.0)
        self.session.send("drag 320 100 320 %.1f %.4f" % (100 + travel, max(1, round(travel / 5)) / 60.0))
        self.session.send("wait %.1f" % (2 * speed + 2))


# Screenshots --------------------------------------------------------------------------------------

class Picture:
    """An 8-bit RGB or RGBA PNG, read with zlib alone. `at(x, y)` takes design units (y up)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("%s is no PNG" % path)
        pos = 8
        idat = b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("%s: only 8-bit RGB / RGBA without interlace is read" % path)
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        self.rows = self._unfilter(zlib.decompress(idat))

    def _unfilter(self, raw):
        stride = self.width * self.channels
        bpp = self.channels
        rows = []
        previous = bytearray(stride)
        pos = 0
        for _ in range(self.height):
            kind = raw[pos]
            line = bytearray(raw[pos + 1:pos + 1 + stride])
            pos += 1 + stride
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up = previous[i]
                corner = previous[i - bpp] if i >= bpp else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                    line[i] = (line[i] + pred) & 0xFF
            rows.append(line)
            previous = line
        return rows

    def pixel(self, px, py):
        """The channels at pixel column `px`, row `py` (from the top)."""
        i = px * self.channels
        return tuple(self.rows[py][i:i + self.channels])

    def at(self, x, y):
        """The (r, g, b) at design point (x, y) of a 640-wide screen."""
        scale = self.width / 640.0
        px = min(self.width - 1, max(0, int(x * scale)))
        py = min(self.height - 1, max(0, int((HEIGHT - y) * scale)))
        i = px * self.channels
        row = self.rows[py]
        return (row[i], row[i + 1], row[i + 2])


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def resources_folder():
    return os.path.join(os.path.dirname(mimirun.mimi_path()), "Resources")


_pictures = {}
_frames = {}


def content_picture(name):
    """A picture of the content folder, read once."""
    if name not in _pictures:
        _pictures[name] = Picture(os.path.join(resources_folder(), name))
    return _pictures[name]


def sprite_frame(name):
    """(sheet picture, x, y, width, height) of a frame of the content's sprite sheets (unrotated)."""
    if not _frames:
        folder = resources_folder()
        for sheet in sorted(os.listdir(folder)):
            if not (sheet.startswith("tex_") and sheet.endswith(".plist")):
                continue
            with open(os.path.join(folder, sheet), "rb") as f:
                table = plistlib.load(f)
            texture = table.get("metadata", {}).get("textureFileName", sheet[:-6] + ".png")
            for frame_name, info in table.get("frames", {}).items():
                numbers = [int(float(n)) for n in re.findall(r"-?[\d.]+", info["frame"])]
                _frames.setdefault(frame_name, (texture, numbers, bool(info.get("rotated"))))
    texture, (x, y, w, h), rotated = _frames[name]
    if rotated:
        raise ValueError("%s is rotated in its sheet" % name)
    return content_picture(texture), x, y, w, h


def grid(x0, y0, x1, y1, step):
    return [(x + 0.5, y + 0.5) for x in range(int(x0), int(x1), step) for y in range(int(y0), int(y1), step)]


def background_match(shot, name, points, origin=(0.0, 0.0)):
    """The share of `points` (design units) where the screenshot shows picture `name`, drawn with its
    lower-left corner at `origin`, at that very spot."""
    picture = content_picture(name)
    hits = 0
    for x, y in points:
        px, py = int(x - origin[0]), int(picture.height - (y - origin[1]))
        if near(shot.at(x, y), picture.pixel(px, py)[:3], 12):
            hits += 1
    return hits / float(len(points))


def frame_match(shot, name, centre, step=6):
    """The share of a frame's opaque pixels that the screenshot shows around `centre` (design units):
    1.0 for a sprite or button drawn there at scale 1, far less for anything else."""
    sheet, fx, fy, w, h = sprite_frame(name)
    total = hits = 0
    for u in range(2, w - 2, step):
        for v in range(2, h - 2, step):
            colour = sheet.pixel(fx + u, fy + v)
            if len(colour) == 4 and colour[3] < 255:
                continue
            total += 1
            if near(shot.at(centre[0] - w / 2.0 + u, centre[1] + h / 2.0 - v), colour[:3], 12):
                hits += 1
    return hits / float(total) if total else 0.0
