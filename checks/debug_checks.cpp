#include "checks/debug_checks.h"

#if TAVIK_DEBUG_BUILD

#  include "base/exceptions.h"
#  include "checks/enum_groups.h"
#  include "debug/call_state.h"
#  include "debug/class_names.h"
#  include "gl/gl.h"
#  include "platform/windows_api.h"

#  ifndef _WIN32
#    include <GL/glx.h>
#  endif

#  include <algorithm>
#  include <charconv>
#  include <cstdio>
#  include <cstring>

namespace tavik {
namespace {

constexpr int maximumErrors = 16;  // the errors read after one call, at most

const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW:
        return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW:
        return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    case 0x0506:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case 0x0507:
        return "GL_CONTEXT_LOST";
    case 0x8031:
        return "GL_TABLE_TOO_LARGE";
    default:
        return nullptr;
    }
}

std::string hexText(std::uint64_t value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "0x%llX", static_cast<unsigned long long>(value));
    return digits;
}

// On Linux the layer's binding answers first: a read of the thread's own state, where GLX's
// answer costs a system call (GLVND checks for a fork on each). GLX is asked only when the
// layer has no context bound, for a context that another library made current.
bool contextCurrent() {
#  ifdef _WIN32
    return wglGetCurrentContext() != nullptr;
#  else
    return wglGetCurrentContext() != nullptr || glXGetCurrentContext() != nullptr;
#  endif
}

// The text of a String a Java call answered, or fallback where the call threw or gave null;
// clears what was thrown, and deletes the String's local reference.
std::string takeText(JNIEnv* env, jstring text, std::string fallback) {
    if (env->ExceptionCheck()) text = nullptr;
    if (text) {
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            fallback = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(text);
    return fallback;
}

// The name of the calling Java thread; "?" where it cannot be had.
std::string threadName(JNIEnv* env) {
    std::string name = "?";
    jclass threads = env->FindClass("java/lang/Thread");
    if (!threads) {
        env->ExceptionClear();
        return name;
    }
    jmethodID current = env->GetStaticMethodID(threads, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getName = env->GetMethodID(threads, "getName", "()Ljava/lang/String;");
    jobject thread = current && getName ? env->CallStaticObjectMethod(threads, current) : nullptr;
    if (env->ExceptionCheck()) thread = nullptr;
    jstring text = thread ? static_cast<jstring>(env->CallObjectMethod(thread, getName)) : nullptr;
    name = takeText(env, text, name);
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threads);
    return name;
}

std::string callText(const debug::Call& call) {
    debug::CallText text(call.name);
    call.arguments.write(text, call.arguments.arguments);
    return text.finish();
}

// Reads the pending errors, the first of which is `first`, and throws them after the call's
// text (and `prefix`); the notes go with them. A Java exception already pending (the call
// refused its arguments before GL saw them) is left as it is.
[[gnu::cold]] void throwErrors(JNIEnv* env, const std::string& prefix, const debug::Call& call,
                               GLenum first) {
    const bool pending = env->ExceptionCheck();
    std::string message = pending ? std::string() : prefix + callText(call) + ":";
    GLenum error = first;
    for (int read = 0; error != GL_NO_ERROR && read < maximumErrors; ++read) {
        const char* name = errorName(error);
        message += read ? ", " : " ";
        message += name ? std::string(name) : hexText(error);
        error = glGetError();
    }
    if (threadChecks.notesLength)
        message.append("; driver: ").append(threadChecks.notes, threadChecks.notesLength);
    threadChecks.notesLength = 0;
    if (!pending) throwNew(env, "tavik/GLException", message.c_str());
}

[[gnu::cold]] void throwNoContext(JNIEnv* env, const debug::Call& call) {
    if (env->ExceptionCheck()) return;
    const std::string message =
        callText(call) + ": no OpenGL context is current on thread \"" + threadName(env) + "\"";
    throwNew(env, "tavik/GLException", message.c_str());
}

// A call whose entry the table does not hold: the driver lacks the function, or no context has
// fetched the table yet. Said at once, between glBegin and glEnd too: it is no GL error.
[[gnu::cold]] void throwMissingEntry(JNIEnv* env, const debug::Call& call) {
    if (env->ExceptionCheck()) return;
    const std::string message = std::string(call.name) + ": this context has no entry for it";
    throwNew(env, "tavik/GLException", message.c_str());
}

}  // namespace

const char* EnumGroup::find(std::uint32_t value) const {
    const EnumName* end = names + count;
    const EnumName* found =
        std::lower_bound(names, end, value, [](const EnumName& e, std::uint32_t v) { return e.value < v; });
    return found != end && found->value == value ? found->name : nullptr;
}

namespace debug {

bool enter(JNIEnv* env, const Call& call) {
    if (!contextCurrent()) {
        throwNoContext(env, call);
        return false;
    }
    missingEntryMet = false;
    // Messages raised before this call are not its own; but those of the calls since glBegin
    // are glEnd's, which reports their errors.
    if (!threadChecks.betweenBeginAndEnd) threadChecks.notesLength = 0;
    return true;
}

void leave(JNIEnv* env, const Call& call) {
    if (missingEntryMet) [[unlikely]]
        return throwMissingEntry(env, call);
    if (threadChecks.betweenBeginAndEnd) return;
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) throwErrors(env, std::string(), call, error);
}

