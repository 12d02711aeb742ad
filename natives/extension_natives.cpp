// The functions beyond OpenGL 1.1 with scalar arguments, each called through its entry of the
// entry-point table: one call, nothing around it. Several natives bear the core name of a
// function and call the ARB or EXT entry that does its job.
#include "natives/native.h"

using tavik::ext;
using tavik::handleFromJavaLong;
using tavik::toJavaBoolean;
using tavik::toJavaLong;
using tavik::unsigned64FromInt;

// The natives keep their signatures on one line, however long: each family reads as a table.
// clang-format off
// shader and program objects
NATIVE(jint, glCreateShader)(JNIEnv*, jclass, jint type) { return static_cast<jint>(ext().glCreateShaderObjectARB(type)); }
NATIVE(jint, glCreateProgram)(JNIEnv*, jclass) { return static_cast<jint>(ext().glCreateProgramObjectARB()); }
NATIVE(void, glAttachShader)(JNIEnv*, jclass, jint program, jint shader) { ext().glAttachObjectARB(program, shader); }
// A shader already flagged by glDeleteShader is freed only when the last program holding it lets
// go, which makes this call the one that may destroy it.
NATIVE(void, glDetachShader)(JNIEnv*, jclass, jint program, jint shader) { ext().glDetachObjectARB(program, shader); }
// Nothing is returned or thrown for source that does not compile: the outcome is state of the
// shader object and has to be queried separately.
NATIVE(void, glCompileShader)(JNIEnv*, jclass, jint shader) { ext().glCompileShaderARB(shader); }
// Linking sets the program's uniforms back to zero, so values set earlier must be sent again after
// a relink.
NATIVE(void, glLinkProgram)(JNIEnv*, jclass, jint program) { ext().glLinkProgramARB(program); }
NATIVE(void, glUseProgram)(JNIEnv*, jclass, jint program) { ext().glUseProgramObjectARB(program); }
// The ARB extension has a single delete for shaders and programs, so this and glDeleteProgram are
// the same call. The handle alone decides what goes: a program's handle given here deletes the
// program.
NATIVE(void, glDeleteShader)(JNIEnv*, jclass, jint shader) { ext().glDeleteObjectARB(shader); }
NATIVE(void, glDeleteProgram)(JNIEnv*, jclass, jint program) { ext().glDeleteObjectARB(program); }
// The glUniform natives take no program: they write to the one in use, so glUseProgram comes
// first. GL ignores location -1 without an error, which lets callers set a uniform the linker
// removed.
NATIVE(void, glUniform1i)(JNIEnv*, jclass, jint location, jint x) { ext().glUniform1iARB(location, x); }
NATIVE(void, glUniform1f)(JNIEnv*, jclass, jint location, jfloat x) { ext().glUniform1fARB(location, x); }
NATIVE(void, glUniform2f)(JNIEnv*, jclass, jint location, jfloat x, jfloat y) { ext().glUniform2fARB(location, x, y); }
NATIVE(void, glUniform3f)(JNIEnv*, jclass, jint location, jfloat x, jfloat y, jfloat z) { ext().glUniform3fARB(location, x, y, z); }
NATIVE(void, glUniform4f)(JNIEnv*, jclass, jint location, jfloat x, jfloat y, jfloat z, jfloat w) { ext().glUniform4fARB(location, x, y, z, w); }

// low-level vertex and fragment programs; one name of the native's own, preset to 0 so that
// a GL error that writes nothing returns 0
NATIVE(jint, glGenProgramARB)(JNIEnv*, jclass) {
    GLuint program = 0;
    ext().glGenProgramsARB(1, &program);
    return static_cast<jint>(program);
}
NATIVE(void, glDeleteProgramARB)(JNIEnv*, jclass, jint program) {
    // GL takes a count and an array of names; the address of this one local stands for an array of
    // one.
    const GLuint name = static_cast<GLuint>(program);
    ext().glDeleteProgramsARB(1, &name);
}
// Binding a generated name for the first time creates the program object and ties it to that
// target; 0 binds the target's default program.
NATIVE(void, glBindProgramARB)(JNIEnv*, jclass, jint target, jint program) { ext().glBindProgramARB(target, program); }
// The four values belong to the program bound to target at the time, not to the target, so they
// stay with it when another program is bound.
NATIVE(void, glProgramLocalParameter4fARB)(JNIEnv*, jclass, jint target, jint index, jfloat x, jfloat y, jfloat z, jfloat w) {
    ext().glProgramLocalParameter4fARB(target, index, x, y, z, w);
}

