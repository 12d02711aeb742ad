// Natives that move text between Java and GL: shader sources and program texts from Strings
// (UTF-8 with its byte length) or whole byte arrays, uniform names, info logs into
// Java arrays, GL's strings out.
#include "natives/native.h"

using namespace tavik;

// The natives keep their signatures on one line, however long: each family reads as a table.
// clang-format off
NATIVE(void, glShaderSource)(JNIEnv* env, jclass, jint shader, jstring string) {
    withTextAndLength(env, string, "string", [=](const GLcharARB* text, GLint length) {
        ext().glShaderSourceARB(shader, 1, &text, &length);
    });
}
NATIVE(void, glShaderSourceRaw)(JNIEnv* env, jclass, jint shader, jbyteArray string) {
    withWholeArray(env, string, "string", [=](const GLcharARB* text, GLint length) {
        ext().glShaderSourceARB(shader, 1, &text, &length);
    });
}
NATIVE(void, glProgramStringARB)(JNIEnv* env, jclass, jint target, jint format, jstring string) {
    withTextAndLength(env, string, "string", [=](const char* text, GLsizei length) {
        ext().glProgramStringARB(target, format, length, text);
    });
}
// Some drivers look for a terminator in a program's text although they are given its length,
// so the bytes go to GL as a terminated copy.
NATIVE(void, glProgramRawARB)(JNIEnv* env, jclass, jint target, jint format, jbyteArray string) {
    withTerminatedCopy(env, string, "string", [=](const char* text, GLsizei length) {
        ext().glProgramStringARB(target, format, length, text);
    });
}
NATIVE(jint, glGetUniformLocation)(JNIEnv* env, jclass, jint program, jstring name) {
    return withText(env, name, "name", [=](const GLcharARB* text) { return ext().glGetUniformLocationARB(program, text); });
}

// GL writes at most bufSize bytes of the log, its terminating 0 included, and the count of
// the bytes before the 0.
NATIVE(void, glGetShaderInfoLog)(JNIEnv* env, jclass, jint shader, jint bufSize, jintArray length, jint lengthOffset, jbyteArray infoLog, jint infoLogOffset) {
    if (!boundGiven(env, bufSize, "bufSize")) return;
    withArrays(env, ARRAY(length, lengthOffset), 1, ARRAY(infoLog, infoLogOffset), elements(bufSize),
               [=](auto count, auto log) { ext().glGetInfoLogARB(shader, bufSize, count, log); });
}
NATIVE(void, glGetProgramInfoLog)(JNIEnv* env, jclass, jint program, jint bufSize, jintArray length, jint lengthOffset, jbyteArray infoLog, jint infoLogOffset) {
    if (!boundGiven(env, bufSize, "bufSize")) return;
    withArrays(env, ARRAY(length, lengthOffset), 1, ARRAY(infoLog, infoLogOffset), elements(bufSize),
               [=](auto count, auto log) { ext().glGetInfoLogARB(program, bufSize, count, log); });
}

NATIVE(jstring, glGetString)(JNIEnv* env, jclass, jint name) { return toJavaString(env, glGetString(name)); }
// clang-format on
