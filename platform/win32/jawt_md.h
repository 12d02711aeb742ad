// The Windows part of the AWT native interface: what a drawing surface's platformInfo points
// to on Windows. The layout is the one a Windows JVM hands out: the window (or, for an
// off-screen surface, a bitmap or its bits) first, then the DC and the palette.
#pragma once

#ifndef _WIN32
#  error "platform/win32/jawt_md.h is for Windows builds only"
#endif

#include <windows.h>

#include <jawt.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct jawt_Win32DrawingSurfaceInfo {
    union {
        HWND hwnd;        // the component's window
        HBITMAP hbitmap;  // an off-screen surface: its bitmap
        void* pbits;      // an off-screen surface: its pixels
    };
    HDC hdc;
    HPALETTE hpalette;
} JAWT_Win32DrawingSurfaceInfo;

#ifdef __cplusplus
}
#endif
