#!/usr/bin/env bash
# run.sh JAVA CLASSPATH LIBRARY_DIR [calls per run] [runs]: runs the core bench on DISPLAY,
# or on an Xvfb of its own when DISPLAY is unset.
set -euo pipefail
java=$1 classpath=$2 libdir=$3
shift 3

xvfb_pid=
stop_display() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
if [ -z "${DISPLAY:-}" ]; then
  fdfile=$(mktemp)
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$fdfile" 2>/dev/null &
  xvfb_pid=$!
  trap 'stop_display; rm -f "$fdfile"' EXIT
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "bench-core: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
fi

"$java" -Djava.library.path="$libdir" -cp "$classpath" tavik.bench.CoreBench "$@"
