// Natives that hand GL Java arrays and text, against the host's JNI. What GL writes lands in the
// array from the offset on: a query through region copies of the library's own buffer, the
// other natives through a pinned copy with guard bytes (as a copying JVM gives it). Arguments
// the array cannot hold throw before GL is called and before any element is copied or pinned;
// a refused pin returns at once with the JVM's OutOfMemoryError left pending. The fake JVM
// checks the JNI rules themselves (pinning order, address, mode 0, nothing else inside the
// critical region, regions inside the array) for every row.
#include "tests/wine/host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace wine_test {
namespace {

// Whether the native reached the array's elements: pinned it or copied a region in or out.
bool elementsReached(const FakeJvm& jvm) {
    const auto& calls = jvm.calls();
    return std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
        return call == "GetPrimitiveArrayCritical" ||
               (call.size() > 11 && call.compare(call.size() - 11, 11, "ArrayRegion") == 0);
    });
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

jfloatArray filledFloats(Host& host, jsize length, jfloat fill) {
    jfloatArray array = host.jvm().newFloatArray(length);
    jfloat* java = host.jvm().elementsAs<jfloat>(array);
    std::fill(java, java + length, fill);
    return array;
}

// Whether every element of the int[] outside [from, to) is still `fill`.
bool restIs(Host& host, jintArray array, jsize length, jsize from, jsize to, jint fill) {
    const jint* java = host.jvm().elementsAs<jint>(array);
    for (jsize i = 0; i < length; ++i)
        if ((i < from || i >= to) && java[i] != fill) return false;
    return true;
}

// An invalid pname: a query native that called GL with it would leave GL_INVALID_ENUM, which
// every row's end checks for.
constexpr jint refusedPname = 0x7fff;

struct Row {
    const char* name;
    void (*run)(Host& host);
};

