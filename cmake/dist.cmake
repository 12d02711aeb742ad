# The released artifacts, in build/dist:
#   tavik-<version>.jar          the classes and, under tavik/natives/<os>-<arch>/, the native
#                                library of each platform built here with its native.properties
#                                (what the loader checks), and its debug build (libtavik-debug.so,
#                                tavik-debug.dll) with native-debug.properties, all stripped of
#                                debug information and of every symbol but the exported ones
#   tavik-<version>-sources.jar  the Java sources, generated ones included
#   tavik-<version>-javadoc.jar  the API documentation
#   debug/<os>-<arch>/           the debug information and symbols split off each library
# Target tavik_dist, part of the default build. TAVIK_DIST_JAR names the jar.
include_guard(GLOBAL)

set(TAVIK_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(TAVIK_DIST_JAR ${TAVIK_DIST_DIR}/tavik-${PROJECT_VERSION}.jar)
set(TAVIK_DIST_SOURCES_JAR ${TAVIK_DIST_DIR}/tavik-${PROJECT_VERSION}-sources.jar)
set(TAVIK_DIST_JAVADOC_JAR ${TAVIK_DIST_DIR}/tavik-${PROJECT_VERSION}-javadoc.jar)
set(_stage ${CMAKE_BINARY_DIR}/dist-stage)
set(_natives_stage ${_stage}/natives)
# Where each platform's stripped library is staged: TAVIK_DIST_NATIVES_DIR/<os>-<arch>/.
set(TAVIK_DIST_NATIVES_DIR ${_natives_stage}/tavik/natives)

# tavik_dist_native(PLATFORM os-arch LIBRARY file OBJCOPY program [DESCRIPTION name]
#                   DEPENDS targets...)
# Stages the stripped library and its description (DESCRIPTION, native.properties unless
# given); appends the staged files to _dist_natives.
function(tavik_dist_native)
  cmake_parse_arguments(N "" "PLATFORM;LIBRARY;OBJCOPY;DESCRIPTION" "DEPENDS" ${ARGN})
  if(NOT N_DESCRIPTION)
    set(N_DESCRIPTION native.properties)
  endif()
  get_filename_component(name ${N_LIBRARY} NAME)
  set(dir ${TAVIK_DIST_NATIVES_DIR}/${N_PLATFORM})
  set(stripped ${dir}/${name})
  set(described ${dir}/${N_DESCRIPTION})
  set(debug ${TAVIK_DIST_DIR}/debug/${N_PLATFORM}/${name}.debug)
  add_custom_command(
    OUTPUT ${stripped} ${described} ${debug}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir} ${TAVIK_DIST_DIR}/debug/${N_PLATFORM}
    COMMAND ${N_OBJCOPY} --only-keep-debug ${N_LIBRARY} ${debug}
    COMMAND ${N_OBJCOPY} --strip-unneeded --add-gnu-debuglink=${debug} ${N_LIBRARY} ${stripped}
    COMMAND ${Java_JAVA_EXECUTABLE} ${CMAKE_SOURCE_DIR}/java/tools/PackNative.java
            ${N_PLATFORM} ${stripped} ${described} ${debug}
    DEPENDS ${N_LIBRARY} ${N_DEPENDS} ${CMAKE_SOURCE_DIR}/java/tools/PackNative.java
    COMMENT "Packing the ${N_PLATFORM} library")
  set(_dist_natives ${_dist_natives} ${stripped} ${described} PARENT_SCOPE)
endfunction()

# The platforms packed, as the jar's directories name them (linux-aarch64 from the cross build
# of cmake/aarch64.cmake); TAVIK_DIST_PLATFORM_<arch> names the platform of each Windows build.
set(TAVIK_DIST_PLATFORM_i686 windows-x86)
set(TAVIK_DIST_PLATFORM_x86_64 windows-x86_64)
set(TAVIK_DIST_PLATFORMS linux-x86_64)
set(_dist_natives)
tavik_dist_native(PLATFORM linux-x86_64 LIBRARY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/libtavik.so
                  OBJCOPY ${CMAKE_OBJCOPY} DEPENDS tavik)
tavik_dist_native(PLATFORM linux-x86_64 LIBRARY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/libtavik-debug.so
                  OBJCOPY ${CMAKE_OBJCOPY} DESCRIPTION native-debug.properties DEPENDS tavik_debug)
