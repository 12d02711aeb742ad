// Benchmark baseline: the same work done with GLX directly on an AWT canvas's X window, on a
// connection of its own.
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

// A double-buffered RGB888 configuration with 24 depth bits of the window's visual.
GLXFBConfig configFor(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    const int wanted[] = {GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          GLX_DEPTH_SIZE,
                          24,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && !chosen; ++i) {
        int id = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id);
        if (static_cast<VisualID>(id) == visual) chosen = configs[i];
    }
    if (configs) XFree(configs);
    return chosen;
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
