"""Runs the `mimi` program for whole-program tests.

`run()` carries out a whole script and returns what the program printed; `Driver` talks to a
headless run through pipes, one script line at a time, and reads the log as it comes, so a test can
react to what the game says before it sends the next line.

The program is found through the MIMI environment variable (set by CTest). Every run gets a fresh
data folder unless the test passes its own, so runs never see each other's saves.
"""

import os
import queue
import subprocess
import tempfile
import threading

MIMI = os.environ.get("MIMI", "")
# A bound on how long any single step may take, so a hung program fails the test instead of stalling
# the suite. It is never a measure of speed.
HANG_GUARD_SECONDS = 120


def mimi_path():
    if not MIMI or not os.access(MIMI, os.X_OK):
        raise RuntimeError("set MIMI to the mimi executable (got %r)" % MIMI)
    return MIMI


def base_args(data_dir, seed=None, extra=()):
    args = [mimi_path(), "--headless", "--data-dir", data_dir]
    if seed is not None:
        args += ["--seed", str(seed)]
    return args + list(extra)


class Result:
    def __init__(self, returncode, stdout, stderr):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.log = stdout.splitlines()


def run(script_text, data_dir=None, seed=None, extra=(), cwd=None):
    """Writes `script_text` to a file, runs it headless and returns a Result."""
    with tempfile.TemporaryDirectory(prefix="mimi-e2e-") as scratch:
        data_dir = data_dir or os.path.join(scratch, "data")
        script = os.path.join(scratch, "run.script")
        with open(script, "w", encoding="utf-8") as out:
            out.write(script_text)
        return run_args(base_args(data_dir, seed, extra) + ["--script", script], cwd=cwd)


def run_args(args, stdin_text=None, cwd=None, env=None):
    """Runs `mimi` with exactly `args` (args[0] is the program) and returns a Result."""
    done = subprocess.run(args, input=stdin_text, capture_output=True, text=True, cwd=cwd, env=env,
                          timeout=HANG_GUARD_SECONDS)
    return Result(done.returncode, done.stdout, done.stderr)


class Driver:
    """A headless run reading its script from a pipe.

    Use as a context manager; `send()` writes one script line, `expect()` waits for a log line that
    contains a text, `finish()` waits for the exit and returns the exit status.
    """

    def __init__(self, data_dir, seed=None, extra=(), cwd=None, program=None, env=None):
        """`program`, when given, is another program that reads scripts and writes logs the same way
        (the browser's, say), started with exactly those arguments."""
        args = program or base_args(data_dir, seed, extra) + ["--script", "-"]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1, cwd=cwd, env=env)
        self.lines = queue.Queue()
        self.log = []
        self.stderr_text = ""
        self._out = threading.Thread(target=self._read_stdout, daemon=True)
        self._err = threading.Thread(target=self._read_stderr, daemon=True)
        self._out.start()
        self._err.start()

    def _read_stdout(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def _read_stderr(self):
        self.stderr_text = self.process.stderr.read()

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def expect(self, text):
        """Returns the first log line (from here on) that contains `text`; fails at the program's end."""
        while True:
            try:
                line = self.lines.get(timeout=HANG_GUARD_SECONDS)
            except queue.Empty:
                raise AssertionError("no log line with %r (hang guard)" % text)
            if line is None:
                self.lines.put(None)
                raise AssertionError("the program ended before logging %r" % text)
            self.log.append(line)
            if text in line:
                return line

    def finish(self, close_input=False):
        """Waits for the program to end (closing its input first if asked) and returns its status."""
        if close_input:
            self.process.stdin.close()
        status = self.process.wait(timeout=HANG_GUARD_SECONDS)
        self._out.join(HANG_GUARD_SECONDS)
        self._err.join(HANG_GUARD_SECONDS)
        while True:
            line = self.lines.get()
            if line is None:
                break
            self.log.append(line)
        return status

    def running(self):
        return self.process.poll() is None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            try:
                stream.close()
            except (BrokenPipeError, ValueError):
                pass
        return False
