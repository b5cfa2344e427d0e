"""The built fonts, music, effects and voices: all there, all playable, each as the game needs it.

Run by CTest with the content folder in MIMI_RESOURCES, the source tables in MIMI_TABLES and the
generator's folder in MIMI_SOUND_TOOL; a class name as argument runs that group alone.
"""

import ctypes
import ctypes.util
import hashlib
import os
import plistlib
import re
import subprocess
import sys
import tempfile
import unittest

import numpy as np

import mp3

RESOURCES = os.environ.get("MIMI_RESOURCES", "")
TABLES = os.environ.get("MIMI_TABLES", "")
sys.path.insert(0, os.environ.get("MIMI_SOUND_TOOL", ""))
import manifest  # noqa: E402

_decoded = {}


def decoded(name):
    """Mono samples and rate of a content file, decoded once per run."""
    if name not in _decoded:
        samples, rate = mp3.decode(os.path.join(RESOURCES, name))
        _decoded[name] = (samples.mean(axis=1), samples, rate)
    return _decoded[name]


def voice_names():
    words, items = manifest.load(TABLES)
    return [v.name for v in manifest.voices(words, items)]


class Names(unittest.TestCase):
    def test_every_name_the_game_can_ask_for_is_a_file_in_the_content_folder(self):
        missing = [n for n in manifest.all_names(TABLES)
                   if not os.path.isfile(os.path.join(RESOURCES, n)) or os.path.getsize(os.path.join(RESOURCES, n)) == 0]
        self.assertEqual([], missing)

    def test_the_written_name_list_is_the_list_the_checks_use(self):
        with open(os.environ["MIMI_SOUND_NAMES"], encoding="utf-8") as f:
            written = f.read().split()
        self.assertEqual(manifest.all_names(TABLES), written)

    def test_no_voice_file_is_left_over_from_lines_the_tables_no_longer_have(self):
        present = {n for n in os.listdir(RESOURCES) if n.startswith("voice_") and n.endswith(".mp3")}
        self.assertEqual(set(), present - set(voice_names()))


class Music(unittest.TestCase):
    def test_each_loop_lasts_30_to_60_seconds_in_stereo(self):
        for name in manifest.MUSIC:
            with self.subTest(name):
                mono, samples, rate = decoded(name)
                self.assertEqual(2, samples.shape[1])
                self.assertTrue(30.0 <= len(mono) / rate <= 60.0, len(mono) / rate)

    def test_each_loop_joins_itself_without_a_gap_or_a_jump(self):
        for name in manifest.MUSIC:
            with self.subTest(name):
                mono, samples, rate = decoded(name)
                edge = int(0.01 * rate)
                overall = np.sqrt(np.mean(mono ** 2))
                # Encoder padding left in would put silence at one end of the loop.
                self.assertGreater(np.sqrt(np.mean(mono[:edge] ** 2)), 0.05 * overall, "quiet start")
                self.assertGreater(np.sqrt(np.mean(mono[-edge:] ** 2)), 0.05 * overall, "quiet end")
                steps = np.abs(np.diff(samples, axis=0))
                seam = np.max(np.abs(samples[0] - samples[-1]))
                self.assertLessEqual(seam, 2 * np.percentile(steps, 99.9), "click at the seam")

    def test_the_four_loops_are_different_tunes(self):
        hashes = {hashlib.sha256(decoded(n)[0].tobytes()).hexdigest() for n in manifest.MUSIC}
        self.assertEqual(len(manifest.MUSIC), len(hashes))


def spectrum(mono, bands=32):
    """Loudness in bands of equal width up to 11 kHz, normalised: what the sound is made of."""
    power = np.abs(np.fft.rfft(mono, n=1 << 16)) ** 2
    cut = len(power) // 2
    energy = np.array([b.sum() for b in np.array_split(power[:cut], bands)])
    vector = np.log10(energy + 1e-12)
    vector -= vector.mean()
    return vector / (np.linalg.norm(vector) or 1)


