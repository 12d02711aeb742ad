// Contexts and their binding to threads, entry points, and the WGL extension
// functions.
#include "support.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

using namespace test_support;

namespace {

// A window with a pixel format set and a context of that format.
struct GlWindow : TestWindow {
    // Zero until the constructor has chosen a format. Pixel format indexes start at 1, so 0 never
    // stands for a real one.
    int format = 0;
    HGLRC rc = nullptr;
    // The base class has already created the window and its DC by the time this body runs, which
    // is why dc can be used here. Nothing is asserted: if a step fails, rc stays null, so a test
    // that needs the context must check rc or the result of its first bind. The context is created
    // but not made current.
    explicit GlWindow(int red = 8, int depth = 24) {
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        // The descriptor wants the colour bits of all three channels together: red = 8 asks for
        // 24.
        pfd.cColorBits = static_cast<BYTE>(3 * red);
        pfd.cDepthBits = static_cast<BYTE>(depth);
        format = ChoosePixelFormat(dc, &pfd);
        // The format has to be set before the context is created, because wglCreateContext takes
        // the format from the DC.
        if (SetPixelFormat(dc, format, &pfd)) rc = wglCreateContext(dc);
    }
    // Runs before ~TestWindow, so the context goes while its DC and window still exist. A test
    // that has deleted the context itself must set rc to null first, or it would be deleted a
    // second time here.
    ~GlWindow() {
        // Unbinds only if this window's context is the current one, so another window's binding is
        // left alone. With rc null and nothing current the two are equal as well, and the call is
        // then an unbind with nothing bound, which succeeds.
        if (wglGetCurrentContext() == rc) wglMakeCurrent(nullptr, nullptr);
        if (rc != nullptr) wglDeleteContext(rc);
    }
};

// Runs f on a fresh thread and returns its result once that thread has ended. The result type must
// be default constructible, so f cannot return void. A new thread starts with no context current,
// and its end also triggers the DLL_THREAD_DETACH call to DllMain below. A context that f leaves
// bound therefore stays bound to a dead thread unless DllMain releases it.
template <class F>
auto onOtherThread(F f) {
    decltype(f()) result{};
    std::thread t([&] { result = f(); });
    // The join makes the write to result visible here without a lock, and the captured references
    // stay valid because this frame waits.
    t.join();
    return result;
}

using Contexts = LayerTest;

// Follows two contexts through binds on the test's thread and on short-lived others. The steps
// build on each other: a.rc stays current here until b.rc replaces it, and only then may another
// thread take it.
TEST_F(Contexts, CurrentContextIsPerThread) {
    GlWindow a, b;
    ASSERT_NE(a.rc, nullptr);
    ASSERT_NE(b.rc, nullptr);
    // Creating the two contexts has bound neither of them.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    EXPECT_EQ(wglGetCurrentContext(), a.rc);
    EXPECT_TRUE(wglMakeCurrent(a.dc, a.rc)) << "binding again on the same thread";
    EXPECT_EQ(onOtherThread([] { return wglGetCurrentContext(); }), nullptr);

    // A second thread can neither take nor delete the context, and its own
    // binding is not disturbed by trying.
    EXPECT_FALSE(onOtherThread([&] { return wglMakeCurrent(a.dc, a.rc); }));
    EXPECT_FALSE(onOtherThread([&] { return wglDeleteContext(a.rc); }));
    // The && chain fixes the order: b.rc is bound first, then the refused bind of a.rc must also
    // have dropped b.rc. Starting from a bound thread is what makes the null at the end
    // meaningful.
    EXPECT_TRUE(onOtherThread([&] {
        bool ok =
            wglMakeCurrent(b.dc, b.rc) && !wglMakeCurrent(a.dc, a.rc) && wglGetCurrentContext() == nullptr;
        // On the expected path nothing is bound any more. This matters when the chain stops early:
        // a context left bound would be stuck on the ended thread and spoil the later steps.
        wglMakeCurrent(nullptr, nullptr);
        return ok;
    })) << "a failed wglMakeCurrent leaves the thread with no context";
    EXPECT_EQ(wglGetCurrentContext(), a.rc) << "the first thread keeps its context";
    // Comparing handles shows only what is recorded as current; drawing shows that the context
    // still works after the other threads' attempts.
    EXPECT_TRUE(rendersColour(1.0f, 0.0f, 0.0f));

    // Switching to another context gives up the first one.
    ASSERT_TRUE(wglMakeCurrent(b.dc, b.rc));
    EXPECT_TRUE(onOtherThread([&] {
        bool ok = wglMakeCurrent(a.dc, a.rc) && rendersColour(0.0f, 1.0f, 0.0f);
        // The lambda has to unbind before its thread ends, since DllMain does not do so by
        // default. Otherwise a.rc could not be deleted and the fixture's check for leftover
        // contexts would fail.
        wglMakeCurrent(nullptr, nullptr);
        return ok;
    }));
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr)) << "unbinding with nothing current";
}

