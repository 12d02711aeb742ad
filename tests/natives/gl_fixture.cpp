// tavik.test.GLFixture: a real GL context for the tests, and direct GL queries that read back
// what the natives under test did. Test code only, never part of libtavik.
#include "base/convert.h"
#include "gl/gl.h"
#include "glx_context.h"

#include <jni.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void throwNew(JNIEnv* env, const char* className, const char* message) {
    jclass type = env->FindClass(className);
    if (type) env->ThrowNew(type, message);
}

// GL answers up to 16 values per query (a matrix).
constexpr jint maxValues = 16;

bool countFits(JNIEnv* env, jint count) {
    if (count >= 1 && count <= maxValues) return true;
    throwNew(env, "java/lang/IllegalArgumentException", "count must be 1 to 16");
    return false;
}

jintArray newInts(JNIEnv* env, const GLint* values, jint count) {
    jintArray result = env->NewIntArray(count);
    if (result) env->SetIntArrayRegion(result, 0, count, values);
    return result;
}

jbyteArray newBytes(JNIEnv* env, const void* bytes, jint count) {
    jbyteArray result = env->NewByteArray(count);
    if (result) env->SetByteArrayRegion(result, 0, count, static_cast<const jbyte*>(bytes));
    return result;
}

jfloatArray newFloats(JNIEnv* env, const GLfloat* values, jint count) {
    jfloatArray result = env->NewFloatArray(count);
    if (result) env->SetFloatArrayRegion(result, 0, count, values);
    return result;
}

// The one value of a parameter query such as glGetTexParameteriv(target, pname, &value).
template <class Value>
Value oneValue(void(APIENTRY* query)(GLenum, GLenum, Value*), GLenum target, GLenum pname) {
    Value value = 0;
    query(target, pname, &value);
    return value;
}

// A GL function beyond 1.1 fetched straight from GLX.
template <class Function>
Function direct(const char* name) {
    return reinterpret_cast<Function>(tavik_test::glxProc(name));
}

// One pixel packed as 0xRRGGBBAA, read with the default pack state whatever the test set.
jint readPixel(GLint x, GLint y) {
    GLubyte rgba[4] = {};
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPopClientAttrib();
    return static_cast<jint>((rgba[0] << 24) | (rgba[1] << 16) | (rgba[2] << 8) | rgba[3]);
}

// Texels given as 0xRRGGBBAA ints in the bytes GL_RGBA/GL_UNSIGNED_BYTE reads; none for a null
// array. Throws IllegalArgumentException unless the array holds exactly `count` texels.
bool texelBytes(JNIEnv* env, jintArray texels, jlong count, std::vector<GLubyte>& bytes) {
    if (!texels) return true;
    if (env->GetArrayLength(texels) != count) {
        throwNew(env, "java/lang/IllegalArgumentException", "one texel per element");
        return false;
    }
    std::vector<jint> values(static_cast<std::size_t>(count));
    env->GetIntArrayRegion(texels, 0, static_cast<jsize>(count), values.data());
    bytes.resize(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + c] = static_cast<GLubyte>(values[i] >> (24 - 8 * c));
    return true;
}

// Whole levels go in and out with the default pixel-store state, whatever the test set.
void defaultPixelStore() {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_IMAGE_HEIGHT, 0);
}

GLint levelSize(GLenum target, GLint level, GLenum pname) {
    GLint size = 0;
    glGetTexLevelParameteriv(target, level, pname, &size);
    return size;
}

}  // namespace

