// init, initOffscreen and release: the beginning and the end of an OpenGL object's native side.
#include "base/native.h"
#include "context/capabilities.h"
#include "context/extensions.h"
#include "context/native_context.h"
#include "context/peer.h"
#include "platform/lock.h"

#include <cstring>
#include <memory>
#include <string>

namespace tavik {

namespace {

struct Request {
    int red, green, blue, depth, stencil, samples;
    bool srgb = false;
    ContextAttributes attributes{};

    // Whether the request needs WGL functions that only a probe finds: the ARB chooser for an
    // sRGB-capable format, wglCreateContextAttribsARB for attributes.
    bool needsArbFunctions() const { return srgb || !attributes.plain(); }
};

// What a probe finds out: the ARB chooser (or null) and the sample count to ask it for; the
// maker of contexts with attributes (or null), where the driver has WGL_ARB_create_context and
// the request has attributes (or the debug build wants a debug context); and in the debug
// build whether to ask for a debug context, where the driver has KHR_debug too.
struct Probe {
    PFNWGLCHOOSEPIXELFORMATARBPROC chooser = nullptr;
    int samples;
    PFNWGLCREATECONTEXTATTRIBSARBPROC createAttribs = nullptr;
    bool addDebug = false;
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
        if ((multisample || request.srgb) && std::strstr(text, "WGL_ARB_pixel_format"))
            probe.chooser = procAddress<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
        if (multisample) {
            if (std::strstr(text, "WGL_ARB_pbuffer")) fetchPbufferEntries();
            if (!std::strstr(text, "WGL_ARB_multisample")) probe.samples = 0;
        }
        const bool createContext = std::strstr(text, "WGL_ARB_create_context") != nullptr;
        if constexpr (debugBuild) probe.addDebug = createContext && contextHasDebugOutput();
        if (createContext && (probe.addDebug || !request.attributes.plain()))
            probe.createAttribs =
                procAddress<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
    }
    return probe;
}

// What the first probe of a request of one sample or none with attributes or sRGB found: the
// driver's functions, kept for the life of the process as the entry points are, so that such
// requests cost no probe after the first.
struct KeptProbe {
    Lock lock;
    bool found = false;  // guarded by lock
    Probe probe{};
};
KeptProbe keptProbe;

Probe keptProbeFor(const Request& request) {
    {
        Locked locked(keptProbe.lock);
        if (keptProbe.found) {
            Probe probe = keptProbe.probe;
            probe.samples = request.samples;
            return probe;
        }
    }
    Request everything = request;
    everything.srgb = true;
    everything.attributes.major = 3;  // not plain: the maker of contexts is fetched
    Probe probe = probeExtensions(everything);
    Locked locked(keptProbe.lock);
    keptProbe.probe = probe;
    keptProbe.found = true;
    probe.samples = request.samples;
    return probe;
}

// The probe of a multisample request, and the kept one of a request with attributes or sRGB;
// in the debug build, of every request, where a failing probe of one sample or none is noted
// and leaves the request as it would be in the product.
Probe probeFor(JNIEnv* env, const char* native, const Request& request) {
    if (request.samples > 1) return probeExtensions(request);
    if (request.needsArbFunctions()) return keptProbeFor(request);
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
                                              PFNWGLCHOOSEPIXELFORMATARBPROC chooser, const Probe& probe) {
    const ContextMaking making{probe.createAttribs, request.attributes, probe.addDebug};
    auto context =
        std::make_unique<NativeContext>(window, request.red, request.green, request.blue, request.depth,
                                        request.stencil, samples, chooser, making, request.srgb);
    if (!context->attach()) failBecause([] { return std::string("the new context cannot be made current"); });
    return context;
}

// The context on window (a canvas's, or a hidden one's of its own), current on this thread:
// multisampled through the ARB chooser where the probe found one, else (or when that attempt
// fails) with the classic chooser; sRGB-capable through the ARB chooser alone. The debug build
// probes for every request, for a debug context, and says (as native) why it takes a lesser
// path.
std::unique_ptr<NativeContext> createContext(JNIEnv* env, const char* native, HWND window,
                                             const Request& request) {
    const Probe probe = probeFor(env, native, request);
    if (request.samples > 1) {
        if (probe.chooser) {
            try {
                return currentContext(window, request, probe.samples, probe.chooser, probe);
            } catch (const WindowSystemFailure& failure) {
                // Falls back to the classic path below, unless the format must be sRGB.
                if (request.srgb) throw;
                explain(env, LogLevel::info, [&] {
                    return std::string(native) + ": " + failure.why + "; trying without multisampling";
                });
            } catch (...) {
                if (request.srgb) throw;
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
        currentContext(window, request, request.samples, request.srgb ? probe.chooser : nullptr, probe);
    explain(env, context->debugContext ? LogLevel::debug : LogLevel::info, [&] {
        if (context->debugContext) return std::string(native) + ": a debug context";
        if (!probe.addDebug)
            return std::string(native) +
                   ": no debug context (the driver lacks WGL_ARB_create_context or KHR_debug)";
        return std::string(native) + ": the driver refuses a debug context; an ordinary one";
    });
    return context;
}

// A context on a hidden window made for it alone, which the context owns from then on. Raises,
// having destroyed the window again, when the window or the context cannot be made.
std::unique_ptr<NativeContext> createOffscreenContext(JNIEnv* env, const char* native,
                                                      const Request& request) {
    auto window = std::make_unique<DummyWindow>();
    std::unique_ptr<NativeContext> context = createContext(env, native, window->window, request);
    context->ownWindow = std::move(window);
    return context;
}

// A context on the window of canvas, or null (the reason logged) where it has none.
std::unique_ptr<NativeContext> createCanvasContext(JNIEnv* env, jobject canvas, const Request& request) {
    std::string why;
    HWND window = findComponentWindow(env, canvas, &why);
    if (window == nullptr) {
        explain(env, LogLevel::warning, [&] { return "init: " + why; });
        return nullptr;
    }
    return createContext(env, "init", window, request);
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
// failure, with nothing of it left); what it got is recorded and the entry points are fetched
// with it, it is made current nowhere, it keeps canvas (when there is one) and becomes the
// object's native side. Returns its window's DC, or 0. The debug build turns the context's
// debug output on, and logs why a failure is one (as native).
template <class Build>
jlong startPeer(JNIEnv* env, jobject self, const char* native, jobject canvas, Build&& build) {
    if (!releasePeer(env, self)) return 0;
    noteWindowSystem(env);
    try {
        std::unique_ptr<NativeContext> context = build();
        if (context == nullptr) return 0;
        context->recordGrantedFormat();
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
    return startPeer(env, self, "init", canvas, [&] {
        return createCanvasContext(env, canvas, Request{red, green, blue, depth, stencil, samples});
    });
}

// Returns the hidden window's DC, or 0.
NATIVE(jlong, initOffscreen)
(JNIEnv* env, jobject self, jint red, jint green, jint blue, jint depth, jint stencil, jint samples) {
    return startPeer(env, self, "initOffscreen", nullptr, [&] {
        return createOffscreenContext(env, "initOffscreen",
                                      Request{red, green, blue, depth, stencil, samples});
    });
}

static_assert(GL_CONTEXT_CORE_PROFILE_BIT == WGL_CONTEXT_CORE_PROFILE_BIT_ARB &&
                  GL_CONTEXT_COMPATIBILITY_PROFILE_BIT == WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
              "the profile arrives as GL's bit, which is WGL's");

// init and initOffscreen with attributes: on the canvas's window, or on a hidden one for a
// null canvas. The profile is 0 or GL's profile bit; share is null or a live object (its
// monitor held by the caller). Returns the window's DC, or 0.
NATIVE(jlong, initWith)
(JNIEnv* env, jobject self, jobject canvas, jint red, jint green, jint blue, jint depth, jint stencil,
 jint samples, jint major, jint minor, jint profile, jboolean forwardCompatible, jboolean debug,
 jboolean robustAccess, jboolean loseContextOnReset, jboolean noError, jboolean srgb, jobject share) {
    const char* native = canvas ? "init" : "initOffscreen";
    Request request{red, green, blue, depth, stencil, samples};
    request.srgb = srgb == JNI_TRUE;
    ContextAttributes& a = request.attributes;
    a.major = major;
    a.minor = minor;
    a.profileMask = profile;
    if (forwardCompatible) a.flags |= WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB;
    if (debug) a.flags |= WGL_CONTEXT_DEBUG_BIT_ARB;
    if (robustAccess) a.flags |= WGL_CONTEXT_ROBUST_ACCESS_BIT_ARB;
    if (loseContextOnReset) a.resetStrategy = WGL_LOSE_CONTEXT_ON_RESET_ARB;
    a.noError = noError == JNI_TRUE;
    if (share) {
        NativeContext* shared = peerOf(env, share);
        if (shared == nullptr) {
            explain(env, LogLevel::warning,
                    [&] { return std::string(native) + ": the context to share with is released"; });
            return 0;
        }
        a.share = shared->glContext;
    }
    return startPeer(env, self, native, canvas, [&] {
        return canvas ? createCanvasContext(env, canvas, request)
                      : createOffscreenContext(env, native, request);
    });
}

NATIVE(void, release)(JNIEnv* env, jobject self) { releasePeer(env, self); }
