// The layer's test seams (seams.h) and the hooks behind them that
// platform/linux/layer.h declares: call counters, fault injection, holds and
// the recorders of what the choosers were given. Only the test build of the
// layer has this file.
#ifndef TAVIK_LAYER_SEAMS
#  error "seams.cpp belongs to the test build of the layer (TAVIK_LAYER_SEAMS)"
#endif

#include "tests/seams/layer/seams.h"
#include "platform/linux/layer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace tavik_platform {

namespace {

// In the order of Op.
const char* const operationNames[opCount] = {
    "GetModuleHandleW",
    "RegisterClassExW",
    "UnregisterClassW",
    "CreateWindowExW",
    "DestroyWindow",
    "DefWindowProcW",
    "GetDC",
    "ReleaseDC",
    "ChoosePixelFormat",
    "DescribePixelFormat",
    "GetPixelFormat",
    "SetPixelFormat",
    "SwapBuffers",
    "wglCreateContext",
    "wglDeleteContext",
    "wglMakeCurrent",
    "wglGetCurrentContext",
    "wglGetProcAddress",
    "wglGetExtensionsStringARB",
    "wglChoosePixelFormatARB",
    "wglCreatePbufferARB",
    "wglGetPbufferDCARB",
    "wglReleasePbufferDCARB",
    "wglDestroyPbufferARB",
    "wglSwapIntervalEXT",
};

// The operation of a name, or Op::count for a name the layer does not know.
Op operationNamed(const char* name) {
    for (int i = 0; i < opCount; ++i)
        if (std::strcmp(name, operationNames[i]) == 0) return static_cast<Op>(i);
    // Op::count is not a valid index into the per-operation arrays, so callers test for it before
    // they cast the result.
    return Op::count;
}

// Folds all countdowns into the one flag that countCall reads. It has to run after every change to
// failCountdown, or countCall would go on acting on the old state.
void notePendingFailures(State& s) {
    bool any = false;
    for (int f : s.failCountdown)
        any = any || f != 0;
    s.failurePending.store(any, std::memory_order_release);
}

}  // namespace

// Counts the call, then steps the countdown of its operation. The countdown is a plain int, so
// callers need the layer lock. With 3 armed, two calls take it to 2 and 1 and return false; the
// third takes it to 0 and returns true. It then rests at 0, which means nothing armed, so one
// arming fails one call.
bool injectFailure(State& s, Op op) {
    int i = static_cast<int>(op);
    s.calls[i].fetch_add(1, std::memory_order_relaxed);
    if (s.failCountdown[i] == 0 || --s.failCountdown[i] > 0) return false;
    notePendingFailures(s);
    return true;
}

// Counts a call without looking at the countdowns. While a failure is pending for any operation,
// not just this one, it returns false and has counted nothing, which leaves the counting to
// injectFailure; counting in both would show one call as two.
bool countCall(State& s, Op op) {
    if (s.failurePending.load(std::memory_order_acquire)) return false;
    s.calls[static_cast<int>(op)].fetch_add(1, std::memory_order_relaxed);
    return true;
}

void recordDescriptor(State& s, const PIXELFORMATDESCRIPTOR* pfd) {
    if (pfd == nullptr) return;
    s.haveDescriptor = true;
    s.lastDescriptor = *pfd;
}

// A null list still sets the flag but leaves the record empty, which is how
// tavik_seam_last_chooser_attribs tells a null list (0) from no call (-1).
void recordChooserAttribs(State& s, const int* attribs) {
    s.haveChooserAttribs = true;
    s.chooserAttribs.clear();
    if (attribs == nullptr) return;
    for (const int* p = attribs;; p += 2) {
        s.chooserAttribs.push_back(p[0]);
        // The value after the terminating 0 is not read, since a list may end right at that 0. A
        // list {a, b, 0} is recorded as a, b, 0, 0.
        s.chooserAttribs.push_back(p[0] == 0 ? 0 : p[1]);
        if (p[0] == 0) break;
    }
}

