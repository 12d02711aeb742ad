// WGL over GLX: contexts and their per-thread binding, entry points, the WGL
// extension functions but the pbuffers' (pbuffers.cpp), and buffer swaps.
#include "platform/linux/layer.h"

#include "gl/entry_points.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace tavik_platform {

bool hasWord(const std::string& list, const std::string& word) {
    std::istringstream in(list);
    std::string w;
    while (in >> w)
        if (w == word) return true;
    return false;
}

namespace {

// The calling thread's current context. The context object stays put while
// the context is current here: only the thread it is current on may delete
// it, and deleting unbinds it first.
//
// A thread that ends is first handed to the library's DllMain, as the Windows
// loader does, and the library may unbind there. A context still current
// after that stays current on the ended thread for good, as under Wine's WGL:
// no other thread can bind or delete it.
struct ThreadBinding {
    std::uintptr_t context = 0;
    ContextObj* object = nullptr;
    GLXDrawable drawable = 0;  // what the context is bound to
    ~ThreadBinding();
};
thread_local ThreadBinding binding;

// Makes no context current on the calling thread. Needs no layer lock: it
// touches only the thread's own binding and its context's owned flag.
void unbindCallingThread(State& s) {
    if (binding.context == 0) return;
    // The connection is open: the context was bound through it. Releasing a
    // direct context sends nothing the server could refuse.
    if (s.backend == Backend::egl)
        bindEgl(0, nullptr);
    else
        glXMakeContextCurrent(s.display, None, None, nullptr);
    binding.object->owned.store(false, std::memory_order_release);
    binding.context = 0;
    binding.object = nullptr;
    binding.drawable = 0;
}

// Weak: the layer's own tests link no library.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) __attribute__((weak));

ThreadBinding::~ThreadBinding() {
    if (DllMain != nullptr) DllMain(nullptr, DLL_THREAD_DETACH, nullptr);
}

ContextObj* currentContext() { return binding.object; }

// What a GL entry point needs: a core version, or one of some extensions.
struct GlRequirement {
    const char* name;
    int major, minor;        // 0, 0: no core version provides it
    const char* extensions;  // space-separated, any one suffices
};

// The GL functions the library fetches, with what provides each, from the library's own list.
#define TAVIK_GL_REQUIREMENT(type, name, major, minor, extensions) {#name, major, minor, extensions},
#define TAVIK_NOT_GL(type, name)
const GlRequirement glRequirements[] = {TAVIK_MAIN_ENTRIES(TAVIK_GL_REQUIREMENT, TAVIK_NOT_GL)};
#undef TAVIK_GL_REQUIREMENT
#undef TAVIK_NOT_GL

// Any function as a PROC (through void(*)(), the generic function type).
template <class F>
PROC asProc(F* f) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(f));
}

struct WglEntry {
    const char* name;
    const char* extension;
    PROC function;
};

const WglEntry wglEntries[] = {
    {"wglGetExtensionsStringARB", "WGL_ARB_extensions_string", asProc(&getExtensionsStringARB)},
    {"wglChoosePixelFormatARB", "WGL_ARB_pixel_format", asProc(&choosePixelFormatARB)},
    {"wglCreatePbufferARB", "WGL_ARB_pbuffer", asProc(&createPbufferARB)},
    {"wglGetPbufferDCARB", "WGL_ARB_pbuffer", asProc(&getPbufferDCARB)},
    {"wglReleasePbufferDCARB", "WGL_ARB_pbuffer", asProc(&releasePbufferDCARB)},
    {"wglDestroyPbufferARB", "WGL_ARB_pbuffer", asProc(&destroyPbufferARB)},
    {"wglSwapIntervalEXT", "WGL_EXT_swap_control", asProc(&swapIntervalEXT)},
    {"wglCreateContextAttribsARB", "WGL_ARB_create_context", asProc(&createContextAttribsARB)},
    {"wglGetPixelFormatAttribivARB", "WGL_ARB_pixel_format", asProc(&getPixelFormatAttribivARB)},
};

