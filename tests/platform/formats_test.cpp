// Pixel formats: description, setting once, and both choosers picking
// formats that really render, on our own windows and on another
// connection's window (AWT's canvas is one).
#include "support.h"

#include <jawt_md.h>

#include <algorithm>
#include <cstring>

using namespace test_support;

namespace {

using Formats = LayerTest;

// Each test that uses this pointer fetches it inside withDummyContext, because wglGetProcAddress
// answers only while a context is current, and calls it after that context is gone. chooseAll
// reads it too, so a test has to fetch it before its first chooseAll call.
PFNWGLCHOOSEPIXELFORMATARBPROC chooser;

// Runs f with a throw-away context current, so that WGL extension functions
// can be fetched.
template <class F>
void withDummyContext(F f) {
    // A window of its own, because a window's pixel format cannot be changed once set: the
    // caller's windows stay free to take any format. It is destroyed after the context below has
    // been deleted.
    TestWindow w;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 24;
    int format = ChoosePixelFormat(w.dc, &pfd);
    // The format has to be set before wglCreateContext, which gives null for a DC without one. A
    // failing ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_TRUE(SetPixelFormat(w.dc, format, &pfd));
    HGLRC rc = wglCreateContext(w.dc);
    ASSERT_TRUE(wglMakeCurrent(w.dc, rc));
    f();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
}

// Returns the indices of the formats that match the attributes, in the chooser's order. The list
// offers room for 2000 and is then cut to the number reported, so callers see no zero padding. The
// float list holds only its terminator and constrains nothing.
std::vector<int> chooseAll(HDC dc, const std::vector<int>& attribs) {
    std::vector<int> found(2000);
    UINT n = 0;
    const FLOAT none[2] = {0, 0};
    EXPECT_TRUE(chooser(dc, attribs.data(), none, static_cast<UINT>(found.size()), found.data(), &n));
    found.resize(n);
    return found;
}

TEST_F(Formats, DescribeReportsTheFormatCountAndFillsTheRecord) {
    TestWindow w;
    // With no record to fill, the call just returns the highest format index. Formats are numbered
    // from 1, so this is also their count, and the tests below loop from 1 to count inclusive.
    int count = DescribePixelFormat(w.dc, 1, 0, nullptr);
    ASSERT_GT(count, 0);
    PIXELFORMATDESCRIPTOR pfd;
    // The filler makes a field that the call skips visible: an unwritten bReserved would read 0xab
    // instead of the 0 expected below.
    std::memset(&pfd, 0xab, sizeof pfd);
    EXPECT_EQ(DescribePixelFormat(w.dc, count, sizeof pfd, &pfd), count);
    // The record is two WORDs, a DWORD, twenty BYTEs and three DWORDs: 4 + 4 + 20 + 12 = 40 bytes.
    EXPECT_EQ(pfd.nSize, 40);
    EXPECT_EQ(pfd.nVersion, 1);
    EXPECT_EQ(pfd.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL),
              DWORD(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL));
    // Colour bits leave alpha out: a format with 8 bits in each of red, green, blue and alpha
    // reports 24, not 32.
    EXPECT_EQ(pfd.cColorBits, pfd.cRedBits + pfd.cGreenBits + pfd.cBlueBits);
    EXPECT_EQ(pfd.bReserved, 0);
    // The indices just outside the range 1 to count, 0 and count + 1, are both answered with 0.
    EXPECT_EQ(DescribePixelFormat(w.dc, 0, sizeof pfd, &pfd), 0);
    EXPECT_EQ(DescribePixelFormat(w.dc, count + 1, sizeof pfd, &pfd), 0);
    // A short buffer is filled only as far as it goes.
    unsigned char shortBuf[8];
    // Only 4 of the 8 bytes are offered to the call, so byte 4 is the first it must not touch and
    // has to keep its 0xcd. The return value is still the count.
    std::memset(shortBuf, 0xcd, sizeof shortBuf);
    EXPECT_EQ(DescribePixelFormat(w.dc, 1, 4, reinterpret_cast<PIXELFORMATDESCRIPTOR*>(shortBuf)), count);
    EXPECT_EQ(shortBuf[4], 0xcd);
}

