// The natives behind tavik.GLCapabilities: the record of the context current on the calling
// thread, the Java object kept with it, and the entries the table holds.
#include "base/native.h"
#include "context/capabilities.h"
#include "context/extensions.h"

namespace tavik {
namespace {

const char noLibraryContext[] = "no OpenGL context that tavik made is current on this thread";

}  // namespace
}  // namespace tavik

using namespace tavik;

NATIVE(jobject, keptCapabilities)(JNIEnv* env, jclass) {
    const HGLRC context = wglGetCurrentContext();
    bool recorded = false;
    jobject kept = context ? keptCapabilities(env, context, &recorded) : nullptr;
    if (!recorded) throwIllegalState(env, noLibraryContext);
    return kept;
}

NATIVE(jobject, keepCapabilities)(JNIEnv* env, jclass, jobject made) {
    if (made == nullptr) {
        throwNullArgument(env, "made");
        return nullptr;
    }
    const HGLRC context = wglGetCurrentContext();
    jobject kept = context ? keepCapabilities(env, context, made) : nullptr;
    if (kept == nullptr && !env->ExceptionCheck()) throwIllegalState(env, noLibraryContext);
    return kept;
}

NATIVE(jstring, recordedCapabilities)(JNIEnv* env, jclass, jintArray figures) {
    ContextFigures recorded;
    const HGLRC context = wglGetCurrentContext();
    if (context == nullptr || !recordedFigures(context, recorded)) {
        throwIllegalState(env, noLibraryContext);
        return nullptr;
    }
    if (figures == nullptr) {
        throwNullArgument(env, "figures");
        return nullptr;
    }
    const jint values[] = {recorded.major, recorded.minor, recorded.profileMask, recorded.flags};
    env->SetIntArrayRegion(figures, 0, 4, values);  // throws for an array shorter than 4
    if (env->ExceptionCheck()) return nullptr;
    return env->NewStringUTF(recorded.extensions.c_str());
}

NATIVE(jstring, foundEntries)(JNIEnv* env, jclass) { return env->NewStringUTF(foundGlEntries().c_str()); }
