// Java arrays and Strings handed to GL for the length of one call: the kit every native with
// an array or a String is written with.
//
// An array native names its array argument with ARRAY(array, offset), says how many elements
// GL touches from the offset on (natives/extents.h), and gives the one GL call as a lambda
// that receives the element address:
//
//     NATIVE(void, glGenTextures)(JNIEnv* env, jclass, jint n, jintArray textures, jint offset) {
//         withArray(env, ARRAY(textures, offset), elements(n), [=](auto ids) { glGenTextures(n, ids); });
//     }
//
// The helper checks the argument first (a null array throws NullPointerException, a negative
// offset or an extent past the end throws ArrayIndexOutOfBoundsException, and GL is not
// called), making every JNI call the native needs before the first pin; it then pins the
// array critically, makes the call, and unpins (reverse order, mode 0, the address pinning
// gave), so that the critical region holds the GL call and nothing else.
#pragma once

#include "base/exceptions.h"

#include <jni.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace tavik {

template <class JArray> struct ArrayElement;
template <> struct ArrayElement<jbyteArray> { using type = jbyte; };
template <> struct ArrayElement<jintArray> { using type = jint; };
template <> struct ArrayElement<jfloatArray> { using type = jfloat; };

// An array argument of a native: the array, its parameter's name (for the exception
// messages) and the index of the first element GL sees.
template <class JArray>
struct ArrayArgument {
    JArray array;
    const char* name;
    jint offset;
};

#define ARRAY(array, offset) ::tavik::ArrayArgument<decltype(array)>{array, #array, offset}

// The address of an array element as whatever pointer type GL's parameter has.
class ElementAddress {
public:
    explicit ElementAddress(void* address) : address_(address) {}
    template <class T>
    operator T*() const { return static_cast<T*>(address_); }

private:
    void* address_;
};

// Throws ArrayIndexOutOfBoundsException for an array of `available` elements that does not
// hold `elements` from `offset` on; returns false.
[[gnu::cold]] bool refuseExtent(JNIEnv* env, const char* name, jint offset, jlong elements, jsize available);

// Whether `array` is not null and holds `elements` elements from `offset` on (its length goes
// to *length when asked for). Otherwise throws NullPointerException (a null array) or
// ArrayIndexOutOfBoundsException (a negative offset, or an extent past the end). A negative
// element count asks for nothing: GL rejects it itself.
inline bool arrayHolds(JNIEnv* env, jarray array, const char* name, jint offset, jlong elements,
                       jsize* length = nullptr) {
    if (array == nullptr) [[unlikely]] {
        throwNullArgument(env, name);
        return false;
    }
    const jsize available = env->GetArrayLength(array);
    const jlong needed = elements > 0 ? elements : 0;
    if (offset < 0 || offset + needed > available) [[unlikely]]
        return refuseExtent(env, name, offset, needed, available);
    if (length) *length = available;
    return true;
}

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

    // The address of the element at `offset`; null for a null array.
    ElementAddress at(jint offset) const {
        using Element = typename ArrayElement<JArray>::type;
        return ElementAddress(base_ ? static_cast<Element*>(base_) + offset : nullptr);
    }

    // The address `offsetBytes` bytes into the elements; null for a null array.
    ElementAddress atByte(jlong offsetBytes) const {
        return ElementAddress(base_ ? static_cast<char*>(base_) + offsetBytes : nullptr);
    }

private:
    JNIEnv* env_;
    JArray array_;
    void* base_;
};

// ---- one array

// GL reads or writes `elements` elements of the array from the offset on, in place.
template <class JArray, class Call>
void withArray(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    if (!arrayHolds(env, a.array, a.name, a.offset, elements)) return;
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.at(a.offset));
}

// The same for a parameter that accepts null: GL then gets a null pointer and nothing is pinned.
template <class JArray, class Call>
void withArrayOrNull(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    if (!arrayHoldsOrNull(env, a.array, a.name, a.offset, elements)) return;
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.at(a.offset));
}

// GL reads `elements` elements of the array from the offset on. A small vector (a uniform,
// a parameter vector, a matrix: at most smallCopy elements) is copied onto the stack with one
// region call, which costs less than pinning and unpinning; a larger one is pinned.
constexpr jlong smallCopy = 16;

inline void getRegion(JNIEnv* env, jintArray a, jsize start, jsize n, jint* to) { env->GetIntArrayRegion(a, start, n, to); }
inline void getRegion(JNIEnv* env, jfloatArray a, jsize start, jsize n, jfloat* to) { env->GetFloatArrayRegion(a, start, n, to); }

template <class JArray, class Call>
void fromArray(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    if (!arrayHolds(env, a.array, a.name, a.offset, elements)) return;
    if (elements <= smallCopy) {
        typename ArrayElement<JArray>::type copy[smallCopy];
        getRegion(env, a.array, a.offset, static_cast<jsize>(elements > 0 ? elements : 0), copy);
        call(ElementAddress(copy));
        return;
    }
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.at(a.offset));
}

