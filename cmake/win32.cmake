# The cross build of tavik.dll with mingw-w64 (one architecture per build tree; the host build
# drives one tree for i686 and one for x86_64 from cmake/windows.cmake).
#
# Inputs from the host build:
#   TAVIK_JNI_HEADER_DIR   the directory of the generated tavik_OpenGL.h
#   TAVIK_JDK_INCLUDE_DIR  the JDK's include/ (jni.h, jawt.h); its machine-dependent halves,
#                          jni_md.h and jawt_md.h, come from platform/win32 instead.

foreach(_var TAVIK_JNI_HEADER_DIR TAVIK_JDK_INCLUDE_DIR)
  if(NOT IS_DIRECTORY "${${_var}}")
    message(FATAL_ERROR "The Windows build needs ${_var} (got '${${_var}}')")
  endif()
endforeach()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TAVIK_WINDOWS_ARCH i686)
else()
  set(TAVIK_WINDOWS_ARCH x86_64)
endif()

# jawt.dll has no import library in mingw; make one from our own description of its export.
# A 32-bit JVM's jawt.dll exports the stdcall-decorated name _JAWT_GetAWT@8, a 64-bit one
# the plain JAWT_GetAWT.
find_program(TAVIK_DLLTOOL NAMES ${CMAKE_DLLTOOL} dlltool REQUIRED)
set(_jawt_def ${CMAKE_SOURCE_DIR}/platform/win32/jawt-${TAVIK_WINDOWS_ARCH}.def)
set(_jawt_lib ${CMAKE_BINARY_DIR}/libjawt.dll.a)
if(TAVIK_WINDOWS_ARCH STREQUAL i686)
  set(_dlltool_machine i386)
else()
  set(_dlltool_machine i386:x86-64)
endif()
add_custom_command(
  OUTPUT ${_jawt_lib}
  COMMAND ${TAVIK_DLLTOOL} -m ${_dlltool_machine} -d ${_jawt_def} -l ${_jawt_lib}
  DEPENDS ${_jawt_def}
  COMMENT "Making the jawt.dll import library (${TAVIK_WINDOWS_ARCH})")
add_custom_target(tavik_jawt_importlib DEPENDS ${_jawt_lib})
add_library(tavik_jawt SHARED IMPORTED)
set_target_properties(tavik_jawt PROPERTIES IMPORTED_IMPLIB ${_jawt_lib})
add_dependencies(tavik_jawt tavik_jawt_importlib)

# tavik.dll, the product, and tavik-debug.dll, the same sources compiled with
# TAVIK_DEBUG_BUILD=1, with the same exports.
function(_tavik_windows_library target output_name)
  add_library(${target} SHARED ${TAVIK_NATIVE_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output_name}
    PREFIX ""
    IMPORT_PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The order matters: our jni_md.h and jawt_md.h sit beside the JDK's jni.h and jawt.h.
  target_include_directories(${target} PRIVATE
    ${CMAKE_SOURCE_DIR}/platform/win32
    ${TAVIK_JDK_INCLUDE_DIR}
    ${CMAKE_SOURCE_DIR}
    ${TAVIK_JNI_HEADER_DIR})
  target_compile_definitions(${target} PRIVATE NOMINMAX)
  target_link_libraries(${target} PRIVATE opengl32 gdi32 user32 tavik_jawt)
  # --kill-at: a 32-bit JVM looks natives up as _Java_...@N or Java_..., never as mingw's default
  # Java_...@N. Static runtimes: the DLL imports only system DLLs and jawt.dll.
  target_link_options(${target} PRIVATE -Wl,--kill-at -static-libgcc -static-libstdc++ -Wl,--no-undefined)
  # The compiled objects, for the export check of the host build (what the sources define).
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${output_name}-objects.txt
       CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
endfunction()
_tavik_windows_library(tavik tavik)
_tavik_windows_library(tavik_debug tavik-debug)
target_compile_definitions(tavik_debug PRIVATE TAVIK_DEBUG_BUILD=1)

# The test host that runs the DLL under Wine, with the tests only.
if(TAVIK_BUILD_TESTS)
  add_subdirectory(tests/wine)
endif()