// GL refuses a mode that is no primitive type at once, staying outside glBegin/glEnd, where
// reading its errors is allowed: they are thrown here. A glBegin inside glBegin/glEnd leaves the
// first one's span as it was (GL's error waits for glEnd, which names the first mode).
void began(JNIEnv* env, const Call& call, jint mode) {
    if (threadChecks.betweenBeginAndEnd) return;
    if (!groups::PrimitiveType.find(static_cast<std::uint32_t>(mode))) return leave(env, call);
    threadChecks.betweenBeginAndEnd = true;
    threadChecks.beginMode = mode;
}

void ended(JNIEnv* env, const Call& call) {
    const bool spanned = threadChecks.betweenBeginAndEnd;
    threadChecks.betweenBeginAndEnd = false;
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    if (!spanned) return throwErrors(env, std::string(), call, error);
    CallText begin("glBegin");
    begin.enumeration(threadChecks.beginMode, groups::PrimitiveType);
    throwErrors(env, begin.finish() + " .. ", call, error);
}

CallText::CallText(const char* name) : text_(name) { text_ += '('; }

void CallText::next() {
    if (!first_) text_ += ", ";
    first_ = false;
}

std::string CallText::finish() { return text_ + ')'; }

void CallText::integer(jint value) { next(), text_ += std::to_string(value); }
void CallText::integer(jlong value) { next(), text_ += std::to_string(static_cast<long long>(value)); }
void CallText::unsignedInteger(jint value) {
    next(), text_ += std::to_string(static_cast<std::uint32_t>(value));
}
void CallText::unsignedInteger(jbyte value) {
    next(), text_ += std::to_string(static_cast<std::uint8_t>(value));
}
void CallText::unsignedInteger(jshort value) {
    next(), text_ += std::to_string(static_cast<std::uint16_t>(value));
}
void CallText::hex(jint value) { next(), text_ += hexText(static_cast<std::uint32_t>(value)); }
void CallText::address(jlong value) { next(), text_ += hexText(static_cast<std::uint64_t>(value)); }
void CallText::boolean(jboolean value) { next(), text_ += value ? "true" : "false"; }

namespace {
// The shortest text that reads back as the value, with a ".0" where it would read as an
// integer: as Java writes a float or a double.
template <class Real>
std::string realText(Real value) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, written.ptr);
    if (text.find_first_of(".eEni") == std::string::npos) text += ".0";
    return text;
}
}  // namespace

void CallText::real(jfloat value) { next(), text_ += realText(value); }
void CallText::real(jdouble value) { next(), text_ += realText(value); }

void CallText::enumeration(jint value, const EnumGroup& group) {
    next();
    const auto bits = static_cast<std::uint32_t>(value);
    const char* name = group.find(bits);
    if (!name) name = groups::all.find(bits);
    text_ += name ? std::string(name) : hexText(bits);
}

void CallText::enumerationOrInteger(jint value, const EnumGroup& group) {
    const char* name = group.find(static_cast<std::uint32_t>(value));
    if (!name) return integer(value);
    next();
    text_ += name;
}

void CallText::bits(jint value, const EnumGroup& group) {
    next();
    const auto all = static_cast<std::uint32_t>(value);
    if (const char* name = group.find(all)) {
        text_ += name;
        return;
    }
    if (all == 0) {
        text_ += '0';
        return;
    }
    std::string named;
    std::uint32_t rest = 0;
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t mask = std::uint32_t(1) << bit;
        if (!(all & mask)) continue;
        const char* name = group.find(mask);
        if (!name) {
            rest |= mask;
            continue;
        }
        if (!named.empty()) named += " | ";
        named += name;
    }
    if (rest) named += (named.empty() ? "" : " | ") + hexText(rest);
    text_ += named;
}

void CallText::array(JNIEnv* env, jarray array, const char* element, jint offset) {
    this->array(env, array, element);
    if (array) text_ += '@' + std::to_string(offset);
}

void CallText::array(JNIEnv* env, jarray array, const char* element) {
    next();
    if (!array) {
        text_ += "null";
        return;
    }
    text_ += element;
    text_ += '[' + std::to_string(env->GetArrayLength(array)) + ']';
}

void CallText::string(JNIEnv* env, jstring text) {
    next();
    if (!text) {
        text_ += "null";
        return;
    }
    constexpr std::size_t shown = 64;  // the bytes of a longer String written, then "..."
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        text_ += "String";
        return;
    }
    std::size_t length = std::strlen(chars);
    const bool cut = length > shown;
    if (cut) {
        length = shown;
        while (length > 0 && (static_cast<unsigned char>(chars[length]) & 0xC0) == 0x80)
            --length;
    }
    text_ += '"';
    for (std::size_t i = 0; i < length; ++i) {
        const char c = chars[i];
        switch (c) {
        case '"':
            text_ += "\\\"";
            break;
        case '\\':
            text_ += "\\\\";
            break;
        case '\n':
            text_ += "\\n";
            break;
        case '\t':
            text_ += "\\t";
            break;
        case '\r':
            text_ += "\\r";
            break;
        default:
            text_ += c;
        }
    }
    text_ += cut ? "...\"" : "\"";
    env->ReleaseStringUTFChars(text, chars);
}

void CallText::strings(JNIEnv* env, jobjectArray texts) {
    next();
    text_ += texts ? "String[" + std::to_string(env->GetArrayLength(texts)) + ']' : std::string("null");
}

void CallText::object(JNIEnv* env, jobject object) {
    next();
    text_ += classNameOf(env, object);
}

}  // namespace debug
}  // namespace tavik

#endif
