// JNI side of tavik.test.Seams: the window-system layer's test seams inside
// libtavik.so, for Java tests.
#include "tests/seams/layer/seams.h"

#include <jni.h>

#include <string>
#include <vector>

namespace {

// A Java string as UTF-8 (modified UTF-8, which is the same for the ASCII
// names used here); null gives an empty string.
std::string text(JNIEnv* env, jstring s) {
    if (s == nullptr) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    // The JVM has left an OutOfMemoryError pending here; Java sees it once the native method
    // returns.
    if (chars == nullptr) return {};
    // Copied before the release, after which chars must no longer be used.
    std::string result = chars;
    env->ReleaseStringUTFChars(s, chars);
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_tavik_test_Seams_counter(JNIEnv* env, jclass, jstring name) {
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // for the whole call.
    return tavik_seam_counter(text(env, name).c_str());
}

JNIEXPORT jboolean JNICALL Java_tavik_test_Seams_failNth(JNIEnv* env, jclass, jstring op, jint n) {
    return tavik_seam_fail_nth(text(env, op).c_str(), n) != 0 ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_tavik_test_Seams_hideExtension(JNIEnv* env, jclass, jstring name) {
    tavik_seam_hide_extension(text(env, name).c_str());
}

JNIEXPORT void JNICALL Java_tavik_test_Seams_eglLibrary(JNIEnv* env, jclass, jstring name) {
    tavik_seam_egl_library(text(env, name).c_str());
}

JNIEXPORT void JNICALL Java_tavik_test_Seams_hideProc(JNIEnv* env, jclass, jstring name) {
    tavik_seam_hide_proc(text(env, name).c_str());
}

JNIEXPORT void JNICALL Java_tavik_test_Seams_offerSwapControl(JNIEnv*, jclass) {
    tavik_seam_offer_swap_control();
}

JNIEXPORT jint JNICALL Java_tavik_test_Seams_swapInterval(JNIEnv*, jclass) {
    return tavik_seam_swap_interval();
}

JNIEXPORT jintArray JNICALL Java_tavik_test_Seams_lastChooserAttribs(JNIEnv* env, jclass) {
    // The first call only asks for the length. The second is limited to n, so it cannot write past
    // the vector even if a longer list was recorded in between.
    int n = tavik_seam_last_chooser_attribs(nullptr, 0);
    // Java gets null when there was no chooser call, and an empty array when the chooser was given
    // a null list.
    if (n < 0) return nullptr;
    std::vector<int> attribs(static_cast<std::size_t>(n));
    tavik_seam_last_chooser_attribs(attribs.data(), n);
    jintArray result = env->NewIntArray(n);
    if (result != nullptr && n > 0)
        env->SetIntArrayRegion(result, 0, n, reinterpret_cast<const jint*>(attribs.data()));
    return result;
}

JNIEXPORT jbyteArray JNICALL Java_tavik_test_Seams_lastDescriptor(JNIEnv* env, jclass) {
    // The seam copies a whole PIXELFORMATDESCRIPTOR without being told the buffer's size, so this
    // must not be smaller than that structure.
    unsigned char pfd[40];
    if (tavik_seam_last_descriptor(pfd) == 0) return nullptr;
    jbyteArray result = env->NewByteArray(40);
    // The bytes keep their order in memory, so Java has to read the wider fields in the machine's
    // native byte order.
    if (result != nullptr) env->SetByteArrayRegion(result, 0, 40, reinterpret_cast<const jbyte*>(pfd));
    return result;
}

JNIEXPORT void JNICALL Java_tavik_test_Seams_setNextHandle(JNIEnv*, jclass, jlong value) {
    // On 64-bit Linux both types have 64 bits, so values from 2^31 up, such as 0x80000000, arrive
    // unchanged.
    tavik_seam_set_next_handle(static_cast<unsigned long>(value));
}

JNIEXPORT jboolean JNICALL Java_tavik_test_Seams_hold(JNIEnv* env, jclass, jstring op, jstring untilOp,
                                                      jint timeoutMs) {
    // This only arms the hold and returns at once. The waiting happens later, in the thread that
    // calls op, so a test needs a second thread to make the untilOp call.
    return tavik_seam_hold(text(env, op).c_str(), text(env, untilOp).c_str(), timeoutMs) != 0 ? JNI_TRUE
                                                                                              : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_tavik_test_Seams_reset(JNIEnv*, jclass) { tavik_seam_reset(); }

}  // extern "C"
