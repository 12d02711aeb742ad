# Sourced by ./tavik: Wine runs the tests of the Windows DLLs. `./tavik test` installs it when
# missing and keeps one wineserver running for the prefix of the build directory while ctest
# runs (tests/wine/run-wine.sh makes the prefix and sets the same environment on its own).

if [ "${1:-}" = test ]; then
  # wine32 is an i386 package; install_packages updates the lists since it is missing then.
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  packages+=(wine wine32:i386 wine64 libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386)
fi

tavik_wine_env() {
  export WINEPREFIX=$build/wine-prefix
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
}

tavik_wine_begin() {
  tavik_wine_env
  bash "$here/tests/wine/run-wine.sh" "$WINEPREFIX" --init ||
    echo "tavik: could not make the Wine prefix; the Wine tests will say why" >&2
  # The server that made the prefix ends by itself within seconds; then one is kept for the
  # suite. A server that some earlier run left running is used as it is.
  timeout 20 wineserver -w || true
  wineserver -p || true
}

tavik_wine_end() {
  tavik_wine_env
  wineserver -k || true
}

TAVIK_BEFORE_TESTS=tavik_wine_begin
TAVIK_AFTER_TESTS=tavik_wine_end
