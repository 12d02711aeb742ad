// Window classes, windows, DCs, handle validation, fault injection and X
// error handling of the layer.
#include "support.h"

#include <jawt_md.h>

#include <chrono>
#include <thread>

using namespace test_support;

namespace {

TEST(ClassRegistry, FollowsWindowsRules) {
    tavik_seam_reset();
    HINSTANCE inst = GetModuleHandleW(nullptr);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), inst) << "the module handle is stable";

    WNDCLASSEXW wc = windowClass(L"Registry_Class");
    long classes = tavik_seam_counter("classes");
    ATOM atom = RegisterClassExW(&wc);
    ASSERT_NE(atom, 0);
    EXPECT_EQ(tavik_seam_counter("classes"), classes + 1);
    WNDCLASSEXW sameName = windowClass(L"registry_class");
    EXPECT_EQ(RegisterClassExW(&sameName), 0) << "class names ignore case; twice fails";

    HWND w = createWindow(L"REGISTRY_CLASS");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(UnregisterClassW(L"Registry_Class", inst)) << "the class still has a window";
    EXPECT_TRUE(DestroyWindow(w));
    EXPECT_FALSE(UnregisterClassW(L"Registry_Class", nullptr)) << "another module's class";
    EXPECT_TRUE(UnregisterClassW(L"Registry_Class", inst));
    EXPECT_FALSE(UnregisterClassW(L"Registry_Class", inst)) << "unknown class";
    EXPECT_EQ(tavik_seam_counter("classes"), classes);
    EXPECT_EQ(createWindow(L"Registry_Class"), nullptr) << "no window of an unregistered class";

    WNDCLASSEXW bad = windowClass(L"bad_class");
    bad.cbSize = 12;
    EXPECT_EQ(RegisterClassExW(&bad), 0);
    bad = windowClass(L"bad_class");
    bad.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassExW(&bad), 0);
    EXPECT_EQ(RegisterClassExW(nullptr), 0);
}

using Windows = LayerTest;

TEST_F(Windows, DcsAreDistinctHandlesOfTheirWindow) {
    long windows = tavik_seam_counter("windows");
    HWND a = createWindow();
    HWND b = createWindow();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(tavik_seam_counter("windows"), windows + 2);

    HDC dc1 = GetDC(a);
    HDC dc2 = GetDC(a);
    ASSERT_NE(dc1, nullptr);
    ASSERT_NE(dc2, nullptr);
    EXPECT_NE(dc1, dc2);
    EXPECT_EQ(ReleaseDC(b, dc1), 0) << "a DC goes back to its own window only";
    EXPECT_EQ(ReleaseDC(a, dc1), 1);
    EXPECT_EQ(ReleaseDC(a, dc1), 0) << "given back twice";
    EXPECT_EQ(ReleaseDC(a, dc2), 1);
    EXPECT_TRUE(DestroyWindow(a));
    EXPECT_FALSE(DestroyWindow(a)) << "destroyed twice";
    EXPECT_TRUE(DestroyWindow(b));
}

TEST_F(Windows, DcStillHeldWhenItsWindowGoesIsCountedAsOrphaned) {
    HWND w = createWindow();
    HDC dc = GetDC(w);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(DestroyWindow(w));
    EXPECT_EQ(tavik_seam_counter("orphanedDCs"), 1);
    EXPECT_EQ(ReleaseDC(w, dc), 0) << "the DC died with its window";
    EXPECT_EQ(SwapBuffers(dc), FALSE);
    tavik_seam_reset();  // the leak was the point of this test
}