TEST_F(Formats, WindowFormatIsSetOnce) {
    TestWindow w;
    // A second DC on the same window tells a format stored per window from one stored per DC. It
    // has to be released at the end, since the fixture compares the number of live DCs.
    HDC second = GetDC(w.hwnd);
    EXPECT_EQ(GetPixelFormat(w.dc), 0);
    // Neither refused index, 0 or one past the last, may leave a format behind: the context
    // creation below still fails, and format 2 can still be set afterwards.
    EXPECT_FALSE(SetPixelFormat(w.dc, 0, nullptr));
    EXPECT_FALSE(SetPixelFormat(w.dc, DescribePixelFormat(w.dc, 1, 0, nullptr) + 1, nullptr));
    EXPECT_EQ(wglCreateContext(w.dc), nullptr) << "no context before the window has a format";
    ASSERT_TRUE(SetPixelFormat(w.dc, 2, nullptr));
    EXPECT_TRUE(SetPixelFormat(w.dc, 2, nullptr)) << "the same format again";
    EXPECT_FALSE(SetPixelFormat(w.dc, 3, nullptr)) << "another format";
    EXPECT_FALSE(SetPixelFormat(second, 3, nullptr)) << "the format belongs to the window, not the DC";
    EXPECT_EQ(GetPixelFormat(second), 2);
    // The format was set through the first DC only, yet a context can be made and drawn through
    // the second.
    EXPECT_TRUE(contextRendersOn(second));
    ReleaseDC(w.hwnd, second);
}

// The classic chooser: the flags asked for are met, the sizes are the
// closest, and the format renders.
TEST_F(Formats, ClassicChooserPicksAFormatThatRenders) {
    // The first five numbers go into the request, and the last three are lower bounds for the
    // answer. Where a request exceeds what formats have, the bounds are lower than the request: 16
    // stencil bits are asked for, but 0 are accepted.
    struct Case {
        int red, green, blue, depth, stencil;
        int colourAtLeast, depthAtLeast, stencilAtLeast;
    } cases[] = {
        {8, 8, 8, 24, 8, 24, 24, 8}, {8, 8, 8, 16, 0, 24, 16, 0},      {5, 6, 5, 0, 0, 16, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},    {200, 100, 0, 32, 16, 24, 32, 0},  // more than any format has: the
                                                                        // closest, depth first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.red << "/" << c.green << "/" << c.blue << " d" << c.depth << " s" << c.stencil);
        // A fresh window for each case, because the format set at the end of a case could not be
        // replaced in the next.
        TestWindow w;
        PIXELFORMATDESCRIPTOR want{};
        want.nSize = sizeof want;
        want.nVersion = 1;
        want.dwFlags = PFD_GENERIC_ACCELERATED | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
        want.iPixelType = PFD_TYPE_RGBA;
        // The sum has to fit a BYTE: 8 + 8 + 8 gives 24 and 5 + 6 + 5 gives 16, while 200 + 100
        // wraps from 300 to 44, which is still above the 24 bits that case expects back.
        want.cColorBits = static_cast<BYTE>(c.red + c.green + c.blue);
        want.cRedBits = static_cast<BYTE>(c.red);
        want.cGreenBits = static_cast<BYTE>(c.green);
        want.cBlueBits = static_cast<BYTE>(c.blue);
        want.cDepthBits = static_cast<BYTE>(c.depth);
        want.cStencilBits = static_cast<BYTE>(c.stencil);
        int format = ChoosePixelFormat(w.dc, &want);
        ASSERT_GT(format, 0);
        PIXELFORMATDESCRIPTOR got = describe(w.dc, format);
        EXPECT_TRUE(got.dwFlags & PFD_DOUBLEBUFFER);
        EXPECT_GE(got.cColorBits, c.colourAtLeast);
        EXPECT_GE(got.cDepthBits, c.depthAtLeast);
        EXPECT_GE(got.cStencilBits, c.stencilAtLeast);
        // The bound alone would let a 24-bit depth pass for a request of 16, so this case is
        // pinned to the exact value.
        if (c.depth == 16) {
            EXPECT_EQ(got.cDepthBits, 16) << "an exact depth is preferred";
        }
        // Of the cases, only 8/8/8 with depth 16 and stencil 0 gets here. The two that ask for
        // neither depth nor stencil are left free to return a format with stencil bits.
        if (c.stencil == 0 && c.depth != 0) {
            EXPECT_EQ(got.cStencilBits, 0);
        }
        // The seam hands back the descriptor of the latest ChoosePixelFormat call, so it is read
        // before anything else chooses. Comparing all 40 bytes shows that the request arrived
        // unaltered. The record has no padding that could differ.
        PIXELFORMATDESCRIPTOR recorded;
        ASSERT_EQ(tavik_seam_last_descriptor(&recorded), 1);
        EXPECT_EQ(std::memcmp(&recorded, &want, sizeof want), 0);
        ASSERT_TRUE(SetPixelFormat(w.dc, format, &got));
        EXPECT_TRUE(contextRendersOn(w.dc));
    }
}

