// tavik.bench.NativeFloors: what the extension and array natives are measured against, and
// the pieces they are made of, one native each. Bench code only; it does not link libtavik.
//
// The floors make the product's GL call with nothing around it that the call does not need:
// the scalar floors call the entry points they fetched themselves; the one-value query floor
// has GL answer into a local and returns it; the array floors pin the array critically, call,
// and unpin with the mode 0, without a single check. The other natives take
// the array natives apart (an empty native of the same shape, the array length alone, a pin
// without a GL call, region copies) or put them together in other ways, so that the bench can
// say where the time goes. The GL calls timed inside C say what GL costs by itself.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <jni.h>

#include "bench/common/native/nanos_per_call.h"

#include <cstdint>
#include <cstdio>

namespace {

using tavik_bench::nanosPerCall;

PFNGLUNIFORM1FARBPROC uniform1f;
PFNGLUNIFORM4FVARBPROC uniform4fv;
PFNGLUNIFORMMATRIX4FVARBPROC uniformMatrix4fv;
PFNGLPROGRAMUNIFORM1FPROC programUniform1f;
PFNGLUNIFORM4IVPROC uniform4iv;
PFNGLBINDBUFFERARBPROC bindBuffer;
PFNGLBUFFERSUBDATAARBPROC bufferSubData;

// Values per vector and per matrix.
constexpr jsize vectorValues = 4;
constexpr jsize matrixValues = 16;
// Values a GL_VIEWPORT query writes, and the room the region floors give GL to write them.
constexpr jsize viewportValues = 4;
constexpr jsize queryRoom = 16;
// The room the product's one-value query form answers into, zeroed before GL writes.
constexpr jsize oneValueRoom = 32;

template <class Function>
Function fetched(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// A length check made the way the product makes it: out of line, with the exception's
// message formatted on the failing path, on a frame of its own.
[[gnu::noinline]] bool holdsOutOfLine(JNIEnv* env, jarray array, const char* name, jint offset,
                                      jlong elements) {
    if (array == nullptr) return false;
    const jsize available = env->GetArrayLength(array);
    const jlong needed = elements > 0 ? elements : 0;
    if (offset >= 0 && offset + needed <= available) return true;
    char message[160];
    std::snprintf(message, sizeof message, "%s: offset %ld needs %lld elements, array holds %ld", name,
                  static_cast<long>(offset), static_cast<long long>(needed), static_cast<long>(available));
    if (jclass type = env->FindClass("java/lang/ArrayIndexOutOfBoundsException"))
        env->ThrowNew(type, message);
    return false;
}

template <class T>
T* at(jlong address) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(address));
}

template <class Element>
Element* pin(JNIEnv* env, jarray array) {
    return static_cast<Element*>(env->GetPrimitiveArrayCritical(array, nullptr));
}

}  // namespace

