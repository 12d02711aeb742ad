// tavik.bench.ImageFloors: the GL calls the image natives make, made from C, for the bench to
// hold the natives to. Bench code only; it does not link libtavik and takes nothing from it:
// the calls are libGL's own, on whatever context is current (the one tavik made).
//
// The floors pin the Java array critically, make the GL call and unpin, with no check at all.
// The C loops pin the array once and make the call `calls` times on the same bytes at the same
// address, then glFinish; the queries loop makes the GL queries an image native's check makes.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <jni.h>

#include "bench/common/native/nanos_per_call.h"

namespace {

// ns per call of the loop, GL's work finished inside the time.
template <class Body>
jdouble nanosPerCall(jint calls, Body body) {
    return tavik_bench::nanosPerCall(calls, [&](jint n) {
        body(n);
        glFinish();
    });
}

void* pin(JNIEnv* env, jarray array) { return env->GetPrimitiveArrayCritical(array, nullptr); }

}  // namespace

extern "C" {

#define FLOOR(result, name) JNIEXPORT result JNICALL Java_tavik_bench_ImageFloors_##name

// Null when a GLX context is current, or why not.
FLOOR(jstring, check)(JNIEnv* env, jclass) {
    return glXGetCurrentContext() ? nullptr : env->NewStringUTF("no GLX context is current");
}

FLOOR(void, texSubImagePinned)(JNIEnv* env, jclass, jint width, jint height, jbyteArray pixels) {
    void* base = pin(env, pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, base);
    env->ReleasePrimitiveArrayCritical(pixels, base, 0);
}

FLOOR(void, readPixelsPinned)(JNIEnv* env, jclass, jint width, jint height, jbyteArray pixels) {
    void* base = pin(env, pixels);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, base);
    env->ReleasePrimitiveArrayCritical(pixels, base, 0);
}

FLOOR(jdouble, cTexSubImage)(JNIEnv* env, jclass, jint width, jint height, jbyteArray pixels, jint calls) {
    void* base = pin(env, pixels);
    const jdouble ns = nanosPerCall(calls, [=](jint n) {
        for (jint i = 0; i < n; ++i)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, base);
    });
    env->ReleasePrimitiveArrayCritical(pixels, base, 0);
    return ns;
}

FLOOR(jdouble, cReadPixels)(JNIEnv* env, jclass, jint width, jint height, jbyteArray pixels, jint calls) {
    void* base = pin(env, pixels);
    const jdouble ns = nanosPerCall(calls, [=](jint n) {
        for (jint i = 0; i < n; ++i)
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, base);
    });
    env->ReleasePrimitiveArrayCritical(pixels, base, 0);
    return ns;
}

// What an image native asks GL before its call: the six pixel-storage values of the direction
// and the pixel buffer bound for it.
FLOOR(jdouble, cCheckQueries)(JNIEnv*, jclass, jint calls) {
    static const GLenum names[] = {
        GL_UNPACK_ROW_LENGTH,  GL_UNPACK_IMAGE_HEIGHT, GL_UNPACK_SKIP_PIXELS,         GL_UNPACK_SKIP_ROWS,
        GL_UNPACK_SKIP_IMAGES, GL_UNPACK_ALIGNMENT,    GL_PIXEL_UNPACK_BUFFER_BINDING};
    volatile GLint sink = 0;
    return nanosPerCall(calls, [&](jint n) {
        for (jint i = 0; i < n; ++i)
            for (GLenum name : names) {
                GLint value = 0;
                glGetIntegerv(name, &value);
                sink = sink + value;
            }
    });
}

#undef FLOOR
}  // extern "C"
