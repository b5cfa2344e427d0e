#!/usr/bin/python3
"""Draws every picture and sprite sheet listed in names.tsv into the content folder.

    /usr/bin/python3 tools/content/art/generate.py OUT_DIR [--jobs N] [--only NAME ...]

Each row of names.tsv names a recipe (recipes/<module>.py, function <name>) that draws the picture
at its listed size. A PNG under overrides/ with the same name replaces the drawing, so real artwork
can come in one file at a time. Frames of a sheet are packed on shelves into one atlas PNG, and the
sheet's property list gives each frame's rectangle. The output depends on nothing but these sources.
"""
import argparse
import importlib
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # the shared roster
sys.dont_write_bytecode = True  # the build leaves the source tree as it was

import cairo  # noqa: E402

import draw  # noqa: E402

PADDING = 2  # transparent pixels between frames, so filtering never bleeds into a neighbour


def read_table(path=os.path.join(HERE, "names.tsv")):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, w, h, sheet, recipe, args = line.rstrip("\n").split("\t")
            entries.append(dict(name=name, w=int(w), h=int(h), sheet=sheet, recipe=recipe,
                                args=parse_args(args)))
    return entries


def parse_args(text):
    args = {}
    if text == "-":
        return args
    for part in text.split(","):
        key, value = part.split("=", 1)
        try:
            args[key] = int(value)
        except ValueError:
            args[key] = value
    return args


def render(entry):
    """The picture of one row as a cairo surface of exactly its listed size."""
    return render_with_texts(entry)[0]


def render_with_texts(entry):
    """The picture of one row and the boxes of the text lines drawn into it (none for an override)."""
    override = os.path.join(HERE, "overrides", entry["name"])
    if os.path.exists(override):
        s = cairo.ImageSurface.create_from_png(override)
        if (s.get_width(), s.get_height()) != (entry["w"], entry["h"]):
            raise SystemExit("%s: override is %dx%d, the table says %dx%d" % (
                entry["name"], s.get_width(), s.get_height(), entry["w"], entry["h"]))
        return s, []
    module_name, function_name = entry["recipe"].split(".")
    module = importlib.import_module("recipes." + module_name)
    s, c = draw.surface(entry["w"], entry["h"])
    del draw.TEXT_BOXES[:]
    getattr(module, function_name)(c, entry["w"], entry["h"], **entry["args"])
    s.flush()
    return s, list(draw.TEXT_BOXES)


def pack(frames):
    """Shelf packing: tallest first, rows left to right. Returns (width, height, {name: (x, y)}).

    The tallest frames land on the first shelf at y = 0, which the ear pick relies on: its picture
    must start at the top edge of the texture."""
    order = sorted(frames, key=lambda f: (-f["h"], -f["w"], f["name"]))
    area = sum((f["w"] + PADDING) * (f["h"] + PADDING) for f in frames)
    width = max(max(f["w"] for f in frames), int((area ** 0.5) * 1.15))
    width = min(max(width, 256), 4096)
    width = max(width, max(f["w"] for f in frames))
    places, x, y, shelf = {}, 0, 0, 0
    for f in order:
        if x > 0 and x + f["w"] > width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places[f["name"]] = (x, y)
        x += f["w"] + PADDING
        shelf = max(shelf, f["h"])
    return width, y + shelf, places


def plist_text(atlas_name, width, height, frames, places):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for f in sorted(frames, key=lambda f: f["name"]):
        x, y = places[f["name"]]
        w, h = f["w"], f["h"]
        out += ["        <key>%s</key>" % f["name"], "        <dict>",
                "            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (
                    x, y, w, h),
                "            <key>offset</key>", "            <string>{0,0}</string>",
                "            <key>rotated</key>", "            <false/>",
                "            <key>sourceColorRect</key>",
                "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
                "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % (w, h),
                "        </dict>"]
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>format</key>", "        <integer>2</integer>",
            "        <key>size</key>", "        <string>{%d,%d}</string>" % (width, height),
            "        <key>textureFileName</key>", "        <string>%s</string>" % atlas_name,
            "    </dict>", "</dict>", "</plist>"]
    return "\n".join(out) + "\n"


def write_png(surf, path):
    tmp = path + ".tmp"
    surf.write_to_png(tmp)
    os.replace(tmp, path)


def make_file(task):
    out_dir, entry = task
    surf, texts = render_with_texts(entry)
    write_png(surf, os.path.join(out_dir, entry["name"]))
    return {entry["name"]: texts}


def make_sheet(task):
    out_dir, sheet, frames = task
    width, height, places = pack(frames)
    atlas, c = draw.surface(width, height)
    texts = {}
    for f in frames:
        x, y = places[f["name"]]
        surf, texts[f["name"]] = render_with_texts(f)
        c.set_source_surface(surf, x, y)
        c.paint()
    atlas.flush()
    atlas_name = sheet[:-len(".plist")] + ".png"
    write_png(atlas, os.path.join(out_dir, atlas_name))
    path = os.path.join(out_dir, sheet)
    with open(path + ".tmp", "w", encoding="utf-8") as fh:
        fh.write(plist_text(atlas_name, width, height, frames, places))
    os.replace(path + ".tmp", path)
    return texts


def write_text_boxes(done, path):
    """Where each picture has text drawn into it: name, then x, y, w, h of one line from the top left."""
    rows = ["%s\t%d\t%d\t%d\t%d" % ((name,) + tuple(round(v) for v in box))
            for texts in done for name in sorted(texts) for box in texts[name]]
    with open(path + ".tmp", "w", encoding="utf-8") as fh:
        fh.write("".join(row + "\n" for row in sorted(rows)))
    os.replace(path + ".tmp", path)


def run_task(task):
    return make_sheet(task) if len(task) == 3 else make_file(task)


def tasks_for(entries, out_dir, only=None):
    files, sheets = [], {}
    for e in entries:
        if e["recipe"] == "sheet":
            continue
        if e["sheet"] == "-":
            if not only or e["name"] in only:
                files.append((out_dir, e))
        else:
            sheets.setdefault(e["sheet"], []).append(e)
    tasks = files + [(out_dir, s, fr) for s, fr in sheets.items()
                     if not only or s in only or any(f["name"] in only for f in fr)]

    def cost(t):
        items = [t[1]] if len(t) == 2 else t[2]
        return -sum(i["w"] * i["h"] for i in items)
    return sorted(tasks, key=cost)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--stamp")
    a = parser.parse_args()
    os.makedirs(a.out_dir, exist_ok=True)
    start = time.time()
    tasks = tasks_for(read_table(), a.out_dir, set(a.only) if a.only else None)
    if a.jobs > 1:
        with multiprocessing.Pool(a.jobs) as pool:
            done = list(pool.imap_unordered(run_task, tasks))
    else:
        done = [run_task(t) for t in tasks]
    print("art: %d files and sheets in %.1f s" % (len(done), time.time() - start))
    if a.stamp and not a.only:
        write_text_boxes(done, os.path.join(os.path.dirname(a.stamp), "picture_texts.tsv"))
    if a.stamp:
        with open(a.stamp, "w") as fh:
            fh.write("%d\n" % len(done))
    return 0


if __name__ == "__main__":
    sys.exit(main())
