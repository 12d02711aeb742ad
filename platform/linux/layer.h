// Shared state of the X11/GLX window-system layer.  Private to platform/linux.
//
// Everything lives in one State object behind one mutex.  Every entry point
// takes the lock (LayerLock) for its whole duration, so the helpers below
// assume it is held.  All X requests go through the layer's own connection.
#ifndef TAVIK_PLATFORM_LINUX_LAYER_H
#define TAVIK_PLATFORM_LINUX_LAYER_H

#include "platform/windows_api.h"

#include <GL/glx.h>
#include <jawt_md.h>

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
    VisualID visualId = 0;
    int depth = 0;  // of the visual
    int red = 0, green = 0, blue = 0, alpha = 0;
    int redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    int accumRed = 0, accumGreen = 0, accumBlue = 0, accumAlpha = 0;
    int depthBits = 0, stencilBits = 0, auxBuffers = 0;
    int sampleBuffers = 0, samples = 0;
    bool doubleBuffer = false, stereo = false;
    bool slow = false;      // GLX_SLOW_CONFIG
    bool toPbuffer = false; // pbuffers of this format really render
    int maxPbufferWidth = 0, maxPbufferHeight = 0, maxPbufferPixels = 0;
    int colorBits() const { return red + green + blue; }
};

struct WindowObj {
    Window xwin = 0;
    bool foreign = false;     // not made by CreateWindowExW (an AWT window)
    std::wstring className;   // lower case; own windows only
    int format = 0;           // 0 until SetPixelFormat
    Window child = 0;         // a child of the format's visual, when the
                              // window's own visual does not fit the format
    Colormap childColormap = 0;
    GLXWindow glxwin = 0;     // the GLX drawable rendered to
    int childWidth = 0, childHeight = 0;
};

struct DcObj {
    std::uintptr_t window = 0;   // owning window, or 0 for a pbuffer DC
    std::uintptr_t pbuffer = 0;  // owning pbuffer, or 0 for a window DC
};

struct ContextObj {
    GLXContext glx = nullptr;
    int format = 0;
    bool owned = false;          // current on some thread
    std::thread::id owner;
    bool extensionsRead = false; // the GL strings below are filled
    int glMajor = 0, glMinor = 0;
    std::set<std::string> glExtensions;
};

struct PbufferObj {
    GLXPbuffer glx = 0;
    int format = 0;
};

struct ClassObj {
    HINSTANCE instance = nullptr;
    ATOM atom = 0;
    int windows = 0;
};

struct State {
    std::mutex mutex;
    Display* display = nullptr;
    bool displayTried = false;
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

    // Test seams.
    std::map<std::string, long> calls;
    std::map<std::string, int> failCountdown;
    std::set<std::string> hiddenExtensions;
    std::set<std::string> hiddenProcs;
    bool haveChooserAttribs = false;
    std::vector<int> chooserAttribs;
    bool haveDescriptor = false;
    PIXELFORMATDESCRIPTOR lastDescriptor{};
    long orphanedDcs = 0;
    std::set<std::string> internedStrings;
};

State& state();

// The layer lock: taken by every entry point.
struct LayerLock {
    std::unique_lock<std::mutex> lock;
    LayerLock() : lock(state().mutex) {}
};

// Counts a call of op and tells whether fault injection makes it fail.
bool injectFailure(State& s, const char* op);
bool isKnownOperation(const std::string& op);

// The layer's X connection, opened on first use; null when there is none.
Display* display(State& s);

// Traps X errors of the layer's connection for the life of the object and
// restores the previous handler afterwards.  failed() syncs first, so it sees
// every error of the requests made so far.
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
    int (*previous_)(Display*, XErrorEvent*);
    unsigned long syncedAt_;  // NextRequest() at the last sync
};

std::uintptr_t newHandle(State& s);
template <class H> std::uintptr_t key(H h) { return reinterpret_cast<std::uintptr_t>(h); }
template <class H> H handle(std::uintptr_t v) { return reinterpret_cast<H>(v); }

WindowObj* findWindow(State& s, HWND h);
DcObj* findDc(State& s, HDC h);
ContextObj* findContext(State& s, HGLRC h);
PbufferObj* findPbuffer(State& s, HPBUFFERARB h);

// Pixel formats (pixel_formats.cpp).
const std::vector<PixelFormat>& formats(State& s);
const PixelFormat* formatAt(State& s, int index);  // 1-based, null if invalid
void describe(const PixelFormat& f, PIXELFORMATDESCRIPTOR& pfd);
// The format a DC carries: the window's or the pbuffer's, 0 for none.
int formatOfDc(State& s, const DcObj& dc);
// The GLX drawable behind a DC, 0 when it has none yet.
GLXDrawable drawableOfDc(State& s, const DcObj& dc);
// Keeps a window's format child the size of the window.
void followWindowSize(State& s, WindowObj& w);

// WGL extensions as this display offers them, less the hidden ones.
bool wglExtensionOffered(State& s, const std::string& name);
const char* intern(State& s, const std::string& text);

// The WGL extension functions, reached through wglGetProcAddress.
const char* WINAPI getExtensionsStringARB(HDC hdc);
BOOL WINAPI choosePixelFormatARB(HDC hdc, const int* iAttribs, const FLOAT* fAttribs,
                                 UINT maxFormats, int* formats, UINT* numFormats);
HPBUFFERARB WINAPI createPbufferARB(HDC hdc, int format, int width, int height, const int* attribs);
HDC WINAPI getPbufferDCARB(HPBUFFERARB pbuffer);
int WINAPI releasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc);
BOOL WINAPI destroyPbufferARB(HPBUFFERARB pbuffer);
BOOL WINAPI swapIntervalEXT(int interval);

// Releases a destroyed window's or pbuffer's DCs.
void orphanDcsOf(State& s, std::uintptr_t window, std::uintptr_t pbuffer);

}  // namespace tavik_platform

#endif  // TAVIK_PLATFORM_LINUX_LAYER_H
