// The layer's connection, X error trapping and handles.
#include "platform/linux/layer.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <vector>

namespace tavik_platform {

State& state() {
    // Never destroyed: threads may still call in while the process exits.
    static State* s = new State;
    return *s;
}

// X errors.
//
// The layer installs one error handler of its own for the whole process when
// it opens its connection. Errors of the layer's connection never leave it:
// inside a trap they are the trap's (the operation fails), outside one they
// are kept for takeServerNews(). Errors of every other connection (AWT's)
// are passed on to the handler that was installed before, so AWT keeps
// seeing exactly its own. The hot operations therefore need no XSync: an
// error that a bind or a swap causes arrives later, on whichever thread next
// reads the connection, and is recorded instead of killing the process.
//
// XSetErrorHandler is process-wide and others call it too: AWT installs its
// handler when its toolkit starts, and GTK and Mesa install one briefly
// around requests of their own and restore the previous one. A handler put
// over the layer's would receive the layer's errors, so keepErrorHandler()
// puts it back on top before each operation that may read the connection,
// passing other connections' errors to whatever it found there. The
// handler found at installation stays as the last resort: a handler that
// itself passes errors on to the handler it replaced (AWT's does) leads back
// here, and the second visit goes to that last resort instead of round again.
namespace {

std::atomic<Display*> ownDisplay{nullptr};
std::atomic<XErrorHandler> passOn{nullptr};      // the handler found on top
std::atomic<XErrorHandler> lastResort{nullptr};  // the one found at installation
thread_local int passingOn = 0;

// Guards the error records below. The handler runs with Xlib's lock of the
// layer's connection held and must not wait for the layer lock; no Xlib call
// is made while this one is held.
std::mutex errorMutex;
bool trapActive = false;
unsigned long trapFirstSerial = 0;
int trapError = 0;
std::vector<XErrorEvent> asyncPending;  // bounded, see below
std::atomic<bool> asyncWaiting{false};
#ifdef TAVIK_LAYER_SEAMS
long asyncCount = 0;  // since the last reset
#endif
constexpr std::size_t maxPending = 256;

int layerErrorHandler(Display* d, XErrorEvent* e) {
    if (d != nullptr && d == ownDisplay.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(errorMutex);
        if (trapActive && e->serial >= trapFirstSerial) {
            if (trapError == 0) trapError = e->error_code;
        } else {
#ifdef TAVIK_LAYER_SEAMS
            ++asyncCount;
#endif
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

#ifdef TAVIK_LAYER_SEAMS
long asyncErrorCount() {
    std::lock_guard<std::mutex> guard(errorMutex);
    return asyncCount;
}

void resetAsyncErrorCount() {
    std::lock_guard<std::mutex> guard(errorMutex);
    asyncCount = 0;
}
#endif

void keepErrorHandler() {
    if (ownDisplay.load(std::memory_order_relaxed) == nullptr) return;
    XErrorHandler top = XSetErrorHandler(layerErrorHandler);
    if (top != layerErrorHandler && top != nullptr) passOn.store(top);
}

Display* display(State& s) {
    chooseBackend(s);
    return s.display;
}

bool openXDisplay(State& s) {
    if (s.displayTried) return s.display != nullptr;
    s.displayTried = true;
    XInitThreads();
    s.display = XOpenDisplay(nullptr);
    if (s.display == nullptr) return false;
    s.screen = DefaultScreen(s.display);
    int errorBase = 0, eventBase = 0;
    if (glXQueryExtension(s.display, &errorBase, &eventBase)) s.glxErrorBase = errorBase;
    XErrorHandler previous = XSetErrorHandler(layerErrorHandler);
    lastResort.store(previous);
    passOn.store(previous);
    ownDisplay.store(s.display, std::memory_order_release);
    return true;
}

// GLX's own error numbers, counted from its error base (as in glxproto.h).
constexpr int glxBadDrawable = 2, glxBadPbuffer = 10, glxBadWindow = 12;

namespace {

void markGone(State& s, std::uintptr_t h, WindowObj& w) {
    w.gone = true;
    auto it = s.foreignByXid.find(w.xwin);
    if (w.foreign && it != s.foreignByXid.end() && it->second == h) s.foreignByXid.erase(it);
}

void takeAsyncErrors(State& s) {
    if (!asyncWaiting.load(std::memory_order_acquire)) return;
    std::vector<XErrorEvent> errors;
    {
        std::lock_guard<std::mutex> guard(errorMutex);
        errors.swap(asyncPending);
        asyncWaiting.store(false, std::memory_order_relaxed);
    }
    for (const XErrorEvent& e : errors) {
        // Only these errors name the missing resource; others carry no
        // reliable resource id.
        int glx = e.error_code - s.glxErrorBase;
        bool missing =
            e.error_code == BadWindow || e.error_code == BadDrawable ||
            (s.glxErrorBase >= 0 && (glx == glxBadDrawable || glx == glxBadWindow || glx == glxBadPbuffer));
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
long long coarseTick() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The structure events of the foreign windows whose format the layer set.
void takeEvents(State& s, bool read) {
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

void takeServerNews(State& s, bool read) {
    takeEvents(s, read);
    takeAsyncErrors(s);
}

void takeServerNewsThrottled(State& s) { takeServerNews(s, coarseTick() != s.lastReadTick); }

XErrorTrap::XErrorTrap(Display* d) : d_(d) {
    keepErrorHandler();
    std::lock_guard<std::mutex> guard(errorMutex);
    trapActive = true;
    trapFirstSerial = NextRequest(d_);
    trapError = 0;
}

XErrorTrap::~XErrorTrap() {
    std::lock_guard<std::mutex> guard(errorMutex);
    trapActive = false;
}

bool XErrorTrap::failed() {
    XSync(d_, False);
    std::lock_guard<std::mutex> guard(errorMutex);
    return trapError != 0;
}

void XErrorTrap::clear() {
    XSync(d_, False);
    std::lock_guard<std::mutex> guard(errorMutex);
    trapError = 0;
    trapFirstSerial = NextRequest(d_);
}

std::uintptr_t newHandle(State& s) {
    std::uintptr_t h = s.nextHandle;
    s.nextHandle += 4;
    if (s.nextHandle == 0) s.nextHandle = 0x1000;
    return h;
}

void orphanDcsOf(State& s, std::uintptr_t window, std::uintptr_t pbuffer) {
    for (auto it = s.dcs.begin(); it != s.dcs.end();) {
        bool mine = window != 0 ? it->second.window == window : it->second.pbuffer == pbuffer;
        if (mine) {
            noteOrphanedDc(s);
            it = s.dcs.erase(it);
        } else {
            ++it;
        }
    }
}

const char* intern(State& s, const std::string& text) {
    return s.internedStrings.insert(text).first->c_str();
}

}  // namespace tavik_platform

void WINAPI Sleep(DWORD dwMilliseconds) {
    timespec wait{static_cast<time_t>(dwMilliseconds / 1000),
                  static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {}
}