extern "C" {

#define FLOOR(result, name) JNIEXPORT result JNICALL Java_tavik_bench_NativeFloors_##name

// Fetches the uniform and buffer entry points; a context must be current. Null, or why not.
// glProgramUniform1f and glUniform4iv by the names tavik's entry table fetches them by.
FLOOR(jstring, fetch)(JNIEnv* env, jclass) {
    if (glXGetCurrentContext() == nullptr) return env->NewStringUTF("no GLX context is current");
    uniform1f = fetched<PFNGLUNIFORM1FARBPROC>("glUniform1fARB");
    uniform4fv = fetched<PFNGLUNIFORM4FVARBPROC>("glUniform4fvARB");
    uniformMatrix4fv = fetched<PFNGLUNIFORMMATRIX4FVARBPROC>("glUniformMatrix4fvARB");
    bindBuffer = fetched<PFNGLBINDBUFFERARBPROC>("glBindBufferARB");
    bufferSubData = fetched<PFNGLBUFFERSUBDATAARBPROC>("glBufferSubDataARB");
    programUniform1f = fetched<PFNGLPROGRAMUNIFORM1FPROC>("glProgramUniform1f");
    uniform4iv = fetched<PFNGLUNIFORM4IVPROC>("glUniform4iv");
    if (!uniform1f || !uniform4fv || !uniformMatrix4fv || !bindBuffer || !bufferSubData ||
        !programUniform1f || !uniform4iv)
        return env->NewStringUTF("glXGetProcAddressARB gave no address for a uniform or buffer entry point");
    return nullptr;
}

// Whether the compiler optimised this library: the build's flags, which libtavik's natives
// are compiled with too.
FLOOR(jboolean, optimized)(JNIEnv*, jclass) {
#ifdef __OPTIMIZE__
    return JNI_TRUE;
#else
    return JNI_FALSE;
#endif
}

// ---- glUniform1f

FLOOR(void, uniform1f)(JNIEnv*, jclass, jint location, jfloat x) { uniform1f(location, x); }

FLOOR(void, empty1f)(JNIEnv*, jclass, jint, jfloat) {}

FLOOR(jdouble, cUniform1f)(JNIEnv*, jclass, jint location, jint calls) {
    return nanosPerCall(calls, [=](jint n) {
        for (jint i = 0; i < n; ++i)
            uniform1f(location, 0.5f);
    });
}

// ---- glProgramUniform1f

FLOOR(void, programUniform1f)(JNIEnv*, jclass, jint program, jint location, jfloat x) {
    programUniform1f(program, location, x);
}

FLOOR(void, emptyProgram1f)(JNIEnv*, jclass, jint, jint, jfloat) {}

FLOOR(jdouble, cProgramUniform1f)(JNIEnv*, jclass, jint program, jint location, jint calls) {
    return nanosPerCall(calls, [=](jint n) {
        for (jint i = 0; i < n; ++i)
            programUniform1f(program, location, 0.5f);
    });
}

// ---- one value of glGetIntegerv, returned

// GL into a local of one value: the floor of a query known to give one.
FLOOR(jint, getIntegerLocal)(JNIEnv*, jclass, jint pname) {
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return value;
}

// GL into a zeroed buffer with room for any pname the product knows of, as the product has it.
FLOOR(jint, getIntegerZeroed)(JNIEnv*, jclass, jint pname) {
    GLint buffer[oneValueRoom] = {};
    glGetIntegerv(pname, buffer);
    return buffer[0];
}

// The same buffer with only the value returned zeroed.
FLOOR(jint, getIntegerFirstZeroed)(JNIEnv*, jclass, jint pname) {
    GLint buffer[oneValueRoom];
    buffer[0] = 0;
    glGetIntegerv(pname, buffer);
    return buffer[0];
}

FLOOR(jint, emptyInteger)(JNIEnv*, jclass, jint pname) { return pname; }

// ---- glGetIntegerv into an int[]

FLOOR(void, getIntegervPinned)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    jint* base = pin<jint>(env, params);
    glGetIntegerv(pname, base + offset);
    env->ReleasePrimitiveArrayCritical(params, base, 0);
}

FLOOR(void, getIntegervSet)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    jint buffer[queryRoom];
    glGetIntegerv(pname, buffer);
    env->SetIntArrayRegion(params, offset, viewportValues, buffer);
}

FLOOR(void, getIntegervGetSet)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    jint buffer[queryRoom];
    env->GetIntArrayRegion(params, offset, viewportValues, buffer);
    glGetIntegerv(pname, buffer);
    env->SetIntArrayRegion(params, offset, viewportValues, buffer);
}

// The product's query shape without its extent rule: the length, a prefill of what fits, GL,
// the copy back.
FLOOR(void, getIntegervLengthGetSet)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    const jsize length = env->GetArrayLength(params);
    if (offset < 0 || offset + viewportValues > length) return;
    const jsize fits = length - offset < 32 ? length - offset : 32;
    jint buffer[32];
    env->GetIntArrayRegion(params, offset, fits, buffer);
    glGetIntegerv(pname, buffer);
    env->SetIntArrayRegion(params, offset, fits, buffer);
}

