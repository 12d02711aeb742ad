// init, initOffscreen and release: the beginning and the end of an OpenGL object's native side.
#include "base/native.h"
#include "context/capabilities.h"
#include "context/extensions.h"
#include "context/native_context.h"
#include "context/peer.h"

#include <cstring>
#include <memory>
#include <string>

namespace tavik {

namespace {

struct Request {
    int red, green, blue, depth, stencil, samples;
};

// What a probe finds out: the ARB chooser (or null) and the sample count to ask it for; in the
// debug build also the maker of debug contexts, where the driver has WGL_ARB_create_context
// and KHR_debug (or null).
struct Probe {
    PFNWGLCHOOSEPIXELFORMATARBPROC chooser = nullptr;
    int samples;
    PFNWGLCREATECONTEXTATTRIBSARBPROC createAttribs = nullptr;
};

template <class Function>
Function procAddress(const char* name) {
    return functionFromProc<Function>(wglGetProcAddress(name));
}

// Reads the WGL extension string with a throw-away context on a DummyWindow. Fetches the
// pbuffer entries when the driver has them. Raises when the throw-away context cannot be
// built or made current; whatever was built is gone again either way. A probe for a request of
// one sample or none (the debug build's, for a debug context alone) finds out nothing else and
// fetches nothing, so that the builds differ in nothing else.
Probe probeExtensions(const Request& request) {
    const bool multisample = request.samples > 1;
    Probe probe{nullptr, request.samples, nullptr};
    DummyWindow dummy;
    NativeContext scratch(dummy.window, request.red, request.green, request.blue, request.depth,
                          request.stencil, 0, nullptr);
    if (!scratch.attach())
        failBecause([] { return std::string("the probe's context cannot be made current"); });
    auto getExtensions = procAddress<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    if (const char* text = getExtensions ? getExtensions(scratch.windowDC) : nullptr) {
        if (multisample) {
            if (std::strstr(text, "WGL_ARB_pixel_format"))
                probe.chooser = procAddress<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
            if (std::strstr(text, "WGL_ARB_pbuffer")) fetchPbufferEntries();
            if (!std::strstr(text, "WGL_ARB_multisample")) probe.samples = 0;
        }
        if constexpr (debugBuild) {
            if (std::strstr(text, "WGL_ARB_create_context") && contextHasDebugOutput())
                probe.createAttribs =
                    procAddress<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
        }
    }
    return probe;
}

// The probe of a multisample request; in the debug build, of every request, where a failing
// probe of one sample or none is noted and leaves the request as it would be in the product.
Probe probeFor(JNIEnv* env, const char* native, const Request& request) {
    if (request.samples > 1) return probeExtensions(request);
    if constexpr (debugBuild) {
        try {
            return probeExtensions(request);
        } catch (const WindowSystemFailure& failure) {
            logNote(env, LogLevel::info, std::string(native) + ": " + failure.why);
        }
    }
    return Probe{nullptr, request.samples, nullptr};
}

// A NativeContext on window, current on this thread; raises when it cannot be built or made
// current.
std::unique_ptr<NativeContext> currentContext(HWND window, const Request& request, int samples,
                                              PFNWGLCHOOSEPIXELFORMATARBPROC chooser,
                                              PFNWGLCREATECONTEXTATTRIBSARBPROC createAttribs) {
    auto context =
        std::make_unique<NativeContext>(window, request.red, request.green, request.blue, request.depth,
                                        request.stencil, samples, chooser, createAttribs);
    if (!context->attach()) failBecause([] { return std::string("the new context cannot be made current"); });
    return context;
}

// The context on window (a canvas's, or a hidden one's of its own), current on this thread:
// multisampled through the ARB chooser where the probe found one, else (or when that attempt
// fails) with the classic chooser. The debug build probes for every request, for a debug
// context, and says (as native) why it takes a lesser path.
std::unique_ptr<NativeContext> createContext(JNIEnv* env, const char* native, HWND window,
                                             const Request& request) {
    const Probe probe = probeFor(env, native, request);
    if (request.samples > 1) {
        if (probe.chooser) {
            try {
                return currentContext(window, request, probe.samples, probe.chooser, probe.createAttribs);
            } catch (const WindowSystemFailure& failure) {
                // Falls back to the classic path below.
                explain(env, LogLevel::info, [&] {
                    return std::string(native) + ": " + failure.why + "; trying without multisampling";
                });
            } catch (...) {
                // The same.
            }
        } else {
            explain(env, LogLevel::info, [&] {
                return std::string(native) +
                       ": the driver has no WGL_ARB_pixel_format; trying without multisampling";
            });
        }
    }
    std::unique_ptr<NativeContext> context =
        currentContext(window, request, request.samples, nullptr, probe.createAttribs);
    explain(env, context->debugContext ? LogLevel::debug : LogLevel::info, [&] {
        if (!probe.createAttribs)
            return std::string(native) +
                   ": no debug context (the driver lacks WGL_ARB_create_context or KHR_debug)";
        return std::string(native) + (context->debugContext
                                          ? ": a debug context"
                                          : ": the driver refuses a debug context; an ordinary one");
    });
    return context;
}

// A context on a hidden window made for it alone, which the context owns from then on. Raises,
// having destroyed the window again, when the window or the context cannot be made.
std::unique_ptr<NativeContext> createOffscreenContext(JNIEnv* env, const Request& request) {
    auto window = std::make_unique<DummyWindow>();
    std::unique_ptr<NativeContext> context = createContext(env, "initOffscreen", window->window, request);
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
    const HGLRC handle = context->glContext;
    if (!context->holder.tryWaitingForItsEnd(env, [&] { return context->deleteContext(); })) {
        throwIllegalState(env, currentElsewhere);
        return false;
    }
    setPeer(env, self, nullptr);
    forgetCapabilities(env, handle);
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
// its window's DC, or 0. The debug build turns the context's debug output on, and logs why a
// failure is one (as native).
template <class Build>
jlong startPeer(JNIEnv* env, jobject self, const char* native, jobject canvas, Build&& build) {
    if (!releasePeer(env, self)) return 0;
    try {
        std::unique_ptr<NativeContext> context = build();
        if (context == nullptr) return 0;
        fetchEntryPoints();
        recordCapabilities(env, context->glContext);  // what tavik.GLCapabilities reads
        if constexpr (debugBuild) startDebugOutput(env, native);
        context->detach();
        if (canvas) context->keepCanvas(env, canvas);
        setPeer(env, self, context.get());
        return toJavaLong(context.release()->windowDC);
    } catch (const WindowSystemFailure& failure) {
        explain(env, LogLevel::warning, [&] { return std::string(native) + ": " + failure.why; });
        return 0;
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
    return startPeer(env, self, "init", canvas, [&]() -> std::unique_ptr<NativeContext> {
        std::string why;
        HWND window = findComponentWindow(env, canvas, &why);
        if (window == nullptr) {
            explain(env, LogLevel::warning, [&] { return "init: " + why; });
            return nullptr;
        }
        return createContext(env, "init", window, Request{red, green, blue, depth, stencil, samples});
    });
}

// Returns the hidden window's DC, or 0.
NATIVE(jlong, initOffscreen)
(JNIEnv* env, jobject self, jint red, jint green, jint blue, jint depth, jint stencil, jint samples) {
    return startPeer(env, self, "initOffscreen", nullptr, [&] {
        return createOffscreenContext(env, Request{red, green, blue, depth, stencil, samples});
    });
}

NATIVE(void, release)(JNIEnv* env, jobject self) { releasePeer(env, self); }
