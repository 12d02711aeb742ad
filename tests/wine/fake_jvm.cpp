#include "tests/wine/fake_jvm.h"

#include "jni_slot_names.h"  // generated from jni.h: jniSlotNames[], one per table slot
#include "tests/wine/test_jawt.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace wine_test {
namespace {

struct Class {
    std::uint32_t tag = classTag;
    std::string name;
};

struct Instance {
    std::uint32_t tag = instanceTag;
    Class* type = nullptr;
    jlong peer = 0;
};

struct Array {
    std::uint32_t tag = arrayTag;
    char type = 'B';  // the element type's signature letter: B, I or F
    std::size_t elementSize = 1;
    jsize length = 0;
    std::vector<unsigned char> data;
};

struct String {
    std::uint32_t tag = stringTag;
    std::string bytes;
};

// A java.lang.Thread: the host's thread it stands for, alive while that thread runs.
struct JavaThread {
    std::uint32_t tag = threadTag;
    DWORD id = 0;
    HANDLE handle = nullptr;
};

// Guard bytes around every pinned copy.
constexpr std::size_t guardSize = 64;
constexpr unsigned char guardByte = 0xA5;

// The fields and methods there are: their addresses are the jfieldIDs and jmethodIDs.
char peerField;            // tavik.OpenGL.peer
char componentPeerField;   // java.awt.Component.peer
char isLightweightMethod;  // java.awt.Component.isLightweight
char currentThreadMethod;  // java.lang.Thread.currentThread
char isAliveMethod;        // java.lang.Thread.isAlive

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

constexpr std::size_t slotCount = sizeof(JNINativeInterface_) / sizeof(void*);
static_assert(sizeof(jniSlotNames) / sizeof(jniSlotNames[0]) == slotCount,
              "one name per slot of the JNI function table");

template <std::size_t N>
void JNICALL trap() {
    fatal("the library called JNI %s (slot %u), which the test host does not offer", jniSlotNames[N],
          static_cast<unsigned>(N));
}

template <std::size_t... N>
void fillWithTraps(JNINativeInterface_& table, std::index_sequence<N...>) {
    using Slot = void(JNICALL*)();
    Slot slots[] = {&trap<N>...};
    static_assert(sizeof slots == sizeof table, "the table is a row of function pointers");
    std::memcpy(&table, slots, sizeof slots);
}

}  // namespace

struct FakeJvm::State {
    JNINativeInterface_ table{};
    std::vector<std::unique_ptr<Class>> classes;
    std::vector<std::unique_ptr<Instance>> instances;
    std::vector<std::unique_ptr<Array>> arrays;
    std::vector<std::unique_ptr<String>> strings;
    std::vector<std::unique_ptr<JavaThread>> threads;
    Class* openGL = nullptr;
    long globalReferences = 0;  // NewGlobalRef and NewWeakGlobalRef minus their deletions

    struct Pin {
        Array* array;
        std::vector<unsigned char> block;  // guard, copy of the elements, guard
    };
    std::vector<Pin> pins;
    std::vector<std::pair<String*, std::unique_ptr<char[]>>> utfChars;

    std::vector<std::string> calls;
    std::vector<std::string> problems;
    std::string pending;
    bool failNextPin = false;
    bool failNextUtfChars = false;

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
    void enter(const char* function, int allowed = inNoRegion) {
        calls.emplace_back(function);
        if (!pins.empty() && !(allowed & whilePinned))
            problem("%s called inside a critical region (%u array(s) pinned)", function,
                    static_cast<unsigned>(pins.size()));
        if (!pending.empty() && !(allowed & whilePending))
            problem("%s called while %s is pending", function, pending.c_str());
    }

    Class* classNamed(const char* name) {
        for (auto& c : classes)
            if (c->name == name) return c.get();
        classes.push_back(std::make_unique<Class>());
        classes.back()->name = name;
        return classes.back().get();
    }

    void throwNew(const char* type, const char* message) {
        if (!pending.empty()) problem("%s thrown while %s is pending", type, pending.c_str());
        pending = std::string(type) + ": " + (message ? message : "");
    }
};

namespace {

FakeJvm::State* jvm;  // the process's one fake JVM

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

jclass JNICALL getObjectClass(JNIEnv*, jobject object) {
    jvm->enter("GetObjectClass");
    if (object && *static_cast<const std::uint32_t*>(static_cast<const void*>(object)) == threadTag)
        return reinterpret_cast<jclass>(jvm->classNamed("java/lang/Thread"));
    return reinterpret_cast<jclass>(instanceOf(object, "GetObjectClass")->type);
}

bool named(const char* given, const char* expected) { return given && std::strcmp(given, expected) == 0; }

jmethodID JNICALL getMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetMethodID");
    Class* c = classOf(type, "GetMethodID");
    if (c->name == "java/awt/Component" && named(name, "isLightweight") && named(signature, "()Z"))
        return reinterpret_cast<jmethodID>(&isLightweightMethod);
    if (c->name == "java/lang/Thread" && named(name, "isAlive") && named(signature, "()Z"))
        return reinterpret_cast<jmethodID>(&isAliveMethod);
    jvm->throwNew("java/lang/NoSuchMethodError", name);
    return nullptr;
}

jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetStaticMethodID");
    Class* c = classOf(type, "GetStaticMethodID");
    if (c->name == "java/lang/Thread" && named(name, "currentThread") &&
        named(signature, "()Ljava/lang/Thread;"))
        return reinterpret_cast<jmethodID>(&currentThreadMethod);
    jvm->throwNew("java/lang/NoSuchMethodError", name);
    return nullptr;
}

// Thread.currentThread(): the calling thread's Thread, made on its first call.
jobject JNICALL callStaticObjectMethodA(JNIEnv*, jclass, jmethodID method, const jvalue*) {
    jvm->enter("CallStaticObjectMethodA");
    if (method != reinterpret_cast<jmethodID>(&currentThreadMethod))
        fatal("CallStaticObjectMethodA given an unknown method");
    const DWORD id = GetCurrentThreadId();
    for (auto& t : jvm->threads)
        if (t->id == id && WaitForSingleObject(t->handle, 0) == WAIT_TIMEOUT)
            return reinterpret_cast<jobject>(t.get());
    jvm->threads.push_back(std::make_unique<JavaThread>());
    JavaThread& thread = *jvm->threads.back();
    thread.id = id;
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
    as<TestComponent>(object, componentTag, "CallBooleanMethodA", "component");
    return JNI_FALSE;
}

