/*
 * Raises the Java exceptions for refused arrays and Strings, and turns a Java String into standard
 * UTF-8 text. The refuse functions leave their exception pending and return false, which the
 * inline checks pass straight on so that the native skips its GL call. Utf8Text instead reports
 * failure through a chars_ that stays null.
 */
#include "kit/arrays.h"

#include "base/utf8.h"

#include <cstdio>

namespace tavik {
bool refuseExtent(JNIEnv* env, const char* name, jint offset, jlong elements, jsize available) {
    char message[160];
    std::snprintf(message, sizeof message, "%s: offset %ld needs %lld elements, array holds %ld", name,
                  static_cast<long>(offset), static_cast<long long>(elements), static_cast<long>(available));
    throwNew(env, "java/lang/ArrayIndexOutOfBoundsException", message);
    return false;
}

bool refuseNegativeBound(JNIEnv* env, jint bound, const char* name) {
    char message[160];
    std::snprintf(message, sizeof message, "%s is %ld: the most GL writes into the array cannot be negative",
                  name, static_cast<long>(bound));
    throwNew(env, "java/lang/IllegalArgumentException", message);
    return false;
}

bool regionRefused(JNIEnv* env, jarray array, const char* name, jint offset, jlong elements) {
    if (!env->ExceptionCheck()) return false;
    // Cleared first because JNI allows neither GetArrayLength nor the raising of another exception
    // while one is pending.
    env->ExceptionClear();
    return !refuseExtent(env, name, offset, elements, env->GetArrayLength(array));
}

Utf8Text::Utf8Text(JNIEnv* env, jstring text)
    : env_(env), text_(text), modified_(env->GetStringUTFChars(text, nullptr)) {
    if (!modified_) return;
    std::size_t length = 0;
    if (isStandardUtf8(modified_, &length)) [[likely]] {
        chars_ = modified_;
        length_ = static_cast<jsize>(length);
        return;
    }
    // The modified length plus a terminator suffices, since conversion only shrinks text: U+0000
    // goes from 2 bytes to 1, a character past U+FFFF from 6 to 4.
    copy_.reset(new (std::nothrow) char[length + 1]);
    if (!copy_) {
        throwOutOfMemory(env, "a String's UTF-8 text");
        return;
    }
    length = standardFromModifiedUtf8(modified_, length, copy_.get());
    copy_[length] = 0;
    chars_ = copy_.get();
    length_ = static_cast<jsize>(length);
}

bool stringGiven(JNIEnv* env, jstring text, const char* name) {
    if (text != nullptr) return true;
    throwNullArgument(env, name);
    return false;
}

}  // namespace tavik
