// init, initOffscreen and release: the beginning and the end of an OpenGL object's native side.
#include "base/native.h"
#include "context/extensions.h"
#include "context/native_context.h"
#include "context/peer.h"

#include <cstring>
#include <memory>

namespace tavik {

namespace {

struct Request {
    int red, green, blue, depth, stencil, samples;
};

// What a multisample probe finds out: the ARB chooser (or null) and the sample count to ask
// it for.
struct Probe {
    PFNWGLCHOOSEPIXELFORMATARBPROC chooser = nullptr;
    int samples;
};

template <class Function>
Function procAddress(const char* name) {
    return functionFromProc<Function>(wglGetProcAddress(name));
}

// Reads the WGL extension string with a throw-away context on a DummyWindow. Fetches the
// pbuffer entries when the driver has them. Raises when the throw-away context cannot be
// built or made current; whatever was built is gone again either way.
Probe probeExtensions(const Request& request) {
    Probe probe{nullptr, request.samples};
    DummyWindow dummy;
    NativeContext scratch(dummy.window, request.red, request.green, request.blue, request.depth,
                          request.stencil, 0, nullptr);
    if (!scratch.attach()) fail();
    auto getExtensions = procAddress<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    if (const char* text = getExtensions ? getExtensions(scratch.windowDC) : nullptr) {
        if (std::strstr(text, "WGL_ARB_pixel_format"))
            probe.chooser = procAddress<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
        if (std::strstr(text, "WGL_ARB_pbuffer")) fetchPbufferEntries();
        if (!std::strstr(text, "WGL_ARB_multisample")) probe.samples = 0;
    }
    return probe;
}

// A NativeContext on window, current on this thread; raises when it cannot be built or made
// current.
std::unique_ptr<NativeContext> currentContext(HWND window, const Request& request, int samples,
                                              PFNWGLCHOOSEPIXELFORMATARBPROC chooser) {
    auto context = std::make_unique<NativeContext>(window, request.red, request.green, request.blue,
                                                   request.depth, request.stencil, samples, chooser);
    if (!context->attach()) fail();
    return context;
}

// The context on window (a canvas's, or a hidden one's of its own), current on this thread:
// multisampled through the ARB chooser where the probe found one, else (or when that attempt
// fails) with the classic chooser.
std::unique_ptr<NativeContext> createContext(HWND window, const Request& request) {
    if (request.samples > 1) {
        const Probe probe = probeExtensions(request);
        if (probe.chooser) {
            try {
                return currentContext(window, request, probe.samples, probe.chooser);
            } catch (...) {
                // Falls back to the classic path below.
            }
        }
    }
    return currentContext(window, request, request.samples, nullptr);
}

// A context on a hidden window made for it alone, which the context owns from then on. Raises,
// having destroyed the window again, when the window or the context cannot be made.
std::unique_ptr<NativeContext> createOffscreenContext(const Request& request) {
    auto window = std::make_unique<DummyWindow>();
    std::unique_ptr<NativeContext> context = createContext(window->window, request);
    context->ownWindow = std::move(window);
    return context;
}

// Makes a throw-away context current and destroys it again, which leaves no context current on
// this thread, whatever was current before. A step that fails ends it early; nothing is left of
// what it built either way.
void leaveNoContextCurrent() {
    try {
        DummyWindow dummy;
        NativeContext scratch(dummy.window, 8, 8, 8, 24, 0, 0, nullptr);
        scratch.attach();
    } catch (...) {
        // Whatever was built is gone again; the release this step closes stands.
    }
}

const char currentElsewhere[] = "the context is current on another thread; detach it there first";

// Destroys the object's NativeContext, if it has one, zeroes the field and leaves no context
// current on this thread. While the context is current on another thread that is alive WGL
// refuses to delete it: then nothing is changed, IllegalStateException is thrown and the result
// is false.
bool releasePeer(JNIEnv* env, jobject self) {
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) return true;
    if (!context->holder.tryWaitingForItsEnd(env, [&] { return context->deleteContext(); })) {
        throwIllegalState(env, currentElsewhere);
        return false;
    }
    setPeer(env, self, nullptr);
    context->dropJavaReferences(env);
    delete context;
    leaveNoContextCurrent();
    return true;
}

// What init and initOffscreen share. Releases the object's old native side first; when that
// is refused (the old context is current on another thread) the exception stands and nothing
// else is done. Then build() makes the context, current on this thread (null, or a raise, for
// failure, with nothing of it left); the entry points are fetched with it, it is made current
// nowhere, it keeps canvas (when there is one) and becomes the object's native side. Returns
// its window's DC, or 0.
template <class Build>
jlong startPeer(JNIEnv* env, jobject self, jobject canvas, Build&& build) {
    if (!releasePeer(env, self)) return 0;
    try {
        std::unique_ptr<NativeContext> context = build();
        if (context == nullptr) return 0;
        fetchEntryPoints();
        context->detach();
        if (canvas) context->keepCanvas(env, canvas);
        setPeer(env, self, context.get());
        return toJavaLong(context.release()->windowDC);
    } catch (...) {
        return 0;
    }
}

}  // namespace

}  // namespace tavik

using namespace tavik;

// Returns the canvas window's DC, or 0.
NATIVE(jlong, init)
(JNIEnv* env, jobject self, jobject canvas, jint red, jint green, jint blue, jint depth, jint stencil,
 jint samples) {
    return startPeer(env, self, canvas, [&]() -> std::unique_ptr<NativeContext> {
        HWND window = findComponentWindow(env, canvas);
        if (window == nullptr) return nullptr;
        return createContext(window, Request{red, green, blue, depth, stencil, samples});
    });
}

// Returns the hidden window's DC, or 0.
NATIVE(jlong, initOffscreen)
(JNIEnv* env, jobject self, jint red, jint green, jint blue, jint depth, jint stencil, jint samples) {
    return startPeer(env, self, nullptr, [&] {
        return createOffscreenContext(Request{red, green, blue, depth, stencil, samples});
    });
}

NATIVE(void, release)(JNIEnv* env, jobject self) { releasePeer(env, self); }
