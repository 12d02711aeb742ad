// The raw GLX side of the benches: the configuration they draw with, made the same way for
// every comparison against the library.
#pragma once

#include <GL/glx.h>

namespace tavik_bench {

// A double-buffered RGB888 window configuration with 24 depth bits of the given visual, or
// null when the display has none.
inline GLXFBConfig rgbDepthConfig(Display* display, VisualID visual) {
    // clang-format off
    const int wanted[] = {
        GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
        GLX_RENDER_TYPE, GLX_RGBA_BIT,
        GLX_DOUBLEBUFFER, True,
        GLX_RED_SIZE, 8,
        GLX_GREEN_SIZE, 8,
        GLX_BLUE_SIZE, 8,
        GLX_DEPTH_SIZE, 24,
        None,
    };
    // clang-format on
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        int id = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id);
        if (static_cast<VisualID>(id) == visual) chosen = configs[i];
    }
    if (configs != nullptr) XFree(configs);
    return chosen;
}

}  // namespace tavik_bench
