#!/usr/bin/python3
"""Checks the bundle tables and settings the game reads from its content folder.

Usage: check_tables.py CHECK CONTENT_DIR [SOURCE_DIR]

CHECK is one of: format, shapes, lines, fit, voices, settings, copied, glyphs, selftest.
Every problem is printed on its own line; the exit status is 0 when there is none, 1 otherwise,
and 77 when the check cannot run yet (a font the glyph check needs is not in the folder).
"""

import copy
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # the build leaves the source tree as it was
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the shared roster
import roster  # noqa: E402

TABLES = ["db_item.plist", "db_words.plist", "db_sanhan.plist", "db_credit.plist"]
PLISTS = TABLES + ["settings.plist"]

STAGES = roster.MEMBER_COUNT
AREAS = 2
PIECES = 6
HAIRS = 3
MIN_LINES = 3

MOOD_KEYS = ["wordsStandby", "wordsNormal", "wordsHappy", "wordsButtom", "wordsFail", "wordsPain"]
WORD_KEYS = MOOD_KEYS + ["wordsCry", "wordsPassing", "wordsMimige", "wordsMimigeget"]
SETTING_KEYS = ["OfficialSiteUrl", "InfoPageUrl", "CampaignShortLink", "LineHost"]

XML_HEADER = b'<?xml version="1.0" encoding="UTF-8"?>'
DOCTYPE = b'<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN"'
# The game's property-list reader knows these elements and nothing else.
ELEMENTS = {"plist", "dict", "key", "string", "integer", "real", "true", "false", "array"}

# Where each kind of text is shown, as (glyphs per row, rows): a full-width glyph of the label's
# font size per box width, rows per box height. Longer text would spill out of its box.
BALLOON_MOOD = (9, 3)  # balloon 1: box 320 x 170 at size 35
BALLOON_BOTTOM = (7, 3)  # balloon 2: box 280 x 170 at size 40
BALLOON_CRY = (5, 2)  # balloon 3: box 520 x 320 at size 100
BALLOON_PASSING = (11, 3)  # passing balloon: box 332 x 130 at size 30
BALLOON_HAIR = (8, 2)  # hair balloon: size 24, no box; keep it as small as its picture
STAGE_NAME = 5  # name label at size 36 near the left edge of the collection screens
ITEM_NAME = 7  # caption at size 24 under a slot frame, slots 188 apart
HAIR_NAME = 8  # name at size 50 in the 450-wide information panel
PIECE_TEXT = 30  # size 38 in a 450 x 170 box, three rows; also quoted whole in posts
CURE_NAME = 10  # size 48 in the cure popup
CURE_TEXT = 40
CREDIT_LINE = 20  # size 28 in a 565-wide row


def width(text):
    """Display width in full-width glyphs: wide and ambiguous characters count 1, others 1/2."""
    return sum(1.0 if unicodedata.east_asian_width(c) in "WFA" else 0.5 for c in text)


def load(folder):
    """The five property lists of a folder by file name (a file that does not parse is None)."""
    roots = {}
    for name in PLISTS:
        try:
            with open(os.path.join(folder, name), "rb") as f:
                roots[name] = plistlib.load(f, fmt=plistlib.FMT_XML)
        except Exception:  # a missing or malformed file; the format check says which
            roots[name] = None
    return roots


# ---- format ----------------------------------------------------------------------------------

def check_format(folder):
    errors = []
    for name in PLISTS:
        path = os.path.join(folder, name)
        try:
            data = open(path, "rb").read()
        except OSError as e:
            errors.append(f"{name}: cannot read: {e}")
            continue
        if not data.startswith(XML_HEADER):
            errors.append(f"{name}: does not start with the XML declaration {XML_HEADER.decode()}")
        if DOCTYPE not in data[:300]:
            errors.append(f"{name}: lacks the property-list DOCTYPE")
        try:
            root = plistlib.loads(data, fmt=plistlib.FMT_XML)
        except Exception as e:  # plistlib reports malformed input with several exception types
            errors.append(f"{name}: not a readable property list: {e}")
            continue
        if not isinstance(root, dict):
            errors.append(f"{name}: root is {type(root).__name__}, not a dictionary")
        tree = ET.fromstring(data)
        if tree.tag != "plist" or tree.get("version") != "1.0":
            errors.append(f'{name}: root element is not <plist version="1.0">')
        unknown = sorted({e.tag for e in tree.iter()} - ELEMENTS)
        if unknown:
            errors.append(f"{name}: elements the game cannot read: {', '.join(unknown)}")
    return errors


