// Delivering GL's debug messages to a Java callback, and the critical regions they wait for.
#include "debug/debug_output.h"

#include "base/utf8.h"
#include "debug/call_state.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace tavik {

namespace {

struct Message {
    GLenum source, type;
    GLuint id;
    GLenum severity;
    std::string text;
    const DebugCallback* holder;
};

thread_local int criticalRegions = 0;
thread_local std::vector<Message>* waiting = nullptr;

void deliver(const Message& m) {
    JavaVM* const vm = m.holder->vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK &&
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return;
    jstring message = javaStringFromUtf8(env, m.text.data(), m.text.size());
    if (message) {
        env->CallVoidMethod(m.holder->callback, m.holder->message, static_cast<jint>(m.source),
                            static_cast<jint>(m.type), static_cast<jint>(m.id), static_cast<jint>(m.severity),
                            message);
        env->DeleteLocalRef(message);
    }
    if (env->ExceptionCheck()) env->ExceptionDescribe();
}

#if TAVIK_DEBUG_BUILD
// A message of high severity (GL_DEBUG_SEVERITY_HIGH) raised on the calling thread goes into
// the notes of the checked call under way; the others are not kept. The driver's text is kept
// as printable ASCII (any other byte becomes '?'): the message goes to Java as modified UTF-8,
// which a byte of a driver's own encoding, or one of a sequence cut at the end of the room,
// would break.
void noteDriverMessage(int severity, const char* text, std::size_t length) {
    if (severity != GL_DEBUG_SEVERITY_HIGH || !text) return;
    static constexpr char separator[] = "; driver: ";
    const std::size_t space = notesCapacity - threadChecks.notesLength;
    const std::size_t gap = threadChecks.notesLength ? sizeof separator - 1 : 0;
    if (space <= gap) return;
    char* note = threadChecks.notes + threadChecks.notesLength;
    std::memcpy(note, separator, gap);
    const std::size_t kept = std::min(length, space - gap);
    for (std::size_t i = 0; i < kept; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        note[gap + i] = byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
    }
    threadChecks.notesLength += gap + kept;
}
#endif

}  // namespace

void APIENTRY deliverDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const GLchar* message, const void* holder) {
    if (!holder || !message) return;
    const std::size_t size = length >= 0 ? static_cast<std::size_t>(length) : std::strlen(message);
    // The debug build adds a message of high severity to the exception of the checked call
    // that raised it (synchronous output raises it on the calling thread, during the call).
#if TAVIK_DEBUG_BUILD
    noteDriverMessage(static_cast<int>(severity), message, size);
#endif
    Message m{
        source, type, id, severity, std::string(message, size), static_cast<const DebugCallback*>(holder)};
    if (criticalRegions > 0) {
        if (!waiting) waiting = new std::vector<Message>;
        waiting->push_back(std::move(m));
        return;
    }
    deliver(m);
}

void enterCriticalRegion() { ++criticalRegions; }

void leaveCriticalRegion() {
    if (--criticalRegions > 0 || !waiting || waiting->empty()) return;
    std::vector<Message> messages;
    messages.swap(*waiting);
    for (const Message& m : messages)
        deliver(m);
}

}  // namespace tavik
