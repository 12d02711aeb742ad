// The context natives on real WGL: init and release on a window of the host (classic and
// multisample formats), the hidden DummyWindow and its class, binding to threads, other
// surfaces, presenting and the swap interval, and the failure paths of the window lookup.
// What the library does is read back from Windows itself: the current context and DC, the
// window's pixel format, GL_SAMPLES, the registered classes, a CBT hook on window creation, and
// the attribute lists given to wglChoosePixelFormatARB (through the library's wglGetProcAddress).
#include "tests/wine/host.h"

#include <GL/wglext.h>
#include <jawt.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace wine_test {
namespace {

const wchar_t dummyClass[] = L"tavik_dummy_window_class";

jlong longOf(const void* handle) { return static_cast<jlong>(reinterpret_cast<std::intptr_t>(handle)); }

bool dummyClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), dummyClass, &info) != 0;
}

// Watches the windows of the DummyWindow class that this thread creates and destroys, and how.
class DummyWindowWatch {
public:
    DummyWindowWatch() {
        active = this;
        hook_ = SetWindowsHookExW(WH_CBT, onEvent, nullptr, GetCurrentThreadId());
    }
    ~DummyWindowWatch() {
        if (hook_) UnhookWindowsHookEx(hook_);
        active = nullptr;
    }
    bool hooked() const { return hook_ != nullptr; }

    int created = 0;
    int destroyed = 0;
    int liveAtMost = 0;
    int classMissing = 0;  // created while the class was not registered under the exe's module
    int wrongShape = 0;    // not a hidden WS_POPUP titled "tavik" of the exe's module
    int shown = 0;

private:
    static bool isDummy(HWND window) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        return std::wcscmp(name, dummyClass) == 0;
    }

    static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam) {
        DummyWindowWatch* self = active;
        HWND window = reinterpret_cast<HWND>(wParam);
        if (self && code == HCBT_CREATEWND && isDummy(window)) {
            const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            ++self->created;
            self->liveAtMost = std::max(self->liveAtMost, self->created - self->destroyed);
            if (!dummyClassRegistered()) ++self->classMissing;
            const bool title = create->lpszName && std::wcscmp(create->lpszName, L"tavik") == 0;
            if (!title || create->style != static_cast<LONG>(WS_POPUP) ||
                create->hInstance != GetModuleHandleW(nullptr) || create->hwndParent != nullptr)
                ++self->wrongShape;
        } else if (self && code == HCBT_DESTROYWND && isDummy(window)) {
            ++self->destroyed;
            if (IsWindowVisible(window)) ++self->shown;
        } else if (self && code == HCBT_ACTIVATE && isDummy(window)) {
            ++self->shown;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static DummyWindowWatch* active;
    HHOOK hook_;
};
DummyWindowWatch* DummyWindowWatch::active = nullptr;

// What a pixel format of a DC offers.
PIXELFORMATDESCRIPTOR formatOf(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd{};
    const int format = GetPixelFormat(dc);
    if (format > 0) DescribePixelFormat(dc, format, sizeof pfd, &pfd);
    return pfd;
}

HDC dcOf(const TestWindow& window) { return GetDC(window.window()); }  // CS_OWNDC: its one DC

// Clears the current draw buffer to a colour through the natives and reads it back.
std::uint32_t clearAndRead(Host& host, float r, float g, float b) {
    CALL(glClearColor, r, g, b, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glFinish);
    return readPixel(2, 2);
}

constexpr std::uint32_t red = 0xff0000ff, green = 0xff00ff00, blue = 0xffff0000;

void checkReleased(Host& host) {
    EXPECT_EQ(host.jvm().peer(host.openGL()), jlong{0});
    EXPECT_EQ(host.jvm().globalReferences(), 0L);
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT(!dummyClassRegistered());
}

// init/attach/draw/detach/release with the classic format path, and what it leaves.
void initReleaseClassic(Host& host) {
    TestWindow canvas;
    DummyWindowWatch watch;
    EXPECT(watch.hooked());

    host.row("init");
    const jlong dc = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0);
    EXPECT_EQ(dc, longOf(dcOf(canvas)));
    EXPECT(host.jvm().peer(host.openGL()) != 0);
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT_EQ(host.jawt().lastVersion, JAWT_VERSION_1_4);
    EXPECT_EQ(watch.created, 0);  // no probe without multisampling
    const PIXELFORMATDESCRIPTOR pfd = formatOf(dcOf(canvas));
    EXPECT(GetPixelFormat(dcOf(canvas)) > 0);
    EXPECT((pfd.dwFlags & (PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER)) ==
           (PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER));
    EXPECT(pfd.cRedBits >= 8 && pfd.cGreenBits >= 8 && pfd.cBlueBits >= 8);
    EXPECT(pfd.cDepthBits >= 24 && pfd.cStencilBits >= 8);

    host.row("attachPeer and draw");
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT(wglGetCurrentContext() != nullptr);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    EXPECT_EQ(clearAndRead(host, 1.f, 0.f, 0.f), red);
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 0);

    host.row("detachPeer");
    const HGLRC first = wglGetCurrentContext();
    CALL(detachPeer);
    EXPECT(wglGetCurrentContext() == nullptr);

    host.row("init on a live object gives up its old context");
    const jlong again = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0);
    EXPECT_EQ(again, longOf(dcOf(canvas)));  // the window keeps the same format: accepted
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    const HGLRC second = wglGetCurrentContext();
    CALL(detachPeer);
    EXPECT(second != nullptr && second != first);
    EXPECT_EQ(wglDeleteContext(first), FALSE);  // already deleted by the library

    host.row("release");
    CALL(release);
    checkReleased(host);
    EXPECT_EQ(watch.created, 2);  // the throw-away contexts of the two releases
    EXPECT_EQ(watch.destroyed, 2);
    EXPECT_EQ(watch.liveAtMost, 1);
    EXPECT_EQ(watch.classMissing, 0);
    EXPECT_EQ(watch.wrongShape, 0);
    EXPECT_EQ(watch.shown, 0);

    host.row("release again");
    host.jvm().clearCalls();
    CALL(release);
    EXPECT_EQ(host.jvm().calls().size(), std::size_t{3});  // the peer lookup, nothing more
    EXPECT_EQ(watch.created, 2);
    checkReleased(host);
}