class Effects(unittest.TestCase):
    def test_each_effect_is_short_and_audible(self):
        for name in manifest.EFFECTS:
            with self.subTest(name):
                mono, _, rate = decoded(name)
                self.assertTrue(0.02 <= len(mono) / rate <= 2.0, len(mono) / rate)
                self.assertGreater(np.max(np.abs(mono)), 0.3)

    def test_no_two_effects_sound_alike(self):
        features = {}
        for name in manifest.EFFECTS:
            mono, _, rate = decoded(name)
            features[name] = (len(mono) / rate, spectrum(mono))
        names = sorted(features)
        alike = []
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                (da, sa), (db, sb) = features[a], features[b]
                same_length = abs(da - db) <= 0.1 * max(da, db)
                if same_length and float(np.dot(sa, sb)) > 0.97:
                    alike.append((a, b))
        self.assertEqual([], alike)


def periodic_lag(part, rate):
    """The lag in samples of a frame's fundamental between 80 and 900 Hz, or None when unvoiced."""
    low, high = int(rate / 900), int(rate / 80)
    corr = np.correlate(part, part, mode="full")[len(part) - 1:]
    lag = low + int(np.argmax(corr[low:high]))
    return lag if corr[lag] > 0.5 * corr[0] else None


def frames(mono, rate, seconds):
    frame = int(seconds * rate)
    return [mono[start:start + frame] for start in range(0, len(mono) - frame, frame)]


def pitch(mono, rate):
    """Median fundamental of the voiced parts, Hz, by autocorrelation of 40 ms frames."""
    found = []
    level = np.sqrt(np.mean(mono ** 2))
    for part in frames(mono, rate, 0.04):
        lag = periodic_lag(part, rate) if np.sqrt(np.mean(part ** 2)) >= level else None
        if lag:
            found.append(rate / lag)
    return float(np.median(found)) if found else 0.0


def speech_measures(mono, rate):
    """(voiced share of the sounding 30 ms frames, seconds sounding): speech has both in bounds.

    Silence has no sounding frame, noise no voiced one; a voice runs on for a while per character.
    """
    parts = frames(mono, rate, 0.03)
    loudness = np.array([np.sqrt(np.mean(p ** 2)) for p in parts])
    sounding = [p for p, rms in zip(parts, loudness) if rms >= 0.05 * loudness.max() and rms > 1e-4]
    voiced = sum(periodic_lag(p, rate) is not None for p in sounding)
    return voiced / max(1, len(sounding)), len(sounding) * 0.03


def said_characters(text):
    return len(re.sub(r"[^\u3041-\u30ff\u3400-\u9fffA-Za-z]", "", text))


