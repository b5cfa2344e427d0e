"""Soak ("monkey") run of the headless game: a seeded random mix of taps, drags, back keys, waits and
wall-clock jumps, thousands of events over hours of game time, sent one by one through a pipe.

When the game ends (the back key's question answered "yes") it is started again on the same data
folder; a run also ends after a random number of events. After every run the invariants are checked:
exit status 0, no sanitizer report, no "missing content" line, the scene stack never deeper than 2
(the game is asked for it after every event), both save files parse as property lists and hold
values in range. The game's resident memory is sampled after every event; once the soak has run
for two memory windows (--memory-window, 20 minutes), the peak of the last window may not exceed
the peak of the window before it by more than a tenth: memory must level off, not grow for ever
(a sanitizer build grows for its first minutes while it fills its quarantine). On a failure the soak prints the seed, the run and the event number,
keeps the run's script (replaying it with the printed command repeats the run exactly) and exits 1.

    /usr/bin/python3 tests/soak/soak.py --mimi build-asan/bin/mimi --seed 1 --seconds 100
    /usr/bin/python3 tests/soak/soak.py --mimi build-asan/bin/mimi --seed 7 --game-hours 2
"""

import argparse
import collections
import fcntl
import math
import os
import plistlib
import random
import shutil
import subprocess
import sys
import tempfile
import termios
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content"))
import roster  # noqa: E402  (the generator's roster: members and course lengths)

WIDTH, HEIGHT = 640, 1136
# Wall clock of the first run: 2026-01-01 00:00:00 UTC.
FIRST_EPOCH = 1767225600
PIVOT = (356.0, 320.0)
# The back key's question "end the game?" (540 wide, in the middle of the screen): "no" left, "yes" right.
YES = (455, 494)
NO = (185, 494)
# Places where the screens keep their buttons (title, page close, tabs, menu panel, popups' arrows
# and close buttons, the screens' back buttons, the result's OK); plain random taps would find most
# of them only rarely.
HOT_SPOTS = [(320, 220), (320, 568), (600, 982), (600, 882), (60, 310), (60, 460), (466.5, 235),
             (320, 234.5), (122, 162), (225.5, 162), (324.5, 162), (527, 162), (530, 83), (320, 102),
             (494, 103), (320, 92), (165, 218), (60, 891), (193, 360), (320, 478), NO]
# The pull-out: how far each member's course scrolls, and the line that says it has begun.
COURSE_SCROLL = {member: height - HEIGHT for member, height in roster.COURSE_HEIGHT.items()}
PULLOUT_STARTED = "[[[[[引き抜き画面に遷移]]]]]]"
# Hard limits of the save store.
PAIN_RANGE = (0, 100)
TOTAL_CAP = 999_999_999_999_999
UNLOCK_CAP = 11
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL")
MAX_SCENE_DEPTH = 2
DEPTH_REPORT = "scene stack depth "
# A bound on how long the game may take to take in one event, so a hung game fails the soak.
HANG_GUARD_SECONDS = 120


class Failure(Exception):
    pass


def point(rng):
    return rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)


def pivot_sweep(rng):
    """A drag around the pick's pivot: the kind of move that turns and pushes the pick."""
    radius = rng.uniform(60, 260)
    a, b = rng.uniform(-60, 60), rng.uniform(-60, 60)
    ends = [(PIVOT[0] + radius * math.sin(math.radians(t)), PIVOT[1] + radius * math.cos(math.radians(t)))
            for t in (a, b)]
    return "drag %.1f %.1f %.1f %.1f %.2f" % (ends[0] + ends[1] + (rng.uniform(0.1, 1.5),))


def finger(angle, radius):
    a = math.radians(angle)
    return "%.1f %.1f" % (PIVOT[0] + radius * math.sin(a), PIVOT[1] + radius * math.cos(a))


class Pick:
    """Where the monkey believes the pick stands: its own probes moved it there, unless another drag
    moved it since. A new game puts it back upright and out."""

    def __init__(self):
        self.angle = 0.0
        self.insert = 0.0

    def probe(self, rng):
        """One touch on the stick that pushes the pick to a random depth, then sweeps it a frame at a
        time to the far angle limit: the move that finds the hidden target (and so the pull-out)."""
        depth = rng.uniform(-290, -40)
        end = -50.0 if self.angle > 0 else 50.0
        lines = ["down " + finger(self.angle, 120 + (self.insert - depth)), "frames 1",
                 "move " + finger(self.angle, 120), "frames 1"]
        steps = int(abs(end - self.angle) / 1.5) or 1
        for i in range(1, steps + 1):
            lines += ["move " + finger(self.angle + (end - self.angle) * i / steps, 120), "frames 1"]
        lines += ["up " + finger(end, 120), "frames 1"]
        self.angle, self.insert = end, depth
        return lines, (steps + 3) / 60


