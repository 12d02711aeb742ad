/*
 * Plays the Java VM for a library under test: it offers JNI and JavaVM function tables whose
 * entries work on plain C++ objects instead of a Java heap. Each reference the library holds is
 * the address of a tagged struct owned by the one State, so it stays valid until the FakeJvm is
 * destroyed. A JNI call is logged and checked by State::enter, its arguments are checked by tag,
 * and then it acts. Misuse that can be survived is collected for problems(), and anything else
 * ends the process. The constructor puts a trap in every table slot before installing the
 * functions on offer.
 */
#include "tests/wine/fake_jvm.h"

#include "jni_slot_names.h"  // generated from jni.h: jniSlotNames[], one per table slot
#include "tests/wine/test_jawt.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace wine_test {
namespace {

// The tag comes first in this and the other object structs, because tagOf and getObjectClass read
// the first four bytes of an object before they know its type. A new kind of object needs its own
// tag in the same place.
struct Class {
    std::uint32_t tag = classTag;
    // In JNI form with slashes, as in "java/lang/Thread", since it is compared with the names
    // given to FindClass.
    std::string name;
};

struct Instance {
    std::uint32_t tag = instanceTag;
    // Not owned: it points into State::classes, which keeps every class until the end.
    Class* type = nullptr;
    // The value of the Java field "peer", read and written through GetLongField and SetLongField,
    // or by the host through peer() and setPeer().
    jlong peer = 0;
};

// Tags of the objects only the fake JVM makes (the others are shared with the test jawt.dll).
constexpr std::uint32_t objectArrayTag = 0x4f415252;  // "OARR"
constexpr std::uint32_t bufferTag = 0x42554646;       // "BUFF"
constexpr std::uint32_t callbackTag = 0x43414c4c;     // "CALL"

struct Array {
    std::uint32_t tag = arrayTag;
    char type = 'B';  // the element type's signature letter: Z, B, S, I, J, F or D
    std::size_t elementSize = 1;
    // Counted in elements, whereas data holds length * elementSize bytes: an int array of length 3
    // has 12 bytes.
    jsize length = 0;
    std::vector<unsigned char> data;
};

struct ObjectArray {
    std::uint32_t tag = objectArrayTag;
    std::vector<jobject> elements;
};

// A java.nio.ByteBuffer: direct over memory of the host's, or on the heap (no address).
struct Buffer {
    std::uint32_t tag = bufferTag;
    bool direct = true;
    void* address = nullptr;
    jlong capacity = 0;
};

// A tavik.GLDebugMessageCallback.
struct DebugCallbackObject {
    std::uint32_t tag = callbackTag;
    std::vector<FakeJvm::DebugMessage> messages;
    std::string throws;  // "java/lang/Foo: message", or "" for none
};

struct String {
    std::uint32_t tag = stringTag;
    std::string bytes;
};

// A java.lang.Thread: the host's thread it stands for, alive while that thread runs.
struct JavaThread {
    std::uint32_t tag = threadTag;
    DWORD id = 0;
    // Opened by currentThread with the SYNCHRONIZE right, which is what waiting on it needs, and
    // closed in ~FakeJvm.
    HANDLE handle = nullptr;
};

// Guard bytes around every pinned copy.
constexpr std::size_t guardSize = 64;
// A nonzero pattern, so that stray zeros written beside an array are noticed as well. A stray
// write of this very value cannot be told from an untouched guard.
constexpr unsigned char guardByte = 0xA5;

// The fields and methods there are: their addresses are the jfieldIDs and jmethodIDs.
char peerField;            // tavik.OpenGL.peer
char componentPeerField;   // java.awt.Component.peer
char isLightweightMethod;  // java.awt.Component.isLightweight
char currentThreadMethod;  // java.lang.Thread.currentThread
char isAliveMethod;        // java.lang.Thread.isAlive
char debugMessageMethod;   // tavik.GLDebugMessageCallback.message
char threadNameMethod;     // java.lang.Thread.getName
char debugNoteMethod;      // tavik.DebugLog.note (the debug build's notes)
char debugCallbackField;   // tavik.DebugLog.CALLBACK (the debug build's own debug callback)

// For calls after which no sensible answer is possible: it prints the message and ends the whole
// process, so callers need no code for what follows. Both streams are flushed by hand, because
// ExitProcess does not go through the C runtime's normal exit.
[[noreturn]] void fatal(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fprintf(stderr, "fake JVM: ");
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    va_end(args);
    std::fflush(stderr);
    std::fflush(stdout);
    ExitProcess(70);
}

// The table is treated as an array of pointers, its reserved slots included. The assertion below
// keeps the generated names in step with the jni.h being compiled against, as a missing name would
// make traps report the wrong function.
constexpr std::size_t slotCount = sizeof(JNINativeInterface_) / sizeof(void*);
static_assert(sizeof(jniSlotNames) / sizeof(jniSlotNames[0]) == slotCount,
              "one name per slot of the JNI function table");

// One function is instantiated per slot, which is how a trap knows its own number and name without
// looking at any argument. It never returns, so it does not matter that its signature differs from
// that of the function whose slot it fills.
template <std::size_t N>
void JNICALL trap() {
    fatal("the library called JNI %s (slot %u), which the test host does not offer", jniSlotNames[N],
          static_cast<unsigned>(N));
}

// Overwrites the whole table, so it must run before the real functions are installed. The pointers
// are built in a local array in slot order and copied over in one go, which relies on the size
// check below.
template <std::size_t... N>
void fillWithTraps(JNINativeInterface_& table, std::index_sequence<N...>) {
    using Slot = void(JNICALL*)();
    Slot slots[] = {&trap<N>...};
    static_assert(sizeof slots == sizeof table, "the table is a row of function pointers");
    std::memcpy(&table, slots, sizeof slots);
}

// The same for the JavaVM's function table.
const char* const invokeSlotNames[] = {
    "reserved0",           "reserved1",           "reserved2", "DestroyJavaVM",
    "AttachCurrentThread", "DetachCurrentThread", "GetEnv",    "AttachCurrentThreadAsDaemon",
};
constexpr std::size_t invokeSlotCount = sizeof(JNIInvokeInterface_) / sizeof(void*);
static_assert(sizeof(invokeSlotNames) / sizeof(invokeSlotNames[0]) == invokeSlotCount,
              "one name per slot of the JavaVM's function table");

// The counterpart of trap for the JavaVM. DetachCurrentThread and DestroyJavaVM stay trapped, so a
// thread once attached remains so for the life of the fake JVM.
template <std::size_t N>
void JNICALL invokeTrap() {
    fatal("the library called JavaVM %s (slot %u), which the test host does not offer", invokeSlotNames[N],
          static_cast<unsigned>(N));
}

template <std::size_t... N>
void fillWithInvokeTraps(JNIInvokeInterface_& table, std::index_sequence<N...>) {
    using Slot = void(JNICALL*)();
    Slot slots[] = {&invokeTrap<N>...};
    static_assert(sizeof slots == sizeof table, "the table is a row of function pointers");
    std::memcpy(&table, slots, sizeof slots);
}

constexpr std::size_t elementSizeOf(char type) {
    return type == 'J' || type == 'D' ? 8 : type == 'I' || type == 'F' ? 4 : type == 'S' ? 2 : 1;
}

}  // namespace