// Holds (tavik_seam_hold), under a lock of their own: a held call waits
// without the layer lock, so that the calls of other threads go on.
namespace {

// Guards the plain variables below. Only holdInPlay is read without it, so that calls made while
// no hold is in play skip the mutex.
std::mutex holdMutex;
std::condition_variable holdEnded;
std::atomic<bool> holdInPlay{false};  // a hold is armed, or a call is held
Op holdArmed = Op::count;             // the operation whose next call is held
Op holdUntil = Op::count;
std::chrono::milliseconds holdTimeout{0};
bool holding = false;  // a call is held now
std::thread::id holdingThread;
bool holdMet = false;  // a call of holdUntil has returned since
long holdsMet = 0, holdsTimedOut = 0;

bool holdable(Op op) {
    return op == Op::RegisterClassExW || op == Op::UnregisterClassW || op == Op::wglDeleteContext;
}

}  // namespace

// Blocks the calling thread if this operation is armed and no other call is held at the moment.
HeldCall::HeldCall(Op op) : op_(op) {
    if (!holdInPlay.load(std::memory_order_acquire)) return;
    std::unique_lock<std::mutex> lock(holdMutex);
    if (holdArmed != op || holding) return;
    // Disarmed before the wait, so that one arming holds one call and later calls of the operation
    // pass through.
    holdArmed = Op::count;
    holding = true;
    holdingThread = std::this_thread::get_id();
    holdMet = false;
    // The wait gives up holdMutex, which lets the destructor on another thread set holdMet. The
    // predicate keeps a spurious wakeup from ending the hold.
    bool met = holdEnded.wait_for(lock, holdTimeout, [] { return holdMet; });
    ++(met ? holdsMet : holdsTimedOut);
    holding = false;
    // Another hold may have been armed during the wait; then the flag has to stay up for it.
    holdInPlay.store(holdArmed != Op::count, std::memory_order_release);
}

// Runs as the operation returns, which is what ends a hold made for it. Only the moment of return
// counts, so a call of holdUntil that began before the hold also ends it. Calls on the held thread
// itself do not.
HeldCall::~HeldCall() {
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

long tavik_seam_counter(const char* name) {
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
        // Both kinds of DC share one table; a nonzero pbuffer marks the pbuffer ones. The
        // comparison counts the kind that was asked for.
        for (auto& d : s.dcs)
            if ((d.second.pbuffer != 0) == (n == "pbufferDCs")) ++count;
        return count;
    }
    if (n == "contexts") return static_cast<long>(s.contexts.size());
    if (n == "pbuffers") return static_cast<long>(s.pbuffers.size());
    if (n == "orphanedDCs") return s.orphanedDcs;
    if (n == "asyncXErrors") {
        // Takes in what the server has already sent, so that the count includes errors that have
        // arrived but were not yet handled.
        takeServerNews(s, false);
        return asyncErrorCount();
    }
    if (n == "held" || n == "holdsMet" || n == "holdsTimedOut") {
        // The order here is layer lock, then holdMutex. Code that holds holdMutex must not take
        // the layer lock, or two threads could block each other.
        std::lock_guard<std::mutex> guard(holdMutex);
        return n == "held" ? (holding ? 1 : 0) : n == "holdsMet" ? holdsMet : holdsTimedOut;
    }
    if (n.compare(0, 6, "calls:") == 0) {
        // Skips the six characters of the prefix: "calls:GetDC" looks up "GetDC".
        Op op = operationNamed(name + 6);
        return op == Op::count ? -1 : s.calls[static_cast<int>(op)].load();
    }
    return -1;
}

int tavik_seam_fail_nth(const char* op, int n) {
    Op o = op == nullptr ? Op::count : operationNamed(op);
    if (o == Op::count) return 0;
    LayerLock lock;
    // Replaces a countdown already running for this operation; the two do not add up.
    state().failCountdown[static_cast<int>(o)] = n <= 0 ? 0 : n;
    notePendingFailures(state());
    return 1;
}

