#!/usr/bin/env bash
# The wineserver of the test run: `./tavik test` keeps one running for the prefix of the build
# directory while ctest runs, so that the Wine tests do not each start their own.
#
#   wine-server.sh begin BUILD_DIR   make the prefix when it is not made yet, and start the server
#   wine-server.sh end BUILD_DIR     stop it
#
# tests/wine/run-wine.sh makes the prefix and sets the same environment on its own.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=$2/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

case "$1" in
  begin)
    bash "$here/tests/wine/run-wine.sh" "$WINEPREFIX" --init ||
      echo "tavik: could not make the Wine prefix; the Wine tests will say why" >&2
    # The server that made the prefix ends by itself within seconds; then one is kept for the
    # suite. A server that some earlier run left running is used as it is.
    timeout 20 wineserver -w || true
    wineserver -p || true
    ;;
  end)
    wineserver -k || true
    ;;
  *)
    echo "usage: wine-server.sh begin|end BUILD_DIR" >&2
    exit 2
    ;;
esac
