#!/usr/bin/env bash
# Runs a Windows program under Wine in the test suite's own prefix.
#
#   run-wine.sh PREFIX --init              make the prefix, when it is not made yet
#   run-wine.sh PREFIX PROGRAM.exe ARGS    run PROGRAM; an ARG that is an absolute Unix path
#                                          is handed over as the Windows path of that file
#
# Self-sufficient: ctest runs it directly (DISPLAY must name an X server). When the suite
# keeps a wineserver running for the prefix (cmake/setup-wine.sh), the programs use it.
set -euo pipefail

prefix=$1
shift
command -v wine >/dev/null || { echo "Wine is not installed (./tavik test installs it)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set: Wine needs an X server" >&2; exit 1; }

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No .NET or HTML engine installers in a fresh prefix, and no debugger started for a crash
# (it would wait for input and the test would hang).
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -e "$prefix/.tavik-ready" ]; then
    rm -rf "$prefix"
    wineboot --init >/dev/null 2>&1
    touch "$prefix/.tavik-ready"
  fi
) 9>"$prefix.lock"
[ "${1:-}" = --init ] && exit 0

program=$1
shift
args=()
for arg in "$@"; do
  if [[ $arg == /* ]]; then
    arg="Z:${arg//\//\\}"   # the prefix maps Z: to /
  fi
  args+=("$arg")
done
# Wine may start helper processes (winedevice.exe and friends) that live as long as the
# wineserver; writing through a file keeps them off our caller's output pipe, which ctest would
# otherwise wait on until they end.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
wine "$program" "${args[@]}" </dev/null >"$log" 2>&1 || status=$?
cat "$log"
exit "$status"
