// What a context has, on real WGL: the figures recorded when init made the context against
// what opengl32 itself answers, one extension of the driver's list, the entries found, and the
// Java object kept for the context until release (its global reference counted).
#include "tests/wine/host.h"

#include <cstdio>
#include <cstring>

namespace wine_test {
namespace {

// The first name of the driver's own GL_EXTENSIONS string.
std::string firstListedExtension() {
    const auto* listed = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (listed == nullptr) return std::string();
    const char* end = std::strchr(listed, ' ');
    return end ? std::string(listed, end) : std::string(listed);
}

void figuresOfTheContext(Host& host) {
    host.row("no context current");
    jintArray figures = host.jvm().newIntArray(4);
    EXPECT(CALL(recordedCapabilities, figures) == nullptr);
    EXPECT_EQ(takeException(host),
              std::string("java/lang/IllegalStateException: no OpenGL context that tavik "
                          "made is current on this thread"));

    host.row("the figures of a context that init made");
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const jstring extensions = CALL(recordedCapabilities, figures);
    EXPECT_EQ(takeException(host), std::string());
    int major = 0, minor = 0;
    std::sscanf(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "%d.%d", &major, &minor);
    const jint* recorded = host.jvm().elementsAs<jint>(figures);
    EXPECT(major >= 3);
    EXPECT_EQ(recorded[0], major);
    EXPECT_EQ(recorded[1], minor);
    GLint flags = -1;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    EXPECT_EQ(recorded[3], flags);

    host.row("the driver's extensions, each followed by a space");
    const std::string listed = extensions ? host.jvm().text(extensions) : std::string();
    const std::string first = firstListedExtension();
    EXPECT(!first.empty());
    EXPECT(listed.compare(0, first.size() + 1, first + " ") == 0 ||
           listed.find(" " + first + " ") != std::string::npos);
    EXPECT(listed.find("GL_TAVIK_no_such_extension") == std::string::npos);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    host.row("the entries found");
    const jstring found = CALL(foundEntries);
    const std::string entries = found ? host.jvm().text(found) : std::string();
    EXPECT(entries.find("glGenBuffersARB ") != std::string::npos);
    EXPECT(entries.find(" glDrawArraysInstanced ") != std::string::npos);
    EXPECT(entries.find("wglSwapIntervalEXT") == std::string::npos);

    host.row("the object kept for the context");
    const long references = host.jvm().globalReferences();  // the canvas's
    EXPECT(CALL(keptCapabilities) == nullptr);
    EXPECT_EQ(takeException(host), std::string());
    const jobject made = host.jvm().newOpenGL();
    const jobject other = host.jvm().newOpenGL();
    EXPECT(CALL(keepCapabilities, made) == made);
    EXPECT(CALL(keepCapabilities, other) == made);  // the first stays
    EXPECT(CALL(keptCapabilities) == made);
    EXPECT_EQ(host.jvm().globalReferences(), references + 1);
    checkJni(host);
}

// After release the kept object's global reference is gone with the context.
void theKeptObjectGoesWithTheContext(Host& host) {
    {
        CanvasContext context(host);
        if (!EXPECT(context.ok())) return;
        CALL(keepCapabilities, host.jvm().newOpenGL());
    }
    EXPECT_EQ(host.jvm().globalReferences(), 0L);
    EXPECT(CALL(keptCapabilities) == nullptr);
    EXPECT_EQ(takeException(host),
              std::string("java/lang/IllegalStateException: no OpenGL context that tavik "
                          "made is current on this thread"));
    checkJni(host);
}

const Scenario scenarios[] = {
    {"capabilities.figures", figuresOfTheContext},
    {"capabilities.release", theKeptObjectGoesWithTheContext},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
