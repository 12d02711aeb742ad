// Window classes, windows and DCs over X windows.
#include "platform/linux/layer.h"

#include <cwctype>

namespace tavik_platform {

namespace {

// The stand-in for the process's main module.
HMODULE const mainModule = handle<HMODULE>(0x00400000);

// Window class names compare without regard to case, as on Windows.
std::wstring className(LPCWSTR name) {
    std::wstring n;
    for (const wchar_t* p = name; *p != 0; ++p)
        n.push_back(static_cast<wchar_t>(std::towlower(*p)));
    return n;
}

int defaultedSize(int v) {
    if (v == CW_USEDEFAULT) return 64;
    return v < 1 ? 1 : v;
}

// Drops everything the layer made for a window's pixel format.
void dropFormatResources(Display* d, WindowObj& w) {
    destroyEglSurface(w.eglSurface);
    w.eglSurface = 0;
    if (d == nullptr) return;  // EGL mode: no X resources
    if (w.foreign && w.format != 0 && !w.gone) XSelectInput(d, w.xwin, NoEventMask);
    if (w.glxwin != 0) glXDestroyWindow(d, w.glxwin);
    if (w.child != 0) XDestroyWindow(d, w.child);
    if (w.childColormap != 0) XFreeColormap(d, w.childColormap);
    w.glxwin = 0;
    w.child = 0;
    w.childColormap = 0;
}

// Forgets a foreign window that is gone once its last DC is back and no
// context is bound to its drawable, with what the layer made for its format
// (Mesa's side of the GLX window holds the window's buffers). Nothing can
// reach the window any more: its X id is forgotten already.
void forgetGoneForeignWindow(State& s, std::uintptr_t h) {
    auto it = s.windows.find(h);
    if (it == s.windows.end() || !it->second.foreign || !it->second.gone) return;
    WindowObj& w = it->second;
    for (auto& dc : s.dcs)
        if (dc.second.window == h) return;
    for (auto& c : s.contexts)
        if (w.glxwin != 0 && c.second.owned.load(std::memory_order_acquire) && c.second.drawable == w.glxwin)
            return;
    // The server has let the resources go with the window: their errors are
    // asynchronous ones.
    dropFormatResources(display(s), w);
    s.windows.erase(it);
}

}  // namespace

HWND windowForXDrawable(unsigned long drawable) {
    if (drawable == 0) return nullptr;
    LayerLock lock;
    State& s = state();
    // A window the layer has heard is gone forgets its id: a window made
    // since may have the same one.
    takeServerNews(s, true);
    auto it = s.foreignByXid.find(drawable);
    if (it != s.foreignByXid.end()) return handle<HWND>(it->second);
    // A window of the layer's own keeps its own handle.
    for (auto& w : s.windows)
        if (!w.second.foreign && w.second.xwin == drawable) return handle<HWND>(w.first);
    std::uintptr_t h = newHandle(s);
    WindowObj& w = s.windows[h];
    w.xwin = drawable;
    w.foreign = true;
    s.foreignByXid[drawable] = h;
    return handle<HWND>(h);
}

HWND windowFromX11DrawingSurfaceInfo(void* x11Info) {
    if (x11Info == nullptr) return nullptr;
    return windowForXDrawable(static_cast<JAWT_X11DrawingSurfaceInfo*>(x11Info)->drawable);
}

}  // namespace tavik_platform

using namespace tavik_platform;

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
    LayerLock lock;
    if (injectFailure(state(), Op::GetModuleHandleW)) return nullptr;
    // Only the process's own module is known here.
    return lpModuleName == nullptr ? mainModule : nullptr;
}

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
    HeldCall held(Op::RegisterClassExW);
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::RegisterClassExW)) return 0;
    if (wc == nullptr || (wc->cbSize != sizeof(WNDCLASSEXW) && wc->cbSize != 48)) return 0;
    if (wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == 0) return 0;
    std::wstring name = className(wc->lpszClassName);
    if (s.classes.count(name) != 0) return 0;  // ERROR_CLASS_ALREADY_EXISTS
    ClassObj& c = s.classes[name];
    c.instance = wc->hInstance;
    c.atom = s.nextAtom++;
    if (s.nextAtom == 0) s.nextAtom = 0xC000;
    return c.atom;
}

BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
    HeldCall held(Op::UnregisterClassW);
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::UnregisterClassW)) return FALSE;
    if (lpClassName == nullptr) return FALSE;
    auto it = s.classes.find(className(lpClassName));
    if (it == s.classes.end() || it->second.instance != hInstance) return FALSE;
    if (it->second.windows > 0) return FALSE;  // ERROR_CLASS_HAS_WINDOWS
    s.classes.erase(it);
    return TRUE;
}

