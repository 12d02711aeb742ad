// How values cross between Java and the native side. Each rule lives here once.
#pragma once

#include "base/utf8.h"

#include <jni.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tavik {

// Addresses and handles in Java longs. Outgoing, the address is taken as a signed integer of
// the pointer's width and widened, so with 32-bit pointers an address at or above 2^31 becomes
// a negative long. Incoming, the low bits of the pointer's width are the address; the rest is
// ignored. A value that makes the round trip through Java arrives unchanged.
template <class Address>
constexpr jlong longFromAddress(Address address) {
    static_assert(std::is_unsigned_v<Address>, "addresses are unsigned integers");
    return static_cast<jlong>(static_cast<std::make_signed_t<Address>>(address));
}

template <class Address>
constexpr Address addressFromLong(jlong value) {
    static_assert(std::is_unsigned_v<Address>, "addresses are unsigned integers");
    return static_cast<Address>(static_cast<std::uint64_t>(value));
}

inline jlong toJavaLong(const void* pointer) {
    return longFromAddress(reinterpret_cast<std::uintptr_t>(pointer));
}

template <class T = void>
inline T* fromJavaLong(jlong value) {
    return reinterpret_cast<T*>(addressFromLong<std::uintptr_t>(value));
}

// An opaque handle of pointer type (GLsync) from a Java long, by the same rule.
template <class Handle>
inline Handle handleFromJavaLong(jlong value) {
    static_assert(std::is_pointer_v<Handle>, "handles are pointers");
    return fromJavaLong<std::remove_pointer_t<Handle>>(value);
}

// A 64-bit unsigned count (GLuint64: a sync timeout in nanoseconds) from a Java int,
// sign-extended: -1 gives all 64 bits set (GL_TIMEOUT_IGNORED).
constexpr std::uint64_t unsigned64FromInt(jint value) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

// A pointer-sized signed offset or size (GLintptr, GLsizeiptr) from a Java int: the same value.
constexpr std::intptr_t pointerSizedFromInt(jint value) { return static_cast<std::intptr_t>(value); }

// A GL truth value as a Java boolean: any non-zero 8-bit value is true.
inline jboolean toJavaBoolean(unsigned char value) { return value != 0 ? JNI_TRUE : JNI_FALSE; }

// A GL string (terminated UTF-8) as a Java String: null stays null.
inline jstring toJavaString(JNIEnv* env, const unsigned char* text) {
    if (!text) return nullptr;
    const auto* chars = reinterpret_cast<const char*>(text);
    return javaStringFromUtf8(env, chars, std::strlen(chars));
}

}  // namespace tavik
