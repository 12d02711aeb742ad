// Benchmark baseline: the same work done with GLX directly on an AWT canvas's X window, on a
// connection of its own.
#include "bench/common/native/glx_config.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <jawt.h>
#include <jawt_md.h>
#include <jni.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The X window of a shown AWT component, or 0.
Window componentWindow(JNIEnv* env, jobject component) {
    JAWT awt;
    awt.version = JAWT_VERSION_1_4;
    if (JAWT_GetAWT(env, &awt) != JNI_TRUE) return 0;
    Window window = 0;
    awt.Lock(env);
    if (JAWT_DrawingSurface* surface = awt.GetDrawingSurface(env, component)) {
        if ((surface->Lock(surface) & JAWT_LOCK_ERROR) == 0) {
            if (JAWT_DrawingSurfaceInfo* info = surface->GetDrawingSurfaceInfo(surface)) {
                window = static_cast<JAWT_X11DrawingSurfaceInfo*>(info->platformInfo)->drawable;
                surface->FreeDrawingSurfaceInfo(info);
            }
            surface->Unlock(surface);
        }
        awt.FreeDrawingSurface(surface);
    }
    awt.Unlock(env);
    return window;
}

// A configuration of the window's visual, as the benches draw with.
GLXFBConfig configFor(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    return tavik_bench::rgbDepthConfig(display, XVisualIDFromVisual(attributes.visual));
}

// What every measurement needs: the canvas's X window, a connection of its own and a
// configuration of the window's visual. ok() is false when any of them cannot be had.
struct Session {
    Session(JNIEnv* env, jobject component)
        : window(componentWindow(env, component)), display(XOpenDisplay(nullptr)),
          config(window && display ? configFor(display, window) : nullptr) {}
    ~Session() {
        if (display) XCloseDisplay(display);
    }
    bool ok() const { return config != nullptr; }

    const Window window;
    Display* const display;
    const GLXFBConfig config;
};

}  // namespace

extern "C" {

// Nanoseconds for `iterations` rounds of: create a context, make it current on the window,
// make none current, destroy it. -1 when the window or a configuration cannot be had.
JNIEXPORT jlong JNICALL Java_tavik_bench_RawGLX_createReleaseNanos(JNIEnv* env, jclass, jobject component,
                                                                   jint iterations) {
    Session session(env, component);
    if (!session.ok()) return -1;
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i) {
        GLXContext context =
            glXCreateNewContext(session.display, session.config, GLX_RGBA_TYPE, nullptr, True);
        if (!context || !glXMakeCurrent(session.display, session.window, context)) return -1;
        glXMakeCurrent(session.display, None, nullptr);
        glXDestroyContext(session.display, context);
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// The same rounds as createReleaseNanos with glXCreateContextAttribsARB: a 3.3 core context
// (core), or one of no attributes sharing with a context made once beforehand (shared). -1
// when the window, a configuration or the function cannot be had.
JNIEXPORT jlong JNICALL Java_tavik_bench_RawGLX_createReleaseAttribsNanos(JNIEnv* env, jclass,
                                                                          jobject component, jint iterations,
                                                                          jboolean core, jboolean shared) {
    Session session(env, component);
    using CreateAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
    auto create = reinterpret_cast<CreateAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (!session.ok() || create == nullptr) return -1;
    const int coreAttributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,    3,   GLX_CONTEXT_MINOR_VERSION_ARB, 3, GLX_CONTEXT_PROFILE_MASK_ARB,
        GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
    const int noAttributes[] = {None};
    GLXContext group =
        shared ? create(session.display, session.config, nullptr, True, noAttributes) : nullptr;
    if (shared && group == nullptr) return -1;
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i) {
        GLXContext context =
            create(session.display, session.config, group, True, core ? coreAttributes : noAttributes);
        if (!context || !glXMakeCurrent(session.display, session.window, context)) return -1;
        glXMakeCurrent(session.display, None, nullptr);
        glXDestroyContext(session.display, context);
    }
    const auto elapsed = Clock::now() - start;
    if (group) glXDestroyContext(session.display, group);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

// Nanoseconds for `iterations` pairs of making one context current on the window and none.
JNIEXPORT jlong JNICALL Java_tavik_bench_RawGLX_makeCurrentPairNanos(JNIEnv* env, jclass, jobject component,
                                                                     jint iterations) {
    Session session(env, component);
    if (!session.ok()) return -1;
    GLXContext context = glXCreateNewContext(session.display, session.config, GLX_RGBA_TYPE, nullptr, True);
    if (!context) return -1;
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i) {
        glXMakeCurrent(session.display, session.window, context);
        glXMakeCurrent(session.display, None, nullptr);
    }
    const auto elapsed = Clock::now() - start;
    glXDestroyContext(session.display, context);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

}  // extern "C"
