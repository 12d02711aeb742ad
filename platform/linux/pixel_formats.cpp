// Pixel formats over GLX framebuffer configurations: the format table, the
// two choosers, and setting a window's format.
#include "platform/linux/layer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace tavik_platform {

namespace {

// Turns the screen's GLX framebuffer configurations into a table of pixel formats, built on first
// use, and answers format questions from it. Callers name a format by its 1-based place in the
// table, so the order must stay fixed once built; 0 means no format. ChoosePixelFormat returns the
// one format nearest to a descriptor, while choosePixelFormatARB filters by attributes and returns
// a sorted list. SetPixelFormat ties a format to a window once, through a GLX window on it or on a
// child window. surfaceOfDc and surfaceLives then give what a DC draws to and whether it is still
// there.
int lowestBit(unsigned long mask) {
    // The loop below would never end on an empty mask. A mask of 0xff0000 gives 16.
    if (mask == 0) return 0;
    int i = 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++i;
    }
    return i;
}

// Counts the bits up to and including the highest set one: 0xffffff gives 24, and 0 gives 0.
int highestBitPlusOne(unsigned long mask) {
    int i = 0;
    while (mask != 0) {
        mask >>= 1;
        ++i;
    }
    return i;
}

int attrib(Display* d, GLXFBConfig c, int name) {
    // Starts at 0 so that a query which writes nothing reads as 0.
    int v = 0;
    glXGetFBConfigAttrib(d, c, name, &v);
    return v;
}

