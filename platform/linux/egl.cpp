// The window system of the process, chosen once (X11 or EGL), and the layer's
// EGL side: a display of Mesa's surfaceless platform (or the device platform
// where that is missing), pixel formats from its configurations, pbuffer
// surfaces for windows and pbuffers, contexts and their binding.
//
// libEGL.so.1 is opened at run time, never linked: a machine without it still
// loads the library and runs it over X, and on one with neither, the failure
// is a reason the layer keeps (windowSystemFailure) rather than a load error.
#include "platform/linux/layer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tavik_platform {

namespace {

// The EGL functions the layer calls, found in the library it opened.
struct EglFunctions {
    // No code here closes it, even when startEgl fails later on: the pointers below lead into this
    // library.
    void* library = nullptr;
    // Taken with dlsym; the other functions are then asked of it by name.
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    // This and queryDevices belong to extensions, so they are looked up after the client extension
    // list has offered them. queryDevices stays null when the surfaceless platform is taken.
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
    PFNEGLQUERYDEVICESEXTPROC queryDevices = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLGETCONFIGSPROC getConfigs = nullptr;
    PFNEGLGETCONFIGATTRIBPROC getConfigAttrib = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbufferSurface = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    PFNEGLSWAPBUFFERSPROC swapBuffers = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string platform;    // the EGL platform the display is of
    std::string extensions;  // the display's
};
// Filled by startEgl, which chooseBackend runs at most once. The functions below call through
// these pointers without a null check, so they may be used only once the backend is Backend::egl.
EglFunctions egl;

// Whether EGL's list offers a name, less those a test has hidden.
bool eglOffers(State& s, const char* list, const char* name) {
    // A null list, which EGL gives when it has no client extensions, counts as offering nothing.
    return list != nullptr && hasWord(list, name) && !extensionHidden(s, name);
}

// The pointer's type comes from the field passed in, and nothing checks it against the name: the
// two must be kept in step by hand. eglGetProcAddress may give a non-null pointer for a function
// that is not supported, so an extension's function needs its list checked as well.
template <class F>
bool find(F& f, const char* name) {
    f = reinterpret_cast<F>(egl.getProcAddress(name));
    return f != nullptr;
}

// Opens libEGL and an EGL display with no window system; the reason when it cannot.
std::string startEgl(State& s) {
    const char* libraryName = eglLibraryName(s);
    // RTLD_NOW makes an unresolved symbol fail here, where a reason can still be returned, rather
    // than at a later call. RTLD_LOCAL keeps libEGL's symbols out of the look-ups of libraries
    // loaded afterwards.
    egl.library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (egl.library == nullptr) {
        // Read once into a variable, because dlerror clears its message and a second call would
        // give null.
        const char* why = dlerror();
        return std::string("EGL: ") + libraryName + " does not load (" + (why ? why : "no reason given") +
               ")";
    }
    egl.getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(egl.library, "eglGetProcAddress"));
    if (egl.getProcAddress == nullptr)
        return std::string("EGL: ") + libraryName + " has no eglGetProcAddress";
    bool all = find(egl.queryString, "eglQueryString") && find(egl.initialize, "eglInitialize") &&
               find(egl.bindApi, "eglBindAPI") && find(egl.getConfigs, "eglGetConfigs") &&
               find(egl.getConfigAttrib, "eglGetConfigAttrib") &&
               find(egl.createContext, "eglCreateContext") && find(egl.destroyContext, "eglDestroyContext") &&
               find(egl.makeCurrent, "eglMakeCurrent") &&
               find(egl.createPbufferSurface, "eglCreatePbufferSurface") &&
               find(egl.destroySurface, "eglDestroySurface") && find(egl.swapBuffers, "eglSwapBuffers");
    if (!all) return "EGL: the library lacks functions of EGL 1.4";
    // Client extensions belong to the library and not to a display, so they can be asked for
    // before one exists, which is needed to pick the platform.
    const char* client = egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!eglOffers(s, client, "EGL_EXT_platform_base") ||
        !find(egl.getPlatformDisplay, "eglGetPlatformDisplayEXT"))
        return "EGL: no EGL_EXT_platform_base";
    if (eglOffers(s, client, "EGL_MESA_platform_surfaceless")) {
        egl.display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        egl.platform = "surfaceless";
    } else if (eglOffers(s, client, "EGL_EXT_platform_device") &&
               find(egl.queryDevices, "eglQueryDevicesEXT")) {
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        // One device is asked for, so the first that EGL lists is used. With none, the display
        // stays EGL_NO_DISPLAY and the check below reports the failure under the name "device".
        if (egl.queryDevices(1, &device, &count) && count > 0)
            egl.display = egl.getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
        egl.platform = "device";
    } else {
        return "EGL: neither the surfaceless platform (EGL_MESA_platform_surfaceless) nor the device "
               "platform (EGL_EXT_platform_device) is offered";
    }
    EGLint major = 0, minor = 0;
    if (egl.display == EGL_NO_DISPLAY || !egl.initialize(egl.display, &major, &minor))
        return "EGL: the " + egl.platform + " platform's display does not initialize";
    // A display may offer OpenGL ES alone, while the contexts made here are desktop OpenGL; such a
    // display is refused now rather than at the first context.
    const char* apis = egl.queryString(egl.display, EGL_CLIENT_APIS);
    if (apis == nullptr || !hasWord(apis, "OpenGL"))
        return "EGL: the " + egl.platform + " display offers no desktop OpenGL";
    const char* ext = egl.queryString(egl.display, EGL_EXTENSIONS);
    // Assigning a null pointer to a std::string is undefined, hence the fallback.
    egl.extensions = ext ? ext : "";
    return std::string();
}