# ---- shapes ----------------------------------------------------------------------------------

def expect_list(errors, value, where, length=None):
    if not isinstance(value, list):
        errors.append(f"{where}: expected a list, found {type(value).__name__}")
        return False
    if length is not None and len(value) != length:
        errors.append(f"{where}: expected {length} entries, found {len(value)}")
        return False
    return True


def expect_strings(errors, value, where, length=None):
    if expect_list(errors, value, where, length):
        for i, line in enumerate(value):
            if not isinstance(line, str):
                errors.append(f"{where}[{i}]: expected a string, found {type(line).__name__}")


def expect_entries(errors, value, where, length):
    """A list of dictionaries with a "name" and a "text" string each."""
    if not expect_list(errors, value, where, length):
        return
    for i, entry in enumerate(value):
        if not isinstance(entry, dict):
            errors.append(f"{where}[{i}]: expected a dictionary, found {type(entry).__name__}")
            continue
        for key in ("name", "text"):
            if not isinstance(entry.get(key), str):
                errors.append(f'{where}[{i}]: "{key}" is missing or not a string')


def root_of(errors, roots, name):
    root = roots.get(name)
    if not isinstance(root, dict):
        errors.append(f"{name}: missing or unreadable")
        return {}
    return root


def check_shapes(roots):
    errors = []
    words = root_of(errors, roots, "db_words.plist")
    for key in WORD_KEYS:
        if key not in words:
            errors.append(f'db_words: key "{key}" is missing')
    for key in MOOD_KEYS:
        if key in words and expect_list(errors, words[key], key, STAGES):
            for s, areas in enumerate(words[key]):
                if expect_list(errors, areas, f"{key}[{s}]", AREAS):
                    for a, lines in enumerate(areas):
                        expect_strings(errors, lines, f"{key}[{s}][{a}]")
    if "wordsCry" in words and expect_list(errors, words["wordsCry"], "wordsCry", STAGES):
        for s, lines in enumerate(words["wordsCry"]):
            expect_strings(errors, lines, f"wordsCry[{s}]")
    if "wordsPassing" in words and expect_list(errors, words["wordsPassing"], "wordsPassing", STAGES):
        for s, areas in enumerate(words["wordsPassing"]):
            if expect_list(errors, areas, f"wordsPassing[{s}]", AREAS):
                for a, members in enumerate(areas):
                    expect_strings(errors, members, f"wordsPassing[{s}][{a}]", STAGES)
    for key in ("wordsMimige", "wordsMimigeget"):
        if key in words and expect_list(errors, words[key], key, STAGES * AREAS):
            for k, hairs in enumerate(words[key]):
                if expect_list(errors, hairs, f"{key}[{k}]", HAIRS):
                    for h, lines in enumerate(hairs):
                        expect_strings(errors, lines, f"{key}[{k}][{h}]")

    item = root_of(errors, roots, "db_item.plist")
    for key in ("Items", "Mimiges", "Stage", "ShopItem"):
        if key not in item:
            errors.append(f'db_item: key "{key}" is missing')
    for key, count in (("Items", PIECES), ("Mimiges", HAIRS)):
        if key in item and expect_list(errors, item[key], key, STAGES * AREAS):
            for k, entries in enumerate(item[key]):
                expect_entries(errors, entries, f"{key}[{k}]", count)
    if "Stage" in item:
        expect_strings(errors, item["Stage"], "Stage", STAGES)
    shop = item.get("ShopItem")
    if shop is not None and expect_list(errors, shop, "ShopItem"):
        if not shop or not isinstance(shop[0], list) or not shop[0]:
            errors.append("ShopItem[0][0]: the cure item is missing")
        else:
            for g, group in enumerate(shop):
                if expect_list(errors, group, f"ShopItem[{g}]"):
                    expect_entries(errors, group, f"ShopItem[{g}]", len(group))

    credit = root_of(errors, roots, "db_credit.plist")
    if "credit" not in credit:
        errors.append('db_credit: key "credit" is missing')
    else:
        expect_strings(errors, credit["credit"], "credit")
        if isinstance(credit["credit"], list) and not credit["credit"]:
            errors.append("credit: no lines")
    root_of(errors, roots, "db_sanhan.plist")
    return errors