void buildFormats(State& s) {
    s.formatsBuilt = true;
    if (eglMode(s)) return buildEglFormats(s);
    Display* d = display(s);
    if (d == nullptr) return;
    const char* server = glXQueryServerString(d, s.screen, GLX_EXTENSIONS);
    const char* both = glXQueryExtensionsString(d, s.screen);
    s.glxServerExtensions = server != nullptr ? server : "";
    s.glxExtensions = both != nullptr ? both : "";

    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(d, s.screen, &count);
    for (int i = 0; i < count; ++i) {
        GLXFBConfig c = configs[i];
        if ((attrib(d, c, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) == 0) continue;
        if ((attrib(d, c, GLX_RENDER_TYPE) & GLX_RGBA_BIT) == 0) continue;
        if (!attrib(d, c, GLX_X_RENDERABLE)) continue;
        XVisualInfo* vi = glXGetVisualFromFBConfig(d, c);
        if (vi == nullptr) continue;
        PixelFormat f;
        f.config = c;
        f.visualId = vi->visualid;
        f.depth = vi->depth;
        f.red = attrib(d, c, GLX_RED_SIZE);
        f.green = attrib(d, c, GLX_GREEN_SIZE);
        f.blue = attrib(d, c, GLX_BLUE_SIZE);
        f.alpha = attrib(d, c, GLX_ALPHA_SIZE);
        f.redShift = lowestBit(vi->red_mask);
        f.greenShift = lowestBit(vi->green_mask);
        f.blueShift = lowestBit(vi->blue_mask);
        f.alphaShift = f.alpha > 0 ? highestBitPlusOne(vi->red_mask | vi->green_mask | vi->blue_mask) : 0;
        XFree(vi);
        f.accumRed = attrib(d, c, GLX_ACCUM_RED_SIZE);
        f.accumGreen = attrib(d, c, GLX_ACCUM_GREEN_SIZE);
        f.accumBlue = attrib(d, c, GLX_ACCUM_BLUE_SIZE);
        f.accumAlpha = attrib(d, c, GLX_ACCUM_ALPHA_SIZE);
        f.depthBits = attrib(d, c, GLX_DEPTH_SIZE);
        f.stencilBits = attrib(d, c, GLX_STENCIL_SIZE);
        f.auxBuffers = attrib(d, c, GLX_AUX_BUFFERS);
        f.sampleBuffers = attrib(d, c, GLX_SAMPLE_BUFFERS);
        f.samples = f.sampleBuffers > 0 ? attrib(d, c, GLX_SAMPLES) : 0;
        f.doubleBuffer = attrib(d, c, GLX_DOUBLEBUFFER) != 0;
        f.stereo = attrib(d, c, GLX_STEREO) != 0;
        f.slow = attrib(d, c, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG;
        f.srgb = attrib(d, c, GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB) != 0;
        // Pbuffers are offered only where they really render here: double-
        // buffered, 8-bit channels with alpha, and no depth buffer or a 24-bit
        // one. Other configs claim GLX_PBUFFER_BIT but fail to create, draw
        // nothing, or (single-buffered) make Mesa send the server an image it
        // refuses with BadMatch, outside any call of the layer.
        bool pbufferBit = (attrib(d, c, GLX_DRAWABLE_TYPE) & GLX_PBUFFER_BIT) != 0;
        f.toPbuffer = pbufferBit && f.doubleBuffer && f.red == 8 && f.green == 8 && f.blue == 8 &&
                      f.alpha == 8 && (f.depthBits == 0 || f.depthBits == 24);
        f.maxPbufferWidth = attrib(d, c, GLX_MAX_PBUFFER_WIDTH);
        f.maxPbufferHeight = attrib(d, c, GLX_MAX_PBUFFER_HEIGHT);
        f.maxPbufferPixels = attrib(d, c, GLX_MAX_PBUFFER_PIXELS);
        if (f.maxPbufferPixels <= 0) f.maxPbufferPixels = f.maxPbufferWidth * f.maxPbufferHeight;
        s.formats.push_back(f);
    }
    if (configs != nullptr) XFree(configs);
}

// How far an offered size is from a requested one: any shortfall counts more
// than any excess.
int distance(int requested, int offered) {
    // For 24 requested bits, an offer of 32 is 8 away and an offer of 16 is 1008 away, so the
    // larger one wins.
    return offered >= requested ? offered - requested : 1000 + (requested - offered);
}

// The value of one WGL_ARB_pixel_format attribute for a format. Returns
// false for an attribute the layer does not know. Under a driver profile
// without WGL_ARB_multisample or WGL_ARB_pbuffer no format offers those.
bool attribValue(State& s, const PixelFormat& f, int attr, int& value) {
    bool multisample = wglExtensionOffered(s, "WGL_ARB_multisample");
    bool pbuffer = wglExtensionOffered(s, "WGL_ARB_pbuffer") && f.toPbuffer;
    switch (attr) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
        value = static_cast<int>(s.formats.size());
        return true;
    case WGL_DRAW_TO_WINDOW_ARB:
        value = 1;
        return true;
    case WGL_DRAW_TO_BITMAP_ARB:
        value = 0;
        return true;
    case WGL_ACCELERATION_ARB:
        value = f.slow ? WGL_GENERIC_ACCELERATION_ARB : WGL_FULL_ACCELERATION_ARB;
        return true;
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
    case WGL_SUPPORT_GDI_ARB:
        value = 0;
        return true;
    case WGL_SWAP_METHOD_ARB:
        value = WGL_SWAP_UNDEFINED_ARB;
        return true;
    case WGL_SUPPORT_OPENGL_ARB:
        value = 1;
        return true;
    case WGL_DOUBLE_BUFFER_ARB:
        value = f.doubleBuffer;
        return true;
    case WGL_STEREO_ARB:
        value = f.stereo;
        return true;
    case WGL_PIXEL_TYPE_ARB:
        value = WGL_TYPE_RGBA_ARB;
        return true;
    case WGL_COLOR_BITS_ARB:
        value = f.colorBits();
        return true;
    case WGL_RED_BITS_ARB:
        value = f.red;
        return true;
    case WGL_RED_SHIFT_ARB:
        value = f.redShift;
        return true;
    case WGL_GREEN_BITS_ARB:
        value = f.green;
        return true;
    case WGL_GREEN_SHIFT_ARB:
        value = f.greenShift;
        return true;
    case WGL_BLUE_BITS_ARB:
        value = f.blue;
        return true;
    case WGL_BLUE_SHIFT_ARB:
        value = f.blueShift;
        return true;
    case WGL_ALPHA_BITS_ARB:
        value = f.alpha;
        return true;
    case WGL_ALPHA_SHIFT_ARB:
        value = f.alphaShift;
        return true;
    case WGL_ACCUM_BITS_ARB:
        value = f.accumRed + f.accumGreen + f.accumBlue + f.accumAlpha;
        return true;
    case WGL_ACCUM_RED_BITS_ARB:
        value = f.accumRed;
        return true;
    case WGL_ACCUM_GREEN_BITS_ARB:
        value = f.accumGreen;
        return true;
    case WGL_ACCUM_BLUE_BITS_ARB:
        value = f.accumBlue;
        return true;
    case WGL_ACCUM_ALPHA_BITS_ARB:
        value = f.accumAlpha;
        return true;
    case WGL_DEPTH_BITS_ARB:
        value = f.depthBits;
        return true;
    case WGL_STENCIL_BITS_ARB:
        value = f.stencilBits;
        return true;
    case WGL_AUX_BUFFERS_ARB:
        value = f.auxBuffers;
        return true;
    case WGL_SAMPLE_BUFFERS_ARB:
        value = multisample ? f.sampleBuffers : 0;
        return true;
    case WGL_SAMPLES_ARB:
        value = multisample ? f.samples : 0;
        return true;
    case WGL_DRAW_TO_PBUFFER_ARB:
        value = pbuffer;
        return true;
    case WGL_MAX_PBUFFER_WIDTH_ARB:
        value = pbuffer ? f.maxPbufferWidth : 0;
        return true;
    case WGL_MAX_PBUFFER_HEIGHT_ARB:
        value = pbuffer ? f.maxPbufferHeight : 0;
        return true;
    case WGL_MAX_PBUFFER_PIXELS_ARB:
        value = pbuffer ? f.maxPbufferPixels : 0;
        return true;
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
        value = wglExtensionOffered(s, "WGL_ARB_framebuffer_sRGB") && f.srgb;
        return true;
    default:
        return false;
    }
}

// How an attribute's offered value is held against the requested one: equal, at least as large, or
// not compared.
enum class Match { exact, minimum, ignored };

// Only attributes that attribValue knows get here. One added there but not listed here is matched
// exactly, so sizes and counts need an entry below.
Match matchOf(int attr) {
    switch (attr) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
    case WGL_RED_SHIFT_ARB:
    case WGL_GREEN_SHIFT_ARB:
    case WGL_BLUE_SHIFT_ARB:
    case WGL_ALPHA_SHIFT_ARB:
        // These are accepted in a request but rule out no format, whatever value is asked for.
        return Match::ignored;
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
    case WGL_COLOR_BITS_ARB:
    case WGL_RED_BITS_ARB:
    case WGL_GREEN_BITS_ARB:
    case WGL_BLUE_BITS_ARB:
    case WGL_ALPHA_BITS_ARB:
    case WGL_ACCUM_BITS_ARB:
    case WGL_ACCUM_RED_BITS_ARB:
    case WGL_ACCUM_GREEN_BITS_ARB:
    case WGL_ACCUM_BLUE_BITS_ARB:
    case WGL_ACCUM_ALPHA_BITS_ARB:
    case WGL_DEPTH_BITS_ARB:
    case WGL_STENCIL_BITS_ARB:
    case WGL_AUX_BUFFERS_ARB:
    case WGL_SAMPLE_BUFFERS_ARB:
    case WGL_SAMPLES_ARB:
    case WGL_MAX_PBUFFER_WIDTH_ARB:
    case WGL_MAX_PBUFFER_HEIGHT_ARB:
    case WGL_MAX_PBUFFER_PIXELS_ARB:
        return Match::minimum;
    default:
        return Match::exact;
    }
}

