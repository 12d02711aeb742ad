// The debug build (tavik-debug.dll) on real WGL, beside the product (tavik.dll), which runs the
// same scenarios and must check nothing: calls that fail throw tavik.GLException naming the
// call, its arguments and the errors (a GL error after the call; no context current before
// it) in the one and give what GL gives in the other; the debug build's contexts are debug
// contexts with the library's own debug callback installed, which receives the driver's
// messages, and its notes say what it made and why it made none.
#include "tests/wine/host.h"

#include "tavik_GLCommands.h"

#include <algorithm>
#include <cstring>

namespace wine_test {
namespace {

#define COMMAND(name) (host.native<decltype(&Java_tavik_GLCommands_##name)>("Java_tavik_GLCommands_" #name))
#define GLC(name, ...) COMMAND(name)(host.env(), host.jvm().findClass("tavik/GLCommands"), ##__VA_ARGS__)

// Whether the library under test is the debug build, by its file name.
bool debugBuild(Host& host) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(host.library(), path, sizeof path);
    const char* name = std::strrchr(path, '\\');
    return name != nullptr && _stricmp(name + 1, "tavik-debug.dll") == 0;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

void failingCallsThrowInTheDebugBuildOnly(Host& host) {
    const bool debug = debugBuild(host);
    {
        CanvasContext context(host);
        if (!EXPECT(context.ok())) return;
        CALL(glEnable, 0x7777);
        const std::string invalidEnum = takeException(host);
        if (debug) {
            // The driver's own words may follow.
            if (!EXPECT(startsWith(invalidEnum, "tavik/GLException: glEnable(0x7777): GL_INVALID_ENUM")))
                fail(__FILE__, __LINE__, "the exception: " + invalidEnum);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));  // every error read
        } else {
            EXPECT_EQ(invalidEnum, std::string());
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        }
        // A generated native: no program has the name 7919.
        GLC(glProgramUniform1f, 7919, 3, 0.5f);
        const std::string generated = takeException(host);
        if (debug) {
            if (!EXPECT(startsWith(generated, "tavik/GLException: glProgramUniform1f(7919, 3, ") &&
                        generated.find("): GL_INVALID_VALUE") != std::string::npos))
                fail(__FILE__, __LINE__, "the exception: " + generated);
        } else {
            EXPECT_EQ(generated, std::string());
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
        }
    }
    // The context is released: none is current on this thread.
    EXPECT_EQ(CALL(glCreateShader, GL_VERTEX_SHADER), 0);
    EXPECT_EQ(takeException(host),
              debug ? std::string("tavik/GLException: glCreateShader(GL_VERTEX_SHADER): no OpenGL context is "
                                  "current on thread \"main\"")
                    : std::string());
    checkJni(host);
}

