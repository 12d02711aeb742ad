# Host side of the Windows builds: tavik.dll and tavik-debug.dll for i686 (the target) and
# x86_64, each architecture a cross build of this source tree with mingw-w64, made as part of
# every build, and their checks:
#   windows.<arch>.exports        the DLL exports exactly the natives its objects define, under
#   windows.<arch>.debug.exports  the undecorated JNI names, which are exactly the natives the
#                                 JNI headers declare (so both DLLs export the same), and
#                                 imports only system DLLs and jawt.dll
#   wine.<arch>                   the DLL run under Wine by the test host of tests/wine
#   wine.<arch>.debug             the debug DLL through the scenarios debug.* (which
#                                 wine.<arch> runs on the product DLL, where nothing is checked)
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/cross-tree.cmake)

set(TAVIK_WINDOWS_ARCHS i686 x86_64)
set(TAVIK_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)

foreach(_arch ${TAVIK_WINDOWS_ARCHS})
  tavik_cross_tree(NAME tavik_windows_${_arch}
    TOOLCHAIN ${CMAKE_SOURCE_DIR}/cmake/toolchain-${_arch}-w64-mingw32.cmake
    BINARY_DIR ${TAVIK_WINDOWS_DIR}/${_arch}
    PREFIX ${TAVIK_WINDOWS_DIR}/ep-${_arch}
    BYPRODUCTS ${TAVIK_WINDOWS_DIR}/${_arch}/tavik.dll ${TAVIK_WINDOWS_DIR}/${_arch}/tavik-debug.dll)
endforeach()

# Their checks, with the tests.
if(TAVIK_BUILD_TESTS)
  foreach(_arch ${TAVIK_WINDOWS_ARCHS})
    set(_dir ${TAVIK_WINDOWS_DIR}/${_arch})
    add_test(NAME windows.${_arch}.exports
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/check-dll.sh
              ${_arch} ${_dir}/tavik.dll ${_dir}/tavik-objects.txt ${TAVIK_JNI_HEADERS})
    set_tests_properties(windows.${_arch}.exports PROPERTIES LABELS windows)
    add_test(NAME windows.${_arch}.debug.exports
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/check-dll.sh
              ${_arch} ${_dir}/tavik-debug.dll ${_dir}/tavik-debug-objects.txt ${TAVIK_JNI_HEADERS})
    set_tests_properties(windows.${_arch}.debug.exports PROPERTIES LABELS windows)

    add_test(NAME wine.${_arch}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/run-wine.sh ${CMAKE_BINARY_DIR}/wine-prefix
              ${_dir}/test/tavik_wine_host.exe ${_dir}/tavik.dll)
    set_tests_properties(wine.${_arch} PROPERTIES
      LABELS "windows;wine" FIXTURES_REQUIRED wine_prefix TIMEOUT 600)
    # The debug DLL through the debug scenarios (the product run above has them too, where
    # they find nothing checked).
    add_test(NAME wine.${_arch}.debug
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/run-wine.sh ${CMAKE_BINARY_DIR}/wine-prefix
              ${_dir}/test/tavik_wine_host.exe ${_dir}/tavik-debug.dll debug.)
    set_tests_properties(wine.${_arch}.debug PROPERTIES
      LABELS "windows;wine" FIXTURES_REQUIRED wine_prefix TIMEOUT 600)
  endforeach()

  # Making a fresh prefix takes a while and must not happen twice at once.
  add_test(NAME wine.prefix
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/run-wine.sh ${CMAKE_BINARY_DIR}/wine-prefix --init)
  set_tests_properties(wine.prefix PROPERTIES LABELS "windows;wine" FIXTURES_SETUP wine_prefix)
endif()
