/*
 * Holds the out-of-line parts of the array and String helpers: the refusals that name a parameter,
 * and the conversion of a String to terminated UTF-8. Failures leave a Java exception pending and
 * show in the return value or in an unset chars_, which callers test before they call GL.
 */
#include "natives/arrays.h"

#include "base/utf8.h"

#include <cstdint>
#include <cstdio>

namespace tavik {
bool refuseExtent(JNIEnv* env, const char* name, jint offset, jlong elements, jsize available) {
    char message[160];
    std::snprintf(message, sizeof message, "%s: offset %ld needs %lld elements, array holds %ld", name,
                  static_cast<long>(offset), static_cast<long long>(elements), static_cast<long>(available));
    throwNew(env, "java/lang/ArrayIndexOutOfBoundsException", message);
    return false;
}

bool regionRefused(JNIEnv* env, jarray array, const char* name, jint offset, jlong elements) {
    if (!env->ExceptionCheck()) return false;
    // The JVM's exception must go first, since neither GetArrayLength nor a new throw may run with
    // one pending.
    env->ExceptionClear();
    // refuseExtent returns false, so the negation reports true: refused.
    return !refuseExtent(env, name, offset, elements, env->GetArrayLength(array));
}

// The JVM gives the characters with GetStringRegion, which throws where it cannot (then the
// text fails, its exception pending).
Utf8Text::Utf8Text(JNIEnv* env, jstring text) {
    const jsize count = env->GetStringLength(text);
    // Short texts avoid the heap. A UTF-16 unit takes at most 3 bytes of UTF-8, so inline_ needs 3
    // * inlineUnits + 1 bytes.
    if (count <= inlineUnits) [[likely]] {
        jchar units[inlineUnits];
        env->GetStringRegion(text, 0, count, units);
        if (env->ExceptionCheck()) return;
        length_ = static_cast<jsize>(encodeUtf8(units, static_cast<std::size_t>(count), inline_));
        inline_[length_] = 0;
        chars_ = inline_;
        return;
    }
    std::unique_ptr<jchar[]> units(new (std::nothrow) jchar[static_cast<std::size_t>(count)]);
    if (!units) {
        throwOutOfMemory(env, "a String's characters");
        return;
    }
    env->GetStringRegion(text, 0, count, units.get());
    if (env->ExceptionCheck()) return;
    // Measuring first gives the exact allocation and lets the limit be checked before the cast to
    // jsize.
    const std::size_t length = utf8Length(units.get(), static_cast<std::size_t>(count));
    // GL counts a text's bytes in a GLint.
    if (length >= static_cast<std::size_t>(INT32_MAX)) {
        throwNew(env, "java/lang/IllegalArgumentException", "a String of more than 2^31-2 bytes of UTF-8");
        return;
    }
    copy_.reset(new (std::nothrow) char[length + 1]);
    if (!copy_) {
        throwOutOfMemory(env, "a String's UTF-8 bytes");
        return;
    }
    encodeUtf8(units.get(), static_cast<std::size_t>(count), copy_.get());
    copy_[length] = 0;
    length_ = static_cast<jsize>(length);
    chars_ = copy_.get();
}

bool stringGiven(JNIEnv* env, jstring text, const char* name) {
    if (text != nullptr) return true;
    throwNullArgument(env, name);
    return false;
}

}  // namespace tavik