# ---- walking the texts -----------------------------------------------------------------------

def word_lists(words):
    """Every speech list as (where, kind, lines); kind names the balloon it is shown in."""
    for key in MOOD_KEYS:
        for s, areas in enumerate(words.get(key, [])):
            for a, lines in enumerate(areas):
                yield f"{key}[{s}][{a}]", "bottom" if key == "wordsButtom" else "mood", lines
    for s, lines in enumerate(words.get("wordsCry", [])):
        yield f"wordsCry[{s}]", "cry", lines
    for key in ("wordsMimige", "wordsMimigeget"):
        for k, hairs in enumerate(words.get(key, [])):
            for h, lines in enumerate(hairs):
                yield f"{key}[{k}][{h}]", "hair", lines


def passing_lines(words):
    """Every passing line as (where, speaking member 1-7, text)."""
    for s, areas in enumerate(words.get("wordsPassing", [])):
        for a, members in enumerate(areas):
            for m, line in enumerate(members):
                yield f"wordsPassing[{s}][{a}][{m}]", m + 1, line


def all_strings(value, where):
    if isinstance(value, str):
        yield where, value
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from all_strings(v, f"{where}[{i}]")
    elif isinstance(value, dict):
        for k, v in value.items():
            yield from all_strings(v, f"{where}.{k}")


def texts_of(roots):
    """Every string of the four tables, keys included, as (where, text)."""
    for name in TABLES:
        root = roots.get(name)
        if isinstance(root, dict):
            for key in root:
                yield f"{name}:key", key
            yield from all_strings(root, name[:-6])


# ---- lines -----------------------------------------------------------------------------------

def duplicates(texts):
    seen, twice = set(), []
    for t in texts:
        if t in seen:
            twice.append(t)
        seen.add(t)
    return twice


# Japanese line breaking: these never start a row, and opening brackets never end one.
NO_ROW_START = set("!),.:;?]}、。」』】〉》！？），．：；ー…‥・～〜ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ")
NO_ROW_END = set("([{「『【〈《（")


def check_lines(roots):
    errors = []
    for where, text in texts_of(roots):
        if not text.strip():
            errors.append(f"{where}: empty text")
        rows = text.split("\n")
        for above, row in zip(rows, rows[1:]):
            if (row and row[0] in NO_ROW_START) or (above and above[-1] in NO_ROW_END):
                errors.append(f"{where}: {text!r} breaks its rows before {row[:1]!r} or after "
                              f"{above[-1:]!r}")
    words = (roots.get("db_words.plist") or {})
    for where, _, lines in word_lists(words):
        if len(lines) < MIN_LINES:
            errors.append(f"{where}: {len(lines)} lines, at least {MIN_LINES} are needed")
        for t in duplicates(lines):
            errors.append(f"{where}: the line {t!r} is there twice, so it can be said twice in a row")
    item = (roots.get("db_item.plist") or {})
    for key in ("Items", "Mimiges"):
        for k, entries in enumerate(item.get(key, [])):
            for t in duplicates([e.get("name") for e in entries if isinstance(e, dict)]):
                errors.append(f"{key}[{k}]: two entries are named {t!r}")
    for t in duplicates(item.get("Stage", [])):
        errors.append(f"Stage: two members are named {t!r}")
    return errors


# ---- fit -------------------------------------------------------------------------------------

def fits_rows(errors, where, text, per_row, rows):
    parts = text.split("\n")
    if len(parts) > rows:
        errors.append(f"{where}: {text!r} has {len(parts)} rows, its box holds {rows}")
    for part in parts:
        if width(part) > per_row:
            errors.append(f"{where}: the row {part!r} is {width(part):g} glyphs wide, "
                          f"its box holds {per_row}")


