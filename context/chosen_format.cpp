// What a context got: its pixel format's buffers and GL's version, profile and flags, read once
// when the context is made, and the native that hands them to Java.
#include "base/native.h"
#include "context/extensions.h"
#include "context/native_context.h"
#include "context/peer.h"
#include "gl/gl.h"

#include <cstdio>

namespace tavik {

namespace {

// One attribute of the format through wglGetPixelFormatAttribivARB; false where the driver has
// no such function or does not know the attribute (asked alone, so that one unknown attribute
// does not lose the others).
bool formatAttribute(PFNWGLGETPIXELFORMATATTRIBIVARBPROC query, HDC dc, int format, int name, int& value) {
    return query != nullptr && query(dc, format, 0, 1, &name, &value) == TRUE;
}

// wglGetPixelFormatAttribivARB, fetched for the process by the first context recorded (the
// function is there to be had only while a context is current) and kept, as the entry points
// are; null where the driver has none.
PFNWGLGETPIXELFORMATATTRIBIVARBPROC formatAttributeQuery() {
    static const auto query = functionFromProc<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(
        wglGetProcAddress("wglGetPixelFormatAttribivARB"));
    return query;
}

GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool atLeast(const GrantedFormat& g, int major, int minor) {
    return g.major > major || (g.major == major && g.minor >= minor);
}

}  // namespace

void NativeContext::recordGrantedFormat() {
    GrantedFormat g;
    const PIXELFORMATDESCRIPTOR& d = pixelFormatDescriptor;
    g.red = d.cRedBits;
    g.green = d.cGreenBits;
    g.blue = d.cBlueBits;
    g.alpha = d.cAlphaBits;
    g.depth = d.cDepthBits;
    g.stencil = d.cStencilBits;
    g.doubleBuffer = (d.dwFlags & PFD_DOUBLEBUFFER) != 0;

    const auto query = formatAttributeQuery();
    int value = 0;
    // A format without sample buffers has no samples, whatever WGL_SAMPLES_ARB says of it.
    if (formatAttribute(query, windowDC, pixelFormat, WGL_SAMPLE_BUFFERS_ARB, value)) {
        if (value != 0 && formatAttribute(query, windowDC, pixelFormat, WGL_SAMPLES_ARB, value))
            g.samples = value;
    } else {
        // No WGL_ARB_multisample to ask: the samples of the window's framebuffer, bound now.
        g.samples = glInteger(GL_SAMPLE_BUFFERS) != 0 ? glInteger(GL_SAMPLES) : 0;
    }
    g.srgb =
        formatAttribute(query, windowDC, pixelFormat, WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, value) && value != 0;

    // Each query only from the version that has it, so that none leaves GL_INVALID_ENUM behind.
    if (const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        std::sscanf(version, "%d.%d", &g.major, &g.minor);
    if (atLeast(g, 3, 0)) g.contextFlags = glInteger(GL_CONTEXT_FLAGS);
    if (atLeast(g, 3, 2)) g.profileMask = glInteger(GL_CONTEXT_PROFILE_MASK);
    if (atLeast(g, 4, 5)) g.resetStrategy = glInteger(GL_RESET_NOTIFICATION_STRATEGY);
    granted = g;
}

}  // namespace tavik

using namespace tavik;

// The order of the values Java reads; tavik.ChosenFormat's decoding takes them in this order.
namespace {
enum GrantedValue {
    redBits,
    greenBits,
    blueBits,
    alphaBits,
    depthBits,
    stencilBits,
    sampleCount,
    srgbCapable,
    doubleBuffered,
    majorVersion,
    minorVersion,
    profileMask,
    contextFlags,
    resetStrategy,
    grantedValueCount
};
}  // namespace

// Fills values (of grantedValueCount ints, the caller's own) with what the object's context
// got; false, writing nothing, while the object is not live.
NATIVE(jboolean, chosenFormat)(JNIEnv* env, jobject self, jintArray values) {
    const NativeContext* context = peerOf(env, self);
    if (context == nullptr) return JNI_FALSE;
    const GrantedFormat& g = context->granted;
    jint out[grantedValueCount];
    out[redBits] = g.red;
    out[greenBits] = g.green;
    out[blueBits] = g.blue;
    out[alphaBits] = g.alpha;
    out[depthBits] = g.depth;
    out[stencilBits] = g.stencil;
    out[sampleCount] = g.samples;
    out[srgbCapable] = g.srgb;
    out[doubleBuffered] = g.doubleBuffer;
    out[majorVersion] = g.major;
    out[minorVersion] = g.minor;
    out[profileMask] = g.profileMask;
    out[contextFlags] = g.contextFlags;
    out[resetStrategy] = g.resetStrategy;
    env->SetIntArrayRegion(values, 0, grantedValueCount, out);
    return env->ExceptionCheck() ? JNI_FALSE : JNI_TRUE;
}