// Where the request names an unknown window system, that is the failure.
bool known(const std::string& request) { return request.empty() || request == "x11" || request == "egl"; }

}  // namespace

// Without a request X is tried first, then EGL. "x11" never falls back to EGL, and "egl" never
// opens an X connection.
void chooseBackend(State& s) {
    if (s.backendChosen) return;
    // Set before anything is tried, so a failure is as final as a success: later calls return at
    // once and do not try again.
    s.backendChosen = true;
    std::string request = s.backendRequest;
    // A request made through tavikRequestWindowSystem wins over the environment. An empty
    // TAVIK_PLATFORM counts as no request.
    if (request.empty())
        if (const char* env = std::getenv("TAVIK_PLATFORM")) request = env;
    if (!known(request)) {
        s.backendFailure = "the window system \"" + request + "\" asked for is none of x11 and egl";
        return;
    }
    if (request != "egl") {
        if (openXDisplay(s)) {
            s.backend = Backend::x11;
            return;
        }
        // Read for the message only, after the attempt has failed. An empty DISPLAY is reported
        // like an unset one.
        const char* name = std::getenv("DISPLAY");
        const std::string why = name == nullptr || name[0] == 0
                                    ? std::string("no X display (DISPLAY is not set)")
                                    : "the X display \"" + std::string(name) + "\" cannot be opened";
        if (request == "x11") {
            s.backendFailure = "x11 is asked for, but " + why;
            return;
        }
        // Kept even if EGL then starts, so that tavikWindowSystemChoice can tell why X was passed
        // over.
        s.backendFailure = why;
    }
    std::string why = startEgl(s);
    if (why.empty()) {
        s.backend = Backend::egl;
        return;
    }
    // When both were tried the reasons are joined, X's first. With "egl" requested there is no X
    // reason and EGL's stands alone.
    s.backendFailure = s.backendFailure.empty() ? why : s.backendFailure + "; " + why;
}

// Asking can itself make the choice, and so open the X connection or load libEGL.
bool eglMode(State& s) {
    chooseBackend(s);
    return s.backend == Backend::egl;
}

const char* eglPlatformName() { return egl.platform.c_str(); }

namespace {

EGLint configAttrib(EGLConfig c, EGLint name) {
    // Stays 0 when the query fails, so an attribute that cannot be read counts as absent.
    EGLint v = 0;
    egl.getConfigAttrib(egl.display, c, name, &v);
    return v;
}

}  // namespace

