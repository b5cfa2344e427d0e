"""Every font, music, effect and voice name the game can ask for, with what each one says.

The generator and the content checks both build their list here, so a name the game needs can
never be generated without being checked, or checked without being generated. Voice counts come
from the speech tables (db_words.plist); while those tables are missing, every word list is taken
to hold FALLBACK_LINES lines of the stand-in texts in lines.py.
"""

import os
import plistlib
import sys
from dataclasses import dataclass

import lines

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the shared roster
import roster  # noqa: E402

STAGES = roster.MEMBERS
AREAS = (1, 2)
# One reward page a member, then the page of everyone together.
EVERYONE = roster.EVERYONE
REWARD_PAGES = range(1, EVERYONE + 1)
FALLBACK_LINES = 3

MUSIC = {
    "bgm_title.mp3": "title",
    "bgm_main.mp3": "main",
    "bgm_happy.mp3": "happy",
    "bgm_tresure.mp3": "treasure",
}

EFFECTS = {
    "se_menu01.mp3": "menu01",
    "se_menu_2.mp3": "menu02",
    "se_wibble.mp3": "wibble",
    "se_seikai.mp3": "seikai",
    "se_count.mp3": "count",
    "se_bom.mp3": "bom",
    "se_fall.mp3": "fall",
    "se_escape.mp3": "escape",
    "se_crossing.mp3": "crossing",
    "se_announce.mp3": "announce",
    "se_get_5.mp3": "get5",
    "se_itempo.mp3": "itempo",
    "se_mya.mp3": "mya",
    "se_decide1.mp3": "decide1",
    "se_decide2.mp3": "decide2",
    "se_mimigepiyo.mp3": "mimigepiyo",
}

# Font name in the game -> (Debian file it is copied from, copyright file copied beside it).
FONTS = {
    "pomelle.ttf": (
        "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf",
        "/usr/share/doc/fonts-motoya-l-maruberi/copyright",
    ),
    "cry.ttf": (
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/doc/fonts-noto-cjk/copyright",
    ),
}
# The rounded font's copyright points at the system's Apache licence text; it travels with it.
# The speech voice's licence asks for credit; its Debian copyright file travels with the voices.
EXTRA_LICENCES = {
    "Apache-2.0.txt": "/usr/share/common-licenses/Apache-2.0",
    "voices.copyright.txt": "/usr/share/doc/hts-voice-nitech-jp-atr503-m001/copyright",
}

# Word list key in db_words -> voice file stem; the mood voices follow the lists line by line.
MOOD_LISTS = {
    "wordsStandby": "standby",
    "wordsNormal": "normal",
    "wordsButtom": "bottom",
    "wordsFail": "fail",
    "wordsHappy": "happy",
    "wordsPain": "pain",
}


@dataclass
class Voice:
    """One voice file: who says what, in which mood."""

    name: str
    members: list  # one member for a solo line, all seven for the chorus of everyone
    text: str
    mood: str


def load_plist(path):
    """The root dictionary of a property list, or an empty one when it is missing or unreadable."""
    if not os.path.exists(path):
        print(f"sound: {path} is missing; using stand-ins", file=sys.stderr)
        return {}
    try:
        with open(path, "rb") as f:
            root = plistlib.load(f)
    except Exception as error:  # a broken table must not stop the build: fall back and say so
        print(f"sound: cannot read {path}: {error}; using stand-ins", file=sys.stderr)
        return {}
    return root if isinstance(root, dict) else {}


def _text_list(value):
    """The strings of a list, or None when value is not a list of strings."""
    if not isinstance(value, list) or not value or not all(isinstance(v, str) for v in value):
        return None
    return value


def _at(tree, *indexes):
    for i in indexes:
        if not isinstance(tree, list) or i >= len(tree):
            return None
        tree = tree[i]
    return tree


