// The window-system operations of the native context code.
//
// The context code is written against the Windows API (USER32, GDI32,
// KERNEL32, WGL and its extension functions, JAWT with its Win32
// drawing-surface record) and includes this header, and only this header, for
// all of it.
//
// On Windows this header is a thin include of the real headers. Elsewhere
// (Linux) it declares the same names with the same signatures, implemented in
// platform/linux over Xlib, GLX and the running JVM's JAWT. Only the subset
// that the context code calls is declared; anything else must be added here
// first.
//
// One accessor is common to both builds: windowFromDrawingSurfaceInfo() turns
// the platformInfo of a JAWT drawing-surface info into the component's window
// handle, so that the caller needs no #ifdef. So are the four of the window
// system (tavikRequestWindowSystem and the two after it), which Windows has
// one of.
#pragma once

#ifdef _WIN32

#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>

#  include <GL/gl.h>
#  include <GL/wglext.h>
#  include <jawt.h>

#  include "jawt_md.h"

// The window handle of a JAWT drawing surface: the first member of the Win32
// drawing-surface record. A null platformInfo gives a null handle.
inline HWND windowFromDrawingSurfaceInfo(void* platformInfo) {
    if (platformInfo == nullptr) return nullptr;
    return static_cast<JAWT_Win32DrawingSurfaceInfo*>(platformInfo)->hwnd;
}

// Windows has one window system, which always starts.
inline void tavikRequestWindowSystem(const char*) {}
inline const char* tavikWindowSystem() { return "wgl"; }
inline const char* tavikWindowSystemFailure() { return nullptr; }
inline const char* tavikWindowSystemChoice() { return nullptr; }  // no choice to note

#else  // !_WIN32: the layer over X11/GLX

#  include <GL/gl.h>
#  include <cstddef>
#  include <cstdint>
#  include <jawt.h>
// Not <jawt_md.h>: it pulls in Xlib.h, whose macros (None, Bool, Status,
// True, Success, ...) would leak into every caller. The layer reads the X11
// drawing-surface record itself.

// Calling-convention markers have no meaning here.
#  define WINAPI
#  ifndef APIENTRY
#    define APIENTRY
#  endif
#  define CALLBACK

// ---------------------------------------------------------------------------
// Basic types, with the widths they have in the Windows API.
typedef int BOOL;
typedef unsigned char BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef float FLOAT;
typedef WORD ATOM;
typedef void* LPVOID;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef const char* LPCSTR;
typedef const wchar_t* LPCWSTR;

#  ifndef TRUE
#    define TRUE 1
#  endif
#  ifndef FALSE
#    define FALSE 0
#  endif

// Handles: each kind is a pointer to its own incomplete struct, as with
// STRICT on Windows, so that a DC cannot be passed where a window is wanted.
// The values are small integers handed out by the layer and validated on
// every use; an unknown, stale or null handle makes the call fail.
#  define TAVIK_DECLARE_HANDLE(name) \
    struct name##__;                 \
    typedef struct name##__* name
TAVIK_DECLARE_HANDLE(HWND);
TAVIK_DECLARE_HANDLE(HDC);
TAVIK_DECLARE_HANDLE(HGLRC);
TAVIK_DECLARE_HANDLE(HINSTANCE);
TAVIK_DECLARE_HANDLE(HMENU);
TAVIK_DECLARE_HANDLE(HICON);
TAVIK_DECLARE_HANDLE(HBRUSH);
TAVIK_DECLARE_HANDLE(HPBUFFERARB);
#  undef TAVIK_DECLARE_HANDLE
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(WINAPI* PROC)();

