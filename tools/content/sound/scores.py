"""The four loops as note data: tempo, metre, instruments, chords, melody and rhythm patterns.

A score is a list of sections played in order; each section has one chord per bar (a comma splits a
bar between two chords) and its melody as "note:beats" tokens ("r" rests, "|" marks a bar for the
reader). The accompaniment plays the chords through patterns, one character per step of the bar
(sixteenths in 4/4, eighths in 3/4):
- chords: "x" strikes the chord, "-" holds it, "." is quiet; digits 0-3 play one chord tone
  (3 is the root an octave up), which makes an arpeggio;
- bass: "R" root, "F" fifth, "O" octave, "-" holds, "." quiet;
- drums: one pattern per General MIDI drum key.
Programs are General MIDI program numbers (0-based).
"""

KICK, SIDE_STICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH, RIDE, TAMBOURINE, SHAKER = (
    36, 37, 38, 39, 42, 46, 49, 51, 54, 70)

SCORES = {
    # Title and results: bright and bouncy, a flute tune over piano and a light pop beat.
    "title": dict(
        bpm=126, beats=4, steps=16,
        lead=(73, 100), doubling=(9, 62, 12), chord_program=(0, 70), pad=(49, 46), bass_program=(33, 92),
        chords_pattern="x..x..x...x.x...", bass_pattern="R..R..F.R...F.O.",
        drums={KICK: "x.......x.x.....", SNARE: "....x.......x...", CLOSED_HAT: "x.x.x.x.x.x.x.x.",
               TAMBOURINE: "....x.......x..."},
        sections=[
            ("C G Am F", "E5:1 G5:1 C6:1.5 B5:.5 | A5:1 G5:1 D5:2 | E5:1 A5:1 C6:1 B5:1 | A5:1.5 G5:.5 F5:2"),
            ("C G F G", "E5:1 G5:1 C6:1.5 D6:.5 | E6:1 D6:1 B5:2 | A5:1 C6:1 F5:1 A5:1 | G5:3 r:1"),
            ("Am Em F G", "C5:.5 E5:.5 A5:1 G5:1 E5:1 | B4:.5 E5:.5 G5:1 F5:1 E5:1 | F5:1 A5:1 C6:1 A5:1 |"
                          " B5:1 D6:1 G5:2"),
            ("C G F,G C", "E5:1 G5:1 C6:1.5 B5:.5 | A5:1 G5:1 D6:2 | C6:1 A5:1 B5:1 D6:1 | C6:2 G5:1 D5:1"),
        ],
    ),
    # Main game: relaxed and warm, an electric piano over a nylon guitar's arpeggios.
    "main": dict(
        bpm=100, beats=4, steps=16,
        lead=(4, 92), doubling=None, chord_program=(24, 64), pad=(89, 40), bass_program=(32, 88),
        chords_pattern="0.1.2.1.3.1.2.1.", bass_pattern="R-----F-R-----O-",
        drums={KICK: "x.......x.......", SIDE_STICK: "....x.......x...", CLOSED_HAT: "x.x.x.x.x.x.x.x.",
               SHAKER: "..x...x...x...x."},
        sections=[
            ("F Dm Bb C", "A4:1.5 C5:.5 F5:2 | D5:1 F5:1 A5:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1"),
            ("F Am Bb C", "A4:1 C5:1 F5:1 G5:1 | A5:1.5 G5:.5 E5:2 | D5:1 F5:1 Bb5:1 A5:1 | G5:2 E5:1 C5:1"),
            ("Dm Am Bb F", "F5:1.5 E5:.5 D5:1 A4:1 | C5:1.5 B4:.5 A4:1 E5:1 | D5:1 F5:1 Bb5:1.5 A5:.5 |"
                           " A5:3 C5:1"),
            ("Gm C F,Dm Gm,C", "Bb4:1 D5:1 G5:1.5 F5:.5 | E5:1 G5:1 C6:2 | A5:1 F5:1 D5:1 F5:1 |"
                               " G5:1 E5:1 C5:2"),
        ],
    ),
    # Happy state: a dreamy waltz, celesta over harp arpeggios and strings.
    "happy": dict(
        bpm=140, beats=3, steps=6,
        lead=(8, 96), doubling=(73, 54, 0), chord_program=(46, 70), pad=(48, 44), bass_program=(45, 84),
        chords_pattern="012321", bass_pattern="R.F.F.",
        drums={KICK: "x.....", CLOSED_HAT: "..x.x.", TAMBOURINE: "x....."},
        sections=[
            ("D Bm G A D F#m G A", "F#5:2 A5:1 | D6:2 B5:1 | B5:2 G5:1 | A5:3 | F#5:1 A5:1 D6:1 | C#6:2 A5:1 |"
                                   " B5:1 D6:1 G5:1 | E5:3"),
            ("Em A D Bm G Em A A", "G5:1 B5:1 E6:1 | C#6:2 A5:1 | F#5:1 A5:1 D6:1 | B5:3 | B5:1 D6:1 G6:1 |"
                                   " E6:2 G5:1 | A5:1 C#6:1 E6:1 | A5:3"),
            ("D Bm G A D F#m G,A D", "F#5:2 A5:1 | D6:2 B5:1 | B5:2 G5:1 | A5:3 | F#5:1 A5:1 D6:1 |"
                                     " C#6:2 A5:1 | B5:1.5 C#6:1.5 | D6:3"),
        ],
    ),
    # Pull-out: quick and a little tense, in a minor key over chugging guitar and a driving bass.
    "treasure": dict(
        bpm=150, beats=4, steps=16,
        lead=(80, 84), doubling=None, chord_program=(28, 62), pad=(50, 40), bass_program=(38, 96),
        chords_pattern="x.x.x.x.x.x.x.x.", bass_pattern="R.R.O.R.R.R.O.F.",
        drums={KICK: "x...x...x...x...", SNARE: "....x.......x..x", CLOSED_HAT: "xxx.xxx.xxx.xxx.",
               OPEN_HAT: "...x.......x....", CLAP: "....x.......x..."},
        sections=[
            ("Am F G Em", "A4:.5 C5:.5 E5:1 A5:1 G5:1 | F5:1 A5:1 C6:2 | B5:.5 A5:.5 G5:1 D5:1 B4:1 | E5:2 G5:2"),
            ("Am F G E", "A5:.5 G5:.5 E5:1 C5:1 E5:1 | F5:1 C6:1 A5:2 | G5:1 B5:1 D6:1 B5:1 | G#5:2 B5:2"),
            ("F G Em Am", "A5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1 | B5:.5 B5:.5 D6:1 B5:.5 G5:.5 B5:1 |"
                          " G5:1 E5:1 B5:1 G5:1 | A5:1 E5:1 C5:2"),
            ("Dm G C E", "F5:.5 F5:.5 A5:1 D6:1 A5:1 | G5:.5 G5:.5 B5:1 D6:1 B5:1 | C6:1 G5:1 E5:1 G5:1 |"
                         " G#5:1 B5:1 E6:2"),
            ("Am F G,E Am", "A4:.5 C5:.5 E5:1 A5:1 G5:1 | F5:1 A5:1 C6:2 | D6:1 B5:1 G#5:1 E5:1 |"
                            " E5:1 C5:1 A4:2"),
        ],
    ),
}