// Everything the fake JVM knows, shared by the JNI functions through the global jvm and by the
// host through FakeJvm's members. It lives on the heap, so the addresses of the tables and of vm
// stay fixed.
struct FakeJvm::State {
    JNINativeInterface_ table{};
    JNIInvokeInterface_ invokeTable{};
    JavaVM vm{};
    // Points at the FakeJvm's own env_, and the same JNIEnv is handed to every attached thread.
    JNIEnv* env = nullptr;
    // The objects are held by unique_ptr because their addresses serve as JNI references: the
    // vectors may grow and move the pointers, but the objects stay where they are. Nothing is
    // removed from these lists before the end, so deleting a reference never frees an object.
    std::vector<std::unique_ptr<Class>> classes;
    std::vector<std::unique_ptr<Instance>> instances;
    std::vector<std::unique_ptr<Array>> arrays;
    std::vector<std::unique_ptr<ObjectArray>> objectArrays;
    std::vector<std::unique_ptr<Buffer>> buffers;
    std::vector<std::unique_ptr<DebugCallbackObject>> callbacks;
    std::vector<std::unique_ptr<String>> strings;
    std::vector<std::unique_ptr<JavaThread>> threads;
    Class* openGL = nullptr;
    long globalReferences = 0;  // NewGlobalRef and NewWeakGlobalRef minus their deletions

    // One outstanding GetPrimitiveArrayCritical. The library is given the address just behind the
    // front guard, that is block.data() + guardSize, and the same sum identifies the pin on
    // release.
    struct Pin {
        Array* array;
        std::vector<unsigned char> block;  // guard, copy of the elements, guard
    };
    // In the order of pinning, with the latest last. While this is not empty, enter reports any
    // call that is not allowed in a critical region.
    std::vector<Pin> pins;
    // Copies given out by GetStringUTFChars and not yet released, each with the String it came
    // from. What is left here is reported by problems().
    std::vector<std::pair<String*, std::unique_ptr<char[]>>> utfChars;

    // The thread that constructs the FakeJvm, so that must be the thread from which the host makes
    // its ordinary JNI calls.
    DWORD mainThread = GetCurrentThreadId();  // attached from the start
    std::vector<unsigned long> daemonThreads;
    std::vector<std::string> described;
    std::vector<std::string> notes;                  // "LEVEL text", as tavik.DebugLog.note got them
    DebugCallbackObject* libraryCallback = nullptr;  // tavik.DebugLog.CALLBACK, made when first read

    std::vector<std::string> calls;
    std::vector<std::string> problems;
    // The pending exception as "java/lang/Foo: message". Empty means that none is pending, and
    // even an exception without a message is not empty, because the colon is there.
    std::string pending;
    // Good for one failure: the next GetPrimitiveArrayCritical clears it and throws.
    bool failNextPin = false;
    int utfCharsBeforeFailing = -1;  // successes left before GetStringUTFChars fails; -1: none fails

    bool attached(DWORD thread) const {
        return thread == mainThread ||
               std::find(daemonThreads.begin(), daemonThreads.end(), thread) != daemonThreads.end();
    }

    // Records a breach of the JNI rules and lets the call go on, so that one scenario can gather
    // several. Text that does not fit the 256-byte line is cut off.
    void problem(const char* format, ...) {
        char line[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        problems.emplace_back(line);
    }

    // Every JNI function starts here: the call is logged, only pinning and unpinning may
    // happen while an array is pinned, and only giving back (unpinning, releasing a UTF
    // string) while an exception is pending.
    enum Allowed { inNoRegion = 0, whilePinned = 1, whilePending = 2 };
    // The flags in allowed lift one rule each and can be combined: ReleasePrimitiveArrayCritical
    // passes both, 1 | 2 = 3, and is accepted with an array pinned and an exception pending. A
    // call that breaks both rules yields two problems, and it is logged and carried out all the
    // same.
    void enter(const char* function, int allowed = inNoRegion) {
        calls.emplace_back(function);
        if (!pins.empty() && !(allowed & whilePinned))
            problem("%s called inside a critical region (%u array(s) pinned)", function,
                    static_cast<unsigned>(pins.size()));
        if (!pending.empty() && !(allowed & whilePending))
            problem("%s called while %s is pending", function, pending.c_str());
    }

    // Finds the class or makes it on first use, so a name always gives the same object and classes
    // may be compared by address. A name unknown until now does not fail as it would in a real
    // JVM.
    Class* classNamed(const char* name) {
        for (auto& c : classes)
            if (c->name == name) return c.get();
        classes.push_back(std::make_unique<Class>());
        classes.back()->name = name;
        return classes.back().get();
    }

    // The newer exception replaces the pending one, and the problem line keeps the name of the one
    // that was lost. A null message is stored as an empty one.
    void throwNew(const char* type, const char* message) {
        if (!pending.empty()) problem("%s thrown while %s is pending", type, pending.c_str());
        pending = std::string(type) + ": " + (message ? message : "");
    }
};

namespace {

// The table functions find their state here and ignore their JNIEnv argument. It is set by the
// constructor and cleared by the destructor, so no JNI call may come before or after those.
FakeJvm::State* jvm;  // the process's one fake JVM

// Turns a JNI reference back into the struct behind it, and ends the process on null or on a wrong
// tag. The tag is read through the pointer, so a reference that points at no live object cannot be
// recognised reliably. The function name is there only for the message.
template <class T>
T* as(const void* object, std::uint32_t tag, const char* function, const char* what) {
    if (object == nullptr) fatal("%s given a null %s", function, what);
    auto* typed = static_cast<T*>(const_cast<void*>(object));
    if (typed->tag != tag) fatal("%s given %p, which is not a %s", function, object, what);
    return typed;
}

Instance* instanceOf(jobject object, const char* function) {
    return as<Instance>(object, instanceTag, function, "object of tavik/OpenGL");
}
Array* arrayOf(jarray array, const char* function) {
    return as<Array>(array, arrayTag, function, "primitive array");
}
ObjectArray* objectArrayOf(jarray array, const char* function) {
    return as<ObjectArray>(array, objectArrayTag, function, "Object[]");
}
// For callers that accept several kinds of object: they look at the tag first and cast afterwards.
// Null still ends the process.
std::uint32_t tagOf(const void* object, const char* function) {
    if (object == nullptr) fatal("%s given null", function);
    return *static_cast<const std::uint32_t*>(object);
}
String* stringOf(jstring string, const char* function) {
    return as<String>(string, stringTag, function, "String");
}
Class* classOf(jclass type, const char* function) { return as<Class>(type, classTag, function, "class"); }

// --- the JNI functions the library may call ------------------------------------------

jclass JNICALL findClass(JNIEnv*, const char* name) {
    jvm->enter("FindClass");
    if (name == nullptr) fatal("FindClass(null)");
    return reinterpret_cast<jclass>(jvm->classNamed(name));
}

jint JNICALL throwNew(JNIEnv*, jclass type, const char* message) {
    jvm->enter("ThrowNew", FakeJvm::State::whilePending);  // State::throwNew names that case
    jvm->throwNew(classOf(type, "ThrowNew")->name.c_str(), message);
    return 0;
}

// Only threads and tavik/OpenGL objects have a class to give. A null skips the tag test and is
// stopped by instanceOf, as is every other kind of object.
jclass JNICALL getObjectClass(JNIEnv*, jobject object) {
    jvm->enter("GetObjectClass");
    if (object && *static_cast<const std::uint32_t*>(static_cast<const void*>(object)) == threadTag)
        return reinterpret_cast<jclass>(jvm->classNamed("java/lang/Thread"));
    return reinterpret_cast<jclass>(instanceOf(object, "GetObjectClass")->type);
}

// Names and signatures come from the library and may be null, which matches nothing.
bool named(const char* given, const char* expected) { return given && std::strcmp(given, expected) == 0; }

// A lookup succeeds only when class, name and signature all match, as in a real JVM, so a typing
// error in a signature shows up here. The ID is the address of a marker variable, which is never
// read; it only has to be unique for the call functions to compare.
jmethodID JNICALL getMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetMethodID");
    Class* c = classOf(type, "GetMethodID");
    if (c->name == "tavik/GLDebugMessageCallback" && named(name, "message") &&
        named(signature, "(IIIILjava/lang/String;)V"))
        return reinterpret_cast<jmethodID>(&debugMessageMethod);
    if (c->name == "java/awt/Component" && named(name, "isLightweight") && named(signature, "()Z"))
        return reinterpret_cast<jmethodID>(&isLightweightMethod);
    if (c->name == "java/lang/Thread" && named(name, "isAlive") && named(signature, "()Z"))
        return reinterpret_cast<jmethodID>(&isAliveMethod);
    if (c->name == "java/lang/Thread" && named(name, "getName") && named(signature, "()Ljava/lang/String;"))
        return reinterpret_cast<jmethodID>(&threadNameMethod);
    // A failed lookup leaves an exception pending besides returning null, so enter reports the
    // library if it carries on without handling it.
    jvm->throwNew("java/lang/NoSuchMethodError", name);
    return nullptr;
}

// Kept apart from GetMethodID so that asking for a static method through the wrong function fails.
jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetStaticMethodID");
    Class* c = classOf(type, "GetStaticMethodID");
    if (c->name == "java/lang/Thread" && named(name, "currentThread") &&
        named(signature, "()Ljava/lang/Thread;"))
        return reinterpret_cast<jmethodID>(&currentThreadMethod);
    if (c->name == "tavik/DebugLog" && named(name, "note") &&
        named(signature, "(Ljava/lang/String;Ljava/lang/String;)V"))
        return reinterpret_cast<jmethodID>(&debugNoteMethod);
    jvm->throwNew("java/lang/NoSuchMethodError", name);
    return nullptr;
}