// ---------------------------------------------------------------------------
// Window classes and windows.
struct WNDCLASSEXW {
    UINT cbSize;  // sizeof(WNDCLASSEXW); the Win32 value 48 is accepted too
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
typedef WNDCLASSEXW* LPWNDCLASSEXW;

#  define WS_POPUP 0x80000000L
#  define CW_USEDEFAULT (static_cast<int>(0x80000000))

// ---------------------------------------------------------------------------
// Pixel formats.
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR is the 40-byte record");

#  define PFD_TYPE_RGBA 0
#  define PFD_TYPE_COLORINDEX 1
#  define PFD_MAIN_PLANE 0
#  define PFD_OVERLAY_PLANE 1
#  define PFD_UNDERLAY_PLANE (-1)

#  define PFD_DOUBLEBUFFER 0x00000001
#  define PFD_STEREO 0x00000002
#  define PFD_DRAW_TO_WINDOW 0x00000004
#  define PFD_DRAW_TO_BITMAP 0x00000008
#  define PFD_SUPPORT_GDI 0x00000010
#  define PFD_SUPPORT_OPENGL 0x00000020
#  define PFD_GENERIC_FORMAT 0x00000040
#  define PFD_NEED_PALETTE 0x00000080
#  define PFD_NEED_SYSTEM_PALETTE 0x00000100
#  define PFD_SWAP_EXCHANGE 0x00000200
#  define PFD_SWAP_COPY 0x00000400
#  define PFD_SWAP_LAYER_BUFFERS 0x00000800
#  define PFD_GENERIC_ACCELERATED 0x00001000
#  define PFD_SUPPORT_DIRECTDRAW 0x00002000
#  define PFD_DIRECT3D_ACCELERATED 0x00004000
#  define PFD_SUPPORT_COMPOSITION 0x00008000
#  define PFD_DEPTH_DONTCARE 0x20000000
#  define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#  define PFD_STEREO_DONTCARE 0x80000000

// ---------------------------------------------------------------------------
// WGL extension tokens (WGL_ARB_pixel_format, WGL_ARB_multisample,
// WGL_ARB_pbuffer, WGL_ARB_create_context).
#  define WGL_NUMBER_PIXEL_FORMATS_ARB 0x2000
#  define WGL_DRAW_TO_WINDOW_ARB 0x2001
#  define WGL_DRAW_TO_BITMAP_ARB 0x2002
#  define WGL_ACCELERATION_ARB 0x2003
#  define WGL_NEED_PALETTE_ARB 0x2004
#  define WGL_NEED_SYSTEM_PALETTE_ARB 0x2005
#  define WGL_SWAP_LAYER_BUFFERS_ARB 0x2006
#  define WGL_SWAP_METHOD_ARB 0x2007
#  define WGL_NUMBER_OVERLAYS_ARB 0x2008
#  define WGL_NUMBER_UNDERLAYS_ARB 0x2009
#  define WGL_TRANSPARENT_ARB 0x200A
#  define WGL_SHARE_DEPTH_ARB 0x200C
#  define WGL_SHARE_STENCIL_ARB 0x200D
#  define WGL_SHARE_ACCUM_ARB 0x200E
#  define WGL_SUPPORT_GDI_ARB 0x200F
#  define WGL_SUPPORT_OPENGL_ARB 0x2010
#  define WGL_DOUBLE_BUFFER_ARB 0x2011
#  define WGL_STEREO_ARB 0x2012
#  define WGL_PIXEL_TYPE_ARB 0x2013
#  define WGL_COLOR_BITS_ARB 0x2014
#  define WGL_RED_BITS_ARB 0x2015
#  define WGL_RED_SHIFT_ARB 0x2016
#  define WGL_GREEN_BITS_ARB 0x2017
#  define WGL_GREEN_SHIFT_ARB 0x2018
#  define WGL_BLUE_BITS_ARB 0x2019
#  define WGL_BLUE_SHIFT_ARB 0x201A
#  define WGL_ALPHA_BITS_ARB 0x201B
#  define WGL_ALPHA_SHIFT_ARB 0x201C
#  define WGL_ACCUM_BITS_ARB 0x201D
#  define WGL_ACCUM_RED_BITS_ARB 0x201E
#  define WGL_ACCUM_GREEN_BITS_ARB 0x201F
#  define WGL_ACCUM_BLUE_BITS_ARB 0x2020
#  define WGL_ACCUM_ALPHA_BITS_ARB 0x2021
#  define WGL_DEPTH_BITS_ARB 0x2022
#  define WGL_STENCIL_BITS_ARB 0x2023
#  define WGL_AUX_BUFFERS_ARB 0x2024
#  define WGL_NO_ACCELERATION_ARB 0x2025
#  define WGL_GENERIC_ACCELERATION_ARB 0x2026
#  define WGL_FULL_ACCELERATION_ARB 0x2027
#  define WGL_SWAP_EXCHANGE_ARB 0x2028
#  define WGL_SWAP_COPY_ARB 0x2029
#  define WGL_SWAP_UNDEFINED_ARB 0x202A
#  define WGL_TYPE_RGBA_ARB 0x202B
#  define WGL_TYPE_COLORINDEX_ARB 0x202C
#  define WGL_DRAW_TO_PBUFFER_ARB 0x202D
#  define WGL_MAX_PBUFFER_PIXELS_ARB 0x202E
#  define WGL_MAX_PBUFFER_WIDTH_ARB 0x202F
#  define WGL_MAX_PBUFFER_HEIGHT_ARB 0x2030
#  define WGL_PBUFFER_LARGEST_ARB 0x2033
#  define WGL_PBUFFER_WIDTH_ARB 0x2034
#  define WGL_PBUFFER_HEIGHT_ARB 0x2035
#  define WGL_PBUFFER_LOST_ARB 0x2036
#  define WGL_SAMPLE_BUFFERS_ARB 0x2041
#  define WGL_SAMPLES_ARB 0x2042
// WGL_ARB_create_context.
#  define WGL_CONTEXT_MAJOR_VERSION_ARB 0x2091
#  define WGL_CONTEXT_MINOR_VERSION_ARB 0x2092
#  define WGL_CONTEXT_LAYER_PLANE_ARB 0x2093
#  define WGL_CONTEXT_FLAGS_ARB 0x2094
#  define WGL_CONTEXT_DEBUG_BIT_ARB 0x0001
#  define WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB 0x0002
// WGL_ARB_create_context_profile.
#  define WGL_CONTEXT_PROFILE_MASK_ARB 0x9126
#  define WGL_CONTEXT_CORE_PROFILE_BIT_ARB 0x00000001
#  define WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB 0x00000002
// WGL_ARB_create_context_robustness.
#  define WGL_CONTEXT_ROBUST_ACCESS_BIT_ARB 0x00000004
#  define WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB 0x8256
#  define WGL_NO_RESET_NOTIFICATION_ARB 0x8261
#  define WGL_LOSE_CONTEXT_ON_RESET_ARB 0x8252
// WGL_ARB_create_context_no_error.
#  define WGL_CONTEXT_OPENGL_NO_ERROR_ARB 0x31B3
// WGL_ARB_framebuffer_sRGB.
#  define WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB 0x20A9

// Types of the WGL extension functions, reached only through
// wglGetProcAddress.
typedef const char*(WINAPI* PFNWGLGETEXTENSIONSSTRINGARBPROC)(HDC hdc);
typedef BOOL(WINAPI* PFNWGLCHOOSEPIXELFORMATARBPROC)(HDC hdc, const int* piAttribIList,
                                                     const FLOAT* pfAttribFList, UINT nMaxFormats,
                                                     int* piFormats, UINT* nNumFormats);
typedef HPBUFFERARB(WINAPI* PFNWGLCREATEPBUFFERARBPROC)(HDC hDC, int iPixelFormat, int iWidth, int iHeight,
                                                        const int* piAttribList);
typedef HDC(WINAPI* PFNWGLGETPBUFFERDCARBPROC)(HPBUFFERARB hPbuffer);
typedef int(WINAPI* PFNWGLRELEASEPBUFFERDCARBPROC)(HPBUFFERARB hPbuffer, HDC hDC);
typedef BOOL(WINAPI* PFNWGLDESTROYPBUFFERARBPROC)(HPBUFFERARB hPbuffer);
typedef BOOL(WINAPI* PFNWGLSWAPINTERVALEXTPROC)(int interval);
typedef HGLRC(WINAPI* PFNWGLCREATECONTEXTATTRIBSARBPROC)(HDC hDC, HGLRC hShareContext, const int* attribList);
typedef BOOL(WINAPI* PFNWGLGETPIXELFORMATATTRIBIVARBPROC)(HDC hdc, int iPixelFormat, int iLayerPlane,
                                                          UINT nAttributes, const int* piAttributes,
                                                          int* piValues);

// ---------------------------------------------------------------------------
// KERNEL32
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);  // null name only

