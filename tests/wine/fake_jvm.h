// The JVM side of the test host: a JNIEnv whose function table holds the JNI functions the
// library calls, served over the host's own objects, and a trap in every other slot that
// names the function and ends the process.
//
// It also holds the library to the JNI rules a real JVM would only punish by chance: no JNI
// call but pin/unpin inside a critical region, none but giving back (unpinning, releasing a
// UTF string) while an exception is pending, unpinning in reverse order with the address
// pinning gave and the mode 0, every pinned array and every UTF string given back. A pinned
// array is a copy with guard bytes around it (as a copying JVM would hand out), so GL writing
// past an array's end, or an unpin that loses GL's writes, shows. The region copies
// (Get/Set{Int,Float}ArrayRegion) check their region as a JVM does: one not inside the array
// throws ArrayIndexOutOfBoundsException and copies nothing. A component's AWT peer (its field
// "peer") and java.lang.Thread (currentThread, isAlive) are there for the context natives,
// and the global references they hold are counted.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace wine_test {

class FakeJvm {
public:
    FakeJvm();
    ~FakeJvm();
    FakeJvm(const FakeJvm&) = delete;
    FakeJvm& operator=(const FakeJvm&) = delete;

    JNIEnv* env() { return &env_; }

    // The class tavik/OpenGL and new instances of it, each with its long field "peer".
    jclass openGLClass();
    jobject newOpenGL();
    jlong peer(jobject openGL) const;
    void setPeer(jobject openGL, jlong value);

    jbyteArray newByteArray(jsize length);
    jintArray newIntArray(jsize length);
    jfloatArray newFloatArray(jsize length);
    // The elements of an array as the Java side sees them (outside any pin).
    void* elements(jarray array);
    template <class T>
    T* elementsAs(jarray array) {
        return static_cast<T*>(elements(array));
    }

    // A String from its modified UTF-8 bytes; the bytes of a String.
    jstring newString(const std::string& modifiedUtf8);
    std::string text(jstring string) const;

    // The exception the library left pending, as "java/lang/Foo: message", or "" for none.
    std::string pendingException() const;
    void clearException();

    // The next pin, or the next GetStringUTFChars, fails as an out-of-memory JVM's does.
    void failNextPin();
    void failNextUtfChars();

    // The global and weak global references the library holds.
    long globalReferences() const;

    // The JNI functions called since the last clearCalls(), in order.
    const std::vector<std::string>& calls() const;
    void clearCalls();

    // Broken JNI rules and resources still held (pins, UTF strings), one line each; and
    // forgetting the broken rules seen so far.
    std::vector<std::string> problems() const;
    void clearProblems();

    struct State;

private:
    JNIEnv env_{};
    State* state_;
};

}  // namespace wine_test
