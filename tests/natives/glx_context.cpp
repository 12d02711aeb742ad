#include "glx_context.h"

#include <GL/glx.h>

namespace tavik_test {
namespace {

// The X connection stays open for the life of the process: closing and reopening connections
// in quick succession makes Xvfb reset some of the new ones (measured: about 8 in 100).
Display* display = nullptr;
bool contextOpen = false;
GLXPbuffer pbuffer = 0;
GLXContext context = nullptr;

// X protocol errors during creation are answers, not reasons to end the process.
int xError = 0;
int recordXError(Display*, XErrorEvent* event) {
    xError = event->error_code;
    return 0;
}

const char* fail(const char* why) {
    closeGlxContext();
    return why;
}

}  // namespace

const char* openGlxContext(int width, int height) {
    if (contextOpen) return "a GLX context is already open";
    if (!display) display = XOpenDisplay(nullptr);
    if (!display) return "cannot open the X display (is DISPLAY set?)";
    contextOpen = true;

    // clang-format off
    const int attributes[] = {
        GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT,
        GLX_RENDER_TYPE, GLX_RGBA_BIT,
        GLX_RED_SIZE, 8,
        GLX_GREEN_SIZE, 8,
        GLX_BLUE_SIZE, 8,
        GLX_ALPHA_SIZE, 8,
        GLX_DEPTH_SIZE, 24,
        GLX_STENCIL_SIZE, 8,
        GLX_DOUBLEBUFFER, True,  // Mesa draws into client memory and reads back from there
        None,
    };
    // clang-format on
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) {
        if (configs) XFree(configs);
        return fail("no GLX pbuffer config with RGBA8, depth 24 and stencil 8");
    }
    const GLXFBConfig config = configs[0];
    XFree(configs);

    XErrorHandler previous = XSetErrorHandler(recordXError);
    xError = 0;
    const int pbufferAttributes[] = {
        GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, GLX_PRESERVED_CONTENTS, True, None};
    pbuffer = glXCreatePbuffer(display, config, pbufferAttributes);
    context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (xError || !pbuffer) return fail("glXCreatePbuffer failed");
    if (!context) return fail("glXCreateNewContext failed");
    if (!makeGlxContextCurrent()) return fail("glXMakeContextCurrent failed");
    return nullptr;
}

bool makeGlxContextCurrent() {
    return contextOpen && context && glXMakeContextCurrent(display, pbuffer, pbuffer, context);
}

void closeGlxContext() {
    if (!contextOpen) return;
    glXMakeContextCurrent(display, None, None, nullptr);
    if (context) glXDestroyContext(display, context);
    if (pbuffer) glXDestroyPbuffer(display, pbuffer);
    XSync(display, False);
    contextOpen = false;
    pbuffer = 0;
    context = nullptr;
}

void (*glxProc(const char* name))() { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); }

}  // namespace tavik_test