jobject currentThread(const char* function, jmethodID method);

// The variant that takes its arguments in a jvalue array. The V variant below is the one reached
// by the variadic C++ wrapper env->CallStaticObjectMethod(...); both end in currentThread.
jobject JNICALL callStaticObjectMethodA(JNIEnv*, jclass, jmethodID method, const jvalue*) {
    jvm->enter("CallStaticObjectMethodA");
    return currentThread("CallStaticObjectMethodA", method);
}

jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass, jmethodID method, va_list) {
    jvm->enter("CallStaticObjectMethodV");
    return currentThread("CallStaticObjectMethodV", method);
}

// Thread.getName(): "main" for the host's main thread, "Thread-<id>" for the others.
jobject JNICALL callObjectMethodV(JNIEnv*, jobject object, jmethodID method, va_list) {
    jvm->enter("CallObjectMethodV");
    if (method != reinterpret_cast<jmethodID>(&threadNameMethod))
        fatal("CallObjectMethodV given an unknown method");
    auto* thread = as<JavaThread>(object, threadTag, "CallObjectMethodV", "Thread");
    jvm->strings.push_back(std::make_unique<String>());
    // Each call makes a new String, so two names of the same thread are equal in text but not the
    // same object.
    jvm->strings.back()->bytes =
        thread->id == jvm->mainThread ? std::string("main") : "Thread-" + std::to_string(thread->id);
    return reinterpret_cast<jobject>(jvm->strings.back().get());
}

// tavik.DebugLog.note(level, text): recorded as "LEVEL text".
void JNICALL callStaticVoidMethodV(JNIEnv*, jclass, jmethodID method, va_list args) {
    jvm->enter("CallStaticVoidMethodV");
    if (method != reinterpret_cast<jmethodID>(&debugNoteMethod))
        fatal("CallStaticVoidMethodV given an unknown method");
    // The two va_arg reads must stay in separate statements in this order, as each one takes the
    // next argument of the call.
    const std::string level = stringOf(va_arg(args, jstring), "CallStaticVoidMethodV")->bytes;
    const std::string text = stringOf(va_arg(args, jstring), "CallStaticVoidMethodV")->bytes;
    jvm->notes.push_back(level + " " + text);
}

jfieldID JNICALL getStaticFieldID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetStaticFieldID");
    Class* c = classOf(type, "GetStaticFieldID");
    if (c->name == "tavik/DebugLog" && named(name, "CALLBACK") && named(signature, "Ltavik/DebugLog;"))
        return reinterpret_cast<jfieldID>(&debugCallbackField);
    jvm->throwNew("java/lang/NoSuchFieldError", name);
    return nullptr;
}

// tavik.DebugLog.CALLBACK: a GLDebugMessageCallback that records what it is called with.
jobject JNICALL getStaticObjectField(JNIEnv*, jclass, jfieldID field) {
    jvm->enter("GetStaticObjectField");
    if (field != reinterpret_cast<jfieldID>(&debugCallbackField))
        fatal("GetStaticObjectField given an unknown field");
    // Made once and kept, so that repeated reads of the field give the same object, as a static
    // final field would.
    if (jvm->libraryCallback == nullptr) {
        jvm->callbacks.push_back(std::make_unique<DebugCallbackObject>());
        jvm->libraryCallback = jvm->callbacks.back().get();
    }
    return reinterpret_cast<jobject>(jvm->libraryCallback);
}

// Thread.currentThread(): the calling thread's Thread, made on its first call.
jobject currentThread(const char* function, jmethodID method) {
    // The only static object method on offer, so any other ID means that the library mixed up its
    // IDs.
    if (method != reinterpret_cast<jmethodID>(&currentThreadMethod))
        fatal("%s given an unknown method", function);
    const DWORD id = GetCurrentThreadId();
    // A thread's handle becomes signalled when the thread ends, so WAIT_TIMEOUT with a wait of 0
    // means that it still runs. Checking the ID alone would not do, since Windows may use the ID
    // of a finished thread again; in that case a new Thread object is made and the old one goes on
    // answering that it is dead.
    for (auto& t : jvm->threads)
        if (t->id == id && WaitForSingleObject(t->handle, 0) == WAIT_TIMEOUT)
            return reinterpret_cast<jobject>(t.get());
    jvm->threads.push_back(std::make_unique<JavaThread>());
    JavaThread& thread = *jvm->threads.back();
    thread.id = id;
    // A real handle is needed because other threads may wait on it later; the pseudo handle from
    // GetCurrentThread would mean whichever thread uses it.
    thread.handle = OpenThread(SYNCHRONIZE, FALSE, id);
    if (thread.handle == nullptr) fatal("OpenThread of the calling thread failed");
    return reinterpret_cast<jobject>(&thread);
}

// Every component of the host has a window of its own: none is lightweight. A Thread is
// alive while the host's thread runs.
jboolean JNICALL callBooleanMethodA(JNIEnv*, jobject object, jmethodID method, const jvalue*) {
    jvm->enter("CallBooleanMethodA");
    if (method == reinterpret_cast<jmethodID>(&isAliveMethod)) {
        auto* thread = as<JavaThread>(object, threadTag, "CallBooleanMethodA", "Thread");
        return WaitForSingleObject(thread->handle, 0) == WAIT_TIMEOUT ? JNI_TRUE : JNI_FALSE;
    }
    if (method != reinterpret_cast<jmethodID>(&isLightweightMethod))
        fatal("CallBooleanMethodA given an unknown method");
    // Called only for its check that the object really is a component; the answer does not depend
    // on which one.
    as<TestComponent>(object, componentTag, "CallBooleanMethodA", "component");
    return JNI_FALSE;
}

