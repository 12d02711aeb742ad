// The native side of one tavik.OpenGL object, the hidden window that probing builds its
// throw-away contexts on, and the lookup of an AWT component's native window.
#pragma once

#include "context/diagnostics.h"
#include "context/threads.h"
#include "platform/windows_api.h"

#include <jni.h>

#include <memory>
#include <string>

namespace tavik {

// Raised by a failing window-system step. The natives that catch it report failure to Java by
// their result alone; in the debug build it carries why, which they log.
struct WindowSystemFailure {
    std::string why;  // empty in the product build
};

[[noreturn]] inline void fail() { throw WindowSystemFailure{}; }

// Raises WindowSystemFailure carrying why() in the debug build; why is not called in the
// product build.
template <class Why>
[[noreturn]] void failBecause(Why&& why) {
    if constexpr (debugBuild) throw WindowSystemFailure{why()};
    throw WindowSystemFailure{};
}

struct DummyWindow;

// What a context got, read from its pixel format and from GL once it is made: the bits of each
// buffer, the samples per pixel, whether the format is sRGB-capable and double-buffered, and
// the version, profile mask, flags and reset strategy GL reports (0 where the version has no
// such query: the profile before 3.2, the flags before 3.0, the strategy before 4.5).
struct GrantedFormat {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0, samples = 0;
    bool srgb = false, doubleBuffer = false;
    int major = 0, minor = 0, profileMask = 0, contextFlags = 0, resetStrategy = 0;
};

// What a program asks of a context beyond its pixel format, as WGL_ARB_create_context and its
// kin take it: a version (0.0 for the driver's default), a profile mask (0 for none), the
// flags, a reset strategy (0 for none asked), no-error, and a context to share objects with.
// A request asking none of it (plain()) is made as wglCreateContext makes a context.
struct ContextAttributes {
    int major = 0, minor = 0;
    int profileMask = 0;    // WGL_CONTEXT_CORE_PROFILE_BIT_ARB or _COMPATIBILITY_PROFILE_BIT_ARB
    int flags = 0;          // WGL_CONTEXT_DEBUG_BIT_ARB, _FORWARD_COMPATIBLE_BIT_ARB, _ROBUST_ACCESS_BIT_ARB
    int resetStrategy = 0;  // WGL_LOSE_CONTEXT_ON_RESET_ARB or WGL_NO_RESET_NOTIFICATION_ARB
    bool noError = false;
    HGLRC share = nullptr;

    bool plain() const {
        return major == 0 && minor == 0 && profileMask == 0 && flags == 0 && resetStrategy == 0 && !noError &&
               share == nullptr;
    }
    // "OpenGL 3.3 core, forward-compatible, debug, sharing": the request as the notes name it.
    std::string describe() const;
};

// How a context is made past the pixel format: with createAttribs (null where the driver has no
// WGL_ARB_create_context), the attributes asked for, and in the debug build whether to add the
// debug flag (where the driver has KHR_debug), falling back to the context without it.
struct ContextMaking {
    PFNWGLCREATECONTEXTATTRIBSARBPROC createAttribs = nullptr;
    ContextAttributes attributes;
    bool addDebug = false;
};

// One WGL context tied to one window, that window's DC and one pixel format; it can be pointed
// at other DCs of the same pixel format. Owns glContext and windowDC; the window belongs to AWT,
// to a DummyWindow of the caller's or to ownWindow, and a currentDC other than windowDC to
// whoever prepared it.
struct NativeContext {
    HWND window;
    HDC windowDC;
    HGLRC glContext;
    HDC currentDC;
    int pixelFormat;  // -1 until chosen
    PIXELFORMATDESCRIPTOR pixelFormatDescriptor;
    // The canvas the context was made on and the AWT peer it had then (global references, held
    // from keepCanvas to dropJavaReferences; the peer null where it cannot be read).
    jobject canvas = nullptr;
    jobject canvasPeer = nullptr;
    HoldingThread holder;
    // The hidden window of a context made with no canvas, which goes with the context: it is
    // destroyed after the destructor has deleted the context and given windowDC back. Null for
    // a context on a window of someone else's.
    std::unique_ptr<DummyWindow> ownWindow;
    // Whether the context was made as a debug context (WGL_CONTEXT_DEBUG_BIT_ARB).
    bool debugContext = false;
    // What it was made with: the attributes granted (the share context left out) and whether
    // its pixel format was asked to be sRGB-capable.
    ContextAttributes attributes;
    bool srgb = false;
    // What it got, as recordGrantedFormat read it.
    GrantedFormat granted;

