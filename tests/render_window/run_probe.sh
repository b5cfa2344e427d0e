#!/bin/sh
# Runs the window probe on a virtual X display with SDL's disk audio driver.
# Usage: run_probe.sh PROBE CONTENT_DIR EFFECT_FILE. Exit 77 (skipped) when xvfb-run is missing.
set -eu
probe=$1
content=$2
effect=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipping the real-window test"
  exit 77
fi
work=$(mktemp -d /tmp/mimi_render_window_XXXXXX)
trap 'rm -rf "$work"' EXIT
# A 24-bit screen larger than the window (xvfb-run's default is 640x480 at 8 bits).
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" SDL_VIDEODRIVER=x11 \
  xvfb-run -a -s "-screen 0 1280x1280x24" "$probe" "$content" "$work" "$effect"
