# The OpenGL commands generated from the Khronos registry (generator/generate.py), at configure
# time, into build/generated: gl/core_entries.h (the entries of the commands past OpenGL 1.1),
# java/tavik/GLCommands.java and natives/commands_N.cpp. A change of the generator, of the
# registry or of the hand-written natives of tavik.OpenGL configures the tree again. The
# Windows trees take the host's directory (TAVIK_GENERATED_DIR) as it is.
#
#   TAVIK_GENERATED_DIR       the directory; on the include path of every target
#   TAVIK_COMMAND_SOURCES     the generated natives
#   TAVIK_CHECK_SOURCES       the checked natives of tavik.OpenGL and the names of the
#                             enumerants, for the debug build (empty in the product build)
#   TAVIK_GL_COMMANDS_JAVA    GLCommands.java
#   TAVIK_GL_CAPABILITY_FLAGS_JAVA  GLCapabilityFlags.java (the flags of tavik.GLCapabilities)
#   TAVIK_REGISTRY            gl.xml

set(TAVIK_COMMAND_PARTS 16)
set(TAVIK_GENERATOR_SOURCES
  ${CMAKE_SOURCE_DIR}/generator/buffers.py
  ${CMAKE_SOURCE_DIR}/generator/calls.py
  ${CMAKE_SOURCE_DIR}/generator/capabilities.py
  ${CMAKE_SOURCE_DIR}/generator/checks.py
  ${CMAKE_SOURCE_DIR}/generator/forms.py
  ${CMAKE_SOURCE_DIR}/generator/generate.py
  ${CMAKE_SOURCE_DIR}/generator/java.py
  ${CMAKE_SOURCE_DIR}/generator/natives.py
  ${CMAKE_SOURCE_DIR}/generator/registry.py
  ${CMAKE_SOURCE_DIR}/generator/rules.py)

if(NOT TAVIK_GENERATED_DIR)
  set(TAVIK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
  set(TAVIK_CALLS_DIR ${CMAKE_BINARY_DIR}/generated-calls)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_file(TAVIK_REGISTRY gl.xml PATHS /usr/share/khronos-api NO_DEFAULT_PATH REQUIRED)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/generator/generate.py ${TAVIK_REGISTRY}
            ${CMAKE_SOURCE_DIR}/java/tavik/OpenGL.java ${TAVIK_GENERATED_DIR}
            --parts ${TAVIK_COMMAND_PARTS} --calls ${TAVIK_CALLS_DIR}
            --entries ${CMAKE_SOURCE_DIR}/gl/entry_points.h
    RESULT_VARIABLE _generated)
  if(NOT _generated EQUAL 0)
    message(FATAL_ERROR "Generating the OpenGL commands failed")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${TAVIK_GENERATOR_SOURCES} ${TAVIK_REGISTRY} ${CMAKE_SOURCE_DIR}/java/tavik/OpenGL.java
    ${CMAKE_SOURCE_DIR}/gl/entry_points.h)
endif()

set(TAVIK_COMMAND_SOURCES)
foreach(_part RANGE 1 ${TAVIK_COMMAND_PARTS})
  list(APPEND TAVIK_COMMAND_SOURCES ${TAVIK_GENERATED_DIR}/natives/commands_${_part}.cpp)
endforeach()
set(TAVIK_CHECK_SOURCES
  ${TAVIK_GENERATED_DIR}/natives/checked_natives.cpp
  ${TAVIK_GENERATED_DIR}/checks/enum_names.cpp)
set(TAVIK_GL_COMMANDS_JAVA ${TAVIK_GENERATED_DIR}/java/tavik/GLCommands.java)
set(TAVIK_GL_CAPABILITY_FLAGS_JAVA ${TAVIK_GENERATED_DIR}/java/tavik/GLCapabilityFlags.java)
include_directories(${TAVIK_GENERATED_DIR})