// A 4-sample format through the WGL probe on a DummyWindow.
void initReleaseMultisample(Host& host) {
    TestWindow canvas;
    DummyWindowWatch watch;

    host.row("init with 4 samples");
    const jlong dc = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 4);
    EXPECT_EQ(dc, longOf(dcOf(canvas)));
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT_EQ(watch.created, 1);  // the probe's DummyWindow, gone again with its class
    EXPECT_EQ(watch.destroyed, 1);
    EXPECT_EQ(watch.classMissing, 0);
    EXPECT_EQ(watch.wrongShape, 0);
    EXPECT_EQ(watch.shown, 0);
    EXPECT(!dummyClassRegistered());

    host.row("GL_SAMPLES of the canvas's context");
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    GLint samples = -1, sampleBuffers = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(sampleBuffers, 1);
    EXPECT_EQ(clearAndRead(host, 0.f, 1.f, 0.f), green);

    host.row("release while current");
    CALL(release);
    checkReleased(host);
    EXPECT_EQ(watch.created, 2);
    EXPECT_EQ(watch.destroyed, 2);
    EXPECT_EQ(watch.liveAtMost, 1);
}

// The integer attribute lists that the library gives wglChoosePixelFormatARB, seen through the
// library's own wglGetProcAddress (its import-table entry), which hands it the host's recorder.
struct ChooserWatch {
    static inline decltype(&wglGetProcAddress) getProcAddress = nullptr;
    static inline PFNWGLCHOOSEPIXELFORMATARBPROC chooser = nullptr;
    static inline std::vector<std::vector<int>> lists;