// Needs the display startEgl initialized. When the configurations cannot be listed it returns with
// s.formats and s.glxExtensions as they were.
void buildEglFormats(State& s) {
    EGLint count = 0;
    // With a null array EGL reports just the number of configurations, which sizes the vector for
    // the second call.
    if (!egl.getConfigs(egl.display, nullptr, 0, &count) || count <= 0) return;
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    // count is written again with the number actually stored, and the loop runs to that.
    egl.getConfigs(egl.display, configs.data(), count, &count);
    for (EGLint i = 0; i < count; ++i) {
        EGLConfig c = configs[static_cast<std::size_t>(i)];
        if ((configAttrib(c, EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) == 0) continue;
        // Windows are drawn through pbuffer surfaces too, so a configuration without them is of no
        // use even for a window.
        if ((configAttrib(c, EGL_SURFACE_TYPE) & EGL_PBUFFER_BIT) == 0) continue;
        if (configAttrib(c, EGL_COLOR_BUFFER_TYPE) != EGL_RGB_BUFFER) continue;
        PixelFormat f;
        f.eglConfig = c;
        f.red = configAttrib(c, EGL_RED_SIZE);
        f.green = configAttrib(c, EGL_GREEN_SIZE);
        f.blue = configAttrib(c, EGL_BLUE_SIZE);
        f.alpha = configAttrib(c, EGL_ALPHA_SIZE);
        // The channels as a little-endian pixel holds them: blue lowest, as X's TrueColor.
        f.blueShift = 0;
        // Each channel starts where the lower ones end. With 8 bits each, blue is at 0, green at
        // 8, red at 16 and alpha at 24; with 5-6-5 and no alpha, green is at 5, red at 11 and
        // alpha's shift is 0.
        f.greenShift = f.blue;
        f.redShift = f.blue + f.green;
        f.alphaShift = f.alpha > 0 ? f.red + f.green + f.blue : 0;
        // Alpha is counted: 8-8-8-8 gives 32, and 8-8-8 without alpha gives 24.
        f.depth = f.red + f.green + f.blue + f.alpha;
        f.depthBits = configAttrib(c, EGL_DEPTH_SIZE);
        f.stencilBits = configAttrib(c, EGL_STENCIL_SIZE);
        f.sampleBuffers = configAttrib(c, EGL_SAMPLE_BUFFERS);
        f.samples = f.sampleBuffers > 0 ? configAttrib(c, EGL_SAMPLES) : 0;
        // A pbuffer surface has one colour buffer: its back buffer, in GL's words.
        f.doubleBuffer = true;
        f.slow = configAttrib(c, EGL_CONFIG_CAVEAT) == EGL_SLOW_CONFIG;
        f.toPbuffer = true;
        f.maxPbufferWidth = configAttrib(c, EGL_MAX_PBUFFER_WIDTH);
        f.maxPbufferHeight = configAttrib(c, EGL_MAX_PBUFFER_HEIGHT);
        f.maxPbufferPixels = configAttrib(c, EGL_MAX_PBUFFER_PIXELS);
        // Where no pixel limit is reported, the largest width times the largest height stands in:
        // 4096 by 4096 gives 16777216.
        if (f.maxPbufferPixels <= 0) f.maxPbufferPixels = f.maxPbufferWidth * f.maxPbufferHeight;
        s.formats.push_back(f);
    }
    // The context extensions as the rest of the layer knows them, by their GLX names.
    std::string names;
    // Each optional piece ends in a space, since the last name is appended unconditionally and the
    // list is separated by spaces.
    if (hasWord(egl.extensions, "EGL_KHR_create_context"))
        names += "GLX_ARB_create_context GLX_ARB_create_context_profile ";
    if (hasWord(egl.extensions, "EGL_EXT_create_context_robustness"))
        names += "GLX_ARB_create_context_robustness ";
    if (hasWord(egl.extensions, "EGL_KHR_create_context_no_error"))
        names += "GLX_ARB_create_context_no_error ";
    names += "GLX_ARB_multisample";
    s.glxExtensions = names;
}

// Gives 0 on failure, the value destroyEglSurface ignores.
std::uintptr_t createEglSurface(const PixelFormat& f, int width, int height) {
    const EGLint attribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = egl.createPbufferSurface(egl.display, f.eglConfig, attribs);
    return surface == EGL_NO_SURFACE ? 0 : reinterpret_cast<std::uintptr_t>(surface);
}

void destroyEglSurface(std::uintptr_t surface) {
    // EGL puts off destroying a surface that is still current to a thread until it is released
    // there.
    if (surface != 0) egl.destroySurface(egl.display, reinterpret_cast<EGLSurface>(surface));
}

namespace {

// A WGL_ARB_create_context attribute as EGL_KHR_create_context names it; false for one
// EGL has no name for. The flags' and the profile's bits are the same in both.
bool eglContextAttribute(int name, int value, std::vector<EGLint>& out) {
    // The cases that break have pushed the name and share the push of the value at the end; those
    // that return have dealt with the value themselves.
    switch (name) {
    case WGL_CONTEXT_MAJOR_VERSION_ARB:
        out.push_back(EGL_CONTEXT_MAJOR_VERSION_KHR);
        break;
    case WGL_CONTEXT_MINOR_VERSION_ARB:
        out.push_back(EGL_CONTEXT_MINOR_VERSION_KHR);
        break;
    case WGL_CONTEXT_FLAGS_ARB:
        out.push_back(EGL_CONTEXT_FLAGS_KHR);
        break;
    case WGL_CONTEXT_PROFILE_MASK_ARB:
        out.push_back(EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR);
        break;
    case WGL_CONTEXT_OPENGL_NO_ERROR_ARB:
        out.push_back(EGL_CONTEXT_OPENGL_NO_ERROR_KHR);
        break;
    case WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB:
        out.push_back(EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY_KHR);
        // The strategy's value is translated as well as its name. Anything other than losing the
        // context on reset becomes no notification.
        out.push_back(value == WGL_LOSE_CONTEXT_ON_RESET_ARB ? EGL_LOSE_CONTEXT_ON_RESET_KHR
                                                             : EGL_NO_RESET_NOTIFICATION_KHR);
        return true;
    case WGL_CONTEXT_LAYER_PLANE_ARB:
        // Plane 0 is the main plane and is accepted without adding anything to the list; another
        // plane is refused.
        return value == 0;
    default:
        return false;
    }
    out.push_back(value);
    return true;
}

}  // namespace

// wglAttributes holds name and value pairs ended by a 0 name, or is null for none. Major 3, minor
// 2, 0 becomes the EGL major name, 3, the EGL minor name, 2, EGL_NONE. One attribute that cannot
// be translated fails the whole call with null, so the caller does not get a context that silently
// lacks it.
void* createEglContext(const PixelFormat& f, void* share, const int* wglAttributes) {
    std::vector<EGLint> attribs;
    for (const int* a = wglAttributes; a != nullptr && a[0] != 0; a += 2)
        if (!eglContextAttribute(a[0], a[1], attribs)) return nullptr;
    attribs.push_back(EGL_NONE);
    // The API is the calling thread's: bound before every call that depends on it.
    if (!egl.bindApi(EGL_OPENGL_API)) return nullptr;
    EGLContext c =
        egl.createContext(egl.display, f.eglConfig, share ? share : EGL_NO_CONTEXT, attribs.data());
    return c == EGL_NO_CONTEXT ? nullptr : c;
}

void destroyEglContext(void* context) { egl.destroyContext(egl.display, context); }

bool bindEgl(std::uintptr_t surface, void* context) {
    // A null context releases the thread's current one, and the surface argument is then ignored.
    if (context == nullptr)
        return egl.makeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    EGLSurface drawable = reinterpret_cast<EGLSurface>(surface);
    // The same surface serves for drawing and reading. If the API cannot be bound, makeCurrent is
    // not called and the old binding stays.
    return egl.bindApi(EGL_OPENGL_API) && egl.makeCurrent(egl.display, drawable, drawable, context);
}

// The surfaces made here are pbuffers, for which EGL defines the swap as having no effect; the
// result is not looked at.
void swapEgl(std::uintptr_t surface) { egl.swapBuffers(egl.display, reinterpret_cast<EGLSurface>(surface)); }

// A non-null answer does not prove that the driver supports the function; callers need the
// extension or version check too.
PROC eglProc(const char* name) { return reinterpret_cast<PROC>(egl.getProcAddress(name)); }

}  // namespace tavik_platform

