# The cross build of the Linux libraries for aarch64 (driven by the host build through
# cmake/aarch64.cmake): libtavik.so and libtavik-debug.so as the host makes them, and, with the
# tests, the call table's library of tests/calls.
#
# Inputs from the host build:
#   TAVIK_JNI_HEADER_DIR   the directory of the generated JNI headers
#   TAVIK_GENERATED_DIR    the generated natives (cmake/generate.cmake)
#   TAVIK_CALLS_DIR        the call table's generated recorder (with the tests)
#   TAVIK_JDK_INCLUDE_DIR  the host JDK's include/: jni.h, jawt.h and, in linux/, jni_md.h and
#                          jawt_md.h, which are the same for every Linux architecture
set(_inputs TAVIK_JNI_HEADER_DIR TAVIK_GENERATED_DIR TAVIK_JDK_INCLUDE_DIR)
if(TAVIK_BUILD_TESTS)
  list(APPEND _inputs TAVIK_CALLS_DIR)
endif()
foreach(_var ${_inputs})
  if(NOT IS_DIRECTORY "${${_var}}")
    message(FATAL_ERROR "The aarch64 build needs ${_var} (got '${${_var}}')")
  endif()
endforeach()

set(JNI_INCLUDE_DIRS ${TAVIK_JDK_INCLUDE_DIR} ${TAVIK_JDK_INCLUDE_DIR}/linux)
# The host build has made the JNI headers before it starts this tree.
add_custom_target(tavik_jni_header)

# The arm64 libraries linked, from Debian's runtime packages (no -dev package of arm64 is
# needed: the headers are the host's): libGL.so.1 carries GL and GLX.
set(_multiarch_dirs /usr/lib/aarch64-linux-gnu /lib/aarch64-linux-gnu)
function(_tavik_arm64_library target file package)
  string(MAKE_C_IDENTIFIER "TAVIK_ARM64_${file}" found)
  find_library(${found} NAMES ${file} PATHS ${_multiarch_dirs} NO_DEFAULT_PATH)
  if(NOT ${found})
    message(FATAL_ERROR "The aarch64 build needs ${file} of arm64: install Debian's ${package} "
                        "(dpkg --add-architecture arm64), or configure with -DTAVIK_BUILD_AARCH64=OFF")
  endif()
  add_library(${target} SHARED IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${${found}})
endfunction()
_tavik_arm64_library(OpenGL::GL libGL.so.1 libgl1:arm64)
_tavik_arm64_library(X11::X11 libX11.so.6 libx11-6:arm64)
add_library(OpenGL::GLX INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenGL::GLX INTERFACE OpenGL::GL)
# What those libraries need in turn is found there too.
add_link_options(LINKER:-rpath-link=/usr/lib/aarch64-linux-gnu:/lib/aarch64-linux-gnu)

add_subdirectory(platform)
include(${CMAKE_SOURCE_DIR}/cmake/linux-library.cmake)
tavik_linux_libraries()

if(TAVIK_BUILD_TESTS)
  add_subdirectory(tests/calls)
endif()
