# Sourced (POSIX sh): ensure_display makes sure DISPLAY names an X server, starting an Xvfb of
# our own when it is unset; stop_display stops that server again. TAVIK_XVFB_SCREEN sets that
# server's screen (width x height x depth, 1280x1024x24 when unset).
#
# -noreset: an X server resets itself when its last client leaves, and a client that connects
# meanwhile is refused. Test processes come and go all the time, so one of them would now and
# then find no server.
tavik_xvfb_pid=
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  tavik_fdfile=$(mktemp)
  Xvfb -displayfd 7 -screen 0 "${TAVIK_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 7>"$tavik_fdfile" 2>/dev/null &
  tavik_xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$tavik_fdfile" ] && break
    sleep 0.1
  done
  if [ ! -s "$tavik_fdfile" ]; then
    echo "Xvfb did not start" >&2
    rm -f "$tavik_fdfile"
    return 1
  fi
  DISPLAY=":$(head -n1 "$tavik_fdfile")"
  export DISPLAY
  rm -f "$tavik_fdfile"
}
stop_display() {
  if [ -n "$tavik_xvfb_pid" ]; then
    kill "$tavik_xvfb_pid" 2>/dev/null || true
    tavik_xvfb_pid=
  fi
}