// References: the objects themselves. Global and weak ones are counted, so that a scenario
// can see every one given back; deleting one is allowed while an exception is pending.
jobject countedReference(const char* function, jobject object, long change) {
    // A negative change marks a deletion, and only deletions are let through while an exception is
    // pending.
    jvm->enter(function, change < 0 ? FakeJvm::State::whilePending : FakeJvm::State::inNoRegion);
    // Null is passed through uncounted in both directions, so deleting a null reference does not
    // upset the balance. Creating a global and a weak reference and deleting both goes 0, 1, 2, 1,
    // 0.
    if (object) jvm->globalReferences += change;
    return object;
}
jobject JNICALL newGlobalRef(JNIEnv*, jobject object) { return countedReference("NewGlobalRef", object, 1); }
void JNICALL deleteGlobalRef(JNIEnv*, jobject object) { countedReference("DeleteGlobalRef", object, -1); }
jweak JNICALL newWeakGlobalRef(JNIEnv*, jobject object) {
    return countedReference("NewWeakGlobalRef", object, 1);
}
void JNICALL deleteWeakGlobalRef(JNIEnv*, jweak object) {
    countedReference("DeleteWeakGlobalRef", object, -1);
}
// Local references are not counted and nothing is freed when they are deleted; the calls only
// appear in the log.
jobject JNICALL newLocalRef(JNIEnv*, jobject object) {
    jvm->enter("NewLocalRef");
    return object;
}
void JNICALL deleteLocalRef(JNIEnv*, jobject) { jvm->enter("DeleteLocalRef", FakeJvm::State::whilePending); }
// Comparing addresses is enough, because every reference to an object is the object's own address.
jboolean JNICALL isSameObject(JNIEnv*, jobject a, jobject b) {
    jvm->enter("IsSameObject");
    return a == b ? JNI_TRUE : JNI_FALSE;
}

// Allowed while an exception is pending, but not while an array is pinned: the library must check
// before pinning or after the release.
jboolean JNICALL exceptionCheck(JNIEnv*) {
    jvm->enter("ExceptionCheck", FakeJvm::State::whilePending);
    return jvm->pending.empty() ? JNI_FALSE : JNI_TRUE;
}

// Clears silently, whereas exceptionDescribe records the exception first.
void JNICALL exceptionClear(JNIEnv*) {
    jvm->enter("ExceptionClear", FakeJvm::State::whilePending);
    jvm->pending.clear();
}

jfieldID JNICALL getFieldID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetFieldID");
    Class* c = classOf(type, "GetFieldID");
    // The class is compared by address, which works because classNamed gives one object per name.
    // The other field called "peer" belongs to java/awt/Component and has an object signature, so
    // the two cannot be confused.
    if (c == jvm->openGL && named(name, "peer") && named(signature, "J"))
        return reinterpret_cast<jfieldID>(&peerField);
    if (c->name == "java/awt/Component" && named(name, "peer") &&
        named(signature, "Ljava/awt/peer/ComponentPeer;"))
        return reinterpret_cast<jfieldID>(&componentPeerField);
    jvm->throwNew("java/lang/NoSuchFieldError", name);
    return nullptr;
}

// A component's AWT peer: there while it has its window.
jobject JNICALL getObjectField(JNIEnv*, jobject object, jfieldID field) {
    jvm->enter("GetObjectField");
    if (field != reinterpret_cast<jfieldID>(&componentPeerField))
        fatal("GetObjectField given an unknown field");
    return reinterpret_cast<jobject>(
        as<TestComponent>(object, componentTag, "GetObjectField", "component")->peer);
}

// The common check of both peer accessors: the object must be a tavik/OpenGL and the ID the one
// that getFieldID gave for its "peer".
Instance* peerHolder(jobject object, jfieldID field, const char* function) {
    Instance* instance = instanceOf(object, function);
    if (field != reinterpret_cast<jfieldID>(&peerField)) fatal("%s given an unknown field", function);
    return instance;
}

jlong JNICALL getLongField(JNIEnv*, jobject object, jfieldID field) {
    jvm->enter("GetLongField");
    return peerHolder(object, field, "GetLongField")->peer;
}

void JNICALL setLongField(JNIEnv*, jobject object, jfieldID field, jlong value) {
    jvm->enter("SetLongField");
    peerHolder(object, field, "SetLongField")->peer = value;
}

jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
    jvm->enter("GetArrayLength");
    // Object arrays keep their length in the vector and primitive arrays in a field, so the tag
    // decides which struct is read. Any other kind of object ends the process in arrayOf.
    if (tagOf(array, "GetArrayLength") == objectArrayTag)
        return static_cast<jsize>(objectArrayOf(array, "GetArrayLength")->elements.size());
    return arrayOf(array, "GetArrayLength")->length;
}

jobject JNICALL getObjectArrayElement(JNIEnv*, jobjectArray array, jsize index) {
    jvm->enter("GetObjectArrayElement");
    ObjectArray* a = objectArrayOf(array, "GetObjectArrayElement");
    // The index is tested for being negative first, since the cast to size_t would turn -1 into a
    // huge number. For an array of 2 the valid indices are 0 and 1, and index 2 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= a->elements.size()) {
        char message[64];
        std::snprintf(message, sizeof message, "Index %ld out of bounds for length %u",
                      static_cast<long>(index), static_cast<unsigned>(a->elements.size()));
        jvm->throwNew("java/lang/ArrayIndexOutOfBoundsException", message);
        return nullptr;
    }
    return a->elements[static_cast<std::size_t>(index)];
}

jint JNICALL ensureLocalCapacity(JNIEnv*, jint capacity) {
    jvm->enter("EnsureLocalCapacity");
    // There is no limit on local references here, so a negative capacity is the only misuse to
    // report, and the answer is JNI_OK even then.
    if (capacity < 0) jvm->problem("EnsureLocalCapacity(%ld)", static_cast<long>(capacity));
    return JNI_OK;
}

// Always gives a guarded copy and never the array's own memory, so writes become visible in the
// array only at the release. Several arrays, or one array several times, may be pinned at once,
// each pin with a copy of its own.
void* JNICALL getPrimitiveArrayCritical(JNIEnv*, jarray array, jboolean* isCopy) {
    jvm->enter("GetPrimitiveArrayCritical", FakeJvm::State::whilePinned);
    Array* a = arrayOf(array, "GetPrimitiveArrayCritical");
    // Tested before anything is pinned, so a refused call leaves nothing for the library to
    // release.
    if (jvm->failNextPin) {
        jvm->failNextPin = false;
        jvm->throwNew("java/lang/OutOfMemoryError", "pinning refused by the test");
        return nullptr;
    }
    // The block is filled entirely with the guard byte and the elements are then copied into its
    // middle. An array of 12 bytes gets a block of 64 + 12 + 64 = 140 bytes, with the elements at
    // offset 64.
    FakeJvm::State::Pin pin{a, std::vector<unsigned char>(a->data.size() + 2 * guardSize, guardByte)};
    std::copy(a->data.begin(), a->data.end(), pin.block.begin() + guardSize);
    // Taken before the move below and still valid after it, because moving a vector hands over its
    // heap memory without relocating it. For the same reason the address survives a growing pins
    // list.
    void* elements = pin.block.data() + guardSize;
    jvm->pins.push_back(std::move(pin));
    if (isCopy) *isCopy = JNI_TRUE;
    return elements;
}