def stage_names(item_table):
    """The seven member names of the "Stage" list, with stand-ins where it is short."""
    names = item_table.get("Stage")
    result = []
    for s in STAGES:
        name = _at(names, s - 1)
        result.append(name if isinstance(name, str) and name else lines.FALLBACK_NAMES[s - 1])
    return result


def _stand_in(words, where):
    """Says why a stand-in is used, unless the whole table is missing (then that was said once)."""
    if words:
        print(f"sound: db_words {where} is not a list of lines; using stand-in lines", file=sys.stderr)


def mood_lines(words, key, stage, area):
    found = _text_list(_at(words.get(key), stage - 1, area - 1))
    if found is None:
        _stand_in(words, f"{key}[{stage - 1}][{area - 1}]")
        return [lines.fallback_line(MOOD_LISTS[key], n) for n in range(FALLBACK_LINES)]
    return found


def cry_lines(words, stage):
    found = _text_list(_at(words.get("wordsCry"), stage - 1))
    if found is None:
        _stand_in(words, f"wordsCry[{stage - 1}]")
        return [lines.fallback_line("cry", n) for n in range(FALLBACK_LINES)]
    return found


def passing_line(words, member, stage, area):
    line = _at(words.get("wordsPassing"), stage - 1, area - 1, member - 1)
    if isinstance(line, str) and line:
        return line
    _stand_in(words, f"wordsPassing[{stage - 1}][{area - 1}][{member - 1}]")
    return lines.fallback_passing(area)


def voices(words, item_table):
    """Every voice file the voice patterns can produce, in a fixed order."""
    names = stage_names(item_table)
    result = []
    for key, stem in MOOD_LISTS.items():
        for s in STAGES:
            for a in AREAS:
                for n, text in enumerate(mood_lines(words, key, s, a), start=1):
                    result.append(Voice(f"voice_mimi_{stem}{s:02d}{a:02d}{n:02d}.mp3", [s], text, stem))
    for s in STAGES:
        for n, text in enumerate(cry_lines(words, s), start=1):
            result.append(Voice(f"voice_mimi_cry{s:02d}{n:02d}.mp3", [s], text, "cry"))
    for s in STAGES:
        for a in AREAS:
            for m in STAGES:
                if m != s:  # the member of the stage never passes by its own ear
                    text = passing_line(words, m, s, a)
                    result.append(Voice(f"voice_passing{m:02d}{s:02d}{a:02d}.mp3", [m], text, "passing"))
    # The title cycles through everyone with variant 1, then each member with variants 1 and 2.
    result.append(Voice(f"voice_title{EVERYONE:02d}01.mp3", list(STAGES), lines.TITLE_EVERYONE, "title"))
    for v in (1, 2):
        for m in STAGES:
            text = lines.TITLE_CALLS[v - 1].format(name=names[m - 1])
            result.append(Voice(f"voice_title{m:02d}{v:02d}.mp3", [m], text, "title"))
    for s in STAGES:
        for a in AREAS:
            text = lines.START_INTROS[a - 1].format(name=names[s - 1])
            result.append(Voice(f"voice_start{s:02d}{a:02d}.mp3", [s], text, "intro"))
    for p in REWARD_PAGES:
        for r in (1, 2):
            members = list(STAGES) if p == EVERYONE else [p]
            text = (lines.REWARDS_EVERYONE if p == EVERYONE else lines.REWARDS)[r - 1]
            result.append(Voice(f"voice_reward{p:02d}{r:02d}.mp3", members, text, "reward"))
    return result


def load(tables_dir):
    """(words table, item table) read from the source Resources folder."""
    words = load_plist(os.path.join(tables_dir, "db_words.plist"))
    items = load_plist(os.path.join(tables_dir, "db_item.plist"))
    return words, items


def all_names(tables_dir):
    """Every file name this area puts into the content folder, licence files included."""
    words, items = load(tables_dir)
    names = list(FONTS) + [f + ".copyright.txt" for f in FONTS] + list(EXTRA_LICENCES)
    names += list(MUSIC) + list(EFFECTS) + [v.name for v in voices(words, items)]
    return names