class Voices(unittest.TestCase):
    def test_every_voice_lasts_1_to_4_seconds(self):
        wrong = []
        for name in voice_names():
            mono, _, rate = decoded(name)
            if not 1.0 <= len(mono) / rate <= 4.0:
                wrong.append((name, round(len(mono) / rate, 2)))
        self.assertEqual([], wrong)

    def test_no_two_voice_files_are_identical(self):
        seen = {}
        for name in voice_names():
            with open(os.path.join(RESOURCES, name), "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            seen.setdefault(digest, []).append(name)
        self.assertEqual([], [names for names in seen.values() if len(names) > 1])

    def test_longer_lines_last_longer(self):
        words, items = manifest.load(TABLES)
        solo = [v for v in manifest.voices(words, items) if len(v.members) == 1 and v.mood != "cry"]
        length = np.array([len(v.text) for v in solo])
        seconds = np.array([len(decoded(v.name)[0]) for v in solo])
        ranks = lambda x: np.argsort(np.argsort(x))  # noqa: E731
        rho = np.corrcoef(ranks(length), ranks(seconds))[0, 1]
        self.assertGreater(rho, 0.5)

    def test_every_voice_is_speech(self):
        words, items = manifest.load(TABLES)
        wrong = []
        for v in manifest.voices(words, items):
            mono, _, rate = decoded(v.name)
            share, sounding = speech_measures(mono, rate)
            per_character = sounding / max(1, said_characters(v.text))
            if share < 0.3 or not 0.03 <= per_character <= 0.3:
                wrong.append((v.name, round(share, 2), round(per_character, 3)))
        self.assertEqual([], wrong)

    def test_each_member_keeps_one_voice_of_its_own(self):
        words, items = manifest.load(TABLES)
        by_member = {}
        for v in manifest.voices(words, items):
            if v.mood in ("standby", "normal") and len(v.members) == 1:
                mono, _, rate = decoded(v.name)
                by_member.setdefault(v.members[0], []).append(pitch(mono, rate))
        medians = {m: float(np.median(p)) for m, p in by_member.items()}
        self.assertEqual(7, len(medians))
        for m, pitches in by_member.items():
            with self.subTest(member=m):
                spread = np.percentile(pitches, 75) / np.percentile(pitches, 25)
                self.assertLess(spread, 1.25, "one member's lines wander between voices")
        self.assertGreater(max(medians.values()) / min(medians.values()), 1.3, "members sound alike")
        ranked = sorted(medians.items(), key=lambda item: item[1])
        for (low, low_hz), (high, high_hz) in zip(ranked, ranked[1:]):
            with self.subTest(members=(low, high)):
                self.assertGreater(high_hz / low_hz, 1.04, "two members speak at one pitch")

    def test_every_reading_override_is_for_a_line_of_the_tables(self):
        import voice

        words, items = manifest.load(TABLES)
        lines = {voice.flat(v.text) for v in manifest.voices(words, items)}
        self.assertEqual([], [text for text in voice.load_readings() if text not in lines])

    def test_the_voices_carry_their_speakers_licence_and_the_credits_name_it(self):
        with open(os.path.join(RESOURCES, "voices.copyright.txt"), encoding="utf-8") as f:
            self.assertIn("License: CC-BY-3.0", f.read())
        with open(os.path.join(TABLES, "db_credit.plist"), "rb") as f:
            credits = "\n".join(plistlib.load(f)["credit"])
        self.assertIn("CC BY 3.0", credits)


def table_strings(value):
    """Every string inside a property-list value."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from table_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from table_strings(item)


class Fonts(unittest.TestCase):
    SAMPLE = "耳かきあアー！"

    @classmethod
    def setUpClass(cls):
        cls.ttf = ctypes.CDLL(ctypes.util.find_library("SDL2_ttf") or "libSDL2_ttf-2.0.so.0")
        cls.ttf.TTF_OpenFont.restype = ctypes.c_void_p
        cls.ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
        cls.ttf.TTF_GlyphIsProvided32.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
        cls.ttf.TTF_CloseFont.argtypes = [ctypes.c_void_p]
        if cls.ttf.TTF_Init() != 0:
            raise RuntimeError("TTF_Init failed")

    def missing_glyphs(self, name, characters):
        """The characters the font cannot draw, as SDL_ttf opens it for a label."""
        font = self.ttf.TTF_OpenFont(os.path.join(RESOURCES, name).encode(), 40)
        self.assertTrue(font, f"SDL_ttf cannot open {name}")
        missing = sorted(c for c in set(characters) if not self.ttf.TTF_GlyphIsProvided32(font, ord(c)))
        self.ttf.TTF_CloseFont(font)
        return missing

    def test_each_font_opens_in_sdl_ttf_and_draws_japanese(self):
        for name in manifest.FONTS:
            with self.subTest(name):
                self.assertEqual([], self.missing_glyphs(name, self.SAMPLE))

    def test_both_fonts_draw_every_character_of_the_bundle_tables(self):
        characters = set()
        for table in sorted(os.listdir(TABLES)):
            if table.endswith(".plist"):
                with open(os.path.join(TABLES, table), "rb") as f:
                    for text in table_strings(plistlib.load(f)):
                        characters |= set(text)
        characters -= set("\n\r\t")
        self.assertGreater(len(characters), 50, "the tables hold hardly any text")
        for name in manifest.FONTS:
            with self.subTest(name):
                self.assertEqual([], self.missing_glyphs(name, characters))

    def test_each_font_covers_japanese_and_carries_its_licence(self):
        for name in manifest.FONTS:
            with self.subTest(name):
                langs = subprocess.run(["fc-query", "-i", "0", "-f", "%{lang}", os.path.join(RESOURCES, name)],
                                       capture_output=True, text=True, check=True).stdout
                self.assertIn("ja", langs.split("|"))
                with open(os.path.join(RESOURCES, name + ".copyright.txt"), encoding="utf-8") as f:
                    self.assertRegex(f.read(), r"License: (Apache-2|SIL-1\.1)")
        self.assertTrue(os.path.getsize(os.path.join(RESOURCES, "Apache-2.0.txt")) > 1000)


def write_words(folder, normal_counts, cry_counts):
    """A db_words table whose normal and cry lists have the given lengths."""
    empty = [[["あ"] for _ in range(2)] for _ in range(7)]
    normal = [[[f"ふつう{s}{a}{n}" for n in range(normal_counts.get((s, a), 3))] for a in (1, 2)]
              for s in range(1, 8)]
    cry = [[f"いたい{s}{n}" for n in range(cry_counts.get(s, 3))] for s in range(1, 8)]
    passing = [[[f"とおる{m}{s}{a}" for m in range(1, 8)] for a in (1, 2)] for s in range(1, 8)]
    table = {"wordsStandby": empty, "wordsNormal": normal, "wordsButtom": empty, "wordsFail": empty,
             "wordsHappy": empty, "wordsPain": empty, "wordsCry": cry, "wordsPassing": passing}
    with open(os.path.join(folder, "db_words.plist"), "wb") as f:
        plistlib.dump(table, f)


class NameList(unittest.TestCase):
    """The expansion of the voice patterns over stages, areas and lines, on a small table."""

    def names(self, normal_counts=None, cry_counts=None):
        with tempfile.TemporaryDirectory() as folder:
            write_words(folder, normal_counts or {}, cry_counts or {})
            return manifest.all_names(folder)

    def test_mood_lines_follow_each_list_of_the_table(self):
        names = self.names({(3, 2): 11}, {7: 2})
        self.assertIn("voice_mimi_normal030211.mp3", names)
        self.assertNotIn("voice_mimi_normal030212.mp3", names)
        self.assertNotIn("voice_mimi_normal030104.mp3", names)
        self.assertIn("voice_mimi_standby070201.mp3", names)
        self.assertNotIn("voice_mimi_standby070202.mp3", names)
        self.assertIn("voice_mimi_cry0702.mp3", names)
        self.assertNotIn("voice_mimi_cry0703.mp3", names)
        self.assertIn("voice_mimi_cry0103.mp3", names)

    def test_fixed_voice_sets(self):
        names = self.names()
        cases = [
            ("voice_title", {f"voice_title{m:02d}{v:02d}.mp3" for m in range(1, 8) for v in (1, 2)}
             | {"voice_title0801.mp3"}),
            ("voice_start", {f"voice_start{s:02d}{a:02d}.mp3" for s in range(1, 8) for a in (1, 2)}),
            ("voice_reward", {f"voice_reward{p:02d}{r:02d}.mp3" for p in range(1, 9) for r in (1, 2)}),
            ("voice_passing", {f"voice_passing{m:02d}{s:02d}{a:02d}.mp3"
                               for m in range(1, 8) for s in range(1, 8) for a in (1, 2) if m != s}),
        ]
        for prefix, expected in cases:
            with self.subTest(prefix):
                self.assertEqual(expected, {n for n in names if n.startswith(prefix)})

    def test_a_missing_or_broken_table_falls_back_to_the_stand_in_count(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = manifest.all_names(folder)
            with open(os.path.join(folder, "db_words.plist"), "wb") as f:
                f.write(b"<plist>not a table")
            broken = manifest.all_names(folder)
        self.assertEqual(missing, broken)
        per_list = manifest.FALLBACK_LINES
        self.assertIn(f"voice_mimi_pain0702{per_list:02d}.mp3", missing)
        self.assertNotIn(f"voice_mimi_pain0702{per_list + 1:02d}.mp3", missing)


if __name__ == "__main__":
    unittest.main()
