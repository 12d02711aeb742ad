// What every natives file is written with: the JNI header generated from tavik.OpenGL (so a
// native whose signature drifts from its Java declaration fails to compile), the GL headers,
// the conversion rules, the array and text kit, the extent rules and the entry-point table.
//
//     NATIVE(void, glFlush)(JNIEnv*, jclass) { glFlush(); }
//     NATIVE(void, glUseProgram)(JNIEnv*, jclass, jint program) { ext().glUseProgramObjectARB(program); }
//
// NATIVE defines the export `Java_tavik_OpenGL_<name>` with C linkage and the JNI export and
// calling-convention markers. An entry of the table that is null (no `init` yet in the
// process, or a driver without the function) calls nothing and gives 0, false or null.
#pragma once

#include "context/extensions.h"
#include "natives/arrays.h"
#include "natives/convert.h"
#include "natives/extents.h"
#include "natives/gl.h"
#include "tavik_OpenGL.h"

#define NATIVE(result, name) extern "C" JNIEXPORT result JNICALL Java_tavik_OpenGL_##name

namespace tavik {
inline const ExtensionTable& ext() { return extensions(); }
}  // namespace tavik