// Every operation fails cleanly for a null handle, a handle never handed
// out, a handle of the wrong kind and a stale one.
TEST_F(Windows, BadHandlesFailWithoutHarm) {
    TestWindow live;
    ASSERT_NE(live.dc, nullptr);
    HWND staleWindow = createWindow();
    HDC staleDc = GetDC(staleWindow);
    ReleaseDC(staleWindow, staleDc);
    DestroyWindow(staleWindow);

    struct Case {
        const char* what;
        HWND window;
        HDC dc;
        HGLRC rc;
    } cases[] = {
        {"null", nullptr, nullptr, nullptr},
        {"never handed out", reinterpret_cast<HWND>(0x7ffff000), reinterpret_cast<HDC>(0x7ffff000),
         reinterpret_cast<HGLRC>(0x7ffff000)},
        {"another kind", reinterpret_cast<HWND>(live.dc), reinterpret_cast<HDC>(live.hwnd),
         reinterpret_cast<HGLRC>(live.dc)},
        {"stale", staleWindow, staleDc, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        EXPECT_EQ(GetDC(c.window), nullptr);
        EXPECT_EQ(ReleaseDC(c.window, c.dc), 0);
        EXPECT_FALSE(DestroyWindow(c.window));
        EXPECT_EQ(ChoosePixelFormat(c.dc, &pfd), 0);
        EXPECT_EQ(DescribePixelFormat(c.dc, 1, sizeof pfd, &pfd), 0);
        EXPECT_FALSE(SetPixelFormat(c.dc, 1, &pfd));
        EXPECT_FALSE(SwapBuffers(c.dc));
        EXPECT_EQ(wglCreateContext(c.dc), nullptr);
        EXPECT_FALSE(wglDeleteContext(c.rc));
        if (c.rc != nullptr) {
            EXPECT_FALSE(wglMakeCurrent(live.dc, c.rc));
        }
    }
}

TEST_F(Windows, InjectedFailureHitsTheNthCallOnly) {
    EXPECT_EQ(tavik_seam_fail_nth("NoSuchOperation", 1), 0);
    ASSERT_EQ(tavik_seam_fail_nth("GetDC", 2), 1);
    HWND w = createWindow();
    HDC first = GetDC(w);
    HDC second = GetDC(w);
    HDC third = GetDC(w);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(tavik_seam_counter("calls:GetDC"), 3);
    EXPECT_EQ(tavik_seam_counter("dcs"), 2 + 0);
    ReleaseDC(w, first);
    ReleaseDC(w, third);

    tavik_seam_fail_nth("CreateWindowExW", 1);
    EXPECT_EQ(createWindow(), nullptr);
    tavik_seam_fail_nth("DestroyWindow", 1);
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_TRUE(DestroyWindow(w)) << "the failure was the first call only";
    tavik_seam_fail_nth("RegisterClassExW", 1);
    WNDCLASSEXW wc = windowClass(L"injected_class");
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    tavik_seam_fail_nth("GetDC", 1);
    tavik_seam_fail_nth("GetDC", 0);
    TestWindow cleared;
    EXPECT_NE(cleared.dc, nullptr) << "n = 0 clears a pending failure";
    EXPECT_EQ(tavik_seam_counter("calls:NoSuchOperation"), -1);
    EXPECT_EQ(tavik_seam_counter("no such counter"), -1);
}

// Handles can be steered past 2^31, where 32-bit callers see them as
// negative numbers; they stay valid.
TEST_F(Windows, HandlesAboveTwoToTheThirtyFirstWork) {
    tavik_seam_set_next_handle(0x80000000ul);
    TestWindow w;
    ASSERT_NE(w.dc, nullptr);
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(w.dc), 0x80000000u);
    EXPECT_EQ(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(w.dc)) < 0, true);
    EXPECT_NE(DescribePixelFormat(w.dc, 1, 0, nullptr), 0);
}

// A window of another X connection, as AWT's canvas is to the layer.
class ForeignWindow {
public:
    explicit ForeignWindow(int width = 32, int height = 32) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, width, height, 0, 0, 0);
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~ForeignWindow() {
        if (display_ == nullptr) return;
        destroy();
        XCloseDisplay(display_);
    }
    void destroy() {
        if (window_ != 0) XDestroyWindow(display_, window_);
        window_ = 0;
        XSync(display_, False);
    }
    unsigned long xid() const { return window_; }
    Display* display() const { return display_; }
    HWND hwnd() const {
        JAWT_X11DrawingSurfaceInfo info{};
        info.drawable = window_;
        info.display = display_;
        return windowFromDrawingSurfaceInfo(&info);
    }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
};