// A GL function by name, from EGL or GLX, whichever the layer runs on.
PROC glProcAddress(State& s, const char* name) {
    if (eglMode(s)) return eglProc(name);
    return asProc(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// Reads the GL version and extensions of the context current on this thread.
void readGlStrings(ContextObj& c) {
    if (c.extensionsRead) return;
    c.extensionsRead = true;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version != nullptr) std::sscanf(version, "%d.%d", &c.glMajor, &c.glMinor);
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (ext == nullptr) {
        // A core profile context lists its extensions one by one only.
        glGetError();
        using GetStringi = const GLubyte* (*)(GLenum, GLuint);
        auto getStringi = reinterpret_cast<GetStringi>(
            reinterpret_cast<void (*)()>(glProcAddress(state(), "glGetStringi")));
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; getStringi != nullptr && i < count; ++i)
            if (const GLubyte* name = getStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))
                c.glExtensions.insert(reinterpret_cast<const char*>(name));
        return;
    }
    std::istringstream in(ext);
    std::string w;
    while (in >> w)
        c.glExtensions.insert(w);
}

bool glFunctionAvailable(State& s, ContextObj& c, const GlRequirement& r) {
    readGlStrings(c);
    if (r.major != 0 && (c.glMajor > r.major || (c.glMajor == r.major && c.glMinor >= r.minor))) return true;
    std::istringstream in(r.extensions);
    std::string w;
    while (in >> w)
        if (c.glExtensions.count(w) != 0 && !extensionHidden(s, w)) return true;
    return false;
}

const char* const swapControlExtensions[] = {"GLX_EXT_swap_control", "GLX_MESA_swap_control",
                                             "GLX_SGI_swap_control"};

// The swap-control extension the server offers, or null. Only the server
// string counts: the client string names swap control also where the server
// cannot do it.
const char* swapControl(State& s) {
    formats(s);
    for (const char* e : swapControlExtensions)
        if (hasWord(s.glxServerExtensions, e)) return e;
    return nullptr;
}

const char* const contextExtensions[] = {"WGL_ARB_create_context", "WGL_ARB_create_context_profile",
                                         "WGL_ARB_create_context_robustness",
                                         "WGL_ARB_create_context_no_error"};

bool extensionAvailable(State& s, const std::string& name) {
    const auto& all = formats(s);
    if (all.empty()) return false;
    if (name == "WGL_ARB_extensions_string" || name == "WGL_ARB_pixel_format") return true;
    if (name == "WGL_ARB_multisample") {
        if (!hasWord(s.glxExtensions, "GLX_ARB_multisample")) return false;
        for (auto& f : all)
            if (f.samples > 1) return true;
        return false;
    }
    if (name == "WGL_ARB_pbuffer") {
        for (auto& f : all)
            if (f.toPbuffer) return true;
        return false;
    }
    if (name == "WGL_EXT_swap_control") return swapControl(s) != nullptr || swapControlOffered(s);
    if (name == "WGL_ARB_framebuffer_sRGB") {
        for (auto& f : all)
            if (f.srgb) return true;
        return false;
    }
    // The context extensions stand for their GLX namesakes.
    for (const char* e : contextExtensions)
        if (name == e) return hasWord(s.glxExtensions, "GLX" + name.substr(3));
    return false;
}

const char* const wglExtensionNames[] = {"WGL_ARB_extensions_string",
                                         "WGL_ARB_pixel_format",
                                         "WGL_ARB_multisample",
                                         "WGL_ARB_pbuffer",
                                         "WGL_EXT_swap_control",
                                         "WGL_ARB_create_context",
                                         "WGL_ARB_create_context_profile",
                                         "WGL_ARB_create_context_robustness",
                                         "WGL_ARB_create_context_no_error",
                                         "WGL_ARB_framebuffer_sRGB"};

}  // namespace

