# tavik_cross_tree(NAME target TOOLCHAIN file BINARY_DIR dir PREFIX dir
#                  [ARGS -Dvar=value...] BYPRODUCTS files...)
# A cross build of this source tree with the toolchain file, made in BINARY_DIR (PREFIX: the
# external project's own files) as part of
# every build of the host (the external project `target`): it takes the host's JNI headers,
# generated sources and JDK headers, and builds its tests' libraries when the host builds tests.
include_guard(GLOBAL)
include(ExternalProject)

function(tavik_cross_tree)
  cmake_parse_arguments(C "" "NAME;TOOLCHAIN;BINARY_DIR;PREFIX" "ARGS;BYPRODUCTS" ${ARGN})
  if(CMAKE_BUILD_TYPE)
    set(build_type ${CMAKE_BUILD_TYPE})
  else()
    set(build_type RelWithDebInfo)
  endif()
  ExternalProject_Add(${C_NAME}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${C_BINARY_DIR}
    PREFIX ${C_PREFIX}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${C_TOOLCHAIN}
      -DCMAKE_BUILD_TYPE=${build_type}
      -DTAVIK_JNI_HEADER_DIR=${TAVIK_JNI_HEADER_DIR}
      -DTAVIK_GENERATED_DIR=${TAVIK_GENERATED_DIR}
      -DTAVIK_JDK_INCLUDE_DIR=${JAVA_INCLUDE_PATH}
      -DTAVIK_BUILD_TESTS=${TAVIK_BUILD_TESTS}
      ${C_ARGS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${C_BYPRODUCTS}
    DEPENDS tavik_jni_header)
endfunction()
