# The Linux library twice from the same sources, with the same exports: libtavik.so, the
# product, and libtavik-debug.so, compiled with TAVIK_DEBUG_BUILD=1 (every GL call checked, the
# driver's debug output on), which the loader takes instead under -Dtavik.debug=true or
# TAVIK_DEBUG=1. The host build and the aarch64 cross tree (cmake/aarch64-tree.cmake) make
# them the same way; each provides tavik_platform, OpenGL::GL, JNI_INCLUDE_DIRS and the target
# tavik_jni_header first.
include_guard(GLOBAL)

function(_tavik_linux_library target output_name)
  add_library(${target} SHARED ${TAVIK_NATIVE_SOURCES})
  add_dependencies(${target} tavik_jni_header)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${TAVIK_JNI_HEADER_DIR} ${JNI_INCLUDE_DIRS})
  target_link_libraries(${target} PRIVATE tavik_platform OpenGL::GL)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output_name}
    CXX_VISIBILITY_PRESET hidden)
  target_link_options(${target} PRIVATE -Wl,--no-undefined
                      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/libtavik.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/libtavik.map)
endfunction()

function(tavik_linux_libraries)
  _tavik_linux_library(tavik tavik)
  _tavik_linux_library(tavik_debug tavik-debug)
  target_compile_definitions(tavik_debug PRIVATE TAVIK_DEBUG_BUILD=1)
endfunction()