extern "C" {

#define FIXTURE(result, name) JNIEXPORT result JNICALL Java_tavik_test_GLFixture_##name

FIXTURE(void, open)(JNIEnv* env, jclass, jint width, jint height) {
    if (const char* why = tavik_test::openGlxContext(width, height))
        throwNew(env, "java/lang/IllegalStateException", why);
}
FIXTURE(void, close)(JNIEnv*, jclass) { tavik_test::closeGlxContext(); }

FIXTURE(jint, error)(JNIEnv*, jclass) { return static_cast<jint>(glGetError()); }

FIXTURE(jintArray, integers)(JNIEnv* env, jclass, jint pname, jint count) {
    if (!countFits(env, count)) return nullptr;
    GLint values[maxValues] = {};
    glGetIntegerv(pname, values);
    return newInts(env, values, count);
}

FIXTURE(jfloatArray, floats)(JNIEnv* env, jclass, jint pname, jint count) {
    if (!countFits(env, count)) return nullptr;
    GLfloat values[maxValues] = {};
    glGetFloatv(pname, values);
    return newFloats(env, values, count);
}

FIXTURE(jdoubleArray, doubles)(JNIEnv* env, jclass, jint pname, jint count) {
    if (!countFits(env, count)) return nullptr;
    GLdouble values[maxValues] = {};
    glGetDoublev(pname, values);
    jdoubleArray result = env->NewDoubleArray(count);
    if (result) env->SetDoubleArrayRegion(result, 0, count, values);
    return result;
}

FIXTURE(jbooleanArray, booleans)(JNIEnv* env, jclass, jint pname, jint count) {
    if (!countFits(env, count)) return nullptr;
    GLboolean values[maxValues] = {};
    glGetBooleanv(pname, values);
    jboolean converted[maxValues];
    for (jint i = 0; i < count; ++i)
        converted[i] = tavik::toJavaBoolean(values[i]);
    jbooleanArray result = env->NewBooleanArray(count);
    if (result) env->SetBooleanArrayRegion(result, 0, count, converted);
    return result;
}

// A list of values whose length GL reports under countName (compressed texture formats).
FIXTURE(jintArray, list)(JNIEnv* env, jclass, jint countName, jint listName) {
    GLint count = 0;
    glGetIntegerv(countName, &count);
    std::vector<GLint> values(count > 0 ? count : 1);
    glGetIntegerv(listName, values.data());
    return newInts(env, values.data(), count > 0 ? count : 0);
}

FIXTURE(jboolean, isEnabled)(JNIEnv*, jclass, jint cap) { return tavik::toJavaBoolean(glIsEnabled(cap)); }
FIXTURE(jboolean, isList)(JNIEnv*, jclass, jint list) { return tavik::toJavaBoolean(glIsList(list)); }

FIXTURE(jlong, pointer)(JNIEnv*, jclass, jint pname) {
    GLvoid* value = nullptr;
    glGetPointerv(pname, &value);
    return tavik::toJavaLong(value);
}

FIXTURE(jint, texParameteri)(JNIEnv*, jclass, jint target, jint pname) {
    return oneValue(glGetTexParameteriv, target, pname);
}
FIXTURE(jfloat, texParameterf)(JNIEnv*, jclass, jint target, jint pname) {
    return oneValue(glGetTexParameterfv, target, pname);
}
FIXTURE(jint, texEnvi)(JNIEnv*, jclass, jint target, jint pname) {
    return oneValue(glGetTexEnviv, target, pname);
}
FIXTURE(jfloat, texEnvf)(JNIEnv*, jclass, jint target, jint pname) {
    return oneValue(glGetTexEnvfv, target, pname);
}
FIXTURE(jint, texGeni)(JNIEnv*, jclass, jint coord, jint pname) {
    return oneValue(glGetTexGeniv, coord, pname);
}
FIXTURE(jfloatArray, light)(JNIEnv* env, jclass, jint light, jint pname, jint count) {
    if (!countFits(env, count)) return nullptr;
    GLfloat values[maxValues] = {};
    glGetLightfv(light, pname, values);
    return newFloats(env, values, count);
}

FIXTURE(jint, pixel)(JNIEnv*, jclass, jint x, jint y) { return readPixel(x, y); }

// One texel of a level of the bound texture, packed as pixel() packs it; 0 past its size.
FIXTURE(jint, texel)(JNIEnv*, jclass, jint target, jint level, jint x, jint y) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &height);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    std::vector<GLubyte> texels(static_cast<std::size_t>(width) * height * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
    const GLubyte* t = &texels[(static_cast<std::size_t>(y) * width + x) * 4];
    return static_cast<jint>((t[0] << 24) | (t[1] << 16) | (t[2] << 8) | t[3]);
}

// Native memory for client arrays: zeroed, freed by free().
FIXTURE(jlong, allocate)(JNIEnv* env, jclass, jint bytes) {
    void* memory = bytes > 0 ? std::calloc(1, bytes) : nullptr;
    if (!memory) throwNew(env, "java/lang/OutOfMemoryError", "native test memory");
    return tavik::toJavaLong(memory);
}
FIXTURE(void, free)(JNIEnv*, jclass, jlong address) { std::free(tavik::fromJavaLong(address)); }

FIXTURE(void, putFloats)(JNIEnv* env, jclass, jlong address, jfloatArray values) {
    env->GetFloatArrayRegion(values, 0, env->GetArrayLength(values), tavik::fromJavaLong<jfloat>(address));
}
FIXTURE(void, putInts)(JNIEnv* env, jclass, jlong address, jintArray values) {
    env->GetIntArrayRegion(values, 0, env->GetArrayLength(values), tavik::fromJavaLong<jint>(address));
}

