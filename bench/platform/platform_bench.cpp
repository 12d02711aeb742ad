// Per-call cost of the layer's binding, presentation and context creation
// against the same work done with GLX directly.  Both sides draw into a window
// of a connection of their own, as AWT's canvas is to the layer; the raw side
// uses its own connection and the configuration of the window's visual.
#include "platform/windows_api.h"

#include <GL/glx.h>
#include <jawt_md.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Median over rounds of the nanoseconds per iteration of body.
double nanosPerIteration(int iterations, const std::function<void()>& body)
{
    for (int i = 0; i < iterations / 10 + 1; ++i) body();  // warm up
    std::vector<double> rounds;
    for (int r = 0; r < 7; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < iterations; ++i) body();
        std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        rounds.push_back(elapsed.count() / iterations);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

GLXFBConfig configOfVisual(Display* d, VisualID visual)
{
    const int wanted[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                          GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(d, DefaultScreen(d), wanted, &count);
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        int id = 0;
        glXGetFBConfigAttrib(d, configs[i], GLX_VISUAL_ID, &id);
        if (static_cast<VisualID>(id) == visual) chosen = configs[i];
    }
    if (configs != nullptr) XFree(configs);
    return chosen;
}

void report(const char* what, double layer, double raw)
{
    std::printf("%-44s layer %9.2f us   raw GLX %9.2f us   ratio %5.2f\n", what, layer / 1000.0,
                raw / 1000.0, layer / raw);
}

}  // namespace

int main()
{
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

    GLXFBConfig config = configOfVisual(raw, XVisualIDFromVisual(DefaultVisual(raw, DefaultScreen(raw))));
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

    const int pairs = 20000;
    // What attaching and detaching a context do: ask for the current
    // context, bind; ask again, unbind.
    double layerPair = nanosPerIteration(pairs, [&] {
        if (wglGetCurrentContext() != rc) wglMakeCurrent(dc, rc);
        if (wglGetCurrentContext() == rc) wglMakeCurrent(nullptr, nullptr);
    });
    double rawPair = nanosPerIteration(pairs, [&] {
        glXMakeCurrent(raw, rawCanvas, rawContext);
        glXMakeCurrent(raw, None, nullptr);
    });
    report("bind + unbind pair", layerPair, rawPair);

    double layerRebind = nanosPerIteration(pairs, [&] { wglMakeCurrent(dc, rc); });
    wglMakeCurrent(nullptr, nullptr);
    double rawRebind = nanosPerIteration(pairs, [&] { glXMakeCurrent(raw, rawCanvas, rawContext); });
    glXMakeCurrent(raw, None, nullptr);
    report("binding the current context again", layerRebind, rawRebind);

    const int swaps = 2000;
    wglMakeCurrent(dc, rc);
    double layerSwap = nanosPerIteration(swaps, [&] { SwapBuffers(dc); });
    glFinish();
    wglMakeCurrent(nullptr, nullptr);
    glXMakeCurrent(raw, rawCanvas, rawContext);
    double rawSwap = nanosPerIteration(swaps, [&] { glXSwapBuffers(raw, rawCanvas); });
    glFinish();
    glXMakeCurrent(raw, None, nullptr);
    report("buffer swap", layerSwap, rawSwap);

    const int creations = 200;
    double layerCreate = nanosPerIteration(creations, [&] { wglDeleteContext(wglCreateContext(dc)); });
    double rawCreate = nanosPerIteration(creations, [&] {
        glXDestroyContext(raw, glXCreateNewContext(raw, config, GLX_RGBA_TYPE, nullptr, True));
    });
    report("context create + delete", layerCreate, rawCreate);

    double layerLife = nanosPerIteration(creations, [&] {
        HGLRC c = wglCreateContext(dc);
        wglMakeCurrent(dc, c);
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(c);
    });
    double rawLife = nanosPerIteration(creations, [&] {
        GLXContext c = glXCreateNewContext(raw, config, GLX_RGBA_TYPE, nullptr, True);
        glXMakeCurrent(raw, rawCanvas, c);
        glXMakeCurrent(raw, None, nullptr);
        glXDestroyContext(raw, c);
    });
    report("create + bind + unbind + delete", layerLife, rawLife);

    wglDeleteContext(rc);
    ReleaseDC(hwnd, dc);
    glXDestroyContext(raw, rawContext);
    XDestroyWindow(owner, canvas);
    XDestroyWindow(owner, rawCanvas);
    XCloseDisplay(raw);
    XCloseDisplay(owner);
    return 0;
}
