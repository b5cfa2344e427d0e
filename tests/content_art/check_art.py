#!/usr/bin/python3
"""Checks the pictures and sprite sheets of a built content folder against the names table.

    check_art.py CHECK CONTENT_DIR

CHECK is one of: table, layout, files, sheets, pictures, members, faces, roster (see the functions below). Prints every
problem it finds and exits non-zero when there is one.
"""
import collections
import hashlib
import os
import plistlib
import re
import subprocess
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content",
                   "art")
sys.path.insert(0, ART)
sys.dont_write_bytecode = True  # the build leaves the source tree as it was

import cairo  # noqa: E402

import generate  # noqa: E402
import roster  # noqa: E402

GAME_ROSTER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Classes", "data",
                           "Roster.h")

MEMBER_KEYS = ("member", "stage", "page")


def rect(text):
    return [int(v) for v in re.findall(r"-?\d+", text)]


class Content:
    """The built folder seen through the names table: each picture as (surface, x, y, w, h)."""

    def __init__(self, folder):
        self.folder = folder
        self.entries = generate.read_table()
        self.sheets = {}

    def sheet(self, name):
        if name not in self.sheets:
            with open(os.path.join(self.folder, name), "rb") as f:
                data = plistlib.load(f)
            atlas = cairo.ImageSurface.create_from_png(
                os.path.join(self.folder, data["metadata"]["textureFileName"]))
            self.sheets[name] = (data, atlas)
        return self.sheets[name]

    def picture(self, e):
        if e["sheet"] == "-":
            s = cairo.ImageSurface.create_from_png(os.path.join(self.folder, e["name"]))
            return s, 0, 0, s.get_width(), s.get_height()
        data, atlas = self.sheet(e["sheet"])
        x, y, w, h = rect(data["frames"][e["name"]]["frame"])
        return atlas, x, y, w, h

    def pictures(self):
        return [e for e in self.entries if e["recipe"] != "sheet"]


def pixels(surface, x, y, w, h):
    """The picture's pixels, row by row, as one bytes object (premultiplied ARGB)."""
    surface.flush()
    data, stride = surface.get_data(), surface.get_stride()
    return b"".join(bytes(data[(y + r) * stride + x * 4:(y + r) * stride + (x + w) * 4])
                    for r in range(h))


def check_table(content):
    """names.tsv matches what catalog.py expands from the game's name patterns."""
    result = subprocess.run([sys.executable, os.path.join(ART, "catalog.py"), "--check"])
    return [] if result.returncode == 0 else ["names.tsv is not what catalog.py produces"]


def check_files(content):
    """Every listed picture exists under its name with the size of the table."""
    problems = []
    for e in content.pictures():
        try:
            _, _, _, w, h = content.picture(e)
        except (OSError, KeyError, cairo.Error) as err:
            problems.append("%s: missing or unreadable (%s)" % (e["name"], err))
            continue
        if (w, h) != (e["w"], e["h"]):
            problems.append("%s: %dx%d, the table says %dx%d" % (e["name"], w, h, e["w"], e["h"]))
    return problems


def check_sheets(content):
    """Every sheet parses, names its atlas, holds exactly its listed frames, each inside the
    atlas, none overlapping; the ear-pick frames start at the atlas's top edge."""
    problems = []
    listed = collections.defaultdict(set)
    for e in content.pictures():
        if e["sheet"] != "-":
            listed[e["sheet"]].add(e["name"])
    sheets = [e["name"] for e in content.entries if e["recipe"] == "sheet"]
    if set(sheets) != set(listed):
        problems.append("sheet rows and frame rows disagree: %s" % sorted(set(sheets) ^ set(listed)))
    for name in sheets:
        try:
            data, atlas = content.sheet(name)
        except (OSError, plistlib.InvalidFileException, KeyError, cairo.Error) as err:
            problems.append("%s: does not load (%s)" % (name, err))
            continue
        meta = data.get("metadata", {})
        aw, ah = atlas.get_width(), atlas.get_height()
        if meta.get("format") != 2 or rect(meta.get("size", "")) != [aw, ah]:
            problems.append("%s: metadata %s does not match its %dx%d atlas" % (name, meta, aw, ah))
        frames = data.get("frames", {})
        if set(frames) != listed[name]:
            problems.append("%s: frames differ from the table: %s" % (
                name, sorted(set(frames) ^ listed[name])))
        boxes = []
        for fname, fr in frames.items():
            x, y, w, h = rect(fr["frame"])
            if x < 0 or y < 0 or x + w > aw or y + h > ah:
                problems.append("%s: %s lies outside the atlas" % (name, fname))
            if fr.get("rotated") is not False or rect(fr.get("offset", "")) != [0, 0] \
                    or rect(fr.get("sourceSize", "")) != [w, h] \
                    or rect(fr.get("sourceColorRect", "")) != [0, 0, w, h]:
                problems.append("%s: %s has unexpected frame keys %s" % (name, fname, fr))
            if re.fullmatch(r"bou\d\d\.png", fname) and y != 0:
                problems.append("%s: %s must start at the top edge of the atlas" % (name, fname))
            boxes.append((x, y, w, h, fname))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                if a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] \
                        and b[1] < a[1] + a[3]:
                    problems.append("%s: %s overlaps %s" % (name, a[4], b[4]))
    return problems