bool wglExtensionOffered(State& s, const std::string& name) {
    return !extensionHidden(s, name) && extensionAvailable(s, name);
}

}  // namespace tavik_platform

using namespace tavik_platform;

namespace tavik_platform {

namespace {

// A context for the pixel format of hdc, made by create(display, config) under an X error
// trap, or in EGL mode by createEgl(format); null when hdc has no format or GLX (EGL)
// refuses. Called under the layer lock. Both ways of making a context count, and fail, as
// wglCreateContext.
template <class Create, class CreateEgl>
HGLRC newContext(State& s, HDC hdc, Create&& create, CreateEgl&& createEgl) {
    if (injectFailure(s, Op::wglCreateContext)) return nullptr;
    DcObj* dc = findObject(s.dcs, hdc);
    if (dc == nullptr) return nullptr;
    int format = formatOfDc(s, *dc);
    const PixelFormat* f = formatAt(s, format);
    if (f == nullptr) return nullptr;  // ERROR_INVALID_PIXEL_FORMAT
    if (eglMode(s)) {
        void* e = createEgl(*f);
        if (e == nullptr) return nullptr;
        std::uintptr_t h = newHandle(s);
        ContextObj& c = s.contexts[h];
        c.egl = e;
        c.format = format;
        return handle<HGLRC>(h);
    }
    Display* d = display(s);
    XErrorTrap trap(d);
    GLXContext glx = create(d, f->config);
    if (trap.failed() || glx == nullptr) {
        if (glx != nullptr) glXDestroyContext(d, glx);
        return nullptr;
    }
    std::uintptr_t h = newHandle(s);
    ContextObj& c = s.contexts[h];
    c.glx = glx;
    c.format = format;
    return handle<HGLRC>(h);
}

}  // namespace

// Whether GLX_ARB_create_context takes a WGL_ARB_create_context attribute as it is: the
// version, the layer plane (GLX has none but the main one), the flags, the profile, the reset
// strategy and no-error have the same names and values in both. The driver judges the values.
bool glxTakesContextAttribute(int name, int value) {
    switch (name) {
    case WGL_CONTEXT_MAJOR_VERSION_ARB:
    case WGL_CONTEXT_MINOR_VERSION_ARB:
    case WGL_CONTEXT_FLAGS_ARB:
    case WGL_CONTEXT_PROFILE_MASK_ARB:
    case WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB:
    case WGL_CONTEXT_OPENGL_NO_ERROR_ARB:
        return true;
    case WGL_CONTEXT_LAYER_PLANE_ARB:
        return value == 0;
    default:
        return false;
    }
}

HGLRC WINAPI createContextAttribsARB(HDC hdc, HGLRC share, const int* attributes) {
    LayerLock lock;
    State& s = state();
    // An attribute GLX would not take the same is refused, as WGL refuses one it does not
    // know; so is a share context that is no context of the layer's.
    std::vector<int> glx;
    for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
        if (!glxTakesContextAttribute(a[0], a[1])) return nullptr;  // ERROR_INVALID_PARAMETER
        if (a[0] == WGL_CONTEXT_LAYER_PLANE_ARB) continue;
        glx.push_back(a[0]);
        glx.push_back(a[1]);
    }
    glx.push_back(None);
    GLXContext shared = nullptr;
    void* sharedEgl = nullptr;
    if (share != nullptr) {
        ContextObj* c = findObject(s.contexts, share);
        if (c == nullptr) return nullptr;  // ERROR_INVALID_OPERATION
        shared = c->glx;
        sharedEgl = c->egl;
    }
    if (eglMode(s)) {
        if (!wglExtensionOffered(s, "WGL_ARB_create_context")) return nullptr;
        return newContext(
            s, hdc, [](Display*, GLXFBConfig) { return GLXContext(nullptr); },
            [&](const PixelFormat& f) { return createEglContext(f, sharedEgl, attributes); });
    }
    using CreateAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
    auto create = reinterpret_cast<CreateAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (create == nullptr || !wglExtensionOffered(s, "WGL_ARB_create_context")) return nullptr;
    return newContext(
        s, hdc, [&](Display* d, GLXFBConfig config) { return create(d, config, shared, True, glx.data()); },
        [](const PixelFormat&) { return nullptr; });
}

}  // namespace tavik_platform

