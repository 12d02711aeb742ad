// The peer field of tavik.OpenGL.
#include "context/peer.h"

#include "base/convert.h"

namespace tavik {

namespace {

jfieldID peerField(JNIEnv* env, jobject self) {
    // "J" is JNI's signature for long; the local class reference goes when the native returns to
    // Java.
    return env->GetFieldID(env->GetObjectClass(self), "peer", "J");
}

}  // namespace

NativeContext* peerOf(JNIEnv* env, jobject self) {
    return fromJavaLong<NativeContext>(env->GetLongField(self, peerField(env, self)));
}

void setPeer(JNIEnv* env, jobject self, NativeContext* context) {
    // Only overwrites the address: a NativeContext stored before is not deleted here.
    env->SetLongField(self, peerField(env, self), toJavaLong(context));
}

}  // namespace tavik
