// What every generated natives file is written with: the kit of the hand-written natives
// (natives/native.h), the shared path of several arguments, the image rules, and the
// helpers of the forms that give one value, a mapped buffer or a debug callback.
//
//     GL_COMMAND(void, glUniform2iv)(JNIEnv* env, jclass, jint location, jint count, jintArray value, jint
//     offset) {
//         fromArray(env, ARRAY(value, offset), vectors(count, 2), [=](auto value) {
//         ext().glUniform2iv(location, count, value); });
//     }
//
// GL_COMMAND defines the export `Java_tavik_GLCommands_<name>`, the name mangled as JNI does
// (an underscore of the Java name is `_1`). In the debug build (TAVIK_DEBUG_BUILD) it defines
// the body, `tavik_unchecked_GLCommands_<name>`, local to its file, whose end holds the
// generated checked native that exports the name and calls it (checks/debug_checks.h).
#pragma once

#include "debug/debug_output.h"
#include "kit/arguments.h"
#include "kit/images.h"
#include "natives/native.h"
#include "tavik_GLCommands.h"

#include <cstdint>
#include <memory>
#include <new>

#if TAVIK_DEBUG_BUILD
#  define GL_COMMAND(result, name) static result JNICALL tavik_unchecked_GLCommands_##name
#else
#  define GL_COMMAND(result, name) extern "C" JNIEXPORT result JNICALL Java_tavik_GLCommands_##name
#endif

namespace tavik {

// The first value a query answers with: GL answers into a buffer of the library's own that
// holds every value it may write (`values`); the first starts at 0, for a query that fails.
template <class Value, class Call>
Value oneValue(QueryValues values, Call&& call) {
    if (values.count <= queryCapacity) {
        Value buffer[queryCapacity];
        buffer[0] = Value();  // the one value read: 0 where GL answers nothing
        call(buffer);
        return buffer[0];
    }
    std::unique_ptr<Value[]> buffer(new (std::nothrow) Value[static_cast<std::size_t>(values.count)]());
    if (!buffer) return Value();
    call(buffer.get());
    return buffer[0];
}

// The most bytes one direct ByteBuffer holds: its capacity is an int.
constexpr jlong byteBufferCapacity = INT32_MAX;

// Whether a mapping of `bytes` bytes fits one ByteBuffer; otherwise throws
// IllegalArgumentException naming `what` (the length, or the buffer's size), the limit and
// `addressForm`, the form that gives the mapping's address, and the caller maps nothing.
[[gnu::cold]] void refuseByteBufferBytes(JNIEnv* env, jlong bytes, const char* what, const char* addressForm);
inline bool byteBufferHolds(JNIEnv* env, jlong bytes, const char* what, const char* addressForm) {
    if (bytes <= byteBufferCapacity) return true;
    refuseByteBufferBytes(env, bytes, what, addressForm);
    return false;
}

// glGetProgramResourceiv with room for every value GL has for the properties asked (as many as
// it reports with GL_NUM_ACTIVE_VARIABLES and GL_NUM_COMPATIBLE_SUBROUTINES, 1 for the other
// properties), since some drivers write all of them whatever the count: `params` gets the
// first `count` (values GL does not write stay as they were), `length` the number it got.
// When no memory is to be had for the room, OutOfMemoryError is thrown and GL is not called.
void programResourceValues(JNIEnv* env, GLuint program, GLenum programInterface, GLuint index,
                           GLsizei propCount, const GLenum* props, GLsizei count, GLsizei* length,
                           GLint* params);

// A direct ByteBuffer over `bytes` mapped bytes at address (at most byteBufferCapacity); null
// for no address.
jobject mappedBytes(JNIEnv* env, void* address, jlong bytes);

}  // namespace tavik
