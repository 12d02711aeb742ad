# Cross build for Linux on aarch64 with Debian's cross toolchain (g++-aarch64-linux-gnu). The
# arm64 libraries it links come from Debian's multiarch packages in /usr/lib/aarch64-linux-gnu;
# the headers it shares with the host (X11, GL, the JDK's) are in /usr/include, which this
# compiler searches after its own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
