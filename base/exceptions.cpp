/*
 * Raises Java exceptions, all through throwNew; the exception is only left pending and native code
 * runs on, so callers must return themselves.
 */
#include "base/exceptions.h"

namespace tavik {

void throwNew(JNIEnv* env, const char* className, const char* message) {
    jclass type = env->FindClass(className);
    if (type) env->ThrowNew(type, message);  // else FindClass left its own error pending
}

void throwNullArgument(JNIEnv* env, const char* name) {
    // The parameter's name alone is the whole message.
    throwNew(env, "java/lang/NullPointerException", name);
}

void throwOutOfMemory(JNIEnv* env, const char* name) { throwNew(env, "java/lang/OutOfMemoryError", name); }

void throwIllegalState(JNIEnv* env, const char* message) {
    throwNew(env, "java/lang/IllegalStateException", message);
}

}  // namespace tavik
