// Native memory handed between Java and GL: the addresses of direct buffers, and direct
// buffers over the memory GL maps.
#include "natives/command_native.h"
#include "tavik_DirectBuffers.h"

namespace tavik {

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