// USER32
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc);
BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X,
                            int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam);
BOOL WINAPI DestroyWindow(HWND hWnd);
LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
HDC WINAPI GetDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);

// GDI32
int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
int WINAPI DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);
int WINAPI GetPixelFormat(HDC hdc);
BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
BOOL WINAPI SwapBuffers(HDC hdc);

// WGL
HGLRC WINAPI wglCreateContext(HDC hdc);
BOOL WINAPI wglDeleteContext(HGLRC hglrc);
BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc);
HGLRC WINAPI wglGetCurrentContext(void);
PROC WINAPI wglGetProcAddress(LPCSTR name);

// ---------------------------------------------------------------------------
// KERNEL32 and the loader.
void WINAPI Sleep(DWORD dwMilliseconds);

#  define DLL_PROCESS_DETACH 0
#  define DLL_PROCESS_ATTACH 1
#  define DLL_THREAD_ATTACH 2
#  define DLL_THREAD_DETACH 3
// The library's entry point, which the layer calls as the Windows loader calls
// a DLL's: with DLL_THREAD_DETACH on each thread that ends having used the
// layer, on that thread, before the layer lets go of the thread's state. The
// library defines it; without it (the layer's own tests) nothing is called.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// ---------------------------------------------------------------------------
// JAWT. JAWT_GetAWT, as <jawt.h> declares it, is the layer's own: it passes
// the call on to the libjawt.so of the JVM the process runs (found through
// java.home on the first call), so that nothing is linked with one JDK's
// copy. It answers JNI_FALSE when that JVM has no libjawt.so.
//
// The component's X window as a window handle:
namespace tavik_platform {
// The window handle standing for an X window of the display; the same window
// always gives the same handle, 0 gives null. Makes no X request.
HWND windowForXDrawable(unsigned long drawable);
// The same for the drawable of a JAWT_X11DrawingSurfaceInfo.
HWND windowFromX11DrawingSurfaceInfo(void* x11Info);
}  // namespace tavik_platform

// The window handle of a JAWT drawing surface, from its platformInfo (a
// JAWT_X11DrawingSurfaceInfo here). A null platformInfo gives null.
inline HWND windowFromDrawingSurfaceInfo(void* platformInfo) {
    if (platformInfo == nullptr) return nullptr;
    return tavik_platform::windowFromX11DrawingSurfaceInfo(platformInfo);
}

// ---------------------------------------------------------------------------
// The window system of the process: X11 (GLX) when a display opens, EGL (no
// display at all: Mesa's surfaceless or device platform) otherwise, chosen
// once, on the layer's first use.
//
// Asks for "x11" or "egl" (null or empty: whichever starts); taken only before
// the choice is made, ignored after.
void tavikRequestWindowSystem(const char* name);
// Makes the choice if it is not made yet: "x11", "egl", or null when neither
// starts.
const char* tavikWindowSystem();
// Why no window system started (null when one did), for the failures of
// whatever needed one.
const char* tavikWindowSystemFailure();
// The choice in words, for the debug build's note of it: what was taken, on
// what, and why not X where X was not. (Null on Windows: there is no choice.)
const char* tavikWindowSystemChoice();

#endif  // _WIN32