HGLRC WINAPI wglCreateContext(HDC hdc) {
    LayerLock lock;
    return newContext(
        state(), hdc,
        [](Display* d, GLXFBConfig config) {
            return glXCreateNewContext(d, config, GLX_RGBA_TYPE, nullptr, True);
        },
        [](const PixelFormat& f) { return createEglContext(f, nullptr, nullptr); });
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    HeldCall held(Op::wglDeleteContext);
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglDeleteContext)) return FALSE;
    ContextObj* c = findObject(s.contexts, hglrc);
    if (c == nullptr) return FALSE;
    bool mine = binding.context == key(hglrc);
    if (c->owned && !mine) return FALSE;  // current on another thread
    if (mine) unbindCallingThread(s);
    // Nothing to wait for: an error of the destruction is an asynchronous one.
    if (c->egl != nullptr)
        destroyEglContext(c->egl);
    else
        glXDestroyContext(display(s), c->glx);
    s.contexts.erase(key(hglrc));
    return TRUE;
}

BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    State& s = state();
    // Unbinding needs the layer lock only while a failure is being injected.
    if (hglrc == nullptr && countCall(s, Op::wglMakeCurrent)) {
        unbindCallingThread(s);
        return TRUE;
    }
    LayerLock lock;
    // On failure the calling thread is left with no current context, as WGL
    // does.
    auto fail = [&s]() {
        unbindCallingThread(s);
        return FALSE;
    };
    if (injectFailure(s, Op::wglMakeCurrent)) return fail();
    if (hglrc == nullptr) {
        unbindCallingThread(s);
        return TRUE;
    }
    ContextObj* c = findObject(s.contexts, hglrc);
    DcObj* dc = findObject(s.dcs, hdc);
    if (c == nullptr || dc == nullptr) return fail();
    bool mine = binding.context == key(hglrc);
    if (c->owned && !mine) return fail();  // current on another thread
    // Everything below is judged from the layer's tables and what the server
    // has sent: no round trip, but for a window bound again with no swap
    // since it was last bound (drawableTakesWindowSize). Mesa binds to a drawable the server no longer
    // has without complaint, so the bind takes in the server's news first: an
    // AWT window that is destroyed has sent its DestroyNotify, which marks it
    // gone (a tick of the coarse clock after its arrival at most). An error
    // that Mesa's later requests on a missing drawable cause marks it gone as
    // well.
    takeServerNewsThrottled(s);
    Surface surface = surfaceOfDc(s, *dc);
    if (surface.format != c->format || surface.drawable == 0) return fail();
    Display* d = display(s);
    keepErrorHandler();
    if (!surfaceLives(s, surface)) return fail();
    // Binding what is bound already changes nothing (GLX does nothing then).
    bool again = mine && binding.drawable == surface.drawable;
    // An EGL pbuffer keeps the size it was made with: only GLX windows follow theirs.
    if (!again && surface.window != nullptr && s.backend != Backend::egl) {
        if (!drawableTakesWindowSize(s, *surface.window)) return fail();
        surface.drawable = surface.window->glxwin;
    }
    if (!again && !(c->egl != nullptr ? bindEgl(surface.drawable, c->egl)
                                      : glXMakeContextCurrent(d, surface.drawable, surface.drawable, c->glx)))
        return fail();
    if (binding.context != 0 && !mine) binding.object->owned.store(false, std::memory_order_release);
    binding.context = key(hglrc);
    binding.object = c;
    binding.drawable = surface.drawable;
    c->drawable = surface.drawable;
    c->owned = true;
    c->owner = std::this_thread::get_id();
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext(void) {
    // Only the calling thread's own binding is read, so the layer lock is
    // needed only while a failure is being injected.
    State& s = state();
    if (countCall(s, Op::wglGetCurrentContext)) return handle<HGLRC>(binding.context);
    LayerLock lock;
    if (injectFailure(s, Op::wglGetCurrentContext)) return nullptr;
    return handle<HGLRC>(binding.context);
}