// The entry point of the library, as the layer calls it at the end of each
// thread that used it: it records the calls, and lets go of the thread's
// context when told to.
struct ThreadEnds {
    // The fields are atomic because DllMain writes them on the ending thread while the test reads
    // them on its own.
    std::atomic<int> detachCalls{0};
    // False except during one round of the ThreadEnd test, so threads in the other tests must
    // unbind for themselves.
    std::atomic<bool> unbind{false};
    // Overwritten at each thread end, so it describes the latest one only.
    std::atomic<bool> boundAtCall{false};
} threadEnds;

}  // namespace

// Defined outside the unnamed namespace, which would give it internal linkage and hide it from the
// layer that calls it.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_THREAD_DETACH) return TRUE;
    ++threadEnds.detachCalls;
    // Recorded before the optional unbind below; the other way round it would read false whenever
    // unbind is set.
    threadEnds.boundAtCall = wglGetCurrentContext() != nullptr;
    if (threadEnds.unbind) wglMakeCurrent(nullptr, nullptr);
    return TRUE;
}

namespace {

// A thread that ends is handed to DllMain with its context still current.
// What DllMain does not let go stays current on the ended thread for good,
// as under Wine's WGL: no other thread can bind or delete the context, and it
// is lost (the one object this test leaves behind, which is why it has no
// LayerTest fixture).
TEST(ThreadEnd, ThreadThatEndsKeepsItsContextUnlessDllMainLetsItGo) {
    // Without the fixture, the test does its own reset and class registration here and undoes the
    // registration at the end.
    tavik_seam_reset();
    WNDCLASSEXW wc = windowClass();
    ASSERT_NE(RegisterClassExW(&wc), 0);
    for (bool unbind : {true, false}) {
        SCOPED_TRACE(unbind ? "DllMain unbinds" : "DllMain leaves it");
        // Taken anew in each round and before GlWindow adds its context, so a context lost in one
        // round is not counted against the next.
        const long contexts = tavik_seam_counter("contexts");
        GlWindow a;
        threadEnds.unbind = unbind;
        // Must be cleared before the thread starts. The check for exactly 1 then covers that one
        // thread, and it has to come before the second onOtherThread call, which adds another
        // detach.
        threadEnds.detachCalls = 0;
        ASSERT_TRUE(onOtherThread([&] { return wglMakeCurrent(a.dc, a.rc); }));
        EXPECT_EQ(threadEnds.detachCalls, 1);
        EXPECT_TRUE(threadEnds.boundAtCall);
        // This thread can take the context only if DllMain released it. Comparing with FALSE turns
        // the BOOL into a bool that can be matched against unbind.
        EXPECT_EQ(wglMakeCurrent(a.dc, a.rc) != FALSE, unbind);
        // Refused in both rounds, for different reasons: after an unbind the context is now
        // current on this thread, otherwise it is still held by the ended one.
        EXPECT_FALSE(onOtherThread([&] { return wglMakeCurrent(a.dc, a.rc) != FALSE; }))
            << "current here, or on the ended thread";
        // Frees the context for deletion in the first round; in the second nothing is bound here
        // and the call succeeds all the same.
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        EXPECT_EQ(wglDeleteContext(a.rc) != FALSE, unbind);
        a.rc = nullptr;  // deleted, or lost with the ended thread
        EXPECT_EQ(tavik_seam_counter("contexts"), contexts + (unbind ? 0 : 1));
    }
    // Shared with every later test, so it goes back to its default.
    threadEnds.unbind = false;
    // Works only once the windows made in the loop are destroyed, because a class that still has a
    // window cannot be unregistered.
    EXPECT_TRUE(UnregisterClassW(className, GetModuleHandleW(nullptr)));
}

TEST_F(Contexts, MakeCurrentRefusesADcOfAnotherFormat) {
    GlWindow a(8, 24);
    // Only the depth differs, 16 bits against 24, to make the chooser return another format. The
    // assertion below confirms that it did, since the refusal would prove nothing with equal
    // formats.
    GlWindow b(8, 16);
    ASSERT_NE(a.format, b.format);
    EXPECT_FALSE(wglMakeCurrent(b.dc, a.rc));
    TestWindow bare;  // no format at all
    EXPECT_FALSE(wglMakeCurrent(bare.dc, a.rc));
    // A DC of another window with the same format is fine.
    TestWindow same;
    // The format index alone is enough here; no descriptor is passed. What lets a.rc bind to this
    // DC is the matching format, not the window it was created on.
    ASSERT_TRUE(SetPixelFormat(same.dc, a.format, nullptr));
    ASSERT_TRUE(wglMakeCurrent(same.dc, a.rc));
    EXPECT_TRUE(rendersColour(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(SwapBuffers(same.dc));
    EXPECT_FALSE(SwapBuffers(bare.dc)) << "nothing to present without a format";
}

TEST_F(Contexts, DeletingTheCurrentContextUnbindsIt) {
    long contexts = tavik_seam_counter("contexts");
    GlWindow a;
    EXPECT_EQ(tavik_seam_counter("contexts"), contexts + 1);
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    EXPECT_TRUE(wglDeleteContext(a.rc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // a.rc still holds the old handle value on purpose, to show that a deleted handle is refused
    // by both calls.
    EXPECT_FALSE(wglDeleteContext(a.rc)) << "deleted twice";
    EXPECT_FALSE(wglMakeCurrent(a.dc, a.rc)) << "a stale context";
    a.rc = nullptr;
}

TEST_F(Contexts, InjectedFailures) {
    GlWindow a;
    // The count starts when the failure is armed: the constructor above has already called
    // wglCreateContext once, and 1 still means the next call.
    tavik_seam_fail_nth("wglCreateContext", 1);
    EXPECT_EQ(wglCreateContext(a.dc), nullptr);
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    tavik_seam_fail_nth("wglMakeCurrent", 1);
    // The same bind succeeded a moment ago, so the refusal comes from the injected failure alone,
    // and it drops the binding that was in place.
    EXPECT_FALSE(wglMakeCurrent(a.dc, a.rc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "failing as WGL fails: nothing current";
    tavik_seam_fail_nth("SwapBuffers", 1);
    EXPECT_FALSE(SwapBuffers(a.dc));
    EXPECT_TRUE(SwapBuffers(a.dc));
    // Failed calls count too: one successful bind and one injected failure make 2. GlWindow's
    // constructor binds nothing, and its destructor has not run yet.
    EXPECT_EQ(tavik_seam_counter("calls:wglMakeCurrent"), 2);
}

// WGL_ARB_create_context over GLX_ARB_create_context: the version, the flags, the profile and
// the reset strategy are taken (the debug flag gives a debug context), and a context to share
// with; any other attribute is refused, as are a share context that is none and a DC without a
// pixel format; it counts and fails as wglCreateContext.
TEST_F(Contexts, CreateContextAttribsTakesWhatGlxTakes) {
    GlWindow a;
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    // Needs the bind above, as wglGetProcAddress answers only with a current context. The pointer
    // is kept and called after the unbind.
    auto create = fetch<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
    ASSERT_NE(create, nullptr);
    // From here on each creation starts with nothing current, and a.rc is not in use when it is
    // offered for sharing.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    // Attribute lists are name and value pairs closed by a single 0.
    const int debug[] = {WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_DEBUG_BIT_ARB, 0};
    const int version[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 2, WGL_CONTEXT_MINOR_VERSION_ARB, 1, 0};
    const int core[] = {
        WGL_CONTEXT_MAJOR_VERSION_ARB,    3, WGL_CONTEXT_MINOR_VERSION_ARB, 3, WGL_CONTEXT_PROFILE_MASK_ARB,
        WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0};
    const int robust[] = {WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_ROBUST_ACCESS_BIT_ARB,
                          WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB, WGL_LOSE_CONTEXT_ON_RESET_ARB, 0};
    const int layerPlane[] = {WGL_CONTEXT_LAYER_PLANE_ARB, 1, 0};
    // One creation attempt per row. The flags and atLeast fields are looked at only where made is
    // true.
    struct Case {
        const char* name;
        HGLRC share;
        const int* attributes;
        bool made;
        GLint flags;
        int atLeast;  // the least GL version, 10 * major + minor, or 0
    } cases[] = {
        {"the debug flag", nullptr, debug, true, GL_CONTEXT_FLAG_DEBUG_BIT, 0},
        {"no attributes", nullptr, nullptr, true, 0, 0},
        {"version 2.1", nullptr, version, true, 0, 21},
        {"3.3 core", nullptr, core, true, 0, 33},
        {"robust, lost on reset", nullptr, robust, true, GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT, 0},
        {"a layer plane GLX has not", nullptr, layerPlane, false, 0, 0},
        {"a context to share with", a.rc, debug, true, GL_CONTEXT_FLAG_DEBUG_BIT, 0},
        {"a share context that is none", reinterpret_cast<HGLRC>(std::uintptr_t{0x7777}), nullptr, false, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGLRC rc = create(a.dc, c.share, c.attributes);
        EXPECT_EQ(rc != nullptr, c.made);
        if (rc == nullptr) continue;
        ASSERT_TRUE(wglMakeCurrent(a.dc, rc));
        // Starts at a value that no row expects, so a query that writes nothing fails the
        // comparison.
        GLint flags = -1;
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
        EXPECT_EQ(flags, c.flags);
        // Version 3.3 is held as 33, so a driver that answers 4.6 gives 46 and passes.
        if (c.atLeast) {
            // GLX may give any later version that is compatible with the one asked for.
            int major = 0, minor = 0;
            // Reads only the leading numbers and ignores any driver text after them. If they
            // cannot be parsed, both stay 0 and the check below fails.
            std::sscanf(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "%d.%d", &major, &minor);
            EXPECT_GE(major * 10 + minor, c.atLeast) << glGetString(GL_VERSION);
        }
        // Deleting the context while it is current also unbinds it, which leaves the next round
        // with nothing bound.
        EXPECT_TRUE(wglDeleteContext(rc));
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
    }

    TestWindow formatless;
    EXPECT_EQ(create(formatless.dc, nullptr, debug), nullptr);
    // Armed after the formatless attempt, so it hits the next creation, whose arguments succeeded
    // in the first row.
    tavik_seam_fail_nth("wglCreateContext", 1);
    EXPECT_EQ(create(a.dc, nullptr, debug), nullptr);
    // The window's own, the six made, the formatless DC's and the failed one: a refused list
    // of attributes or context to share with is turned away before GLX is asked.
    EXPECT_EQ(tavik_seam_counter("calls:wglCreateContext"), 9);
}

// The names the library fetches, all present in this driver.
const char* const libraryNames[] = {
    "glGenBuffersARB",
    "glBindBufferARB",
    "glBufferDataARB",
    "glBufferSubDataARB",
    "glMapBufferARB",
    "glUnmapBufferARB",
    "glDeleteBuffersARB",
    "glGenProgramsARB",
    "glBindProgramARB",
    "glProgramStringARB",
    "glProgramLocalParameter4fARB",
    "glProgramLocalParameter4fvARB",
    "glGetInfoLogARB",
    "glGetProgramivARB",
    "glDeleteProgramsARB",
    "glCreateShaderObjectARB",
    "glCreateProgramObjectARB",
    "glShaderSourceARB",
    "glCompileShaderARB",
    "glAttachObjectARB",
    "glDetachObjectARB",
    "glLinkProgramARB",
    "glUseProgramObjectARB",
    "glGetUniformLocationARB",
    "glUniform1fARB",
    "glUniform1iARB",
    "glUniform2fARB",
    "glUniform3fARB",
    "glUniform4fARB",
    "glUniform1fvARB",
    "glUniform2fvARB",
    "glUniform3fvARB",
    "glUniform4fvARB",
    "glUniformMatrix2fvARB",
    "glUniformMatrix3fvARB",
    "glUniformMatrix4fvARB",
    "glGetObjectParameterivARB",
    "glDeleteObjectARB",
    "glGenFramebuffersEXT",
    "glBindFramebufferEXT",
    "glFramebufferTexture2DEXT",
    "glFramebufferTexture3DEXT",
    "glFramebufferRenderbufferEXT",
    "glDeleteFramebuffersEXT",
    "glCheckFramebufferStatusEXT",
    "glGenerateMipmapEXT",
    "glBlitFramebufferEXT",
    "glGenRenderbuffersEXT",
    "glBindRenderbufferEXT",
    "glRenderbufferStorageEXT",
    "glRenderbufferStorageMultisampleEXT",
    "glDeleteRenderbuffersEXT",
    "glDrawBuffersARB",
    "glActiveTextureARB",
    "glMultiTexCoord2iARB",
    "glMultiTexCoord3iARB",
    "glMultiTexCoord2fARB",
    "glClientActiveTextureARB",
    "glTexImage3DEXT",
    "glCopyTexSubImage3DEXT",
    "glCompressedTexImage2D",
    "glBlendFuncSeparateEXT",
    "glBlendColorEXT",
    "glFenceSync",
    "glIsSync",
    "glDeleteSync",
    "glClientWaitSync",
    "glWaitSync",
    "wglGetExtensionsStringARB",
    "wglChoosePixelFormatARB",
    "wglGetPbufferDCARB",
    "wglCreatePbufferARB",
    "wglDestroyPbufferARB",
    "wglReleasePbufferDCARB",
};

using EntryPoints = LayerTest;

TEST_F(EntryPoints, AnsweredOnlyWithACurrentContextAndForRealFunctions) {
    // Has to come before the bind below; the same name is found once a context is current.
    EXPECT_EQ(wglGetProcAddress("glGenBuffersARB"), nullptr) << "no current context";
    GlWindow a;
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    for (const char* name : libraryNames)
        EXPECT_NE(wglGetProcAddress(name), nullptr) << name;
    EXPECT_EQ(wglGetProcAddress("xyzBogus"), nullptr);
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
    // The function and the extension must come and go together, so the test passes on drivers with
    // or without swap control.
    EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT") != nullptr,
              std::strstr(fetch<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB")(a.dc),
                          "WGL_EXT_swap_control") != nullptr);

    // A fetched function works on the current context.
    auto blendColor = fetch<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glBlendColorEXT");
    // The four values differ, and 0.5 is exact in binary and not the initial 0, so reading it back
    // shows that the call reached this context.
    blendColor(0.25f, 0.5f, 0.75f, 1.0f);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_BLEND_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
}

// Driver profiles: hidden names and extensions disappear.
TEST_F(EntryPoints, DriverProfilesHideNamesAndExtensions) {
    GlWindow a;
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    // Fetched before anything is hidden. Hiding a name affects its lookup, not a pointer already
    // held, so getString stays usable to the end, even after its own name is hidden.
    auto getString = fetch<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    ASSERT_NE(getString, nullptr);
    // A std::string copy, kept to compare with the answer after the last reset.
    std::string full = getString(a.dc);
    for (const char* e : {"WGL_ARB_extensions_string", "WGL_ARB_pixel_format", "WGL_ARB_multisample",
                          "WGL_ARB_pbuffer", "WGL_ARB_create_context"})
        EXPECT_NE(full.find(e), std::string::npos) << e;
    EXPECT_EQ(getString(nullptr), nullptr);

    // A null function means that the row checks the extension string only. For the two GL_ rows
    // the function lookup is the check that counts, as a WGL extension string is not where such
    // names are listed.
    struct Case {
        const char* extension;
        const char* function;
    } cases[] = {
        {"WGL_ARB_pixel_format", "wglChoosePixelFormatARB"},
        {"WGL_ARB_pbuffer", "wglCreatePbufferARB"},
        {"WGL_ARB_create_context", "wglCreateContextAttribsARB"},
        {"WGL_ARB_multisample", nullptr},
        {"GL_ARB_shader_objects", "glCreateShaderObjectARB"},
        {"GL_EXT_framebuffer_object", "glGenFramebuffersEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // Undoes the previous row's hiding, so exactly one extension is hidden at a time. The
        // context stays current across the reset, which the lookups below depend on.
        tavik_seam_reset();
        tavik_seam_hide_extension(c.extension);
        std::string now = getString(a.dc);
        // The spaces on both sides make this a whole-word search. Without them,
        // WGL_ARB_pixel_format would also be found inside a longer name such as
        // WGL_ARB_pixel_format_float.
        EXPECT_EQ((" " + now + " ").find(std::string(" ") + c.extension + " "), std::string::npos);
        if (c.function != nullptr) {
            EXPECT_EQ(wglGetProcAddress(c.function), nullptr);
        }
        EXPECT_NE(wglGetProcAddress("glBlendColorEXT"), nullptr) << "others stay";
    }
    tavik_seam_reset();
    // Hides one function by name rather than a whole extension, so its neighbour glUnmapBufferARB
    // must still be found.
    tavik_seam_hide_proc("glMapBufferARB");
    EXPECT_EQ(wglGetProcAddress("glMapBufferARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glUnmapBufferARB"), nullptr);
    tavik_seam_hide_proc("wglGetExtensionsStringARB");
    EXPECT_EQ(wglGetProcAddress("wglGetExtensionsStringARB"), nullptr);
    tavik_seam_reset();
    EXPECT_EQ(getString(a.dc), full) << "reset restores the full profile";
}

using Pbuffers = LayerTest;

// Holds the pbuffer entry points. It must be built while a context is current, otherwise the
// fetches return null; the pointers are then used without one.
struct PbufferFunctions {
    PFNWGLCHOOSEPIXELFORMATARBPROC choose;
    PFNWGLCREATEPBUFFERARBPROC create;
    PFNWGLGETPBUFFERDCARBPROC getDc;
    PFNWGLRELEASEPBUFFERDCARBPROC releaseDc;
    PFNWGLDESTROYPBUFFERARBPROC destroy;
    explicit PbufferFunctions() {
        choose = fetch<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
        create = fetch<PFNWGLCREATEPBUFFERARBPROC>("wglCreatePbufferARB");
        getDc = fetch<PFNWGLGETPBUFFERDCARBPROC>("wglGetPbufferDCARB");
        releaseDc = fetch<PFNWGLRELEASEPBUFFERDCARBPROC>("wglReleasePbufferDCARB");
        destroy = fetch<PFNWGLDESTROYPBUFFERARBPROC>("wglDestroyPbufferARB");
    }
};

// Every format that claims pbuffers gets one that a window context of that
// format really renders into; formats that do not claim them are refused.
TEST_F(Pbuffers, EveryFormatThatOffersPbuffersRendersIntoThem) {
    GlWindow probe;
    ASSERT_TRUE(wglMakeCurrent(probe.dc, probe.rc));
    PbufferFunctions f;
    ASSERT_NE(f.create, nullptr);
    // With no descriptor to fill, the call just returns the highest format index. Formats run from
    // 1 to count, which sizes the vector and bounds the loop below.
    int count = DescribePixelFormat(probe.dc, 1, 0, nullptr);
    std::vector<int> offering(count);
    UINT n = 0;
    const int attribs[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, 0, 0};
    // The chooser may return up to count formats, as many as the vector holds, and n says how many
    // it wrote. The vector is then cut to n so that the search below sees no unused zeros.
    ASSERT_TRUE(f.choose(probe.dc, attribs, nullptr, count, offering.data(), &n));
    offering.resize(n);
    ASSERT_GT(n, 0u);
    wglMakeCurrent(nullptr, nullptr);

    for (int format = 1; format <= count; ++format) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        bool offers = std::find(offering.begin(), offering.end(), format) != offering.end();
        // The format asked for need not be that of probe.dc. At 8 by 8 the pbuffer covers the
        // pixels (1,1) and (2,2) that are read back.
        HPBUFFERARB pb = f.create(probe.dc, format, 8, 8, nullptr);
        EXPECT_EQ(pb != nullptr, offers);
        if (pb == nullptr) continue;
        HDC pdc = f.getDc(pb);
        ASSERT_NE(pdc, nullptr);
        EXPECT_EQ(GetPixelFormat(pdc), format);
        TestWindow w;
        // The window gets the pbuffer's format because a context binds only to DCs of its own
        // format, and this one has to move between the two.
        ASSERT_TRUE(SetPixelFormat(w.dc, format, nullptr));
        HGLRC rc = wglCreateContext(w.dc);
        ASSERT_TRUE(wglMakeCurrent(pdc, rc));
        EXPECT_TRUE(rendersColour(1.0f, 1.0f, 0.0f));
        // Back on the window and on the pbuffer again: its content stayed.
        ASSERT_TRUE(wglMakeCurrent(w.dc, rc));
        ASSERT_TRUE(wglMakeCurrent(pdc, rc));
        unsigned char px[4] = {0, 0, 0, 0};
        glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // Yellow was drawn before the switch to the window and back, and nothing has been drawn
        // since, so red 255 and blue 0 must be the old content. This check is exact, whereas
        // rendersColour allows 8 either way.
        EXPECT_EQ(px[0], 255);
        EXPECT_EQ(px[2], 0);
        // Taken down from the user to the used: the binding, the context, the DC, then the
        // pbuffer. The window follows at the end of the round.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
        EXPECT_EQ(f.releaseDc(pb, pdc), 1);
        EXPECT_TRUE(f.destroy(pb));
    }
}

TEST_F(Pbuffers, RefusalsLeaveNothingBehind) {
    GlWindow probe;
    ASSERT_TRUE(wglMakeCurrent(probe.dc, probe.rc));
    PbufferFunctions f;
    int format = 0;
    UINT n = 0;
    const int servesPbuffers[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, 0, 0};
    // Room for one format only, so n is at most 1; the first match serves all the cases below.
    ASSERT_TRUE(f.choose(probe.dc, servesPbuffers, nullptr, 1, &format, &n));
    ASSERT_EQ(n, 1u);
    // Asking for the largest pbuffer available does not rescue a size of 32768 by 32768; it is
    // still refused.
    const int largest[] = {WGL_PBUFFER_LARGEST_ARB, 0, 0, 0};
    const int unknown[] = {0x7777, 1, 0, 0};
    struct Case {
        const char* what;
        HDC dc;
        int width, height;
        const int* attribs;
    } cases[] = {
        {"too wide", probe.dc, 32768, 16, nullptr},
        {"far too large", probe.dc, 32768, 32768, largest},
        {"empty", probe.dc, 0, 16, nullptr},
        {"negative", probe.dc, 16, -1, nullptr},
        {"unknown attribute", probe.dc, 16, 16, unknown},
        {"no DC", nullptr, 16, 16, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.create(c.dc, format, c.width, c.height, c.attribs), nullptr);
    }
    // Formats are numbered from 1, so 0 names none.
    EXPECT_EQ(f.create(probe.dc, 0, 16, 16, nullptr), nullptr);
    EXPECT_EQ(f.create(probe.dc, probe.format, 16, 16, nullptr), nullptr)
        << "the classic chooser's format here serves no pbuffers";
    // The arguments are good ones: the same call succeeds right after, so only the injected
    // failure can explain the null.
    tavik_seam_fail_nth("wglCreatePbufferARB", 1);
    EXPECT_EQ(f.create(probe.dc, format, 16, 16, nullptr), nullptr);

    HPBUFFERARB pb = f.create(probe.dc, format, 16, 16, nullptr);
    ASSERT_NE(pb, nullptr);
    // Exactly 1 also shows that none of the refused attempts above left a pbuffer behind.
    EXPECT_EQ(tavik_seam_counter("pbuffers"), 1);
    HDC pdc = f.getDc(pb);
    // Both wrong ways of giving a DC back must leave pdc held, since the proper release further
    // down still has to return 1.
    EXPECT_EQ(f.releaseDc(pb, probe.dc), 0) << "not the pbuffer's DC";
    EXPECT_EQ(ReleaseDC(probe.hwnd, pdc), 0) << "a pbuffer DC goes back through its pbuffer";
    // A pbuffer's DC has its format from creation: setting another is refused, setting the same
    // one again is accepted.
    EXPECT_FALSE(SetPixelFormat(pdc, format + 1, nullptr));
    EXPECT_TRUE(SetPixelFormat(pdc, format, nullptr));
    EXPECT_EQ(f.releaseDc(pb, pdc), 1);
    // The handles are kept after release and destruction on purpose, to show that a second
    // release, a second destroy and a request for a new DC all fail on stale ones.
    EXPECT_EQ(f.releaseDc(pb, pdc), 0);
    EXPECT_TRUE(f.destroy(pb));
    EXPECT_FALSE(f.destroy(pb));
    EXPECT_EQ(f.getDc(pb), nullptr);
    EXPECT_EQ(tavik_seam_counter("pbuffers"), 0);
}

}  // namespace