    static BOOL WINAPI choose(HDC dc, const int* ints, const FLOAT* floats, UINT maxFormats, int* formats,
                              UINT* count) {
        std::vector<int> list;
        for (const int* p = ints; p && list.size() < 256; p += 2) {
            list.insert(list.end(), {p[0], p[1]});
            if (p[0] == 0) break;
        }
        lists.push_back(list);
        return chooser(dc, ints, floats, maxFormats, formats, count);
    }
    static PROC WINAPI procAddress(LPCSTR name) {
        PROC proc = getProcAddress(name);
        if (proc && std::strcmp(name, "wglChoosePixelFormatARB") == 0) {
            chooser = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(reinterpret_cast<void*>(proc));
            return reinterpret_cast<PROC>(reinterpret_cast<void*>(&choose));
        }
        return proc;
    }
};

// Multisample requests: the list the library gives the ARB chooser holds each value asked for
// (and nothing else), and the canvas gets a format with sample buffers and at least the samples
// asked for, as GL reports it.
void multisampleChooser(Host& host) {
    ImportHook hook(host.library(), "OPENGL32.dll", "wglGetProcAddress",
                    reinterpret_cast<void*>(&ChooserWatch::procAddress));
    if (!EXPECT(hook.ok())) return;
    ChooserWatch::getProcAddress = hook.original<decltype(&wglGetProcAddress)>();
    struct Request {
        int red, green, blue, depth, stencil, samples;
    };
    const Request requests[] = {{8, 8, 8, 24, 8, 4}, {5, 6, 4, 16, 1, 2}};
    for (const Request& r : requests) {
        host.row(format("init %d/%d/%d depth %d stencil %d samples %d", r.red, r.green, r.blue, r.depth,
                        r.stencil, r.samples));
        TestWindow canvas;
        ChooserWatch::lists.clear();
        const jlong dc =
            CALL(init, canvas.component(), r.red, r.green, r.blue, r.depth, r.stencil, r.samples);
        if (!EXPECT(dc != 0)) continue;
        if (!EXPECT(ChooserWatch::lists.size() == 1)) {
            CALL(release);
            continue;
        }
        const std::vector<int>& list = ChooserWatch::lists[0];
        const std::map<int, int> expected = {
            {WGL_SUPPORT_OPENGL_ARB, 1},       {WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB},
            {WGL_DRAW_TO_WINDOW_ARB, 1},       {WGL_DRAW_TO_PBUFFER_ARB, CALL(arePbuffersAvailable) ? 1 : 0},
            {WGL_DOUBLE_BUFFER_ARB, 1},        {WGL_STEREO_ARB, 0},
            {WGL_DEPTH_BITS_ARB, r.depth},     {WGL_RED_BITS_ARB, r.red},
            {WGL_GREEN_BITS_ARB, r.green},     {WGL_BLUE_BITS_ARB, r.blue},
            {WGL_STENCIL_BITS_ARB, r.stencil}, {WGL_SAMPLE_BUFFERS_ARB, 1},
            {WGL_SAMPLES_ARB, r.samples},      {WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB},
        };
        std::map<int, int> asked;
        for (std::size_t i = 0; i + 1 < list.size() && list[i] != 0; i += 2) {
            if (asked.count(list[i]))
                fail(__FILE__, __LINE__, format("attribute 0x%04x asked for twice", list[i]));
            asked[list[i]] = list[i + 1];
        }
        EXPECT(list.size() >= 2 && list[list.size() - 2] == 0);  // the list ends with its 0 pair
        for (const auto& [attribute, value] : expected) {
            const auto it = asked.find(attribute);
            if (it == asked.end())
                fail(__FILE__, __LINE__, format("attribute 0x%04x not asked for", attribute));
            else if (it->second != value)
                fail(__FILE__, __LINE__,
                     format("attribute 0x%04x asked for as %d, expected %d", attribute, it->second, value));
        }
        for (const auto& [attribute, value] : asked)
            if (!expected.count(attribute))
                fail(__FILE__, __LINE__, format("attribute 0x%04x (%d) asked for besides", attribute, value));

        EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
        GLint samples = -1, sampleBuffers = -1;
        glGetIntegerv(GL_SAMPLES, &samples);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        EXPECT(samples >= r.samples);
        EXPECT_EQ(sampleBuffers, 1);
        CALL(release);
        checkReleased(host);
    }
}

struct OnThread {
    Host* host;
    bool detachFirst;
    jboolean attached = JNI_FALSE;
    HGLRC current = nullptr;
};