void theDebugBuildsContextsLogTheDriver(Host& host) {
    const bool debug = debugBuild(host);
    {
        CanvasContext context(host);
        if (!EXPECT(context.ok())) return;
        GLint flags = 0;
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
        EXPECT_EQ(flags & GL_CONTEXT_FLAG_DEBUG_BIT, debug ? GL_CONTEXT_FLAG_DEBUG_BIT : 0);
        const std::vector<std::string>& notes = host.jvm().notes();
        if (debug) {
            EXPECT(std::find(notes.begin(), notes.end(), "DEBUG init: a debug context") != notes.end());
            jobject log = host.jvm().libraryDebugCallback();
            if (!EXPECT(log != nullptr)) return;
            GLC(glDebugMessageInsert, GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 6021,
                GL_DEBUG_SEVERITY_MEDIUM, host.jvm().newString("from the host"));
            EXPECT_EQ(takeException(host), std::string());
            const std::vector<FakeJvm::DebugMessage>& messages = host.jvm().debugMessages(log);
            EXPECT_EQ(messages.size(), std::size_t{1});
            if (messages.size() == 1) {
                EXPECT_EQ(messages[0].source, GL_DEBUG_SOURCE_APPLICATION);
                EXPECT_EQ(messages[0].type, GL_DEBUG_TYPE_MARKER);
                EXPECT_EQ(messages[0].id, 6021);
                EXPECT_EQ(messages[0].severity, GL_DEBUG_SEVERITY_MEDIUM);
                EXPECT_EQ(messages[0].text, std::string("from the host"));
                EXPECT_EQ(messages[0].thread, GetCurrentThreadId());  // synchronous output
            }
        } else {
            EXPECT_EQ(notes.size(), std::size_t{0});
            EXPECT(host.jvm().libraryDebugCallback() == nullptr);
        }
    }
    // The callback's global reference goes with the context.
    EXPECT_EQ(host.jvm().globalReferences(), 0L);
    checkJni(host);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The notes of the natives that make and bind contexts, with real pixel formats.
void theDebugBuildSaysWhyAContextIsNotMade(Host& host) {
    const bool debug = debugBuild(host);
    EXPECT_EQ(CALL(init, nullptr, 8, 8, 8, 24, 8, 0), jlong{0});
    EXPECT_EQ(CALL(attachPeer), JNI_FALSE);
    TestWindow window;
    EXPECT(CALL(init, window.component(), 8, 8, 8, 24, 8, 0) != 0);
    CALL(release);
    const std::size_t before = host.jvm().notes().size();
    // The window keeps the format it was given: twice the stencil bits are not to be had.
    EXPECT_EQ(CALL(init, window.component(), 8, 8, 8, 24, 16, 0), jlong{0});
    const std::vector<std::string>& notes = host.jvm().notes();
    if (debug) {
        std::string all;
        for (const std::string& note : notes)
            all += "\n    " + note;
        // The null component's, attachPeer's, the first init's and the second's.
        if (notes.size() != 4 || before != 3) {
            fail(__FILE__, __LINE__, "the notes:" + all);
            return;
        }
        EXPECT_EQ(notes[0], std::string("WARNING init: the component is null"));
        EXPECT_EQ(notes[1],
                  std::string(
                      "WARNING attachPeer: the object has no context (init gave 0, or release was called)"));
        EXPECT_EQ(notes[2], std::string("DEBUG init: a debug context"));
        const std::string& kept = notes.back();
        if (!EXPECT(
                startsWith(kept, "WARNING init: the window keeps its pixel format ") &&
                endsWith(kept,
                         ", depth 24, stencil 8), which has fewer bits than 8/8/8, depth 24, stencil 16")))
            fail(__FILE__, __LINE__, "the note: " + kept);
    } else {
        EXPECT_EQ(notes.size(), std::size_t{0});
    }
    EXPECT_EQ(takeException(host), std::string());
    checkJni(host);
}

// A command whose entry the driver does not give (no GL_NV_path_rendering here) does nothing
// in the product and throws GLException naming it in the debug build.
void missingEntriesThrowInTheDebugBuildOnly(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    if (!EXPECT(wglGetProcAddress("glPathStringNV") == nullptr)) return;
    GLC(glPathStringNVa, 12, 0x7fff, 4, jlong{0});  // a call would be GL_INVALID_ENUM
    EXPECT_EQ(
        takeException(host),
        std::string(debugBuild(host) ? "tavik/GLException: glPathStringNVa: this context has no entry for it"
                                     : ""));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    checkJni(host);
}

const Scenario debugScenarios[] = {
    {"debug.failing_calls", failingCallsThrowInTheDebugBuildOnly},
    {"debug.driver_messages", theDebugBuildsContextsLogTheDriver},
    {"debug.context_notes", theDebugBuildSaysWhyAContextIsNotMade},
    {"debug.missing_entry", missingEntriesThrowInTheDebugBuildOnly},
};
WINE_TEST_SCENARIOS(debugScenarios);

}  // namespace
}  // namespace wine_test
