"""Voice lines: the member's text read by espeak-ng in the member's voice, fitted to 1-4 s.

espeak-ng reads kana but not kanji, so the texts pass through kakasi (kanji to hiragana) first.
Every line keeps the length its text takes to say; only a line that would run past the longest
length is sped up (without changing its pitch), and a very short one gets some quiet after it.
"""

import os
import re

import numpy as np

import audio
from characters import CHARACTERS, CHORUS_SPEED, MOODS

LEAD = 0.05  # quiet before the first sound, s
TAIL = 0.12  # quiet after the last sound, s
SHORTEST = 1.2  # s, whole file
LONGEST = 3.8  # s, whole file; leaves room below 4 s for a decoder that keeps the encoder's padding
SPARE = "んー"  # said when a line has nothing speakable in it (only punctuation, say)

_SPEAKABLE = re.compile(r"[^\u3041-\u3096\u30a1-\u30fa\u30fc0-9A-Za-z、。！？!?ー ]")


def to_kana(texts):
    """The texts with kanji turned into hiragana, one kakasi call for all of them."""
    # A balloon's line breaks are layout, not pauses: the words run on.
    flat = [t.replace("\r", "").replace("\n", " ") for t in texts]
    out = audio.run("kakasi", "-i", "utf8", "-o", "utf8", "-JH", stdin="\n".join(flat).encode() + b"\n")
    converted = out.decode("utf-8", errors="replace").split("\n")
    return [converted[i] if i < len(converted) else flat[i] for i in range(len(flat))]


def speakable(kana):
    """What espeak-ng should read: long-vowel marks for wave dashes, symbols dropped."""
    kana = re.sub(r"[〜～~]", "ー", kana).replace("…", "、").replace("・", "、")
    kana = _SPEAKABLE.sub(" ", kana).strip()
    return kana if re.search(r"[\u3041-\u30fa0-9A-Za-z]", kana) else SPARE


def variation_cents(repeat):
    """Pitch offset for the n-th repeat of the same words by the same voice: 0, +25, -25, +50, ...

    A member may say the same words in two lists; each file still sounds (and is) its own.
    """
    step = (repeat + 1) // 2 * 25
    return step if repeat % 2 else -step


def _speak(kana, member, mood, speed, cents, work, tag):
    """One member saying kana, coloured and shifted, as samples at the common rate."""
    character, colour = CHARACTERS[member], MOODS[mood]
    raw, coloured = os.path.join(work, tag + ".raw.wav"), os.path.join(work, tag + ".col.wav")
    audio.run("espeak-ng", "-v", "ja+" + character.variant, "-p", str(character.pitch), "-s", str(speed),
              "-w", raw, "--stdin", stdin=kana.encode())
    shift = character.shift + colour.shift + cents
    audio.run("sox", "-R", raw, "-r", str(audio.RATE), "-c", "1", "-b", "16", coloured,
              "highpass", "90", "pitch", str(shift), *character.colour, *colour.effects)
    samples, _ = audio.read_wav(coloured)
    os.remove(raw)
    os.remove(coloured)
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


def render(voice, kana, repeat, work, out_path):
    """Writes the mp3 of one voice line; repeat counts earlier lines of the same voice and words."""
    mood = MOODS[voice.mood]
    solo = len(voice.members) == 1
    parts = []
    for m in voice.members:
        speed = CHARACTERS[m].speed if solo else CHORUS_SPEED
        parts.append(_speak(kana, m, voice.mood, round(speed * mood.speed), variation_cents(repeat), work,
                            f"{voice.name}.{m}"))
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
    effects += ["pad", str(LEAD), f"{tail:.3f}", "norm", str(mood.gain), "fade", "t", "0.005", "-0", "0.02"]
    audio.run("sox", "-R", mix, final, *effects)
    audio.encode_mp3(final, out_path, audio.SHORT_LAME)
    os.remove(mix)
    os.remove(final)
