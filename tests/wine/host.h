// The test host: runs tavik.dll as a Windows JVM would, under Wine.
//
// Scenarios are rows of tables spread over the scenario files; each scenario runs in a
// process of its own (the library keeps process-wide state), so a crash, a JNI trap or a hang
// fails that scenario alone. Inside a scenario, `host` reaches the library's natives by their
// exported names, typed by the generated JNI header, with the host's JNI environment:
//
//     CALL(glClearColor, 0.f, 0.f, 1.f, 1.f);      // a static native: receiver is the class
//     jlong dc = CALL(init, canvas.component(), 8, 8, 8, 24, 8, 0);   // instance: the object
//
// A native that the library does not export fails the scenario with its name.
#pragma once

#include "tests/wine/fake_jvm.h"
#include "tests/wine/test_jawt.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <jni.h>
#include <windows.h>

#include "tavik_OpenGL.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

namespace wine_test {

class Host;

struct Scenario {
    const char* name;
    void (*run)(Host& host);
};

int addScenarios(const Scenario* begin, const Scenario* end);
#define WINE_TEST_SCENARIOS(table) \
  static const int table##Added = ::wine_test::addScenarios(std::begin(table), std::end(table))

// A failed expectation: reported with the row being run, and the scenario fails.
void fail(const char* file, int line, const std::string& message);
std::string format(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

#define EXPECT(condition) \
  ((condition) ? true : (::wine_test::fail(__FILE__, __LINE__, "expected " #condition), false))
#define EXPECT_EQ(actual, expected)                                                                    \
  do {                                                                                                 \
    const auto actual_ = (actual);                                                                     \
    const auto expected_ = (expected);                                                                 \
    if (!(actual_ == expected_))                                                                       \
      ::wine_test::fail(__FILE__, __LINE__,                                                            \
                        std::string(#actual " is ") + ::wine_test::describe(actual_) + ", expected " + \
                            ::wine_test::describe(expected_));                                         \
  } while (0)

// A value for messages.
template <class T>
std::string describe(T value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + value + "\"";
    } else if constexpr (std::is_pointer_v<T>) {
        return format("%p", static_cast<const void*>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return format("%.9g", static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return format("%lld (0x%llx)", static_cast<long long>(value), static_cast<unsigned long long>(value));
    } else {
        return format("%llu (0x%llx)", static_cast<unsigned long long>(value),
                      static_cast<unsigned long long>(value));
    }
}

// The receiver of a native: the class for static natives, the OpenGL object for instance ones.
struct Receiver {
    jclass type;
    jobject object;
    operator jclass() const { return type; }
    operator jobject() const { return object; }
};

#define NATIVE(name) (host.native<decltype(&Java_tavik_OpenGL_##name)>("Java_tavik_OpenGL_" #name))
#define CALL(name, ...) NATIVE(name)(host.env(), host.receiver(), ##__VA_ARGS__)
#define CALL_ON(object, name, ...) \
  NATIVE(name)(host.env(), ::wine_test::Receiver{host.jvm().openGLClass(), (object)}, ##__VA_ARGS__)

// A real top-level window of the host, standing for an AWT component. Hidden unless asked:
// GL draws into a hidden window's buffers alike, but only a shown window has a front buffer
// that reads back after a swap (and destroying a shown window under Wine without a window
// manager waits two seconds for the unmap).
class TestWindow {
public:
    enum Visibility { hidden, shown };
    explicit TestWindow(Visibility visibility = hidden, int width = 64, int height = 64);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND window() const { return component_.window; }
    // The component's jobject for natives and the test jawt.dll.
    jobject component() { return reinterpret_cast<jobject>(&component_); }
    void setSurface(Surface behaviour) { component_.surface = behaviour; }
    // Takes the window away as AWT's removeNotify does: the component's peer goes first, then
    // the window. setPeerGone does only the first step.
    void destroy();
    void setPeerGone() { component_.peer = nullptr; }

private:
    AwtPeer peer_;
    TestComponent component_;
    HANDLE screen_ = nullptr;  // held while a shown window lives
};

// A classic WGL context that the host makes itself on a window of its own, current on the
// calling thread while it lives: for natives that only need some current context.
class ClassicContext {
public:
    ClassicContext();
    ~ClassicContext();
    ClassicContext(const ClassicContext&) = delete;
    ClassicContext& operator=(const ClassicContext&) = delete;
    bool ok() const { return context_ != nullptr; }
    HDC dc() const { return dc_; }

private:
    TestWindow window_;
    HDC dc_ = nullptr;
    HGLRC context_ = nullptr;
};

// The RGBA pixel at (x, y) of the current read buffer, as 0xAABBGGRR.
std::uint32_t readPixel(int x, int y);

// Points the import-table entry through which `module` calls `function` of `dll` at
// `replacement` while the hook lives, so that the host sees (and may hold) the library's calls
// of a system function; original() is the function the entry named before. ok() is false when
// the module imports no such function.
class ImportHook {
public:
    ImportHook(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;
    bool ok() const { return slot_ != nullptr; }
    template <class F>
    F original() const {
        return reinterpret_cast<F>(original_);
    }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

class Host {
public:
    Host(FakeJvm& jvm, HMODULE library, JawtState* jawt)
        : jvm_(jvm), library_(library), jawt_(jawt), receiver_{jvm.openGLClass(), jvm.newOpenGL()} {}

    FakeJvm& jvm() { return jvm_; }
    JNIEnv* env() { return jvm_.env(); }
    Receiver receiver() const { return receiver_; }
    jobject openGL() const { return receiver_.object; }
    HMODULE library() const { return library_; }
    JawtState& jawt() { return *jawt_; }

    // The export `name` of the library as the function type F; a missing export fails the
    // scenario at once.
    template <class F>
    F native(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(exported(name)));
    }

    // Names the row a table-driven scenario is running, for the failure messages.
    void row(const std::string& name);

private:
    FARPROC exported(const char* name);

    FakeJvm& jvm_;
    HMODULE library_;
    JawtState* jawt_;
    Receiver receiver_;
};

// For the rows of a table: the exception a native left pending ("java/lang/Foo: message", or ""
// for none), cleared; the broken JNI rules seen so far, failed for the row being run and
// forgotten; a new int[] whose every element is `fill`.
std::string takeException(Host& host);
void checkJni(Host& host);
jintArray filledInts(Host& host, jsize length, jint fill);

// A context that `init` made on a canvas of the host, attached to this thread, and released at
// the end: the library's entry-point table is filled.
class CanvasContext {
public:
    explicit CanvasContext(Host& host) : host_(host) {
        dc_ = CALL(init, canvas_.component(), 8, 8, 8, 24, 8, 0);
        attached_ = dc_ != 0 && CALL(attachPeer) == JNI_TRUE;
    }
    ~CanvasContext() {
        Host& host = host_;
        CALL(release);
    }
    CanvasContext(const CanvasContext&) = delete;
    CanvasContext& operator=(const CanvasContext&) = delete;
    bool ok() const { return attached_; }

private:
    Host& host_;
    TestWindow canvas_;
    jlong dc_ = 0;
    bool attached_ = false;
};

}  // namespace wine_test