// ---- GL beyond 1.1, called directly (not through the library's entry table), to set up and
// read back what the natives under test did

FIXTURE(jint, createShaderObject)(JNIEnv*, jclass, jint type) {
    return static_cast<jint>(direct<PFNGLCREATESHADEROBJECTARBPROC>("glCreateShaderObjectARB")(type));
}
FIXTURE(jint, createProgramObject)(JNIEnv*, jclass) {
    return static_cast<jint>(direct<PFNGLCREATEPROGRAMOBJECTARBPROC>("glCreateProgramObjectARB")());
}
FIXTURE(jboolean, isShaderOrProgram)(JNIEnv*, jclass, jint name) {
    return tavik::toJavaBoolean(direct<PFNGLISSHADERPROC>("glIsShader")(name) ||
                                direct<PFNGLISPROGRAMPROC>("glIsProgram")(name));
}
// The source text of a shader as GL holds it.
FIXTURE(jbyteArray, shaderSource)(JNIEnv* env, jclass, jint shader) {
    GLint length = 0;
    direct<PFNGLGETSHADERIVPROC>("glGetShaderiv")(shader, GL_SHADER_SOURCE_LENGTH, &length);
    std::vector<GLchar> text(length > 0 ? length : 1);
    GLsizei written = 0;
    direct<PFNGLGETSHADERSOURCEPROC>("glGetShaderSource")(shader, static_cast<GLsizei>(text.size()), &written,
                                                          text.data());
    return newBytes(env, text.data(), written);
}
// A low-level vertex program name, generated and bound so that it exists.
FIXTURE(jint, arbProgram)(JNIEnv*, jclass) {
    GLuint name = 0;
    direct<PFNGLGENPROGRAMSARBPROC>("glGenProgramsARB")(1, &name);
    direct<PFNGLBINDPROGRAMARBPROC>("glBindProgramARB")(GL_VERTEX_PROGRAM_ARB, name);
    direct<PFNGLBINDPROGRAMARBPROC>("glBindProgramARB")(GL_VERTEX_PROGRAM_ARB, 0);
    return static_cast<jint>(name);
}
FIXTURE(jboolean, isArbProgram)(JNIEnv*, jclass, jint name) {
    return tavik::toJavaBoolean(direct<PFNGLISPROGRAMARBPROC>("glIsProgramARB")(name));
}
FIXTURE(jboolean, isBuffer)(JNIEnv*, jclass, jint name) {
    return tavik::toJavaBoolean(direct<PFNGLISBUFFERARBPROC>("glIsBufferARB")(name));
}
FIXTURE(jboolean, isFramebuffer)(JNIEnv*, jclass, jint name) {
    return tavik::toJavaBoolean(direct<PFNGLISFRAMEBUFFEREXTPROC>("glIsFramebufferEXT")(name));
}
FIXTURE(jboolean, isRenderbuffer)(JNIEnv*, jclass, jint name) {
    return tavik::toJavaBoolean(direct<PFNGLISRENDERBUFFEREXTPROC>("glIsRenderbufferEXT")(name));
}
FIXTURE(jboolean, isTexture)(JNIEnv*, jclass, jint name) { return tavik::toJavaBoolean(glIsTexture(name)); }
// A fence in the command stream, as a long by the library's rule.
FIXTURE(jlong, fenceSync)(JNIEnv*, jclass) {
    return tavik::toJavaLong(direct<PFNGLFENCESYNCPROC>("glFenceSync")(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
}
FIXTURE(jboolean, isSync)(JNIEnv*, jclass, jlong sync) {
    return tavik::toJavaBoolean(direct<PFNGLISSYNCPROC>("glIsSync")(tavik::handleFromJavaLong<GLsync>(sync)));
}
// The current texture coordinates of a texture unit (GL_TEXTURE0 + i); the active unit is
// restored.
FIXTURE(jfloatArray, texCoordsOfUnit)(JNIEnv* env, jclass, jint unit) {
    auto activeTexture = direct<PFNGLACTIVETEXTUREPROC>("glActiveTexture");
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    activeTexture(unit);
    GLfloat values[4] = {};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, values);
    activeTexture(active);
    return newFloats(env, values, 4);
}
// The buffer object bound to target: its size and its first `count` bytes.
FIXTURE(jbyteArray, bufferBytes)(JNIEnv* env, jclass, jint target, jint count) {
    std::vector<GLubyte> bytes(count > 0 ? count : 0);
    direct<PFNGLGETBUFFERSUBDATAARBPROC>("glGetBufferSubDataARB")(target, 0, count, bytes.data());
    return newBytes(env, bytes.data(), count);
}
FIXTURE(jint, bufferSize)(JNIEnv*, jclass, jint target) {
    GLint size = -1;
    direct<PFNGLGETBUFFERPARAMETERIVARBPROC>("glGetBufferParameterivARB")(target, GL_BUFFER_SIZE_ARB, &size);
    return size;
}

// ---- texture storage and contents, renderbuffer state, info logs and native memory, called
// directly, for the tests that drive whole features through the natives

FIXTURE(void, texImage2D)
(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height,
 jintArray texels) {
    std::vector<GLubyte> bytes;
    if (!texelBytes(env, texels, jlong{width} * height, bytes)) return;
    defaultPixelStore();
    glTexImage2D(target, level, internalformat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels ? bytes.data() : nullptr);
    glPopClientAttrib();
}
FIXTURE(void, texImage3D)
(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height, jint depth,
 jintArray texels) {
    std::vector<GLubyte> bytes;
    if (!texelBytes(env, texels, jlong{width} * height * depth, bytes)) return;
    defaultPixelStore();
    direct<PFNGLTEXIMAGE3DPROC>("glTexImage3D")(target, level, internalformat, width, height, depth, 0,
                                                GL_RGBA, GL_UNSIGNED_BYTE, texels ? bytes.data() : nullptr);
    glPopClientAttrib();
}
// One texel of a level of the bound 3D texture, packed as pixel() packs it; 0 outside it.
FIXTURE(jint, texel3D)(JNIEnv*, jclass, jint target, jint level, jint x, jint y, jint z) {
    const GLint width = levelSize(target, level, GL_TEXTURE_WIDTH);
    const GLint height = levelSize(target, level, GL_TEXTURE_HEIGHT);
    const GLint depth = levelSize(target, level, GL_TEXTURE_DEPTH);
    if (x < 0 || y < 0 || z < 0 || x >= width || y >= height || z >= depth) return 0;
    std::vector<GLubyte> texels(static_cast<std::size_t>(width) * height * depth * 4);
    defaultPixelStore();
    glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
    const GLubyte* t = &texels[((static_cast<std::size_t>(z) * height + y) * width + x) * 4];
    return static_cast<jint>((t[0] << 24) | (t[1] << 16) | (t[2] << 8) | t[3]);
}
// A parameter of the bound renderbuffer (GL_RENDERBUFFER_SAMPLES_EXT, its size, its format).
FIXTURE(jint, renderbufferParameter)(JNIEnv*, jclass, jint pname) {
    GLint value = -1;
    direct<PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC>("glGetRenderbufferParameterivEXT")(GL_RENDERBUFFER_EXT,
                                                                                      pname, &value);
    return value;
}
// The whole info log of a shader or program object, without its terminator.
FIXTURE(jbyteArray, infoLog)(JNIEnv* env, jclass, jint object) {
    GLint length = 0;
    direct<PFNGLGETOBJECTPARAMETERIVARBPROC>("glGetObjectParameterivARB")(
        object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    std::vector<GLcharARB> text(length > 0 ? length : 1);
    GLsizei written = 0;
    direct<PFNGLGETINFOLOGARBPROC>("glGetInfoLogARB")(object, static_cast<GLsizei>(text.size()), &written,
                                                      text.data());
    return newBytes(env, text.data(), written);
}
// Bytes at a native address (memory of the test's, or a mapped buffer object).
FIXTURE(jbyteArray, getBytes)(JNIEnv* env, jclass, jlong address, jint count) {
    return newBytes(env, tavik::fromJavaLong(address), count);
}
FIXTURE(void, putBytes)(JNIEnv* env, jclass, jlong address, jbyteArray bytes) {
    env->GetByteArrayRegion(bytes, 0, env->GetArrayLength(bytes), tavik::fromJavaLong<jbyte>(address));
}
// A framebuffer object with an RGBA8 colour and a depth-stencil renderbuffer, for drawing
// whose colours carry alpha (the layer's window has none), bound for drawing and reading.
FIXTURE(jint, canvas)(JNIEnv*, jclass, jint width, jint height) {
    GLuint framebuffer = 0, renderbuffers[2] = {};
    direct<PFNGLGENFRAMEBUFFERSEXTPROC>("glGenFramebuffersEXT")(1, &framebuffer);
    direct<PFNGLGENRENDERBUFFERSEXTPROC>("glGenRenderbuffersEXT")(2, renderbuffers);
    direct<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT")(GL_FRAMEBUFFER_EXT, framebuffer);
    const GLenum formats[2] = {GL_RGBA8, GL_DEPTH24_STENCIL8_EXT};
    const GLenum attachments[2][2] = {{GL_COLOR_ATTACHMENT0_EXT, GL_COLOR_ATTACHMENT0_EXT},
                                      {GL_DEPTH_ATTACHMENT_EXT, GL_STENCIL_ATTACHMENT_EXT}};
    for (int i = 0; i < 2; ++i) {
        direct<PFNGLBINDRENDERBUFFEREXTPROC>("glBindRenderbufferEXT")(GL_RENDERBUFFER_EXT, renderbuffers[i]);
        direct<PFNGLRENDERBUFFERSTORAGEEXTPROC>("glRenderbufferStorageEXT")(GL_RENDERBUFFER_EXT, formats[i],
                                                                            width, height);
        for (GLenum attachment : attachments[i])
            direct<PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC>("glFramebufferRenderbufferEXT")(
                GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, renderbuffers[i]);
    }
    direct<PFNGLBINDRENDERBUFFEREXTPROC>("glBindRenderbufferEXT")(GL_RENDERBUFFER_EXT, 0);
    return static_cast<jint>(framebuffer);
}
FIXTURE(void, bindFramebuffer)(JNIEnv*, jclass, jint framebuffer) {
    direct<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT")(GL_FRAMEBUFFER_EXT, framebuffer);
}

// A buffer object of `size` bytes bound to target (a pixel pack or unpack target); 0 unbinds
// and deletes the one bound there.
FIXTURE(void, bindPixelBuffer)(JNIEnv*, jclass, jint target, jint size) {
    auto bindBuffer = direct<PFNGLBINDBUFFERARBPROC>("glBindBufferARB");
    GLint bound = 0;
    glGetIntegerv(
        target == GL_PIXEL_PACK_BUFFER ? GL_PIXEL_PACK_BUFFER_BINDING : GL_PIXEL_UNPACK_BUFFER_BINDING,
        &bound);
    if (bound != 0) {
        bindBuffer(target, 0);
        const GLuint name = static_cast<GLuint>(bound);
        direct<PFNGLDELETEBUFFERSARBPROC>("glDeleteBuffersARB")(1, &name);
    }
    if (size <= 0) return;
    GLuint name = 0;
    direct<PFNGLGENBUFFERSARBPROC>("glGenBuffersARB")(1, &name);
    bindBuffer(target, name);
    direct<PFNGLBUFFERDATAARBPROC>("glBufferDataARB")(target, size, nullptr, GL_STREAM_DRAW);
}

// ---- whole texture levels and buffer parameters, for the image round trips

// Every texel of a level of the bound texture (rows from the bottom, images from z = 0), packed
// as pixel() packs it, read with the whole pack state at its defaults whatever the test set.
FIXTURE(jintArray, texels)(JNIEnv* env, jclass, jint target, jint level) {
    const GLint width = levelSize(target, level, GL_TEXTURE_WIDTH);
    const GLint height = levelSize(target, level, GL_TEXTURE_HEIGHT);
    const GLint depth = levelSize(target, level, GL_TEXTURE_DEPTH);
    const std::size_t count = static_cast<std::size_t>(width) * height * (depth > 0 ? depth : 1);
    std::vector<GLubyte> bytes(count * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    const GLenum pnames[] = {GL_PACK_ROW_LENGTH, GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS,
                             GL_PACK_SKIP_IMAGES};
    for (GLenum pname : pnames)
        glPixelStorei(pname, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (count > 0) glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glPopClientAttrib();
    std::vector<jint> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        const GLubyte* t = &bytes[i * 4];
        values[i] = static_cast<jint>((t[0] << 24) | (t[1] << 16) | (t[2] << 8) | t[3]);
    }
    return newInts(env, values.data(), static_cast<jint>(count));
}
// A parameter of the buffer object bound to target (its usage, its access when mapped).
FIXTURE(jint, bufferParameter)(JNIEnv*, jclass, jint target, jint pname) {
    GLint value = -1;
    direct<PFNGLGETBUFFERPARAMETERIVARBPROC>("glGetBufferParameterivARB")(target, pname, &value);
    return value;
}

#undef FIXTURE
}  // extern "C"
