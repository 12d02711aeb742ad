// Java exceptions thrown from native code: each native that refuses its input throws through
// these, so that the class names and messages are made in one place.
#pragma once

#include <jni.h>

namespace tavik {

// Throws a new exception of the class (a JNI class name) with the message.
void throwNew(JNIEnv* env, const char* className, const char* message);

// Throws NullPointerException naming the parameter.
void throwNullArgument(JNIEnv* env, const char* name);

// Throws OutOfMemoryError naming the parameter whose copy could not be made.
void throwOutOfMemory(JNIEnv* env, const char* name);

// Throws IllegalStateException with the message.
void throwIllegalState(JNIEnv* env, const char* message);

}  // namespace tavik
