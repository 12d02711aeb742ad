# Java tests: JUnit 5 from Debian, one JVM per test class.
#
# tavik_add_junit(NAME suite
#                 SOURCES a/B.java ...          test sources, compiled together
#                 CLASSES pkg.B ...             test classes; each runs as ctest "suite.B" in its own JVM
#                 [CLASSPATH jars-or-dirs ...]  extra compile and run classpath
#                 [DEPENDS targets ...]         targets the tests need built (native test libraries)
#                 [JVM_ARGS args ...]
#                 [LABELS labels ...]
#                 [ENVIRONMENT NAME=value ...]  the tests' environment besides the build's
#                 [SCREEN]                      the tests read what is on the screen (Robot,
#                                               XGetImage): they hold the lock "screen", so no
#                                               other test's window covers theirs meanwhile
#                 [SEAMS])                      the tests use the window-system layer's test
#                                               seams: see below
# The JVM finds libtavik.so and every test library in ${CMAKE_BINARY_DIR}/lib: the product
# library, which has no test seams.  A suite with SEAMS runs on the test copy of libtavik
# instead, built with the layer's seams into ${TAVIK_TEST_LIBRARY_DIR} beside
# libtavik_seams.so (tests/natives, tests/seams): that directory comes first on its
# java.library.path, and tavik.test.Seams (${TAVIK_SEAMS_JAR}) is on its class path.

# A second JDK, for the tests that show the library working under a JVM other than the
# build's; where it is not installed those tests say so and are skipped.
set(TAVIK_SECOND_JDK /usr/lib/jvm/temurin-25-jdk-amd64)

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

# Where the seam-built test copy of libtavik and libtavik_seams.so are put, and the jar of
# tavik.test.Seams.
set(TAVIK_TEST_LIBRARY_DIR ${CMAKE_BINARY_DIR}/lib-test)
set(TAVIK_SEAMS_JAR ${CMAKE_BINARY_DIR}/tavik-seams.jar)

# The JVM options every test runs with: JNI use checked by the JVM, AWT told not to erase
# GL output; the product library and the test libraries from lib/.  TAVIK_SEAMS_JVM_ARGS:
# the same for the suites with SEAMS, the seam-built copy first.
set(TAVIK_TEST_JVM_ARGS -Xcheck:jni -Dsun.awt.noerasebackground=true
    -Djava.library.path=${CMAKE_BINARY_DIR}/lib)
set(TAVIK_SEAMS_JVM_ARGS -Xcheck:jni -Dsun.awt.noerasebackground=true
    -Djava.library.path=${TAVIK_TEST_LIBRARY_DIR}:${CMAKE_BINARY_DIR}/lib)

function(tavik_add_junit)
  cmake_parse_arguments(T "SCREEN;SEAMS" "NAME" "SOURCES;CLASSES;CLASSPATH;DEPENDS;JVM_ARGS;LABELS;ENVIRONMENT" ${ARGN})
  if(T_SEAMS)
    set(jvm_args ${TAVIK_SEAMS_JVM_ARGS})
    list(APPEND T_CLASSPATH ${TAVIK_SEAMS_JAR})
    list(APPEND T_DEPENDS tavik_test_copy tavik_seams tavik_seams_java)
  else()
    set(jvm_args ${TAVIK_TEST_JVM_ARGS})
  endif()
  tavik_java_classes(TARGET ${T_NAME}_java SOURCES ${T_SOURCES}
                     CLASSPATH ${TAVIK_JUNIT_API} ${T_CLASSPATH} DEPENDS ${T_DEPENDS})
  string(JOIN ":" run_cp ${TAVIK_JUNIT_LAUNCHER} ${${T_NAME}_java_CLASSES}
         ${TAVIK_JAR} ${TAVIK_JUNIT_API} ${T_CLASSPATH})
  set_property(GLOBAL PROPERTY TAVIK_JUNIT_CLASSPATH_${T_NAME} ${run_cp})
  set(screen)
  if(T_SCREEN)
    set(screen SCREEN)
  endif()
  _tavik_junit_tests(NAME ${T_NAME} CLASSPATH ${run_cp} JAVA ${Java_JAVA_EXECUTABLE}
                     CLASSES ${T_CLASSES} JVM_ARGS ${jvm_args} ${T_JVM_ARGS} LABELS ${T_LABELS}
                     ENVIRONMENT ${T_ENVIRONMENT} ${screen})
endfunction()

# tavik_add_junit_runs(NAME name SUITE suite JAVA command...
#                      CLASSES pkg.B ... [JVM_ARGS args ...] [LABELS labels ...])
# The classes of a suite that tavik_add_junit made, run again by another JVM (JAVA: the command
# that starts it, such as the arm64 JVM under emulation), each as ctest "name.B" with -Xcheck:jni
# and JVM_ARGS.
function(tavik_add_junit_runs)
  cmake_parse_arguments(T "" "NAME;SUITE" "JAVA;CLASSES;JVM_ARGS;LABELS" ${ARGN})
  get_property(run_cp GLOBAL PROPERTY TAVIK_JUNIT_CLASSPATH_${T_SUITE})
  if(NOT run_cp)
    message(FATAL_ERROR "tavik_add_junit_runs: no suite ${T_SUITE}")
  endif()
  _tavik_junit_tests(NAME ${T_NAME} CLASSPATH ${run_cp} JAVA ${T_JAVA} CLASSES ${T_CLASSES}
                     JVM_ARGS -Xcheck:jni ${T_JVM_ARGS} LABELS ${T_LABELS})
endfunction()

# One ctest test per class, each in a JVM of its own started by JAVA.
function(_tavik_junit_tests)
  cmake_parse_arguments(T "SCREEN" "NAME;CLASSPATH" "JAVA;CLASSES;JVM_ARGS;LABELS;ENVIRONMENT" ${ARGN})
  list(APPEND T_ENVIRONMENT ${TAVIK_SANITIZER_JAVA_ENV})   # set in a sanitizer build
  foreach(class ${T_CLASSES})
    string(REGEX REPLACE ".*\\." "" short ${class})
    add_test(NAME ${T_NAME}.${short}
             COMMAND ${T_JAVA} ${T_JVM_ARGS}
                     -cp ${T_CLASSPATH} org.junit.platform.console.ConsoleLauncher
                     --disable-banner --disable-ansi-colors --details=tree --fail-if-no-tests
                     --select-class=${class})
    if(T_LABELS)
      set_tests_properties(${T_NAME}.${short} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if(T_SCREEN)
      set_tests_properties(${T_NAME}.${short} PROPERTIES RESOURCE_LOCK screen)
    endif()
    if(T_ENVIRONMENT)
      set_tests_properties(${T_NAME}.${short} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()
