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
// (Get/Set<Type>ArrayRegion) check their region as a JVM does: one not inside the array
// throws ArrayIndexOutOfBoundsException and copies nothing. A component's AWT peer (its field
// "peer") and java.lang.Thread (currentThread, isAlive) are there for the context natives,
// and the global references they hold are counted.
//
// For the generated commands: arrays of every primitive type with their region copies,
// String[] (GetObjectArrayElement, EnsureLocalCapacity), direct buffers (NewDirectByteBuffer,
// GetDirectBufferAddress), Strings from UTF-16 (NewString), and the Java side of a debug
// callback: a tavik/GLDebugMessageCallback whose `message` (CallVoidMethodV) records what it
// is called with, the JavaVM behind GetJavaVM (GetEnv, AttachCurrentThreadAsDaemon) that
// knows which threads are attached (the host's main thread, and those the library attached),
// and ExceptionDescribe. For the debug build: Thread.getName (the host's main thread is
// "main"), and tavik.DebugLog: its static note(level, text), which records the notes, and its
// CALLBACK, a GLDebugMessageCallback as above.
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

    // The class of that name, as FindClass gives it.
    jclass findClass(const char* name);

    jbooleanArray newBooleanArray(jsize length);
    jbyteArray newByteArray(jsize length);
    jshortArray newShortArray(jsize length);
    jintArray newIntArray(jsize length);
    jlongArray newLongArray(jsize length);
    jfloatArray newFloatArray(jsize length);
    jdoubleArray newDoubleArray(jsize length);
    // An Object[] of these elements (null ones too).
    jobjectArray newObjectArray(const std::vector<jobject>& elements);
    // The elements of an array as the Java side sees them (outside any pin).
    void* elements(jarray array);
    template <class T>
    T* elementsAs(jarray array) {
        return static_cast<T*>(elements(array));
    }

    // A direct ByteBuffer over `capacity` bytes at `address`, and a heap ByteBuffer (which has
    // no address). Whether `buffer` is a direct buffer, with its address and capacity.
    jobject newDirectBuffer(void* address, jlong capacity);
    jobject newHeapBuffer(jlong capacity);
    bool directBuffer(jobject buffer, void** address, jlong* capacity) const;

    // A String from its modified UTF-8 bytes; the bytes of a String.
    jstring newString(const std::string& modifiedUtf8);
    std::string text(jstring string) const;

    // The exception the library left pending, as "java/lang/Foo: message", or "" for none.
    std::string pendingException() const;
    void clearException();

    // The next pin, or the next GetStringUTFChars, fails as an out-of-memory JVM's does;
    // failUtfCharsAfter(n) lets n more succeed first.
    void failNextPin();
    void failNextUtfChars();
    void failUtfCharsAfter(int successes);

    // A tavik.GLDebugMessageCallback, and the calls of its `message`; with throwing(), each
    // call throws `exception` ("java/lang/Foo: message") after it is recorded.
    struct DebugMessage {
        jint source, type, id, severity;
        std::string text;
        unsigned long thread;   // the Windows thread id of the caller
        bool onAttachedThread;  // whether that thread was attached to the JVM then
    };
    jobject newDebugCallback();
    const std::vector<DebugMessage>& debugMessages(jobject callback) const;
    void throwing(jobject callback, const std::string& exception);

    // The exceptions ExceptionDescribe printed (and cleared), and the threads the library
    // attached with AttachCurrentThreadAsDaemon, by Windows thread id.
    const std::vector<std::string>& describedExceptions() const;
    // The debug build's notes to tavik.DebugLog ("LEVEL text"), and tavik.DebugLog.CALLBACK
    // (null until the library has read it).
    const std::vector<std::string>& notes() const;
    jobject libraryDebugCallback() const;
    const std::vector<unsigned long>& daemonThreads() const;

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
