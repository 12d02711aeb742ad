// What each context of the library's has, read once with the context current right after it
// was made: its version, profile and flags as GL answers them, and the extensions the driver
// lists. The records are kept by the context's handle until the context is released, each with
// the Java object (tavik.GLCapabilities) made from it on its first request.
#pragma once

#include "platform/windows_api.h"

#include <jni.h>

#include <string>

namespace tavik {

// The figures of one context, as GL gives them.
struct ContextFigures {
    int major = 0, minor = 0;
    int profileMask = 0;     // GL_CONTEXT_PROFILE_MASK; 0 below OpenGL 3.2
    int flags = 0;           // GL_CONTEXT_FLAGS; 0 below 3.0
    std::string extensions;  // each name the driver lists, followed by a space
};

// Reads the figures of the context current on the calling thread. The entry table must have
// been fetched (glGetStringi is an entry). Leaves no GL error behind.
ContextFigures readContextFigures();

// Records the figures of context, which is current on the calling thread, in place of any
// record the handle had (whose Java object is let go). Raises std::bad_alloc, having recorded
// nothing.
void recordCapabilities(JNIEnv* env, HGLRC context);

// Forgets the record of context and lets go of the Java object kept with it, if any: for a
// context that is gone.
void forgetCapabilities(JNIEnv* env, HGLRC context);

// Copies the figures recorded for context into figures; false when it has no record.
bool recordedFigures(HGLRC context, ContextFigures& figures);

// The Java object kept with the record of context, as a new local reference; null when none
// is kept. *recorded tells whether context has a record at all.
jobject keptCapabilities(JNIEnv* env, HGLRC context, bool* recorded);

// Keeps made (as a global reference) with the record of context, unless an object is kept
// there already; the object kept then, as a new local reference. Null, keeping nothing, when
// context has no record or the reference cannot be made (OutOfMemoryError is then pending).
jobject keepCapabilities(JNIEnv* env, HGLRC context, jobject made);

}  // namespace tavik
