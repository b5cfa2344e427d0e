"""Music loops: small scores played by a few soft synthesised instruments.

A score is a tempo, a bar length, one chord per bar, a melody and drum patterns, all written as
plain text below so a tune can be rewritten without touching the synthesis. Each loop lasts a whole
number of bars at a tempo whose beat is a whole number of samples, and everything that rings past
the end of the loop is folded back onto its start, so the loop joins itself without a seam.
"""

import numpy as np

import audio

RATE = audio.RATE

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORDS = {
    "C": ("C3", "E3", "G3"), "Dm": ("D3", "F3", "A3"), "Em": ("E3", "G3", "B3"),
    "F": ("F3", "A3", "C4"), "G": ("G3", "B3", "D4"), "Am": ("A2", "C3", "E3"),
    "Bb": ("Bb2", "D3", "F3"), "D": ("D3", "F#3", "A3"), "Bm": ("B2", "D3", "F#3"),
    "F#m": ("F#3", "A3", "C#4"), "A": ("A2", "C#3", "E3"), "E": ("E3", "G#3", "B3"),
    "G7": ("G3", "B3", "F4"),
}

SCORES = {
    # Title: bright and bouncy, a kalimba tune over a light beat.
    "title": dict(
        bpm=126, beats=4, lead="kalimba", pad=0.10, bass=0.32,
        chords="C G Am F C G F G",
        melody="E5:1 G5:1 C6:1 G5:1 | D5:1 G5:1 B5:2 | C5:1 E5:1 A5:1 E5:1 | F5:1.5 E5:.5 C5:2 |"
               " E5:1 G5:1 C6:1 D6:1 | B5:1 G5:1 D5:2 | A5:1 F5:1 C5:1 A5:1 | G5:1 B5:1 D6:2",
        kick="x.......x.......", snare="....x.......x...", hat="..x...x...x...x.",
    ),
    # Main game: relaxed, warm, unhurried.
    "main": dict(
        bpm=100, beats=4, lead="pluck", pad=0.16, bass=0.30,
        chords="F Dm Bb C F Am Bb C",
        melody="A4:1.5 C5:.5 F5:2 | D5:1 F5:1 A5:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1 |"
               " A4:1 C5:1 F5:1 G5:1 | A5:1.5 G5:.5 E5:2 | D5:1 F5:1 Bb5:1 A5:1 | G5:2 E5:1 C5:1",
        kick="x.......x.......", snare="", hat="x.x.x.x.x.x.x.x.", hat_level=0.04,
    ),
    # Happy state: a dreamy waltz of bells.
    "happy": dict(
        bpm=140, beats=3, lead="bell", pad=0.14, bass=0.26,
        chords="D Bm G A D F#m G A Em A D D",
        melody="F#5:2 A5:1 | D6:2 B5:1 | B5:2 G5:1 | A5:3 | F#5:1 A5:1 D6:1 | C#6:2 A5:1 |"
               " B5:2 D6:1 | E6:3 | G5:1 B5:1 E6:1 | C#6:2 E5:1 | F#5:1 A5:1 D6:1 | D6:3",
        kick="x...........", snare="", hat="....x...x...", hat_level=0.05,
    ),
    # Pull-out: quicker, a little tense, in a minor key with a pulsing bass.
    "treasure": dict(
        bpm=150, beats=4, lead="square", pad=0.08, bass=0.34, bass_eighths=True,
        chords="Am F G Em Am F G E",
        melody="A4:.5 C5:.5 E5:1 A5:1 G5:1 | F5:1 A5:1 C6:2 | B5:.5 A5:.5 G5:1 D5:1 B4:1 | E5:2 G5:2 |"
               " A5:.5 G5:.5 E5:1 C5:1 E5:1 | F5:1 C6:1 A5:2 | G5:1 B5:1 D6:1 B5:1 | G#5:2 B5:2",
        kick="x...x...x...x...", snare="....x.......x..x", hat="x.xxx.xxx.xxx.xx", hat_level=0.05,
    ),
}


def frequency(name):
    """Hz of a note name such as "C#5" or "Bb3" (A4 = 440)."""
    letter, rest = name[0], name[1:]
    semis = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse_melody(text):
    """[(start beat, length in beats, note or None for a rest)] of a melody line."""
    events, beat = [], 0.0
    for token in text.replace("|", " ").split():
        name, length = token.split(":")
        length = float(length)
        events.append((beat, length, None if name == "r" else name))
        beat += length
    return events