// Finds the pin, checks order, mode and guards, copies the elements back and drops the pin. It is
// accepted while an exception is pending, since cleaning up must be possible on error paths.
void JNICALL releasePrimitiveArrayCritical(JNIEnv*, jarray array, void* elements, jint mode) {
    jvm->enter("ReleasePrimitiveArrayCritical", FakeJvm::State::whilePinned | FakeJvm::State::whilePending);
    Array* a = arrayOf(array, "ReleasePrimitiveArrayCritical");
    auto& pins = jvm->pins;
    // Both the array and the address must match, which tells apart several pins of one array and
    // catches pointers swapped between two arrays.
    auto it = std::find_if(pins.begin(), pins.end(), [&](const FakeJvm::State::Pin& p) {
        return p.array == a && p.block.data() + guardSize == elements;
    });
    if (it == pins.end()) {
        jvm->problem(
            "ReleasePrimitiveArrayCritical with %p, which pinning did not give for "
            "this array",
            elements);
        return;
    }
    // Only the last pin may go first: after pinning A and then B, releasing A while B is still
    // held is reported. The release is carried out nevertheless.
    if (it + 1 != pins.end()) jvm->problem("arrays unpinned out of the reverse order of pinning");
    // Mode 0, which copies back and frees, is the only one accepted without a report. The other
    // modes still take effect below as JNI defines them.
    if (mode != 0)
        jvm->problem("ReleasePrimitiveArrayCritical with mode %ld, not 0", static_cast<long>(mode));
    const std::size_t bytes = a->data.size();
    const unsigned char* block = it->block.data();
    // Looks at both guards in step and stops at the first damaged byte, so one release reports at
    // most one overrun. The front guard's positions are given relative to the array: i = 63 is
    // byte -1, directly before the first element, and i = 0 is byte -64.
    for (std::size_t i = 0; i < guardSize; ++i) {
        if (block[i] != guardByte) {
            jvm->problem("written before the array's first element (byte %d)",
                         static_cast<int>(i) - static_cast<int>(guardSize));
            break;
        }
        if (block[guardSize + bytes + i] != guardByte) {
            jvm->problem("written past the array's end (byte %u after it)", static_cast<unsigned>(i));
            break;
        }
    }
    // Only the elements go back and never the guards, so an overrun cannot damage the array
    // itself. The test of bytes avoids a memcpy on an empty vector, whose data pointer may be
    // null.
    if (mode != JNI_ABORT && bytes) std::memcpy(a->data.data(), block + guardSize, bytes);
    // JNI_COMMIT copies back but keeps the buffer in use, so the pin stays and still needs a
    // release. Otherwise erasing it frees the copy, and the library's pointer is invalid from here
    // on.
    if (mode != JNI_COMMIT) pins.erase(it);
}

// Get<Type>ArrayRegion and Set<Type>ArrayRegion: len elements from index start copied out of
// the array or into it. A region that is not inside the array (a negative start or len, or
// start + len past the length) throws ArrayIndexOutOfBoundsException and copies nothing.
void copyRegion(const char* function, char type, jarray array, jsize start, jsize len, void* buffer,
                bool intoArray) {
    jvm->enter(function);
    Array* a = arrayOf(array, function);
    // The function must suit the element type exactly. Equal sizes are not enough:
    // GetIntArrayRegion on a float array ends the process.
    if (a->type != type) fatal("%s given an array of %c, not of %c", function, a->type, type);
    // Written as a subtraction because start + len could overflow a jsize. With length 4, start 3
    // and len 2, 3 > 4 - 2 holds and the call throws, while start 2 gives 2 > 2 and passes. The
    // tests of the signs come first, so len is not negative when it is subtracted.
    if (start < 0 || len < 0 || start > a->length - len) {
        char message[96];
        // The end of the region is computed in 64 bits, since here start + len may be beyond the
        // range of a jsize.
        std::snprintf(message, sizeof message, "Array region %ld..%lld out of bounds for length %ld",
                      static_cast<long>(start), static_cast<long long>(start) + len,
                      static_cast<long>(a->length));
        jvm->throwNew("java/lang/ArrayIndexOutOfBoundsException", message);
        return;
    }
    // An empty region inside the array is valid and may come with a null buffer. It is tested
    // after the bounds, so a bad start throws even when nothing would be copied.
    if (len == 0) return;
    if (buffer == nullptr)
        fatal("%s given a null buffer for %ld element(s)", function, static_cast<long>(len));
    unsigned char* elements = a->data.data() + static_cast<std::size_t>(start) * a->elementSize;
    const std::size_t bytes = static_cast<std::size_t>(len) * a->elementSize;
    // One routine serves both directions, which is why the Set functions cast away const from
    // their buffer: with intoArray set, the buffer is only read.
    if (intoArray)
        std::memcpy(elements, buffer, bytes);
    else
        std::memcpy(buffer, elements, bytes);
}

void JNICALL getByteArrayRegion(JNIEnv*, jbyteArray array, jsize start, jsize len, jbyte* buffer) {
    copyRegion("GetByteArrayRegion", 'B', array, start, len, buffer, false);
}
void JNICALL setByteArrayRegion(JNIEnv*, jbyteArray array, jsize start, jsize len, const jbyte* buffer) {
    copyRegion("SetByteArrayRegion", 'B', array, start, len, const_cast<jbyte*>(buffer), true);
}
void JNICALL getIntArrayRegion(JNIEnv*, jintArray array, jsize start, jsize len, jint* buffer) {
    copyRegion("GetIntArrayRegion", 'I', array, start, len, buffer, false);
}
void JNICALL setIntArrayRegion(JNIEnv*, jintArray array, jsize start, jsize len, const jint* buffer) {
    copyRegion("SetIntArrayRegion", 'I', array, start, len, const_cast<jint*>(buffer), true);
}
void JNICALL getFloatArrayRegion(JNIEnv*, jfloatArray array, jsize start, jsize len, jfloat* buffer) {
    copyRegion("GetFloatArrayRegion", 'F', array, start, len, buffer, false);
}
void JNICALL setFloatArrayRegion(JNIEnv*, jfloatArray array, jsize start, jsize len, const jfloat* buffer) {
    copyRegion("SetFloatArrayRegion", 'F', array, start, len, const_cast<jfloat*>(buffer), true);
}

