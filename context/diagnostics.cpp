// The debug build's notes to the logger, and its debug output. The product build has empty
// stand-ins, which nothing but discarded code names.
#include "context/diagnostics.h"

#include "context/extensions.h"
#include "debug/debug_output.h"

#include "platform/windows_api.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace tavik {

#if TAVIK_DEBUG_BUILD

// The fixed part cannot overflow text: five ints of at most 11 characters plus 20 literal ones and
// the terminator come to 76.
std::string describeBits(int red, int green, int blue, int depth, int stencil, int samples) {
    char text[96];
    std::snprintf(text, sizeof text, "%d/%d/%d, depth %d, stencil %d", red, green, blue, depth, stencil);
    std::string result = text;
    // Zero is still written: 0 gives ", 0 samples", 1 gives ", 1 sample", and the default -1 adds
    // nothing.
    if (samples >= 0) result += ", " + std::to_string(samples) + (samples == 1 ? " sample" : " samples");
    return result;
}

namespace {

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "DEBUG";
    case LogLevel::info:
        return "INFO";
    case LogLevel::warning:
        return "WARNING";
    case LogLevel::error:
        return "ERROR";
    }
    // Reached only by a value outside the four enumerators.
    return "INFO";
}

// Whether the space-separated list holds word.
bool hasWord(const char* list, const char* word) {
    const std::size_t length = std::strlen(word);
    // A hit inside a longer name is stepped over and the search goes on: in "GL_KHR_debug_x
    // GL_KHR_debug" the first hit ends at '_' and the second one counts. The step is word's
    // length, so word must not be empty.
    for (const char* at = list; (at = std::strstr(at, word)) != nullptr; at += length) {
        // The test against list comes first, so that at[-1] is never read before the start of the
        // string.
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

bool contextHasDebugOutput() {
    // These zeros stand when the version is null or does not start with a number, which leaves the
    // decision to the extension list.
    int major = 0, minor = 0;
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        std::sscanf(version, "%d.%d", &major, &minor);
    if (major > 4 || (major == 4 && minor >= 3)) return true;
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all != nullptr && hasWord(all, "GL_KHR_debug");
}

void logNote(JNIEnv* env, LogLevel level, const std::string& text) {
    // The exception says more than the note could, and no Java may run while it is pending.
    if (env->ExceptionCheck()) return;
    if (jclass log = env->FindClass("tavik/DebugLog")) {
        jmethodID note = env->GetStaticMethodID(log, "note", "(Ljava/lang/String;Ljava/lang/String;)V");
        // Each step runs only if the one before gave a result, as a failed JNI call leaves an
        // exception pending; a non-null message thus implies a valid note and name.
        jstring name = note ? env->NewStringUTF(levelName(level)) : nullptr;
        jstring message = name ? env->NewStringUTF(text.c_str()) : nullptr;
        if (message) env->CallStaticVoidMethod(log, note, name, message);
        if (message) env->DeleteLocalRef(message);
        if (name) env->DeleteLocalRef(name);
        env->DeleteLocalRef(log);
    }
    // Whatever is pending here arose in this function, since it returns early on a caller's
    // exception.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

void startDebugOutput(JNIEnv* env, const char* native) {
    const auto install = extensions().glDebugMessageCallback.get();
    // Both tests are needed: the entry table is shared by the whole process, while support depends
    // on the context now current.
    if (install == nullptr || !contextHasDebugOutput()) {
        logNote(env, LogLevel::info,
                std::string(native) + ": the context has no KHR_debug; the driver's messages are not logged");
        return;
    }
    jclass log = env->FindClass("tavik/DebugLog");
    jfieldID field = log ? env->GetStaticFieldID(log, "CALLBACK", "Ltavik/DebugLog;") : nullptr;
    jobject callback = field ? env->GetStaticObjectField(log, field) : nullptr;
    if (callback != nullptr) {
        glEnable(GL_DEBUG_OUTPUT);
        // Synchronous output has the driver call back on the thread that made the GL call, before
        // that call returns.
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        installDebugMessageCallback(env, callback, install);
        env->DeleteLocalRef(callback);
    }
    if (log) env->DeleteLocalRef(log);
    // Clears any exception, so callers must come here with none of their own pending.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

void noteWindowSystem(JNIEnv* env) {
    static std::atomic<bool> noted{false};
    // The exchange lets exactly one of several racing threads past.
    if (noted.exchange(true)) return;
    const bool started = tavikWindowSystem() != nullptr;
    if (const char* choice = tavikWindowSystemChoice())
        logNote(env, started ? LogLevel::info : LogLevel::warning,
                std::string("the window system: ") + choice);
}

#else

std::string describeBits(int, int, int, int, int, int) { return {}; }
void logNote(JNIEnv*, LogLevel, const std::string&) {}
bool contextHasDebugOutput() { return false; }
void startDebugOutput(JNIEnv*, const char*) {}
void noteWindowSystem(JNIEnv*) {}

#endif

}  // namespace tavik