DWORD WINAPI attachOnThread(void* parameter) {
    auto* call = static_cast<OnThread*>(parameter);
    Host& host = *call->host;
    if (call->detachFirst) CALL(detachPeer);  // not current here: must leave the other thread be
    call->attached = CALL(attachPeer);
    call->current = wglGetCurrentContext();
    CALL(detachPeer);
    return 0;
}

void runOnThread(OnThread& call) {
    HANDLE thread = CreateThread(nullptr, 0, attachOnThread, &call, 0, nullptr);
    if (!EXPECT(thread != nullptr)) return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// attachPeer twice on one thread, refused on a second thread while current on the first,
// and detachPeer leaving another context alone.
void attachThreads(Host& host) {
    TestWindow canvas;
    if (!EXPECT(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0) != 0)) return;

    host.row("attachPeer twice");
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    const HGLRC context = wglGetCurrentContext();
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT(wglGetCurrentContext() == context);

    host.row("attachPeer on a second thread while current on the first");
    OnThread second{&host, true};
    runOnThread(second);
    EXPECT_EQ(second.attached, JNI_FALSE);
    EXPECT(second.current == nullptr);
    EXPECT(wglGetCurrentContext() == context);
    EXPECT_EQ(clearAndRead(host, 0.f, 0.f, 1.f), blue);

    host.row("attachPeer on a second thread after the first detached");
    CALL(detachPeer);
    OnThread third{&host, false};
    runOnThread(third);
    EXPECT_EQ(third.attached, JNI_TRUE);
    EXPECT(third.current == context);

    host.row("detachPeer while another context is current");
    {
        ClassicContext other;
        if (EXPECT(other.ok())) {
            const HGLRC otherContext = wglGetCurrentContext();
            CALL(detachPeer);
            EXPECT(wglGetCurrentContext() == otherContext);
        }
    }
    CALL(release);
    checkReleased(host);
}

// release of one object while another object's context is current on this thread: no context
// is current afterwards, and the other object attaches and draws again.
void releaseWithAnotherCurrent(Host& host) {
    TestWindow canvas, second;
    const jobject released = host.jvm().newOpenGL();
    if (!EXPECT(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0) != 0)) return;
    if (!EXPECT(CALL_ON(released, init, second.component(), 8, 8, 8, 24, 8, 0) != 0)) return;
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    const HGLRC context = wglGetCurrentContext();
    EXPECT(context != nullptr);

    host.row("release of the other object");
    CALL_ON(released, release);
    EXPECT_EQ(host.jvm().peer(released), jlong{0});
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT(!dummyClassRegistered());

    host.row("the object whose context was current attaches again");
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT(wglGetCurrentContext() == context);
    EXPECT_EQ(clearAndRead(host, 0.f, 1.f, 0.f), green);
    CALL(release);
    checkReleased(host);
}

