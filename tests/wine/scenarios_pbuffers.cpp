// The pbuffer natives on real WGL: whether a process offers pbuffers, drawing into one and
// reading it back, moving between it and the canvas, releasing it while it is the context's
// surface, and handles that name no live pbuffer. Which surface the context draws to is read
// from WGL itself (wglGetCurrentDC, wglQueryPbufferARB), the pixels with glReadPixels.
#include "tests/wine/host.h"

#include <GL/wglext.h>

#include <cstdio>

namespace wine_test {
namespace {

HDC dcOf(const TestWindow& window) { return GetDC(window.window()); }  // CS_OWNDC: its one DC

constexpr std::uint32_t red = 0xff0000ff, green = 0xff00ff00, blue = 0xffff0000;

// Clears the current draw buffer through the natives and reads it back with GL directly.
std::uint32_t clearAndRead(Host& host, float r, float g, float b) {
    CALL(glClearColor, r, g, b, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glFinish);
    return readPixel(3, 2);
}

// What a pbuffer handle of the library points at: the pbuffer's DC, then the pbuffer.
struct PbufferRecord {
    HDC dc;
    HPBUFFERARB handle;
};

const PbufferRecord& recordOf(jlong pbuffer) {
    return *reinterpret_cast<const PbufferRecord*>(static_cast<std::intptr_t>(pbuffer));
}

// Before any multisample init the process has no pbuffers: createPbuffer gives 0 with or
// without a native side, and the others do nothing.
void unavailable(Host& host) {
    TestWindow canvas;
    host.row("before any init");
    EXPECT_EQ(CALL(arePbuffersAvailable), JNI_FALSE);
    EXPECT_EQ(CALL(createPbuffer, 40, 30), jlong{0});
    CALL(setPbuffer, 0x12345678);
    CALL(releasePbuffer, 0x12345678);

    host.row("after a classic init");
    if (!EXPECT(CALL(init, canvas.component(), 8, 8, 8, 24, 8, 1) != 0)) return;
    EXPECT_EQ(CALL(arePbuffersAvailable), JNI_FALSE);
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    EXPECT_EQ(CALL(createPbuffer, 40, 30), jlong{0});
    CALL(setPbuffer, 0x12345678);
    CALL(releasePbuffer, 0x12345678);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    CALL(release);
}

void renderAndRelease(Host& host) {
    TestWindow canvas;
    host.row("init with 4 samples");
    const jlong windowDC = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 4);
    if (!EXPECT(windowDC != 0)) return;
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    auto queryPbuffer = reinterpret_cast<PFNWGLQUERYPBUFFERARBPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglQueryPbufferARB")));
    if (CALL(arePbuffersAvailable) == JNI_FALSE) {
        std::printf("    note: this WGL offers no WGL_ARB_pbuffer; pbuffers stay unavailable\n");
        EXPECT(queryPbuffer == nullptr);
        EXPECT_EQ(CALL(createPbuffer, 40, 30), jlong{0});
        CALL(release);
        return;
    }
    if (!EXPECT(queryPbuffer != nullptr)) return;
    EXPECT_EQ(clearAndRead(host, 0.f, 1.f, 0.f), green);

    host.row("createPbuffer");
    const jlong pbuffer = CALL(createPbuffer, 40, 30);
    if (!EXPECT(pbuffer != 0)) return;
    const PbufferRecord record = recordOf(pbuffer);
    int width = 0, height = 0;
    EXPECT(queryPbuffer(record.handle, WGL_PBUFFER_WIDTH_ARB, &width));
    EXPECT(queryPbuffer(record.handle, WGL_PBUFFER_HEIGHT_ARB, &height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(GetPixelFormat(record.dc), GetPixelFormat(dcOf(canvas)));
    EXPECT(wglGetCurrentDC() == dcOf(canvas));  // creating selects nothing

    host.row("setPbuffer while current: drawn into the pbuffer");
    CALL(setPbuffer, pbuffer);
    EXPECT(wglGetCurrentDC() == record.dc);
    EXPECT_EQ(clearAndRead(host, 1.f, 0.f, 0.f), red);

    host.row("setSurface(0): the canvas, with its own content");
    EXPECT_EQ(CALL(setSurface, 0), JNI_TRUE);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    EXPECT_EQ(readPixel(3, 2), green);

    host.row("setPbuffer again: the pbuffer kept its content");
    CALL(setPbuffer, pbuffer);
    EXPECT(wglGetCurrentDC() == record.dc);
    EXPECT_EQ(readPixel(3, 2), red);

    host.row("handles of no live pbuffer");
    const jlong notLive[] = {0, 0x12345678, pbuffer + 4};
    for (const jlong handle : notLive) {
        CALL(setPbuffer, handle);
        CALL(releasePbuffer, handle);
        EXPECT(wglGetCurrentDC() == record.dc);
        EXPECT(queryPbuffer(record.handle, WGL_PBUFFER_WIDTH_ARB, &width));
    }

#ifndef _WIN64
    host.row("a handle with junk in the high half of the long");
    const jlong junk = static_cast<jlong>(0x5a5a5a5a00000000ull);
    EXPECT_EQ(CALL(setSurface, 0), JNI_TRUE);
    CALL(setPbuffer, (pbuffer & 0xffffffffll) | junk);
    EXPECT(wglGetCurrentDC() == record.dc);
#endif

    host.row("releasePbuffer while selected and current: back on the canvas");
    const HGLRC context = wglGetCurrentContext();
    CALL(releasePbuffer, pbuffer);
    EXPECT(wglGetCurrentContext() == context);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));
    EXPECT_EQ(readPixel(3, 2), green);
    EXPECT_EQ(clearAndRead(host, 0.f, 0.f, 1.f), blue);
    EXPECT(!queryPbuffer(record.handle, WGL_PBUFFER_WIDTH_ARB, &width));  // destroyed

    host.row("the released handle is dead");
    CALL(setPbuffer, pbuffer);
    CALL(releasePbuffer, pbuffer);
    EXPECT(wglGetCurrentDC() == dcOf(canvas));

    host.row("setPbuffer while not current: bound by the next attachPeer");
    CALL(detachPeer);
    const jlong next = CALL(createPbuffer, 20, 10);
    if (EXPECT(next != 0)) {
        CALL(setPbuffer, next);
        EXPECT(wglGetCurrentContext() == nullptr);
        EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
        EXPECT(wglGetCurrentDC() == recordOf(next).dc);
        EXPECT_EQ(clearAndRead(host, 1.f, 0.f, 0.f), red);
        CALL(releasePbuffer, next);
        EXPECT(wglGetCurrentDC() == dcOf(canvas));
    }

    host.row("release");
    CALL(release);
    EXPECT(wglGetCurrentContext() == nullptr);
    EXPECT_EQ(CALL(arePbuffersAvailable), JNI_TRUE);  // for the rest of the process
}

const Scenario scenarios[] = {
    {"pbuffers.unavailable", unavailable},
    {"pbuffers.render-and-release", renderAndRelease},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