// The length check, then GL straight into the pinned array.
FLOOR(void, getIntegervLengthPinned)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    const jsize length = env->GetArrayLength(params);
    if (offset < 0 || offset + viewportValues > length) return;
    jint* base = pin<jint>(env, params);
    glGetIntegerv(pname, base + offset);
    env->ReleasePrimitiveArrayCritical(params, base, 0);
}

// The length check, GL into a buffer, and back only the values the query is known to write.
FLOOR(void, getIntegervLengthSet)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    const jsize length = env->GetArrayLength(params);
    if (offset < 0 || offset + viewportValues > length) return;
    jint buffer[32];
    glGetIntegerv(pname, buffer);
    env->SetIntArrayRegion(params, offset, viewportValues, buffer);
}

// The length handed in by the caller (read in Java, where it costs next to nothing), checked
// here; then GL straight into the pinned array, or into a buffer copied back with one region
// call.
FLOOR(void, getIntegervGivenLengthPinned)
(JNIEnv* env, jclass, jint pname, jintArray params, jint offset, jint length) {
    if (offset < 0 || offset + viewportValues > length) return;
    jint* base = pin<jint>(env, params);
    glGetIntegerv(pname, base + offset);
    env->ReleasePrimitiveArrayCritical(params, base, 0);
}

FLOOR(void, getIntegervGivenLengthSet)
(JNIEnv* env, jclass, jint pname, jintArray params, jint offset, jint length) {
    if (offset < 0 || offset + viewportValues > length) return;
    jint buffer[32];
    glGetIntegerv(pname, buffer);
    env->SetIntArrayRegion(params, offset, viewportValues, buffer);
}

// The pieces, without GL.
FLOOR(void, emptyQuery)(JNIEnv*, jclass, jint, jintArray, jint) {}

FLOOR(void, lengthOnly)(JNIEnv* env, jclass, jint, jintArray params, jint) {
    static_cast<void>(env->GetArrayLength(params));
}

FLOOR(void, pinOnly)(JNIEnv* env, jclass, jint, jintArray params, jint) {
    void* base = env->GetPrimitiveArrayCritical(params, nullptr);
    env->ReleasePrimitiveArrayCritical(params, base, 0);
}

FLOOR(void, getSetOnly)(JNIEnv* env, jclass, jint, jintArray params, jint offset) {
    jint buffer[queryRoom];
    env->GetIntArrayRegion(params, offset, viewportValues, buffer);
    env->SetIntArrayRegion(params, offset, viewportValues, buffer);
}

FLOOR(void, setOnly)(JNIEnv* env, jclass, jint, jintArray params, jint offset) {
    jint buffer[queryRoom] = {};
    env->SetIntArrayRegion(params, offset, viewportValues, buffer);
}

FLOOR(jdouble, cGetIntegerv)(JNIEnv*, jclass, jint pname, jint calls) {
    return nanosPerCall(calls, [=](jint n) {
        jint buffer[queryRoom];
        for (jint i = 0; i < n; ++i)
            glGetIntegerv(pname, buffer);
    });
}

// ---- glUniform4fv and glUniformMatrix4fv from a float[]

