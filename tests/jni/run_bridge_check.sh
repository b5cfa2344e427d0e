#!/usr/bin/env bash
# Compiles the host's Java classes over the test stand-ins of the Android and SDL classes it builds on,
# and the check; runs them on a JVM with JNI checking on, and fails on any warning of the checker as
# well as on a failed check.
set -euo pipefail
javac=$1 java=$2 libdir=$3 src=$4 host_java=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$javac" -Xlint:all -Werror -encoding UTF-8 -d "$work" $(find "$src/standins" "$host_java" -name '*.java') \
  "$src/BridgeCheck.java"
set +e
"$java" -Xcheck:jni -Dfile.encoding=UTF-8 -Djava.library.path="$libdir" -cp "$work" BridgeCheck >"$work/out" 2>&1
status=$?
set -e
cat "$work/out"
if grep -qiE 'warning|jni error|fatal' "$work/out"; then
  echo "the JNI checker complained" >&2
  exit 1
fi
exit $status
