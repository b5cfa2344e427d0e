#!/usr/bin/env bash
# A bounded run of every fuzz target on its committed corpus: fuzz/smoke.sh <bin folder> [seconds each]
# New inputs go to a scratch folder, so the committed corpus changes only when someone copies a
# finding in by hand. A crash leaves its input in the current folder as crash-<hash>.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
seconds=${2:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
# Each target and the folder of its corpus under fuzz/corpus/.
for pair in plist_reader_fuzz:plist savestore_fuzz:savestore picture_fuzz:picture sheet_fuzz:sheet pagetext_fuzz:pagetext; do
  target="$bin/${pair%%:*}"
  name=${pair#*:}
  corpus="$here/corpus/$name"
  [ -x "$target" ] || { echo "fuzz: $target was not built" >&2; status=1; continue; }
  mkdir -p "$scratch/$name"
  echo "fuzz: $name for $seconds s on $(ls "$corpus" | wc -l) seeds"
  if ! "$target" -dict="$here/plist.dict" -max_len=65536 -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1; then
    tail -n 60 "$scratch/$name.log" >&2
    echo "fuzz: $name found a fault" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$scratch/$name.log" || true
  fi
done
exit $status
