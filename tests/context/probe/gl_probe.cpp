// Test-only: what the GL context current on the calling thread holds, read straight from the
// system GL library (the same one libtavik draws with), for tests that must look at rendered
// pixels and context state. The context is GLX's or EGL's, whichever the library runs on.
#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <jni.h>

#include <vector>

extern "C" {

JNIEXPORT jint JNICALL Java_tavik_test_GLProbe_integer(JNIEnv*, jclass, jint pname) {
    GLint value = 0;
    glGetIntegerv(static_cast<GLenum>(pname), &value);
    return value;
}

// The pixels of the rectangle from the current read buffer as 0xRRGGBB, rows from the bottom.
JNIEXPORT jintArray JNICALL Java_tavik_test_GLProbe_readPixels(JNIEnv* env, jclass, jint x, jint y,
                                                               jint width, jint height) {
    if (width <= 0 || height <= 0) return env->NewIntArray(0);
    const jsize count = width * height;
    std::vector<unsigned char> rgba(static_cast<size_t>(count) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<jint> rgb(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i)
        rgb[i] = rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2];
    jintArray result = env->NewIntArray(count);
    if (result) env->SetIntArrayRegion(result, 0, count, rgb.data());
    return result;
}

// The width and height of the drawable the calling thread's context draws to; {0, 0} for none.
JNIEXPORT jintArray JNICALL Java_tavik_test_GLProbe_drawableSize(JNIEnv* env, jclass) {
    unsigned int size[2] = {0, 0};
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display && drawable) {
        glXQueryDrawable(display, drawable, GLX_WIDTH, &size[0]);
        glXQueryDrawable(display, drawable, GLX_HEIGHT, &size[1]);
    }
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint width = 0, height = 0;
    if (surface != EGL_NO_SURFACE && eglQuerySurface(eglGetCurrentDisplay(), surface, EGL_WIDTH, &width) &&
        eglQuerySurface(eglGetCurrentDisplay(), surface, EGL_HEIGHT, &height)) {
        size[0] = static_cast<unsigned>(width);
        size[1] = static_cast<unsigned>(height);
    }
    const jint result[2] = {static_cast<jint>(size[0]), static_cast<jint>(size[1])};
    jintArray array = env->NewIntArray(2);
    if (array) env->SetIntArrayRegion(array, 0, 2, result);
    return array;
}

// The GLX or EGL context current on the calling thread, as a number; 0 for none.
JNIEXPORT jlong JNICALL Java_tavik_test_GLProbe_currentContext(JNIEnv*, jclass) {
    if (GLXContext glx = glXGetCurrentContext()) return static_cast<jlong>(reinterpret_cast<uintptr_t>(glx));
    return static_cast<jlong>(reinterpret_cast<uintptr_t>(eglGetCurrentContext()));
}

}  // extern "C"