HWND WINAPI CreateWindowExW(DWORD, LPCWSTR lpClassName, LPCWSTR, DWORD, int X, int Y, int nWidth, int nHeight,
                            HWND hWndParent, HMENU, HINSTANCE hInstance, LPVOID) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::CreateWindowExW)) return nullptr;
    if (lpClassName == nullptr) return nullptr;
    std::wstring name = className(lpClassName);
    auto cls = s.classes.find(name);
    if (cls == s.classes.end() || cls->second.instance != hInstance) return nullptr;
    Window parentX = 0;
    if (hWndParent != nullptr) {
        WindowObj* parent = findObject(s.windows, hWndParent);
        if (parent == nullptr) return nullptr;
        parentX = parent->xwin;
    }
    Display* d = display(s);
    if (d == nullptr && eglMode(s) && parentX == 0) {
        // No X window: the size is kept for the surface its pixel format brings.
        std::uintptr_t h = newHandle(s);
        WindowObj& w = s.windows[h];
        w.className = name;
        w.width = defaultedSize(nWidth);
        w.height = defaultedSize(nHeight);
        ++cls->second.windows;
        return handle<HWND>(h);
    }
    if (d == nullptr) return nullptr;

    Window xwin;
    {
        XErrorTrap trap(d);
        if (parentX == 0) parentX = RootWindow(d, s.screen);
        int x = X == CW_USEDEFAULT ? 0 : X;
        int y = Y == CW_USEDEFAULT ? 0 : Y;
        XSetWindowAttributes attrs{};
        attrs.background_pixmap = None;
        xwin = XCreateWindow(d, parentX, x, y, defaultedSize(nWidth), defaultedSize(nHeight), 0,
                             CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap, &attrs);
        if (trap.failed()) {
            if (xwin != 0) XDestroyWindow(d, xwin);
            return nullptr;
        }
    }
    std::uintptr_t h = newHandle(s);
    WindowObj& w = s.windows[h];
    w.xwin = xwin;
    w.className = name;
    ++cls->second.windows;
    return handle<HWND>(h);
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::DestroyWindow)) return FALSE;
    WindowObj* w = findObject(s.windows, hWnd);
    // Another program's window (AWT's) cannot be destroyed through the layer.
    if (w == nullptr || w->foreign) return FALSE;
    // Nothing to wait for: errors of the destruction are asynchronous ones.
    Display* d = display(s);
    dropFormatResources(d, *w);
    if (w->xwin != 0) XDestroyWindow(d, w->xwin);
    auto cls = s.classes.find(w->className);
    if (cls != s.classes.end()) --cls->second.windows;
    orphanDcsOf(s, key(hWnd), 0);
    s.windows.erase(key(hWnd));
    return TRUE;
}

LRESULT WINAPI DefWindowProcW(HWND, UINT, WPARAM, LPARAM) {
    // No messages are delivered: the layer's windows are never shown.
    return 0;
}

HDC WINAPI GetDC(HWND hWnd) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::GetDC)) return nullptr;
    WindowObj* w = findObject(s.windows, hWnd);
    if (w == nullptr) return nullptr;
    takeServerNews(s, true);
    if (w->foreign) {
        // AWT's windows may be gone by now; ask the server (GetDC is not a
        // per-frame call). A window that is gone takes its handle and what
        // the layer made for it along.
        Display* d = display(s);
        if (d == nullptr) return nullptr;
        bool gone = w->gone;
        if (!gone) {
            XErrorTrap trap(d);
            XWindowAttributes attrs;
            gone = XGetWindowAttributes(d, w->xwin, &attrs) == 0 || trap.failed();
        }
        if (gone) {
            dropFormatResources(d, *w);
            auto id = s.foreignByXid.find(w->xwin);  // the id may be another window's by now
            if (id != s.foreignByXid.end() && id->second == key(hWnd)) s.foreignByXid.erase(id);
            orphanDcsOf(s, key(hWnd), 0);
            s.windows.erase(key(hWnd));
            return nullptr;
        }
    } else if (w->gone) {
        return nullptr;  // destroyed along with a foreign parent
    }
    std::uintptr_t h = newHandle(s);
    s.dcs[h].window = key(hWnd);
    return handle<HDC>(h);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::ReleaseDC)) return 0;
    DcObj* dc = findObject(s.dcs, hDC);
    if (dc == nullptr || dc->pbuffer != 0 || dc->window != key(hWnd)) return 0;
    s.dcs.erase(key(hDC));
    forgetGoneForeignWindow(s, key(hWnd));
    return 1;
}
