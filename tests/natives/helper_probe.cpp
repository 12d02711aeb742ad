// tavik.test.HelperProbe: natives built the way the binding's array and text natives are, on
// the shared helpers, so the checks, the pinning and the text conversion can be tested against
// real GL before those natives exist. Test code only, never part of libtavik.
#include "base/convert.h"
#include "base/utf8.h"
#include "gl/gl.h"
#include "glx_context.h"
#include "kit/arrays.h"

#include <jni.h>

#include <vector>

using tavik::arrayHolds;
using tavik::arrayHoldsOrNull;
using tavik::Pinned;
using tavik::stringGiven;
using tavik::Utf8Text;

extern "C" {

#define PROBE(result, name) JNIEXPORT result JNICALL Java_tavik_test_HelperProbe_##name

// GL writes `count` ints (as many as pname answers with) from params[offset] on.
PROBE(void, getIntegerv)(JNIEnv* env, jclass, jint pname, jint count, jintArray params, jint offset) {
    if (!arrayHolds(env, params, "params", offset, count)) return;
    Pinned<jintArray> p(env, params);
    if (p.failed()) return;
    glGetIntegerv(pname, p.at(offset));
}

PROBE(void, getFloatv)(JNIEnv* env, jclass, jint pname, jint count, jfloatArray params, jint offset) {
    if (!arrayHolds(env, params, "params", offset, count)) return;
    Pinned<jfloatArray> p(env, params);
    if (p.failed()) return;
    glGetFloatv(pname, p.at(offset));
}

// GL writes width*height RGBA bytes from pixels[offset] on.
PROBE(void, readPixels)
(JNIEnv* env, jclass, jint x, jint y, jint width, jint height, jbyteArray pixels, jint offset) {
    if (!arrayHolds(env, pixels, "pixels", offset, jlong{width} * height * 4)) return;
    Pinned<jbyteArray> p(env, pixels);
    if (p.failed()) return;
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.at(offset));
}

// GL reads 16 floats from m[offset] on.
PROBE(void, loadMatrixf)(JNIEnv* env, jclass, jfloatArray m, jint offset) {
    if (!arrayHolds(env, m, "m", offset, 16)) return;
    Pinned<jfloatArray> p(env, m);
    if (p.failed()) return;
    glLoadMatrixf(p.at(offset));
}

// GL reads width*height RGBA bytes from pixels[offset] on into level 0 of the bound 2D
// texture; a null array defines the level without data.
PROBE(void, texImage2D)(JNIEnv* env, jclass, jint width, jint height, jbyteArray pixels, jint offset) {
    if (!arrayHoldsOrNull(env, pixels, "pixels", offset, jlong{width} * height * 4)) return;
    Pinned<jbyteArray> p(env, pixels);
    if (p.failed()) return;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.at(offset));
}

// The text as GL received it: handed to glShaderSource with its byte length, read back with
// glGetShaderSource.
PROBE(jbyteArray, shaderSource)(JNIEnv* env, jclass, jstring text) {
    using CreateShader = GLuint (*)(GLenum);
    using ShaderSource = void (*)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    using GetShaderSource = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
    using DeleteShader = void (*)(GLuint);
    auto createShader = reinterpret_cast<CreateShader>(tavik_test::glxProc("glCreateShader"));
    auto shaderSource = reinterpret_cast<ShaderSource>(tavik_test::glxProc("glShaderSource"));
    auto getShaderSource = reinterpret_cast<GetShaderSource>(tavik_test::glxProc("glGetShaderSource"));
    auto deleteShader = reinterpret_cast<DeleteShader>(tavik_test::glxProc("glDeleteShader"));

    if (!stringGiven(env, text, "string")) return nullptr;
    GLchar back[64] = {};
    GLsizei backLength = 0;
    {
        Utf8Text source(env, text);
        if (source.failed()) return nullptr;
        const GLuint shader = createShader(GL_FRAGMENT_SHADER);
        const GLchar* chars = source.chars();
        const GLint length = source.length();
        shaderSource(shader, 1, &chars, &length);
        getShaderSource(shader, sizeof back, &backLength, back);
        deleteShader(shader);
    }
    jbyteArray result = env->NewByteArray(backLength);
    if (result) env->SetByteArrayRegion(result, 0, backLength, reinterpret_cast<const jbyte*>(back));
    return result;
}

PROBE(jint, utf8Length)(JNIEnv* env, jclass, jstring text) {
    if (!stringGiven(env, text, "string")) return -1;
    Utf8Text source(env, text);
    return source.failed() ? -1 : source.length();
}

PROBE(jstring, glGetString)(JNIEnv* env, jclass, jint name) {
    return tavik::toJavaString(env, glGetString(name));
}

// The String a GL string of these bytes becomes (a driver's debug message, a GL string).
PROBE(jstring, stringFromBytes)(JNIEnv* env, jclass, jbyteArray bytes) {
    const jsize length = env->GetArrayLength(bytes);
    std::vector<char> copy(static_cast<std::size_t>(length) + 1);
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(copy.data()));
    return tavik::javaStringFromUtf8(env, copy.data(), static_cast<std::size_t>(length));
}

#undef PROBE
}  // extern "C"
