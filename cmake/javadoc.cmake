# The API documentation of the tavik package: javadoc over the package's sources and the two
# generated ones (GLConstants.java, Build.java), with every doclint check on and any warning an
# error, into build/javadoc. Included at the end of cmake/java.cmake, whose source lists it uses.
#
#   tavik_javadoc   part of the default build; `javadoc` builds it alone
#   TAVIK_JAVADOC_DIR    the directory of the generated pages
#   TAVIK_JAVADOC_STAMP  touched after each successful run, for whatever packs the pages

if(NOT Java_JAVADOC_EXECUTABLE)
  # find_package(Java COMPONENTS Development) names it; where it did not, it sits beside javac.
  get_filename_component(_javac_dir ${Java_JAVAC_EXECUTABLE} DIRECTORY)
  find_program(Java_JAVADOC_EXECUTABLE javadoc HINTS ${_javac_dir} NO_DEFAULT_PATH REQUIRED)
endif()

set(TAVIK_JAVADOC_DIR ${CMAKE_BINARY_DIR}/javadoc)
set(TAVIK_JAVADOC_STAMP ${CMAKE_BINARY_DIR}/javadoc.stamp)

set(_javadoc_title "tavik ${PROJECT_VERSION} API")

# A fresh directory each run, so no page of a class or member that is gone stays behind.
add_custom_command(
  OUTPUT ${TAVIK_JAVADOC_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TAVIK_JAVADOC_DIR}
  COMMAND ${Java_JAVADOC_EXECUTABLE} --release 17 -encoding UTF-8 -docencoding UTF-8
          -charset UTF-8 -Xdoclint:all -Werror -quiet
          -windowtitle ${_javadoc_title} -doctitle ${_javadoc_title}
          -d ${TAVIK_JAVADOC_DIR}
          ${TAVIK_JAVA_SOURCES} ${_constants} ${_build_info}
  COMMAND ${CMAKE_COMMAND} -E touch ${TAVIK_JAVADOC_STAMP}
  DEPENDS ${TAVIK_JAVA_SOURCES} ${_constants} ${_build_info}
          ${CMAKE_SOURCE_DIR}/cmake/javadoc.cmake
  COMMENT "Generating the API documentation of the tavik package"
  VERBATIM)

add_custom_target(tavik_javadoc ALL DEPENDS ${TAVIK_JAVADOC_STAMP})
# GLConstants.java is made by tavik_jni_header's rule: let that one target run it.
add_dependencies(tavik_javadoc tavik_jni_header)
add_custom_target(javadoc DEPENDS tavik_javadoc)
