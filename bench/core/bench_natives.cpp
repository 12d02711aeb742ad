// tavik.bench.BenchNatives: the yardsticks for the core forwarders. Empty static natives of
// the forwarders' shapes (what a JNI call costs by itself), and the same GL calls made in a C
// loop and timed inside C (what the GL call costs by itself). Bench code only.
#include "gl/gl.h"
#include "glx_context.h"

#include <jni.h>

#include "bench/common/native/nanos_per_call.h"

namespace {

using tavik_bench::nanosPerCall;

// Vertices per glBegin/glEnd pair, in C as in the Java loop. The points lie outside the view
// volume, so GL clips them and rasterises nothing.
constexpr int verticesPerBatch = 1000;

}  // namespace

extern "C" {

#define BENCH(result, name) JNIEXPORT result JNICALL Java_tavik_bench_BenchNatives_##name

BENCH(jstring, open)(JNIEnv* env, jclass, jint width, jint height) {
    const char* why = tavik_test::openGlxContext(width, height);
    return why ? env->NewStringUTF(why) : nullptr;
}
BENCH(void, close)(JNIEnv*, jclass) { tavik_test::closeGlxContext(); }

BENCH(jint, empty0)(JNIEnv*, jclass) { return 0; }
BENCH(void, empty3f)(JNIEnv*, jclass, jfloat, jfloat, jfloat) {}
BENCH(void, empty4f)(JNIEnv*, jclass, jfloat, jfloat, jfloat, jfloat) {}

BENCH(jdouble, cGetError)(JNIEnv*, jclass, jint calls) {
    return nanosPerCall(calls, [](jint n) {
        for (jint i = 0; i < n; ++i)
            glGetError();
    });
}

BENCH(jdouble, cColor4f)(JNIEnv*, jclass, jint calls) {
    return nanosPerCall(calls, [](jint n) {
        for (jint i = 0; i < n; ++i)
            glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    });
}

BENCH(jdouble, cVertex3f)(JNIEnv*, jclass, jint calls) {
    return nanosPerCall(calls, [](jint n) {
        for (jint done = 0; done < n; done += verticesPerBatch) {
            glBegin(GL_POINTS);
            for (jint i = 0; i < verticesPerBatch; ++i)
                glVertex3f(2.0f, 2.0f, 0.0f);
            glEnd();
        }
    });
}

#undef BENCH
}  // extern "C"
