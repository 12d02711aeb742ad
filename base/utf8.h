// Text between Java Strings (UTF-16) and GL's strings, which are standard UTF-8: the one rule
// for both ways, used by every String a native hands to GL or gets from it.
#pragma once

#include <jni.h>

#include <cstddef>

namespace tavik {

// The JVM gives a String's text in its modified UTF-8 (GetStringUTFChars), which differs from
// the standard form in two ways only: U+0000 is the two bytes C0 80, and a character past
// U+FFFF is its two surrogates, three bytes each. A String's standard UTF-8 is what
// String.getBytes(UTF_8) gives: U+0000 the byte 0, a character past U+FFFF its four bytes, an
// unpaired surrogate '?'.

// The length of terminated modified UTF-8 text, and whether it is standard UTF-8 as it is
// (it holds no C0 and no ED, the first bytes of U+0000 and of a surrogate).
bool isStandardUtf8(const char* modified, std::size_t* length);

// The standard UTF-8 of `length` bytes of modified UTF-8, written to `out`, which has room
// for `length` bytes (the standard form is never longer); answers how many it wrote. No
// terminator is written.
std::size_t standardFromModifiedUtf8(const char* modified, std::size_t length, char* out);

// A Java String of `length` bytes of UTF-8, decoded by the JDK's own UTF-8 decoder, as
// new String(bytes, StandardCharsets.UTF_8) decodes them (a malformed sequence gives U+FFFD).
// Null where the JVM could not make it (its exception pending).
jstring javaStringFromUtf8(JNIEnv* env, const char* bytes, std::size_t length);

}  // namespace tavik
