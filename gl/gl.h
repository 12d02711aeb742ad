// The system's OpenGL headers, as the natives use them on every platform.
#pragma once

#ifdef _WIN32
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glext.h>
