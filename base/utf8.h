// Text between Java Strings (UTF-16) and GL's strings, which are standard UTF-8: the one rule
// for both ways, used by every String a native hands to GL or gets from it.
#pragma once

#include <jni.h>

#include <cstddef>

namespace tavik {

// The UTF-8 bytes of `count` UTF-16 units, written to `out`, which has room for three bytes a
// unit; answers how many it wrote. A surrogate pair becomes its supplementary character's four
// bytes; an unpaired surrogate becomes '?', as String.getBytes(UTF_8) writes it; U+0000 becomes
// the byte 0. No terminator is written.
std::size_t encodeUtf8(const jchar* units, std::size_t count, char* out);

// How many bytes encodeUtf8 writes for the units.
std::size_t utf8Length(const jchar* units, std::size_t count);

// A Java String of `length` bytes of UTF-8, decoded by the JDK's own UTF-8 decoder, as
// new String(bytes, StandardCharsets.UTF_8) decodes them (a malformed sequence gives U+FFFD).
// Null where the JVM could not make it (its exception pending).
jstring javaStringFromUtf8(JNIEnv* env, const char* bytes, std::size_t length);

}  // namespace tavik
