// What every native of tavik.OpenGL is written with: the JNI header generated from the class
// (so a native whose signature drifts from its Java declaration fails to compile), the rules
// by which values cross between Java and the native side, and the exceptions.
//
//     NATIVE(void, glFlush)(JNIEnv*, jclass) { glFlush(); }
//     NATIVE(jboolean, attachPeer)(JNIEnv* env, jobject self) { ... }
//
// NATIVE defines the export `Java_tavik_OpenGL_<name>` with C linkage and the JNI export and
// calling-convention markers. In the debug build (TAVIK_DEBUG_BUILD) it defines the native's
// body instead, `tavik_unchecked_OpenGL_<name>`, internal to the library, and the export is
// the generated checked native that calls it (checks/debug_checks.h).
#pragma once

#include "base/convert.h"
#include "base/exceptions.h"
#include "tavik_OpenGL.h"

#if TAVIK_DEBUG_BUILD
#  define NATIVE(result, name) result JNICALL tavik_unchecked_OpenGL_##name
#else
#  define NATIVE(result, name) extern "C" JNIEXPORT result JNICALL Java_tavik_OpenGL_##name
#endif
