// The library's half of the loader's handshake (tavik.NativeLibrary): the version this library
// was built as, which the loader holds against the classes' own before it takes the library.
// Every version keeps this native's name and signature, so that a loader of any version can
// ask a library of any other.
#include <jni.h>

#include "tavik_NativeLibrary.h"

#ifndef TAVIK_VERSION
#  error "TAVIK_VERSION: the build defines it from the version in project() (CMakeLists.txt)"
#endif

extern "C" JNIEXPORT jstring JNICALL Java_tavik_NativeLibrary_nativeVersion(JNIEnv* env, jclass) {
    return env->NewStringUTF(TAVIK_VERSION);
}
