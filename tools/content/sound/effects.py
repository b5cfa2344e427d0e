"""Sound effects, one small recipe each, all synthesised from sines, sweeps and shaped noise."""

import numpy as np

import audio

RATE = audio.RATE


def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _sweep(start_hz, end_hz, seconds, curve=1.0):
    """A sine gliding from start to end; curve > 1 lingers near the start."""
    t = _t(seconds)
    f = start_hz + (end_hz - start_hz) * (t / seconds) ** curve
    return np.sin(2 * np.pi * np.cumsum(f) / RATE)


def _bell(f, seconds, decay=4.0, brightness=1.5):
    t = _t(seconds)
    return np.sin(2 * np.pi * f * t + brightness * np.exp(-t * 6) * np.sin(2 * np.pi * 2.76 * f * t)) \
        * np.exp(-t * decay) * np.minimum(1, t * 500)


def _place(parts, total):
    """Mixes (start seconds, samples) parts into one buffer of total seconds."""
    out = np.zeros(int(total * RATE))
    for start, sound in parts:
        i = int(start * RATE)
        n = min(len(sound), len(out) - i)
        out[i:i + n] += sound[:n]
    return out


def _noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(seconds * RATE))


def _smooth(signal, width):
    return np.convolve(signal, np.ones(width) / width, mode="same")


def menu01():
    t = _t(0.12)
    return _sweep(900, 600, 0.12) * np.exp(-t * 35)


def menu02():
    a = np.sin(2 * np.pi * 1320 * _t(0.05)) * np.exp(-_t(0.05) * 20)
    b = np.sin(2 * np.pi * 1760 * _t(0.09)) * np.exp(-_t(0.09) * 30)
    return _place([(0, a), (0.05, b)], 0.15)


def wibble():
    t = _t(1.0)
    centre = 400 + 500 * t
    f = centre + 90 * np.sin(2 * np.pi * 7 * t)
    tone = np.sin(2 * np.pi * np.cumsum(f) / RATE) + 0.5 * np.sin(2 * np.pi * np.cumsum(f * 1.5) / RATE)
    return tone * (0.6 + 0.4 * np.sin(2 * np.pi * 11 * t)) * np.minimum(1, t * 20) * np.minimum(1, (1 - t) * 8)


def seikai():
    notes = (1046.5, 1318.5, 1568.0, 2093.0)
    return _place([(i * 0.08, _bell(f, 0.9)) for i, f in enumerate(notes)], 1.2)


def count():
    t = _t(0.04)
    return (np.sin(2 * np.pi * 2200 * t) + 0.3 * _noise(0.04, 3)) * np.exp(-t * 120)


def bom():
    t = _t(0.35)
    low = _sweep(320, 70, 0.35, 0.5) * np.exp(-t * 9)
    sparkle = _smooth(_noise(0.35, 5), 2) * np.exp(-t * 25) * 0.3
    return low + sparkle


def fall():
    t = _t(0.8)
    slide = _sweep(1300, 180, 0.8, 0.7) * np.minimum(1, (0.8 - t) * 10)
    thud = _sweep(150, 50, 0.25) * np.exp(-_t(0.25) * 16)
    return _place([(0, slide * 0.7), (0.75, thud)], 1.05)


def escape():
    t = _t(0.35)
    zip_up = _sweep(250, 1800, 0.35, 1.8) * np.minimum(1, t * 30) * np.exp(-t * 4)
    whoosh = _smooth(_noise(0.35, 7), 12) * np.sin(np.pi * t / 0.35) * 2.5
    return zip_up * 0.6 + whoosh


def crossing():
    def strike(f):
        t = _t(0.3)
        partials = np.sin(2 * np.pi * f * t) + 0.5 * np.sin(2 * np.pi * f * 2.4 * t) \
            + 0.25 * np.sin(2 * np.pi * f * 3.9 * t)
        return partials * np.exp(-t * 9) * np.minimum(1, t * 800)
    return _place([(i * 0.3, strike(760 if i % 2 == 0 else 700)) for i in range(4)], 1.3)


def announce():
    def brass(f, seconds):
        t = _t(seconds)
        tone = sum(np.sin(2 * np.pi * f * k * t) / k for k in range(1, 7))
        return tone * np.minimum(1, t * 60) * np.minimum(1, (seconds - t) * 20)
    chord = brass(523.3, 0.8) + brass(659.3, 0.8) + brass(784.0, 0.8)
    return _place([(0, brass(392.0, 0.12)), (0.15, brass(392.0, 0.12)), (0.3, brass(523.3, 0.12)),
                   (0.45, chord / 2)], 1.3)


def get5():
    def marimba(f):
        t = _t(0.4)
        return (np.sin(2 * np.pi * f * t) + 0.2 * np.sin(2 * np.pi * 4 * f * t) * np.exp(-t * 40)) * np.exp(-t * 9)
    return _place([(0, marimba(523.3)), (0.12, marimba(784.0)), (0.24, marimba(1046.5))], 0.7)


def itempo():
    t = _t(0.09)
    return _sweep(450, 950, 0.09) * np.sin(np.pi * t / 0.09)


def mya():
    t = _t(0.42)
    f0 = 720 - 220 * (t / 0.42) + 25 * np.sin(2 * np.pi * 9 * t)
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    first = 350 + 600 * np.minimum(1, t / 0.15)  # "i" opening towards "a"
    second = 2400 - 1100 * np.minimum(1, t / 0.15)
    voice = np.zeros_like(t)
    for k in range(1, 12):
        harmonic = k * f0
        weight = np.exp(-((harmonic - first) / 250) ** 2) + 0.6 * np.exp(-((harmonic - second) / 350) ** 2)
        voice += weight * np.sin(k * phase)
    return voice * np.minimum(1, t * 40) * np.minimum(1, (0.42 - t) * 12)


def decide1():
    grains = [(i * 0.06, _bell(f, 0.3, 12, 0.6)) for i, f in enumerate((2637.0, 3136.0, 3951.1))]
    return _place(grains, 0.45)


def decide2():
    notes = (1568.0, 1975.5, 2349.3, 2793.8, 3136.0, 3951.1)
    grains = [(i * 0.05, _bell(f, 0.5, 8, 0.8)) for i, f in enumerate(notes)]
    chord = (_bell(784.0, 0.8, 3) + _bell(987.8, 0.8, 3) + _bell(1174.7, 0.8, 3)) / 2
    return _place(grains + [(0.3, chord)], 1.1)


def mimigepiyo():
    pi = _sweep(2000, 3300, 0.1) * np.sin(np.pi * _t(0.1) / 0.1)
    yo = _sweep(2700, 1700, 0.14, 0.6) * np.sin(np.pi * _t(0.14) / 0.14)
    return _place([(0, pi), (0.16, yo)], 0.36)


RECIPES = {f.__name__: f for f in (menu01, menu02, wibble, seikai, count, bom, fall, escape, crossing,
                                   announce, get5, itempo, mya, decide1, decide2, mimigepiyo)}


def write(kind, wav_path, mp3_path):
    sound = audio.normalise(RECIPES[kind](), 0.85)
    fade = np.minimum(1, np.arange(len(sound))[::-1] / (0.005 * RATE))  # no click at the very end
    audio.write_wav(wav_path, sound * fade)
    audio.encode_mp3(wav_path, mp3_path, audio.SHORT_LAME)
