// Native memory handed between Java and GL: the addresses of direct buffers, direct buffers
// over the memory GL maps, and the state queries' counts the buffer forms check in Java.
#include "kit/extents.h"
#include "natives/command_native.h"
#include "tavik_BufferArguments.h"
#include "tavik_DirectBuffers.h"

#include <cstdio>

namespace tavik {

void refuseByteBufferBytes(JNIEnv* env, jlong bytes, const char* what, const char* addressForm) {
    char message[200];
    std::snprintf(
        message, sizeof message,
        "%s: %lld bytes are more than a ByteBuffer holds (%lld); %s gives the address of such a mapping",
        what, static_cast<long long>(bytes), static_cast<long long>(byteBufferCapacity), addressForm);
    throwNew(env, "java/lang/IllegalArgumentException", message);
}

jobject mappedBytes(JNIEnv* env, void* address, jlong bytes) {
    return address ? env->NewDirectByteBuffer(address, bytes) : nullptr;
}

}  // namespace tavik

extern "C" JNIEXPORT jlong JNICALL Java_tavik_DirectBuffers_address(JNIEnv* env, jclass, jobject buffer) {
    if (buffer == nullptr) {
        tavik::throwNullArgument(env, "buffer");
        return 0;
    }
    void* address = env->GetDirectBufferAddress(buffer);
    if (address == nullptr)
        tavik::throwNew(env, "java/lang/IllegalArgumentException", "buffer: not a direct buffer");
    return tavik::toJavaLong(address);
}

// The count of valuesOfState for the buffer forms of the state queries, which check it in Java:
// the count, or minus the room of the library's buffer where the pname is not listed (the
// buffer must hold that many for GL to answer into it in place); bit 32 set where the count
// is the same in every context (a list's length is asked of the current one).
extern "C" JNIEXPORT jlong JNICALL Java_tavik_BufferArguments_stateValueRule(JNIEnv*, jclass, jint pname) {
    const auto asked = static_cast<GLenum>(pname);
    const tavik::QueryValues values = tavik::valuesOfState(asked);
    const jlong count = values.known ? values.count : -jlong{tavik::queryCapacity};
    const bool fixed = !tavik::valuesOfStateLists(asked).known;
    return (count & 0xFFFFFFFF) | (fixed ? jlong{1} << 32 : 0);
}