using namespace tavik_platform;

void tavikRequestWindowSystem(const char* name) {
    LayerLock lock;
    State& s = state();
    // Once the choice is made a request is dropped without notice, so it has to come before the
    // first call that needs the window system. The name is not checked here: an unknown one
    // surfaces as the failure of chooseBackend.
    if (!s.backendChosen && name != nullptr) s.backendRequest = name;
}

// Makes the choice if none was made yet, which ends the time for requests. Null means that neither
// system could be used.
const char* tavikWindowSystem() {
    LayerLock lock;
    State& s = state();
    chooseBackend(s);
    switch (s.backend) {
    case Backend::x11:
        return "x11";
    case Backend::egl:
        return "egl";
    default:
        return nullptr;
    }
}

const char* tavikWindowSystemChoice() {
    LayerLock lock;
    State& s = state();
    chooseBackend(s);
    std::string text;
    if (s.backend == Backend::x11) text = "X11 (GLX) on the display " + std::string(DisplayString(s.display));
    if (s.backend == Backend::egl) text = "EGL on the " + egl.platform + " platform";
    if (s.backend == Backend::none) text = "none";
    // After a fallback this reads, for example, "EGL on the surfaceless platform: no X display
    // (DISPLAY is not set)".
    if (!s.backendFailure.empty()) text += (s.backend == Backend::egl ? ": " : ": ") + s.backendFailure;
    // The local text ends with this call, so the caller gets the interned copy held in the state;
    // equal texts share one copy.
    return intern(s, text);
}

const char* tavikWindowSystemFailure() {
    LayerLock lock;
    State& s = state();
    chooseBackend(s);
    // An X failure that EGL made up for is not reported here, since a window system was found;
    // tavikWindowSystemChoice mentions it.
    return s.backend == Backend::none ? intern(s, s.backendFailure) : nullptr;
}
