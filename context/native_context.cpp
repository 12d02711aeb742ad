// NativeContext, DummyWindow and the window lookup through JAWT.
#include "context/native_context.h"

#include "debug/debug_output.h"

#include "context/extensions.h"
#include "platform/lock.h"

#include <atomic>
#include <cstring>

namespace tavik {

namespace {

constexpr DWORD classicFormatFlags =
    PFD_GENERIC_ACCELERATED | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;

// Chooses with wglChoosePixelFormatARB; the one format found goes straight into *format.
void chooseArbFormat(PFNWGLCHOOSEPIXELFORMATARBPROC chooser, HDC dc, int red, int green, int blue, int depth,
                     int stencil, int samples, bool srgb, int* format) {
    int attributes[40];
    int n = 0;
    const auto put = [&](int name, int value) {
        attributes[n++] = name;
        attributes[n++] = value;
    };
    put(WGL_SUPPORT_OPENGL_ARB, 1);
    put(WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB);
    put(WGL_DRAW_TO_WINDOW_ARB, 1);
    put(WGL_DRAW_TO_PBUFFER_ARB, pbuffersAvailable() ? 1 : 0);
    put(WGL_DOUBLE_BUFFER_ARB, 1);
    put(WGL_STEREO_ARB, 0);
    put(WGL_DEPTH_BITS_ARB, depth);
    put(WGL_RED_BITS_ARB, red);
    put(WGL_GREEN_BITS_ARB, green);
    put(WGL_BLUE_BITS_ARB, blue);
    put(WGL_STENCIL_BITS_ARB, stencil);
    // A multisample request asks for sample buffers even when the probe lowered samples to 0;
    // an sRGB one of one sample or none asks nothing of them, as a sample-buffer count is a
    // least one (1 would choose a multisampled format).
    if (samples > 1 || !srgb) {
        put(WGL_SAMPLE_BUFFERS_ARB, 1);
        put(WGL_SAMPLES_ARB, samples);
    }
    put(WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB);
    // Asked for only when wanted, so that a driver without WGL_ARB_framebuffer_sRGB is never
    // given it otherwise.
    if (srgb) put(WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, 1);
    put(0, 0);
    const FLOAT noFloatAttributes[] = {0.0f, 0.0f};
    UINT count = 0;
    if (!chooser(dc, attributes, noFloatAttributes, 1, format, &count) || count == 0)
        failBecause([&] {
            return "no pixel format with " + describeBits(red, green, blue, depth, stencil, samples) +
                   (srgb ? ", sRGB-capable" : "");
        });
}

// Chooses with ChoosePixelFormat from a descriptor of the bits asked for; each count is taken
// in 8 bits, as the descriptor holds them.
int chooseClassicFormat(HDC dc, PIXELFORMATDESCRIPTOR& descriptor, int red, int green, int blue, int depth,
                        int stencil) {
    descriptor.dwFlags = classicFormatFlags;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(red + green + blue);
    descriptor.cRedBits = static_cast<BYTE>(red);
    descriptor.cGreenBits = static_cast<BYTE>(green);
    descriptor.cBlueBits = static_cast<BYTE>(blue);
    descriptor.cDepthBits = static_cast<BYTE>(depth);
    descriptor.cStencilBits = static_cast<BYTE>(stencil);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &descriptor);
    if (format == 0)
        failBecause([&] { return "no pixel format with " + describeBits(red, green, blue, depth, stencil); });
    return format;
}

// Whether a format described by descriptor has at least the bits asked for.
bool hasBits(const PIXELFORMATDESCRIPTOR& descriptor, int red, int green, int blue, int depth, int stencil) {
    return descriptor.cRedBits >= red && descriptor.cGreenBits >= green && descriptor.cBlueBits >= blue &&
           descriptor.cDepthBits >= depth && descriptor.cStencilBits >= stencil;
}

std::string describeFormat(int format, const PIXELFORMATDESCRIPTOR& d) {
    return "pixel format " + std::to_string(format) + " (" +
           describeBits(d.cRedBits, d.cGreenBits, d.cBlueBits, d.cDepthBits, d.cStencilBits) + ")";
}

// A context on dc with the attributes and extra flags, or null where createAttribs refuses it.
// Only what is asked for is listed, so that a driver is never given an attribute of an
// extension it may lack.
HGLRC createWithAttributes(PFNWGLCREATECONTEXTATTRIBSARBPROC createAttribs, HDC dc,
                           const ContextAttributes& a, int extraFlags) {
    int list[16];
    int n = 0;
    const auto put = [&](int name, int value) {
        list[n++] = name;
        list[n++] = value;
    };
    if (a.major != 0 || a.minor != 0) {
        put(WGL_CONTEXT_MAJOR_VERSION_ARB, a.major);
        put(WGL_CONTEXT_MINOR_VERSION_ARB, a.minor);
    }
    if (a.profileMask != 0) put(WGL_CONTEXT_PROFILE_MASK_ARB, a.profileMask);
    if ((a.flags | extraFlags) != 0) put(WGL_CONTEXT_FLAGS_ARB, a.flags | extraFlags);
    if (a.resetStrategy != 0) put(WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB, a.resetStrategy);
    if (a.noError) put(WGL_CONTEXT_OPENGL_NO_ERROR_ARB, 1);
    put(0, 0);
    return createAttribs(dc, a.share, list);
}

}  // namespace

