"""The voice of each member and how a mood colours it.

All seven speak through one recorded speaker's model, so each member is placed by the synthesiser's
own controls: the half-tone shift lifts the voice into her range, the all-pass constant shortens or
lengthens the vocal tract it seems to come from (higher sounds smaller and younger), the speed rate
sets her pace, the intonation weight how far her pitch swings around its line, and the volume her
loudness. A mood only nudges these, so the member stays recognisable in every line.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Character:
    tone: float  # half-tones added to the speaker's pitch
    allpass: float  # all-pass constant, 0.0-1.0; 0.55 is the speaker's own at 48 kHz
    speed: float  # speech speed rate, 1.0 the speaker's own
    intonation: float  # weight of the pitch contour's variance, 1.0 the speaker's own
    volume: float  # dB


@dataclass(frozen=True)
class Mood:
    tone: float  # half-tones on top of the member's
    speed: float  # factor on the member's speed
    intonation: float  # factor on the member's intonation
    volume: float  # dB on top of the member's
    effects: tuple = ()  # sox effects after synthesis


CHARACTERS = {
    1: Character(9.7, 0.60, 1.10, 1.30, 0.0),  # cheerful and warm
    2: Character(12.4, 0.62, 0.95, 1.10, -1.0),  # dreamy, far away
    3: Character(6.7, 0.57, 0.92, 1.00, -0.5),  # soft and grown-up
    4: Character(6.6, 0.58, 1.22, 1.20, 0.5),  # brisk, a little boyish
    5: Character(8.1, 0.61, 1.04, 0.80, 0.0),  # clear and even, like an announcement
    6: Character(14.1, 0.63, 1.16, 1.60, 0.5),  # bright and lively
    7: Character(4.3, 0.59, 0.82, 0.70, -1.5),  # sleepy and slow
}

# A shout is loud all through, not only at its peak: a fast compressor lifts its quieter parts.
PUNCH = ("compand", "0.005,0.1", "-70,-70,-40,-20,0,-8", "0", "-90", "0.01")

MOODS = {
    "standby": Mood(0.0, 1.0, 1.0, 0.0),
    "normal": Mood(0.0, 1.0, 1.0, 0.0),
    "passing": Mood(0.0, 1.05, 1.0, -2.0),
    "intro": Mood(0.5, 0.97, 1.1, 0.0),
    "title": Mood(1.5, 1.05, 1.3, 1.0),
    "happy": Mood(1.0, 0.9, 1.3, -1.0, ("reverb", "25")),
    "bottom": Mood(2.0, 1.15, 1.3, 1.0, PUNCH),
    "fail": Mood(-1.0, 0.9, 0.8, -2.0),
    "pain": Mood(-0.5, 0.88, 1.2, -1.0),
    "cry": Mood(4.0, 1.2, 1.8, 2.0, PUNCH),
    "reward": Mood(1.0, 0.95, 1.2, 0.0, ("reverb", "20")),
}

# A chorus of everyone speaks at one pace, so that the seven voices stay together.
CHORUS_SPEED = 1.0