// The region copies and the element functions of the other types, alike.
#define FAKE_JVM_REGIONS(Type, letter, JArray, Element)                                                   \
  void JNICALL get##Type##ArrayRegion(JNIEnv*, JArray array, jsize start, jsize len, Element* buffer) {   \
    copyRegion("Get" #Type "ArrayRegion", letter, array, start, len, buffer, false);                      \
  }                                                                                                       \
  void JNICALL set##Type##ArrayRegion(JNIEnv*, JArray array, jsize start, jsize len,                      \
                                      const Element* buffer) {                                            \
    copyRegion("Set" #Type "ArrayRegion", letter, array, start, len, const_cast<Element*>(buffer), true); \
  }
FAKE_JVM_REGIONS(Boolean, 'Z', jbooleanArray, jboolean)
FAKE_JVM_REGIONS(Short, 'S', jshortArray, jshort)
FAKE_JVM_REGIONS(Long, 'J', jlongArray, jlong)
FAKE_JVM_REGIONS(Double, 'D', jdoubleArray, jdouble)
#undef FAKE_JVM_REGIONS

jstring JNICALL newStringUTF(JNIEnv*, const char* bytes) {
    jvm->enter("NewStringUTF");
    if (bytes == nullptr) fatal("NewStringUTF(null)");
    // The String keeps a copy of its own, so the library may reuse or free the characters at once.
    jvm->strings.push_back(std::make_unique<String>());
    jvm->strings.back()->bytes = bytes;
    return reinterpret_cast<jstring>(jvm->strings.back().get());
}

// UTF-16 as modified UTF-8: U+0000 in two bytes, every other unit (a surrogate on its own too)
// in one to three.
jstring JNICALL newUtf16String(JNIEnv*, const jchar* chars, jsize length) {
    jvm->enter("NewString");
    // Reported but carried out, so that a scenario sees the message text as well as the missing
    // attachment.
    if (!jvm->attached(GetCurrentThreadId())) jvm->problem("NewString on a thread not attached to the JVM");
    if (length < 0 || (chars == nullptr && length > 0))
        fatal("NewString given %ld unit(s) at %p", static_cast<long>(length),
              static_cast<const void*>(chars));
    std::string bytes;
    for (jsize i = 0; i < length; ++i) {
        // Each unit is encoded on its own and surrogate pairs are not joined, so a character
        // outside the basic plane takes six bytes. U+00E9 becomes C3 A9 and U+20AC becomes E2 82
        // AC. Zero is kept out of the first branch and becomes C0 80, so the result never contains
        // a zero byte and can be handed out as a C string.
        const unsigned unit = chars[i];
        if (unit != 0 && unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else if (unit < 0x800) {
            bytes += static_cast<char>(0xC0 | (unit >> 6));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (unit >> 12));
            bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    jvm->strings.push_back(std::make_unique<String>());
    jvm->strings.back()->bytes = bytes;
    return reinterpret_cast<jstring>(jvm->strings.back().get());
}

jsize JNICALL getStringUTFLength(JNIEnv*, jstring string) {
    jvm->enter("GetStringUTFLength");
    // Counts bytes of modified UTF-8 without the terminator, not characters: a String holding only
    // U+00E9 has length 2.
    return static_cast<jsize>(stringOf(string, "GetStringUTFLength")->bytes.size());
}

const char* JNICALL getStringUTFChars(JNIEnv*, jstring string, jboolean* isCopy) {
    jvm->enter("GetStringUTFChars");
    String* s = stringOf(string, "GetStringUTFChars");
    // The counter is lowered only while it is not negative. Starting at 2, two calls succeed and
    // leave 0, the third fails and leaves -1, and from then on no call fails. The failure happens
    // before a copy is made, so there is nothing to release.
    if (jvm->utfCharsBeforeFailing >= 0 && jvm->utfCharsBeforeFailing-- == 0) {
        jvm->throwNew("java/lang/OutOfMemoryError", "GetStringUTFChars refused by the test");
        return nullptr;
    }
    // One more byte than the String has, for the terminator that c_str() supplies. Each call gives
    // its own copy, so two calls for one String need two releases.
    auto copy = std::make_unique<char[]>(s->bytes.size() + 1);
    std::memcpy(copy.get(), s->bytes.c_str(), s->bytes.size() + 1);
    const char* chars = copy.get();
    jvm->utfChars.emplace_back(s, std::move(copy));
    if (isCopy) *isCopy = JNI_TRUE;
    return chars;
}

void JNICALL releaseStringUTFChars(JNIEnv*, jstring string, const char* chars) {
    jvm->enter("ReleaseStringUTFChars", FakeJvm::State::whilePending);
    String* s = stringOf(string, "ReleaseStringUTFChars");
    auto& out = jvm->utfChars;
    // The pointer must belong to this very String; releasing it with another one is reported and
    // the copy stays listed as unreleased.
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& entry) {
        return entry.first == s && entry.second.get() == chars;
    });
    if (it == out.end()) {
        jvm->problem(
            "ReleaseStringUTFChars with %p, which GetStringUTFChars did not give for "
            "this String",
            static_cast<const void*>(chars));
        return;
    }
    out.erase(it);
}

// ---- direct buffers

jobject JNICALL newDirectByteBuffer(JNIEnv*, void* address, jlong capacity) {
    jvm->enter("NewDirectByteBuffer");
    // A ByteBuffer's capacity is a Java int, so a capacity such as 2^31 throws here, while INT_MAX
    // itself is accepted.
    if (capacity < 0 || capacity > INT_MAX) {
        jvm->throwNew("java/lang/IllegalArgumentException", "capacity out of the range of an int");
        return nullptr;
    }
    jvm->buffers.push_back(std::make_unique<Buffer>());
    // The memory stays with whoever supplied it: the Buffer only records the address and never
    // reads or frees what is there.
    jvm->buffers.back()->address = address;
    jvm->buffers.back()->capacity = capacity;
    return reinterpret_cast<jobject>(jvm->buffers.back().get());
}

// Null for any object that is not a direct buffer, as a JVM answers.
void* JNICALL getDirectBufferAddress(JNIEnv*, jobject object) {
    jvm->enter("GetDirectBufferAddress");
    // Only the tag is examined at first, so an array or a callback is answered with null rather
    // than taken for misuse. A null object still ends the process, in tagOf.
    if (tagOf(object, "GetDirectBufferAddress") != bufferTag) return nullptr;
    const auto* buffer = static_cast<const Buffer*>(static_cast<const void*>(object));
    return buffer->direct ? buffer->address : nullptr;
}

// ---- the debug callback: its method, the JavaVM, printing an exception

jint JNICALL getJavaVM(JNIEnv*, JavaVM** vm) {
    jvm->enter("GetJavaVM");
    if (vm == nullptr) fatal("GetJavaVM(null)");
    *vm = &jvm->vm;
    return JNI_OK;
}

// The versions for which GetEnv gives an environment; any other number is answered with
// JNI_EVERSION.
bool knownVersion(jint version) {
    switch (version) {
    case JNI_VERSION_1_1:
    case JNI_VERSION_1_2:
    case JNI_VERSION_1_4:
    case JNI_VERSION_1_6:
    case JNI_VERSION_1_8:
        return true;
    default:
        return false;
    }
}

jint JNICALL getEnv(JavaVM* vm, void** env, jint version) {
    jvm->enter("JavaVM.GetEnv");
    if (vm != &jvm->vm || env == nullptr) fatal("GetEnv given %p, %p", static_cast<void*>(vm), env);
    *env = nullptr;
    // The version is judged before the attachment, so a detached thread that asks with an unknown
    // version gets JNI_EVERSION. In both failures the caller's pointer has already been set to
    // null above.
    if (!knownVersion(version)) return JNI_EVERSION;
    if (!jvm->attached(GetCurrentThreadId())) return JNI_EDETACHED;
    *env = jvm->env;
    return JNI_OK;
}

jint JNICALL attachCurrentThreadAsDaemon(JavaVM* vm, void** env, void*) {
    jvm->enter("JavaVM.AttachCurrentThreadAsDaemon");
    if (vm != &jvm->vm || env == nullptr)
        fatal("AttachCurrentThreadAsDaemon given %p, %p", static_cast<void*>(vm), env);
    const DWORD thread = GetCurrentThreadId();
    // Attaching a thread that is already attached only gives the environment again and adds no
    // second entry, so daemonThreads lists each thread once and never the main one.
    if (!jvm->attached(thread)) jvm->daemonThreads.push_back(thread);
    *env = jvm->env;
    return JNI_OK;
}

// GLDebugMessageCallback.message(int source, int type, int id, int severity, String message),
// as C++'s env->CallVoidMethod(...) calls it.
void JNICALL callVoidMethodV(JNIEnv*, jobject object, jmethodID method, va_list args) {
    jvm->enter("CallVoidMethodV");
    if (method != reinterpret_cast<jmethodID>(&debugMessageMethod))
        fatal("CallVoidMethodV given an unknown method");
    auto* callback =
        as<DebugCallbackObject>(object, callbackTag, "CallVoidMethodV", "GLDebugMessageCallback");
    const DWORD thread = GetCurrentThreadId();
    // A missing attachment is reported and the message is recorded even so, with onAttachedThread
    // telling the host about it.
    if (!jvm->attached(thread)) jvm->problem("CallVoidMethodV on a thread not attached to the JVM");
    FakeJvm::DebugMessage m{};
    // The arguments are read in the order of the Java signature: four ints and then the String.
    // The first four reads must match the "IIII" that getMethodID insists on.
    m.source = va_arg(args, jint);
    m.type = va_arg(args, jint);
    m.id = va_arg(args, jint);
    m.severity = va_arg(args, jint);
    m.text = stringOf(va_arg(args, jstring), "CallVoidMethodV")->bytes;
    m.thread = thread;
    m.onAttachedThread = jvm->attached(thread);
    // Recorded before the exception is thrown, so a throwing callback still shows what it
    // received.
    callback->messages.push_back(m);
    if (!callback->throws.empty()) {
        // Splits "java/lang/Foo: message" at the first colon followed by a space: the colon is at
        // 13, so the type is the first 13 characters and the message starts at 15. Without a colon
        // the whole text is the type and the message is empty.
        const std::size_t colon = callback->throws.find(": ");
        jvm->throwNew(callback->throws.substr(0, colon).c_str(),
                      colon == std::string::npos ? "" : callback->throws.c_str() + colon + 2);
    }
}

// Prints the pending exception (the host records it) and clears it.
void JNICALL exceptionDescribe(JNIEnv*) {
    jvm->enter("ExceptionDescribe", FakeJvm::State::whilePending);
    // With nothing pending there is nothing to record, so describedExceptions() holds real
    // exceptions only.
    if (jvm->pending.empty()) return;
    jvm->described.push_back(jvm->pending);
    jvm->pending.clear();
}

}  // namespace