// prepareSurface/setSurface/releaseSurface with a second window.
void surfaces(Host& host) {
    TestWindow canvas, second;
    const jlong windowDC = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0);
    if (!EXPECT(windowDC != 0)) return;

    host.row("prepareSurface");
    const jlong dc = CALL(prepareSurface, second.component());
    EXPECT_EQ(dc, longOf(dcOf(second)));
    EXPECT_EQ(GetPixelFormat(dcOf(second)), GetPixelFormat(dcOf(canvas)));

    host.row("setSurface while not current, then attachPeer");
    EXPECT_EQ(CALL(setSurface, dc), JNI_TRUE);
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT(wglGetCurrentDC() == dcOf(second));
    EXPECT_EQ(clearAndRead(host, 0.f, 1.f, 0.f), green);

    host.row("setSurface(0) while current: back to the canvas");
    EXPECT_EQ(CALL(setSurface, 0), JNI_TRUE);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    EXPECT_EQ(clearAndRead(host, 1.f, 0.f, 0.f), red);

    host.row("setSurface while current: rebound at once");
    EXPECT_EQ(CALL(setSurface, dc), JNI_TRUE);
    EXPECT(wglGetCurrentDC() == dcOf(second));
    EXPECT_EQ(readPixel(2, 2), green);  // the second window kept what was drawn there

    host.row("setSurface with a DC that WGL refuses, then back to the canvas");
    EXPECT_EQ(CALL(setSurface, 0x7654), JNI_FALSE);
    EXPECT_EQ(CALL(setSurface, 0), JNI_TRUE);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    EXPECT_EQ(CALL(setSurface, dc), JNI_TRUE);

    host.row("releaseSurface of a component without a window does nothing");
    TestWindow gone;
    gone.setSurface(Surface::none);
    CALL(releaseSurface, gone.component(), dc);
    EXPECT(wglGetCurrentDC() == dcOf(second));

    host.row("releaseSurface of the selected DC while current");
    CALL(releaseSurface, second.component(), dc);
    EXPECT(wglGetCurrentContext() != nullptr);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    EXPECT_EQ(readPixel(2, 2), red);

    host.row("prepareSurface on a window with another pixel format");
    TestWindow taken;
    {
        HDC takenDC = dcOf(taken);
        const int count = DescribePixelFormat(takenDC, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
        const int used = GetPixelFormat(dcOf(canvas));
        int other = 0;
        for (int i = 1; i <= count && other == 0; ++i) {
            PIXELFORMATDESCRIPTOR pfd{};
            DescribePixelFormat(takenDC, i, sizeof pfd, &pfd);
            if (i != used && (pfd.dwFlags & PFD_SUPPORT_OPENGL) && (pfd.dwFlags & PFD_DRAW_TO_WINDOW))
                other = i;
        }
        PIXELFORMATDESCRIPTOR pfd{};
        DescribePixelFormat(takenDC, other, sizeof pfd, &pfd);
        if (EXPECT(other != 0 && SetPixelFormat(takenDC, other, &pfd)))
            EXPECT_EQ(CALL(prepareSurface, taken.component()), jlong{0});
    }

    host.row("prepareSurface of a component without a window");
    host.jvm().clearCalls();
    EXPECT_EQ(CALL(prepareSurface, gone.component()), jlong{0});
    for (const std::string& call : host.jvm().calls())
        EXPECT(call != "GetLongField");  // the peer is not read

    CALL(release);
    checkReleased(host);
}

// swapBuffers presents the back buffer; setSwapInterval sets what wglGetSwapIntervalEXT reads.
void presentation(Host& host) {
    host.row("setSwapInterval before any init");
    CALL(setSwapInterval, 1);  // no entry fetched yet: nothing happens

    TestWindow canvas(TestWindow::shown);
    const jlong dc = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0);
    if (!EXPECT(dc != 0)) return;
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);

    host.row("setSwapInterval");
    auto getInterval = reinterpret_cast<PFNWGLGETSWAPINTERVALEXTPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
    if (EXPECT(getInterval != nullptr)) {
        CALL(setSwapInterval, 0);
        EXPECT_EQ(getInterval(), 0);
        CALL(setSwapInterval, 2);
        EXPECT_EQ(getInterval(), 2);
        CALL(setSwapInterval, 0);
    }

    // What the window shows is read with GDI: under Wine, GL's front buffer of a window does
    // not read back, and only a shown window has pixels.
    host.row("swapBuffers");
    CALL(glClearColor, 0.f, 0.f, 1.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glFinish);
    EXPECT(GetPixel(dcOf(canvas), 2, 2) != RGB(0, 0, 255));
    CALL(swapBuffers, dc);
    EXPECT_EQ(GetPixel(dcOf(canvas), 2, 2), RGB(0, 0, 255));

    CALL(release);
    checkReleased(host);
}

