// Natives that hand GL a small vector in a Java array: names, queries, uniform vectors and
// matrices, fixed-function parameter vectors. Each checks its array against what GL touches
// (kit/extents.h) and makes the one call: GL writes generated names in place (withArray),
// reads what it is given from a copy when that is small (fromArray), and answers queries
// through queryInto, so that no pname can make GL write past the array.
#include "natives/native.h"

using namespace tavik;

// The natives keep their signatures on one line, however long: each family reads as a table.
// clang-format off
// names
NATIVE(void, glGenTextures)(JNIEnv* env, jclass, jint n, jintArray textures, jint offset) {
    // The array is pinned rather than copied because GL writes here: unpinning with mode 0 is what
    // brings the new names into the Java array.
    withArray(env, ARRAY(textures, offset), elements(n), [=](auto ids) { glGenTextures(n, ids); });
}
NATIVE(void, glDeleteTextures)(JNIEnv* env, jclass, jint n, jintArray textures, jint offset) {
    // GL just reads the names, so up to 16 travel in a stack copy and a 17th switches to pinning.
    // The Java array keeps the deleted names.
    fromArray(env, ARRAY(textures, offset), elements(n), [=](auto ids) { glDeleteTextures(n, ids); });
}
NATIVE(void, glGenBuffersARB)(JNIEnv* env, jclass, jint n, jintArray buffers, jint offset) {
    // ext() is evaluated inside the lambda, thus while the array is pinned, so it must make no JNI
    // call and must not block.
    withArray(env, ARRAY(buffers, offset), elements(n), [=](auto ids) { ext().glGenBuffersARB(n, ids); });
}
NATIVE(void, glDeleteBuffersARB)(JNIEnv* env, jclass, jint n, jintArray buffers, jint offset) {
    fromArray(env, ARRAY(buffers, offset), elements(n), [=](auto ids) { ext().glDeleteBuffersARB(n, ids); });
}
NATIVE(void, glGenFramebuffersEXT)(JNIEnv* env, jclass, jint n, jintArray framebuffers, jint offset) {
    // Elements outside the extent stay untouched: with offset 2 and n 3 the array needs 5
    // elements, and GL fills indices 2 to 4.
    withArray(env, ARRAY(framebuffers, offset), elements(n), [=](auto ids) { ext().glGenFramebuffersEXT(n, ids); });
}
NATIVE(void, glDeleteFramebuffersEXT)(JNIEnv* env, jclass, jint n, jintArray framebuffers, jint offset) {
    fromArray(env, ARRAY(framebuffers, offset), elements(n), [=](auto ids) { ext().glDeleteFramebuffersEXT(n, ids); });
}
NATIVE(void, glGenRenderbuffersEXT)(JNIEnv* env, jclass, jint n, jintArray renderbuffers, jint offset) {
    withArray(env, ARRAY(renderbuffers, offset), elements(n), [=](auto ids) { ext().glGenRenderbuffersEXT(n, ids); });
}
NATIVE(void, glDeleteRenderbuffersEXT)(JNIEnv* env, jclass, jint n, jintArray renderbuffers, jint offset) {
    fromArray(env, ARRAY(renderbuffers, offset), elements(n), [=](auto ids) { ext().glDeleteRenderbuffersEXT(n, ids); });
}
NATIVE(void, glDrawBuffersARB)(JNIEnv* env, jclass, jint n, jintArray bufs, jint offset) {
    // Position matters: the element at offset + i selects the buffer for fragment output i.
    fromArray(env, ARRAY(bufs, offset), elements(n), [=](auto buffers) { ext().glDrawBuffersARB(n, buffers); });
}

// state and object queries
NATIVE(void, glGetIntegerv)(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    // An unlisted pname goes through a buffer of 32 values. With an array of 10 and offset 4, six
    // values are copied in before the call and six back after it, and the rest of an answer is
    // dropped.
    queryInto(env, ARRAY(params, offset), valuesOfState(pname), [=](auto values) { glGetIntegerv(pname, values); });
}
NATIVE(void, glGetFloatv)(JNIEnv* env, jclass, jint pname, jfloatArray params, jint offset) {
    // The count depends on the pname and not on the element type, so the rule is shared with
    // glGetIntegerv.
    queryInto(env, ARRAY(params, offset), valuesOfState(pname), [=](auto values) { glGetFloatv(pname, values); });
}
NATIVE(void, glGetShaderiv)(JNIEnv* env, jclass, jint shader, jint pname, jintArray params, jint offset) {
    // The ARB call takes shader and program handles alike, so this native and glGetProgramiv
    // differ just in the handle they pass. As unlisted, the query demands room for one value at
    // the offset.
    queryInto(env, ARRAY(params, offset), unlisted, [=](auto value) { ext().glGetObjectParameterivARB(shader, pname, value); });
}
NATIVE(void, glGetProgramiv)(JNIEnv* env, jclass, jint program, jint pname, jintArray params, jint offset) {
    queryInto(env, ARRAY(params, offset), unlisted, [=](auto value) { ext().glGetObjectParameterivARB(program, pname, value); });
}
NATIVE(void, glGetShaderivARB)(JNIEnv* env, jclass, jint target, jint pname, jintArray params, jint offset) {
    queryInto(env, ARRAY(params, offset), unlisted, [=](auto value) { ext().glGetProgramivARB(target, pname, value); });
}
NATIVE(void, glGetProgramivARB)(JNIEnv* env, jclass, jint target, jint pname, jintArray params, jint offset) {
    // This asks about the assembly program bound to target, so it takes no program handle, unlike
    // glGetProgramiv.
    queryInto(env, ARRAY(params, offset), unlisted, [=](auto value) { ext().glGetProgramivARB(target, pname, value); });
}

