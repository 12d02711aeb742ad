// The layer's connection, X error trapping, handles and test seams.
#include "platform/linux/layer.h"
#include "platform/seams.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace tavik_platform {

State& state()
{
    // Never destroyed: threads may still call in while the process exits.
    static State* s = new State;
    return *s;
}

// X errors.
//
// The layer installs one error handler of its own for the whole process when
// it opens its connection.  Errors of the layer's connection never leave it:
// inside a trap they are the trap's (the operation fails), outside one they
// are kept for takeServerNews().  Errors of every other connection (AWT's)
// are passed on to the handler that was installed before, so AWT keeps
// seeing exactly its own.  The hot operations therefore need no XSync: an
// error that a bind or a swap causes arrives later, on whichever thread next
// reads the connection, and is recorded instead of killing the process.
//
// XSetErrorHandler is process-wide and others call it too: AWT installs its
// handler when its toolkit starts, and GTK and Mesa install one briefly
// around requests of their own and restore the previous one.  A handler put
// over the layer's would receive the layer's errors, so keepErrorHandler()
// puts it back on top before each operation that may read the connection,
// passing other connections' errors to whatever it found there.  The
// handler found at installation stays as the last resort: a handler that
// itself passes errors on to the handler it replaced (AWT's does) leads back
// here, and the second visit goes to that last resort instead of round again.
namespace {

std::atomic<Display*> ownDisplay{nullptr};
std::atomic<XErrorHandler> passOn{nullptr};    // the handler found on top
std::atomic<XErrorHandler> lastResort{nullptr};  // the one found at installation
thread_local int passingOn = 0;

// Guards the error records below.  The handler runs with Xlib's lock of the
// layer's connection held and must not wait for the layer lock; no Xlib call
// is made while this one is held.
std::mutex errorMutex;
bool trapActive = false;
unsigned long trapFirstSerial = 0;
int trapError = 0;
std::vector<XErrorEvent> asyncPending;  // bounded, see below
long asyncCount = 0;
std::atomic<bool> asyncWaiting{false};
constexpr std::size_t maxPending = 256;

int layerErrorHandler(Display* d, XErrorEvent* e)
{
    if (d != nullptr && d == ownDisplay.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(errorMutex);
        if (trapActive && e->serial >= trapFirstSerial) {
            if (trapError == 0) trapError = e->error_code;
        } else {
            ++asyncCount;
            if (asyncPending.size() < maxPending) asyncPending.push_back(*e);
            asyncWaiting.store(true, std::memory_order_release);
        }
        return 0;
    }
    if (passingOn >= 2) return 0;
    XErrorHandler next = passingOn == 0 ? passOn.load() : lastResort.load();
    if (next == nullptr || next == layerErrorHandler) return 0;
    ++passingOn;
    int result = next(d, e);
    --passingOn;
    return result;
}

}  // namespace

void keepErrorHandler()
{
    if (ownDisplay.load(std::memory_order_relaxed) == nullptr) return;
    XErrorHandler top = XSetErrorHandler(layerErrorHandler);
    if (top != layerErrorHandler && top != nullptr) passOn.store(top);
}

Display* display(State& s)
{
    if (!s.displayTried) {
        s.displayTried = true;
        XInitThreads();
        s.display = XOpenDisplay(nullptr);
        if (s.display != nullptr) {
            s.screen = DefaultScreen(s.display);
            int errorBase = 0, eventBase = 0;
            if (glXQueryExtension(s.display, &errorBase, &eventBase)) s.glxErrorBase = errorBase;
            XErrorHandler previous = XSetErrorHandler(layerErrorHandler);
            lastResort.store(previous);
            passOn.store(previous);
            ownDisplay.store(s.display, std::memory_order_release);
        }
    }
    return s.display;
}

// GLX's own error numbers, counted from its error base (as in glxproto.h).
constexpr int glxBadDrawable = 2, glxBadPbuffer = 10, glxBadWindow = 12;

