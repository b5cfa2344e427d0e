#!/usr/bin/python3
"""Writes the game's fonts, music, effects and voices into the content folder.

Usage: generate.py --tables SRC/Resources --out CONTENT --work DIR [--jobs N] [--list FILE] [--stamp FILE]

Every file is made in the work folder and moved into the content folder only when it is complete.
Results are kept in the work folder under a key made of the recipe, the text and the recipe's
source code, so a rerun after a change to one speech line remakes only that line's voice.
"""

import argparse
import hashlib
import os
import shutil
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDINGS = os.path.join(HERE, "recordings")  # real recordings that take a generated file's place
sys.path.insert(0, HERE)

import effects  # noqa: E402
import manifest  # noqa: E402
import music  # noqa: E402
import voice  # noqa: E402

# The sources that decide how each kind of file sounds; a change to one remakes that kind.
RECIPE_SOURCES = {
    "music": ("music.py", "scores.py", "midi.py", "audio.py"),
    "effect": ("effects.py", "audio.py"),
    "voice": ("voice.py", "characters.py", "audio.py"),
}


def source_digest(files):
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(HERE, name), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


class Job:
    """One file to make: its name, the words that decide its content, and how to make it."""

    def __init__(self, name, kind, description, make):
        self.name, self.kind, self.description, self.make = name, kind, description, make

    def key(self, digests):
        text = f"{self.kind}\n{digests[self.kind]}\n{self.description}"
        return hashlib.sha256(text.encode()).hexdigest()[:32]


def jobs(tables):
    words, items = manifest.load(tables)
    result = []
    for name, kind in manifest.MUSIC.items():
        result.append(Job(name, "music", kind, lambda wav, mp3, kind=kind: music.write(kind, wav, mp3)))
    for name, kind in manifest.EFFECTS.items():
        result.append(Job(name, "effect", kind, lambda wav, mp3, kind=kind: effects.write(kind, wav, mp3)))
    lines = manifest.voices(words, items)
    said = {}
    readings = voice.load_readings()
    for line in lines:
        spoken = voice.speakable(line.text, readings)
        repeat = said.setdefault((tuple(line.members), spoken), 0)
        said[(tuple(line.members), spoken)] += 1
        description = f"{line.members}|{line.mood}|{repeat}|{spoken}"
        result.append(Job(line.name, "voice", description,
                          lambda wav, mp3, line=line, spoken=spoken, repeat=repeat:
                          voice.render(line, spoken, repeat, os.path.dirname(wav), mp3)))
    return result


def make(job, cache, scratch, digests):
    """A real recording of that name when there is one, else the cached file, made when missing."""
    recording = os.path.join(RECORDINGS, job.name)
    if os.path.exists(recording):
        return recording
    cached = os.path.join(cache, job.key(digests) + ".mp3")
    if os.path.exists(cached):
        return cached
    stem = os.path.join(scratch, job.name)
    job.make(stem + ".wav", stem + ".part")
    os.replace(stem + ".part", cached)
    if os.path.exists(stem + ".wav"):
        os.remove(stem + ".wav")
    return cached


def install(source, target):
    """Copies a finished file into the content folder so no reader sees half of it."""
    part = target + ".part"
    shutil.copyfile(source, part)
    os.replace(part, target)


def install_fonts(out):
    for name, (font, copyright_file) in manifest.FONTS.items():
        install(font, os.path.join(out, name))
        install(copyright_file, os.path.join(out, name + ".copyright.txt"))
    for name, source in manifest.EXTRA_LICENCES.items():
        install(source, os.path.join(out, name))


def remove_stale(out, wanted):
    """Drops voice files of lines that the tables no longer have."""
    for name in os.listdir(out):
        if name.startswith("voice_") and name.endswith(".mp3") and name not in wanted:
            os.remove(os.path.join(out, name))


def prune_cache(cache, keep):
    for name in os.listdir(cache):
        if name not in keep:
            os.remove(os.path.join(cache, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", required=True, help="source Resources folder with db_words.plist")
    parser.add_argument("--out", required=True, help="content folder of the built game")
    parser.add_argument("--work", required=True, help="folder for the cache and unfinished files")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--list", help="write every name this step makes into this file")
    parser.add_argument("--stamp", help="touch this file when everything is in place")
    args = parser.parse_args()

    began = time.monotonic()
    cache, scratch = os.path.join(args.work, "cache"), os.path.join(args.work, "scratch")
    for folder in (args.out, cache, scratch):
        os.makedirs(folder, exist_ok=True)
    digests = {kind: source_digest(files) for kind, files in RECIPE_SOURCES.items()}
    todo = jobs(args.tables)
    fresh = sum(not os.path.exists(os.path.join(cache, j.key(digests) + ".mp3"))
                and not os.path.exists(os.path.join(RECORDINGS, j.name)) for j in todo)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        made = list(pool.map(lambda j: make(j, cache, scratch, digests), todo))
    for job, cached in zip(todo, made):
        install(cached, os.path.join(args.out, job.name))
    install_fonts(args.out)
    remove_stale(args.out, {j.name for j in todo})
    prune_cache(cache, {os.path.basename(c) for c in made})
    shutil.rmtree(scratch, ignore_errors=True)

    if args.list:
        with open(args.list + ".part", "w", encoding="utf-8") as f:
            f.write("\n".join(manifest.all_names(args.tables)) + "\n")
        os.replace(args.list + ".part", args.list)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(todo)} sounds\n")
    print(f"sound: {len(todo)} sounds ({fresh} made, {len(todo) - fresh} kept) and "
          f"{len(manifest.FONTS)} fonts in {time.monotonic() - began:.1f} s")


if __name__ == "__main__":
    main()
