"""The voice of each member and how a mood colours it.

A member keeps one voice in every line: the speech synthesiser's variant, base pitch and speed, a
pitch shift that moves the whole voice (formants too, so higher means younger and smaller), and a
tone colour. A mood only nudges pitch, speed and loudness, so the member stays recognisable.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Character:
    variant: str  # espeak-ng voice variant
    pitch: int  # espeak-ng base pitch, 0-99
    speed: int  # espeak-ng words per minute
    shift: int  # sox pitch shift in cents applied to the whole voice
    colour: tuple  # sox effects that give the member's tone colour


@dataclass(frozen=True)
class Mood:
    shift: int  # extra cents on top of the member's shift
    speed: float  # factor on the member's speed
    gain: float  # dB after normalising
    effects: tuple = ()


CHARACTERS = {
    1: Character("f2", 72, 170, 350, ("treble", "2")),  # cheerful and warm
    2: Character("f1", 66, 155, 400, ("equalizer", "2500", "1q", "4")),  # dreamy, far away
    3: Character("f3", 52, 145, 240, ("equalizer", "3200", "1q", "3", "bass", "1")),  # soft and grown-up
    4: Character("f5", 45, 195, 200, ("bass", "2")),  # brisk, a little boyish
    5: Character("f4", 80, 165, 440, ("equalizer", "1800", "0.8q", "5")),  # clear, like an announcement
    6: Character("f5", 82, 185, 400, ("treble", "3")),  # bright and lively
    7: Character("f1", 50, 125, 230, ("treble", "-4", "tremolo", "5", "10")),  # sleepy and slow
}

MOODS = {
    "standby": Mood(0, 1.0, -1.0),
    "normal": Mood(0, 1.0, -1.0),
    "passing": Mood(0, 1.0, -2.0),
    "intro": Mood(50, 0.95, -1.0),
    "title": Mood(120, 1.0, -0.5),
    "happy": Mood(150, 0.9, -1.5, ("reverb", "25")),
    "bottom": Mood(200, 1.15, -0.5),
    "fail": Mood(-100, 0.9, -2.0),
    "pain": Mood(-150, 0.85, -2.0),
    "cry": Mood(450, 1.2, -0.3, ("overdrive", "6", "10", "tremolo", "9", "35")),
    "reward": Mood(80, 0.95, -1.0, ("reverb", "20")),
}

# A chorus of everyone speaks at one speed, so that the seven voices stay together.
CHORUS_SPEED = 160