TEST_F(Windows, ForeignWindowHasOneStableHandle) {
    ForeignWindow canvas;
    ASSERT_NE(canvas.xid(), 0u);
    HWND h = canvas.hwnd();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(canvas.hwnd(), h) << "the same X window gives the same handle";
    EXPECT_EQ(windowFromDrawingSurfaceInfo(nullptr), nullptr);
    JAWT_X11DrawingSurfaceInfo none{};
    EXPECT_EQ(windowFromDrawingSurfaceInfo(&none), nullptr) << "drawable 0";
    ForeignWindow other;
    EXPECT_NE(other.hwnd(), h);
    EXPECT_FALSE(DestroyWindow(h)) << "AWT's window is not the layer's to destroy";
    HDC dc = GetDC(h);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ReleaseDC(h, dc), 1);
}

// X errors. The tests' own handlers sit where AWT's would: one installed
// before the layer opened its connection, and one put over the layer's later
// (as AWT's toolkit does when it starts after the layer).
struct Seen {
    int ofTest = 0;    // errors of the test's own connection
    int ofOthers = 0;  // errors of any other connection (the layer's)
};
Display* testConnection = nullptr;
Seen seenByBase, seenByOver;
XErrorHandler replacedByOver = nullptr;
bool overPassesOn = true;

int baseHandler(Display* d, XErrorEvent*) {
    ++(d == testConnection ? seenByBase.ofTest : seenByBase.ofOthers);
    return 0;
}

// Installed before any test runs, so before the layer opens its connection:
// without it the last handler in line would be Xlib's default, which exits.
const XErrorHandler installedBeforeTheLayer = XSetErrorHandler(baseHandler);

int overHandler(Display* d, XErrorEvent* e) {
    ++(d == testConnection ? seenByOver.ofTest : seenByOver.ofOthers);
    return overPassesOn && replacedByOver != nullptr ? replacedByOver(d, e) : 0;
}

