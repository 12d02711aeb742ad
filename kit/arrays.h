// Java arrays and Strings handed to GL for the length of one call: the kit every native with
// an array or a String is written with.
//
// An array native names its array argument with ARRAY(array, offset), says how many elements
// GL touches from the offset on (kit/extents.h), and gives the one GL call as a lambda
// that receives the element address:
//
//     NATIVE(void, glGenTextures)(JNIEnv* env, jclass, jint n, jintArray textures, jint offset) {
//         withArray(env, ARRAY(textures, offset), elements(n), [=](auto ids) { glGenTextures(n, ids); });
//     }
//
// The helper checks the argument first (a null array throws NullPointerException, a negative
// offset or an extent past the end throws ArrayIndexOutOfBoundsException, and GL is not
// called). A small extent then goes to GL through a copy on the stack, made by the region call
// that is also the check (see "one array"); a larger one is pinned critically after every JNI
// call the native needs, for the call alone, and unpinned (reverse order, mode 0, the address
// pinning gave), so that the critical region holds the GL call and nothing else (a debug
// message GL raises meanwhile waits for its end, debug/debug_output.h).
#pragma once

#include "base/exceptions.h"
#include "debug/debug_output.h"

#include <jni.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace tavik {

template <class JArray>
struct ArrayElement;
#define TAVIK_ARRAY_ELEMENT(JArray, Element) \
  template <>                                \
  struct ArrayElement<JArray> {              \
    using type = Element;                    \
  };
TAVIK_ARRAY_ELEMENT(jbooleanArray, jboolean)
TAVIK_ARRAY_ELEMENT(jbyteArray, jbyte)
TAVIK_ARRAY_ELEMENT(jshortArray, jshort)
TAVIK_ARRAY_ELEMENT(jintArray, jint)
TAVIK_ARRAY_ELEMENT(jlongArray, jlong)
TAVIK_ARRAY_ELEMENT(jfloatArray, jfloat)
TAVIK_ARRAY_ELEMENT(jdoubleArray, jdouble)
#undef TAVIK_ARRAY_ELEMENT

// An array argument of a native: the array, its parameter's name (for the exception
// messages) and the index of the first element GL sees.
template <class JArray>
struct ArrayArgument {
    JArray array;
    const char* name;
    jint offset;
};