def fits_line(errors, where, text, limit):
    if "\n" in text:
        errors.append(f"{where}: {text!r} must stay on one line")
    elif width(text) > limit:
        errors.append(f"{where}: {text!r} is {width(text):g} glyphs wide, at most {limit} fit")


def check_fit(roots):
    errors = []
    boxes = {"mood": BALLOON_MOOD, "bottom": BALLOON_BOTTOM, "cry": BALLOON_CRY, "hair": BALLOON_HAIR}
    words = (roots.get("db_words.plist") or {})
    for where, kind, lines in word_lists(words):
        for i, line in enumerate(lines):
            fits_rows(errors, f"{where}[{i}]", line, *boxes[kind])
    for where, _, line in passing_lines(words):
        fits_rows(errors, where, line, *BALLOON_PASSING)
    item = (roots.get("db_item.plist") or {})
    for s, name in enumerate(item.get("Stage", [])):
        fits_line(errors, f"Stage[{s}]", name, STAGE_NAME)
    for key, name_limit in (("Items", ITEM_NAME), ("Mimiges", HAIR_NAME)):
        for k, entries in enumerate(item.get(key, [])):
            for i, e in enumerate(entries):
                fits_line(errors, f"{key}[{k}][{i}].name", e.get("name", ""), name_limit)
                fits_line(errors, f"{key}[{k}][{i}].text", e.get("text", ""), PIECE_TEXT)
    for g, group in enumerate(item.get("ShopItem", [])):
        for i, e in enumerate(group):
            fits_line(errors, f"ShopItem[{g}][{i}].name", e.get("name", ""), CURE_NAME)
            fits_line(errors, f"ShopItem[{g}][{i}].text", e.get("text", ""), CURE_TEXT)
    for i, line in enumerate((roots.get("db_credit.plist") or {}).get("credit", [])):
        fits_line(errors, f"credit[{i}]", line, CREDIT_LINE)
    return errors


# ---- voices ----------------------------------------------------------------------------------

def voiced_lines(words):
    """Every line that gets a voice file, as (speaking member, where, text)."""
    for key in MOOD_KEYS:
        for s, areas in enumerate(words.get(key, [])):
            for a, lines in enumerate(areas):
                for i, line in enumerate(lines):
                    yield s + 1, f"{key}[{s}][{a}][{i}]", line
    for s, lines in enumerate(words.get("wordsCry", [])):
        for i, line in enumerate(lines):
            yield s + 1, f"wordsCry[{s}][{i}]", line
    for where, member, line in passing_lines(words):
        yield member, where, line


def check_voices(roots):
    """A member never says the same words in two voice files: they would sound the same."""
    errors = []
    seen = {}
    for member, where, line in voiced_lines(roots.get("db_words.plist") or {}):
        spoken = line.replace("\n", "")
        first = seen.setdefault((member, spoken), where)
        if first != where:
            errors.append(f"{where}: member {member} already says {spoken!r} in {first}")
    return errors


# ---- settings --------------------------------------------------------------------------------

def is_web_address(value):
    return value.startswith("https://") or value.startswith("http://")


def check_settings(roots, folder):
    errors = []
    settings = roots.get("settings.plist")
    if not isinstance(settings, dict):
        return ["settings.plist: missing or unreadable"]
    for key in SETTING_KEYS:
        value = settings.get(key)
        if not isinstance(value, str) or not value.strip():
            errors.append(f'settings.plist: "{key}" is missing or empty')
    if errors:
        return errors
    for key in ("OfficialSiteUrl", "CampaignShortLink", "LineHost"):
        if not is_web_address(settings[key]):
            errors.append(f'settings.plist: "{key}" = {settings[key]!r} is not a web address')
    host = settings["LineHost"]
    # The message path is appended to it, so a path or a closing slash would double up.
    if host.count("/") != 2:
        errors.append(f'settings.plist: "LineHost" = {host!r} must be scheme and host only')
    page = settings["InfoPageUrl"]
    if not is_web_address(page) and not os.path.isfile(os.path.join(folder, page)):
        errors.append(f'settings.plist: "InfoPageUrl" = {page!r} is neither a web address nor a file here')
    budget = settings.get("TextureBudgetMB")
    # The game would fall back to its default, so a wrong value would go unnoticed there.
    if type(budget) is not int or not 16 <= budget <= 1024:
        errors.append(f'settings.plist: "TextureBudgetMB" = {budget!r} is not a whole number from 16 to 1024')
    return errors


