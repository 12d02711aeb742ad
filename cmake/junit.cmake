# Java tests: JUnit 5 from Debian, one JVM per test class.
#
# tavik_add_junit(NAME suite
#                 SOURCES a/B.java ...          test sources, compiled together
#                 CLASSES pkg.B ...             test classes; each runs as ctest "suite.B" in its own JVM
#                 [CLASSPATH jars-or-dirs ...]  extra compile and run classpath
#                 [DEPENDS targets ...]         targets the tests need built (native test libraries)
#                 [JVM_ARGS args ...]
#                 [LABELS labels ...]
#                 [SCREEN])                     the tests read what is on the screen (Robot,
#                                               XGetImage): they hold the lock "screen", so no
#                                               other test's window covers theirs meanwhile
# The JVM finds libtavik.so and every test library in ${CMAKE_BINARY_DIR}/lib.

set(TAVIK_JUNIT_LAUNCHER /usr/share/java/junit-platform-console-standalone.jar)
if(NOT EXISTS ${TAVIK_JUNIT_LAUNCHER})
  message(FATAL_ERROR "JUnit 5 not found: install Debian's junit5")
endif()
set(TAVIK_JUNIT_API
    /usr/share/java/junit-jupiter-api.jar
    /usr/share/java/junit-jupiter-params.jar
    /usr/share/java/opentest4j.jar
    /usr/share/java/apiguardian-api.jar
    /usr/share/java/junit-platform-commons.jar)

# The JVM options every test runs with: JNI use checked by the JVM, AWT told not to erase
# GL output.
set(TAVIK_TEST_JVM_ARGS -Xcheck:jni -Dsun.awt.noerasebackground=true
    -Djava.library.path=${CMAKE_BINARY_DIR}/lib)

function(tavik_add_junit)
  cmake_parse_arguments(T "SCREEN" "NAME" "SOURCES;CLASSES;CLASSPATH;DEPENDS;JVM_ARGS;LABELS" ${ARGN})
  tavik_java_classes(TARGET ${T_NAME}_java SOURCES ${T_SOURCES}
                     CLASSPATH ${TAVIK_JUNIT_API} ${T_CLASSPATH} DEPENDS ${T_DEPENDS})
  string(JOIN ":" run_cp ${TAVIK_JUNIT_LAUNCHER} ${${T_NAME}_java_CLASSES}
         ${TAVIK_JAR} ${TAVIK_JUNIT_API} ${T_CLASSPATH})
  foreach(class ${T_CLASSES})
    string(REGEX REPLACE ".*\\." "" short ${class})
    add_test(NAME ${T_NAME}.${short}
             COMMAND ${Java_JAVA_EXECUTABLE} ${TAVIK_TEST_JVM_ARGS} ${T_JVM_ARGS}
                     -cp ${run_cp} org.junit.platform.console.ConsoleLauncher
                     --disable-banner --disable-ansi-colors --details=tree --fail-if-no-tests
                     --select-class=${class})
    if(T_LABELS)
      set_tests_properties(${T_NAME}.${short} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if(T_SCREEN)
      set_tests_properties(${T_NAME}.${short} PROPERTIES RESOURCE_LOCK screen)
    endif()
    if(TAVIK_SANITIZER_JAVA_ENV)   # a sanitizer build (cmake/sanitize.cmake)
      set_tests_properties(${T_NAME}.${short} PROPERTIES ENVIRONMENT "${TAVIK_SANITIZER_JAVA_ENV}")
    endif()
  endforeach()
endfunction()