FLOOR(void, uniform4fvPinned)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    jfloat* base = pin<jfloat>(env, value);
    uniform4fv(location, count, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

FLOOR(void, uniformMatrix4fvPinned)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    jfloat* base = pin<jfloat>(env, value);
    uniformMatrix4fv(location, count, transpose, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

// The product's setter shape: the length check, then the pinned call.
FLOOR(void, uniform4fvLengthPinned)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    const jsize length = env->GetArrayLength(value);
    if (offset < 0 || offset + jlong{count} * vectorValues > length) return;
    jfloat* base = pin<jfloat>(env, value);
    uniform4fv(location, count, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

FLOOR(void, uniformMatrix4fvLengthPinned)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    const jsize length = env->GetArrayLength(value);
    if (offset < 0 || offset + jlong{count} * matrixValues > length) return;
    jfloat* base = pin<jfloat>(env, value);
    uniformMatrix4fv(location, count, transpose, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

// The same with the check out of line, as the product has it.
FLOOR(void, uniform4fvOutOfLinePinned)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    if (!holdsOutOfLine(env, value, "value", offset, jlong{count} * vectorValues)) return;
    jfloat* base = pin<jfloat>(env, value);
    uniform4fv(location, count, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

FLOOR(void, uniformMatrix4fvOutOfLinePinned)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    if (!holdsOutOfLine(env, value, "value", offset, jlong{count} * matrixValues)) return;
    jfloat* base = pin<jfloat>(env, value);
    uniformMatrix4fv(location, count, transpose, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

// The length check, then a copy of the values GL reads into a buffer, and GL reads the buffer.
FLOOR(void, uniform4fvLengthCopy)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    const jsize length = env->GetArrayLength(value);
    if (count != 1 || offset < 0 || offset + vectorValues > length) return;
    jfloat buffer[vectorValues];
    env->GetFloatArrayRegion(value, offset, vectorValues, buffer);
    uniform4fv(location, 1, buffer);
}

FLOOR(void, uniformMatrix4fvLengthCopy)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    const jsize length = env->GetArrayLength(value);
    if (count != 1 || offset < 0 || offset + matrixValues > length) return;
    jfloat buffer[matrixValues];
    env->GetFloatArrayRegion(value, offset, matrixValues, buffer);
    uniformMatrix4fv(location, 1, transpose, buffer);
}

// The copy alone, with the region call's own bounds check (it throws and copies nothing) and
// ExceptionCheck to keep GL from being called after it threw.
FLOOR(void, uniform4fvCopyCheck)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    if (count != 1) return;
    jfloat buffer[vectorValues];
    env->GetFloatArrayRegion(value, offset, vectorValues, buffer);
    if (env->ExceptionCheck()) return;
    uniform4fv(location, 1, buffer);
}

FLOOR(void, uniformMatrix4fvCopyCheck)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    if (count != 1) return;
    jfloat buffer[matrixValues];
    env->GetFloatArrayRegion(value, offset, matrixValues, buffer);
    if (env->ExceptionCheck()) return;
    uniformMatrix4fv(location, 1, transpose, buffer);
}

// The length handed in by the caller; then the pinned call, or the copy and the call.
FLOOR(void, uniform4fvGivenLengthPinned)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset, jint length) {
    if (offset < 0 || offset + jlong{count} * vectorValues > length) return;
    jfloat* base = pin<jfloat>(env, value);
    uniform4fv(location, count, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

FLOOR(void, uniformMatrix4fvGivenLengthPinned)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset,
 jint length) {
    if (offset < 0 || offset + jlong{count} * matrixValues > length) return;
    jfloat* base = pin<jfloat>(env, value);
    uniformMatrix4fv(location, count, transpose, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

FLOOR(void, uniform4fvGivenLengthCopy)
(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset, jint length) {
    if (count != 1 || offset < 0 || offset + vectorValues > length) return;
    jfloat buffer[vectorValues];
    env->GetFloatArrayRegion(value, offset, vectorValues, buffer);
    uniform4fv(location, 1, buffer);
}

FLOOR(void, uniformMatrix4fvGivenLengthCopy)
(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset,
 jint length) {
    if (count != 1 || offset < 0 || offset + matrixValues > length) return;
    jfloat buffer[matrixValues];
    env->GetFloatArrayRegion(value, offset, matrixValues, buffer);
    uniformMatrix4fv(location, 1, transpose, buffer);
}

FLOOR(void, emptyVector)(JNIEnv*, jclass, jint, jint, jfloatArray, jint) {}

FLOOR(void, emptyMatrix)(JNIEnv*, jclass, jint, jint, jboolean, jfloatArray, jint) {}

FLOOR(jdouble, cUniform4fv)(JNIEnv*, jclass, jint location, jint calls) {
    return nanosPerCall(calls, [=](jint n) {
        const jfloat values[vectorValues] = {0.25f, 0.5f, 0.75f, 1.0f};
        for (jint i = 0; i < n; ++i)
            uniform4fv(location, 1, values);
    });
}

FLOOR(jdouble, cUniformMatrix4fv)(JNIEnv*, jclass, jint location, jint calls) {
    return nanosPerCall(calls, [=](jint n) {
        jfloat values[matrixValues] = {};
        for (jint i = 0; i < matrixValues; i += 5)
            values[i] = 1.0f;
        for (jint i = 0; i < n; ++i)
            uniformMatrix4fv(location, 1, GL_FALSE, values);
    });
}

// ---- glUniform4iv from an int[]

FLOOR(void, uniform4ivPinned)(JNIEnv* env, jclass, jint location, jint count, jintArray value, jint offset) {
    jint* base = pin<jint>(env, value);
    uniform4iv(location, count, base + offset);
    env->ReleasePrimitiveArrayCritical(value, base, 0);
}

FLOOR(void, emptyIntVector)(JNIEnv*, jclass, jint, jint, jintArray, jint) {}

FLOOR(jdouble, cUniform4iv)(JNIEnv*, jclass, jint location, jint calls) {
    return nanosPerCall(calls, [=](jint n) {
        const GLint values[vectorValues] = {1, 2, 3, 4};
        for (jint i = 0; i < n; ++i)
            uniform4iv(location, 1, values);
    });
}

// ---- the direct-buffer floors: the address of a direct buffer's memory, read once by the
// bench, handed in as a long (the way a binding over direct buffers passes it), and GL's call
// on it with nothing else

FLOOR(jlong, address)(JNIEnv* env, jclass, jobject buffer) {
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(env->GetDirectBufferAddress(buffer)));
}

FLOOR(void, getIntegervDirect)(JNIEnv*, jclass, jint pname, jlong params) {
    glGetIntegerv(pname, at<GLint>(params));
}

FLOOR(void, getFloatvDirect)(JNIEnv*, jclass, jint pname, jlong params) {
    glGetFloatv(pname, at<GLfloat>(params));
}

FLOOR(void, uniform4fvDirect)(JNIEnv*, jclass, jint location, jint count, jlong value) {
    uniform4fv(location, count, at<const GLfloat>(value));
}

FLOOR(void, uniform4ivDirect)(JNIEnv*, jclass, jint location, jint count, jlong value) {
    uniform4iv(location, count, at<const GLint>(value));
}

FLOOR(void, uniformMatrix4fvDirect)
(JNIEnv*, jclass, jint location, jint count, jboolean transpose, jlong value) {
    uniformMatrix4fv(location, count, transpose, at<const GLfloat>(value));
}

FLOOR(void, bufferSubDataDirect)(JNIEnv*, jclass, jint target, jint offset, jint size, jlong data) {
    bufferSubData(target, offset, size, at<const void>(data));
}

// ---- the pinned floors of the other rows, and the scalars' bare calls

FLOOR(void, getFloatvPinned)(JNIEnv* env, jclass, jint pname, jfloatArray params, jint offset) {
    jfloat* base = pin<jfloat>(env, params);
    glGetFloatv(pname, base + offset);
    env->ReleasePrimitiveArrayCritical(params, base, 0);
}

FLOOR(void, bufferSubDataPinned)
(JNIEnv* env, jclass, jint target, jint offset, jint size, jbyteArray data, jint dataOffset) {
    jbyte* base = pin<jbyte>(env, data);
    bufferSubData(target, offset, size, base + dataOffset);
    env->ReleasePrimitiveArrayCritical(data, base, 0);
}

FLOOR(void, bindBuffer)(JNIEnv*, jclass, jint target, jint buffer) { bindBuffer(target, buffer); }

FLOOR(void, color4f)(JNIEnv*, jclass, jfloat red, jfloat green, jfloat blue, jfloat alpha) {
    glColor4f(red, green, blue, alpha);
}

#undef FLOOR
}  // extern "C"
