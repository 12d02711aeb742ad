// WGL_ARB_pbuffer over GLX pbuffers: creation, the pbuffers' DCs and
// destruction, reached through wglGetProcAddress (wgl.cpp).
#include "platform/linux/layer.h"

#include <algorithm>

namespace tavik_platform {

// Keeps pbuffers as entries in the layer's shared tables and hands out DCs that draw to them. A
// pbuffer is created first, through any DC the layer knows, whose own format is not compared with
// the requested one. DCs are then taken for it and given back one by one, and destroying it ends
// whatever is left. A creation that fails adds no entry.
HPBUFFERARB WINAPI createPbufferARB(HDC hdc, int format, int width, int height, const int* attribs) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglCreatePbufferARB)) return nullptr;
    if (findObject(s.dcs, hdc) == nullptr) return nullptr;
    const PixelFormat* f = formatAt(s, format);
    if (f == nullptr || !f->toPbuffer) return nullptr;  // ERROR_INVALID_PIXEL_FORMAT
    bool largest = false;
    // Name and value pairs, ended by a zero name; a null list counts as empty, and a repeated name
    // takes its last value.
    for (const int* p = attribs; p != nullptr && p[0] != 0; p += 2) {
        if (p[0] == WGL_PBUFFER_LARGEST_ARB)
            largest = p[1] != 0;
        else
            return nullptr;  // ERROR_INVALID_DATA
    }
    if (width <= 0 || height <= 0) return nullptr;
    // GLX does not enforce its advertised maxima; WGL refuses beyond them.
    if (width > f->maxPbufferWidth || height > f->maxPbufferHeight ||
        static_cast<long>(width) * height > f->maxPbufferPixels) {
        if (!largest) return nullptr;
        // With maxima of 4096 by 4096, a request for 5000 by 100 becomes 4096 by 100 here, but is
        // refused without the largest flag.
        width = std::min(width, f->maxPbufferWidth);
        height = std::min(height, f->maxPbufferHeight);
    }
    if (eglMode(s)) {
        std::uintptr_t surface = createEglSurface(*f, width, height);
        if (surface == 0) return nullptr;
        std::uintptr_t h = newHandle(s);
        PbufferObj& p = s.pbuffers[h];
        p.eglSurface = surface;
        p.format = format;
        return handle<HPBUFFERARB>(h);
    }
    Display* d = display(s);
    // clang-format off
    const int glxAttribs[] = {
        GLX_PBUFFER_WIDTH, width,
        GLX_PBUFFER_HEIGHT, height,
        GLX_LARGEST_PBUFFER, largest,
        GLX_PRESERVED_CONTENTS, True,
        None,
    };
    // clang-format on
    XErrorTrap trap(d);
    GLXPbuffer pb = glXCreatePbuffer(d, f->config, glxAttribs);
    // The id is chosen on the client side, so it can be nonzero even when the server refused the
    // pbuffer; only the trap's sync tells.
    if (trap.failed() || pb == 0) {
        if (pb != 0) glXDestroyPbuffer(d, pb);
        return nullptr;
    }
    std::uintptr_t h = newHandle(s);
    PbufferObj& p = s.pbuffers[h];
    p.glx = pb;
    p.format = format;
    return handle<HPBUFFERARB>(h);
}

HDC WINAPI getPbufferDCARB(HPBUFFERARB pbuffer) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglGetPbufferDCARB)) return nullptr;
    if (findObject(s.pbuffers, pbuffer) == nullptr) return nullptr;
    std::uintptr_t h = newHandle(s);
    // The DC holds the pbuffer's handle, not a pointer, so a look-up after destruction finds
    // nothing. Repeated calls give separate DCs.
    s.dcs[h].pbuffer = key(pbuffer);
    return handle<HDC>(h);
}

int WINAPI releasePbufferDCARB(HPBUFFERARB pbuffer, HDC hdc) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglReleasePbufferDCARB)) return 0;
    DcObj* dc = findObject(s.dcs, hdc);
    // A window's DC, or one of another pbuffer, is refused and stays valid.
    if (findObject(s.pbuffers, pbuffer) == nullptr || dc == nullptr || dc->pbuffer != key(pbuffer)) return 0;
    s.dcs.erase(key(hdc));
    return 1;
}

BOOL WINAPI destroyPbufferARB(HPBUFFERARB pbuffer) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglDestroyPbufferARB)) return FALSE;
    PbufferObj* p = findObject(s.pbuffers, pbuffer);
    if (p == nullptr) return FALSE;
    // A nonzero EGL surface marks a pbuffer made in EGL mode; otherwise the GLX one is destroyed.
    if (p->eglSurface != 0)
        destroyEglSurface(p->eglSurface);
    else
        glXDestroyPbuffer(display(s), p->glx);
    orphanDcsOf(s, 0, key(pbuffer));
    s.pbuffers.erase(key(pbuffer));
    return TRUE;
}

}  // namespace tavik_platform