// uniform vectors and matrices, program local parameters
NATIVE(void, glUniform1fv)(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    // The array is checked before GL sees the location, so a short array throws even for location
    // -1, which GL would silently ignore.
    fromArray(env, ARRAY(value, offset), vectors(count, 1), [=](auto v) { ext().glUniform1fvARB(location, count, v); });
}
NATIVE(void, glUniform2fv)(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    // count is in vectors, not floats: 8 vectors are 16 floats and still go by stack copy, while 9
    // are 18 and get pinned.
    fromArray(env, ARRAY(value, offset), vectors(count, 2), [=](auto v) { ext().glUniform2fvARB(location, count, v); });
}
NATIVE(void, glUniform3fv)(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    // Vectors lie tightly packed, three floats each with no padding, so 5 of them take 15
    // elements.
    fromArray(env, ARRAY(value, offset), vectors(count, 3), [=](auto v) { ext().glUniform3fvARB(location, count, v); });
}
NATIVE(void, glUniform4fv)(JNIEnv* env, jclass, jint location, jint count, jfloatArray value, jint offset) {
    fromArray(env, ARRAY(value, offset), vectors(count, 4), [=](auto v) { ext().glUniform4fvARB(location, count, v); });
}
NATIVE(void, glUniformMatrix2fv)(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    // A 2x2 matrix takes four floats, the same extent as a vec4. The transpose flag changes how GL
    // reads them, not how many.
    fromArray(env, ARRAY(value, offset), vectors(count, 4), [=](auto m) { ext().glUniformMatrix2fvARB(location, count, transpose, m); });
}
NATIVE(void, glUniformMatrix3fv)(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    // One matrix is 9 floats and is copied; two are 18 and are pinned.
    fromArray(env, ARRAY(value, offset), vectors(count, 9), [=](auto m) { ext().glUniformMatrix3fvARB(location, count, transpose, m); });
}
NATIVE(void, glUniformMatrix4fv)(JNIEnv* env, jclass, jint location, jint count, jboolean transpose, jfloatArray value, jint offset) {
    // A single matrix of 16 floats just fits the stack copy, so the common case of one matrix
    // never pins.
    fromArray(env, ARRAY(value, offset), vectors(count, 16), [=](auto m) { ext().glUniformMatrix4fvARB(location, count, transpose, m); });
}
NATIVE(void, glProgramLocalParameter4fvARB)(JNIEnv* env, jclass, jint target, jint index, jfloatArray params, jint offset) {
    // GL takes exactly one four-float parameter here, so the extent is a constant and no count
    // comes from Java.
    fromArray(env, ARRAY(params, offset), localParameterValues, [=](auto v) { ext().glProgramLocalParameter4fvARB(target, index, v); });
}

// fixed-function parameter vectors and matrices
NATIVE(void, glFogfv)(JNIEnv* env, jclass, jint pname, jfloatArray params, jint offset) {
    // GL reads four floats for GL_FOG_COLOR but one for GL_FOG_DENSITY. Asking for four throughout
    // would refuse valid one-element arrays.
    fromArray(env, ARRAY(params, offset), fogValues(pname), [=](auto v) { glFogfv(pname, v); });
}
NATIVE(void, glLightfv)(JNIEnv* env, jclass, jint light, jint pname, jfloatArray params, jint offset) {
    // The extent hangs on pname alone, not on the light: GL_POSITION takes four floats,
    // GL_SPOT_DIRECTION three and GL_SPOT_CUTOFF one.
    fromArray(env, ARRAY(params, offset), lightValues(pname), [=](auto v) { glLightfv(light, pname, v); });
}
NATIVE(void, glLightModelfv)(JNIEnv* env, jclass, jint pname, jfloatArray params, jint offset) {
    fromArray(env, ARRAY(params, offset), lightModelValues(pname), [=](auto v) { glLightModelfv(pname, v); });
}
NATIVE(void, glMaterialfv)(JNIEnv* env, jclass, jint face, jint pname, jfloatArray params, jint offset) {
    // GL_AMBIENT_AND_DIFFUSE sets two properties from one colour, so GL reads four floats for it
    // and not eight.
    fromArray(env, ARRAY(params, offset), materialValues(pname), [=](auto v) { glMaterialfv(face, pname, v); });
}
NATIVE(void, glTexEnvfv)(JNIEnv* env, jclass, jint target, jint pname, jfloatArray params, jint offset) {
    fromArray(env, ARRAY(params, offset), texEnvValues(pname), [=](auto v) { glTexEnvfv(target, pname, v); });
}
NATIVE(void, glTexGenfv)(JNIEnv* env, jclass, jint coord, jint pname, jfloatArray params, jint offset) {
    // A plane takes four floats and a mode one. GL transforms GL_EYE_PLANE by the inverse of the
    // modelview matrix current at this call, so the matrix must be set first.
    fromArray(env, ARRAY(params, offset), texGenValues(pname), [=](auto v) { glTexGenfv(coord, pname, v); });
}
NATIVE(void, glLoadMatrixf)(JNIEnv* env, jclass, jfloatArray m, jint offset) {
    // GL reads the 16 floats column by column, so a translation sits in the elements at offset +
    // 12 to offset + 14.
    fromArray(env, ARRAY(m, offset), matrixValues, [](auto v) { glLoadMatrixf(v); });
}
NATIVE(void, glMultMatrixf)(JNIEnv* env, jclass, jfloatArray m, jint offset) {
    // GL multiplies the current matrix on its right by this one, so the order of calls decides the
    // result.
    fromArray(env, ARRAY(m, offset), matrixValues, [](auto v) { glMultMatrixf(v); });
}
// clang-format on