TEST_F(Formats, ClassicChooserHonoursDoubleBufferAndPixelType) {
    TestWindow w;
    PIXELFORMATDESCRIPTOR want{};
    want.nSize = sizeof want;
    want.nVersion = 1;
    want.dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;  // single-buffered
    want.cColorBits = 24;
    int format = ChoosePixelFormat(w.dc, &want);
    // Having no single-buffered format is an acceptable answer, so the flag is checked only when a
    // format came back.
    if (format != 0) {
        EXPECT_FALSE(describe(w.dc, format).dwFlags & PFD_DOUBLEBUFFER);
    }
    // The request is changed step by step. Once buffering no longer matters a format must be
    // found, so the refusal after the next change can only come from the colour-index pixel type.
    want.dwFlags |= PFD_DOUBLEBUFFER_DONTCARE;
    EXPECT_GT(ChoosePixelFormat(w.dc, &want), 0);
    want.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(w.dc, &want), 0) << "no colour-index formats";
    EXPECT_EQ(ChoosePixelFormat(w.dc, nullptr), 0);
}

// The attribute list the context code builds, with its variable parts.
std::vector<int> contextAttribs(int pbuffer, int samples, int depth = 24, int stencil = 8) {
    // clang-format off
    return {
        WGL_SUPPORT_OPENGL_ARB, 1,
        WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
        WGL_DRAW_TO_WINDOW_ARB, 1,
        WGL_DRAW_TO_PBUFFER_ARB, pbuffer,
        WGL_DOUBLE_BUFFER_ARB, 1,
        WGL_STEREO_ARB, 0,
        WGL_DEPTH_BITS_ARB, depth,
        WGL_RED_BITS_ARB, 8,
        WGL_GREEN_BITS_ARB, 8,
        WGL_BLUE_BITS_ARB, 8,
        WGL_STENCIL_BITS_ARB, stencil,
        WGL_SAMPLE_BUFFERS_ARB, 1,
        WGL_SAMPLES_ARB, samples,
        WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB,
        0, 0,
    };
    // clang-format on
}

