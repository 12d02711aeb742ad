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
#include "platform/windows_api.h"

#include <jni.h>

namespace tavik {

// The Java callback as GL keeps it: the holder given as GL's user parameter.
struct DebugCallback {
    JavaVM* vm;
    jobject callback;  // a global reference
    jmethodID message;
};

void APIENTRY deliverDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const GLchar* message, const void* holder);

// The entry that installs GL's callback for the current context.
using InstallDebugCallback = void(APIENTRY*)(GLDEBUGPROC callback, const void* userParam);

// Installs the Java callback (null: none) for the context current on the calling thread with
// install, the entry, and lets go of the one it replaces. The library keeps which holder it gave
// each context (a driver may answer GL_DEBUG_CALLBACK_FUNCTION with a wrapper of its own, as
// Wine's does); with no entry or no context current nothing is installed or kept.
void installDebugMessageCallback(JNIEnv* env, jobject callback, InstallDebugCallback install);

// Lets go of the callback installed for a context that is being destroyed.
void forgetDebugMessageCallback(HGLRC context);

// Critical regions of the calling thread, as the kit's pins open and close them; the end of
// the outermost delivers the messages that waited for it.
void enterCriticalRegion();
void leaveCriticalRegion();

}  // namespace tavik
