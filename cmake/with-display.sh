#!/bin/sh
# with-display.sh COMMAND [ARGS...]: runs COMMAND on DISPLAY, or on an Xvfb of its own for the
# run when DISPLAY is unset.
set -eu
. "$(dirname "$0")/display.sh"
trap stop_display EXIT INT TERM
ensure_display
"$@"
