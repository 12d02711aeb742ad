// Natives that move text between Java and GL.
#include "natives/convert.h"
#include "natives/gl.h"
#include "tavik_OpenGL.h"

extern "C" {

JNIEXPORT jstring JNICALL Java_tavik_OpenGL_glGetString(JNIEnv* env, jclass, jint name) {
    return tavik::toJavaString(env, glGetString(name));
}

}  // extern "C"