namespace {

void markGone(State& s, std::uintptr_t h, WindowObj& w)
{
    w.gone = true;
    auto it = s.foreignByXid.find(w.xwin);
    if (w.foreign && it != s.foreignByXid.end() && it->second == h) s.foreignByXid.erase(it);
}

void takeAsyncErrors(State& s)
{
    if (!asyncWaiting.load(std::memory_order_acquire)) return;
    std::vector<XErrorEvent> errors;
    {
        std::lock_guard<std::mutex> guard(errorMutex);
        errors.swap(asyncPending);
        s.asyncErrors = asyncCount;
        asyncWaiting.store(false, std::memory_order_relaxed);
    }
    for (const XErrorEvent& e : errors) {
        // Only these errors name the missing resource; others carry no
        // reliable resource id.
        int glx = e.error_code - s.glxErrorBase;
        bool missing = e.error_code == BadWindow || e.error_code == BadDrawable ||
                       (s.glxErrorBase >= 0 &&
                        (glx == glxBadDrawable || glx == glxBadWindow || glx == glxBadPbuffer));
        if (!missing || e.resourceid == 0) continue;
        for (auto& w : s.windows) {
            WindowObj& o = w.second;
            if (o.xwin == e.resourceid || o.child == e.resourceid || o.glxwin == e.resourceid)
                markGone(s, w.first, o);
        }
        for (auto& p : s.pbuffers)
            if (p.second.glx == e.resourceid) p.second.gone = true;
    }
}

// The coarse monotonic clock, which ticks every few milliseconds and is read
// without a system call.
long long coarseTick()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The structure events of the foreign windows whose format the layer set.
void takeEvents(State& s, bool read)
{
    Display* d = s.display;
    if (d == nullptr) return;
    if (!read && XQLength(d) == 0) return;  // a field read: no lock, no call
    if (read) {
        s.lastReadTick = coarseTick();
        // Errors that were waiting on the connection arrive with the read:
        // the layer's handler must get them.
        keepErrorHandler();
    }
    if (XEventsQueued(d, read ? QueuedAfterReading : QueuedAlready) == 0) return;
    while (XEventsQueued(d, QueuedAlready) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        auto it = s.foreignByXid.find(e.xany.window);
        if (it == s.foreignByXid.end()) continue;
        std::uintptr_t h = it->second;
        WindowObj& w = s.windows[h];
        if (e.type == ConfigureNotify && e.xconfigure.window == w.xwin) {
            w.width = e.xconfigure.width;
            w.height = e.xconfigure.height;
        } else if (e.type == DestroyNotify && e.xdestroywindow.window == w.xwin) {
            markGone(s, h, w);
        }
    }
}

}  // namespace

void takeServerNews(State& s, bool read)
{
    takeEvents(s, read);
    takeAsyncErrors(s);
}

void takeServerNewsThrottled(State& s)
{
    takeServerNews(s, coarseTick() != s.lastReadTick);
}

XErrorTrap::XErrorTrap(Display* d) : d_(d)
{
    keepErrorHandler();
    std::lock_guard<std::mutex> guard(errorMutex);
    trapActive = true;
    trapFirstSerial = NextRequest(d_);
    trapError = 0;
}

XErrorTrap::~XErrorTrap()
{
    std::lock_guard<std::mutex> guard(errorMutex);
    trapActive = false;
}

bool XErrorTrap::failed()
{
    XSync(d_, False);
    std::lock_guard<std::mutex> guard(errorMutex);
    return trapError != 0;
}

void XErrorTrap::clear()
{
    XSync(d_, False);
    std::lock_guard<std::mutex> guard(errorMutex);
    trapError = 0;
    trapFirstSerial = NextRequest(d_);
}

std::uintptr_t newHandle(State& s)
{
    std::uintptr_t h = s.nextHandle;
    s.nextHandle += 4;
    if (s.nextHandle == 0) s.nextHandle = 0x1000;
    return h;
}

WindowObj* findWindow(State& s, HWND h)
{
    auto it = s.windows.find(key(h));
    return it == s.windows.end() ? nullptr : &it->second;
}

DcObj* findDc(State& s, HDC h)
{
    auto it = s.dcs.find(key(h));
    return it == s.dcs.end() ? nullptr : &it->second;
}

ContextObj* findContext(State& s, HGLRC h)
{
    auto it = s.contexts.find(key(h));
    return it == s.contexts.end() ? nullptr : &it->second;
}

PbufferObj* findPbuffer(State& s, HPBUFFERARB h)
{
    auto it = s.pbuffers.find(key(h));
    return it == s.pbuffers.end() ? nullptr : &it->second;
}

