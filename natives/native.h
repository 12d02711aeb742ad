// What every natives file is written with: the floor of every native (base/native.h: the
// NATIVE macro, the conversion rules, the exceptions), the GL headers, the array and text
// kit, the extent rules and the entry-point table.
//
//     NATIVE(void, glFlush)(JNIEnv*, jclass) { glFlush(); }
//     NATIVE(void, glUseProgram)(JNIEnv*, jclass, jint program) { ext().glUseProgramObjectARB(program); }
//
// An entry of the table that is null (no `init` yet in the process, or a driver without the
// function) calls nothing and gives 0, false or null.
#pragma once

#include "base/native.h"
#include "context/extensions.h"
#include "gl/gl.h"
#include "kit/arrays.h"
#include "kit/extents.h"

namespace tavik {
inline const ExtensionTable& ext() { return extensions(); }
}  // namespace tavik
