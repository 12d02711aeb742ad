// The chosen format on real WGL: what chosenFormat hands Java for contexts on a canvas and off
// screen, against what Windows says of the window's pixel format and GL of the context; a
// window that keeps a single-buffered format; and an object with no context.
#include "tests/wine/host.h"

#include <GL/wglext.h>

namespace wine_test {
namespace {

// The values chosenFormat writes, in its order.
struct Chosen {
    jint red, green, blue, alpha, depth, stencil, samples, srgb, doubleBuffer;
    jint major, minor, profileMask, flags, resetStrategy;
};
constexpr jsize chosenLength = sizeof(Chosen) / sizeof(jint);

// chosenFormat's answer for object, the array filled with -1 first; false as the native says.
bool chosenOf(Host& host, jobject object, Chosen& chosen) {
    jintArray values = filledInts(host, chosenLength, -1);
    const jboolean live = CALL_ON(object, chosenFormat, values);
    host.env()->GetIntArrayRegion(values, 0, chosenLength, reinterpret_cast<jint*>(&chosen));
    return live == JNI_TRUE;
}

GLint integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

struct Row {
    const char* name;
    bool onCanvas;
    jint depth, stencil, samples;
    jint major, minor, profile;
    jboolean debug, srgb;
    // What the answer holds.
    jint chosenDepth, chosenStencil, chosenSamples, chosenSrgb, profileMask, flags;
};

const Row rows[] = {
    {"a 4-sample canvas", true, 24, 8, 4, 0, 0, 0, JNI_FALSE, JNI_FALSE, 24, 8, 4, 0,
     GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0},
    {"a depth-less 3.3 core context off screen", false, 0, 0, 0, 3, 3, GL_CONTEXT_CORE_PROFILE_BIT, JNI_FALSE,
     JNI_FALSE, 0, 0, 0, 0, GL_CONTEXT_CORE_PROFILE_BIT, 0},
    // Wine's chooser answers 16 depth bits with sRGB by a format of 32.
    {"an sRGB-capable debug canvas of 16 depth bits", true, 16, 0, 0, 3, 2,
     GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, JNI_TRUE, JNI_TRUE, 32, 0, 0, 1,
     GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, GL_CONTEXT_FLAG_DEBUG_BIT},
};

void contextsSayWhatTheyGot(Host& host) {
    for (const Row& r : rows) {
        host.row(r.name);
        TestWindow canvas;
        const jlong dc =
            NATIVE(initWith)(host.env(), host.receiver(), r.onCanvas ? canvas.component() : nullptr, 8, 8, 8,
                             r.depth, r.stencil, r.samples, r.major, r.minor, r.profile, JNI_FALSE, r.debug,
                             JNI_FALSE, JNI_FALSE, JNI_FALSE, r.srgb, nullptr);
        if (!EXPECT(dc != 0)) continue;
        Chosen c{};
        EXPECT(chosenOf(host, host.openGL(), c));
        EXPECT_EQ(c.depth, r.chosenDepth);
        EXPECT_EQ(c.stencil, r.chosenStencil);
        EXPECT_EQ(c.samples, r.chosenSamples);
        EXPECT_EQ(c.srgb, r.chosenSrgb);
        EXPECT_EQ(c.doubleBuffer, jint{1});
        EXPECT_EQ(c.profileMask, r.profileMask);
        EXPECT_EQ(c.flags, r.flags);

        // Windows's description of the format and GL's state say the same.
        HDC windowDC = reinterpret_cast<HDC>(static_cast<std::intptr_t>(dc));
        PIXELFORMATDESCRIPTOR d{};
        EXPECT(DescribePixelFormat(windowDC, GetPixelFormat(windowDC), sizeof d, &d) != 0);
        EXPECT_EQ(c.red, jint{d.cRedBits});
        EXPECT_EQ(c.green, jint{d.cGreenBits});
        EXPECT_EQ(c.blue, jint{d.cBlueBits});
        EXPECT_EQ(c.alpha, jint{d.cAlphaBits});
        EXPECT_EQ(c.depth, jint{d.cDepthBits});
        EXPECT_EQ(c.stencil, jint{d.cStencilBits});
        EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
        EXPECT_EQ(c.major * 10 + c.minor, integer(GL_MAJOR_VERSION) * 10 + integer(GL_MINOR_VERSION));
        EXPECT(c.major * 10 + c.minor >= r.major * 10 + r.minor);
        EXPECT_EQ(c.profileMask, integer(GL_CONTEXT_PROFILE_MASK));
        EXPECT_EQ(c.flags, integer(GL_CONTEXT_FLAGS));
        EXPECT_EQ(c.resetStrategy, integer(GL_RESET_NOTIFICATION_STRATEGY));
        EXPECT_EQ(c.samples, integer(GL_SAMPLES));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        CALL(release);
        checkJni(host);
    }

    host.row("released: false, nothing written");
    Chosen c{};
    EXPECT(!chosenOf(host, host.openGL(), c));
    EXPECT_EQ(c.red, jint{-1});
    EXPECT_EQ(c.resetStrategy, jint{-1});
    host.row("never made: false");
    EXPECT(!chosenOf(host, host.jvm().newOpenGL(), c));
    checkJni(host);
}

// The first single-buffered window format with 8-bit colour and depth, or 0.
int singleBufferedFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR d{};
    const int count = DescribePixelFormat(dc, 1, sizeof d, &d);
    for (int i = 1; i <= count; ++i) {
        DescribePixelFormat(dc, i, sizeof d, &d);
        const DWORD wanted = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
        if ((d.dwFlags & wanted) == wanted && !(d.dwFlags & PFD_DOUBLEBUFFER) &&
            d.iPixelType == PFD_TYPE_RGBA && d.cRedBits == 8 && d.cGreenBits == 8 && d.cBlueBits == 8 &&
            d.cDepthBits >= 16)
            return i;
    }
    return 0;
}

void aWindowKeepsItsSingleBufferedFormat(Host& host) {
    TestWindow canvas;
    HDC dc = GetDC(canvas.window());
    const int format = singleBufferedFormat(dc);
    if (!EXPECT(format != 0)) {
        ReleaseDC(canvas.window(), dc);
        return;
    }
    PIXELFORMATDESCRIPTOR d{};
    DescribePixelFormat(dc, format, sizeof d, &d);
    EXPECT(SetPixelFormat(dc, format, &d));
    ReleaseDC(canvas.window(), dc);
    if (!EXPECT(CALL(init, canvas.component(), 8, 8, 8, 16, 0, 0) != 0)) return;
    Chosen c{};
    EXPECT(chosenOf(host, host.openGL(), c));
    EXPECT_EQ(c.doubleBuffer, jint{0});
    EXPECT_EQ(c.depth, jint{d.cDepthBits});
    EXPECT_EQ(c.stencil, jint{d.cStencilBits});
    CALL(release);
    checkJni(host);
}

const Scenario formatScenarios[] = {
    {"format.contexts", contextsSayWhatTheyGot},
    {"format.single-buffered", aWindowKeepsItsSingleBufferedFormat},
};
WINE_TEST_SCENARIOS(formatScenarios);

}  // namespace
}  // namespace wine_test