#define ARRAY(array, offset) \
  ::tavik::ArrayArgument<decltype(array)> { array, #array, offset }

// Whether an element of type Element may go to GL as a Param: untyped data (void) takes any
// element; otherwise Param must be of the element's size and kind (an integer for the int and
// byte elements: GLuint, GLenum, GLubyte, GLchar; a floating-point type for a float).
template <class Element, class Param>
constexpr bool passesAs() {
    using P = std::remove_cv_t<Param>;
    if constexpr (std::is_void_v<P>)
        return true;
    else if constexpr (std::is_void_v<Element>)
        return false;
    else
        return sizeof(P) == sizeof(Element) && std::is_integral_v<P> == std::is_integral_v<Element> &&
               std::is_floating_point_v<P> == std::is_floating_point_v<Element>;
}

// The address of an array element, as the pointer type of GL's parameter when that takes the
// element (passesAs): a float array handed to an int parameter does not compile. An address of
// untyped data (ElementAddress<void>, and ElementAddress(nullptr)) goes to untyped parameters only.
template <class Element>
class ElementAddress {
public:
    explicit ElementAddress(Element* address) : address_(address) {}
    template <class Param, std::enable_if_t<passesAs<Element, Param>(), int> = 0>
    operator Param*() const {
        return reinterpret_cast<Param*>(address_);
    }

private:
    Element* address_;
};
ElementAddress(std::nullptr_t)->ElementAddress<void>;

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

// Whether `bound`, the most that GL writes into an array (a query's bufSize, maxCount or
// count), is 0 or more. A negative bound bounds nothing (some drivers then write all they
// have), so it throws IllegalArgumentException naming the parameter and its value, and GL is
// not called; checked before the arrays.
[[gnu::cold]] bool refuseNegativeBound(JNIEnv* env, jint bound, const char* name);
inline bool boundGiven(JNIEnv* env, jint bound, const char* name) {
    if (bound >= 0) [[likely]]
        return true;
    return refuseNegativeBound(env, bound, name);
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
        : env_(env), array_(array), base_(array ? env->GetPrimitiveArrayCritical(array, nullptr) : nullptr) {
        if (base_) enterCriticalRegion();
    }
    ~Pinned() {
        if (!base_) return;
        env_->ReleasePrimitiveArrayCritical(array_, base_, 0);
        leaveCriticalRegion();
    }
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

    // Pinning failed: the JVM has an OutOfMemoryError pending and the native returns at once.
    bool failed() const { return array_ != nullptr && base_ == nullptr; }

    // The address of the element at `offset`; null for a null array.
    auto at(jint offset) const {
        using Element = typename ArrayElement<JArray>::type;
        return ElementAddress<Element>(base_ ? static_cast<Element*>(base_) + offset : nullptr);
    }

    // The address `offsetBytes` bytes into the elements; null for a null array.
    ElementAddress<void> atByte(jlong offsetBytes) const {
        return ElementAddress<void>(base_ ? static_cast<char*>(base_) + offsetBytes : nullptr);
    }

private:
    JNIEnv* env_;
    JArray array_;
    void* base_;
};

// ---- one array

// An extent of at most copyBytes bytes goes to GL through a copy on the native's stack instead
// of the pinned array, made with the JNI region calls: one Get<Type>ArrayRegion is both the
// copy and the check of the extent, since it throws ArrayIndexOutOfBoundsException and copies
// nothing for a region that is not inside the array (a negative offset, or an extent past the
// end), which is exactly the extent the library refuses. Whether it copied shows in the copy
// itself, filled with `untouched` bytes beforehand: a region call that copied and a region
// call that threw leave the same copy only when the elements hold nothing but those bytes, and
// only then does the native ask the VM (regionRefused). The region call's exception then gives
// way to the library's own, with its message. So a native whose array GL reads makes one trip
// into the VM. Larger extents, where pinning costs less than copying, are pinned. (Queries
// write through a buffer of their own, see "queries"; names are generated in the pinned array.)
constexpr std::size_t copyBytes = 256;
template <class Element>
constexpr jsize copyCapacity = static_cast<jsize>(copyBytes / sizeof(Element));
constexpr unsigned char untouched = 0xA5;

#define TAVIK_REGIONS(Type, JArray, Element)                                                \
  inline void getRegion(JNIEnv* env, JArray a, jsize start, jsize n, Element* to) {         \
    env->Get##Type##ArrayRegion(a, start, n, to);                                           \
  }                                                                                         \
  inline void setRegion(JNIEnv* env, JArray a, jsize start, jsize n, const Element* from) { \
    env->Set##Type##ArrayRegion(a, start, n, from);                                         \
  }
TAVIK_REGIONS(Boolean, jbooleanArray, jboolean)
TAVIK_REGIONS(Byte, jbyteArray, jbyte)
TAVIK_REGIONS(Short, jshortArray, jshort)
TAVIK_REGIONS(Int, jintArray, jint)
TAVIK_REGIONS(Long, jlongArray, jlong)
TAVIK_REGIONS(Float, jfloatArray, jfloat)
TAVIK_REGIONS(Double, jdoubleArray, jdouble)
#undef TAVIK_REGIONS

// A region call left a copy of `elements` elements as it was filled. True when it threw: its
// exception is replaced by the library's ArrayIndexOutOfBoundsException; false when it copied
// elements that hold the fill.
[[gnu::cold]] bool regionRefused(JNIEnv* env, jarray array, const char* name, jint offset, jlong elements);

// Whether any byte of the copy differs from the fill; the first usually does.
inline bool holdsOtherThanFill(const void* copy, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(copy);
    for (std::size_t i = 0; i < bytes; ++i)
        if (p[i] != untouched) return true;
    return false;
}

// The `count` elements (1..copyCapacity) from the offset of a non-null array copied into
// `copy` with one region call; false when the extent is refused (the exception is pending).
template <class JArray, class Element>
[[gnu::always_inline]] inline bool copiedIn(JNIEnv* env, ArrayArgument<JArray> a, jsize count,
                                            Element* copy) {
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(Element);
    std::memset(copy, untouched, bytes);
    getRegion(env, a.array, a.offset, count, copy);
    return holdsOtherThanFill(copy, bytes) || !regionRefused(env, a.array, a.name, a.offset, count);
}

// The shared shape of the helpers of arrays GL reads, for a non-null array: a small extent
// through a copy, a larger one pinned, an empty one only checked (GL reads nothing; it gets
// the address of an unused copy).
template <class JArray, class Call>
void throughCopyOrPin(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    using Element = typename ArrayElement<JArray>::type;
    if (elements > 0 && elements <= copyCapacity<Element>) [[likely]] {
        const jsize count = static_cast<jsize>(elements);
        Element copy[copyCapacity<Element>];
        if (!copiedIn(env, a, count, copy)) return;
        call(ElementAddress<Element>(copy));
        return;
    }
    if (!arrayHolds(env, a.array, a.name, a.offset, elements)) return;
    if (elements <= 0) {
        Element unused[1];
        return call(ElementAddress<Element>(unused));
    }
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.at(a.offset));
}

// GL reads or writes `elements` elements of the array from the offset on, in place: in the
// pinned array (names generated), whatever the extent.
template <class JArray, class Call>
void withArray(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    if (!arrayHolds(env, a.array, a.name, a.offset, elements)) return;
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.at(a.offset));
}