void orphanDcsOf(State& s, std::uintptr_t window, std::uintptr_t pbuffer)
{
    for (auto it = s.dcs.begin(); it != s.dcs.end();) {
        bool mine = window != 0 ? it->second.window == window : it->second.pbuffer == pbuffer;
        if (mine) {
            ++s.orphanedDcs;
            it = s.dcs.erase(it);
        } else {
            ++it;
        }
    }
}

const char* intern(State& s, const std::string& text)
{
    return s.internedStrings.insert(text).first->c_str();
}

namespace {

// In the order of Op.
const char* const operationNames[opCount] = {
    "GetModuleHandleW", "RegisterClassExW", "UnregisterClassW", "CreateWindowExW",
    "DestroyWindow", "DefWindowProcW", "GetDC", "ReleaseDC", "ChoosePixelFormat",
    "DescribePixelFormat", "GetPixelFormat", "SetPixelFormat", "SwapBuffers",
    "wglCreateContext", "wglDeleteContext", "wglMakeCurrent", "wglGetCurrentContext",
    "wglGetProcAddress", "wglGetExtensionsStringARB", "wglChoosePixelFormatARB",
    "wglCreatePbufferARB", "wglGetPbufferDCARB", "wglReleasePbufferDCARB",
    "wglDestroyPbufferARB", "wglSwapIntervalEXT",
};

}  // namespace

Op operationNamed(const char* name)
{
    for (int i = 0; i < opCount; ++i)
        if (std::strcmp(name, operationNames[i]) == 0) return static_cast<Op>(i);
    return Op::count;
}

namespace {

void notePendingFailures(State& s)
{
    bool any = false;
    for (int f : s.failCountdown) any = any || f != 0;
    s.failurePending.store(any, std::memory_order_release);
}

}  // namespace

bool injectFailure(State& s, Op op)
{
    int i = static_cast<int>(op);
    s.calls[i].fetch_add(1, std::memory_order_relaxed);
    if (s.failCountdown[i] == 0 || --s.failCountdown[i] > 0) return false;
    notePendingFailures(s);
    return true;
}

bool countCall(State& s, Op op)
{
    if (s.failurePending.load(std::memory_order_acquire)) return false;
    s.calls[static_cast<int>(op)].fetch_add(1, std::memory_order_relaxed);
    return true;
}

// Holds (tavik_seam_hold), under a lock of their own: a held call waits
// without the layer lock, so that the calls of other threads go on.
namespace {

std::mutex holdMutex;
std::condition_variable holdEnded;
std::atomic<bool> holdInPlay{false};  // a hold is armed, or a call is held
Op holdArmed = Op::count;             // the operation whose next call is held
Op holdUntil = Op::count;
std::chrono::milliseconds holdTimeout{0};
bool holding = false;                 // a call is held now
std::thread::id holdingThread;
bool holdMet = false;                 // a call of holdUntil has returned since
long holdsMet = 0, holdsTimedOut = 0;

bool holdable(Op op)
{
    return op == Op::RegisterClassExW || op == Op::UnregisterClassW;
}

}  // namespace

HeldCall::HeldCall(Op op) : op_(op)
{
    if (!holdInPlay.load(std::memory_order_acquire)) return;
    std::unique_lock<std::mutex> lock(holdMutex);
    if (holdArmed != op || holding) return;
    holdArmed = Op::count;
    holding = true;
    holdingThread = std::this_thread::get_id();
    holdMet = false;
    bool met = holdEnded.wait_for(lock, holdTimeout, [] { return holdMet; });
    ++(met ? holdsMet : holdsTimedOut);
    holding = false;
    holdInPlay.store(holdArmed != Op::count, std::memory_order_release);
}

HeldCall::~HeldCall()
{
    if (!holdInPlay.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(holdMutex);
    if (holding && op_ == holdUntil && std::this_thread::get_id() != holdingThread) {
        holdMet = true;
        holdEnded.notify_all();
    }
}

}  // namespace tavik_platform

using namespace tavik_platform;

