// Shared state of the X11/GLX window-system layer. Private to platform/linux
// and the layer's test seams (tests/seams/layer/seams.cpp).
//
// Everything lives in one State object behind one mutex. Every entry point
// takes the lock (LayerLock) for its whole duration, so the helpers below
// assume it is held; only wglGetCurrentContext, which reads nothing but the
// calling thread's binding, goes without it. All X requests go through the
// layer's own connection.
//
// The layer is built twice from the same sources: the library's own build,
// and a test build with TAVIK_LAYER_SEAMS defined, which adds the test seams
// of tests/seams/layer (call counters, fault injection, holds, recorders of
// what the choosers were given, hidden extension and function names). The
// hooks of the seams below keep the entry points the same in both builds; in
// the library's build they are constants that the compiler folds away, and
// the state only they use does not exist. Everything that includes this
// header must agree on TAVIK_LAYER_SEAMS (it changes State): the test build's
// target passes it on to whatever links it.
#pragma once

#include "platform/windows_api.h"

#include <GL/glx.h>
#include <jawt_md.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tavik_platform {

// One pixel format: a GLX framebuffer configuration usable for windows.
struct PixelFormat {
    GLXFBConfig config = nullptr;
    void* eglConfig = nullptr;  // in EGL mode, instead of config
    VisualID visualId = 0;
    int depth = 0;  // of the visual
    int red = 0, green = 0, blue = 0, alpha = 0;
    int redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    int accumRed = 0, accumGreen = 0, accumBlue = 0, accumAlpha = 0;
    int depthBits = 0, stencilBits = 0, auxBuffers = 0;
    int sampleBuffers = 0, samples = 0;
    bool doubleBuffer = false, stereo = false;
    bool srgb = false;       // GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB
    bool slow = false;       // GLX_SLOW_CONFIG
    bool toPbuffer = false;  // pbuffers of this format really render
    int maxPbufferWidth = 0, maxPbufferHeight = 0, maxPbufferPixels = 0;
    int colorBits() const { return red + green + blue; }
};

struct WindowObj {
    Window xwin = 0;
    bool foreign = false;    // not made by CreateWindowExW (an AWT window)
    bool gone = false;       // the X server reported the window or its GLX
                             // drawable missing; its DCs no longer work
    std::wstring className;  // lower case; own windows only
    int format = 0;          // 0 until SetPixelFormat
    Window child = 0;        // a child of the format's visual, when the
                             // window's own visual does not fit the format
    Colormap childColormap = 0;
    GLXWindow glxwin = 0;           // the GLX drawable rendered to
    std::uintptr_t eglSurface = 0;  // in EGL mode: the pbuffer surface standing for it
    int childWidth = 0, childHeight = 0;
    int width = 0, height = 0;  // last known size, once the format is set
    // The size Mesa gave the GLX window when it last looked at its X window's,
    // and whether it looks again before the next frame (see
    // drawableTakesWindowSize).
    int glWidth = 0, glHeight = 0;
    bool glLooksAgain = false;
};

struct DcObj {
    std::uintptr_t window = 0;   // owning window, or 0 for a pbuffer DC
    std::uintptr_t pbuffer = 0;  // owning pbuffer, or 0 for a window DC
};

struct ContextObj {
    GLXContext glx = nullptr;
    void* egl = nullptr;  // in EGL mode, instead of glx
    int format = 0;
    // Current on some thread. Set under the layer lock; cleared by the
    // owning thread when it unbinds, without the lock, once GLX has let the
    // context go (so whoever sees it clear may bind or delete the context).
    std::atomic<bool> owned{false};
    std::thread::id owner;
    GLXDrawable drawable = 0;     // what it is bound to while owned; set under the lock
                                  // before owned
    bool extensionsRead = false;  // the GL strings below are filled
    int glMajor = 0, glMinor = 0;
    std::set<std::string> glExtensions;
};

struct PbufferObj {
    GLXPbuffer glx = 0;
    std::uintptr_t eglSurface = 0;  // in EGL mode, instead of glx
    int format = 0;
    bool gone = false;  // the X server reported the GLX pbuffer missing
};

