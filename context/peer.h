// The NativeContext of a tavik.OpenGL object, kept as an address in its long field "peer"
// (0 for none). The natives that read or
// write the field are synchronized methods, so the calls on one object never overlap; calls on
// different objects go on side by side.
#pragma once

#include "context/native_context.h"

#include <jni.h>

namespace tavik {

// The object's NativeContext, or null while it has none. Looks the field up afresh each time.
NativeContext* peerOf(JNIEnv* env, jobject self);

// Stores context (null: none) in the object's peer field.
void setPeer(JNIEnv* env, jobject self, NativeContext* context);

}  // namespace tavik
