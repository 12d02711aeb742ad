// The name of an object's class, as the debug build's notes and checks write it. The product
// build has an empty stand-in, which nothing but discarded code names.
#pragma once

#include <jni.h>

#include <string>

namespace tavik {

// The class name of object ("javax.swing.JPanel"), or "?" where it cannot be had; asks nothing
// while an exception is pending.
std::string classNameOf(JNIEnv* env, jobject object);

}  // namespace tavik
