// Binding a context to the calling thread and to other surfaces, and presenting frames. The
// natives that use the peer field do nothing for an object without a native side.
#include "base/native.h"
#include "context/extensions.h"
#include "context/native_context.h"
#include "context/peer.h"

#include <string>

using namespace tavik;

namespace {

// The notes of the debug build.
[[maybe_unused]] const char noContext[] = "the object has no context (init gave 0, or release was called)";
[[maybe_unused]] const char windowGone[] =
    "AWT has taken the canvas's window away (removed, or its window disposed); init again";

}  // namespace

// False, with the context made not current here as a failed bind leaves it, while the context
// is directed at its canvas and AWT has taken the canvas's window away. While the context is
// current on a thread that has ended, waits for that thread's end to let it go. The debug build
// logs why it gives false.
NATIVE(jboolean, attachPeer)(JNIEnv* env, jobject self) {
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) {
        explain(env, LogLevel::warning, [] { return std::string("attachPeer: ") + noContext; });
        return JNI_FALSE;
    }
    if (context->currentDC == context->windowDC && context->canvasWindowGone(env)) {
        context->detach();
        explain(env, LogLevel::warning, [] { return std::string("attachPeer: ") + windowGone; });
        return JNI_FALSE;
    }
    if (!context->holder.tryWaitingForItsEnd(env, [&] { return context->attach(); })) {
        explain(env, LogLevel::warning, [] {
            return std::string(
                "attachPeer: the context is current on another thread (detach it there "
                "first), or its surface refuses it");
        });
        return JNI_FALSE;
    }
    context->holder.madeCurrent(env);
    return JNI_TRUE;
}

NATIVE(void, detachPeer)(JNIEnv* env, jobject self) {
    if (NativeContext* context = peerOf(env, self)) context->detach();
}

// The component window's DC with this context's pixel format, or 0.
NATIVE(jlong, prepareSurface)(JNIEnv* env, jobject self, jobject component) {
    std::string why;
    HWND window = findComponentWindow(env, component, &why);
    if (window == nullptr) {
        explain(env, LogLevel::warning, [&] { return "prepareSurface: " + why; });
        return 0;
    }
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) {
        explain(env, LogLevel::warning, [] { return std::string("prepareSurface: ") + noContext; });
        return 0;
    }
    try {
        return toJavaLong(context->prepareWindowSurface(window));
    } catch (...) {
        explain(env, LogLevel::warning, [&] {
            return "prepareSurface: the component's window refuses the context's pixel format " +
                   std::to_string(context->pixelFormat) + " (it has another one already)";
        });
        return 0;
    }
}

// Directing a context current here back at a canvas whose window AWT has taken away fails as
// attachPeer does.
NATIVE(jboolean, setSurface)(JNIEnv* env, jobject self, jlong dc) {
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) return JNI_FALSE;
    HDC surface = handleFromJavaLong<HDC>(dc);
    if ((surface == nullptr || surface == context->windowDC) && context->isCurrent() &&
        context->canvasWindowGone(env)) {
        context->currentDC = context->windowDC;
        context->detach();
        explain(env, LogLevel::warning, [] { return std::string("setSurface: ") + windowGone; });
        return JNI_FALSE;
    }
    if (context->selectSurface(surface)) return JNI_TRUE;
    explain(env, LogLevel::warning,
            [] { return std::string("setSurface: the context cannot be bound to the surface"); });
    return JNI_FALSE;
}

// Gives a prepared DC back to the component's window; does nothing when the component has no
// window (the DC is then not released).
NATIVE(void, releaseSurface)(JNIEnv* env, jobject self, jobject component, jlong dc) {
    HWND window = findComponentWindow(env, component);
    if (window == nullptr) return;
    if (NativeContext* context = peerOf(env, self)) context->dropSurface(handleFromJavaLong<HDC>(dc), window);
}

NATIVE(void, swapBuffers)(JNIEnv*, jclass, jlong dc) { SwapBuffers(handleFromJavaLong<HDC>(dc)); }

// Applies to the window of the context current on this thread; nothing without the extension.
NATIVE(void, setSwapInterval)(JNIEnv*, jclass, jint interval) {
    if (auto setInterval = extensions().wglSwapIntervalEXT.get()) setInterval(interval);
}

NATIVE(void, surfaceResized)(JNIEnv*, jclass, jint, jint) {}