// References: the objects themselves. Global and weak ones are counted, so that a scenario
// can see every one given back; deleting one is allowed while an exception is pending.
jobject countedReference(const char* function, jobject object, long change) {
    jvm->enter(function, change < 0 ? FakeJvm::State::whilePending : FakeJvm::State::inNoRegion);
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
jobject JNICALL newLocalRef(JNIEnv*, jobject object) {
    jvm->enter("NewLocalRef");
    return object;
}
void JNICALL deleteLocalRef(JNIEnv*, jobject) { jvm->enter("DeleteLocalRef", FakeJvm::State::whilePending); }
jboolean JNICALL isSameObject(JNIEnv*, jobject a, jobject b) {
    jvm->enter("IsSameObject");
    return a == b ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL exceptionCheck(JNIEnv*) {
    jvm->enter("ExceptionCheck", FakeJvm::State::whilePending);
    return jvm->pending.empty() ? JNI_FALSE : JNI_TRUE;
}

void JNICALL exceptionClear(JNIEnv*) {
    jvm->enter("ExceptionClear", FakeJvm::State::whilePending);
    jvm->pending.clear();
}

jfieldID JNICALL getFieldID(JNIEnv*, jclass type, const char* name, const char* signature) {
    jvm->enter("GetFieldID");
    Class* c = classOf(type, "GetFieldID");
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
    return arrayOf(array, "GetArrayLength")->length;
}

void* JNICALL getPrimitiveArrayCritical(JNIEnv*, jarray array, jboolean* isCopy) {
    jvm->enter("GetPrimitiveArrayCritical", FakeJvm::State::whilePinned);
    Array* a = arrayOf(array, "GetPrimitiveArrayCritical");
    if (jvm->failNextPin) {
        jvm->failNextPin = false;
        jvm->throwNew("java/lang/OutOfMemoryError", "pinning refused by the test");
        return nullptr;
    }
    FakeJvm::State::Pin pin{a, std::vector<unsigned char>(a->data.size() + 2 * guardSize, guardByte)};
    std::copy(a->data.begin(), a->data.end(), pin.block.begin() + guardSize);
    void* elements = pin.block.data() + guardSize;
    jvm->pins.push_back(std::move(pin));
    if (isCopy) *isCopy = JNI_TRUE;
    return elements;
}

void JNICALL releasePrimitiveArrayCritical(JNIEnv*, jarray array, void* elements, jint mode) {
    jvm->enter("ReleasePrimitiveArrayCritical", FakeJvm::State::whilePinned | FakeJvm::State::whilePending);
    Array* a = arrayOf(array, "ReleasePrimitiveArrayCritical");
    auto& pins = jvm->pins;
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
    if (it + 1 != pins.end()) jvm->problem("arrays unpinned out of the reverse order of pinning");
    if (mode != 0)
        jvm->problem("ReleasePrimitiveArrayCritical with mode %ld, not 0", static_cast<long>(mode));
    const std::size_t bytes = a->data.size();
    const unsigned char* block = it->block.data();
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
    if (mode != JNI_ABORT && bytes) std::memcpy(a->data.data(), block + guardSize, bytes);
    if (mode != JNI_COMMIT) pins.erase(it);
}

// Get<Type>ArrayRegion and Set<Type>ArrayRegion: len elements from index start copied out of
// the array or into it. A region that is not inside the array (a negative start or len, or
// start + len past the length) throws ArrayIndexOutOfBoundsException and copies nothing.
void copyRegion(const char* function, char type, jarray array, jsize start, jsize len, void* buffer,
                bool intoArray) {
    jvm->enter(function);
    Array* a = arrayOf(array, function);
    if (a->type != type) fatal("%s given an array of %c, not of %c", function, a->type, type);
    if (start < 0 || len < 0 || start > a->length - len) {
        char message[96];
        std::snprintf(message, sizeof message, "Array region %ld..%lld out of bounds for length %ld",
                      static_cast<long>(start), static_cast<long long>(start) + len,
                      static_cast<long>(a->length));
        jvm->throwNew("java/lang/ArrayIndexOutOfBoundsException", message);
        return;
    }
    if (len == 0) return;
    if (buffer == nullptr)
        fatal("%s given a null buffer for %ld element(s)", function, static_cast<long>(len));
    unsigned char* elements = a->data.data() + static_cast<std::size_t>(start) * a->elementSize;
    const std::size_t bytes = static_cast<std::size_t>(len) * a->elementSize;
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

jstring JNICALL newStringUTF(JNIEnv*, const char* bytes) {
    jvm->enter("NewStringUTF");
    if (bytes == nullptr) fatal("NewStringUTF(null)");
    jvm->strings.push_back(std::make_unique<String>());
    jvm->strings.back()->bytes = bytes;
    return reinterpret_cast<jstring>(jvm->strings.back().get());
}

jsize JNICALL getStringUTFLength(JNIEnv*, jstring string) {
    jvm->enter("GetStringUTFLength");
    return static_cast<jsize>(stringOf(string, "GetStringUTFLength")->bytes.size());
}

const char* JNICALL getStringUTFChars(JNIEnv*, jstring string, jboolean* isCopy) {
    jvm->enter("GetStringUTFChars");
    String* s = stringOf(string, "GetStringUTFChars");
    if (jvm->failNextUtfChars) {
        jvm->failNextUtfChars = false;
        jvm->throwNew("java/lang/OutOfMemoryError", "GetStringUTFChars refused by the test");
        return nullptr;
    }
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

}  // namespace

FakeJvm::FakeJvm() : state_(new State) {
    if (jvm != nullptr) fatal("one fake JVM per process");
    jvm = state_;
    JNINativeInterface_& t = state_->table;
    fillWithTraps(t, std::make_index_sequence<slotCount>());
    t.FindClass = findClass;
    t.ThrowNew = throwNew;
    t.GetObjectClass = getObjectClass;
    t.GetFieldID = getFieldID;
    t.GetMethodID = getMethodID;
    t.CallBooleanMethodA = callBooleanMethodA;
    t.GetStaticMethodID = getStaticMethodID;
    t.CallStaticObjectMethodA = callStaticObjectMethodA;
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
    env_.functions = &t;
    state_->openGL = state_->classNamed("tavik/OpenGL");
}

FakeJvm::~FakeJvm() {
    for (auto& t : state_->threads)
        CloseHandle(t->handle);
    jvm = nullptr;
    delete state_;
}

jclass FakeJvm::openGLClass() { return reinterpret_cast<jclass>(state_->openGL); }

jobject FakeJvm::newOpenGL() {
    state_->instances.push_back(std::make_unique<Instance>());
    state_->instances.back()->type = state_->openGL;
    return reinterpret_cast<jobject>(state_->instances.back().get());
}

jlong FakeJvm::peer(jobject openGL) const { return instanceOf(openGL, "peer")->peer; }
void FakeJvm::setPeer(jobject openGL, jlong value) { instanceOf(openGL, "setPeer")->peer = value; }

namespace {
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

jbyteArray FakeJvm::newByteArray(jsize length) { return newArray<jbyteArray>(*state_, length, 'B', 1); }
jintArray FakeJvm::newIntArray(jsize length) { return newArray<jintArray>(*state_, length, 'I', 4); }
jfloatArray FakeJvm::newFloatArray(jsize length) { return newArray<jfloatArray>(*state_, length, 'F', 4); }
void* FakeJvm::elements(jarray array) { return arrayOf(array, "elements")->data.data(); }

jstring FakeJvm::newString(const std::string& modifiedUtf8) {
    state_->strings.push_back(std::make_unique<String>());
    state_->strings.back()->bytes = modifiedUtf8;
    return reinterpret_cast<jstring>(state_->strings.back().get());
}

std::string FakeJvm::text(jstring string) const { return stringOf(string, "text")->bytes; }

std::string FakeJvm::pendingException() const { return state_->pending; }
void FakeJvm::clearException() { state_->pending.clear(); }
void FakeJvm::failNextPin() { state_->failNextPin = true; }
void FakeJvm::failNextUtfChars() { state_->failNextUtfChars = true; }
const std::vector<std::string>& FakeJvm::calls() const { return state_->calls; }
long FakeJvm::globalReferences() const { return state_->globalReferences; }
void FakeJvm::clearCalls() { state_->calls.clear(); }
void FakeJvm::clearProblems() { state_->problems.clear(); }

std::vector<std::string> FakeJvm::problems() const {
    std::vector<std::string> all = state_->problems;
    if (!state_->pins.empty()) all.push_back(std::to_string(state_->pins.size()) + " array(s) still pinned");
    if (!state_->utfChars.empty())
        all.push_back(std::to_string(state_->utfChars.size()) + " UTF string(s) not released");
    return all;
}

}  // namespace wine_test
