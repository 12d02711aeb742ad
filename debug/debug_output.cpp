// Installing the Java callback of glDebugMessageCallback, and letting it go.
#include "debug/debug_output.h"

#include "platform/lock.h"

#include <unordered_map>

namespace tavik {

namespace {

// Keeps one holder of a Java callback per GL context. Installing builds the new holder, hands it
// to GL, records it in the map under the lock, and only then frees the one it replaces. Forgetting
// takes the entry out under the lock and frees its holder afterwards.
Lock installedLock;
std::unordered_map<HGLRC, DebugCallback*> installed;  // by context, under installedLock

DebugCallback* newDebugCallback(JNIEnv* env, jobject callback) {
    jclass type = env->FindClass("tavik/GLDebugMessageCallback");
    if (!type) return nullptr;
    jmethodID message = env->GetMethodID(type, "message", "(IIIILjava/lang/String;)V");
    env->DeleteLocalRef(type);
    if (!message) return nullptr;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    jobject global = env->NewGlobalRef(callback);
    if (!global) return nullptr;
    return new DebugCallback{vm, global, message};
}

void deleteDebugCallback(DebugCallback* holder) {
    JNIEnv* env = nullptr;
    if (holder->vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(holder->callback);
    delete holder;
}

}  // namespace

void installDebugMessageCallback(JNIEnv* env, jobject callback, InstallDebugCallback install) {
    const HGLRC context = wglGetCurrentContext();
    if (!install || !context) return;
    DebugCallback* const next = callback ? newDebugCallback(env, callback) : nullptr;
    // When the lookup or the global reference fails, the earlier callback stays in place, both in
    // GL and in the map.
    if (callback && !next) return;
    // Until this call GL may still pass the old holder, so that one must not be freed before it.
    install(next ? deliverDebugMessage : nullptr, next);
    DebugCallback* previous = nullptr;
    {
        Locked hold(installedLock);
        auto& slot = installed[context];
        previous = slot;
        slot = next;
        // slot dangles after this erase, so previous is read first. No null entry stays in the
        // map, so forgetting can free what it finds.
        if (!next) installed.erase(context);
    }
    if (previous) deleteDebugCallback(previous);
}

void forgetDebugMessageCallback(HGLRC context) {
    DebugCallback* previous = nullptr;
    {
        Locked hold(installedLock);
        const auto found = installed.find(context);
        if (found == installed.end()) return;
        previous = found->second;
        installed.erase(found);
    }
    deleteDebugCallback(previous);
}

}  // namespace tavik