// framebuffer and renderbuffer objects
NATIVE(void, glBindFramebufferEXT)(JNIEnv*, jclass, jint target, jint framebuffer) { ext().glBindFramebufferEXT(target, framebuffer); }
// The answer is a status enumerant, not a boolean: only GL_FRAMEBUFFER_COMPLETE_EXT means that
// drawing may go ahead, and 0 means the query itself was an error.
NATIVE(jint, glCheckFramebufferStatusEXT)(JNIEnv*, jclass, jint target) { return static_cast<jint>(ext().glCheckFramebufferStatusEXT(target)); }
// This changes the framebuffer bound to target, so that one must be bound first. Texture 0
// detaches what is there; for a cube map textarget names the face.
NATIVE(void, glFramebufferTexture2DEXT)(JNIEnv*, jclass, jint target, jint attachment, jint textarget, jint texture, jint level) {
    ext().glFramebufferTexture2DEXT(target, attachment, textarget, texture, level);
}
// A framebuffer attachment is two-dimensional, so zoffset picks the one slice of the 3D texture
// that is drawn into.
NATIVE(void, glFramebufferTexture3DEXT)(JNIEnv*, jclass, jint target, jint attachment, jint textarget, jint texture, jint level, jint zoffset) {
    ext().glFramebufferTexture3DEXT(target, attachment, textarget, texture, level, zoffset);
}
NATIVE(void, glFramebufferRenderbufferEXT)(JNIEnv*, jclass, jint target, jint attachment, jint renderbuffertarget, jint renderbuffer) {
    ext().glFramebufferRenderbufferEXT(target, attachment, renderbuffertarget, renderbuffer);
}
NATIVE(void, glBindRenderbufferEXT)(JNIEnv*, jclass, jint target, jint renderbuffer) { ext().glBindRenderbufferEXT(target, renderbuffer); }
// The storage goes to the renderbuffer bound to target and replaces what it had; the old contents
// are lost.
NATIVE(void, glRenderbufferStorageEXT)(JNIEnv*, jclass, jint target, jint internalformat, jint width, jint height) {
    ext().glRenderbufferStorageEXT(target, internalformat, width, height);
}
// With samples 0 this is the same as glRenderbufferStorageEXT; for a higher number the driver may
// give more samples than asked for.
NATIVE(void, glRenderbufferStorageMultisampleEXT)(JNIEnv*, jclass, jint target, jint samples, jint internalformat, jint width, jint height) {
    ext().glRenderbufferStorageMultisampleEXT(target, samples, internalformat, width, height);
}
NATIVE(void, glGenerateMipmapEXT)(JNIEnv*, jclass, jint target) { ext().glGenerateMipmapEXT(target); }
// Both rectangles are given by corners, not by sizes: srcX0 = 64 and srcX1 = 256 copy 192 columns.
// Swapped corners on one side mirror the image. With depth or stencil in mask, GL accepts only
// GL_NEAREST as filter.
NATIVE(void, glBlitFramebufferEXT)(JNIEnv*, jclass, jint srcX0, jint srcY0, jint srcX1, jint srcY1, jint dstX0, jint dstY0, jint dstX1, jint dstY1, jint mask, jint filter) {
    ext().glBlitFramebufferEXT(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}

// buffer objects
NATIVE(void, glBindBufferARB)(JNIEnv*, jclass, jint target, jint buffer) { ext().glBindBufferARB(target, buffer); }
// Java gets the bare address of the mapping, which is valid only until glUnmapBufferARB; nothing
// here ties its lifetime to a Java object.
NATIVE(jlong, glMapBufferARB)(JNIEnv*, jclass, jint target, jint access) { return toJavaLong(ext().glMapBufferARB(target, access)); }
// False is not merely a failed call: it can mean that the buffer's contents were lost while mapped
// and must be written again.
NATIVE(jboolean, glUnmapBufferARB)(JNIEnv*, jclass, jint target) { return toJavaBoolean(ext().glUnmapBufferARB(target)); }

// sync objects
NATIVE(jlong, glFenceSync)(JNIEnv*, jclass, jint condition, jint flags) { return toJavaLong(ext().glFenceSync(condition, flags)); }
NATIVE(jboolean, glIsSync)(JNIEnv*, jclass, jlong sync) { return toJavaBoolean(ext().glIsSync(handleFromJavaLong<GLsync>(sync))); }
NATIVE(void, glDeleteSync)(JNIEnv*, jclass, jlong sync) { ext().glDeleteSync(handleFromJavaLong<GLsync>(sync)); }
// GL counts the timeout in nanoseconds, so the largest jint, 2147483647, waits about 2.1 seconds.
// Unless the fence was flushed, or flags asks for a flush, it may never be signalled and the wait
// runs to its end.
NATIVE(jint, glClientWaitSync)(JNIEnv*, jclass, jlong sync, jint flags, jint timeout) {
    return static_cast<jint>(ext().glClientWaitSync(handleFromJavaLong<GLsync>(sync), flags, unsigned64FromInt(timeout)));
}
// The GL server waits here, not the calling thread. GL accepts no timeout but GL_TIMEOUT_IGNORED,
// 64 one bits, so the call depends on what unsigned64FromInt makes of the jint.
NATIVE(void, glWaitSync)(JNIEnv*, jclass, jlong sync, jint flags, jint timeout) {
    ext().glWaitSync(handleFromJavaLong<GLsync>(sync), flags, unsigned64FromInt(timeout));
}

// blending, multitexture, 3D texture copies
NATIVE(void, glBlendColor)(JNIEnv*, jclass, jfloat red, jfloat green, jfloat blue, jfloat alpha) { ext().glBlendColorEXT(red, green, blue, alpha); }
NATIVE(void, glBlendFuncSeparate)(JNIEnv*, jclass, jint sfactorRGB, jint dfactorRGB, jint sfactorAlpha, jint dfactorAlpha) {
    ext().glBlendFuncSeparateEXT(sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha);
}
// The unit is an enumerant, GL_TEXTURE0 plus its index, not the bare index. It governs texture
// bindings and environments; the texture coordinate arrays follow glClientActiveTexture, which is
// set separately.
NATIVE(void, glActiveTexture)(JNIEnv*, jclass, jint texture) { ext().glActiveTextureARB(texture); }
NATIVE(void, glClientActiveTexture)(JNIEnv*, jclass, jint texture) { ext().glClientActiveTextureARB(texture); }
NATIVE(void, glMultiTexCoord2f)(JNIEnv*, jclass, jint target, jfloat s, jfloat t) { ext().glMultiTexCoord2fARB(target, s, t); }
// Integer coordinates are converted as they are, not scaled to a range: 1 means 1.0, the far edge
// of a normalized texture.
NATIVE(void, glMultiTexCoord2i)(JNIEnv*, jclass, jint target, jint s, jint t) { ext().glMultiTexCoord2iARB(target, s, t); }
NATIVE(void, glMultiTexCoord3i)(JNIEnv*, jclass, jint target, jint s, jint t, jint r) { ext().glMultiTexCoord3iARB(target, s, t, r); }
// One call fills a rectangle of a single slice, zoffset, from the current read buffer; a whole
// volume takes one call per slice.
NATIVE(void, glCopyTexSubImage3D)(JNIEnv*, jclass, jint target, jint level, jint xoffset, jint yoffset, jint zoffset, jint x, jint y, jint width, jint height) {
    ext().glCopyTexSubImage3DEXT(target, level, xoffset, yoffset, zoffset, x, y, width, height);
}
// clang-format on