// AWT's window goes while a context is current on it: requests on the
// layer's connection then fail at the server, and the errors arrive
// wherever the connection is next read, not in a call that waits for them.
// They are the layer's alone; errors of other connections still reach the
// handlers in line, each once. Later calls on the window fail.
TEST_F(Windows, XErrorsOfTheLayerStayInTheLayer) {
    struct Case {
        const char* what;
        bool overPassesOn;
        int baseSeesTestErrors;
    } cases[] = {
        {"a handler over the layer's that keeps errors", false, 0},
        {"a handler over the layer's that passes them on, as AWT's does", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tavik_seam_reset();
        ForeignWindow canvas;
        ASSERT_NE(canvas.xid(), 0u);
        testConnection = canvas.display();
        seenByBase = seenByOver = Seen{};
        HWND h = canvas.hwnd();
        HDC dc = GetDC(h);  // opens the layer's connection if no test did
        ASSERT_NE(dc, nullptr);
        overPassesOn = c.overPassesOn;
        replacedByOver = XSetErrorHandler(overHandler);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.cColorBits = 24;
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
        HGLRC rc = wglCreateContext(dc);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        EXPECT_TRUE(rendersColour(0.0f, 1.0f, 0.0f));
        EXPECT_TRUE(SwapBuffers(dc));

        ::Window dead = canvas.xid();
        canvas.destroy();
        // Drawing makes Mesa ask the server about the window: the error
        // arrives there, outside any call of the layer.
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        EXPECT_GT(tavik_seam_counter("asyncXErrors"), 0);
        EXPECT_FALSE(SwapBuffers(dc)) << "the layer has heard that the window is gone";
        EXPECT_FALSE(wglMakeCurrent(dc, rc)) << "binding to the missing window fails too";
        EXPECT_EQ(wglGetCurrentContext(), nullptr);

        XMapWindow(testConnection, dead);  // BadWindow on the test's connection
        XSync(testConnection, False);
        EXPECT_EQ(seenByOver.ofTest, 1);
        EXPECT_EQ(seenByOver.ofOthers, 0) << "none of the layer's errors";
        EXPECT_EQ(seenByBase.ofTest, c.baseSeesTestErrors);
        EXPECT_EQ(seenByBase.ofOthers, 0);

        EXPECT_TRUE(wglDeleteContext(rc));
        EXPECT_EQ(ReleaseDC(h, dc), 1);
        EXPECT_EQ(GetDC(h), nullptr) << "no new DC for a window that is gone";
        // The handler stays in line for later tests, handing errors on.
        overPassesOn = true;
        testConnection = nullptr;
    }
}

// How many child windows an X window has.
unsigned childrenOf(Display* d, ::Window window) {
    ::Window root, parent, *children = nullptr;
    unsigned n = 0;
    XQueryTree(d, window, &root, &parent, &children, &n);
    if (children != nullptr) XFree(children);
    return n;
}

// The first double-buffered format that a foreign window cannot take itself:
// the layer draws it through a child window of the format's visual. 0 if none.
int formatDrawnThroughAChild() {
    for (int format = 1;; ++format) {
        ForeignWindow probe(8, 8);
        HWND h = probe.hwnd();
        HDC dc = GetDC(h);
        if (dc == nullptr || format > DescribePixelFormat(dc, 1, 0, nullptr)) return 0;
        PIXELFORMATDESCRIPTOR pfd{};
        DescribePixelFormat(dc, format, sizeof pfd, &pfd);
        const bool child = (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0 && SetPixelFormat(dc, format, &pfd) &&
                           childrenOf(probe.display(), probe.xid()) == 1;
        ReleaseDC(h, dc);
        if (child) return format;
    }
}

// AWT's window is destroyed while the layer holds a DC of it, with the
// context current there or nowhere, and nothing is drawn or presented that
// would make the server complain: the window's own news (its DestroyNotify)
// tells the layer. Binds and swaps with the DC fail from then on, and the
// context and the DC still go back cleanly; for a format the window takes
// itself and for one drawn through a child window (destroyed with it).
TEST_F(Windows, BindAndSwapFailOnceAForeignWindowIsDestroyed) {
    const int childFormat = formatDrawnThroughAChild();
    ASSERT_NE(childFormat, 0) << "no format needs a child window";
    struct Case {
        const char* what;
        bool currentWhenDestroyed;
        bool throughAChild;
    } cases[] = {
        {"the context current on the window", true, false},
        {"the context current nowhere", false, false},
        {"a format child's, the context current on it", true, true},
        {"a format child's, the context current nowhere", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tavik_seam_reset();
        ForeignWindow canvas(40, 30);
        ASSERT_NE(canvas.xid(), 0u);
        HWND h = canvas.hwnd();
        HDC dc = GetDC(h);
        ASSERT_NE(dc, nullptr);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.cColorBits = 24;
        ASSERT_TRUE(SetPixelFormat(dc, c.throughAChild ? childFormat : ChoosePixelFormat(dc, &pfd), &pfd));
        ASSERT_EQ(childrenOf(canvas.display(), canvas.xid()), c.throughAChild ? 1u : 0u);
        HGLRC rc = wglCreateContext(dc);
        ASSERT_NE(rc, nullptr);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        if (!c.currentWhenDestroyed) {
            EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        }

        canvas.destroy();
        // The event is on its way to the layer's connection.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        EXPECT_FALSE(wglMakeCurrent(dc, rc)) << "the window is gone";
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
        EXPECT_FALSE(SwapBuffers(dc));
        EXPECT_FALSE(wglMakeCurrent(dc, rc)) << "and stays gone";

        EXPECT_TRUE(wglDeleteContext(rc));
        EXPECT_EQ(ReleaseDC(h, dc), 1);
        EXPECT_EQ(GetDC(h), nullptr);
    }
}

}  // namespace