const Row rows[] = {
    {"glGetIntegerv writes from the offset on",
     [](Host& host) {
         glViewport(1, 2, 30, 40);
         jintArray values = filledInts(host, 7, -5);
         CALL(glGetIntegerv, GL_VIEWPORT, values, 2);
         const jint* java = host.jvm().elementsAs<jint>(values);
         EXPECT(java[2] == 1 && java[3] == 2 && java[4] == 30 && java[5] == 40);
         EXPECT(restIs(host, values, 7, 2, 6, -5));
         EXPECT(takeException(host).empty());
     }},
    {"glGetFloatv writes from the offset on",
     [](Host& host) {
         glClearColor(0.25f, 0.5f, 0.75f, 0.125f);
         jfloatArray values = filledFloats(host, 6, -7.5f);
         CALL(glGetFloatv, GL_COLOR_CLEAR_VALUE, values, 1);
         const jfloat* java = host.jvm().elementsAs<jfloat>(values);
         EXPECT(java[1] == 0.25f && java[2] == 0.5f && java[3] == 0.75f && java[4] == 0.125f);
         EXPECT(java[0] == -7.5f && java[5] == -7.5f);
         EXPECT(takeException(host).empty());
         glClearColor(0.f, 0.f, 0.f, 0.f);
     }},
    {"glGetIntegerv filling the array to its last element",
     [](Host& host) {
         glMatrixMode(GL_MODELVIEW);
         glLoadIdentity();
         glTranslatef(3.f, 5.f, 7.f);
         glScalef(2.f, 4.f, 6.f);
         jintArray values = filledInts(host, 17, -3);
         CALL(glGetIntegerv, GL_MODELVIEW_MATRIX, values, 1);
         GLint direct[16] = {};
         glGetIntegerv(GL_MODELVIEW_MATRIX, direct);
         EXPECT(std::equal(direct, direct + 16, host.jvm().elementsAs<jint>(values) + 1));
         EXPECT_EQ(host.jvm().elementsAs<jint>(values)[0], jint{-3});
         EXPECT(takeException(host).empty());
         glLoadIdentity();
     }},
    {"glGetIntegerv of a list whose length GL reports",
     [](Host& host) {
         // A list longer than the library's own buffer goes to GL in the pinned array, a
         // shorter one through the buffer: either way it lands from the offset on.
         GLint count = -1;
         glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
         if (!EXPECT(count >= 0)) return;
         std::vector<GLint> direct(static_cast<std::size_t>(count) + 1);
         glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, direct.data());
         std::printf("    note: %d compressed texture formats\n", count);
         jintArray values = filledInts(host, count + 3, -11);
         CALL(glGetIntegerv, GL_COMPRESSED_TEXTURE_FORMATS, values, 2);
         EXPECT(std::equal(direct.begin(), direct.begin() + count, host.jvm().elementsAs<jint>(values) + 2));
         EXPECT(restIs(host, values, count + 3, 2, count + 2, -11));
         EXPECT(takeException(host).empty());
         host.jvm().clearCalls();
         jintArray shorter = filledInts(host, count + 1, -11);
         CALL(glGetIntegerv, GL_COMPRESSED_TEXTURE_FORMATS, shorter, 2);
         EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: params"));
         EXPECT(restIs(host, shorter, count + 1, 0, 0, -11));
         EXPECT(!elementsReached(host.jvm()));
     }},
    {"glGetIntegerv: a null array (GL not called, no element reached)",
     [](Host& host) {
         host.jvm().clearCalls();
         CALL(glGetIntegerv, refusedPname, nullptr, 0);
         EXPECT(startsWith(takeException(host), "java/lang/NullPointerException: params"));
         EXPECT(!elementsReached(host.jvm()));
     }},
    {"glGetIntegerv: a negative offset (GL not called, no element reached)",
     [](Host& host) {
         jintArray values = filledInts(host, 8, -6);
         host.jvm().clearCalls();
         CALL(glGetIntegerv, refusedPname, values, -1);
         EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: params"));
         EXPECT(!elementsReached(host.jvm()));
         EXPECT(restIs(host, values, 8, 0, 0, -6));
     }},
    {"glGetIntegerv: four values past the array's end (no element reached)",
     [](Host& host) {
         glViewport(4, 3, 20, 10);
         jintArray values = filledInts(host, 5, -8);
         host.jvm().clearCalls();
         CALL(glGetIntegerv, GL_VIEWPORT, values, 2);
         EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: params"));
         EXPECT(!elementsReached(host.jvm()));
         EXPECT(restIs(host, values, 5, 0, 0, -8));
     }},
    {"glGetFloatv: a null array (GL not called, no element reached)",
     [](Host& host) {
         host.jvm().clearCalls();
         CALL(glGetFloatv, refusedPname, nullptr, 0);
         EXPECT(startsWith(takeException(host), "java/lang/NullPointerException: params"));
         EXPECT(!elementsReached(host.jvm()));
     }},
    {"glGenTextures/glDeleteTextures from the offset on, in a pinned array",
     [](Host& host) {
         jintArray ids = filledInts(host, 6, -9);
         CALL(glGenTextures, 3, ids, 2);
         const jint* java = host.jvm().elementsAs<jint>(ids);
         EXPECT(java[2] > 0 && java[3] > 0 && java[4] > 0);
         EXPECT(java[2] != java[3] && java[3] != java[4] && java[2] != java[4]);
         EXPECT(restIs(host, ids, 6, 2, 5, -9));
         for (int i = 2; i < 5; ++i)
             glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(java[i]));
         glBindTexture(GL_TEXTURE_2D, 0);
         CALL(glDeleteTextures, 2, ids, 3);  // the last two only
         EXPECT_EQ(glIsTexture(static_cast<GLuint>(java[2])), GLboolean{GL_TRUE});
         EXPECT_EQ(glIsTexture(static_cast<GLuint>(java[3])), GLboolean{GL_FALSE});
         EXPECT_EQ(glIsTexture(static_cast<GLuint>(java[4])), GLboolean{GL_FALSE});
         glDeleteTextures(1, reinterpret_cast<const GLuint*>(java + 2));
         EXPECT(takeException(host).empty());
     }},
    {"glGenTextures: the JVM refuses the pin",
     [](Host& host) {
         jintArray ids = filledInts(host, 4, -4);
         host.jvm().failNextPin();
         CALL(glGenTextures, 2, ids, 1);
         EXPECT(startsWith(takeException(host), "java/lang/OutOfMemoryError"));
         EXPECT(restIs(host, ids, 4, 0, 0, -4));
     }},
    {"glGetString",
     [](Host& host) {
         const jstring version = CALL(glGetString, GL_VERSION);
         if (EXPECT(version != nullptr))
             EXPECT_EQ(host.jvm().text(version),
                       std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
         EXPECT(CALL(glGetString, 0x7fff) == nullptr);  // GL's null pointer stays null
         EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
     }},
};

void arrayNatives(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    for (const Row& row : rows) {
        host.row(row.name);
        row.run(host);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        checkJni(host);
    }
}

// How many values GL answers a pname with, asked directly: twice, into buffers filled with two
// different marks, so that a value that happens to equal one mark is still counted. 0 when GL
// refuses the pname.
int valuesGlWrites(GLenum pname, GLint* first) {
    constexpr int room = 64;
    GLint a[room], b[room];
    std::fill(a, a + room, 0x5eedf00d);
    std::fill(b, b + room, -0x5eedf00d);
    glGetIntegerv(pname, a);
    glGetIntegerv(pname, b);
    if (glGetError() != GL_NO_ERROR) return 0;
    int written = 0;
    for (int i = 0; i < room; ++i)
        if (a[i] != 0x5eedf00d || b[i] != -0x5eedf00d) written = i + 1;
    *first = a[0];
    return written;
}

