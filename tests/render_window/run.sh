#!/bin/sh
# The real-window test: the game's scripted run in a window, then the probe's small scene.
# Usage: run.sh MIMI PROBE. Exit 77 (skipped) when xvfb-run is missing, 1 when either part fails.
set -u
here=$(dirname "$0")
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipping the real-window test"
  exit 77
fi
status=0
/usr/bin/python3 "$here/mimi_in_window.py" "$1" || status=1
"$here/run_probe.sh" "$2" || status=1
exit $status