    // Builds the context on window. A window that has a pixel format already keeps it: the
    // context takes that format when it has at least the colour, depth and stencil bits asked
    // for, and raises otherwise. A window without one gets the format chosen with chooser when
    // it is given (samples per pixel asked for, and an sRGB-capable one with srgb) or with
    // ChoosePixelFormat otherwise (samples unused; srgb raises). The context is made as making
    // says: with its attributes through createAttribs (which must be there unless they are
    // plain), the debug flag added first where addDebug says so and dropped when that is
    // refused; a plain request without addDebug is made with wglCreateContext. Raises
    // WindowSystemFailure, having given windowDC back; a pixel format set on the window stays
    // there.
    NativeContext(HWND window, int red, int green, int blue, int depth, int stencil, int samples,
                  PFNWGLCHOOSEPIXELFORMATARBPROC chooser, const ContextMaking& making = {},
                  bool srgb = false);
    // Makes the context not current if it is current on this thread, deletes it (unless
    // deleteContext has) and gives windowDC back, then destroys ownWindow, if any. Any other
    // window and a selected foreign DC are left alone.
    ~NativeContext();
    NativeContext(const NativeContext&) = delete;
    NativeContext& operator=(const NativeContext&) = delete;

    bool isCurrent() const { return wglGetCurrentContext() == glContext; }

    // Makes the context not current if it is current on this thread and deletes it, leaving
    // glContext null; windowDC stays for the destructor. False when WGL refuses, as it does while
    // the context is current on another thread: the context is then untouched and still usable.
    bool deleteContext();

    // Makes the context current on this thread, bound to currentDC; true when it is.
    bool attach();
    // Makes no context current on this thread if this one is; another context stays current.
    void detach();
    // Makes dc (windowDC for null) the currentDC and, when the context is current on this
    // thread, rebinds it; false only when that rebinding fails (currentDC keeps dc all the same).
    bool selectSurface(HDC dc);
    // Falls back to windowDC if dc is currentDC (rebinding when current here), then gives dc
    // back to window.
    void dropSurface(HDC dc, HWND window);
    // A DC of another window with this context's pixel format. Raises WindowSystemFailure,
    // having given the DC back, when the window refuses the format.
    HDC prepareWindowSurface(HWND window) const;

    // Remembers canvas, the component whose window the context was made on, and its AWT peer.
    void keepCanvas(JNIEnv* env, jobject canvas);
    // Whether AWT has taken the canvas's window away since: the component has no peer now, or
    // another one (removed and added again). Asks AWT nothing but the component's peer field,
    // which AWT clears before it destroys the window, so this holds from the first moment of
    // removeNotify on, before the window system has heard of it.
    bool canvasWindowGone(JNIEnv* env) const;
    // Drops the references to the canvas, its peer and the holding thread.
    void dropJavaReferences(JNIEnv* env);

    // Reads granted from the pixel format and GL's state; the context must be current on this
    // thread, bound to windowDC. Raises nothing and leaves no GL error behind.
    void recordGrantedFormat();
};

// A hidden pop-up window of the library's own class, with its DC. The class is registered while
// at least one DummyWindow lives; the count and the registration are guarded by one lock, so
// DummyWindows may come and go on several threads at once.
struct DummyWindow {
    HWND window;
    HDC dc;

    // Raises WindowSystemFailure, having undone what it did (count, class, window).
    DummyWindow();
    ~DummyWindow();
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;
};

// The native window of an AWT component, or null when there is none to be had (a null or
// lightweight component, no JAWT, no drawing surface, a lock error, no drawing-surface
// information). Asks the component whether it is lightweight before JAWT is asked anything.
// Holds the AWT lock only while it looks, and leaves it unlocked. In the debug build, when why
// is given, a null result leaves there why there is no window.
HWND findComponentWindow(JNIEnv* env, jobject component, std::string* why = nullptr);

}  // namespace tavik
