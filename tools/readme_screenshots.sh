#!/bin/sh
# Remakes the README's screenshots, docs/title.png and docs/main.png, from one headless run of mimi:
# a new player's start through the information page to the title with its train, then the main game
# once its tutorial is closed. Pictures are scaled to 320 pixels wide with Debian's Python (cairo or
# PIL), or kept at the frame's size when neither is there.
#
#     tools/readme_screenshots.sh [MIMI]     # MIMI defaults to build/bin/mimi
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
mimi=${1:-$top/build/bin/mimi}
work=$(mktemp -d /tmp/mimi_readme_shots_XXXXXX)
trap 'rm -rf "$work"' EXIT

# Taps as tests/e2e/test_main_play.py finds them: the page's close button, the title, the
# tutorial's right arrow twice and its close button.
cat >"$work/shots.script" <<SCRIPT
wait 4.1
tap 320 220
wait 2.5
screenshot $work/title.png
tap 320 568
wait 7.6
tap 466.5 235
wait 0.3
tap 466.5 235
wait 0.3
tap 320 234.5
wait 1
screenshot $work/main.png
quit
SCRIPT
"$mimi" --headless --seed 1 --clock 1700000000 --data-dir "$work/data" --script "$work/shots.script" >"$work/log.txt"

mkdir -p "$top/docs"
/usr/bin/python3 - "$work" "$top/docs" <<'PYTHON'
import os
import shutil
import sys

work, docs = sys.argv[1], sys.argv[2]
WIDTH = 320


def scale_with_cairo(source, target):
    import cairo
    picture = cairo.ImageSurface.create_from_png(source)
    factor = WIDTH / picture.get_width()
    small = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, round(picture.get_height() * factor))
    context = cairo.Context(small)
    context.scale(factor, factor)
    context.set_source_surface(picture, 0, 0)
    context.get_source().set_filter(cairo.FILTER_BEST)
    context.paint()
    small.write_to_png(target)


def scale_with_pil(source, target):
    from PIL import Image
    with Image.open(source) as picture:
        height = round(picture.height * WIDTH / picture.width)
        picture.convert("RGB").resize((WIDTH, height), Image.LANCZOS).save(target, optimize=True)


for name in ("title.png", "main.png"):
    source, target = os.path.join(work, name), os.path.join(docs, name)
    for scale in (scale_with_cairo, scale_with_pil):
        try:
            scale(source, target)
            break
        except ImportError:
            continue
    else:
        shutil.copyfile(source, target)
    print("wrote", target)
PYTHON