# ---- copied ----------------------------------------------------------------------------------

def check_copied(folder, source):
    errors = []
    for top, _, files in os.walk(source):
        for name in files:
            src = os.path.join(top, name)
            rel = os.path.relpath(src, source)
            dst = os.path.join(folder, rel)
            if not os.path.isfile(dst):
                errors.append(f"{rel}: not in the content folder")
            elif open(src, "rb").read() != open(dst, "rb").read():
                errors.append(f"{rel}: the content folder holds an older copy")
    return errors


# ---- glyphs ----------------------------------------------------------------------------------

def font_charset(path):
    """The code points a font file covers, read with fc-query (first face of a collection)."""
    out = subprocess.run(["fc-query", "-i", "0", "--format", "%{charset}", path],
                         check=True, capture_output=True, text=True).stdout
    covered = set()
    for part in out.split():
        lo, _, hi = part.partition("-")
        covered.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return covered


def check_glyphs(roots, folder):
    """Every character a label draws is in the font that label uses."""
    fonts = {}
    for font in ("pomelle.ttf", "cry.ttf"):
        path = os.path.join(folder, font)
        if not os.path.isfile(path):
            return None
        fonts[font] = font_charset(path)
    errors = []
    for where, text in texts_of(roots):
        if ":key" in where:
            continue
        font = "cry.ttf" if where.startswith("db_words.wordsCry") else "pomelle.ttf"
        missing = sorted({c for c in text if c != "\n" and ord(c) not in fonts[font]})
        if missing:
            errors.append(f"{where}: {font} has no glyph for {' '.join(missing)} in {text!r}")
    return errors


# ---- selftest --------------------------------------------------------------------------------

def broken_cases():
    """Faults each check must report, as (check, description, change to the loaded tables)."""

    def words(r):
        return r["db_words.plist"]

    def item(r):
        return r["db_item.plist"]

    def short_list(r):
        words(r)["wordsNormal"][2][1] = words(r)["wordsNormal"][2][1][:2]

    def passing_without_a_member(r):
        words(r)["wordsPassing"][0][0].pop()

    def stage_with_five_pieces(r):
        item(r)["Items"][7].pop()

    def missing_area(r):
        words(r)["wordsPain"][6].pop()

    def hair_lists_by_stage(r):
        words(r)["wordsMimige"] = words(r)["wordsMimige"][:STAGES]

    def no_cure_item(r):
        item(r)["ShopItem"] = [[]]

    def empty_hair_name(r):
        item(r)["Mimiges"][3][1]["name"] = ""

    def repeated_line(r):
        lines = words(r)["wordsHappy"][4][0]
        lines[1] = lines[0]

    def small_kana_starting_a_row(r):
        words(r)["wordsCry"][2][1] = "あちち\nっ！"

    def long_cry(r):
        words(r)["wordsCry"][5][0] = "いたいいたいいたい！"

    def four_row_balloon(r):
        words(r)["wordsStandby"][1][1][0] = "あ\nい\nう\nえ"

    def piece_name_on_two_rows(r):
        item(r)["Items"][0][0]["name"] = "なると\n耳くそ"

    def same_words_twice(r):
        w = words(r)
        w["wordsPain"][3][1][2] = w["wordsNormal"][3][0][0]

    def same_passing_words(r):
        w = words(r)
        w["wordsPassing"][1][0][4] = w["wordsFail"][4][1][0]

    def no_line_host(r):
        del r["settings.plist"]["LineHost"]

    def info_page_absent(r):
        r["settings.plist"]["InfoPageUrl"] = "nowhere.html"

    def line_host_with_path(r):
        r["settings.plist"]["LineHost"] = "https://line.example.org/R/msg/text/"

    def texture_budget_too_small(r):
        r["settings.plist"]["TextureBudgetMB"] = 8

    return [
        ("lines", "a list of two lines", short_list),
        ("shapes", "a passing list without the seventh member", passing_without_a_member),
        ("shapes", "five pieces in one stage and area", stage_with_five_pieces),
        ("shapes", "a stage with one area", missing_area),
        ("shapes", "hair lines by stage instead of stage and area", hair_lists_by_stage),
        ("shapes", "no cure item", no_cure_item),
        ("lines", "an empty hair name", empty_hair_name),
        ("lines", "the same line twice in one list", repeated_line),
        ("lines", "a small kana at the head of a row", small_kana_starting_a_row),
        ("fit", "a cry too wide for its balloon", long_cry),
        ("fit", "four rows in the first balloon", four_row_balloon),
        ("fit", "a piece name on two rows", piece_name_on_two_rows),
        ("voices", "a member saying the same words in two moods", same_words_twice),
        ("voices", "a passing line a member also says as a mood", same_passing_words),
        ("settings", "no LINE host", no_line_host),
        ("settings", "an information page that is not there", info_page_absent),
        ("settings", "a LINE host with the message path", line_host_with_path),
        ("settings", "a texture budget below 16 MB", texture_budget_too_small),
    ]


