// The threads contexts are current on, and the library's step at the end of each thread.
#include "context/threads.h"

#include "platform/lock.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace tavik {

namespace {

std::atomic<unsigned long long> lastSerial{0};
thread_local unsigned long long serial = 0;

// A number of the calling thread that no other thread of the process has or had.
unsigned long long threadSerial() {
    if (serial == 0) serial = ++lastSerial;
    return serial;
}

// Thread.currentThread(), or null (the exception cleared).
jobject currentJavaThread(JNIEnv* env) {
    jclass type = env->FindClass("java/lang/Thread");
    jmethodID method = type ? env->GetStaticMethodID(type, "currentThread", "()Ljava/lang/Thread;") : nullptr;
    jobject thread = method ? env->CallStaticObjectMethodA(type, method, nullptr) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (type) env->DeleteLocalRef(type);
    return thread;
}

// Whether the thread's isAlive() says so; a failing call counts as alive.
bool isAlive(JNIEnv* env, jobject thread) {
    jclass type = env->GetObjectClass(thread);
    jmethodID method = env->GetMethodID(type, "isAlive", "()Z");
    const jboolean alive = method ? env->CallBooleanMethodA(thread, method, nullptr) : JNI_TRUE;
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(type);
    return alive == JNI_TRUE;
}

Lock contextsLock;
std::vector<HGLRC>* contexts = nullptr;  // made on first use, never freed: threads end until exit

bool isLibraryContext(HGLRC context) {
    Locked locked(contextsLock);
    return contexts && std::find(contexts->begin(), contexts->end(), context) != contexts->end();
}

}  // namespace

void HoldingThread::madeCurrent(JNIEnv* env) {
    const unsigned long long mine = threadSerial();
    if (serial_ == mine) return;
    jobject thread = currentJavaThread(env);
    if (thread == nullptr) return;
    forget(env);
    thread_ = env->NewWeakGlobalRef(thread);
    serial_ = thread_ ? mine : 0;
    env->DeleteLocalRef(thread);
}

bool HoldingThread::hasEnded(JNIEnv* env) const {
    if (serial_ == 0 || serial_ == threadSerial()) return false;
    jobject thread = env->NewLocalRef(thread_);
    if (thread == nullptr) return true;  // collected: long gone
    const bool ended = !isAlive(env, thread);
    env->DeleteLocalRef(thread);
    return ended;
}

void HoldingThread::forget(JNIEnv* env) {
    if (thread_) env->DeleteWeakGlobalRef(thread_);
    thread_ = nullptr;
    serial_ = 0;
}

void noteLibraryContext(HGLRC context) {
    Locked locked(contextsLock);
    if (contexts == nullptr) contexts = new std::vector<HGLRC>;
    contexts->push_back(context);
}

void forgetLibraryContext(HGLRC context) {
    Locked locked(contextsLock);
    if (contexts) contexts->erase(std::remove(contexts->begin(), contexts->end(), context), contexts->end());
}

}  // namespace tavik

// A thread that ends with a context of the library's current lets it go, so that other threads
// can bind and delete it.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_THREAD_DETACH) return TRUE;
    HGLRC current = wglGetCurrentContext();
    if (current != nullptr && tavik::isLibraryContext(current)) wglMakeCurrent(nullptr, nullptr);
    return TRUE;
}
