// The Java callback of glDebugMessageCallback. GL keeps, per context, the library's one C
// callback and a holder of the Java callback (its user parameter); the C callback attaches the
// driver's thread to the JVM where it is not, calls the Java callback, and prints and clears
// any exception it throws, so that none reaches the driver.
//
// A message raised while the thread holds an array in a critical region (a synchronous
// message of a GL call on a pinned array), where no JNI call may be made, waits until the
// region ends and is delivered then.
#pragma once

#include "gl/gl.h"

#include <jni.h>

namespace tavik {

class DebugCallback;

// The holder of the current context's Java callback, or null where the library's callback is
// not installed (or no context is current).
DebugCallback* currentDebugCallback();

// A new holder of a global reference to the callback; null with an exception pending.
DebugCallback* newDebugCallback(JNIEnv* env, jobject callback);
void deleteDebugCallback(JNIEnv* env, DebugCallback* holder);

void APIENTRY deliverDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const GLchar* message, const void* holder);

// Installs the callback (null: none) with install(function, user parameter), and lets go of
// the holder it replaces. Where GL did not take it (no entry, no context) nothing is kept.
template <class Install>
void installDebugMessageCallback(JNIEnv* env, jobject callback, Install install) {
    DebugCallback* const previous = currentDebugCallback();
    DebugCallback* const next = callback ? newDebugCallback(env, callback) : nullptr;
    if (callback && !next) return;
    install(next ? deliverDebugMessage : nullptr, next);
    if (currentDebugCallback() != next) {
        if (next) deleteDebugCallback(env, next);
        return;
    }
    if (previous && previous != next) deleteDebugCallback(env, previous);
}

// Critical regions of the calling thread, as the kit's pins open and close them; the end of
// the outermost delivers the messages that waited for it.
void enterCriticalRegion();
void leaveCriticalRegion();

}  // namespace tavik