// The window lookup's failures: init gives 0, writes no peer, leaves no context, no
// DummyWindow and the AWT unlocked (checked for every scenario at its end).
void initFailures(Host& host) {
    struct Case {
        const char* name;
        Surface surface;
        bool refuseAwt;
    };
    const Case cases[] = {
        {"JAWT_GetAWT refuses", Surface::normal, true},
        {"no drawing surface", Surface::none, false},
        {"surface lock error", Surface::lockError, false},
        {"no drawing-surface info", Surface::noInfo, false},
        {"no platform info", Surface::noPlatformInfo, false},
    };
    DummyWindowWatch watch;
    for (const Case& c : cases) {
        host.row(c.name);
        TestWindow canvas;
        canvas.setSurface(c.surface);
        host.jawt().refuse = c.refuseAwt;
        EXPECT_EQ(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 4), jlong{0});
        host.jawt().refuse = 0;
        EXPECT_EQ(host.jvm().peer(host.openGL()), jlong{0});
        EXPECT(wglGetCurrentContext() == nullptr);
        EXPECT_EQ(GetPixelFormat(dcOf(canvas)), 0);
        EXPECT_EQ(watch.created, 0);
    }

    host.row("a canvas that already carries another pixel format");
    TestWindow canvas;
    HDC canvasDC = dcOf(canvas);
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_GENERIC_ACCELERATED | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
    wanted.cColorBits = 24;
    wanted.cRedBits = wanted.cGreenBits = wanted.cBlueBits = 8;
    wanted.cDepthBits = 24;
    wanted.cStencilBits = 8;
    const int chosen = ChoosePixelFormat(canvasDC, &wanted);
    const int count = DescribePixelFormat(canvasDC, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    int other = 0;
    for (int i = 1; i <= count && other == 0; ++i) {
        PIXELFORMATDESCRIPTOR pfd{};
        DescribePixelFormat(canvasDC, i, sizeof pfd, &pfd);
        if (i != chosen && (pfd.dwFlags & PFD_SUPPORT_OPENGL)) other = i;
    }
    PIXELFORMATDESCRIPTOR otherFormat{};
    DescribePixelFormat(canvasDC, other, sizeof otherFormat, &otherFormat);
    if (EXPECT(other != 0 && SetPixelFormat(canvasDC, other, &otherFormat))) {
        EXPECT_EQ(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0), jlong{0});
        EXPECT_EQ(host.jvm().peer(host.openGL()), jlong{0});
        EXPECT_EQ(GetPixelFormat(canvasDC), other);
        EXPECT(wglGetCurrentContext() == nullptr);
    }
}

// Natives of an object that has no native side do nothing and report failure.
void withoutPeer(Host& host) {
    TestWindow window;
    EXPECT_EQ(CALL(attachPeer), JNI_FALSE);
    CALL(detachPeer);
    EXPECT_EQ(CALL(setSurface, 0), JNI_FALSE);
    EXPECT_EQ(CALL(prepareSurface, window.component()), jlong{0});
    CALL(releaseSurface, window.component(), 0);
    CALL(release);
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT_EQ(GetPixelFormat(dcOf(window)), 0);
}

struct DrawAndEnd {
    Host* host;
    jobject object;
    jboolean attached = JNI_FALSE;
};

// Attaches and draws, and ends with the context still current.
DWORD WINAPI drawAndEnd(void* parameter) {
    auto* call = static_cast<DrawAndEnd*>(parameter);
    Host& host = *call->host;
    call->attached = CALL_ON(call->object, attachPeer);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glFinish);
    return 0;
}

// A thread that ends with a context current: WGL leaves the context taken by the ended
// thread, where no other thread can bind or delete it; the library's end of the thread lets it
// go. Afterwards release, init of the live object and attachPeer succeed on another thread.
void threadEndsWithContextCurrent(Host& host) {
    TestWindow canvas, second;
    const char* const rows[] = {"release", "init", "attachPeer"};
    for (const char* row : rows) {
        host.row(row);
        if (!EXPECT(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0) != 0)) return;
        DrawAndEnd call{&host, host.openGL()};
        HANDLE thread = CreateThread(nullptr, 0, drawAndEnd, &call, 0, nullptr);
        if (!EXPECT(thread != nullptr)) return;
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        EXPECT_EQ(call.attached, JNI_TRUE);
        if (std::strcmp(row, "init") == 0) {
            EXPECT(CALL(init, second.component(), 8, 8, 8, 24, 8, 0) != 0);
        } else if (std::strcmp(row, "attachPeer") == 0) {
            EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
            EXPECT_EQ(clearAndRead(host, 0.f, 1.f, 0.f), green);
        }
        CALL(release);
        EXPECT_EQ(host.jvm().pendingException(), std::string());
        host.jvm().clearException();
        checkReleased(host);
    }
}