// The operations that count calls and can be made to fail (test build).
enum class Op {
    GetModuleHandleW,
    RegisterClassExW,
    UnregisterClassW,
    CreateWindowExW,
    DestroyWindow,
    DefWindowProcW,
    GetDC,
    ReleaseDC,
    ChoosePixelFormat,
    DescribePixelFormat,
    GetPixelFormat,
    SetPixelFormat,
    SwapBuffers,
    wglCreateContext,
    wglDeleteContext,
    wglMakeCurrent,
    wglGetCurrentContext,
    wglGetProcAddress,
    wglGetExtensionsStringARB,
    wglChoosePixelFormatARB,
    wglCreatePbufferARB,
    wglGetPbufferDCARB,
    wglReleasePbufferDCARB,
    wglDestroyPbufferARB,
    wglSwapIntervalEXT,
    count
};
constexpr int opCount = static_cast<int>(Op::count);

struct ClassObj {
    HINSTANCE instance = nullptr;
    ATOM atom = 0;
    int windows = 0;
};

// The window system the layer runs on, chosen once per process (egl.cpp).
enum class Backend { none, x11, egl };

struct State {
    std::mutex mutex;
    Display* display = nullptr;
    bool displayTried = false;
    bool backendChosen = false;
    Backend backend = Backend::none;
    std::string backendRequest;  // "x11", "egl" or empty, as the program asked
    std::string backendFailure;  // why no window system started (or why X did not)
    int screen = 0;

    std::uintptr_t nextHandle = 0x1000;
    std::map<std::uintptr_t, WindowObj> windows;
    std::map<unsigned long, std::uintptr_t> foreignByXid;
    std::map<std::uintptr_t, DcObj> dcs;
    std::map<std::uintptr_t, ContextObj> contexts;
    std::map<std::uintptr_t, PbufferObj> pbuffers;
    std::map<std::wstring, ClassObj> classes;
    ATOM nextAtom = 0xC000;

    bool formatsBuilt = false;
    std::vector<PixelFormat> formats;  // index i is format i + 1
    std::string glxServerExtensions;
    std::string glxExtensions;

    int glxErrorBase = -1;        // first GLX error code, -1 without GLX
    long long lastReadTick = -1;  // the coarse clock when the connection was last read
    std::set<std::string> internedStrings;

#ifdef TAVIK_LAYER_SEAMS
    // What the test seams count, record and change.
    std::atomic<long> calls[opCount] = {};
    int failCountdown[opCount] = {};          // 0: no failure pending
    std::atomic<bool> failurePending{false};  // some failCountdown is not 0
    std::set<std::string> hiddenExtensions;
    std::set<std::string> hiddenProcs;
    bool haveChooserAttribs = false;
    std::vector<int> chooserAttribs;
    bool haveDescriptor = false;
    PIXELFORMATDESCRIPTOR lastDescriptor{};
    long orphanedDcs = 0;                         // DCs still held when their window or pbuffer went
    bool swapControlOffered = false;              // offered where the server has none
    std::map<std::uintptr_t, int> swapIntervals;  // set by wglSwapIntervalEXT, by context
    std::string eglLibrary = "libEGL.so.1";       // what the EGL side opens
#endif
};

State& state();

// The layer lock: taken by every entry point.
struct LayerLock {
    std::unique_lock<std::mutex> lock;
    LayerLock() : lock(state().mutex) {}
};

// The hooks of the test seams in the entry points.
#ifdef TAVIK_LAYER_SEAMS

// Counts a call of op and tells whether fault injection makes it fail.
// Takes the layer lock held.
bool injectFailure(State& s, Op op);
// Without the layer lock: counts the call and returns true when no failure
// is pending for any operation; otherwise counts nothing and returns false,
// and the caller takes the lock and calls injectFailure.
bool countCall(State& s, Op op);

// Whether a test has hidden an extension or a function name.
inline bool extensionHidden(const State& s, const std::string& name) {
    return s.hiddenExtensions.count(name) != 0;
}
inline bool procHidden(const State& s, const std::string& name) { return s.hiddenProcs.count(name) != 0; }

// Keep what the choosers were given, for tavik_seam_last_descriptor and
// tavik_seam_last_chooser_attribs.
void recordDescriptor(State& s, const PIXELFORMATDESCRIPTOR* pfd);
void recordChooserAttribs(State& s, const int* attribs);

