# Sanitizer builds of the Linux tree:
#   -DTAVIK_SANITIZE=address   AddressSanitizer and UndefinedBehaviorSanitizer
#   -DTAVIK_SANITIZE=thread    ThreadSanitizer
# Every target of the host build is compiled and linked with it: libtavik, the test copy of
# libtavik, the layer, the JNI test libraries and the C++ tests. The Windows cross builds are
# left out of such a build (mingw has no sanitizer runtimes).
#
# The tests run with the sanitizer's options and suppressions (cmake/sanitizers/):
#   - C++ test programs: the options are put into ctest's environment by a script that the
#     top-level CTestTestfile includes (tavik_sanitizer_test_environment, called at the end of
#     the top-level CMakeLists.txt), so they reach every test program, the ones gtest
#     discovers at test time included.
#   - JVMs: tavik_add_junit gives each Java test TAVIK_SANITIZER_JAVA_ENV as its ENVIRONMENT:
#     the runtime preloaded (an instrumented libtavik is loaded by dlopen, after the runtime
#     would have had to be initialised), libstdc++ preloaded with it (the runtime wraps
#     __cxa_throw and must find it at start-up; java itself does not link libstdc++) and the
#     options the JVM needs.
set(TAVIK_SANITIZE "" CACHE STRING "Build with a sanitizer: address (ASan and UBSan) or thread (TSan); empty for none")
set_property(CACHE TAVIK_SANITIZE PROPERTY STRINGS "" address thread)

set(TAVIK_SANITIZER_JAVA_ENV "")
set(TAVIK_SANITIZER_NATIVE_ENV "")
if(NOT TAVIK_SANITIZE)
  function(tavik_sanitizer_test_environment)
  endfunction()
  return()
endif()

set(_supp ${CMAKE_SOURCE_DIR}/cmake/sanitizers)
function(_tavik_runtime_path name out)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                  OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
    message(FATAL_ERROR "TAVIK_SANITIZE=${TAVIK_SANITIZE}: ${CMAKE_CXX_COMPILER} has no ${name}")
  endif()
  cmake_path(SET _path NORMALIZE "${_path}")
  set(${out} ${_path} PARENT_SCOPE)
endfunction()
_tavik_runtime_path(libstdc++.so.6 _libstdcxx)

# UBSan stops at its first report (the test fails) and says where it came from.
set(_ubsan "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

if(TAVIK_SANITIZE STREQUAL "address")
  set(_flags -fsanitize=address,undefined -fno-omit-frame-pointer)
  _tavik_runtime_path(libasan.so _runtime)
  # Test programs check for leaks, with Mesa's own left out (lsan.supp). JVMs do not: the JVM
  # leaves allocations behind at exit by design. The JVM uses SIGSEGV (implicit null checks,
  # safepoint polls), SIGBUS and SIGFPE (integer division) itself, so the runtime leaves them
  # to the JVM's handlers.
  set(TAVIK_SANITIZER_NATIVE_ENV
      "ASAN_OPTIONS=detect_leaks=1"
      "LSAN_OPTIONS=suppressions=${_supp}/lsan.supp:print_suppressions=0"
      ${_ubsan})
  set(TAVIK_SANITIZER_JAVA_ENV
      "LD_PRELOAD=${_runtime}:${_libstdcxx}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1"
      ${_ubsan})
elseif(TAVIK_SANITIZE STREQUAL "thread")
  set(_flags -fsanitize=thread -fno-omit-frame-pointer)
  _tavik_runtime_path(libtsan.so _runtime)
  set(_tsan "suppressions=${_supp}/tsan.supp:second_deadlock_stack=1:print_suppressions=0")
  set(TAVIK_SANITIZER_NATIVE_ENV "TSAN_OPTIONS=${_tsan}")
  # The JVM's signal handlers allocate, which TSan would report on every signal.
  set(TAVIK_SANITIZER_JAVA_ENV
      "LD_PRELOAD=${_runtime}:${_libstdcxx}"
      "TSAN_OPTIONS=${_tsan}:report_signal_unsafe=0")
else()
  message(FATAL_ERROR "TAVIK_SANITIZE must be address, thread or empty, not '${TAVIK_SANITIZE}'")
endif()

add_compile_options(${_flags})
add_link_options(${_flags})
message(STATUS "Sanitizer build (${TAVIK_SANITIZE}): the Windows cross builds are left out; JVM tests preload ${_runtime}")

# Writes the options of the C++ test programs into ctest's environment for every test.
function(tavik_sanitizer_test_environment)
  set(_script "# Generated: the sanitizer options of the tests (TAVIK_SANITIZE=${TAVIK_SANITIZE}).\n")
  foreach(_assignment ${TAVIK_SANITIZER_NATIVE_ENV})
    string(FIND "${_assignment}" "=" _at)
    string(SUBSTRING "${_assignment}" 0 ${_at} _name)
    math(EXPR _at "${_at} + 1")
    string(SUBSTRING "${_assignment}" ${_at} -1 _value)
    string(APPEND _script "set(ENV{${_name}} \"${_value}\")\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-environment.cmake "${_script}")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_BINARY_DIR}/sanitizer-environment.cmake)
endfunction()
