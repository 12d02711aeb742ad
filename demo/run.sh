#!/bin/sh
# Runs the demo: run.sh JAVA CLASSPATH LIBRARY_DIR OUTPUT_PNG
# Without DISPLAY it starts an Xvfb of its own for the run.
set -eu
java=$1 classpath=$2 libdir=$3 output=$4

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT INT TERM
if [ -z "${DISPLAY:-}" ]; then
  fdfile=$(mktemp)
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$fdfile" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || { echo "demo: Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  rm -f "$fdfile"
fi

"$java" -Dsun.awt.noerasebackground=true -Djava.library.path="$libdir" \
  -cp "$classpath" tavik.demo.Demo "$output"