// A DC still held when its window or pbuffer went.
inline void noteOrphanedDc(State& s) { ++s.orphanedDcs; }

// Whether a test offers swap control where the server has none: the
// intervals are then only recorded. The record of the interval a context was
// given, for tavik_seam_swap_interval.
inline bool swapControlOffered(const State& s) { return s.swapControlOffered; }
inline void recordSwapInterval(State& s, std::uintptr_t context, int interval) {
    s.swapIntervals[context] = interval;
}
// The EGL library the EGL side opens: a test may name another (or a missing one).
inline const char* eglLibraryName(const State& s) { return s.eglLibrary.c_str(); }

// A call of an operation that a test may hold (tavik_seam_hold): made first
// in the entry point, before the layer lock, it waits there when the hold is
// armed for this call, and on leaving it tells a call held on another thread
// that this one has returned. One atomic load while no hold is in play.
class HeldCall {
public:
    explicit HeldCall(Op op);
    ~HeldCall();
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;

private:
    Op op_;
};

// The X errors of the layer's requests that arrived outside traps since the
// last reset (core.cpp), and their reset.
long asyncErrorCount();
void resetAsyncErrorCount();

#else  // the library's build: no seams

inline bool injectFailure(State&, Op) { return false; }
inline bool countCall(State&, Op) { return true; }
inline bool extensionHidden(const State&, const std::string&) { return false; }
inline bool procHidden(const State&, const std::string&) { return false; }
inline void recordDescriptor(State&, const PIXELFORMATDESCRIPTOR*) {}
inline void recordChooserAttribs(State&, const int*) {}
inline void noteOrphanedDc(State&) {}
inline bool swapControlOffered(const State&) { return false; }
inline void recordSwapInterval(State&, std::uintptr_t, int) {}
inline const char* eglLibraryName(const State&) { return "libEGL.so.1"; }
class HeldCall {
public:
    explicit HeldCall(Op) {}
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;
};

#endif  // TAVIK_LAYER_SEAMS

// The layer's X connection, opened on first use; null when there is none
// (and always in EGL mode). Opening it installs the layer's X error handler
// (see core.cpp).
Display* display(State& s);
// Opens the connection and installs the handler; false when no display
// opens. Called once, by chooseBackend.
bool openXDisplay(State& s);

// The window system (egl.cpp): X11 when the program does not ask for EGL and
// a display opens, EGL when it does not ask for X11 and EGL starts; none
// otherwise, with the reason in backendFailure. Chosen on the layer's first
// use, once per process.
void chooseBackend(State& s);
// Whether the layer runs on EGL; chooses first.
bool eglMode(State& s);
const char* eglPlatformName();  // "surfaceless" or "device", in EGL mode

// The EGL side (egl.cpp), in EGL mode only. Surfaces are EGL pbuffer
// surfaces, as integers; 0 for none.
void buildEglFormats(State& s);
std::uintptr_t createEglSurface(const PixelFormat& f, int width, int height);
void destroyEglSurface(std::uintptr_t surface);
// A context for f sharing objects with share (or none), with the attributes
// of WGL_ARB_create_context (null for none); null when EGL refuses, or for an
// attribute EGL has no name for.
void* createEglContext(const PixelFormat& f, void* share, const int* wglAttributes);
void destroyEglContext(void* context);
// Binds context to surface on the calling thread; a null context unbinds.
bool bindEgl(std::uintptr_t surface, void* context);
void swapEgl(std::uintptr_t surface);
PROC eglProc(const char* name);

// Puts the layer's error handler back on top when other code has installed
// its own since; cheap (no X request).
void keepErrorHandler();

// Takes in what the server has told the layer since the last call: X errors
// of the layer's requests that arrived outside traps, and the structure
// events of foreign windows with a format (their size, their end). A window,
// GLX window or pbuffer the server reports missing is marked gone; a foreign
// window that is gone forgets its X id, which a new window may get. With
// read, first puts the layer's error handler back on top and reads what the
// connection has received (no request, one system call); without, takes only
// what earlier reads brought in, which costs nothing when there is nothing.
// Entry points that use drawables call it first.
void takeServerNews(State& s, bool read);
// takeServerNews for binds, which come too often to read the connection each
// time (the read costs about as much as the bind): reads when the coarse
// clock has ticked (every few milliseconds) since the connection was last
// read, and otherwise takes only what earlier reads brought in. News that
// has arrived is thus taken in at most one tick late, at the cost of a clock
// read (no system call).
void takeServerNewsThrottled(State& s);

