# Cross build for i686 Windows with Debian's mingw-w64 toolchain (the win32-threads variant).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