bool isBoolean(int attr) {
    switch (attr) {
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_DRAW_TO_BITMAP_ARB:
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
    case WGL_SUPPORT_GDI_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_DOUBLE_BUFFER_ARB:
    case WGL_STEREO_ARB:
    case WGL_DRAW_TO_PBUFFER_ARB:
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Builds the table on the first call, so the layer lock must be held. Later calls leave the vector
// alone, which keeps references and pointers into it valid.
const std::vector<PixelFormat>& formats(State& s) {
    if (!s.formatsBuilt) buildFormats(s);
    return s.formats;
}

const PixelFormat* formatAt(State& s, int index) {
    const auto& all = formats(s);
    // Turns away 0, the number that stands for no format, as well as numbers past the end.
    if (index < 1 || index > static_cast<int>(all.size())) return nullptr;
    return &all[index - 1];
}

// Writes the whole descriptor, clearing it first so that fields not set here read as 0.
// ChoosePixelFormat tests the flags made here, so a change to them alters which formats it accepts
// as well as what DescribePixelFormat reports.
void describe(const PixelFormat& f, PIXELFORMATDESCRIPTOR& pfd) {
    std::memset(&pfd, 0, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (f.doubleBuffer) pfd.dwFlags |= PFD_DOUBLEBUFFER | PFD_SWAP_EXCHANGE;
    if (f.stereo) pfd.dwFlags |= PFD_STEREO;
    if (f.slow) pfd.dwFlags |= PFD_GENERIC_FORMAT;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(f.colorBits());
    pfd.cRedBits = static_cast<BYTE>(f.red);
    pfd.cRedShift = static_cast<BYTE>(f.redShift);
    pfd.cGreenBits = static_cast<BYTE>(f.green);
    pfd.cGreenShift = static_cast<BYTE>(f.greenShift);
    pfd.cBlueBits = static_cast<BYTE>(f.blue);
    pfd.cBlueShift = static_cast<BYTE>(f.blueShift);
    pfd.cAlphaBits = static_cast<BYTE>(f.alpha);
    pfd.cAlphaShift = static_cast<BYTE>(f.alphaShift);
    pfd.cAccumRedBits = static_cast<BYTE>(f.accumRed);
    pfd.cAccumGreenBits = static_cast<BYTE>(f.accumGreen);
    pfd.cAccumBlueBits = static_cast<BYTE>(f.accumBlue);
    pfd.cAccumAlphaBits = static_cast<BYTE>(f.accumAlpha);
    pfd.cAccumBits = static_cast<BYTE>(f.accumRed + f.accumGreen + f.accumBlue + f.accumAlpha);
    pfd.cDepthBits = static_cast<BYTE>(f.depthBits);
    pfd.cStencilBits = static_cast<BYTE>(f.stencilBits);
    pfd.cAuxBuffers = static_cast<BYTE>(f.auxBuffers);
    pfd.iLayerType = PFD_MAIN_PLANE;
}

// A DC has one owner, so a nonzero pbuffer key decides where to look. An owner no longer in its
// table gives 0, the same as a window whose format is not set yet.
int formatOfDc(State& s, const DcObj& dc) {
    if (dc.pbuffer != 0) {
        auto it = s.pbuffers.find(dc.pbuffer);
        return it == s.pbuffers.end() ? 0 : it->second.format;
    }
    auto it = s.windows.find(dc.window);
    return it == s.windows.end() ? 0 : it->second.format;
}

Surface surfaceOfDc(State& s, const DcObj& dc) {
    Surface out;
    if (dc.pbuffer != 0) {
        auto it = s.pbuffers.find(dc.pbuffer);
        if (it == s.pbuffers.end()) return out;
        out.format = it->second.format;
        out.drawable = it->second.glx != 0 ? it->second.glx : it->second.eglSurface;
        out.gone = it->second.gone;
        return out;
    }
    auto it = s.windows.find(dc.window);
    if (it == s.windows.end()) return out;
    out.format = it->second.format;
    out.drawable = it->second.glxwin != 0 ? it->second.glxwin : it->second.eglSurface;
    out.gone = it->second.gone;
    out.window = &it->second;
    return out;
}

bool followWindowSize(State& s, WindowObj& w) {
    // Without a child the GLX drawable sits on the window itself and needs no resizing, so the
    // flag is answered as it stands, without reading the connection.
    if (w.child == 0) return !w.gone;
    takeServerNews(s, true);
    // Tested after the news is taken in, because that call may have just marked the window gone.
    if (w.gone) return false;
    // Compares with the size last asked for the child, so a request goes out only after a change:
    // 640 x 480 to 800 x 600 sends one, and the next call sends none.
    if (w.width != w.childWidth || w.height != w.childHeight) {
        XResizeWindow(display(s), w.child, w.width, w.height);
        w.childWidth = w.width;
        w.childHeight = w.height;
    }
    return true;
}

namespace {

// A GLX window made anew on the X window of the old one, for Mesa to size as
// it does a new drawable; false, and the window left without one, when the
// server refuses it.
bool renewGlxWindow(State& s, WindowObj& w) {
    const PixelFormat* f = formatAt(s, w.format);
    if (f == nullptr) return false;
    Display* d = display(s);
    XErrorTrap trap(d);
    // The server takes one GLX window per X window: the old one goes first.
    glXDestroyWindow(d, w.glxwin);
    w.glxwin = glXCreateWindow(d, f->config, w.child != 0 ? w.child : w.xwin, nullptr);
    w.glLooksAgain = true;
    if (!trap.failed()) return true;
    glXDestroyWindow(d, w.glxwin);
    w.glxwin = 0;
    return false;
}

}  // namespace

// Mesa's software drawables (llvmpipe's) of a double-buffered format take
// their X window's size when they are first bound, and at the first bind or
// draw after a swap; binding one again does not make Mesa look, nor does
// glViewport. A drawable bound, resized and bound again with no swap between
// keeps the old size, and a frame drawn then covers only that much of the
// window: AWT makes a canvas's window 1 by 1 and gives it its size after the
// canvas's context was made (and bound, for its entry points) on it, so a
// first frame drawn by AWT's repaint covered one pixel. Where Mesa would keep
// an old size, the window gets a new GLX window (swapping the old one so that
// Mesa looks would show what its back buffer holds). Single-buffered drawables
// look at every flush, and the layer's own windows keep the size they are made
// with. The binds of one frame after another, each after a swap, only note
// the size; the bind after one with no swap looks at the server's news
// (AWT resizes on a connection of its own: its resize's event is here once the
// server has answered a request sent after it), one round trip.
bool drawableTakesWindowSize(State& s, WindowObj& w) {
    const PixelFormat* f = formatAt(s, w.format);
    if (f == nullptr || !f->doubleBuffer) return true;
    if (!w.glLooksAgain && w.foreign) {
        XSync(display(s), False);
        takeServerNews(s, false);  // the events the sync brought in
        if (!followWindowSize(s, w)) return false;
    }
    int width = w.child != 0 ? w.childWidth : w.width;
    int height = w.child != 0 ? w.childHeight : w.height;
    if (!w.glLooksAgain && (width != w.glWidth || height != w.glHeight)) {
        // A context current on another thread keeps the old drawable, and its
        // size, until it swaps.
        for (auto& c : s.contexts)
            if (c.second.owned.load(std::memory_order_acquire) && c.second.drawable == w.glxwin) return true;
        if (!renewGlxWindow(s, w)) return false;
    }
    w.glLooksAgain = false;
    w.glWidth = width;
    w.glHeight = height;
    return true;
}

bool surfaceLives(State& s, const Surface& surface) {
    // A Surface with no owner also has a null window and gone false, so it gives true here; its
    // drawable of 0 tells it apart.
    return surface.window != nullptr ? followWindowSize(s, *surface.window) : !surface.gone;
}

}  // namespace tavik_platform

using namespace tavik_platform;

// Makes one pass over the table, dropping formats that break a hard demand and keeping the one
// with the lowest key. Returns 0 when none is left, or for a null descriptor, an unknown DC or a
// pixel type other than RGBA.
int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
    LayerLock lock;
    State& s = state();
    recordDescriptor(s, ppfd);
    if (injectFailure(s, Op::ChoosePixelFormat)) return 0;
    if (findObject(s.dcs, hdc) == nullptr || ppfd == nullptr) return 0;
    if (ppfd->iPixelType != PFD_TYPE_RGBA) return 0;
    const DWORD wanted = ppfd->dwFlags;
    const DWORD required = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
    const auto& all = formats(s);
    int best = 0;
    std::array<int, 9> bestKey{};
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        const PixelFormat& f = all[i];
        PIXELFORMATDESCRIPTOR pfd;
        describe(f, pfd);
        // Only flags the caller asked for count. describe sets neither the bitmap nor the GDI
        // flag, so asking for either leaves no format.
        if ((pfd.dwFlags & wanted & required) != (wanted & required)) continue;
        // This works both ways: leaving out PFD_DOUBLEBUFFER rules out double-buffered formats
        // unless the caller says it does not care.
        if (!(wanted & PFD_DOUBLEBUFFER_DONTCARE) && f.doubleBuffer != ((wanted & PFD_DOUBLEBUFFER) != 0))
            continue;
        if (!(wanted & PFD_STEREO_DONTCARE) && f.stereo != ((wanted & PFD_STEREO) != 0)) continue;
        // Keys compare from left to right, so an earlier entry outweighs all later ones. Asked for
        // 24 colour, 0 alpha and 16 depth bits, a format with 24, 0 and 24 starts 0, 0, 8 and
        // beats one with 24, 8 and 16, which starts 0, 8, 0. The index comes last, so ties go to
        // the earlier format.
        std::array<int, 9> k = {
            distance(ppfd->cColorBits, f.colorBits()),
            distance(ppfd->cAlphaBits, f.alpha),
            (wanted & PFD_DEPTH_DONTCARE) ? 0 : distance(ppfd->cDepthBits, f.depthBits),
            distance(ppfd->cStencilBits, f.stencilBits),
            distance(ppfd->cAccumBits, pfd.cAccumBits),
            distance(ppfd->cAuxBuffers, f.auxBuffers),
            f.slow ? 1 : 0,
            f.samples,
            i,
        };
        // best is 0 until a first format passes; bestKey is all zeros then and must not be
        // compared.
        if (best == 0 || k < bestKey) {
            best = i + 1;
            bestKey = k;
        }
    }
    return best;
}