def pullout(rng):
    """What a player does once a pull-out has begun: waits for it, closes its manual (on a first
    pull-out; elsewhere the taps do nothing) and strokes the pick upwards through a course; the
    course is one member's at random, so the strokes fall short now and then."""
    lines = ["wait 1.7", "tap 466.5 235", "wait 0.3", "tap 466.5 235", "wait 0.3", "tap 320 234.5", "wait 0.5"]
    travel = COURSE_SCROLL[rng.randint(1, roster.MEMBER_COUNT)] + (HEIGHT - 130 - 430) + 64
    while travel > 0:
        length = min(travel, 900.0)
        lines.append("drag 320 100 320 %.1f %.4f" % (100 + length, max(1, round(length / 10.0)) / 60))
        travel -= length
    return lines + ["wait 2.5"], 8.0


def next_event(rng, pick):
    """One event: its script lines and the game seconds and wall-clock seconds it moves on."""
    roll = rng.random()
    if roll < 0.15:
        lines, played = pick.probe(rng)
        return lines, played, 0
    if roll < 0.19:
        # Up the screen, as the pick is drawn out through the course.
        x, y = rng.uniform(100, 540), rng.uniform(100, 500)
        seconds = rng.uniform(0.5, 3.0)
        return "drag %.1f %.1f %.1f %.1f %.2f" % (x, y, x + rng.uniform(-80, 80), y + rng.uniform(300, 600),
                                                  seconds), seconds, 0
    if roll < 0.35:
        return "tap %.1f %.1f" % point(rng), 2 / 60, 0
    if roll < 0.52:
        return "tap %.1f %.1f" % rng.choice(HOT_SPOTS), 2 / 60, 0
    if roll < 0.60:
        seconds = rng.uniform(0.05, 1.0)
        return "drag %.1f %.1f %.1f %.1f %.2f" % (point(rng) + point(rng) + (seconds,)), seconds, 0
    if roll < 0.70:
        return pivot_sweep(rng), 0.8, 0
    if roll < 0.715:
        return "key back", 0, 0
    if roll < 0.76:
        jump = rng.choice([1, 30, 600, 3600, 86400])
        return "clock +%d" % jump, 0, jump
    if roll < 0.97:
        seconds = round(rng.uniform(0.1, 4.0), 2)
        return "wait %.2f" % seconds, seconds, seconds
    seconds = rng.choice([30, 60, 120, 300])
    return "wait %d" % seconds, seconds, seconds