if(TAVIK_AARCH64_NATIVES)
  list(APPEND TAVIK_DIST_PLATFORMS linux-aarch64)
  tavik_dist_native(PLATFORM linux-aarch64 LIBRARY ${TAVIK_AARCH64_DIR}/lib/libtavik.so
                    OBJCOPY ${TAVIK_AARCH64_OBJCOPY} DEPENDS tavik_aarch64)
  tavik_dist_native(PLATFORM linux-aarch64 LIBRARY ${TAVIK_AARCH64_DIR}/lib/libtavik-debug.so
                    OBJCOPY ${TAVIK_AARCH64_OBJCOPY} DESCRIPTION native-debug.properties
                    DEPENDS tavik_aarch64)
endif()
if(TAVIK_WINDOWS_DLLS)
  foreach(_arch i686 x86_64)
    find_program(_objcopy_${_arch} ${_arch}-w64-mingw32-objcopy REQUIRED)
    set(_platform ${TAVIK_DIST_PLATFORM_${_arch}})
    list(APPEND TAVIK_DIST_PLATFORMS ${_platform})
    tavik_dist_native(PLATFORM ${_platform} LIBRARY ${CMAKE_BINARY_DIR}/windows/${_arch}/tavik.dll
                      OBJCOPY ${_objcopy_${_arch}} DEPENDS tavik_windows_${_arch})
    tavik_dist_native(PLATFORM ${_platform}
                      LIBRARY ${CMAKE_BINARY_DIR}/windows/${_arch}/tavik-debug.dll
                      OBJCOPY ${_objcopy_${_arch}} DESCRIPTION native-debug.properties
                      DEPENDS tavik_windows_${_arch})
  endforeach()
endif()

set(_manifest ${_stage}/MANIFEST.MF)
file(GENERATE OUTPUT ${_manifest} CONTENT
"Implementation-Title: tavik
Implementation-Version: ${PROJECT_VERSION}
Automatic-Module-Name: tavik
Enable-Native-Access: ALL-UNNAMED
")

add_custom_command(
  OUTPUT ${TAVIK_DIST_JAR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TAVIK_DIST_JAR}
  COMMAND ${Java_JAR_EXECUTABLE} --create --file ${TAVIK_DIST_JAR} --manifest ${_manifest}
          -C ${TAVIK_JAVA_CLASSES_DIR} . -C ${_natives_stage} .
  COMMAND ${CMAKE_COMMAND} -E echo "tavik: ${TAVIK_DIST_JAR}"
  DEPENDS ${TAVIK_JAR} ${_dist_natives} ${_manifest}
  COMMENT "Packing tavik-${PROJECT_VERSION}.jar")

# The sources as javac saw them: the tavik package and the generated classes.
set(_sources_stage ${_stage}/sources)
add_custom_command(
  OUTPUT ${TAVIK_DIST_SOURCES_JAR}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_sources_stage} ${TAVIK_DIST_SOURCES_JAR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_sources_stage}/tavik ${TAVIK_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${TAVIK_JAVA_SOURCES} ${TAVIK_JAVA_GENERATED_SOURCES}
          ${_sources_stage}/tavik
  COMMAND ${Java_JAR_EXECUTABLE} --create --file ${TAVIK_DIST_SOURCES_JAR} --manifest ${_manifest}
          -C ${_sources_stage} .
  DEPENDS ${TAVIK_JAVA_SOURCES} ${TAVIK_JAVA_GENERATED_SOURCES} ${_manifest}
  COMMENT "Packing tavik-${PROJECT_VERSION}-sources.jar")

set(_dist_outputs ${TAVIK_DIST_JAR} ${TAVIK_DIST_SOURCES_JAR})
if(DEFINED TAVIK_JAVADOC_DIR)
  add_custom_command(
    OUTPUT ${TAVIK_DIST_JAVADOC_JAR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TAVIK_DIST_JAVADOC_JAR}
    COMMAND ${Java_JAR_EXECUTABLE} --create --file ${TAVIK_DIST_JAVADOC_JAR}
            --manifest ${_manifest} -C ${TAVIK_JAVADOC_DIR} .
    DEPENDS ${TAVIK_JAVADOC_STAMP} ${_manifest}
    COMMENT "Packing tavik-${PROJECT_VERSION}-javadoc.jar")
  list(APPEND _dist_outputs ${TAVIK_DIST_JAVADOC_JAR})
endif()

add_custom_target(tavik_dist ALL DEPENDS ${_dist_outputs})
if(TARGET tavik_javadoc)
  add_dependencies(tavik_dist tavik_javadoc)
endif()