FakeJvm::FakeJvm() : state_(new State) {
    // The table functions share the single global pointer, so a second FakeJvm would take over the
    // first one's calls. Another may be made once the first is destroyed.
    if (jvm != nullptr) fatal("one fake JVM per process");
    jvm = state_;
    JNINativeInterface_& t = state_->table;
    // Must precede the assignments below, which replace the traps of the functions on offer. To
    // offer one more JNI function, assign it here; until then a call to it ends the process and
    // names it.
    fillWithTraps(t, std::make_index_sequence<slotCount>());
    t.FindClass = wine_test::findClass;  // not the member of that name
    t.ThrowNew = throwNew;
    t.GetObjectClass = getObjectClass;
    t.GetFieldID = getFieldID;
    t.GetMethodID = getMethodID;
    t.CallBooleanMethodA = callBooleanMethodA;
    t.GetStaticMethodID = getStaticMethodID;
    t.CallStaticObjectMethodA = callStaticObjectMethodA;
    t.CallStaticObjectMethodV = callStaticObjectMethodV;
    t.CallObjectMethodV = callObjectMethodV;
    t.CallStaticVoidMethodV = callStaticVoidMethodV;
    t.GetStaticFieldID = getStaticFieldID;
    t.GetStaticObjectField = getStaticObjectField;
    t.GetObjectField = getObjectField;
    t.NewGlobalRef = newGlobalRef;
    t.DeleteGlobalRef = deleteGlobalRef;
    t.NewWeakGlobalRef = newWeakGlobalRef;
    t.DeleteWeakGlobalRef = deleteWeakGlobalRef;
    t.NewLocalRef = newLocalRef;
    t.DeleteLocalRef = deleteLocalRef;
    t.IsSameObject = isSameObject;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionClear = exceptionClear;
    t.GetLongField = getLongField;
    t.SetLongField = setLongField;
    t.GetArrayLength = getArrayLength;
    t.GetPrimitiveArrayCritical = getPrimitiveArrayCritical;
    t.ReleasePrimitiveArrayCritical = releasePrimitiveArrayCritical;
    t.GetByteArrayRegion = getByteArrayRegion;
    t.SetByteArrayRegion = setByteArrayRegion;
    t.GetIntArrayRegion = getIntArrayRegion;
    t.SetIntArrayRegion = setIntArrayRegion;
    t.GetFloatArrayRegion = getFloatArrayRegion;
    t.SetFloatArrayRegion = setFloatArrayRegion;
    t.NewStringUTF = newStringUTF;
    t.GetStringUTFLength = getStringUTFLength;
    t.GetStringUTFChars = getStringUTFChars;
    t.ReleaseStringUTFChars = releaseStringUTFChars;
#define FAKE_JVM_TYPE(Type)                          \
  t.Get##Type##ArrayRegion = get##Type##ArrayRegion; \
  t.Set##Type##ArrayRegion = set##Type##ArrayRegion;
    FAKE_JVM_TYPE(Boolean)
    FAKE_JVM_TYPE(Short)
    FAKE_JVM_TYPE(Long)
    FAKE_JVM_TYPE(Double)
#undef FAKE_JVM_TYPE
    t.GetObjectArrayElement = getObjectArrayElement;
    t.EnsureLocalCapacity = ensureLocalCapacity;
    t.NewString = newUtf16String;
    t.NewDirectByteBuffer = newDirectByteBuffer;
    t.GetDirectBufferAddress = getDirectBufferAddress;
    t.GetJavaVM = getJavaVM;
    t.CallVoidMethodV = callVoidMethodV;
    t.ExceptionDescribe = exceptionDescribe;
    // The library gets the address of env_, a member of this object, so the FakeJvm has to stay in
    // place for as long as that pointer is in use.
    env_.functions = &t;
    state_->env = &env_;
    JNIInvokeInterface_& invoke = state_->invokeTable;
    // The same order as for the JNI table: traps first, then the two functions on offer.
    fillWithInvokeTraps(invoke, std::make_index_sequence<invokeSlotCount>());
    invoke.GetEnv = getEnv;
    invoke.AttachCurrentThreadAsDaemon = attachCurrentThreadAsDaemon;
    state_->vm.functions = &invoke;
    // Made in advance because getFieldID, newOpenGL and openGLClass need it even if the library
    // never asks for the class by name.
    state_->openGL = state_->classNamed("tavik/OpenGL");
}

// Ends the life of every object, so all references and buffers handed out become invalid together.
// The thread handles are closed by hand, since JavaThread has no destructor of its own.
FakeJvm::~FakeJvm() {
    for (auto& t : state_->threads)
        CloseHandle(t->handle);
    jvm = nullptr;
    delete state_;
}