def dominant_colours(surface, x, y, w, h):
    """How many exact opaque colours each cover at least 0.5 % of the opaque pixels: a plain fill
    has one, a bare text label two (letter and outline), a drawing more."""
    data = pixels(surface, x, y, w, h)
    values = memoryview(data).cast("I")
    step = max(1, len(values) // 60000)
    opaque = [v for v in values[::step] if v >> 24 == 0xFF]
    if not opaque:
        return 0
    counts = collections.Counter(opaque)
    return sum(1 for n in counts.values() if n >= len(opaque) * 0.005)


def check_pictures(content):
    """Every picture decodes and is a drawing: at least three colours of real weight."""
    problems = []
    for e in content.pictures():
        try:
            found = dominant_colours(*content.picture(e))
        except (OSError, KeyError, cairo.Error) as err:
            problems.append("%s: does not decode (%s)" % (e["name"], err))
            continue
        if found < 3:
            problems.append("%s: only %d main colours, a plain fill or a bare label" % (
                e["name"], found))
    return problems


def check_members(content):
    """No member's picture is pixel-identical to another member's counterpart."""
    problems = []
    groups = collections.defaultdict(list)
    for e in content.pictures():
        keys = [k for k in MEMBER_KEYS if k in e["args"]]
        if keys:
            rest = tuple(sorted((k, v) for k, v in e["args"].items() if k not in MEMBER_KEYS))
            groups[(e["recipe"], rest)].append(e)
    for group in groups.values():
        seen = {}
        for e in group:
            digest = hashlib.sha1(pixels(*content.picture(e))).hexdigest()
            if digest in seen:
                problems.append("%s is pixel-identical to %s" % (e["name"], seen[digest]))
            seen[digest] = e["name"]
    return problems


def outline(surface, x, y, w, h):
    """Where the grey-scale picture has an edge: a map that a change of colours alone keeps."""
    import numpy as np

    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(-1, stride)
    bgra = data[y:y + h, x * 4:(x + w) * 4].reshape(h, w, 4).astype(float)
    alpha = bgra[:, :, 3] / 255.0
    grey = (0.114 * bgra[:, :, 0] + 0.587 * bgra[:, :, 1] + 0.299 * bgra[:, :, 2]) / 255.0
    grey = grey + (1 - alpha)  # premultiplied: clear shows as white paper
    edge = np.abs(np.diff(grey, axis=0))[:, :-1] + np.abs(np.diff(grey, axis=1))[:-1, :]
    return edge > 0.25


# The part of a face picture that holds the eye, the brow, the mouth and the profile, below the hair
# and left of the ear: (rows, columns) from the top-left corner.
FEATURES = (slice(210, 480), slice(0, 300))


def check_faces(content):
    """Every member's face differs from every other's in its shapes, not only in its colours.

    The faces are compared as edge maps of their grey-scale pictures: a recoloured copy of one face
    has the same edges. At least a fifth of the edges of two members' features must lie in different places.
    """
    entries = {e["name"]: e for e in content.pictures()}
    maps = {}
    for m in roster.MEMBERS:
        layers = [outline(*content.picture(entries["mimi%02d01%02d.png" % (m, y)])) for y in (1, 2)]
        maps[m] = (layers[0] | layers[1])[FEATURES]
    problems = []
    for a in roster.MEMBERS:
        for b in roster.MEMBERS:
            if a < b:
                differing = (maps[a] ^ maps[b]).sum() / max(1, (maps[a] | maps[b]).sum())
                if differing < 0.2:
                    problems.append("members %d and %d have the same face: only %.2f of its edges differ"
                                    % (a, b, differing))
    return problems


def check_roster(content):
    """The generator counts the members the game declares, and each member's course is a background as
    tall as the roster says: the game scrolls it by that height less the visible height."""
    problems = []
    with open(GAME_ROSTER, encoding="utf-8") as f:
        declared = re.search(r"constexpr int MEMBER_COUNT = (\d+);", f.read())
    if not declared or int(declared.group(1)) != roster.MEMBER_COUNT:
        problems.append("Roster.h declares %s members, the generator's roster %d" %
                        (declared.group(1) if declared else "no count of", roster.MEMBER_COUNT))
    if sorted(roster.COURSE_HEIGHT) != list(roster.MEMBERS):
        problems.append("course heights are given for members %s" % sorted(roster.COURSE_HEIGHT))
    courses = {e["args"]["stage"]: e for e in content.pictures() if e["recipe"] == "course.background"}
    if sorted(courses) != list(roster.MEMBERS):
        problems.append("course backgrounds are listed for members %s" % sorted(courses))
    for member, height in roster.COURSE_HEIGHT.items():
        if member in courses and content.picture(courses[member])[4] != height:
            problems.append("%s is %d tall, the roster says %d" %
                            (courses[member]["name"], content.picture(courses[member])[4], height))
    return problems


def check_layout(content):
    """The listed sizes fit the places the screens give the pictures."""
    size = {e["name"]: (e["w"], e["h"]) for e in content.pictures()}
    problems = []

    def need(ok, text):
        if not ok:
            problems.append(text)

    box_w, box_h = size["pop_WDMsgbox001.png"]
    need((box_w, box_h) == (540, 290), "the message box frame must be 540 x 290 for its cap "
         "insets (20, 20, 500, 250)")
    for n in ("00101", "00102", "00201", "00202"):
        w, h = size["btn_WDMsgbox%s.png" % n]
        need(w <= box_w / 2 - 20 and h <= 92, "btn_WDMsgbox%s.png is too big for (W/4, 46)" % n)
    for n in ("00301", "00302", "00401", "00402"):
        w, h = size["btn_WDMsgbox%s.png" % n]
        need(w <= box_w - 40 and h <= 91, "btn_WDMsgbox%s.png overlaps the next stacked button" % n)
    for i in range(16):
        need(size["stage_train%02d.png" % i] == (250, 421), "a car cell is 250 x 421")
    for s in range(1, 9):
        for a in ((1, 2) if s < 8 else (1,)):
            w, h = size["btn_stage%02d%02d.png" % (s, a)]
            need(w <= 249 and 274.5 + h / 2 <= 421, "btn_stage%02d%02d.png leaves its car" % (s, a))
    for g in (1, 2):
        w, h = size["bou%02d.png" % g]
        need(442 <= h <= 460, "bou%02d.png must reach the fluffy end at height 442" % g)
    for name, (w, h) in size.items():
        if re.fullmatch(r"mimi\d{6}\.png", name):
            need(w == 640 and h <= 600, "%s must be 640 wide and hide at y = -600" % name)
    lengths = [size["bg_treasure%02d.png" % s][1] for s in range(1, 8)]
    need(min(lengths) > 1136 and max(lengths) >= 2 * 1136 and len(set(lengths)) == 7,
         "every course scrolls on every screen, each has its own length, some twice the screen")
    need(size["menu_main.png"][1] <= 300, "the menu panel hides at y = -300")
    need(max(size["btn_menu%03d.png" % n][0] for n in (1, 2, 3, 5)) <= 103,
         "menu buttons stand 103.5 apart")
    need(max(size[n][0] for n in ("btn_snsTwitter.png", "btn_snsFB.png", "btn_snsLINE.png"))
         <= 100, "posting buttons stand 100 apart")
    gw, gh = size["pop_guide.png"]
    need(all(7 + size[n][0] <= gw and 112 + size[n][1] <= gh - 40 for n in size
             if n.startswith("tutorial")), "tutorial pages fit the guide board from (7, 112)")
    rw, rh = size["bg_itemget.png"]
    need(min(rw, rh) >= (640 ** 2 + 1136 ** 2) ** 0.5, "the turning rays cover the screen")
    need(size["title_train.png"][0] >= 660, "the train covers the screen from x = -20")
    need(all(size["reward%02d%02d%02d.png" % (p, r, n)][1] == 1334 for p in range(1, 9)
             for r in (1, 2) for n in (1, 2)), "reward pictures are drawn for a height of 1334")
    need(size["t_cumber0101.png"][0] == 643, "the curtain spans the course around x = 321.5")
    aw, ah = size["t_cumber0701.png"]
    need(aw >= 675 and ah >= 838.5 + size["t_cumber0702.png"][1] / 2,
         "the paw sits at (148, 838.5) and (527, 838.5) in the cat's arm")
    need(all(size["t_cumber03%02d01.png" % v][1] > 700 for v in (1, 2)),
         "the arm's clip sits 700 up the man")
    need(size["bonten03.png"][0] >= 262, "the golden overlay is centred at x = 131")
    icon_h = max(size["btn_member%02d.png" % m][1] for m in range(1, 8))
    need(icon_h / 2 + size["menucure001.png"][1] / 2 <= 90,
         "the pain gauge's member icon (H - 55) and cure icon (H - 145) must not overlap")
    need(size["menuge_fukidashi06.png"][0] >= 70 + 5 * 38 + 100,
         "the pain balloon holds its label from x = 70 and the value after it")
    return problems


CHECKS = {"table": check_table, "layout": check_layout, "files": check_files, "sheets": check_sheets,
          "pictures": check_pictures, "members": check_members, "faces": check_faces,
          "roster": check_roster}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in CHECKS:
        print(__doc__)
        return 2
    problems = CHECKS[sys.argv[1]](Content(sys.argv[2]))
    for p in problems:
        print(p)
    print("%s: %d problem(s)" % (sys.argv[1], len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