// ---- NativeContext

std::string ContextAttributes::describe() const {
    std::string text = "OpenGL ";
    text += major == 0 && minor == 0 ? "of the driver's default version"
                                     : std::to_string(major) + "." + std::to_string(minor);
    if (profileMask == WGL_CONTEXT_CORE_PROFILE_BIT_ARB) text += " core";
    if (profileMask == WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB) text += " compatibility";
    if (flags & WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB) text += ", forward-compatible";
    if (flags & WGL_CONTEXT_DEBUG_BIT_ARB) text += ", debug";
    if (flags & WGL_CONTEXT_ROBUST_ACCESS_BIT_ARB) text += ", robust access";
    if (resetStrategy == WGL_LOSE_CONTEXT_ON_RESET_ARB) text += ", lost on reset";
    if (noError) text += ", no errors";
    if (share) text += ", sharing objects";
    return text;
}

NativeContext::NativeContext(HWND window, int red, int green, int blue, int depth, int stencil, int samples,
                             PFNWGLCHOOSEPIXELFORMATARBPROC chooser, const ContextMaking& making, bool srgb)
    : window(window), windowDC(GetDC(window)), glContext(nullptr), currentDC(windowDC), pixelFormat(-1),
      pixelFormatDescriptor(), srgb(srgb) {
    try {
        pixelFormatDescriptor.nSize = sizeof pixelFormatDescriptor;
        pixelFormatDescriptor.nVersion = 1;
        // A window's pixel format is set once: one it has is the one there is to be had.
        const int kept = windowDC ? GetPixelFormat(windowDC) : 0;
        if (kept != 0) {
            pixelFormat = kept;
            if (DescribePixelFormat(currentDC, pixelFormat, sizeof pixelFormatDescriptor,
                                    &pixelFormatDescriptor) == 0)
                failBecause([&] {
                    return "the window's pixel format " + std::to_string(kept) + " is not described";
                });
            if (!hasBits(pixelFormatDescriptor, red, green, blue, depth, stencil))
                failBecause([&] {
                    return "the window keeps its " + describeFormat(kept, pixelFormatDescriptor) +
                           ", which has fewer bits than " + describeBits(red, green, blue, depth, stencil);
                });
        } else {
            if (chooser) {
                chooseArbFormat(chooser, currentDC, red, green, blue, depth, stencil, samples, srgb,
                                &pixelFormat);
            } else if (srgb) {
                failBecause(
                    [] { return std::string("the driver has no WGL_ARB_pixel_format to choose sRGB"); });
            } else {
                pixelFormat =
                    chooseClassicFormat(currentDC, pixelFormatDescriptor, red, green, blue, depth, stencil);
            }
            if (DescribePixelFormat(currentDC, pixelFormat, sizeof pixelFormatDescriptor,
                                    &pixelFormatDescriptor) == 0)
                failBecause(
                    [&] { return "pixel format " + std::to_string(pixelFormat) + " is not described"; });
            if (!SetPixelFormat(currentDC, pixelFormat, &pixelFormatDescriptor))
                failBecause([&] {
                    return "the window refuses " + describeFormat(pixelFormat, pixelFormatDescriptor);
                });
        }
        const ContextAttributes& asked = making.attributes;
        if (!asked.plain() && making.createAttribs == nullptr)
            failBecause([&] { return "the driver has no WGL_ARB_create_context for " + asked.describe(); });
        if (making.addDebug && making.createAttribs) {
            glContext =
                createWithAttributes(making.createAttribs, currentDC, asked, WGL_CONTEXT_DEBUG_BIT_ARB);
            debugContext = glContext != nullptr;
        }
        if (glContext == nullptr && !asked.plain()) {
            glContext = createWithAttributes(making.createAttribs, currentDC, asked, 0);
            debugContext = (asked.flags & WGL_CONTEXT_DEBUG_BIT_ARB) != 0;
        }
        if (glContext == nullptr && asked.plain()) glContext = wglCreateContext(currentDC);
        if (glContext == nullptr)
            failBecause([&] {
                if (asked.plain())
                    return "no context is made for " + describeFormat(pixelFormat, pixelFormatDescriptor);
                return "the driver refuses " + asked.describe() + " for " +
                       describeFormat(pixelFormat, pixelFormatDescriptor);
            });
        attributes = asked;
        attributes.share = nullptr;
        if (debugContext) attributes.flags |= WGL_CONTEXT_DEBUG_BIT_ARB;
        noteLibraryContext(glContext);
    } catch (...) {
        if (glContext) wglDeleteContext(glContext);
        if (windowDC) ReleaseDC(window, windowDC);
        throw;
    }
}

