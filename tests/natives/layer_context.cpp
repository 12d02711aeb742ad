// tavik.test.LayerContext: a GL context made through the window-system layer on a hidden
// window of its own, current on the calling thread, with the entry-point table filled the way
// `init` fills it, so that tests of the natives need no AWT canvas. Also refetches the table
// under a driver profile that hides some functions. Built only into the test copy of libtavik
// (tests/natives), never into the product library.
#include "context/extensions.h"
#include "context/native_context.h"
#include "tests/seams/layer/seams.h"

#include <jni.h>

#include <cstring>
#include <string>

namespace {

const wchar_t className[] = L"tavik_test_layer_context";

HWND window = nullptr;
tavik::NativeContext* context = nullptr;

void throwIllegalState(JNIEnv* env, const char* message) {
    if (jclass type = env->FindClass("java/lang/IllegalStateException")) env->ThrowNew(type, message);
}

void closeContext() {
    if (context) {
        context->detach();
        delete context;
        context = nullptr;
    }
    if (window) {
        DestroyWindow(window);
        window = nullptr;
        UnregisterClassW(className, GetModuleHandleW(nullptr));
    }
}

const char* openContext(int width, int height) {
    WNDCLASSEXW windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    if (RegisterClassExW(&windowClass) == 0) return "the window class could not be registered";
    window = CreateWindowExW(0, className, L"tavik test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        UnregisterClassW(className, GetModuleHandleW(nullptr));
        return "no window";
    }
    try {
        context = new tavik::NativeContext(window, 8, 8, 8, 24, 8, 0, nullptr);
    } catch (const tavik::WindowSystemFailure&) {
        closeContext();
        return "no context on the window";
    }
    if (!context->attach()) {
        closeContext();
        return "the context could not be made current";
    }
    tavik::fetchEntryPoints();
    return nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tavik_test_LayerContext_open(JNIEnv* env, jclass, jint width, jint height) {
    if (context) return throwIllegalState(env, "a layer context is open already");
    if (const char* why = openContext(width, height)) throwIllegalState(env, why);
}

JNIEXPORT void JNICALL Java_tavik_test_LayerContext_close(JNIEnv*, jclass) { closeContext(); }

// Fetches the main group again with the open context current, the driver hiding the named
// functions (and nothing else) from wglGetProcAddress.
JNIEXPORT void JNICALL Java_tavik_test_LayerContext_refetchHiding(JNIEnv* env, jclass, jobjectArray names) {
    if (!context) return throwIllegalState(env, "no layer context is open");
    tavik_seam_reset();
    const jsize count = names ? env->GetArrayLength(names) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto name = static_cast<jstring>(env->GetObjectArrayElement(names, i));
        const char* chars = env->GetStringUTFChars(name, nullptr);
        if (!chars) return;
        tavik_seam_hide_proc(chars);
        env->ReleaseStringUTFChars(name, chars);
        env->DeleteLocalRef(name);
    }
    tavik::detail::entryPointsLoaded.store(false);
    tavik::fetchEntryPoints();
    tavik_seam_reset();
}

// The names of the main group that the table holds a function for, fetched or not.
JNIEXPORT jint JNICALL Java_tavik_test_LayerContext_filledEntries(JNIEnv*, jclass) {
    jint filled = 0;
    const tavik::ExtensionTable& table = tavik::extensions();
#define TAVIK_COUNT_FILLED(type, name, ...) filled += table.name ? 1 : 0;
    TAVIK_MAIN_ENTRIES(TAVIK_COUNT_FILLED, TAVIK_COUNT_FILLED)
#undef TAVIK_COUNT_FILLED
    return filled;
}

}  // extern "C"
