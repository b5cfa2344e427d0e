"""A Standard MIDI File (format 0) written from timed notes, for the soft synth to play."""

import struct

TICKS_PER_BEAT = 480


def _varlen(value):
    """A MIDI variable-length quantity: seven bits a byte, the high bit set on all but the last."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def write(path, bpm, programs, notes, end_beat):
    """Writes the notes as one track.

    programs: {channel: General MIDI program}; channel 9 is the drum kit and takes none.
    notes: (start beat, length in beats, channel, key, velocity).
    end_beat: where the track ends, past the last note so that its release rings out in the render.
    """
    events = []  # (tick, order, bytes): note-offs before note-ons at one tick, so repeats retrigger
    for channel, program in programs.items():
        events.append((0, 0, bytes((0xC0 | channel, program))))
    for start, length, channel, key, velocity in notes:
        on = round(start * TICKS_PER_BEAT)
        off = max(on + 1, round((start + length) * TICKS_PER_BEAT))
        events.append((on, 2, bytes((0x90 | channel, key, velocity))))
        events.append((off, 1, bytes((0x80 | channel, key, 0))))
    events.sort(key=lambda e: (e[0], e[1]))
    tempo = 60_000_000 // bpm
    track = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    tick = 0
    for when, _, data in events:
        track += _varlen(when - tick) + data
        tick = when
    track += _varlen(round(end_beat * TICKS_PER_BEAT) - tick) + b"\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
