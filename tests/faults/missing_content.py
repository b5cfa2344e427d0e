"""A game started on a content folder with one file missing (a picture, a sprite sheet, a sound, a
bundle table, a font) tells so in its log and still plays: it reaches the main game, answers the
menu tab and ends cleanly. The intact folder, played the same way, logs no missing content at all."""

import os
import plistlib
import shutil
import tempfile
import unittest

import mimirun

RESOURCES = os.environ.get("MIMI_RESOURCES", "")

# A new player's way to the main game, with the first tutorial closed (as the play-through tests do).
TO_MAIN = ["wait 4.1", "tap 320 220", "wait 2.5", "tap 320 568", "wait 1.6",
           "wait 6", "tap 466.5 235", "wait 0.3", "tap 466.5 235", "wait 0.3", "tap 320 234.5", "wait 0.5"]
# The main menu's tab, then its close button: the game stops and starts again.
MENU_ROUND_TRIP = ["tap 600 982", "wait 0.7", "tap 60 310", "wait 0.8"]

# One file of each kind that the way to the main game reads, and the text its absence must log.
# A bundle table is not content the engine looks up by name: the store says "no table" instead.
MISSING = [
    ("picture", "bg_kabe_happy.png", "missing content: bg_kabe_happy.png"),
    ("sprite sheet", "tex_pre001.plist", "missing content: tex_pre001.plist"),
    ("sound", "bgm_title.mp3", "missing content: bgm_title.mp3"),
    ("bundle table", "db_words.plist", "db_words.plist"),
    ("font", "pomelle.ttf", "missing content: pomelle.ttf"),
]


def missing_with(name):
    """The names whose absence follows from `name`'s: a sheet takes its frames and picture along."""
    names = {name}
    if name.startswith("tex_") and name.endswith(".plist"):
        with open(os.path.join(RESOURCES, name), "rb") as f:
            sheet = plistlib.load(f)
        names.update(sheet.get("frames", {}).keys())
        names.add(sheet.get("metadata", {}).get("textureFileName", ""))
    return names


def play(resources, data_dir):
    """Plays to the main game and through the menu; returns the exit status and the log."""
    with mimirun.Driver(data_dir, seed=3, extra=["--resources", resources]) as run:
        for line in TO_MAIN:
            run.send(line)
        run.expect("StartGame")
        for line in MENU_ROUND_TRIP:
            run.send(line)
        run.expect("StartGame")
        run.send("quit")
        return run.finish(), run.log, run.stderr_text


class MissingContent(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.isdir(RESOURCES), "set MIMI_RESOURCES to the content folder")
        self.scratch = tempfile.TemporaryDirectory(prefix="mimi-missing-")

    def tearDown(self):
        self.scratch.cleanup()

    def copy_without(self, name):
        folder = os.path.join(self.scratch.name, "content-" + name)
        shutil.copytree(RESOURCES, folder, symlinks=False)
        if name:
            os.remove(os.path.join(folder, name))
        return folder

    def test_the_intact_folder_misses_nothing(self):
        status, log, stderr = play(self.copy_without(""), os.path.join(self.scratch.name, "intact"))
        self.assertEqual(0, status, stderr)
        self.assertEqual([], [line for line in log if "missing content" in line])

    def test_each_missing_file_is_logged_and_the_game_plays_on(self):
        for kind, name, text in MISSING:
            with self.subTest(kind=kind, file=name):
                self.assertTrue(os.path.exists(os.path.join(RESOURCES, name)), name + " is not content")
                folder = self.copy_without(name)
                status, log, stderr = play(folder, os.path.join(self.scratch.name, "data-" + name))
                self.assertEqual(0, status, stderr)
                self.assertTrue(any(text in line for line in log), "no line with %r" % text)
                allowed = missing_with(name)
                others = [line for line in log
                          if "missing content" in line and line.split("missing content: ")[-1] not in allowed]
                self.assertEqual([], others, "only the removed file is missing")
                shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
