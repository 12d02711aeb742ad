// The layer's connection, X error trapping, handles and test seams.
#include "platform/linux/layer.h"
#include "platform/seams.h"

#include <cstring>

namespace tavik_platform {

State& state()
{
    // Never destroyed: threads may still call in while the process exits.
    static State* s = new State;
    return *s;
}

Display* display(State& s)
{
    if (!s.displayTried) {
        s.displayTried = true;
        XInitThreads();
        s.display = XOpenDisplay(nullptr);
        if (s.display != nullptr) s.screen = DefaultScreen(s.display);
    }
    return s.display;
}

namespace {

// Set while a trap is installed; the trap's owner holds the layer lock.
Display* trapDisplay = nullptr;
unsigned long trapFirstSerial = 0;
int trapError = 0;
int (*trapPrevious)(Display*, XErrorEvent*) = nullptr;

int trapHandler(Display* d, XErrorEvent* e)
{
    // Errors of the layer's requests made under the trap are the trap's;
    // everything else (AWT's connection, earlier requests) goes where it
    // would have gone without it.
    if (d == trapDisplay && e->serial >= trapFirstSerial) {
        if (trapError == 0) trapError = e->error_code;
        return 0;
    }
    return trapPrevious != nullptr ? trapPrevious(d, e) : 0;
}

}  // namespace

XErrorTrap::XErrorTrap(Display* d) : d_(d)
{
    trapDisplay = d_;
    trapFirstSerial = NextRequest(d_);
    trapError = 0;
    previous_ = XSetErrorHandler(trapHandler);
    trapPrevious = previous_;
    syncedAt_ = 0;
}

XErrorTrap::~XErrorTrap()
{
    // The errors of every request made under the trap must arrive while it
    // is installed.
    if (NextRequest(d_) != syncedAt_) XSync(d_, False);
    XSetErrorHandler(previous_);
    trapDisplay = nullptr;
    trapPrevious = nullptr;
}

bool XErrorTrap::failed()
{
    XSync(d_, False);
    syncedAt_ = NextRequest(d_);
    return trapError != 0;
}

void XErrorTrap::clear()
{
    XSync(d_, False);
    syncedAt_ = NextRequest(d_);
    trapError = 0;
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

const char* const knownOperations[] = {
    "GetModuleHandleW", "RegisterClassExW", "UnregisterClassW", "CreateWindowExW",
    "DestroyWindow", "DefWindowProcW", "GetDC", "ReleaseDC", "ChoosePixelFormat",
    "DescribePixelFormat", "GetPixelFormat", "SetPixelFormat", "SwapBuffers",
    "wglCreateContext", "wglDeleteContext", "wglMakeCurrent", "wglGetCurrentContext",
    "wglGetProcAddress", "wglGetExtensionsStringARB", "wglChoosePixelFormatARB",
    "wglCreatePbufferARB", "wglGetPbufferDCARB", "wglReleasePbufferDCARB",
    "wglDestroyPbufferARB", "wglSwapIntervalEXT",
};

}  // namespace

bool isKnownOperation(const std::string& op)
{
    for (const char* k : knownOperations)
        if (op == k) return true;
    return false;
}

bool injectFailure(State& s, const char* op)
{
    ++s.calls[op];
    auto it = s.failCountdown.find(op);
    if (it == s.failCountdown.end()) return false;
    if (--it->second > 0) return false;
    s.failCountdown.erase(it);
    return true;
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
    if (n.compare(0, 6, "calls:") == 0) {
        std::string op = n.substr(6);
        if (!isKnownOperation(op)) return -1;
        auto it = s.calls.find(op);
        return it == s.calls.end() ? 0 : it->second;
    }
    return -1;
}

int tavik_seam_fail_nth(const char* op, int n)
{
    if (op == nullptr || !isKnownOperation(op)) return 0;
    LayerLock lock;
    if (n <= 0)
        state().failCountdown.erase(op);
    else
        state().failCountdown[op] = n;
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

void tavik_seam_reset(void)
{
    LayerLock lock;
    State& s = state();
    s.calls.clear();
    s.failCountdown.clear();
    s.hiddenExtensions.clear();
    s.hiddenProcs.clear();
    s.haveChooserAttribs = false;
    s.chooserAttribs.clear();
    s.haveDescriptor = false;
    s.orphanedDcs = 0;
}

}  // extern "C"
