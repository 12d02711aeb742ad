// initOffscreen on real WGL: a context with no canvas, on a hidden window of the library's own
// class, drawn into a framebuffer object and read back, then released with its window. The
// window is found through Windows itself (EnumThreadWindows over the class, IsWindowVisible,
// WindowFromDC), the class through GetClassInfoExW.
#include "tests/wine/host.h"

#include <vector>

namespace wine_test {
namespace {

const wchar_t dummyClass[] = L"tavik_dummy_window_class";

bool dummyClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), dummyClass, &info) != 0;
}

// The top-level windows of the library's class that this thread made, hidden ones too. Only
// this thread's list is walked (EnumThreadWindows): other Wine processes on the same desktop,
// which make and destroy windows of the class meanwhile, are never in it, where a walk of the
// desktop's windows (FindWindowExW) ends early at one destroyed under it.
BOOL CALLBACK addIfDummy(HWND w, LPARAM into) {
    wchar_t name[64] = {};
    if (GetClassNameW(w, name, 64) > 0 && lstrcmpW(name, dummyClass) == 0)
        reinterpret_cast<std::vector<HWND>*>(into)->push_back(w);
    return TRUE;
}

std::vector<HWND> dummyWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), addIfDummy, reinterpret_cast<LPARAM>(&found));
    return found;
}

template <class F>
F entry(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

// Clears a 29x19 framebuffer object to green with a blue scissored corner through the natives
// and reads both colours back with GL directly.
void drawIntoAFramebufferObject(Host& host) {
    auto genFramebuffers = entry<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    auto bindFramebuffer = entry<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    auto deleteFramebuffers = entry<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    auto genRenderbuffers = entry<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    auto bindRenderbuffer = entry<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    auto renderbufferStorage = entry<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    auto deleteRenderbuffers = entry<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");
    auto attach = entry<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    auto status = entry<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
    if (!EXPECT(genFramebuffers && bindFramebuffer && deleteFramebuffers && genRenderbuffers &&
                bindRenderbuffer && renderbufferStorage && deleteRenderbuffers && attach && status))
        return;
    GLuint framebuffer = 0, renderbuffer = 0;
    genFramebuffers(1, &framebuffer);
    genRenderbuffers(1, &renderbuffer);
    bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 29, 19);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    EXPECT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    CALL(glClearColor, 0.f, 1.f, 0.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glEnable, GL_SCISSOR_TEST);
    CALL(glScissor, 20, 12, 9, 7);
    CALL(glClearColor, 0.f, 0.f, 1.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glDisable, GL_SCISSOR_TEST);
    CALL(glFinish);
    EXPECT_EQ(readPixel(3, 2), std::uint32_t{0xff00ff00});
    EXPECT_EQ(readPixel(19, 11), std::uint32_t{0xff00ff00});
    EXPECT_EQ(readPixel(20, 12), std::uint32_t{0xffff0000});
    EXPECT_EQ(readPixel(28, 18), std::uint32_t{0xffff0000});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    bindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFramebuffers(1, &framebuffer);
    deleteRenderbuffers(1, &renderbuffer);
}

void renderAndRelease(Host& host) {
    host.row("before");
    EXPECT(dummyWindows().empty());

    host.row("initOffscreen");
    const jlong dc = CALL(initOffscreen, 8, 8, 8, 24, 8, 0);
    if (!EXPECT(dc != 0)) return;
    EXPECT(host.jvm().peer(host.openGL()) != 0);
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT_EQ(host.jvm().globalReferences(), 0L);  // no canvas to hold
    const std::vector<HWND> windows = dummyWindows();
    EXPECT_EQ(windows.size(), std::size_t{1});
    if (windows.size() != 1) return;
    const HWND hidden = windows[0];
    EXPECT(WindowFromDC(reinterpret_cast<HDC>(static_cast<std::intptr_t>(dc))) == hidden);
    EXPECT(!IsWindowVisible(hidden));
    EXPECT(GetWindowThreadProcessId(hidden, nullptr) == GetCurrentThreadId());
    EXPECT(dummyClassRegistered());

    host.row("attachPeer: bound to the hidden window's DC");
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT(wglGetCurrentContext() != nullptr);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(wglGetCurrentDC()), static_cast<std::intptr_t>(dc));

    host.row("drawn into a framebuffer object");
    drawIntoAFramebufferObject(host);

    host.row("swapBuffers of its DC");
    CALL(swapBuffers, dc);
    EXPECT(!IsWindowVisible(hidden));

    host.row("release: the context, its window and the class are gone");
    CALL(release);
    EXPECT_EQ(host.jvm().peer(host.openGL()), jlong{0});
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT(!IsWindow(hidden));
    EXPECT(dummyWindows().empty());
    EXPECT(!dummyClassRegistered());
    EXPECT_EQ(host.jvm().globalReferences(), 0L);

    host.row("multisampled, through the probe");
    const jlong again = CALL(initOffscreen, 8, 8, 8, 24, 8, 4);
    if (!EXPECT(again != 0)) return;
    EXPECT_EQ(dummyWindows().size(), std::size_t{1});  // the probe's window gone again
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 4);
    drawIntoAFramebufferObject(host);
    CALL(release);
    EXPECT(dummyWindows().empty());
    EXPECT(!dummyClassRegistered());
}

const Scenario scenarios[] = {
    {"offscreen.render-and-release", renderAndRelease},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