extern "C" {

long tavik_seam_counter(const char* name)
{
    if (name == nullptr) return -1;
    LayerLock lock;
    State& s = state();
    std::string n = name;
    if (n == "windows") {
        long count = 0;
        for (auto& w : s.windows)
            if (!w.second.foreign) ++count;
        return count;
    }
    if (n == "classes") return static_cast<long>(s.classes.size());
    if (n == "dcs" || n == "pbufferDCs") {
        long count = 0;
        for (auto& d : s.dcs)
            if ((d.second.pbuffer != 0) == (n == "pbufferDCs")) ++count;
        return count;
    }
    if (n == "contexts") return static_cast<long>(s.contexts.size());
    if (n == "pbuffers") return static_cast<long>(s.pbuffers.size());
    if (n == "orphanedDCs") return s.orphanedDcs;
    if (n == "asyncXErrors") {
        takeServerNews(s, false);
        return s.asyncErrors;
    }
    if (n == "held" || n == "holdsMet" || n == "holdsTimedOut") {
        std::lock_guard<std::mutex> guard(holdMutex);
        return n == "held" ? (holding ? 1 : 0) : n == "holdsMet" ? holdsMet : holdsTimedOut;
    }
    if (n.compare(0, 6, "calls:") == 0) {
        Op op = operationNamed(name + 6);
        return op == Op::count ? -1 : s.calls[static_cast<int>(op)].load();
    }
    return -1;
}

int tavik_seam_fail_nth(const char* op, int n)
{
    Op o = op == nullptr ? Op::count : operationNamed(op);
    if (o == Op::count) return 0;
    LayerLock lock;
    state().failCountdown[static_cast<int>(o)] = n <= 0 ? 0 : n;
    notePendingFailures(state());
    return 1;
}

void tavik_seam_hide_extension(const char* name)
{
    if (name == nullptr) return;
    LayerLock lock;
    state().hiddenExtensions.insert(name);
}

void tavik_seam_hide_proc(const char* name)
{
    if (name == nullptr) return;
    LayerLock lock;
    state().hiddenProcs.insert(name);
}

int tavik_seam_last_chooser_attribs(int* out, int max)
{
    LayerLock lock;
    State& s = state();
    if (!s.haveChooserAttribs) return -1;
    int n = static_cast<int>(s.chooserAttribs.size());
    for (int i = 0; i < n && i < max && out != nullptr; ++i) out[i] = s.chooserAttribs[i];
    return n;
}

int tavik_seam_last_descriptor(void* out40)
{
    LayerLock lock;
    State& s = state();
    if (!s.haveDescriptor) return 0;
    if (out40 != nullptr) std::memcpy(out40, &s.lastDescriptor, sizeof s.lastDescriptor);
    return 1;
}

void tavik_seam_set_next_handle(unsigned long value)
{
    LayerLock lock;
    std::uintptr_t v = value & ~static_cast<std::uintptr_t>(3);
    state().nextHandle = v < 0x100 ? 0x1000 : v;
}

int tavik_seam_hold(const char* op, const char* until_op, int timeout_ms)
{
    Op o = op == nullptr ? Op::count : operationNamed(op);
    Op until = until_op == nullptr ? Op::count : operationNamed(until_op);
    if (!holdable(o) || !holdable(until)) return 0;
    std::lock_guard<std::mutex> guard(holdMutex);
    holdArmed = o;
    holdUntil = until;
    holdTimeout = std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    holdInPlay.store(true, std::memory_order_release);
    return 1;
}

void tavik_seam_reset(void)
{
    {
        std::lock_guard<std::mutex> guard(holdMutex);
        holdArmed = Op::count;
        holdsMet = holdsTimedOut = 0;
        holdInPlay.store(holding, std::memory_order_release);
    }
    LayerLock lock;
    State& s = state();
    for (auto& c : s.calls) c.store(0, std::memory_order_relaxed);
    for (int& f : s.failCountdown) f = 0;
    notePendingFailures(s);
    s.hiddenExtensions.clear();
    s.hiddenProcs.clear();
    s.haveChooserAttribs = false;
    s.chooserAttribs.clear();
    s.haveDescriptor = false;
    s.orphanedDcs = 0;
    takeServerNews(s, false);
    {
        std::lock_guard<std::mutex> guard(errorMutex);
        asyncCount = 0;
    }
    s.asyncErrors = 0;
}

}  // extern "C"
