"""Voice lines: the member's text read by Open JTalk in the member's voice, fitted to 1-4 s.

Open JTalk reads kanji through its own dictionary; a line whose reading it gets wrong is given the
right one in readings.tsv. Every line keeps the length its text takes to say; only a line that would
run past the longest length is sped up (without changing its pitch), and a very short one gets some
quiet after it.
"""

import csv
import os
import re

import numpy as np

import audio
from characters import CHARACTERS, CHORUS_SPEED, MOODS

HERE = os.path.dirname(os.path.abspath(__file__))
READINGS = os.path.join(HERE, "readings.tsv")
DICTIONARY = "/var/lib/mecab/dic/open-jtalk/naist-jdic"
SPEAKER = "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice"

LEAD = 0.05  # quiet before the first sound, s
TAIL = 0.12  # quiet after the last sound, s
SHORTEST = 1.2  # s, whole file
LONGEST = 3.8  # s, whole file; leaves room below 4 s for a decoder that keeps the encoder's padding
LEVEL = -3.0  # dB peak of a line at the member's and the mood's own volume 0
LOUDEST = -0.3  # dB peak that no line goes above
SPARE = "んー"  # said when a line has nothing speakable in it (only punctuation, say)

# Marks that decorate a balloon but are not said; the dictionary would read some of them as words.
_UNSAID = re.compile(r"[☆★♪♡♥〇○●◆◇□■△▽※＊*]")
_SAYABLE = re.compile(r"[\u3041-\u30ff\u3400-\u9fffA-Za-z0-9０-９Ａ-Ｚａ-ｚ]")


def load_readings(path=READINGS):
    """{line text without its line breaks: the reading to say instead}."""
    with open(path, encoding="utf-8", newline="") as f:
        rows = [r for r in csv.reader(f, delimiter="\t") if r and not r[0].startswith("#")]
    return {r[0]: r[1] for r in rows}


def flat(text):
    """A balloon's line breaks are layout, not pauses: the words run on."""
    return text.replace("\r", "").replace("\n", "")


def speakable(text, readings):
    """What Open JTalk should read for one line: its reading override, or the text cleaned up."""
    text = readings.get(flat(text), flat(text))
    text = re.sub(r"[〜～~]", "ー", text).replace("…", "、").replace("・", "、")
    # A pause cannot open a line: leading marks are dropped.
    text = _UNSAID.sub("", text).strip().lstrip("、。！？!? ")
    return text if _SAYABLE.search(text) else SPARE


def variation(repeat):
    """Half-tone offset for the n-th repeat of the same words by the same voice: 0, +.25, -.25, +.5...

    A member may say the same words in two lists; each file still sounds (and is) its own.
    """
    step = (repeat + 1) // 2 * 0.25
    return step if repeat % 2 else -step


def _speak(text, member, mood, speed, offset, work, tag):
    """One member saying the text in a mood, as samples at the common rate."""
    character, colour = CHARACTERS[member], MOODS[mood]
    raw, mono = os.path.join(work, tag + ".raw.wav"), os.path.join(work, tag + ".mono.wav")
    audio.run("open_jtalk", "-x", DICTIONARY, "-m", SPEAKER, "-ow", raw,
              "-fm", f"{character.tone + colour.tone + offset:.2f}", "-a", f"{character.allpass:.3f}",
              "-r", f"{speed:.3f}", "-jf", f"{character.intonation * colour.intonation:.3f}",
              stdin=text.encode())
    audio.run("sox", "-R", raw, "-r", str(audio.RATE), "-c", "1", "-b", "16", mono, "highpass", "90",
              *colour.effects)
    samples, _ = audio.read_wav(mono)
    os.remove(raw)
    os.remove(mono)
    return _trimmed(samples)


def _trimmed(samples):
    """The samples without the synthesiser's quiet ends, faded in and out so no cut clicks."""
    loud = np.nonzero(np.abs(samples) > 0.02 * max(np.max(np.abs(samples)), 1e-9))[0]
    if len(loud) == 0:
        return samples
    margin = int(0.02 * audio.RATE)
    kept = samples[max(0, loud[0] - margin):loud[-1] + 1 + margin].copy()
    ramp = np.sin(np.linspace(0, np.pi / 2, min(margin, len(kept) // 2))) ** 2
    kept[:len(ramp)] *= ramp
    kept[len(kept) - len(ramp):] *= ramp[::-1]
    return kept


def _mixed(parts):
    length = max(len(p) for p in parts)
    mix = np.zeros(length)
    for p in parts:
        mix[:len(p)] += p
    return mix


def loudness(members, mood):
    """Peak level in dB of a line: the member's own volume and the mood's, capped below clipping."""
    own = np.mean([CHARACTERS[m].volume for m in members])
    return min(LOUDEST, LEVEL + own + MOODS[mood].volume)


def render(voice, text, repeat, work, out_path):
    """Writes the mp3 of one voice line; repeat counts earlier lines of the same voice and words."""
    mood = MOODS[voice.mood]
    solo = len(voice.members) == 1
    parts = []
    for m in voice.members:
        speed = (CHARACTERS[m].speed if solo else CHORUS_SPEED) * mood.speed
        parts.append(_speak(text, m, voice.mood, speed, variation(repeat), work, f"{voice.name}.{m}"))
    speech = audio.normalise(_mixed(parts))
    mix = os.path.join(work, voice.name + ".mix.wav")
    final = os.path.join(work, voice.name + ".fin.wav")
    audio.write_wav(mix, speech)
    spoken = len(speech) / audio.RATE
    effects = []
    room = LONGEST - LEAD - TAIL
    if spoken > room:
        effects += ["tempo", "-s", f"{spoken / room:.4f}"]
        spoken = room
    tail = max(TAIL, SHORTEST - LEAD - spoken)
    level = loudness(voice.members, voice.mood)
    effects += ["pad", str(LEAD), f"{tail:.3f}", "norm", f"{level:.2f}", "fade", "t", "0.005", "-0", "0.02"]
    audio.run("sox", "-R", mix, final, *effects)
    audio.encode_mp3(final, out_path, audio.SHORT_LAME)
    os.remove(mix)
    os.remove(final)
