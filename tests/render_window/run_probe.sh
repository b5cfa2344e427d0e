#!/bin/sh
# Runs the window probe on a virtual X display.
# Usage: run_probe.sh PROBE. Exit 77 (skipped) when xvfb-run is missing.
set -eu
probe=$1
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipping the window probe"
  exit 77
fi
work=$(mktemp -d /tmp/mimi_render_window_probe_XXXXXX)
trap 'rm -rf "$work"' EXIT
# A 24-bit screen larger than the window (xvfb-run's default is 640x480 at 8 bits).
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1280x24" "$probe" "$work"
