# Cross build for x86_64 Windows with Debian's mingw-w64 toolchain (the win32-threads variant).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
