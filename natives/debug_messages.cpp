// Delivering GL's debug messages to a Java callback, and the critical regions they wait for.
#include "natives/debug_output.h"

#include "natives/debug_checks.h"

#include <cstring>
#include <string>
#include <vector>

namespace tavik {

namespace {

// The text is a copy, since GL's own string need not outlive the callback; holder is only borrowed
// and must still exist when a waiting message is delivered.
struct Message {
    GLenum source, type;
    GLuint id;
    GLenum severity;
    std::string text;
    const DebugCallback* holder;
};

thread_local int criticalRegions = 0;
thread_local std::vector<Message>* waiting = nullptr;

// UTF-8 as UTF-16 for NewString; a byte that starts no valid sequence gives U+FFFD.
std::u16string utf16(const std::string& text) {
    std::u16string result;
    // One unit per byte is always enough: even a four-byte sequence gives only two units.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow, -1 for none that can lead. C3 A9
        // gives more = 1, code = 3, then 3 << 6 | 29 (hex) = E9.
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t code = more == 0 ? c : more == 1 ? c & 0x1F : more == 2 ? c & 0x0F : c & 0x07;
        bool valid = more >= 0 && i + more < text.size() + (more == 0 ? 1 : 0);
        for (int k = 1; valid && k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            result.push_back(u'\uFFFD');
            // Only the lead byte is dropped and the next is read afresh, so C3 41 gives U+FFFD and
            // then "A".
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(more) + 1;
        if (code >= 0x10000) {
            // Past the 16-bit range a surrogate pair is needed: 1F600 becomes F600, whose upper
            // bits give D83D and lower ten DE00.
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

void deliver(const Message& m) {
    JavaVM* const vm = m.holder->vm;
    JNIEnv* env = nullptr;
    // A driver thread, once attached, stays attached for later messages; as a daemon it does not
    // hold up the JVM's exit.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK &&
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return;
    const std::u16string text = utf16(m.text);
    jstring message =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (message) {
        env->CallVoidMethod(m.holder->callback, m.holder->message, static_cast<jint>(m.source),
                            static_cast<jint>(m.type), static_cast<jint>(m.id), static_cast<jint>(m.severity),
                            message);
        env->DeleteLocalRef(message);
    }
    // ExceptionDescribe clears the exception too, including one left by a failed NewString.
    if (env->ExceptionCheck()) env->ExceptionDescribe();
}

}  // namespace

void APIENTRY deliverDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const GLchar* message, const void* holder) {
    if (!holder || !message) return;
    // A negative length means the text ends at its null character.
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
    // Only the outermost region's end delivers, as nested ones still forbid JNI calls.
    if (--criticalRegions > 0 || !waiting || waiting->empty()) return;
    std::vector<Message> messages;
    // The list is emptied before delivery because the callback may make GL calls whose messages
    // are appended to waiting, which would invalidate a loop over it.
    messages.swap(*waiting);
    for (const Message& m : messages)
        deliver(m);
}

}  // namespace tavik
