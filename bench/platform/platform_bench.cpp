// Per-call cost of the layer's binding, presentation and context creation
// against the same work done with GLX directly.  Each side draws into a
// window of a third connection, as AWT's canvas is to the layer; the raw side
// uses a connection of its own and the configuration of the window's visual.
// Figures mean something in an optimised build (./tavik builds
// RelWithDebInfo).  An argument names one measurement, run longer, for a
// profiler: pairs, rebind, swap, create or lifetime.
#include "bench/common/native/glx_config.h"
#include "platform/windows_api.h"

#include <GL/glx.h>
#include <jawt_md.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double layer, raw;  // nanoseconds per iteration
};

// The median nanoseconds per iteration of each body over rounds that
// alternate between the two, so that both see the same load of the machine.
Figures compare(int iterations, const std::function<void()>& layer, const std::function<void()>& raw) {
    for (int i = 0; i < iterations / 10 + 1; ++i) {  // warm up
        layer();
        raw();
    }
    auto round = [iterations](const std::function<void()>& body) {
        auto start = Clock::now();
        for (int i = 0; i < iterations; ++i)
            body();
        std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        return elapsed.count() / iterations;
    };
    std::vector<double> layerRounds, rawRounds;
    for (int r = 0; r < 9; ++r) {
        layerRounds.push_back(round(layer));
        rawRounds.push_back(round(raw));
    }
    std::sort(layerRounds.begin(), layerRounds.end());
    std::sort(rawRounds.begin(), rawRounds.end());
    return {layerRounds[layerRounds.size() / 2], rawRounds[rawRounds.size() / 2]};
}

void report(const char* what, Figures f) {
    std::printf("%-36s layer %9.2f us   raw GLX %9.2f us   ratio %5.2f\n", what, f.layer / 1000.0,
                f.raw / 1000.0, f.layer / f.raw);
}

}  // namespace

int main(int argc, char** argv) {
    // One measurement by name (for profiling), or all of them.
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const char* name) { return only.empty() || only == name; };
    // The "canvas": a mapped window of the screen's default visual on a
    // connection that is neither the layer's nor the raw side's.
    Display* owner = XOpenDisplay(nullptr);
    Display* raw = XOpenDisplay(nullptr);
    if (owner == nullptr || raw == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int size = 64;
    Window canvas = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, size, size, 0, 0, 0);
    Window rawCanvas = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, size, size, 0, 0, 0);
    XMapWindow(owner, canvas);
    XMapWindow(owner, rawCanvas);
    XSync(owner, False);

    GLXFBConfig config =
        tavik_bench::rgbDepthConfig(raw, XVisualIDFromVisual(DefaultVisual(raw, DefaultScreen(raw))));
    if (config == nullptr) {
        std::fprintf(stderr, "no configuration of the default visual\n");
        return 1;
    }
    GLXContext rawContext = glXCreateNewContext(raw, config, GLX_RGBA_TYPE, nullptr, True);

    JAWT_X11DrawingSurfaceInfo info{};
    info.drawable = canvas;
    HWND hwnd = windowFromDrawingSurfaceInfo(&info);
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0 || !SetPixelFormat(dc, format, &pfd)) {
        std::fprintf(stderr, "no pixel format for the window\n");
        return 1;
    }
    HGLRC rc = wglCreateContext(dc);
    if (rc == nullptr || rawContext == nullptr) {
        std::fprintf(stderr, "no context\n");
        return 1;
    }
    // First binds load the driver and build the drawables on both sides.
    wglMakeCurrent(dc, rc);
    wglMakeCurrent(nullptr, nullptr);
    glXMakeCurrent(raw, rawCanvas, rawContext);
    glXMakeCurrent(raw, None, nullptr);

    // Longer runs when one measurement is picked, for a profiler.
    const int scale = only.empty() ? 1 : 20;
    const int pairs = 20000 * scale, swaps = 2000 * scale, creations = 200 * scale;

    if (wanted("pairs")) {
        // What attaching and detaching a context do: ask for the current
        // context, bind; ask again, unbind.
        report("bind + unbind pair", compare(
                                         pairs,
                                         [&] {
                                             if (wglGetCurrentContext() != rc) wglMakeCurrent(dc, rc);
                                             if (wglGetCurrentContext() == rc)
                                                 wglMakeCurrent(nullptr, nullptr);
                                         },
                                         [&] {
                                             glXMakeCurrent(raw, rawCanvas, rawContext);
                                             glXMakeCurrent(raw, None, nullptr);
                                         }));
    }
    if (wanted("rebind")) {
        // Alternating sides: each body binds its context again, after a
        // first bind of its own.
        bool layerBound = false, rawBound = false;
        report("binding the current context again",
               compare(
                   pairs,
                   [&] {
                       if (rawBound) glXMakeCurrent(raw, None, nullptr), rawBound = false;
                       if (!layerBound) wglMakeCurrent(dc, rc), layerBound = true;
                       wglMakeCurrent(dc, rc);
                   },
                   [&] {
                       if (layerBound) wglMakeCurrent(nullptr, nullptr), layerBound = false;
                       if (!rawBound) glXMakeCurrent(raw, rawCanvas, rawContext), rawBound = true;
                       glXMakeCurrent(raw, rawCanvas, rawContext);
                   }));
        wglMakeCurrent(nullptr, nullptr);
        glXMakeCurrent(raw, None, nullptr);
    }
    if (wanted("swap")) {
        // Each side swaps its own window with its own context current.
        report("buffer swap", compare(
                                  swaps,
                                  [&] {
                                      wglMakeCurrent(dc, rc);
                                      SwapBuffers(dc);
                                  },
                                  [&] {
                                      glXMakeCurrent(raw, rawCanvas, rawContext);
                                      glXSwapBuffers(raw, rawCanvas);
                                  }));
        glFinish();
        wglMakeCurrent(nullptr, nullptr);
        glXMakeCurrent(raw, None, nullptr);
    }
    if (wanted("create")) {
        report("context create + delete",
               compare(
                   creations, [&] { wglDeleteContext(wglCreateContext(dc)); },
                   [&] {
                       glXDestroyContext(raw, glXCreateNewContext(raw, config, GLX_RGBA_TYPE, nullptr, True));
                   }));
    }
    if (wanted("lifetime")) {
        report("create + bind + unbind + delete", compare(
                                                      creations,
                                                      [&] {
                                                          HGLRC c = wglCreateContext(dc);
                                                          wglMakeCurrent(dc, c);
                                                          wglMakeCurrent(nullptr, nullptr);
                                                          wglDeleteContext(c);
                                                      },
                                                      [&] {
                                                          GLXContext c = glXCreateNewContext(
                                                              raw, config, GLX_RGBA_TYPE, nullptr, True);
                                                          glXMakeCurrent(raw, rawCanvas, c);
                                                          glXMakeCurrent(raw, None, nullptr);
                                                          glXDestroyContext(raw, c);
                                                      }));
    }

    wglDeleteContext(rc);
    ReleaseDC(hwnd, dc);
    glXDestroyContext(raw, rawContext);
    XDestroyWindow(owner, canvas);
    XDestroyWindow(owner, rawCanvas);
    XCloseDisplay(raw);
    XCloseDisplay(owner);
    return 0;
}
