"""Music loops: the note data of scores.py played by a General MIDI soft synth.

A score becomes a MIDI file, fluidsynth renders it with a General MIDI sound font, and what rings
past the end of the loop (releases, reverb) is folded back onto its start, as it would ring over
the next round, so the loop joins itself without a seam. Each loop lasts a whole number of bars at
a tempo whose beat is a whole number of samples.
"""

import os

import numpy as np

import audio
import midi
from scores import SCORES

RATE = audio.RATE
# FluidR3 over the small TimGM6mb: its instruments keep their whole bandwidth (the main loop has three
# times the small font's share of sound above 10 kHz, which rolls off near 17 kHz and sounds dull and
# thin), and its licence (MIT) asks nothing of the sounds made with it.
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RING_BEATS = 8  # rendered past the loop's end for the tails to fold back
GAIN = 0.35  # the synth's master gain: low enough that the mix never clips before it is normalised

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Triads from their root, in half-tones.
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 10)}
LEAD, DOUBLING, CHORDS, PAD, BASS, DRUMS = 0, 1, 2, 3, 4, 9


def key_number(name):
    """The MIDI key of a note name such as "C#5" or "Bb3" (C4 = 60)."""
    letter, rest = name[0], name[1:]
    semis = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def chord_keys(name):
    """The three keys of a chord symbol such as "F#m" or "Bb", root between F#3 and F4."""
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    root_key = key_number(root + "3")
    if root_key < key_number("F#3"):
        root_key += 12
    return [root_key + step for step in QUALITIES[name[len(root):]]]


def parse_melody(text):
    """[(start beat, length in beats, key or None for a rest)] of a melody line."""
    events, beat = [], 0.0
    for token in text.replace("|", " ").split():
        name, length = token.split(":")
        events.append((beat, float(length), None if name == "r" else key_number(name)))
        beat += float(length)
    return events


def _held(pattern, i):
    """How many steps the event at step i lasts: itself and the holds after it."""
    n = 1
    while i + n < len(pattern) and pattern[i + n] == "-":
        n += 1
    return n


def _bar_chords(score):
    """The chord of each half of each bar, in order over the whole score."""
    halves = []
    for chords, _ in score["sections"]:
        for bar in chords.split():
            names = bar.split(",")
            halves += [chord_keys(names[0]), chord_keys(names[-1])]
    return halves


def accompaniment(score, bar, halves):
    """Chords, pad and bass of one bar as (start beat, beats, channel, key, velocity)."""
    beats, steps = score["beats"], score["steps"]
    step = beats / steps
    start = bar * beats
    notes = []
    for half in (0, 1):
        keys = halves[2 * bar + half]
        notes += [(start + half * beats / 2, beats / 2, PAD, k, score["pad"][1]) for k in keys]
    for i in range(steps):
        keys = halves[2 * bar + (1 if i >= steps / 2 else 0)]
        at, accent = start + i * step, 8 if i == 0 else 0
        mark, length = score["chords_pattern"][i], _held(score["chords_pattern"], i) * step
        velocity = score["chord_program"][1] + accent
        if mark == "x":
            notes += [(at, length, CHORDS, k, velocity) for k in keys]
        elif mark.isdigit():
            tone = keys[int(mark)] if int(mark) < 3 else keys[0] + 12
            notes.append((at, length, CHORDS, tone, velocity))
        mark, length = score["bass_pattern"][i], _held(score["bass_pattern"], i) * step
        offsets = {"R": 0, "F": 7, "O": 12}
        if mark in offsets:
            notes.append((at, length * 0.9, BASS, keys[0] - 24 + offsets[mark], score["bass_program"][1] + accent))
    for key, pattern in score["drums"].items():
        for i, mark in enumerate(pattern):
            if mark == "x":
                notes.append((start + i * step, step, DRUMS, key, 100 if i == 0 else 84))
    return notes


def notes_of(score):
    """Every note of the score and its length in beats."""
    halves = _bar_chords(score)
    bars = len(halves) // 2
    notes = []
    melody = parse_melody(" ".join(text for _, text in score["sections"]))
    for start, length, key in melody:
        if key is None:
            continue
        accent = 6 if start % score["beats"] == 0 else 0
        notes.append((start, length * 0.95, LEAD, key, score["lead"][1] + accent))
        if score["doubling"]:
            program, velocity, shift = score["doubling"]
            notes.append((start, length * 0.95, DOUBLING, key + shift, velocity))
    for bar in range(bars):
        notes += accompaniment(score, bar, halves)
    total = bars * score["beats"]
    assert abs(sum(length for _, length, _ in melody) - total) < 1e-6, "the melody must fill every bar"
    return notes, total


def render(kind, work):
    """Stereo samples of one whole loop of the named score."""
    score = SCORES[kind]
    assert RATE * 60 % score["bpm"] == 0, "the beat must be a whole number of samples"
    notes, beats = notes_of(score)
    programs = {LEAD: score["lead"][0], CHORDS: score["chord_program"][0], PAD: score["pad"][0],
                BASS: score["bass_program"][0]}
    if score["doubling"]:
        programs[DOUBLING] = score["doubling"][0]
    song, wav = os.path.join(work, kind + ".mid"), os.path.join(work, kind + ".synth.wav")
    midi.write(song, score["bpm"], programs, notes, beats + RING_BEATS)
    audio.run("fluidsynth", "-n", "-i", "-q", "-r", str(RATE), "-g", str(GAIN), "-F", wav, SOUND_FONT, song)
    rendered = audio.read_wav(wav, mono=False)[0]
    os.remove(song)
    os.remove(wav)
    length = beats * RATE * 60 // score["bpm"]
    loop = np.zeros((length, 2))
    loop[:min(length, len(rendered))] = rendered[:length]
    tail = rendered[length:]
    loop[:len(tail)] += tail  # the next round begins while this one still rings
    return audio.normalise(loop, 0.8)


def write(kind, wav_path, mp3_path):
    audio.write_wav(wav_path, render(kind, os.path.dirname(wav_path)))
    audio.encode_mp3(wav_path, mp3_path, audio.MUSIC_LAME)