def _time(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def kalimba(f, seconds):
    t = _time(seconds + 0.8)
    tone = np.sin(2 * np.pi * f * t) + 0.25 * np.sin(2 * np.pi * 5.4 * f * t) * np.exp(-t * 30)
    return tone * np.exp(-t * 4.5) * np.minimum(1, t * 400)


def pluck(f, seconds):
    t = _time(seconds + 0.6)
    tone = sum(np.sin(2 * np.pi * f * k * t) / k ** 1.6 * np.exp(-t * (3 + 2 * k)) for k in range(1, 6))
    return tone * np.minimum(1, t * 300)


def bell(f, seconds):
    t = _time(seconds + 1.2)
    modulation = 1.8 * np.exp(-t * 5) * np.sin(2 * np.pi * 3.5 * f * t)
    return np.sin(2 * np.pi * f * t + modulation) * np.exp(-t * 2.5) * np.minimum(1, t * 300)


def square(f, seconds):
    t = _time(seconds + 0.1)
    tone = sum(np.sin(2 * np.pi * f * k * t) / k for k in (1, 3, 5, 7))
    gate = np.clip((seconds * 0.8 - t) * 40, 0, 1)
    return 0.6 * tone * gate * np.minimum(1, t * 300) * np.exp(-t * 1.5)


def pad_chord(notes, seconds):
    t = _time(seconds + 0.4)
    tone = sum(np.sin(2 * np.pi * frequency(n) * 2 * t) + 0.3 * np.sin(2 * np.pi * frequency(n) * 4 * t)
               for n in notes)
    envelope = np.minimum(1, t / 0.25) * np.clip((seconds + 0.4 - t) / 0.4, 0, 1)
    return tone * envelope / len(notes)


def bass_note(f, seconds):
    t = _time(seconds)
    tone = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * 2 * f * t)
    return tone * np.exp(-t * 3) * np.minimum(1, t * 200) * np.clip((seconds - t) * 30, 0, 1)


def kick(rng):
    t = _time(0.25)
    return np.sin(2 * np.pi * (50 * t + 90 * (1 - np.exp(-t * 30)) / 30)) * np.exp(-t * 14)


def snare(rng):
    t = _time(0.18)
    noise = rng.uniform(-1, 1, len(t))
    return (0.6 * noise + 0.4 * np.sin(2 * np.pi * 190 * t)) * np.exp(-t * 22)


def hat(rng):
    t = _time(0.05)
    noise = rng.uniform(-1, 1, len(t))
    return np.diff(noise, prepend=0) * np.exp(-t * 90) * 0.5


LEADS = {"kalimba": kalimba, "pluck": pluck, "bell": bell, "square": square}


def _add(buffer, sound, start, level, pan=0.0):
    """Adds a mono sound into the stereo buffer; what runs past the end wraps round to the start."""
    end = start + len(sound)
    left, right = level * (1 - pan) * sound, level * (1 + pan) * sound
    n = len(buffer)
    first = min(end, n) - start
    buffer[start:start + first, 0] += left[:first]
    buffer[start:start + first, 1] += right[:first]
    rest = len(sound) - first
    while rest > 0:  # the tail rings on at the start of the next round of the loop
        offset = len(sound) - rest
        take = min(rest, n)
        buffer[:take, 0] += left[offset:offset + take]
        buffer[:take, 1] += right[offset:offset + take]
        rest -= take


def _echo(buffer, delay_seconds, feedback, taps):
    """A few periodic echoes; rolling keeps the loop seamless."""
    wet = np.zeros_like(buffer)
    shift = int(delay_seconds * RATE)
    for i in range(1, taps + 1):
        wet += feedback ** i * np.roll(buffer, shift * i, axis=0)[:, ::-1 if i % 2 else 1]
    return buffer + wet


def render(kind):
    """Stereo samples of one whole loop of the named score."""
    score = SCORES[kind]
    beat = RATE * 60 // score["bpm"]
    assert RATE * 60 % score["bpm"] == 0, "the beat must be a whole number of samples"
    chords = score["chords"].split()
    bar = beat * score["beats"]
    length = bar * len(chords)
    buffer = np.zeros((length, 2))
    rng = np.random.default_rng(len(kind) * 7919 + score["bpm"])
    lead = LEADS[score["lead"]]
    for start, beats, note in parse_melody(score["melody"]):
        if note:
            _add(buffer, lead(frequency(note), beats * beat / RATE), int(start * beat), 0.32, pan=0.15)
    for i, name in enumerate(chords):
        notes = CHORDS[name]
        _add(buffer, pad_chord(notes, bar / RATE), i * bar, score["pad"], pan=-0.2)
        root = frequency(notes[0]) / 2
        steps = 2 * score["beats"] if score.get("bass_eighths") else score["beats"]
        step = bar // steps
        for k in range(steps):
            f = root * (1.5 if not score.get("bass_eighths") and k % 2 else 1)
            _add(buffer, bass_note(f, step / RATE * 0.9), i * bar + k * step, score["bass"])
    steps = 4 * score["beats"]
    for pattern, voice, level in (("kick", kick, 0.5), ("snare", snare, 0.22),
                                  ("hat", hat, score.get("hat_level", 0.07))):
        hits = score.get(pattern, "")
        for i in range(len(chords)):
            for k, mark in enumerate(hits):
                if mark == "x":
                    _add(buffer, voice(rng), i * bar + k * bar // steps, level, pan=0.1 if pattern == "hat" else 0)
    buffer = _echo(buffer, 60 / score["bpm"] * 0.75, 0.28, 3)
    return audio.normalise(buffer, 0.8)


def write(kind, wav_path, mp3_path):
    audio.write_wav(wav_path, render(kind))
    audio.encode_mp3(wav_path, mp3_path, audio.MUSIC_LAME)