// Two arrays, pinned in parameter order and unpinned in reverse (info logs).
template <class JArrayA, class JArrayB, class Call>
void withArrays(JNIEnv* env, ArrayArgument<JArrayA> a, jlong elementsA, ArrayArgument<JArrayB> b,
                jlong elementsB, Call&& call) {
    if (!arrayHolds(env, a.array, a.name, a.offset, elementsA) ||
        !arrayHolds(env, b.array, b.name, b.offset, elementsB))
        return;
    Pinned<JArrayA> pinnedA(env, a.array);
    if (pinnedA.failed()) return;
    Pinned<JArrayB> pinnedB(env, b.array);
    if (!pinnedB.failed()) call(pinnedA.at(a.offset), pinnedB.at(b.offset));
}

// A whole byte[] and its length (text given as bytes).
template <class Call>
void withWholeArray(JNIEnv* env, jbyteArray array, const char* name, Call&& call) {
    if (array == nullptr) return throwNullArgument(env, name);
    const jsize length = env->GetArrayLength(array);
    Pinned<jbyteArray> pinned(env, array);
    if (!pinned.failed()) call(pinned.at(0), length);
}

// A whole byte[] as terminated text: copied out of the pinned array with a 0 after it, and
// handed to GL with its length after the pin is let go: call(chars, length). For a driver that
// looks for a terminator even where it is given the length (it would read past the array).
// When no memory is to be had for the copy, OutOfMemoryError is thrown and GL is not called.
template <class Call>
void withTerminatedCopy(JNIEnv* env, jbyteArray array, const char* name, Call&& call) {
    if (array == nullptr) return throwNullArgument(env, name);
    const jsize length = env->GetArrayLength(array);
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]);
    if (!text) return throwOutOfMemory(env, name);
    {
        Pinned<jbyteArray> pinned(env, array);
        if (pinned.failed()) return;
        std::memcpy(text.get(), static_cast<const char*>(pinned.at(0)), static_cast<std::size_t>(length));
    }
    text[length] = '\0';
    call(static_cast<const char*>(text.get()), length);
}

// ---- queries

// A query of a pname that no rule lists writes at most this many values: no pname with a
// fixed count has more than 16 (a 4x4 matrix).
constexpr jsize queryCapacity = 32;


// How many values a query writes: the count GL defines for its pname (known), or, for a pname
// that no rule here lists, at least one and perhaps more.
struct QueryValues {
    jlong count;
    bool known;
};
constexpr QueryValues exactly(jlong count) { return {count, true}; }
constexpr QueryValues unlisted{1, false};

// GL writes the answer of a query into the array from the offset on; the array must hold
// `values.count` values. A known count goes to GL in the pinned array, which has been checked
// to hold it. Otherwise GL cannot write past the array whatever the pname: it writes into a
// buffer of the library's own, filled beforehand from the pinned array so that what GL leaves
// alone stays as it was, and the part of the buffer that fits the array is copied back before
// the array is unpinned.
template <class JArray, class Call>
void queryInto(JNIEnv* env, ArrayArgument<JArray> a, QueryValues values, Call&& call) {
    using Element = typename ArrayElement<JArray>::type;
    jsize length = 0;
    if (!arrayHolds(env, a.array, a.name, a.offset, values.count, &length)) return;
    Pinned<JArray> pinned(env, a.array);
    if (pinned.failed()) return;
    Element* const target = pinned.at(a.offset);
    if (values.known) return call(ElementAddress(target));
    Element buffer[queryCapacity];
    const std::size_t fits = static_cast<std::size_t>(std::min(queryCapacity, length - a.offset));
    std::memcpy(buffer, target, fits * sizeof(Element));
    call(ElementAddress(buffer));
    std::memcpy(target, buffer, fits * sizeof(Element));
}

// ---- Strings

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

// GL reads a String as terminated modified UTF-8: call(chars). A null String throws
// NullPointerException; the result is the call's, or zero when GL was not called.
template <class Call>
auto withText(JNIEnv* env, jstring text, const char* name, Call&& call) {
    using Result = std::invoke_result_t<Call, const char*>;
    if (!stringGiven(env, text, name)) return Result();
    Utf8Text utf8(env, text);
    if (utf8.failed()) return Result();
    return call(utf8.chars());
}

// The same with the text's length in bytes: call(chars, length).
template <class Call>
void withTextAndLength(JNIEnv* env, jstring text, const char* name, Call&& call) {
    if (!stringGiven(env, text, name)) return;
    Utf8Text utf8(env, text, Utf8Text::withLength);
    if (!utf8.failed()) call(utf8.chars(), utf8.length());
}

}  // namespace tavik