NativeContext::~NativeContext() {
    if (glContext) {
        if (isCurrent()) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(glContext);
        forgetLibraryContext(glContext);
        forgetDebugMessageCallback(glContext);
    }
    if (windowDC) ReleaseDC(window, windowDC);
}

bool NativeContext::deleteContext() {
    if (glContext == nullptr) return true;
    if (isCurrent()) wglMakeCurrent(nullptr, nullptr);
    if (!wglDeleteContext(glContext)) return false;
    forgetLibraryContext(glContext);
    forgetDebugMessageCallback(glContext);
    glContext = nullptr;
    return true;
}

bool NativeContext::attach() { return isCurrent() || wglMakeCurrent(currentDC, glContext); }

void NativeContext::detach() {
    if (isCurrent()) wglMakeCurrent(nullptr, nullptr);
}

bool NativeContext::selectSurface(HDC dc) {
    currentDC = dc ? dc : windowDC;
    return !isCurrent() || wglMakeCurrent(currentDC, glContext);
}

void NativeContext::dropSurface(HDC dc, HWND window) {
    if (currentDC == dc) {
        currentDC = windowDC;
        if (isCurrent()) wglMakeCurrent(currentDC, glContext);
    }
    ReleaseDC(window, dc);
}

HDC NativeContext::prepareWindowSurface(HWND window) const {
    HDC dc = GetDC(window);
    if (!SetPixelFormat(dc, pixelFormat, &pixelFormatDescriptor)) {
        if (dc) ReleaseDC(window, dc);
        fail();
    }
    return dc;
}

namespace {

// java.awt.Component's field "peer", which holds the component's native peer from addNotify to
// removeNotify; null (the error cleared) where a JDK has no such field. AWT classes stay loaded,
// so the ID, once found, is kept.
jfieldID componentPeerField(JNIEnv* env) {
    static std::atomic<jfieldID> field{nullptr};
    if (jfieldID known = field.load(std::memory_order_acquire)) return known;
    jclass type = env->FindClass("java/awt/Component");
    jfieldID found = type ? env->GetFieldID(type, "peer", "Ljava/awt/peer/ComponentPeer;") : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (type) env->DeleteLocalRef(type);
    field.store(found, std::memory_order_release);
    return found;
}

}  // namespace

void NativeContext::keepCanvas(JNIEnv* env, jobject component) {
    canvas = env->NewGlobalRef(component);
    jfieldID field = componentPeerField(env);
    if (canvas == nullptr || field == nullptr) return;
    jobject peer = env->GetObjectField(component, field);
    if (peer) canvasPeer = env->NewGlobalRef(peer);
    env->DeleteLocalRef(peer);
}

bool NativeContext::canvasWindowGone(JNIEnv* env) const {
    if (canvasPeer == nullptr) return false;  // nothing to go by
    // Two trips into the VM on every bind; the local reference goes with the native's frame.
    jobject peer = env->GetObjectField(canvas, componentPeerField(env));
    return !env->IsSameObject(peer, canvasPeer);
}

void NativeContext::dropJavaReferences(JNIEnv* env) {
    if (canvas) env->DeleteGlobalRef(canvas);
    if (canvasPeer) env->DeleteGlobalRef(canvasPeer);
    canvas = canvasPeer = nullptr;
    holder.forget(env);
}

// ---- DummyWindow