void tavik_seam_hide_extension(const char* name) {
    if (name == nullptr) return;
    LayerLock lock;
    state().hiddenExtensions.insert(name);
}

void tavik_seam_hide_proc(const char* name) {
    if (name == nullptr) return;
    LayerLock lock;
    state().hiddenProcs.insert(name);
}

void tavik_seam_offer_swap_control(void) {
    LayerLock lock;
    state().swapControlOffered = true;
}

int tavik_seam_swap_interval(void) {
    HGLRC current = wglGetCurrentContext();
    LayerLock lock;
    State& s = state();
    auto it = s.swapIntervals.find(key(current));
    return current == nullptr || it == s.swapIntervals.end() ? -1 : it->second;
}

int tavik_seam_last_chooser_attribs(int* out, int max) {
    LayerLock lock;
    State& s = state();
    if (!s.haveChooserAttribs) return -1;
    int n = static_cast<int>(s.chooserAttribs.size());
    // Copying stops at max, but the return value is the full length, so a call with null and 0
    // asks for the size alone.
    for (int i = 0; i < n && i < max && out != nullptr; ++i)
        out[i] = s.chooserAttribs[i];
    return n;
}

int tavik_seam_last_descriptor(void* out40) {
    LayerLock lock;
    State& s = state();
    if (!s.haveDescriptor) return 0;
    // Copies the whole structure, so the buffer must have room for it; null only asks whether
    // there is a record.
    if (out40 != nullptr) std::memcpy(out40, &s.lastDescriptor, sizeof s.lastDescriptor);
    return 1;
}

void tavik_seam_set_next_handle(unsigned long value) {
    LayerLock lock;
    // Clears the low two bits, so handles start at a multiple of 4: 0x80000003 becomes 0x80000000.
    // A result below 0x100 is replaced, so 0xFF gives 0x1000.
    std::uintptr_t v = value & ~static_cast<std::uintptr_t>(3);
    state().nextHandle = v < 0x100 ? 0x1000 : v;
}

int tavik_seam_hold(const char* op, const char* until_op, int timeout_ms) {
    Op o = op == nullptr ? Op::count : operationNamed(op);
    Op until = until_op == nullptr ? Op::count : operationNamed(until_op);
    // Op::count is not holdable either, so this also turns away null and unknown names.
    if (!holdable(o) || !holdable(until)) return 0;
    std::lock_guard<std::mutex> guard(holdMutex);
    holdArmed = o;
    holdUntil = until;
    // With a timeout of 0 the held call checks once and goes on, counted as timed out.
    holdTimeout = std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    holdInPlay.store(true, std::memory_order_release);
    return 1;
}

void tavik_seam_egl_library(const char* name) {
    if (name == nullptr) return;
    LayerLock lock;
    state().eglLibrary = name;
}

void tavik_seam_reset(void) {
    {
        // In a scope of its own, so that holdMutex is released before the layer lock is taken.
        std::lock_guard<std::mutex> guard(holdMutex);
        holdArmed = Op::count;
        holdsMet = holdsTimedOut = 0;
        // A call held right now is not let go by a reset. The flag stays up for it, or the
        // destructor of the call it waits for would return early and the hold could only time out.
        holdInPlay.store(holding, std::memory_order_release);
    }
    LayerLock lock;
    State& s = state();
    for (auto& c : s.calls)
        c.store(0, std::memory_order_relaxed);
    for (int& f : s.failCountdown)
        f = 0;
    notePendingFailures(s);
    s.hiddenExtensions.clear();
    s.hiddenProcs.clear();
    s.swapControlOffered = false;
    s.haveChooserAttribs = false;
    s.chooserAttribs.clear();
    s.haveDescriptor = false;
    s.orphanedDcs = 0;
    // Errors already received are taken in (and their windows marked gone)
    // before the count starts again.
    takeServerNews(s, false);
    resetAsyncErrorCount();
}

}  // extern "C"