def check_memory(samples, window):
    """`samples` are (seconds since the soak began, resident kB). Returns the figures to report;
    raises Failure when the last window's peak is more than a tenth above the one before it."""
    if not samples:
        return "no samples"
    end = samples[-1][0]
    figures = "resident memory: first %d MB, peak %d MB, last %d MB over %.0f min" % (
        samples[0][1] // 1024, max(kb for _, kb in samples) // 1024, samples[-1][1] // 1024, end / 60)
    if end < 2 * window:
        return figures + " (too short to check that it levels off)"
    last = max(kb for t, kb in samples if t >= end - window)
    before = max(kb for t, kb in samples if end - 2 * window <= t < end - window)
    if last > before * 1.1:
        raise Failure("resident memory still grows: peak %d MB in the last %.0f min against %d MB before"
                      % (last // 1024, window / 60, before // 1024))
    return figures + "; the last %.0f min peaked at %d MB, the %.0f before at %d MB" % (
        window / 60, last // 1024, window / 60, before // 1024)


class Game:
    """One run of the headless game, fed through a pipe and read as it goes."""

    def __init__(self, mimi, data_dir, seed, epoch):
        self.args = [mimi, "--headless", "--seed", str(seed), "--clock", str(epoch), "--data-dir", data_dir,
                     "--script", "-"]
        self.process = subprocess.Popen(self.args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1)
        self.stderr_text = ""
        # The script line each `depth` followed, and the game's answers on standard error, in order.
        self.depth_lines = []
        self.depths = []
        self.missing = []
        self.screens = collections.Counter()
        self.pullout_started = threading.Event()
        self.game_started = threading.Event()
        self._out = threading.Thread(target=self._read_stdout, daemon=True)
        self._err = threading.Thread(target=self._read_stderr, daemon=True)
        self._out.start()
        self._err.start()

    def _read_stdout(self):
        for line in self.process.stdout:
            if line.rstrip("\n") == "StartGame":
                self.game_started.set()
            if PULLOUT_STARTED in line:
                self.pullout_started.set()
            if "画面に遷移" in line:
                self.screens[line.strip("[]\n")] += 1
            if "missing content" in line:
                self.missing.append(line.rstrip("\n"))

    def _read_stderr(self):
        other = []
        for line in self.process.stderr:
            if line.startswith(DEPTH_REPORT):
                self.depths.append(int(line[len(DEPTH_REPORT):]))
            else:
                other.append(line)
        self.stderr_text = "".join(other)

    def resident_kb(self):
        """The game's resident memory in kB, or None once it has ended."""
        try:
            with open("/proc/%d/status" % self.process.pid) as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def unread_bytes(self):
        return int.from_bytes(fcntl.ioctl(self.process.stdin.fileno(), termios.FIONREAD, b"\0\0\0\0"),
                              sys.byteorder)

    def send(self, line):
        """Writes one line and waits until the game has taken it in (it reads a line only when it
        has carried out the one before). Returns False when the game has ended."""
        if self.process.poll() is not None:
            return False
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            return False
        deadline = time.monotonic() + HANG_GUARD_SECONDS
        while self.unread_bytes() > 0:
            if self.process.poll() is not None:
                return False
            if time.monotonic() > deadline:
                raise Failure("the game took no input for %d s (hung)" % HANG_GUARD_SECONDS)
            time.sleep(0.0005)
        return True

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            status = self.process.wait(timeout=HANG_GUARD_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the game did not end after its input closed (hung)")
        self._out.join(HANG_GUARD_SECONDS)
        self._err.join(HANG_GUARD_SECONDS)
        return status


def check_saves(data_dir):
    """The save files as a player's next start would find them."""
    values = {}
    for name in ("Mimi_data_main", "Mimi_data_game"):
        path = os.path.join(data_dir, name)
        if not os.path.exists(path):
            continue
        try:
            with open(path, "rb") as f:
                root = plistlib.load(f)
        except Exception as error:  # any reason it does not parse is the failure
            raise Failure("%s does not parse: %s" % (name, error))
        if not isinstance(root, dict):
            raise Failure("%s is not a dictionary" % name)
        values.update(root)
    if "MimiPain" in values:
        pain = int(values["MimiPain"])
        if not PAIN_RANGE[0] <= pain <= PAIN_RANGE[1]:
            raise Failure("MimiPain %d outside 0..100" % pain)
    totals = [values["TotalKusoAll"]] if "TotalKusoAll" in values else []
    totals += values.get("TotalKusoStage", [])
    for total in totals:
        if not 0 <= int(total) <= TOTAL_CAP:
            raise Failure("a total of %s outside 0..%d" % (total, TOTAL_CAP))
    for level in values.get("ItemUnlock", []):
        if not 0 <= int(level) <= UNLOCK_CAP:
            raise Failure("ItemUnlock %s outside 0..%d" % (level, UNLOCK_CAP))
    return values


def check_run(game, status):
    report = [mark for mark in SANITIZER_MARKS if mark in game.stderr_text]
    if report:
        raise Failure("sanitizer report:\n" + game.stderr_text[-6000:])
    if status != 0:
        raise Failure("exit status %d; stderr:\n%s" % (status, game.stderr_text[-3000:]))
    if game.missing:
        raise Failure("content missing: %s" % "; ".join(game.missing[:5]))
    # Only a `depth` sent while the game was ending may go unanswered.
    if len(game.depths) < len(game.depth_lines) - 1:
        raise Failure("the game answered %d of %d depth questions" % (len(game.depths), len(game.depth_lines)))
    for line, depth in zip(game.depth_lines, game.depths):
        if depth > MAX_SCENE_DEPTH:
            raise Failure("scene stack depth %d after script line %d" % (depth, line))


def soak(args):
    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="mimi-soak-")
    data_dir = os.path.join(scratch, "data")
    started = time.monotonic()
    game_seconds = 0.0
    epoch = FIRST_EPOCH
    events = 0
    run = 0
    restarts_by_yes = 0
    screens = collections.Counter()
    memory = []
    memory_figures = "no samples"
    while True:
        out_of_time = args.seconds and time.monotonic() - started >= args.seconds
        enough_play = args.game_hours and game_seconds >= args.game_hours * 3600
        if out_of_time or enough_play or (args.events and events >= args.events):
            break
        run += 1
        script_path = os.path.join(scratch, "run%d.script" % run)
        # The saves as this run finds them, so that a failing run can be replayed from its start.
        before = os.path.join(scratch, "before-run")
        shutil.rmtree(before, ignore_errors=True)
        if os.path.isdir(data_dir):
            shutil.copytree(data_dir, before)
        game = Game(args.mimi, data_dir, (args.seed * 1000 + run) % 2**32, epoch)
        event_in_run = 0
        pick = Pick()
        try:
            with open(script_path, "w", encoding="utf-8") as script:
                def send(line):
                    nonlocal event_in_run
                    event_in_run += 1
                    script.write(line + "\n")
                    script.flush()
                    return game.send(line)

                length = rng.randint(400, 3000)
                ended = False
                # Through the title to the main game first, so every run also plays.
                for line in ["wait 4.1", "tap 320 220", "wait 2.5", "tap 320 568", "wait 8"]:
                    ended = ended or not send(line)
                game_seconds += 14.6
                epoch += 15
                while not ended and event_in_run < length:
                    if args.seconds and time.monotonic() - started >= args.seconds:
                        break
                    if game.pullout_started.is_set():
                        game.pullout_started.clear()
                        lines, played, wall = pullout(rng) + (0,)
                    else:
                        if game.game_started.is_set():
                            game.game_started.clear()
                            pick = Pick()
                        lines, played, wall = next_event(rng, pick)
                    game_seconds += played
                    epoch += int(round(wall))
                    for line in lines if isinstance(lines, list) else [lines]:
                        ended = ended or not send(line)
                    if not ended:
                        game.depth_lines.append(event_in_run)
                        ended = not send("depth")
                        resident = game.resident_kb()
                        if resident:
                            memory.append((time.monotonic() - started, resident))
                # The back key's question, answered "yes", ends the game; should anything stand in
                # the way, the end of the input does.
                for line in ["key back", "wait 1", "tap %.1f %.1f" % YES, "wait 1"]:
                    ended = ended or not send(line)
                if ended:
                    restarts_by_yes += 1
            status = game.finish()
            check_run(game, status)
            values = check_saves(data_dir)
            memory_figures = check_memory(memory, args.memory_window * 60)
        except Failure as failure:
            if game.process.poll() is None:
                game.process.kill()
            kept = os.path.join(scratch, "failed.script")
            shutil.copy(script_path, kept)
            replay_data = os.path.join(scratch, "failed-data")
            if os.path.isdir(before):
                shutil.copytree(before, replay_data)
            args_again = [replay_data if arg == data_dir else arg for arg in game.args]
            print("soak: FAILED at seed %d, run %d, event %d (the line of its script; %d in all): %s" %
                  (args.seed, run, event_in_run, events + event_in_run, failure))
            print("soak: replay with: %s < %s" % (" ".join(args_again), kept))
            return 1
        events += event_in_run
        screens.update(game.screens)
        print("soak: run %d done: %d events, %.0f s of game time so far, pain %s, total %s" %
              (run, event_in_run, game_seconds, values.get("MimiPain"), values.get("TotalKusoAll")),
              flush=True)
    print("soak: passed, seed %d: %d runs (%d ended by the back key's yes), %d events, %.1f h of game "
          "time, %.0f s" % (args.seed, run, restarts_by_yes, events, game_seconds / 3600,
                            time.monotonic() - started))
    print("soak: screens entered: " + ", ".join("%s %d" % item for item in sorted(screens.items())))
    print("soak: " + memory_figures)
    shutil.rmtree(scratch, ignore_errors=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mimi", required=True, help="the mimi executable (a sanitizer build's, best)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=0, help="stop after this much real time")
    parser.add_argument("--game-hours", type=float, default=0, help="stop after this much game time")
    parser.add_argument("--events", type=int, default=0, help="stop after this many events")
    parser.add_argument("--memory-window", type=float, default=20,
                        help="minutes over which resident memory must level off")
    args = parser.parse_args()
    if not (args.seconds or args.game_hours or args.events):
        parser.error("give --seconds, --game-hours or --events")
    return soak(args)


if __name__ == "__main__":
    sys.exit(main())