PROC WINAPI wglGetProcAddress(LPCSTR name) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglGetProcAddress)) return nullptr;
    ContextObj* c = currentContext();
    if (name == nullptr || c == nullptr) return nullptr;
    std::string n = name;
    if (procHidden(s, n)) return nullptr;
    for (const WglEntry& e : wglEntries)
        if (n == e.name) return wglExtensionOffered(s, e.extension) ? e.function : nullptr;
    for (const GlRequirement& r : glRequirements) {
        if (n != r.name) continue;
        if (!glFunctionAvailable(s, *c, r)) return nullptr;
        return glProcAddress(s, name);
    }
    // Names outside the library's table are not answered: GLX would give a
    // stub for any name at all.
    return nullptr;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::SwapBuffers)) return FALSE;
    DcObj* dc = findObject(s.dcs, hdc);
    if (dc == nullptr) return FALSE;
    // Reading the connection costs a system call, little beside a swap.
    takeServerNews(s, true);
    Surface surface = surfaceOfDc(s, *dc);
    if (surface.drawable == 0) return FALSE;
    Display* d = display(s);
    // The swap reads the connection again (Mesa asks for the window's size):
    // the layer's handler must still be the one on top then.
    keepErrorHandler();
    if (!surfaceLives(s, surface)) return FALSE;
    if (s.backend == Backend::egl)
        swapEgl(surface.drawable);
    else
        glXSwapBuffers(d, surface.drawable);
    // Mesa swaps only for a thread with a context current, and then looks at
    // the window's size again at the next frame.
    if (surface.window != nullptr && binding.context != 0) surface.window->glLooksAgain = true;
    return TRUE;
}

namespace tavik_platform {

// ---------------------------------------------------------------------------
// WGL extension functions.

const char* WINAPI getExtensionsStringARB(HDC hdc) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglGetExtensionsStringARB)) return nullptr;
    if (findObject(s.dcs, hdc) == nullptr) return nullptr;
    std::string text;
    for (const char* e : wglExtensionNames) {
        if (!wglExtensionOffered(s, e)) continue;
        if (!text.empty()) text += ' ';
        text += e;
    }
    return intern(s, text);
}

BOOL WINAPI swapIntervalEXT(int interval) {
    LayerLock lock;
    State& s = state();
    if (injectFailure(s, Op::wglSwapIntervalEXT)) return FALSE;
    if (interval < 0 || currentContext() == nullptr) return FALSE;
    const char* ext = swapControl(s);
    if (ext == nullptr && !swapControlOffered(s)) return FALSE;
    recordSwapInterval(s, binding.context, interval);
    if (ext == nullptr) return TRUE;
    Display* d = display(s);
    XErrorTrap trap(d);
    if (std::strcmp(ext, "GLX_EXT_swap_control") == 0) {
        auto fn = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        GLXDrawable drawable = glXGetCurrentDrawable();
        if (fn == nullptr || drawable == 0) return FALSE;
        fn(d, drawable, interval);
    } else if (std::strcmp(ext, "GLX_MESA_swap_control") == 0) {
        auto fn = reinterpret_cast<int (*)(unsigned)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (fn == nullptr || fn(static_cast<unsigned>(interval)) != 0) return FALSE;
    } else {
        auto fn = reinterpret_cast<int (*)(int)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalSGI")));
        if (interval == 0) return FALSE;  // SGI swap control cannot turn it off
        if (fn == nullptr || fn(interval) != 0) return FALSE;
    }
    return trap.failed() ? FALSE : TRUE;
}

}  // namespace tavik_platform