// GL only reads `elements` elements of the array from the offset on (vectors, matrices, names
// to delete, buffer data).
template <class JArray, class Call>
void fromArray(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    if (a.array == nullptr) [[unlikely]]
        return throwNullArgument(env, a.name);
    throughCopyOrPin(env, a, elements, call);
}

// The same for a parameter that accepts null: GL then gets a null pointer and nothing is touched.
template <class JArray, class Call>
void fromArrayOrNull(JNIEnv* env, ArrayArgument<JArray> a, jlong elements, Call&& call) {
    using Element = typename ArrayElement<JArray>::type;
    if (a.array == nullptr) return call(ElementAddress<Element>(nullptr));
    throughCopyOrPin(env, a, elements, call);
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
    std::unique_ptr<char[]> terminated(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]);
    if (!terminated) return throwOutOfMemory(env, name);
    {
        Pinned<jbyteArray> pinned(env, array);
        if (pinned.failed()) return;
        std::memcpy(terminated.get(), static_cast<const char*>(pinned.at(0)),
                    static_cast<std::size_t>(length));
    }
    terminated[length] = '\0';
    call(static_cast<const char*>(terminated.get()), length);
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
// `values.count` values, checked before GL is called and before any element is reached. GL
// never writes into the array itself, so that no pname can make it write past the array: it
// answers into a buffer of the library's own, and what GL wrote goes back with one region call.
// Values GL does not write stay as they were in the array:
// - A known count, and an unlisted pname whose array has room for one value from the offset,
//   take back that many values. The buffer is filled with `untouched` bytes before GL answers;
//   when every value it takes back has changed, GL wrote them all. When one has not (GL wrote
//   nothing, failing, or answered with that value), the array's values are read into the
//   buffer and GL answers again over them (queryOverArray): a failed query fails the same way
//   again, and GL holds the one error it already had.
// - An unlisted pname with room for more gets a buffer filled with the array's values that fit.
// A known count larger than the buffer goes to GL in the pinned array.
template <class JArray, class Call>
void queryOverArray(JNIEnv* env, ArrayArgument<JArray> a, jsize back, Call&& call) {
    using Element = typename ArrayElement<JArray>::type;
    Element buffer[queryCapacity];
    getRegion(env, a.array, a.offset, back, buffer);
    call(ElementAddress<Element>(buffer));
    setRegion(env, a.array, a.offset, back, buffer);
}

// Whether each of the first `count` elements has a byte other than the fill.
template <class Element>
bool eachChanged(const Element* values, jsize count) {
    for (jsize i = 0; i < count; ++i)
        if (!holdsOtherThanFill(values + i, sizeof(Element))) return false;
    return true;
}

template <class JArray, class Call>
void queryInto(JNIEnv* env, ArrayArgument<JArray> a, QueryValues values, Call&& call) {
    using Element = typename ArrayElement<JArray>::type;
    jsize length = 0;
    if (!arrayHolds(env, a.array, a.name, a.offset, values.count, &length)) return;
    const jsize room = length - a.offset;
    const jlong back = values.known ? values.count : (room == 1 ? 1 : 0);
    if (back > 0 && back <= queryCapacity) [[likely]] {
        const jsize count = static_cast<jsize>(back);
        Element answer[queryCapacity];
        std::memset(answer, untouched, static_cast<std::size_t>(count) * sizeof(Element));
        call(ElementAddress<Element>(answer));
        if (!eachChanged(answer, count)) [[unlikely]]
            return queryOverArray(env, a, count, call);
        return setRegion(env, a.array, a.offset, count, answer);
    }
    if (!values.known) return queryOverArray(env, a, std::min(queryCapacity, room), call);
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.at(a.offset));
}

// ---- Strings

// The text of a Java String for one GL call: its standard UTF-8 bytes (base/utf8.h), terminated,
// with their count. Most Strings' text is the JVM's own as it gives it; one with U+0000 or a
// character past U+FFFF is converted into a copy. The String must not be null (stringGiven).
class Utf8Text {
public:
    Utf8Text(JNIEnv* env, jstring text);
    ~Utf8Text() {
        if (modified_) env_->ReleaseStringUTFChars(text_, modified_);
    }
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;

    // The text could not be had: the JVM's exception (an OutOfMemoryError) is pending.
    bool failed() const { return chars_ == nullptr; }
    const char* chars() const { return chars_; }
    jsize length() const { return length_; }

private:
    JNIEnv* env_;
    jstring text_;
    const char* modified_;  // the JVM's text
    std::unique_ptr<char[]> copy_;
    const char* chars_ = nullptr;
    jsize length_ = 0;
};

// GL reads a String as terminated UTF-8: call(chars). A null String throws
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
    Utf8Text utf8(env, text);
    if (!utf8.failed()) call(utf8.chars(), utf8.length());
}

}  // namespace tavik
