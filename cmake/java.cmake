# The Java half: GL constants generated from the system headers, the tavik package compiled
# into tavik.jar, and the JNI header of tavik.OpenGL that every native's source includes.

find_path(TAVIK_GL_HEADER_DIR GL/glext.h REQUIRED)

set(TAVIK_JAR ${CMAKE_BINARY_DIR}/tavik.jar)
set(TAVIK_JNI_HEADER_DIR ${CMAKE_BINARY_DIR}/jni)
set(TAVIK_JNI_HEADER ${TAVIK_JNI_HEADER_DIR}/tavik_OpenGL.h)
# The loader's handshake native (natives/version.cpp).
set(TAVIK_LOADER_JNI_HEADER ${TAVIK_JNI_HEADER_DIR}/tavik_NativeLibrary.h)
# The generated commands' natives, and the direct-buffer helper's.
set(TAVIK_COMMANDS_JNI_HEADER ${TAVIK_JNI_HEADER_DIR}/tavik_GLCommands.h)
set(TAVIK_BUFFERS_JNI_HEADER ${TAVIK_JNI_HEADER_DIR}/tavik_DirectBuffers.h)
# The state queries' counts that the buffer forms check in Java.
set(TAVIK_BUFFER_ARGUMENTS_JNI_HEADER ${TAVIK_JNI_HEADER_DIR}/tavik_BufferArguments.h)
set(TAVIK_JNI_HEADERS ${TAVIK_JNI_HEADER} ${TAVIK_LOADER_JNI_HEADER} ${TAVIK_COMMANDS_JNI_HEADER}
    ${TAVIK_BUFFERS_JNI_HEADER} ${TAVIK_BUFFER_ARGUMENTS_JNI_HEADER})
set(_gen_dir ${CMAKE_BINARY_DIR}/java-gen)
set(_constants ${_gen_dir}/tavik/GLConstants.java)
set(_build_info ${_gen_dir}/tavik/Build.java)
set(_classes ${CMAKE_BINARY_DIR}/java-classes)
set(TAVIK_JAVA_CLASSES_DIR ${_classes})
set(TAVIK_JAVA_GENERATED_SOURCES ${_constants} ${_build_info})

# The version, from project(), as the classes see it.
configure_file(${CMAKE_SOURCE_DIR}/java/templates/Build.java.in ${_build_info} @ONLY)

add_custom_command(
  OUTPUT ${_constants}
  COMMAND ${Java_JAVA_EXECUTABLE} ${CMAKE_SOURCE_DIR}/java/tools/GenConstants.java
          ${TAVIK_GL_HEADER_DIR}/GL/gl.h ${TAVIK_GL_HEADER_DIR}/GL/glext.h ${_constants}
  DEPENDS ${CMAKE_SOURCE_DIR}/java/tools/GenConstants.java
          ${TAVIK_GL_HEADER_DIR}/GL/gl.h ${TAVIK_GL_HEADER_DIR}/GL/glext.h
  COMMENT "Generating GLConstants.java")

set(TAVIK_JAVA_SOURCES
  ${CMAKE_SOURCE_DIR}/java/tavik/BufferArguments.java
  ${CMAKE_SOURCE_DIR}/java/tavik/ChosenFormat.java
  ${CMAKE_SOURCE_DIR}/java/tavik/ContextAttributes.java
  ${CMAKE_SOURCE_DIR}/java/tavik/DebugLog.java
  ${CMAKE_SOURCE_DIR}/java/tavik/DirectBuffers.java
  ${CMAKE_SOURCE_DIR}/java/tavik/GLCapabilities.java
  ${CMAKE_SOURCE_DIR}/java/tavik/GLDebugMessageCallback.java
  ${CMAKE_SOURCE_DIR}/java/tavik/GLException.java
  ${CMAKE_SOURCE_DIR}/java/tavik/NativeLibrary.java
  ${CMAKE_SOURCE_DIR}/java/tavik/OpenGL.java
  ${CMAKE_SOURCE_DIR}/java/tavik/StringResults.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/Animator.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/ContextRequest.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/ContextTasks.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/DevicePixels.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/FrameOutcome.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/FrameStatistics.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/FreshContext.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/GLCanvas.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/GLEventListener.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/FramebufferImage.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/GLPanel.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/ListenerCalls.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/ReadBackTiming.java
  ${CMAKE_SOURCE_DIR}/java/tavik/awt/PixelFormat.java
  ${TAVIK_GL_COMMANDS_JAVA}
  ${TAVIK_GL_CAPABILITY_FLAGS_JAVA})

add_custom_command(
  OUTPUT ${TAVIK_JAR} ${TAVIK_JNI_HEADERS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:all -Werror -encoding UTF-8
          -d ${_classes} -h ${TAVIK_JNI_HEADER_DIR} ${TAVIK_JAVA_SOURCES} ${_constants} ${_build_info}
  COMMAND ${Java_JAR_EXECUTABLE} cf ${TAVIK_JAR} -C ${_classes} .
  DEPENDS ${TAVIK_JAVA_SOURCES} ${_constants} ${_build_info}
  COMMENT "Compiling the tavik package and its JNI header")

add_custom_target(tavik_jni_header ALL DEPENDS ${TAVIK_JAR} ${TAVIK_JNI_HEADERS})

# tavik_java_classes(TARGET name SOURCES files... [CLASSPATH jars...] [DEPENDS targets...])
# Compiles Java sources against tavik.jar (and CLASSPATH) into a classes directory of their
# own, as the target `name` of the default build; sets `name_CLASSES` to that directory.
function(tavik_java_classes)
  cmake_parse_arguments(J "" "TARGET" "SOURCES;CLASSPATH;DEPENDS" ${ARGN})
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${J_TARGET}-classes)
  set(stamp ${classes}.stamp)
  list(TRANSFORM J_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  string(JOIN ":" classpath ${TAVIK_JAR} ${J_CLASSPATH})
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:all -Werror -encoding UTF-8
            -cp ${classpath} -d ${classes} ${J_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${J_SOURCES} ${TAVIK_JAR} ${J_CLASSPATH}
    COMMENT "Compiling ${J_TARGET}")
  add_custom_target(${J_TARGET} ALL DEPENDS ${stamp})
  add_dependencies(${J_TARGET} tavik_jni_header ${J_DEPENDS})
  set(${J_TARGET}_CLASSES ${classes} PARENT_SCOPE)
endfunction()

include(${CMAKE_SOURCE_DIR}/cmake/javadoc.cmake)   # the tavik_javadoc target
