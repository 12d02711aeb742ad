// Natives that hand GL Java arrays and text, against the host's JNI: what GL writes lands in the
// array from the offset on (through a pinned copy with guard bytes, as a copying JVM gives it),
// arguments the array cannot hold throw before anything is pinned, and a refused pin returns at
// once with the JVM's OutOfMemoryError left pending. The fake JVM checks the pinning rules
// themselves (order, address, mode 0, nothing else inside the critical region) for every row.
#include "tests/wine/host.h"

#include <algorithm>
#include <cstring>

namespace wine_test {
namespace {

bool pinned(const FakeJvm& jvm) {
    const auto& calls = jvm.calls();
    return std::find(calls.begin(), calls.end(), "GetPrimitiveArrayCritical") != calls.end();
}

// The exception the native left, cleared for the next row.
std::string takeException(Host& host) {
    std::string pending = host.jvm().pendingException();
    host.jvm().clearException();
    return pending;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

struct Row {
    const char* name;
    void (*run)(Host& host);
};

const Row rows[] = {
    {"glGetIntegerv writes from the offset on", [](Host& host) {
         glViewport(1, 2, 30, 40);
         jintArray values = host.jvm().newIntArray(7);
         jint* java = host.jvm().elementsAs<jint>(values);
         std::fill(java, java + 7, -5);
         CALL(glGetIntegerv, GL_VIEWPORT, values, 2);
         EXPECT(java[0] == -5 && java[1] == -5 && java[6] == -5);
         EXPECT(java[2] == 1 && java[3] == 2 && java[4] == 30 && java[5] == 40);
         EXPECT(takeException(host).empty());
     }},
    {"glGetIntegerv filling the array to its last element", [](Host& host) {
         jintArray values = host.jvm().newIntArray(16);
         CALL(glGetIntegerv, GL_MODELVIEW_MATRIX, values, 0);
         GLint direct[16] = {};
         glGetIntegerv(GL_MODELVIEW_MATRIX, direct);
         EXPECT(std::equal(direct, direct + 16, host.jvm().elementsAs<jint>(values)));
         EXPECT(takeException(host).empty());
     }},
    {"glGetIntegerv: a null array", [](Host& host) {
         host.jvm().clearCalls();
         CALL(glGetIntegerv, GL_VIEWPORT, nullptr, 0);
         EXPECT(startsWith(takeException(host), "java/lang/NullPointerException"));
         EXPECT(!pinned(host.jvm()));
     }},
    {"glGetIntegerv: a negative offset", [](Host& host) {
         jintArray values = host.jvm().newIntArray(8);
         host.jvm().clearCalls();
         CALL(glGetIntegerv, GL_VIEWPORT, values, -1);
         EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: params"));
         EXPECT(!pinned(host.jvm()));
     }},
    {"glGetIntegerv: four values past the array's end", [](Host& host) {
         jintArray values = host.jvm().newIntArray(5);
         host.jvm().clearCalls();
         CALL(glGetIntegerv, GL_VIEWPORT, values, 2);
         EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: params"));
         EXPECT(!pinned(host.jvm()));
     }},
    {"glGetIntegerv: the JVM refuses the pin", [](Host& host) {
         jintArray values = host.jvm().newIntArray(4);
         host.jvm().failNextPin();
         CALL(glGetIntegerv, GL_VIEWPORT, values, 0);
         EXPECT(startsWith(takeException(host), "java/lang/OutOfMemoryError"));
         EXPECT_EQ(host.jvm().elementsAs<jint>(values)[2], jint{0});
     }},
    {"glGetString", [](Host& host) {
         const jstring version = CALL(glGetString, GL_VERSION);
         if (EXPECT(version != nullptr))
             EXPECT_EQ(host.jvm().text(version), std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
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
        for (const std::string& problem : host.jvm().problems()) fail(__FILE__, __LINE__, "JNI: " + problem);
        host.jvm().clearProblems();
    }
}

const Scenario scenarios[] = {
    {"arrays.natives", arrayNatives},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
