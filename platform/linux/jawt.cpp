// JAWT_GetAWT of the JVM the library runs in.
//
// The library is not linked with libjawt.so: a link would tie it to one JDK's
// copy (through a run path into that JDK), and under any other JVM the
// process would then hold two JDKs' AWT libraries. The layer supplies
// JAWT_GetAWT itself instead, as it supplies the Windows functions, and
// passes the call on to the running JVM's own <java.home>/lib/libjawt.so,
// opened on the first call. By then AWT's libraries are loaded (only a
// displayable component is asked for its window), so opening libjawt.so
// loads nothing but libjawt.so itself.
//
// The JVM's libjawt.so is looked for once: when it cannot be opened, or the
// first call cannot read java.home, JAWT_GetAWT answers JNI_FALSE from then
// on, as JAWT does when it fails.
#include "platform/windows_api.h"

#include <jawt.h>
#include <jni.h>

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

using GetAwtFunction = jboolean(JNICALL*)(JNIEnv*, JAWT*);

std::atomic<GetAwtFunction> jvmGetAwt{nullptr};
std::atomic<bool> lookedFor{false};  // set once the look-up has been made
std::mutex lookUpMutex;

// System.getProperty("java.home"), or empty when it cannot be read; leaves no
// exception pending (none may be pending on entry).
std::string javaHome(JNIEnv* env) {
    std::string home;
    jclass system = env->FindClass("java/lang/System");
    if (system != nullptr) {
        jmethodID getProperty =
            env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
        jstring name = getProperty != nullptr ? env->NewStringUTF("java.home") : nullptr;
        if (name != nullptr) {
            jvalue args[1];
            args[0].l = name;
            auto value = static_cast<jstring>(env->CallStaticObjectMethodA(system, getProperty, args));
            if (!env->ExceptionCheck() && value != nullptr) {
                // Modified UTF-8, which is UTF-8 for every path short of one
                // with characters beyond the BMP.
                if (const char* chars = env->GetStringUTFChars(value, nullptr)) {
                    home = chars;
                    env->ReleaseStringUTFChars(value, chars);
                }
            }
            if (value != nullptr) env->DeleteLocalRef(value);
            env->DeleteLocalRef(name);
        }
        env->DeleteLocalRef(system);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    return home;
}

// Opens <home>/lib/libjawt.so and finds its JAWT_GetAWT, on the first call
// only; later calls answer what the first found.
GetAwtFunction lookUp(const std::string& home) {
    std::lock_guard<std::mutex> guard(lookUpMutex);
    if (!lookedFor.load(std::memory_order_relaxed)) {
        GetAwtFunction found = nullptr;
        if (!home.empty()) {
            // Never closed: what JAWT hands out lives as long as the process.
            if (void* library = dlopen((home + "/lib/libjawt.so").c_str(), RTLD_NOW | RTLD_LOCAL))
                found = reinterpret_cast<GetAwtFunction>(dlsym(library, "JAWT_GetAWT"));
        }
        jvmGetAwt.store(found, std::memory_order_release);
        lookedFor.store(true, std::memory_order_release);
    }
    return jvmGetAwt.load(std::memory_order_acquire);
}

}  // namespace

jboolean JNICALL JAWT_GetAWT(JNIEnv* env, JAWT* awt) {
    GetAwtFunction getAwt = jvmGetAwt.load(std::memory_order_acquire);
    if (getAwt == nullptr) {
        if (lookedFor.load(std::memory_order_acquire)) {
            // The look-up is made, perhaps since the load above: its answer.
            getAwt = jvmGetAwt.load(std::memory_order_acquire);
        } else if (env != nullptr && !env->ExceptionCheck()) {
            // With an exception pending java.home cannot be read: the
            // exception is left to the caller, the look-up to a later call.
            getAwt = lookUp(javaHome(env));
        }
        if (getAwt == nullptr) return JNI_FALSE;
    }
    return getAwt(env, awt);
}