// From here on come the host's own members. They do not pass through State::enter, so they are
// neither logged nor checked, and a scenario may use them while an exception is pending or an
// array is pinned.
jclass FakeJvm::openGLClass() { return reinterpret_cast<jclass>(state_->openGL); }

// The new object's peer is 0 until the library or setPeer stores a value.
jobject FakeJvm::newOpenGL() {
    state_->instances.push_back(std::make_unique<Instance>());
    state_->instances.back()->type = state_->openGL;
    return reinterpret_cast<jobject>(state_->instances.back().get());
}

jlong FakeJvm::peer(jobject openGL) const { return instanceOf(openGL, "peer")->peer; }
void FakeJvm::setPeer(jobject openGL, jlong value) { instanceOf(openGL, "setPeer")->peer = value; }

namespace {
// Makes a zeroed array, as Java does. The length must not be negative, because the cast would turn
// it into an enormous size.
template <class JArray>
JArray newArray(FakeJvm::State& state, jsize length, char type, std::size_t elementSize) {
    state.arrays.push_back(std::make_unique<Array>());
    Array& a = *state.arrays.back();
    a.type = type;
    a.elementSize = elementSize;
    a.length = length;
    a.data.assign(static_cast<std::size_t>(length) * elementSize, 0);
    return reinterpret_cast<JArray>(&a);
}
}  // namespace

jclass FakeJvm::findClass(const char* name) { return reinterpret_cast<jclass>(state_->classNamed(name)); }

jbooleanArray FakeJvm::newBooleanArray(jsize length) {
    return newArray<jbooleanArray>(*state_, length, 'Z', elementSizeOf('Z'));
}
jbyteArray FakeJvm::newByteArray(jsize length) { return newArray<jbyteArray>(*state_, length, 'B', 1); }
jshortArray FakeJvm::newShortArray(jsize length) {
    return newArray<jshortArray>(*state_, length, 'S', elementSizeOf('S'));
}
jintArray FakeJvm::newIntArray(jsize length) { return newArray<jintArray>(*state_, length, 'I', 4); }
jlongArray FakeJvm::newLongArray(jsize length) {
    return newArray<jlongArray>(*state_, length, 'J', elementSizeOf('J'));
}
jfloatArray FakeJvm::newFloatArray(jsize length) { return newArray<jfloatArray>(*state_, length, 'F', 4); }
jdoubleArray FakeJvm::newDoubleArray(jsize length) {
    return newArray<jdoubleArray>(*state_, length, 'D', elementSizeOf('D'));
}
// Takes a copy of the list; the elements themselves are references that are neither counted nor
// checked, and may be null.
jobjectArray FakeJvm::newObjectArray(const std::vector<jobject>& elements) {
    state_->objectArrays.push_back(std::make_unique<ObjectArray>());
    state_->objectArrays.back()->elements = elements;
    return reinterpret_cast<jobjectArray>(state_->objectArrays.back().get());
}
// The array's own storage and not a pinned copy, so the host sees what the library wrote only
// after the release. The pointer stays valid, as the storage is never resized after newArray.
void* FakeJvm::elements(jarray array) { return arrayOf(array, "elements")->data.data(); }
// Takes any capacity, without the range check that the library's NewDirectByteBuffer makes. The
// host must keep the memory alive while the library may use it.
jobject FakeJvm::newDirectBuffer(void* address, jlong capacity) {
    state_->buffers.push_back(std::make_unique<Buffer>());
    state_->buffers.back()->address = address;
    state_->buffers.back()->capacity = capacity;
    return reinterpret_cast<jobject>(state_->buffers.back().get());
}
// Built as a direct buffer and then switched over, which relies on the new one being the last in
// the list. GetDirectBufferAddress answers null for it.
jobject FakeJvm::newHeapBuffer(jlong capacity) {
    jobject buffer = newDirectBuffer(nullptr, capacity);
    state_->buffers.back()->direct = false;
    return buffer;
}
// Writes address and capacity only when it returns true; null, other objects and heap buffers
// leave them untouched.
bool FakeJvm::directBuffer(jobject buffer, void** address, jlong* capacity) const {
    if (buffer == nullptr || tagOf(buffer, "directBuffer") != bufferTag) return false;
    const auto* b = static_cast<const Buffer*>(static_cast<const void*>(buffer));
    if (!b->direct) return false;
    *address = b->address;
    *capacity = b->capacity;
    return true;
}

jobject FakeJvm::newDebugCallback() {
    state_->callbacks.push_back(std::make_unique<DebugCallbackObject>());
    return reinterpret_cast<jobject>(state_->callbacks.back().get());
}
const std::vector<FakeJvm::DebugMessage>& FakeJvm::debugMessages(jobject callback) const {
    return as<DebugCallbackObject>(callback, callbackTag, "debugMessages", "GLDebugMessageCallback")
        ->messages;
}
// Stays in force for every later message until it is set again; an empty string stops the
// throwing.
void FakeJvm::throwing(jobject callback, const std::string& exception) {
    as<DebugCallbackObject>(callback, callbackTag, "throwing", "GLDebugMessageCallback")->throws = exception;
}
const std::vector<std::string>& FakeJvm::describedExceptions() const { return state_->described; }
const std::vector<std::string>& FakeJvm::notes() const { return state_->notes; }
// Null until the library has read tavik.DebugLog.CALLBACK for the first time; asking here does not
// create it.
jobject FakeJvm::libraryDebugCallback() const { return reinterpret_cast<jobject>(state_->libraryCallback); }
const std::vector<unsigned long>& FakeJvm::daemonThreads() const { return state_->daemonThreads; }

// The bytes are taken as they are, without any check or conversion, so text outside ASCII must
// already be in modified UTF-8.
jstring FakeJvm::newString(const std::string& modifiedUtf8) {
    state_->strings.push_back(std::make_unique<String>());
    state_->strings.back()->bytes = modifiedUtf8;
    return reinterpret_cast<jstring>(state_->strings.back().get());
}

std::string FakeJvm::text(jstring string) const { return stringOf(string, "text")->bytes; }

std::string FakeJvm::pendingException() const { return state_->pending; }
void FakeJvm::clearException() { state_->pending.clear(); }
void FakeJvm::failNextPin() { state_->failNextPin = true; }
// The same as failUtfCharsAfter(0): only the next call fails.
void FakeJvm::failNextUtfChars() { state_->utfCharsBeforeFailing = 0; }
void FakeJvm::failUtfCharsAfter(int successes) { state_->utfCharsBeforeFailing = successes; }
// A reference to the live log, which grows with each JNI call; copy it to compare the state before
// and after a step.
const std::vector<std::string>& FakeJvm::calls() const { return state_->calls; }
long FakeJvm::globalReferences() const { return state_->globalReferences; }
void FakeJvm::clearCalls() { state_->calls.clear(); }
void FakeJvm::clearProblems() { state_->problems.clear(); }

// Adds what is still held at this moment to the problems recorded so far, so it is best asked when
// the library has finished its work. The additions are made to a copy: they vanish once the arrays
// and strings are released, and clearProblems does not remove them while those are held.
std::vector<std::string> FakeJvm::problems() const {
    std::vector<std::string> all = state_->problems;
    if (!state_->pins.empty()) all.push_back(std::to_string(state_->pins.size()) + " array(s) still pinned");
    if (!state_->utfChars.empty())
        all.push_back(std::to_string(state_->utfChars.size()) + " UTF string(s) not released");
    return all;
}

}  // namespace wine_test
