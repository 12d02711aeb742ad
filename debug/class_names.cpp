/*
 * Names an object's class for debug-build messages by calling Class.getName through JNI; the
 * product build gives an empty string without touching JNI.
 */
#include "debug/class_names.h"

namespace tavik {

#if TAVIK_DEBUG_BUILD

std::string classNameOf(JNIEnv* env, jobject object) {
    if (object == nullptr) return "null";
    // Lookups are not allowed while an exception is pending, and the clearing below would swallow
    // the caller's.
    if (env->ExceptionCheck()) return "?";
    std::string name = "?";
    jclass type = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName =
        classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    auto text = getName ? static_cast<jstring>(env->CallObjectMethod(type, getName)) : nullptr;
    if (text != nullptr) {
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            name = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
        env->DeleteLocalRef(text);
    }
    // Only an exception raised by the lookups above can be pending here.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (classClass) env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(type);
    return name;
}
#else

std::string classNameOf(JNIEnv*, jobject) { return {}; }

#endif

}  // namespace tavik
