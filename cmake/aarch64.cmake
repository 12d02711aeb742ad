# The Linux aarch64 libraries: libtavik.so and libtavik-debug.so cross-built from this source
# tree with Debian's g++-aarch64-linux-gnu (cmake/aarch64-tree.cmake), with the call table's
# library of tests/calls when the tests are built, as part of every build. Packed in the jar as
# linux-aarch64 (cmake/dist.cmake); their checks are beside the host's (tests/product,
# tests/loader, tests/calls, examples), run on Debian's arm64 JVM under qemu-aarch64-static.
#
#   TAVIK_AARCH64_DIR        the cross tree: lib/ holds the two libraries, lib-calls/ the call
#                            table's
#   TAVIK_AARCH64_OBJCOPY    the cross binutils' objcopy, for the debug information
#   TAVIK_AARCH64_JAVA       the command that starts the arm64 JVM (with the tests)
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/cross-tree.cmake)

set(TAVIK_AARCH64_DIR ${CMAKE_BINARY_DIR}/aarch64)
find_program(TAVIK_AARCH64_CXX aarch64-linux-gnu-g++)
find_program(TAVIK_AARCH64_OBJCOPY aarch64-linux-gnu-objcopy)
if(NOT TAVIK_AARCH64_CXX OR NOT TAVIK_AARCH64_OBJCOPY)
  message(FATAL_ERROR "The aarch64 libraries need Debian's g++-aarch64-linux-gnu; install it, "
                      "or configure with -DTAVIK_BUILD_AARCH64=OFF")
endif()

tavik_cross_tree(NAME tavik_aarch64
  TOOLCHAIN ${CMAKE_SOURCE_DIR}/cmake/toolchain-aarch64-linux-gnu.cmake
  BINARY_DIR ${TAVIK_AARCH64_DIR}
  PREFIX ${CMAKE_BINARY_DIR}/ep-aarch64
  ARGS -DTAVIK_CALLS_DIR=${TAVIK_CALLS_DIR}
  BYPRODUCTS ${TAVIK_AARCH64_DIR}/lib/libtavik.so ${TAVIK_AARCH64_DIR}/lib/libtavik-debug.so
             ${TAVIK_AARCH64_DIR}/lib-calls/libtavik.so)

# The arm64 JVM under emulation: qemu finds the arm64 dynamic linker and libraries of Debian's
# multiarch packages under / (-L), and the JVM its own.
if(TAVIK_BUILD_TESTS)
  find_program(TAVIK_QEMU_AARCH64 qemu-aarch64-static)
  set(TAVIK_AARCH64_JDK /usr/lib/jvm/java-17-openjdk-arm64)
  if(NOT TAVIK_QEMU_AARCH64 OR NOT EXISTS ${TAVIK_AARCH64_JDK}/bin/java)
    message(FATAL_ERROR "The aarch64 tests need Debian's qemu-user-static and "
                        "openjdk-17-jre-headless:arm64 (dpkg --add-architecture arm64); install "
                        "them, or configure with -DTAVIK_BUILD_AARCH64=OFF")
  endif()
  set(TAVIK_AARCH64_JAVA ${TAVIK_QEMU_AARCH64} -L / ${TAVIK_AARCH64_JDK}/bin/java)
endif()