// The list the context code builds finds a format meeting every attribute,
// and it renders. WGL_DRAW_TO_PBUFFER_ARB is matched exactly: asking 0
// excludes the formats that serve pbuffers.
TEST_F(Formats, ArbChooserMeetsEveryAttributeAndTheFormatRenders) {
    withDummyContext([] { chooser = fetch<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB"); });
    ASSERT_NE(chooser, nullptr);
    std::vector<int> pbufferFormats;
    {
        // The reference list comes from a separate query that asks for pbuffer support alone.
        // Format indices mean the same on each window of the layer, so the answers below can be
        // looked up in it.
        TestWindow w;
        pbufferFormats = chooseAll(w.dc, {WGL_DRAW_TO_PBUFFER_ARB, 1, 0, 0});
    }
    struct Case {
        int pbuffer, samples;
    } cases[] = {{1, 4}, {1, 2}, {1, 0}, {0, 4}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pbuffer " << c.pbuffer << " samples " << c.samples);
        TestWindow w;
        std::vector<int> attribs = contextAttribs(c.pbuffer, c.samples);
        int format = 0;
        UINT count = 0;
        const FLOAT none[2] = {0, 0};
        ASSERT_TRUE(chooser(w.dc, attribs.data(), none, 1, &format, &count));
        // The seam copies out the attribute list the chooser last received. The list built by
        // contextAttribs is 14 pairs plus a closing pair of zeros, 30 ints, so 64 leaves room, and
        // the comparison covers the terminator as well.
        std::vector<int> recorded(64);
        int n = tavik_seam_last_chooser_attribs(recorded.data(), 64);
        recorded.resize(n);
        EXPECT_EQ(recorded, attribs);
        // A chooser call that matches nothing still succeeds, so the count has to be checked
        // separately. Skipping the rest keeps format 0 away from SetPixelFormat and lets the
        // remaining cases run.
        if (count == 0) {
            ADD_FAILURE() << "no format";
            continue;
        }
        ASSERT_EQ(count, 1u);
        bool servesPbuffers =
            std::find(pbufferFormats.begin(), pbufferFormats.end(), format) != pbufferFormats.end();
        // Checked in both directions: a request with 1 must give a format from the list, and a
        // request with 0 must give one outside it.
        EXPECT_EQ(servesPbuffers, c.pbuffer == 1);

        PIXELFORMATDESCRIPTOR pfd = describe(w.dc, format);
        EXPECT_GE(pfd.cDepthBits, 24);
        EXPECT_GE(pfd.cStencilBits, 8);
        EXPECT_EQ(pfd.cRedBits, 8);
        ASSERT_TRUE(SetPixelFormat(w.dc, format, &pfd));
        HGLRC rc = wglCreateContext(w.dc);
        ASSERT_TRUE(wglMakeCurrent(w.dc, rc));
        GLint sampleBuffers = 0, samples = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        glGetIntegerv(GL_SAMPLES, &samples);
        // contextAttribs asks for one sample buffer whatever the sample count, so even the cases
        // with 0 samples must report 1 here. The sample count is only a lower bound: a request for
        // 2 may be met with 4.
        EXPECT_EQ(sampleBuffers, 1);
        EXPECT_GE(samples, c.samples);
        EXPECT_TRUE(rendersColour(1.0f, 0.0f, 1.0f));
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
    }
}

TEST_F(Formats, ArbChooserEdgeCases) {
    withDummyContext([] { chooser = fetch<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB"); });
    ASSERT_NE(chooser, nullptr);
    TestWindow w;
    int formats[4] = {0, 0, 0, 0};
    // Starts at a value no correct answer gives, so that a count left unwritten is not mistaken
    // for the expected 0.
    UINT count = 99;
    const int tooMany[] = {WGL_SAMPLES_ARB, 64, 0, 0};
    EXPECT_TRUE(chooser(w.dc, tooMany, nullptr, 4, formats, &count));
    EXPECT_EQ(count, 0u) << "no match is success with no formats";
    // An attribute the chooser does not know fails the whole call, unlike a known attribute with a
    // value that no format reaches. A null DC or a null count pointer fails it too.
    const int unknown[] = {0x7777, 1, 0, 0};
    EXPECT_FALSE(chooser(w.dc, unknown, nullptr, 4, formats, &count));
    EXPECT_FALSE(chooser(nullptr, tooMany, nullptr, 4, formats, &count));
    EXPECT_FALSE(chooser(w.dc, tooMany, nullptr, 4, formats, nullptr));
    // All formats, best first; a float list constrains like an int one.
    std::vector<int> all = chooseAll(w.dc, {0, 0});
    EXPECT_EQ(static_cast<int>(all.size()), DescribePixelFormat(w.dc, 1, 0, nullptr));
    // Float lists have the same shape as int lists: the attribute's name as a float, its value,
    // then zeros to end. A name this small converts to float without loss.
    const FLOAT depth32[] = {float(WGL_DEPTH_BITS_ARB), 32.0f, 0, 0};
    const int empty[] = {0, 0};
    ASSERT_TRUE(chooser(w.dc, empty, depth32, 4, formats, &count));
    // At most 4 formats are returned, the size of the array, so the index stays in range. If no
    // format has 32 depth bits, count is 0 and nothing is compared.
    for (UINT i = 0; i < count; ++i)
        EXPECT_GE(describe(w.dc, formats[i]).cDepthBits, 32);
    // A driver without WGL_ARB_multisample or WGL_ARB_pbuffer has no such
    // formats.
    std::vector<int> attribs = contextAttribs(1, 0);
    // Establishes that this request finds a format under the full driver profile, so the empty
    // answers in the loop below are due to the hidden extension.
    ASSERT_TRUE(chooser(w.dc, attribs.data(), nullptr, 1, formats, &count));
    EXPECT_EQ(count, 1u);
    for (const char* extension : {"WGL_ARB_multisample", "WGL_ARB_pbuffer"}) {
        SCOPED_TRACE(extension);
        // Clears the previous pass's hiding, so that each pass runs with exactly one extension
        // missing.
        tavik_seam_reset();
        tavik_seam_hide_extension(extension);
        EXPECT_TRUE(chooser(w.dc, attribs.data(), nullptr, 1, formats, &count));
        EXPECT_EQ(count, 0u);
    }
    tavik_seam_reset();
    tavik_seam_hide_extension("WGL_ARB_pbuffer");
    attribs = contextAttribs(0, 4);
    ASSERT_TRUE(chooser(w.dc, attribs.data(), nullptr, 1, formats, &count));
    EXPECT_EQ(count, 1u) << "without pbuffers, asking for none finds multisampled formats";
}

// Another connection's window (as AWT's canvas is to the layer) of a
// double-buffered format: the first one that the window takes itself, or the
// first that needs a format child. shown is the X window GL draws into.
struct ForeignWindow {
    ::Window xwin = 0, shown = 0;
    HWND hwnd = nullptr;
    HDC dc = nullptr;
};

void openForeignWindow(Display* other, unsigned width, unsigned height, bool child, ForeignWindow& out) {
    ::Window root, parent;
    for (int format = 1; out.shown == 0; ++format) {
        if (out.dc != nullptr) {
            ReleaseDC(out.hwnd, out.dc);
            XDestroyWindow(other, out.xwin);
        }
        out.xwin = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, width, height, 0, 0, 0);
        XMapWindow(other, out.xwin);
        XSync(other, False);
        JAWT_X11DrawingSurfaceInfo info{};
        info.drawable = out.xwin;
        out.hwnd = windowFromDrawingSurfaceInfo(&info);
        out.dc = GetDC(out.hwnd);
        ASSERT_LE(format, DescribePixelFormat(out.dc, 1, 0, nullptr)) << "no such format";
        if ((describe(out.dc, format).dwFlags & PFD_DOUBLEBUFFER) == 0) continue;
        ASSERT_TRUE(SetPixelFormat(out.dc, format, nullptr));
        ::Window* children = nullptr;
        unsigned n = 0;
        XQueryTree(other, out.xwin, &root, &parent, &children, &n);
        if ((n == 1) == child) out.shown = n == 1 ? children[0] : out.xwin;
        if (children != nullptr) XFree(children);
    }
}

// Takes down what openForeignWindow (or a test) made, the context first.
void closeForeignWindow(Display* other, HGLRC rc, HWND hwnd, HDC dc, ::Window xwin) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    ReleaseDC(hwnd, dc);
    XDestroyWindow(other, xwin);
    XSync(other, False);
}

// The colour of a pixel of an X window, as 0xRRGGBB.
unsigned long pixelOf(Display* d, ::Window w, int x, int y) {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

// Every format renders into another connection's window (as AWT's canvas is
// to the layer), and multisampled ones really multisample there. Formats
// whose visual the window cannot take are drawn through a child window of
// their own.
TEST_F(Formats, EveryFormatRendersIntoAForeignWindow) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    withDummyContext([] { chooser = fetch<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB"); });
    std::vector<int> multisampled;
    int count;
    {
        TestWindow w;
        count = DescribePixelFormat(w.dc, 1, 0, nullptr);
        multisampled = chooseAll(w.dc, {WGL_SAMPLE_BUFFERS_ARB, 1, 0, 0});
    }
    ASSERT_FALSE(multisampled.empty());
    for (int format = 1; format <= count; ++format) {
        bool ms = std::find(multisampled.begin(), multisampled.end(), format) != multisampled.end();
        SCOPED_TRACE(testing::Message() << "format " << format << " multisampled " << ms);
        ::Window xwin = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 16, 16, 0, 0, 0);
        XMapWindow(other, xwin);
        XSync(other, False);
        JAWT_X11DrawingSurfaceInfo info{};
        info.drawable = xwin;
        HWND hwnd = windowFromDrawingSurfaceInfo(&info);
        HDC dc = GetDC(hwnd);
        ASSERT_TRUE(SetPixelFormat(dc, format, nullptr));
        HGLRC rc = wglCreateContext(dc);
        ASSERT_NE(rc, nullptr);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        EXPECT_EQ(samples > 1, ms);
        EXPECT_TRUE(rendersColour(0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(SwapBuffers(dc));
        glFinish();
        // What was presented is in the window itself.
        EXPECT_EQ(pixelOf(other, xwin, 2, 2), 0x0000fful);
        closeForeignWindow(other, rc, hwnd, dc, xwin);
    }
    XCloseDisplay(other);
}

// A format drawn through a child window keeps covering AWT's window when the
// window is resized, for swaps and binds after the resize.
TEST_F(Formats, ChildOfAForeignWindowFollowsItsSize) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    ForeignWindow fw;
    ASSERT_NO_FATAL_FAILURE(openForeignWindow(other, 16, 16, true, fw));
    ::Window xwin = fw.xwin, child = fw.shown, root;
    HWND hwnd = fw.hwnd;
    HDC dc = fw.dc;
    HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));

    struct Step {
        unsigned width, height;
        bool rebind;  // bind again after the resize, before drawing
    } steps[] = {{48, 40, false}, {24, 64, true}, {64, 64, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.width << "x" << step.height);
        XResizeWindow(other, xwin, step.width, step.height);
        XSync(other, False);
        if (step.rebind) {
            ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
            ASSERT_TRUE(wglMakeCurrent(dc, rc));
        }
        ASSERT_TRUE(SwapBuffers(dc));  // the resize takes effect here at the latest
        glViewport(0, 0, step.width, step.height);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(SwapBuffers(dc));
        glFinish();
        unsigned w = 0, h = 0, border, depth;
        int x, y;
        XGetGeometry(other, child, &root, &x, &y, &w, &h, &border, &depth);
        EXPECT_EQ(w, step.width);
        EXPECT_EQ(h, step.height);
        // (The parent's image is undefined where a child of another depth is.)
        EXPECT_EQ(pixelOf(other, child, step.width - 2, step.height - 2), 0x0000fful)
            << "the far corner shows the frame";
    }
    closeForeignWindow(other, rc, hwnd, dc, xwin);
    XCloseDisplay(other);
}

// Whether GL's drawable holds the pixel (x, y): a read outside it leaves the
// pixel as it was.
bool drawableHolds(int x, int y) {
    GLubyte pixel[4] = {7, 7, 7, 7};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] != 7;
}

// A window's drawable has the window's size at each bind, as under WGL, also
// where a context was bound to it before the window was resized with no swap
// since (as AWT makes a canvas's window, the context's first bind and then
// the window's size): in GL, and in what reaches the window.
TEST_F(Formats, ABindAfterAResizeDrawsAtTheWindowsSize) {
    struct Case {
        const char* name;
        bool child;        // a format that needs a child window
        bool swapUnbound;  // SwapBuffers with no context current, after the resize
        unsigned width, height, newWidth, newHeight;
    } cases[] = {
        {"the window itself, grown", false, false, 1, 1, 60, 44},
        {"a format child, grown", true, false, 1, 1, 52, 36},
        {"the window itself, shrunk", false, false, 64, 64, 20, 30},
        {"a swap with no context current between", false, true, 8, 8, 40, 24},
    };
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForeignWindow fw;
        ASSERT_NO_FATAL_FAILURE(openForeignWindow(other, c.width, c.height, c.child, fw));
        ::Window xwin = fw.xwin;
        HWND hwnd = fw.hwnd;
        HDC dc = fw.dc;
        HGLRC rc = wglCreateContext(dc);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();  // Mesa has sized the drawable
        ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
        XResizeWindow(other, xwin, c.newWidth, c.newHeight);
        XSync(other, False);
        if (c.swapUnbound) SwapBuffers(dc);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        glViewport(0, 0, c.newWidth, c.newHeight);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        int w = static_cast<int>(c.newWidth), h = static_cast<int>(c.newHeight);
        EXPECT_TRUE(drawableHolds(w - 1, h - 1)) << "the far corner";
        EXPECT_FALSE(drawableHolds(w, h - 1)) << "right of the window";
        EXPECT_FALSE(drawableHolds(w - 1, h)) << "above the window";
        ASSERT_TRUE(SwapBuffers(dc));
        glFinish();
        EXPECT_EQ(pixelOf(other, fw.shown, w - 2, h - 2), 0x0000fful) << "the far corner shows the frame";
        closeForeignWindow(other, rc, hwnd, dc, xwin);
    }
    XCloseDisplay(other);
}

}  // namespace
