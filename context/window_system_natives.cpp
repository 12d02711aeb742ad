// The window system of the process, as Java asks for it and reads it.
#include "base/native.h"
#include "base/utf8.h"
#include "context/diagnostics.h"
#include "platform/windows_api.h"

#include <cstring>
#include <string>

namespace {

// A null text becomes a null jstring, which Java can tell from an empty one, and strlen never
// meets a null pointer.
jstring javaString(JNIEnv* env, const char* text) {
    return text == nullptr ? nullptr : tavik::javaStringFromUtf8(env, text, std::strlen(text));
}

}  // namespace

NATIVE(void, requestWindowSystem)(JNIEnv* env, jclass, jstring name) {
    if (name == nullptr) return;
    const char* chars = env->GetStringUTFChars(name, nullptr);
    if (chars == nullptr) return;  // OutOfMemoryError pending
    tavikRequestWindowSystem(chars);
    // The characters are the JVM's and stay valid only until this release, so it has to follow the
    // request that is given them.
    env->ReleaseStringUTFChars(name, chars);
}

NATIVE(jstring, windowSystemName)(JNIEnv* env, jclass) {
    const char* name = tavikWindowSystem();
    tavik::noteWindowSystem(env);
    return javaString(env, name);
}

NATIVE(jstring, windowSystemFailureText)(JNIEnv* env, jclass) {
    return javaString(env, tavikWindowSystemFailure());
}