struct RawBind {
    HDC dc;
    HGLRC context;
    BOOL bound = FALSE;
};

DWORD WINAPI bindAndEnd(void* parameter) {
    auto* call = static_cast<RawBind*>(parameter);
    call->bound = wglMakeCurrent(call->dc, call->context);
    return 0;
}

// What WGL itself does with a context that a thread ends with, seen with a context the host
// makes itself (the library lets go of its own only): the context stays taken by the ended
// thread, for good. No other thread can bind it, and deleting it fails with ERROR_BUSY.
void wglKeepsAContextItsThreadEndedWith(Host&) {
    TestWindow window;
    HDC dc = dcOf(window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 24;
    if (!EXPECT(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd))) return;
    RawBind call{dc, wglCreateContext(dc)};
    if (!EXPECT(call.context != nullptr)) return;
    HANDLE thread = CreateThread(nullptr, 0, bindAndEnd, &call, 0, nullptr);
    if (!EXPECT(thread != nullptr)) return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT(call.bound);
    EXPECT(!wglMakeCurrent(dc, call.context));
    SetLastError(0);
    EXPECT(!wglDeleteContext(call.context));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUSY));
    Sleep(200);
    EXPECT(!wglDeleteContext(call.context));  // and stays so
}

// A canvas whose window AWT takes away: from the moment its peer is gone (AWT clears it
// before it destroys the window) attachPeer fails, and once the window is destroyed too.
// release gives everything back.
void canvasWindowTakenAway(Host& host) {
    const bool windowDestroyed[] = {false, true};
    for (bool destroyed : windowDestroyed) {
        host.row(destroyed ? "peer and window gone" : "peer gone, window still there");
        TestWindow canvas;
        if (!EXPECT(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0) != 0)) return;
        EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
        CALL(detachPeer);
        if (destroyed)
            canvas.destroy();
        else
            canvas.setPeerGone();
        EXPECT_EQ(CALL(attachPeer), JNI_FALSE);
        EXPECT(wglGetCurrentContext() == nullptr);
        CALL(release);
        checkReleased(host);
    }
}

#ifndef _WIN64
// With 32-bit handles a Java long designates a DC by its low 32 bits: what init returns is
// the handle sign-extended, and junk in the high half of a long given back is ignored.
void handlesInLongs(Host& host) {
    TestWindow canvas, second(TestWindow::shown);
    const jlong dc = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0);
    EXPECT_EQ(dc, static_cast<jlong>(reinterpret_cast<std::intptr_t>(dcOf(canvas))));
    const jlong prepared = CALL(prepareSurface, second.component());
    if (!EXPECT(dc != 0 && prepared != 0)) return;
    const jlong junk = static_cast<jlong>(0x5a5a5a5a00000000ull);
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT_EQ(CALL(setSurface, (prepared & 0xffffffffll) | junk), JNI_TRUE);
    EXPECT(wglGetCurrentDC() == dcOf(second));
    CALL(glClearColor, 0.f, 1.f, 0.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glFinish);
    CALL(swapBuffers, (prepared & 0xffffffffll) | junk);
    EXPECT_EQ(GetPixel(dcOf(second), 2, 2), RGB(0, 255, 0));  // presented in the second window
    CALL(releaseSurface, second.component(), (prepared & 0xffffffffll) | junk);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    CALL(release);
    checkReleased(host);
}
#endif

const Scenario scenarios[] = {
    {"context.init-release.classic", initReleaseClassic},
    {"context.init-release.multisample", initReleaseMultisample},
    {"context.multisample-chooser", multisampleChooser},
    {"context.attach-threads", attachThreads},
    {"context.release-with-another-current", releaseWithAnotherCurrent},
    {"context.surfaces", surfaces},
    {"context.presentation", presentation},
    {"context.init-failures", initFailures},
    {"context.without-peer", withoutPeer},
    {"context.wgl-keeps-a-context-its-thread-ended-with", wglKeepsAContextItsThreadEndedWith},
    {"context.thread-ends-with-context-current", threadEndsWithContextCurrent},
    {"context.canvas-window-taken-away", canvasWindowTakenAway},
#ifndef _WIN64
    {"context.handles-in-longs", handlesInLongs},
#endif
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
