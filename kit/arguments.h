// Several arrays and Strings of one native, checked together and held for its GL call: the
// shared path of the natives whose command takes more than one pointer (info logs with their
// lengths, active-uniform queries, multi-draws, labels), or a String with its length.
//
//     GL_COMMAND(void, glGetActiveUniform)(..., jintArray length, jint lengthOffset, ...) {
//         withArguments(env, [=](auto length, auto size, auto type, auto name) { return ...; },
//                       writesOrNull(ARRAY(length, lengthOffset), 1), ..., writes(ARRAY(name, nameOffset),
//                       elements(bufSize)));
//     }
//
// Every argument is checked first, in order (the first failing one throws, and GL is not
// called); then each is held: the text of a String, and the elements GL touches of an array,
// copied out with the region calls (no critical region, so that holding one argument may make
// the JNI calls that holding the next needs) and copied back where GL writes them. The call
// gets, for each argument in order, its elements' address (or null for a null that the
// argument accepts) and returns the call's result, or zero when GL was not called.
#pragma once

#include "kit/arrays.h"
#include "kit/images.h"

#include <jni.h>

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavik {

enum class Access { reads, writes };

// An array with the number of elements GL touches from its offset on.
template <class JArray>
struct ArrayExtent {
    ArrayArgument<JArray> a;
    jlong elements;
    Access access;
    bool nullable;
};
template <class JArray>
ArrayExtent<JArray> reads(ArrayArgument<JArray> a, jlong elements) {
    return {a, elements, Access::reads, false};
}
template <class JArray>
ArrayExtent<JArray> readsOrNull(ArrayArgument<JArray> a, jlong elements) {
    return {a, elements, Access::reads, true};
}
template <class JArray>
ArrayExtent<JArray> writes(ArrayArgument<JArray> a, jlong elements) {
    return {a, elements, Access::writes, false};
}
template <class JArray>
ArrayExtent<JArray> writesOrNull(ArrayArgument<JArray> a, jlong elements) {
    return {a, elements, Access::writes, true};
}

// Untyped data in an array: the bytes GL touches from the offset's byte on.
template <class JArray>
struct ByteExtent {
    PixelArgument<JArray> a;
    jlong bytes;
    Access access;
    bool nullable;
};
template <class JArray>
ByteExtent<JArray> bytesIn(PixelArgument<JArray> a, jlong bytes) {
    return {a, bytes, Access::reads, false};
}
template <class JArray>
ByteExtent<JArray> bytesInOrNull(PixelArgument<JArray> a, jlong bytes) {
    return {a, bytes, Access::reads, true};
}
template <class JArray>
ByteExtent<JArray> bytesOut(PixelArgument<JArray> a, jlong bytes) {
    return {a, bytes, Access::writes, false};
}
template <class JArray>
ByteExtent<JArray> bytesOutOrNull(PixelArgument<JArray> a, jlong bytes) {
    return {a, bytes, Access::writes, true};
}

// Whether a Java long fits the pointer-sized GL values (GLintptr, GLsizeiptr) of this process:
// always with 64-bit pointers; with 32-bit ones, otherwise throws IllegalArgumentException
// naming the parameter, and GL is not called.
[[gnu::cold]] void refusePointerSized(JNIEnv* env, jlong value, const char* name);
inline bool fitsPointerSized(JNIEnv* env, jlong value, const char* name) {
    if constexpr (sizeof(GLintptr) < sizeof(jlong)) {
        if (value < INTPTR_MIN || value > INTPTR_MAX) {
            refusePointerSized(env, value, name);
            return false;
        }
    }
    return true;
}

// Offsets and sizes of buffer ranges (GLintptr, GLsizeiptr) in a long[]: GL reads them as
// values of the pointer's size, converted from the longs into a copy.
struct PointerSizedValues {
    ArrayArgument<jlongArray> a;
    jlong elements;
    bool nullable;
};
inline PointerSizedValues pointerSized(ArrayArgument<jlongArray> a, jlong elements) {
    return {a, elements, false};
}
inline PointerSizedValues pointerSizedOrNull(ArrayArgument<jlongArray> a, jlong elements) {
    return {a, elements, true};
}

// A String GL reads as UTF-8, with its length in bytes where GL takes one.
struct TextArgument {
    jstring text;
    const char* name;
    bool nullable;
};
inline TextArgument text(jstring text, const char* name) { return {text, name, false}; }
inline TextArgument textOrNull(jstring text, const char* name) { return {text, name, true}; }

// Strings GL reads as an array of UTF-8 texts, with their number.
struct TextsArgument {
    jobjectArray texts;
    const char* name;
};
inline TextsArgument texts(jobjectArray texts, const char* name) { return {texts, name}; }
// How many Strings a String[] holds; 0 for null (which its check refuses).
inline jsize textsLength(JNIEnv* env, jobjectArray texts) { return texts ? env->GetArrayLength(texts) : 0; }

// ---- checks

bool checked(JNIEnv* env, const TextArgument& t);
bool checked(JNIEnv* env, const TextsArgument& t);

template <class JArray>
bool checked(JNIEnv* env, const ArrayExtent<JArray>& e) {
    if (e.nullable && e.a.array == nullptr) return true;
    return arrayHolds(env, e.a.array, e.a.name, e.a.offset, e.elements);
}
inline bool checked(JNIEnv* env, const PointerSizedValues& e) {
    if (e.nullable && e.a.array == nullptr) return true;
    return arrayHolds(env, e.a.array, e.a.name, e.a.offset, e.elements);
}
template <class JArray>
bool checked(JNIEnv* env, const ByteExtent<JArray>& e) {
    if (e.a.array == nullptr) {
        if (e.nullable) return true;
        throwNullArgument(env, e.a.name);
        return false;
    }
    return arrayHoldsBytes(env, e.a.array, e.a.name, e.a.offsetBytes, e.bytes, elementBytes<JArray>);
}

// ---- holding

// The elements GL touches of an array, copied out with one Get<Type>ArrayRegion and, where GL
// writes them, back with one Set<Type>ArrayRegion on leaving: only those, so that one array
// given for several arguments keeps what GL wrote through each. A null array holds nothing.
template <class JArray>
class HeldRegion {
public:
    using Element = typename ArrayElement<JArray>::type;
    HeldRegion(JNIEnv* env, JArray array, const char* name, jint start, jlong count, Access access)
        : env_(env), array_(array), start_(start), count_(count > 0 ? static_cast<jsize>(count) : 0),
          access_(access) {
        if (!array) return;
        copy_.reset(new (std::nothrow) Element[count_ > 0 ? count_ : 1]);
        if (!copy_) {
            throwOutOfMemory(env, name);
            return;
        }
        if (count_ > 0) getRegion(env, array, start_, count_, copy_.get());
    }
    ~HeldRegion() {
        if (copy_ && access_ == Access::writes && count_ > 0)
            setRegion(env_, array_, start_, count_, copy_.get());
    }
    HeldRegion(const HeldRegion&) = delete;
    HeldRegion& operator=(const HeldRegion&) = delete;

    bool failed() const { return array_ != nullptr && !copy_; }
    // The first element GL sees; null for a null array.
    Element* elements() const { return copy_.get(); }

private:
    JNIEnv* env_;
    JArray array_;
    jint start_;
    jsize count_;
    Access access_;
    std::unique_ptr<Element[]> copy_;
};

// What GL gets for a held String: its text (null for a null that the argument accepts) and
// the text's length in bytes.
class TextAddress {
public:
    TextAddress(const char* chars, jsize length) : chars_(chars), length_(length) {}
    operator const char*() const { return chars_; }
    jsize length() const { return length_; }

private:
    const char* chars_;
    jsize length_;
};

// What GL gets for held Strings: the texts and their number.
class TextsAddress {
public:
    TextsAddress(const char* const* texts, jsize count) : texts_(texts), count_(count) {}
    operator const char* const*() const { return texts_; }
    // The older extensions declare the texts without the second const; GL reads them all the same.
    operator const char**() const { return const_cast<const char**>(texts_); }
    jsize length() const { return count_; }

private:
    const char* const* texts_;
    jsize count_;
};

// The texts of a String[], held for the call; fails (OutOfMemoryError pending) when the JVM
// cannot give one.
class HeldTexts {
public:
    HeldTexts(JNIEnv* env, jobjectArray texts);
    HeldTexts(const HeldTexts&) = delete;
    HeldTexts& operator=(const HeldTexts&) = delete;
    bool failed() const { return failed_; }
    TextsAddress address() const { return {chars_.data(), static_cast<jsize>(chars_.size())}; }

private:
    std::vector<std::unique_ptr<Utf8Text>> held_;
    std::vector<const char*> chars_;
    bool failed_ = false;
};

// The shared path: checks every argument, holds them all, calls.
template <class Call, class... Arguments>
auto withArguments(JNIEnv* env, Call&& call, const Arguments&... arguments);

// ---- implementation

namespace detail {

template <class JArray>
auto holdArgument(JNIEnv* env, const ArrayExtent<JArray>& e) {
    return std::make_unique<HeldRegion<JArray>>(env, e.a.array, e.a.name, e.a.offset, e.elements, e.access);
}
template <class JArray>
auto addressOf(const std::unique_ptr<HeldRegion<JArray>>& held, const ArrayExtent<JArray>&) {
    using Element = typename ArrayElement<JArray>::type;
    return ElementAddress<Element>(held->elements());
}

// Untyped data start at a whole element (the offset counts elements) and take the elements
// that hold their bytes.
template <class JArray>
auto holdArgument(JNIEnv* env, const ByteExtent<JArray>& e) {
    constexpr jlong size = elementBytes<JArray>;
    const jlong count = e.bytes > 0 ? (e.bytes + size - 1) / size : 0;
    return std::make_unique<HeldRegion<JArray>>(env, e.a.array, e.a.name,
                                                static_cast<jint>(e.a.offsetBytes / size), count, e.access);
}
template <class JArray>
ElementAddress<void> addressOf(const std::unique_ptr<HeldRegion<JArray>>& held, const ByteExtent<JArray>&) {
    return ElementAddress<void>(held->elements());
}

// Values that do not fit this process's GLintptr (a 32-bit one) are refused, naming the element.
struct HeldPointerSized {
    std::vector<GLintptr> values;
    bool null = false;
    bool failed_ = false;
    bool failed() const { return failed_; }
};
std::unique_ptr<HeldPointerSized> holdArgument(JNIEnv* env, const PointerSizedValues& e);
inline const GLintptr* addressOf(const std::unique_ptr<HeldPointerSized>& held, const PointerSizedValues&) {
    return held->null ? nullptr : held->values.data();
}

struct HeldText {
    std::unique_ptr<Utf8Text> utf8;
    bool failed() const { return utf8 && utf8->failed(); }
};
std::unique_ptr<HeldText> holdArgument(JNIEnv* env, const TextArgument& t);
inline TextAddress addressOf(const std::unique_ptr<HeldText>& held, const TextArgument&) {
    return held->utf8 ? TextAddress(held->utf8->chars(), held->utf8->length()) : TextAddress(nullptr, 0);
}

inline std::unique_ptr<HeldTexts> holdArgument(JNIEnv* env, const TextsArgument& t) {
    return std::make_unique<HeldTexts>(env, t.texts);
}
inline TextsAddress addressOf(const std::unique_ptr<HeldTexts>& held, const TextsArgument&) {
    return held->address();
}

template <class Result, class Call>
Result holdAll(JNIEnv*, Call& call) {
    return call();
}

template <class Result, class Call, class First, class... Rest>
Result holdAll(JNIEnv* env, Call& call, const First& first, const Rest&... rest) {
    const auto held = holdArgument(env, first);
    if (held->failed()) return Result();
    const auto address = addressOf(held, first);
    auto withFirst = [&](auto... others) { return call(address, others...); };
    return holdAll<Result>(env, withFirst, rest...);
}

}  // namespace detail

template <class Call, class... Arguments>
auto withArguments(JNIEnv* env, Call&& call, const Arguments&... arguments) {
    using Result = decltype(call(detail::addressOf(detail::holdArgument(env, arguments), arguments)...));
    if (!(checked(env, arguments) && ...)) return Result();
    return detail::holdAll<Result>(env, call, arguments...);
}

}  // namespace tavik