int WINAPI DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::DescribePixelFormat)) return 0;
    if (findObject(s.dcs, hdc) == nullptr) return 0;
    int count = static_cast<int>(formats(s).size());
    // A null descriptor asks just for the number of formats, so the format number is not checked.
    if (ppfd == nullptr) return count;
    const PixelFormat* f = formatAt(s, iPixelFormat);
    if (f == nullptr) return 0;
    PIXELFORMATDESCRIPTOR pfd;
    describe(*f, pfd);
    // Copies no more than the caller's buffer holds; a shorter buffer gets the leading fields.
    std::memcpy(ppfd, &pfd, std::min<std::size_t>(nBytes, sizeof pfd));
    return count;
}

int WINAPI GetPixelFormat(HDC hdc) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::GetPixelFormat)) return 0;
    DcObj* dc = findObject(s.dcs, hdc);
    return dc == nullptr ? 0 : formatOfDc(s, *dc);
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::SetPixelFormat)) return FALSE;
    DcObj* dc = findObject(s.dcs, hdc);
    if (dc == nullptr) return FALSE;
    int current = formatOfDc(s, *dc);
    if (dc->pbuffer != 0 || current != 0) return current == format ? TRUE : FALSE;
    const PixelFormat* f = formatAt(s, format);
    if (f == nullptr) return FALSE;
    WindowObj& w = s.windows[dc->window];
    if (eglMode(s)) {
        // The window's buffers: a pbuffer surface of its size, which it keeps.
        w.eglSurface = createEglSurface(*f, w.width, w.height);
        if (w.eglSurface != 0) w.format = format;
        return w.eglSurface != 0 ? TRUE : FALSE;
    }
    Display* d = display(s);

    XErrorTrap trap(d);
    // The layer follows AWT's windows through their structure events (their
    // size, for a format child; their end), selected on its own connection
    // before the window is looked at, so that no later change is missed.
    if (w.foreign) XSelectInput(d, w.xwin, StructureNotifyMask);
    XWindowAttributes attrs;
    if (XGetWindowAttributes(d, w.xwin, &attrs) == 0 || trap.failed()) return FALSE;
    w.width = attrs.width;
    w.height = attrs.height;
    // The window itself serves when its visual has the format's depth and
    // the server accepts the configuration for it. (The server also accepts
    // 32-bit configurations on 24-bit windows, but Mesa's images for them
    // are then refused at every presentation.)
    if (f->depth == attrs.depth) {
        GLXWindow glxwin = glXCreateWindow(d, f->config, w.xwin, nullptr);
        if (!trap.failed()) {
            w.glxwin = glxwin;
            w.format = format;
            w.glLooksAgain = true;
            return TRUE;
        }
        glXDestroyWindow(d, glxwin);
        trap.clear();
    }
    // Otherwise the format gets a child window of its own visual, covering
    // the window and following its size. It selects no input, so events
    // still go to the window.
    XVisualInfo* vi = glXGetVisualFromFBConfig(d, f->config);
    if (vi == nullptr) return FALSE;
    XSetWindowAttributes a{};
    a.colormap = XCreateColormap(d, w.xwin, vi->visual, AllocNone);
    a.border_pixel = 0;
    a.background_pixmap = None;
    Window child = XCreateWindow(d, w.xwin, 0, 0, attrs.width, attrs.height, 0, vi->depth, InputOutput,
                                 vi->visual, CWColormap | CWBorderPixel | CWBackPixmap, &a);
    XFree(vi);
    XMapWindow(d, child);
    GLXWindow glxwin = glXCreateWindow(d, f->config, child, nullptr);
    if (trap.failed()) {
        glXDestroyWindow(d, glxwin);
        XDestroyWindow(d, child);
        XFreeColormap(d, a.colormap);
        return FALSE;
    }
    w.child = child;
    w.childColormap = a.colormap;
    w.childWidth = attrs.width;
    w.childHeight = attrs.height;
    w.glxwin = glxwin;
    w.format = format;
    w.glLooksAgain = true;
    return TRUE;
}