// Errors of the layer's requests made while a trap lives are the trap's.
// failed() syncs first, so it sees every error of the requests made so far;
// only operations whose result must be known at once use a trap. Errors
// after the trap has ended are asynchronous ones.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* d);
    ~XErrorTrap();
    bool failed();
    void clear();  // forget the errors seen so far
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    Display* d_;
};

std::uintptr_t newHandle(State& s);
template <class H>
std::uintptr_t key(H h) {
    return reinterpret_cast<std::uintptr_t>(h);
}
template <class H>
H handle(std::uintptr_t v) {
    return reinterpret_cast<H>(v);
}

// The object a handle names in one of State's tables (windows, dcs,
// contexts, pbuffers), or null when the table has no such handle.
template <class Object, class H>
Object* findObject(std::map<std::uintptr_t, Object>& table, H h) {
    auto it = table.find(key(h));
    return it == table.end() ? nullptr : &it->second;
}

// Pixel formats (pixel_formats.cpp).
const std::vector<PixelFormat>& formats(State& s);
const PixelFormat* formatAt(State& s, int index);  // 1-based, null if invalid
void describe(const PixelFormat& f, PIXELFORMATDESCRIPTOR& pfd);
// The format a DC carries: the window's or the pbuffer's, 0 for none.
int formatOfDc(State& s, const DcObj& dc);
// What a DC draws to, from one look-up: its format (0 for none), GLX
// drawable (0 for none), whether that is gone, and its window (null for a
// pbuffer DC or a window that is no more).
struct Surface {
    int format = 0;
    GLXDrawable drawable = 0;
    bool gone = false;
    WindowObj* window = nullptr;
};
Surface surfaceOfDc(State& s, const DcObj& dc);
// Keeps a window's format child the size of the window, as its structure
// events tell; false when they say the window is gone.
bool followWindowSize(State& s, WindowObj& w);
// Makes the GLX window of a window that a context is about to be bound to
// have the window's size, as a window's drawable does under WGL; false when
// the window is gone. Called on binds that bind anew, never by a context
// that is current; see pixel_formats.cpp for when Mesa looks at the size.
bool drawableTakesWindowSize(State& s, WindowObj& w);
// Whether what a DC draws to is still there, as far as the server's news
// tell: a window by followWindowSize (which keeps its format child in step on
// the way), a pbuffer by its record. The one test of binds and swaps.
bool surfaceLives(State& s, const Surface& surface);

// Whether a space-separated list holds word (wgl.cpp).
bool hasWord(const std::string& list, const std::string& word);

// WGL extensions as this display offers them, less the hidden ones.
bool wglExtensionOffered(State& s, const std::string& name);
const char* intern(State& s, const std::string& text);

// The WGL extension functions, reached through wglGetProcAddress: the
// extensions string, swap interval and context attributes (wgl.cpp), the chooser and the
// attribute query (pixel_formats.cpp) and the pbuffers (pbuffers.cpp).
const char* WINAPI getExtensionsStringARB(HDC hdc);
BOOL WINAPI choosePixelFormatARB(HDC hdc, const int* iAttribs, const FLOAT* fAttribs, UINT maxFormats,
                                 int* formats, UINT* numFormats);
HPBUFFERARB WINAPI createPbufferARB(HDC hdc, int format, int width, int height, const int* attribs);
HDC WINAPI getPbufferDCARB(HPBUFFERARB pbuffer);
int WINAPI releasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc);
BOOL WINAPI destroyPbufferARB(HPBUFFERARB pbuffer);
BOOL WINAPI swapIntervalEXT(int interval);
HGLRC WINAPI createContextAttribsARB(HDC hdc, HGLRC share, const int* attributes);
BOOL WINAPI getPixelFormatAttribivARB(HDC hdc, int format, int layer, UINT count, const int* attributes,
                                      int* values);

// Releases a destroyed window's or pbuffer's DCs.
void orphanDcsOf(State& s, std::uintptr_t window, std::uintptr_t pbuffer);

}  // namespace tavik_platform