// A query whose pname has more values than the array holds from the offset on writes nothing
// past the array's end. A pname whose count the library knows is refused before GL is called;
// one it does not know (taken as one value) gets from GL only what fits the array.
void queriesStayInTheArray(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    auto pointParameterfv = reinterpret_cast<PFNGLPOINTPARAMETERFVPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("glPointParameterfv")));
    if (!EXPECT(pointParameterfv != nullptr)) return;
    const GLfloat attenuation[3] = {2.f, 3.f, 4.f};
    pointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);

    struct Case {
        const char* name;
        bool floats;
        jsize length;
        jint offset;
        bool refused;
    };
    const Case cases[] = {
        {"GL_POINT_DISTANCE_ATTENUATION (3 values) into an int[1]", false, 1, 0, true},
        {"GL_POINT_DISTANCE_ATTENUATION into an int[4] at offset 2", false, 4, 2, true},
        {"GL_POINT_DISTANCE_ATTENUATION into a float[2]", true, 2, 0, true},
        {"GL_POINT_DISTANCE_ATTENUATION into an int[6] at offset 3: fits", false, 6, 3, false},
        {"GL_POINT_DISTANCE_ATTENUATION into a float[3]: fits", true, 3, 0, false},
    };
    for (const Case& c : cases) {
        host.row(c.name);
        host.jvm().clearCalls();
        jintArray ints = c.floats ? nullptr : filledInts(host, c.length, -13);
        jfloatArray floats = c.floats ? filledFloats(host, c.length, -13.f) : nullptr;
        if (c.floats)
            CALL(glGetFloatv, GL_POINT_DISTANCE_ATTENUATION, floats, c.offset);
        else
            CALL(glGetIntegerv, GL_POINT_DISTANCE_ATTENUATION, ints, c.offset);
        const std::string thrown = takeException(host);
        for (jint i = 0; i < c.length; ++i) {
            const bool written = !c.refused && i >= c.offset && i < c.offset + 3;
            const float expected = written ? attenuation[i - c.offset] : -13.f;
            const float actual = c.floats ? host.jvm().elementsAs<jfloat>(floats)[i]
                                          : static_cast<float>(host.jvm().elementsAs<jint>(ints)[i]);
            if (actual != expected)
                fail(__FILE__, __LINE__,
                     format("element %d is %g, expected %g", static_cast<int>(i), actual, expected));
        }
        if (c.refused) {
            EXPECT(startsWith(thrown, "java/lang/ArrayIndexOutOfBoundsException: params"));
            EXPECT(!elementsReached(host.jvm()));
        } else {
            EXPECT(thrown.empty());
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        checkJni(host);
    }

    // Multi-valued pnames the library has no count for. The driver may lack them all; then
    // the one check left is that such a pname, refused by GL, leaves the array as it was.
    const struct {
        const char* name;
        GLenum pname;
    } unlisted[] = {
        {"GL_VIEWPORT_BOUNDS_RANGE", GL_VIEWPORT_BOUNDS_RANGE},
        {"GL_MULTISAMPLE_LINE_WIDTH_RANGE", GL_MULTISAMPLE_LINE_WIDTH_RANGE_ARB},
        {"GL_PRIMITIVE_BOUNDING_BOX", GL_PRIMITIVE_BOUNDING_BOX_ARB},
    };
    int tried = 0;
    for (const auto& u : unlisted) {
        GLint first = 0;
        const int values = valuesGlWrites(u.pname, &first);
        std::printf("    note: the driver answers %s with %d value(s)\n", u.name, values);
        if (values < 2) continue;
        ++tried;
        host.row(format("%s (%d values) into the last element of an int[3]", u.name, values));
        jintArray ints = filledInts(host, 3, -17);
        CALL(glGetIntegerv, u.pname, ints, 2);
        EXPECT(takeException(host).empty());
        EXPECT_EQ(host.jvm().elementsAs<jint>(ints)[2], first);
        EXPECT(restIs(host, ints, 3, 2, 3, -17));
        checkJni(host);
        host.row(format("%s (%d values) into an int[1]", u.name, values));
        jintArray one = filledInts(host, 1, -19);
        CALL(glGetIntegerv, u.pname, one, 0);
        EXPECT(takeException(host).empty());
        EXPECT_EQ(host.jvm().elementsAs<jint>(one)[0], first);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        checkJni(host);
    }
    if (tried == 0) {
        host.row("an unlisted pname that GL refuses");
        glGetError();
        jintArray ints = filledInts(host, 2, -23);
        CALL(glGetIntegerv, GL_VIEWPORT_BOUNDS_RANGE, ints, 1);
        EXPECT(takeException(host).empty());
        EXPECT(restIs(host, ints, 2, 0, 0, -23));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        checkJni(host);
    }
}

const Scenario scenarios[] = {
    {"arrays.natives", arrayNatives},
    {"arrays.queries-stay-in-the-array", queriesStayInTheArray},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