namespace tavik_platform {

BOOL WINAPI choosePixelFormatARB(HDC hdc, const int* iAttribs, const FLOAT* fAttribs, UINT maxFormats,
                                 int* piFormats, UINT* numFormats) {
    LayerLock lock;
    State& s = state();
    recordChooserAttribs(s, iAttribs);
    if (injectFailure(s, Op::wglChoosePixelFormatARB)) return FALSE;
    if (findObject(s.dcs, hdc) == nullptr || numFormats == nullptr) return FALSE;
    // With maxFormats 0 the output array may be null; the call then reports 0 formats.
    if (maxFormats > 0 && piFormats == nullptr) return FALSE;

    std::vector<std::pair<int, int>> wanted;  // (attribute, value)
    for (const int* p = iAttribs; p != nullptr && p[0] != 0; p += 2)
        wanted.emplace_back(p[0], p[1]);
    // Float attributes join the same list, cut to whole numbers, so 24.0 is treated as 24.
    for (const FLOAT* p = fAttribs; p != nullptr && p[0] != 0; p += 2)
        wanted.emplace_back(static_cast<int>(p[0]), static_cast<int>(p[1]));

    const auto& all = formats(s);
    // The value last asked for an attribute, or the fallback when it was not named. The filter
    // below differs in testing each entry of a repeated attribute.
    auto requested = [&](int attr, int fallback) {
        int v = fallback;
        for (auto& a : wanted)
            if (a.first == attr) v = a.second;
        return v;
    };
    std::vector<std::pair<std::array<int, 9>, int>> matches;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        const PixelFormat& f = all[i];
        bool ok = true;
        // Goes on after a mismatch, because an unknown attribute later in the list must still fail
        // the whole call.
        for (auto& a : wanted) {
            int v;
            if (!attribValue(s, f, a.first, v)) return FALSE;  // unknown attribute
            switch (matchOf(a.first)) {
            case Match::ignored:
                break;
            case Match::minimum:
                ok = ok && v >= a.second;
                break;
            case Match::exact:
                ok = ok && (isBoolean(a.first) ? (v != 0) == (a.second != 0) : v == a.second);
                break;
            }
        }
        if (!ok) continue;
        // Full speed comes first, then closeness. The filter has removed formats below a requested
        // minimum, so these differences are not negative and a smaller one is a closer fit. If
        // only red, green and blue are asked for at 8 each, their sum of 24 is the colour request:
        // a 24-bit format scores 0 and a 30-bit one 6.
        std::array<int, 9> k = {
            f.slow ? 1 : 0,
            f.samples - requested(WGL_SAMPLES_ARB, 0),
            f.colorBits() - requested(WGL_COLOR_BITS_ARB, requested(WGL_RED_BITS_ARB, 0) +
                                                              requested(WGL_GREEN_BITS_ARB, 0) +
                                                              requested(WGL_BLUE_BITS_ARB, 0)),
            f.alpha - requested(WGL_ALPHA_BITS_ARB, 0),
            f.depthBits - requested(WGL_DEPTH_BITS_ARB, 0),
            f.stencilBits - requested(WGL_STENCIL_BITS_ARB, 0),
            f.accumRed + f.accumGreen + f.accumBlue + f.accumAlpha,
            f.auxBuffers,
            i,
        };
        matches.emplace_back(k, i + 1);
    }
    // The table index inside each key makes the keys distinct, so the order is the same on each
    // call.
    std::sort(matches.begin(), matches.end());
    UINT n = 0;
    // The count given back is of formats written, not found: 12 matches with room for 1 report 1.
    // Finding none still returns TRUE, with a count of 0.
    for (; n < maxFormats && n < matches.size(); ++n)
        piFormats[n] = matches[n].second;
    *numFormats = n;
    return TRUE;
}

BOOL WINAPI getPixelFormatAttribivARB(HDC hdc, int format, int layer, UINT count, const int* attributes,
                                      int* values) {
    LayerLock lock;
    State& s = state();
    if (findObject(s.dcs, hdc) == nullptr || layer != 0) return FALSE;
    if (count > 0 && (attributes == nullptr || values == nullptr)) return FALSE;
    formats(s);
    for (UINT i = 0; i < count; ++i) {
        const PixelFormat* f = formatAt(s, format);
        // The number of formats needs no format; every other attribute does.
        if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
            values[i] = static_cast<int>(s.formats.size());
            continue;
        }
        if (f == nullptr || !attribValue(s, *f, attributes[i], values[i])) return FALSE;
    }
    return TRUE;
}

}  // namespace tavik_platform