def run_check(check, roots, folder):
    if check == "shapes":
        return check_shapes(roots)
    if check == "lines":
        return check_lines(roots)
    if check == "fit":
        return check_fit(roots)
    if check == "voices":
        return check_voices(roots)
    if check == "settings":
        return check_settings(roots, folder)
    raise ValueError(check)


def selftest(folder):
    """The checks pass on the real tables and report each planted fault."""
    errors = []
    roots = load(folder)
    for check in ("shapes", "lines", "fit", "voices", "settings"):
        if run_check(check, roots, folder):
            errors.append(f"{check}: fails on the real tables; run that check for details")
    for check, what, change in broken_cases():
        broken = copy.deepcopy(roots)
        change(broken)
        if not run_check(check, broken, folder):
            errors.append(f"{check}: did not notice {what}")
    with tempfile.TemporaryDirectory() as tmp:
        for name in PLISTS:
            shutil.copy(os.path.join(folder, name), tmp)
        path = os.path.join(tmp, "db_credit.plist")
        text = open(path, encoding="utf-8").read()
        with_data = text.replace("<string>", "<data>", 1).replace("</string>", "</data>", 1)
        open(path, "w", encoding="utf-8").write(with_data)
        if not check_format(tmp):
            errors.append("format: did not notice a <data> element")
        open(path, "w", encoding="utf-8").write(text.replace("</dict>", "", 1))
        if not check_format(tmp):
            errors.append("format: did not notice a broken file")
        os.remove(os.path.join(tmp, "db_sanhan.plist"))
        if not check_format(tmp) or not check_shapes(load(tmp)):
            errors.append("format and shapes: did not notice a missing table")
    return errors


# ---- main ------------------------------------------------------------------------------------

def counts(roots):
    words = roots.get("db_words.plist") or {}
    sizes = {}
    for where, kind, lines in word_lists(words):
        key = where.split("[")[0]
        sizes.setdefault(key, set()).add(len(lines))
    return ", ".join(f"{k} {'/'.join(str(n) for n in sorted(v))}" for k, v in sizes.items())


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    check, folder = argv[1], argv[2]
    source = argv[3] if len(argv) > 3 else None
    if check == "format":
        errors = check_format(folder)
    elif check == "copied":
        if not source:
            print("copied: needs the source folder as well")
            return 2
        errors = check_copied(folder, source)
    elif check == "glyphs":
        errors = check_glyphs(load(folder), folder)
        if errors is None:
            print("glyphs: pomelle.ttf or cry.ttf is not in the content folder yet")
            return 77
    elif check == "selftest":
        errors = selftest(folder)
    elif check in ("shapes", "lines", "fit", "voices", "settings"):
        errors = run_check(check, load(folder), folder)
    else:
        print(f"unknown check {check!r}")
        return 2
    for e in errors:
        print(e)
    if errors:
        print(f"{check}: {len(errors)} problem(s) in {folder}")
        return 1
    if check == "lines":
        print(f"lines per list: {counts(load(folder))}")
    print(f"{check}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
