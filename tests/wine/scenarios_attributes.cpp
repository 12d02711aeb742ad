// Contexts with attributes and shared objects on real WGL: what initWith's contexts have, read
// from GL's state; a version the driver lacks refused with nothing left; a texture and a fence
// of one context seen in another that shares with it, after the first is released.
#include "tests/wine/host.h"

namespace wine_test {
namespace {

// initWith's arguments past the pixel format.
struct Asked {
    const char* name;
    jint major, minor, profile;
    jboolean forwardCompatible, debug, robustAccess, loseContextOnReset;
    // What GL answers; none for a request made only to be refused or to share.
    GLint profileMask = 0, flags = 0, resetStrategy = 0;
    GLenum deprecatedCallError = 0;  // of glMatrixMode
};

const Asked granted[] = {
    {"3.3 core", 3, 3, GL_CONTEXT_CORE_PROFILE_BIT, JNI_FALSE, JNI_FALSE, JNI_FALSE, JNI_FALSE,
     GL_CONTEXT_CORE_PROFILE_BIT, 0, GL_NO_RESET_NOTIFICATION, GL_INVALID_OPERATION},
    {"4.5 core forward-compatible", 4, 5, GL_CONTEXT_CORE_PROFILE_BIT, JNI_TRUE, JNI_FALSE, JNI_FALSE,
     JNI_FALSE, GL_CONTEXT_CORE_PROFILE_BIT, GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT, GL_NO_RESET_NOTIFICATION,
     GL_INVALID_OPERATION},
    {"3.2 compatibility, debug", 3, 2, GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, JNI_FALSE, JNI_TRUE, JNI_FALSE,
     JNI_FALSE, GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, GL_CONTEXT_FLAG_DEBUG_BIT, GL_NO_RESET_NOTIFICATION,
     GL_NO_ERROR},
    // Robust access alone: Wine's WGL takes no reset strategy where the host's GLX lacks
    // GLX_ARB_create_context_robustness (as Mesa's llvmpipe does), and leaves GL's default.
    {"robust access", 0, 0, 0, JNI_FALSE, JNI_FALSE, JNI_TRUE, JNI_FALSE,
     GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT, GL_NO_RESET_NOTIFICATION,
     GL_NO_ERROR},
};

jlong offscreenWith(Host& host, jobject self, const Asked& a, jobject share) {
    return NATIVE(initWith)(host.env(), Receiver{host.jvm().openGLClass(), self}, nullptr, 8, 8, 8, 16, 0, 0,
                            a.major, a.minor, a.profile, a.forwardCompatible, a.debug, a.robustAccess,
                            a.loseContextOnReset, JNI_FALSE, JNI_FALSE, share);
}

GLint integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

void contextsHaveWhatTheyAskedFor(Host& host) {
    for (const Asked& a : granted) {
        host.row(a.name);
        if (!EXPECT(offscreenWith(host, host.openGL(), a, nullptr) != 0)) continue;
        EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
        EXPECT(integer(GL_MAJOR_VERSION) * 10 + integer(GL_MINOR_VERSION) >= a.major * 10 + a.minor);
        EXPECT_EQ(integer(GL_CONTEXT_PROFILE_MASK), a.profileMask);
        EXPECT_EQ(integer(GL_CONTEXT_FLAGS), a.flags);
        EXPECT_EQ(integer(GL_RESET_NOTIFICATION_STRATEGY), a.resetStrategy);
        while (glGetError() != GL_NO_ERROR) {}
        glMatrixMode(GL_MODELVIEW);
        EXPECT_EQ(glGetError(), a.deprecatedCallError);
        CALL(release);
        checkJni(host);
    }

    host.row("a version the driver lacks: refused, nothing left");
    // Wine answers at most what the host's Mesa has, 4.5 with llvmpipe; 4.6 is refused where the
    // driver has it not, which the version of a 3.2 core context tells.
    const Asked least{"", 3, 2, GL_CONTEXT_CORE_PROFILE_BIT, JNI_FALSE, JNI_FALSE, JNI_FALSE, JNI_FALSE};
    if (!EXPECT(offscreenWith(host, host.openGL(), least, nullptr) != 0)) return;
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    const int highest = integer(GL_MAJOR_VERSION) * 10 + integer(GL_MINOR_VERSION);
    CALL(release);
    if (highest >= 46) return;
    const Asked tooHigh{"", 4, 6, GL_CONTEXT_CORE_PROFILE_BIT, JNI_FALSE, JNI_FALSE, JNI_FALSE, JNI_FALSE};
    EXPECT_EQ(offscreenWith(host, host.openGL(), tooHigh, nullptr), jlong{0});
    EXPECT_EQ(host.jvm().peer(host.openGL()), jlong{0});
    EXPECT(wglGetCurrentContext() == nullptr);
    // No hidden window of this process's is left (the other architecture's host may have some).
    for (HWND w = FindWindowExW(nullptr, nullptr, L"tavik_dummy_window_class", nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, L"tavik_dummy_window_class", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        EXPECT(process != GetCurrentProcessId());
    }
    checkJni(host);
}

template <class F>
F entry(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

void aSecondContextSharesTheFirstsObjects(Host& host) {
    host.row("the first context: a texture and a fence");
    const Asked plain{"", 0, 0, 0, JNI_FALSE, JNI_FALSE, JNI_FALSE, JNI_FALSE};
    if (!EXPECT(offscreenWith(host, host.openGL(), plain, nullptr) != 0)) return;
    EXPECT_EQ(CALL(attachPeer), JNI_TRUE);
    auto fenceSync = entry<PFNGLFENCESYNCPROC>("glFenceSync");
    auto clientWaitSync = entry<PFNGLCLIENTWAITSYNCPROC>("glClientWaitSync");
    auto deleteSync = entry<PFNGLDELETESYNCPROC>("glDeleteSync");
    if (!EXPECT(fenceSync && clientWaitSync && deleteSync)) return;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::uint32_t texel = 0xff336699;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
    GLsync fence = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    CALL(detachPeer);

    host.row("the second, 3.3 core, sharing with it");
    jobject second = host.jvm().newOpenGL();
    const Asked core{"", 3, 3, GL_CONTEXT_CORE_PROFILE_BIT, JNI_FALSE, JNI_FALSE, JNI_FALSE, JNI_FALSE};
    if (!EXPECT(offscreenWith(host, second, core, host.openGL()) != 0)) return;
    EXPECT_EQ(CALL_ON(second, attachPeer), JNI_TRUE);
    const GLenum waited = clientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
    EXPECT(waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED);
    deleteSync(fence);
    EXPECT_EQ(glIsTexture(texture), static_cast<GLboolean>(GL_TRUE));
    CALL_ON(second, detachPeer);

    host.row("the first released: the texture lives on in the second");
    CALL(release);
    EXPECT_EQ(CALL_ON(second, attachPeer), JNI_TRUE);
    EXPECT_EQ(glIsTexture(texture), static_cast<GLboolean>(GL_TRUE));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    CALL_ON(second, release);

    host.row("sharing with a released object: 0, nothing made");
    jobject third = host.jvm().newOpenGL();
    EXPECT_EQ(offscreenWith(host, third, plain, second), jlong{0});
    EXPECT_EQ(host.jvm().peer(third), jlong{0});
    checkJni(host);
}

const Scenario attributeScenarios[] = {
    {"attributes.granted-and-refused", contextsHaveWhatTheyAskedFor},
    {"attributes.sharing", aSecondContextSharesTheFirstsObjects},
};
WINE_TEST_SCENARIOS(attributeScenarios);

}  // namespace
}  // namespace wine_test
