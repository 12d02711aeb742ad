// Java arrays and Strings handed to GL for the length of one call.
//
// A native first checks every array argument (arrayHolds and friends), then pins the arrays
// in parameter order (Pinned), makes the one GL call and lets the pins go in reverse order.
// The checks make every JNI call the native needs before the first pin, so the critical
// region holds the GL call and nothing else.
#pragma once

#include <jni.h>

#include <cstddef>

namespace tavik {

template <class JArray> struct ArrayElement;
template <> struct ArrayElement<jbyteArray> { static constexpr std::ptrdiff_t size = 1; };
template <> struct ArrayElement<jintArray> { static constexpr std::ptrdiff_t size = 4; };
template <> struct ArrayElement<jfloatArray> { static constexpr std::ptrdiff_t size = 4; };

// Throws NullPointerException naming the parameter.
void throwNullArgument(JNIEnv* env, const char* name);

// Whether `array` is not null and holds `elements` elements from `offset` on. Otherwise throws
// NullPointerException (a null array) or ArrayIndexOutOfBoundsException (a negative offset,
// or an extent past the end) and the native returns without calling GL. A negative element
// count asks for nothing: GL rejects it itself.
bool arrayHolds(JNIEnv* env, jarray array, const char* name, jint offset, jlong elements);

// The same for a parameter that accepts null: a null array passes and stands for GL's null
// pointer.
inline bool arrayHoldsOrNull(JNIEnv* env, jarray array, const char* name, jint offset, jlong elements) {
    return array == nullptr || arrayHolds(env, array, name, offset, elements);
}

// Whether `text` is not null; otherwise throws NullPointerException naming the parameter.
bool stringGiven(JNIEnv* env, jstring text, const char* name);

// A primitive array pinned in a JNI critical region for the one GL call. A null array pins
// nothing and its elements are GL's null pointer. Unpinning gives back the address that
// pinning gave, with the mode 0, so what GL wrote is in the Java array afterwards.
template <class JArray>
class Pinned {
public:
    Pinned(JNIEnv* env, JArray array)
        : env_(env), array_(array),
          base_(array ? env->GetPrimitiveArrayCritical(array, nullptr) : nullptr) {}
    ~Pinned() {
        if (base_) env_->ReleasePrimitiveArrayCritical(array_, base_, 0);
    }
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

    // Pinning failed: the JVM has an OutOfMemoryError pending and the native returns at once.
    bool failed() const { return array_ != nullptr && base_ == nullptr; }

    // The address of the element at `offset`, as GL's pointer type; null for a null array.
    template <class T>
    T* at(jint offset) const {
        if (!base_) return nullptr;
        return reinterpret_cast<T*>(static_cast<char*>(base_) + offset * ArrayElement<JArray>::size);
    }

private:
    JNIEnv* env_;
    JArray array_;
    void* base_;
};

// The modified UTF-8 text of a Java String for one GL call, with its byte length (taken before
// the text, when asked for). The String must not be null (stringGiven).
class Utf8Text {
public:
    enum Length { withoutLength, withLength };
    Utf8Text(JNIEnv* env, jstring text, Length length = withoutLength)
        : env_(env), text_(text),
          length_(length == withLength ? env->GetStringUTFLength(text) : 0),
          chars_(env->GetStringUTFChars(text, nullptr)) {}
    ~Utf8Text() {
        if (chars_) env_->ReleaseStringUTFChars(text_, chars_);
    }
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;

    // The JVM could not give the text: an OutOfMemoryError is pending.
    bool failed() const { return chars_ == nullptr; }
    const char* chars() const { return chars_; }
    jsize length() const { return length_; }

private:
    JNIEnv* env_;
    jstring text_;
    jsize length_;
    const char* chars_;
};

}  // namespace tavik