namespace {

const wchar_t dummyClassName[] = L"tavik_dummy_window_class";

Lock dummyLock;
int dummyWindowCount = 0;           // DummyWindows being built or alive
bool dummyClassRegistered = false;  // the class is registered by us

// Counts a DummyWindow in, registering the class for the first one.
void enterDummyWindow() {
    Locked locked(dummyLock);
    if (dummyWindowCount == 0) {
        WNDCLASSEXW windowClass;
        std::memset(&windowClass, 0, sizeof windowClass);
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = dummyClassName;
        if (RegisterClassExW(&windowClass) == 0)
            failBecause([] { return std::string("the class of the hidden window is not registered"); });
        dummyClassRegistered = true;
    }
    ++dummyWindowCount;
}

// Counts a DummyWindow out, unregistering the class after the last one.
void leaveDummyWindow() {
    Locked locked(dummyLock);
    // The class stays registered where Windows refuses (a window of it that another thread
    // owns is still there), so that the next window is made of it rather than failing to
    // register it again.
    if (--dummyWindowCount == 0 && dummyClassRegistered)
        dummyClassRegistered = !UnregisterClassW(dummyClassName, GetModuleHandleW(nullptr));
}

}  // namespace

DummyWindow::DummyWindow() : window(nullptr), dc(nullptr) {
    enterDummyWindow();
    window = CreateWindowExW(0, dummyClassName, L"tavik", WS_POPUP, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window) dc = GetDC(window);
    if (dc == nullptr) {
        if (window) DestroyWindow(window);
        leaveDummyWindow();
        failBecause([] {
            const char* why = tavikWindowSystemFailure();
            return std::string("no hidden window is made") + (why ? std::string(": ") + why : std::string());
        });
    }
}

DummyWindow::~DummyWindow() {
    ReleaseDC(window, dc);
    DestroyWindow(window);
    leaveDummyWindow();
}

// ---- findComponentWindow

namespace {

// Whether component (a java.awt.Component) is lightweight: drawn into an ancestor's window, with
// no native window of its own. An exception on the way counts as lightweight and is left
// pending, for Java to see.
bool isLightweight(JNIEnv* env, jobject component) {
    jclass type = env->FindClass("java/awt/Component");
    if (type == nullptr) return true;
    jmethodID method = env->GetMethodID(type, "isLightweight", "()Z");
    if (method == nullptr) return true;
    const jvalue noArguments[1] = {};
    const jboolean lightweight = env->CallBooleanMethodA(component, method, noArguments);
    return env->ExceptionCheck() || lightweight == JNI_TRUE;
}

}  // namespace

HWND findComponentWindow(JNIEnv* env, jobject component, std::string* why) {
    // Where the debug build says why there is no window; never called in the product build.
    const auto because = [&](auto text) {
        if constexpr (debugBuild)
            if (why) *why = text();
        return nullptr;
    };
    if (component == nullptr) return because([] { return std::string("the component is null"); });
    // JAWT is not asked about a lightweight component: it has no window for one.
    if (isLightweight(env, component))
        return because([&] { return "the component is lightweight (" + classNameOf(env, component) + ")"; });
    JAWT awt;
    std::memset(&awt, 0, sizeof awt);
    awt.version = JAWT_VERSION_1_4;
    if (JAWT_GetAWT(env, &awt) != JNI_TRUE)
        return because([] { return std::string("JAWT is not to be had (JAWT_GetAWT fails)"); });

    HWND window = nullptr;
    [[maybe_unused]] const char* missing = "";
    const auto note = [&](const char* text) {
        if constexpr (debugBuild) missing = text;
    };
    awt.Lock(env);
    if (JAWT_DrawingSurface* surface = awt.GetDrawingSurface(env, component)) {
        if ((surface->Lock(surface) & JAWT_LOCK_ERROR) == 0) {
            if (JAWT_DrawingSurfaceInfo* info = surface->GetDrawingSurfaceInfo(surface)) {
                window = windowFromDrawingSurfaceInfo(info->platformInfo);
                if (window == nullptr) note("its drawing surface has no window");
                surface->FreeDrawingSurfaceInfo(info);
            } else {
                note("its drawing surface gives no information");
            }
            surface->Unlock(surface);
        } else {
            note("its drawing surface cannot be locked (is it displayable?)");
        }
        awt.FreeDrawingSurface(surface);
    } else {
        note("AWT gives no drawing surface for it");
    }
    awt.Unlock(env);
    if (window == nullptr)
        return because(
            [&] { return "the component (" + classNameOf(env, component) + ") has no window: " + missing; });
    return window;
}

}  // namespace tavik
