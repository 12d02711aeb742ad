// Natives that hand GL bulk data: buffer-object contents from a Java byte[] (checked against
// size, a null array allocating storage only) or from a native address (unchecked: the caller
// owns the bytes there).
#include "natives/native.h"

using namespace tavik;

NATIVE(void, glBufferDataARBub)(JNIEnv* env, jclass, jint target, jint size, jbyteArray data, jint offset, jint usage) {
    withArrayOrNull(env, ARRAY(data, offset), elements(size), [=](auto bytes) {
        ext().glBufferDataARB(target, pointerSizedFromInt(size), bytes, usage);
    });
}
NATIVE(void, glBufferSubDataARBub)(JNIEnv* env, jclass, jint target, jint offset, jint size, jbyteArray data, jint dataOffset) {
    withArray(env, ARRAY(data, dataOffset), elements(size), [=](auto bytes) {
        ext().glBufferSubDataARB(target, pointerSizedFromInt(offset), pointerSizedFromInt(size), bytes);
    });
}
NATIVE(void, glBufferDataARBa)(JNIEnv*, jclass, jint target, jint size, jlong data, jint usage) {
    ext().glBufferDataARB(target, pointerSizedFromInt(size), fromJavaLong(data), usage);
}
NATIVE(void, glBufferSubDataARBa)(JNIEnv*, jclass, jint target, jint offset, jint size, jlong data) {
    ext().glBufferSubDataARB(target, pointerSizedFromInt(offset), pointerSizedFromInt(size), fromJavaLong(data));
}
