#include "base/utf8.h"

#include "base/exceptions.h"

#include <cstdint>
#include <string>

namespace tavik {

namespace {

bool isHighSurrogate(jchar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(jchar unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Walks the units, handing `put` each code point's bytes; `put(byte)` per byte.
template <class Put>
void eachByte(const jchar* units, std::size_t count, Put&& put) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t unit = units[i];
        if (unit < 0x80) {
            put(unit);
        } else if (unit < 0x800) {
            put(0xC0 | unit >> 6);
            put(0x80 | (unit & 0x3F));
        } else if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            const std::uint32_t code = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
            put(0xF0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            put('?');
        } else {
            put(0xE0 | unit >> 12);
            put(0x80 | (unit >> 6 & 0x3F));
            put(0x80 | (unit & 0x3F));
        }
    }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the bytes into code points, put(code) for each; a malformed sequence gives one
// U+FFFD for as many bytes as the JDK's UTF-8 decoder takes for it (new String(bytes, UTF_8)),
// so a String made here and one made in Java from the same bytes are equal.
template <class Put>
void eachCodePoint(const unsigned char* b, std::size_t n, Put&& put) {
    constexpr char32_t replacement = 0xFFFD;
    std::size_t i = 0;
    while (i < n) {
        const unsigned lead = b[i];
        const std::size_t left = n - i - 1;  // the bytes after the lead
        if (lead < 0x80) {
            put(lead);
            i += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (left >= 1 && isContinuation(b[i + 1])) {
                put((lead & 0x1F) << 6 | (b[i + 1] & 0x3F));
                i += 2;
            } else {
                put(replacement);
                i += 1;
            }
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // E0 takes A0..BF second: 80..9F would be an overlong form.
            const auto secondFits = [&](unsigned char second) {
                return isContinuation(second) && !(lead == 0xE0 && second < 0xA0);
            };
            if (left >= 2) {
                if (!secondFits(b[i + 1])) {
                    put(replacement);
                    i += 1;
                } else if (!isContinuation(b[i + 2])) {
                    put(replacement);
                    i += 2;
                } else {
                    const char32_t code = (lead & 0x0F) << 12 | (b[i + 1] & 0x3F) << 6 | (b[i + 2] & 0x3F);
                    put(code >= 0xD800 && code <= 0xDFFF ? replacement : code);  // a surrogate: all three
                    i += 3;
                }
            } else if (left == 1 && !secondFits(b[i + 1])) {
                put(replacement);
                i += 1;
            } else {  // a sequence cut by the end
                put(replacement);
                i = n;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // F0 takes 90..BF second (80..8F would be overlong), F4 80..8F (past U+10FFFF else).
            const auto secondFits = [&](unsigned char second) {
                return isContinuation(second) && !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second > 0x8F);
            };
            if (left >= 1 && !secondFits(b[i + 1])) {
                put(replacement);
                i += 1;
            } else if (left >= 2 && !isContinuation(b[i + 2])) {
                put(replacement);
                i += 2;
            } else if (left >= 3 && !isContinuation(b[i + 3])) {
                put(replacement);
                i += 3;
            } else if (left >= 3) {
                put((lead & 0x07) << 18 | (b[i + 1] & 0x3F) << 12 | (b[i + 2] & 0x3F) << 6 | (b[i + 3] & 0x3F));
                i += 4;
            } else {  // a sequence cut by the end
                put(replacement);
                i = n;
            }
        } else {  // a continuation byte, C0, C1, F5..FF: no sequence starts here
            put(replacement);
            i += 1;
        }
    }
}

}  // namespace

std::size_t encodeUtf8(const jchar* units, std::size_t count, char* out) {
    char* next = out;
    eachByte(units, count, [&next](std::uint32_t byte) { *next++ = static_cast<char>(byte); });
    return static_cast<std::size_t>(next - out);
}

std::size_t utf8Length(const jchar* units, std::size_t count) {
    std::size_t length = 0;
    eachByte(units, count, [&length](std::uint32_t) { ++length; });
    return length;
}

jstring javaStringFromUtf8(JNIEnv* env, const char* bytes, std::size_t length) {
    // Text of ASCII but 0 reads the same in the JVM's modified UTF-8: NewStringUTF makes it
    // with no call into Java.
    constexpr std::size_t shortText = 256;
    if (length < shortText) {
        char terminated[shortText];
        bool ascii = true;
        for (std::size_t i = 0; i < length && ascii; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            ascii = byte != 0 && byte < 0x80;
            terminated[i] = static_cast<char>(byte);
        }
        if (ascii) {
            terminated[length] = 0;
            return env->NewStringUTF(terminated);
        }
    }
    std::u16string units;
    units.reserve(length);
    eachCodePoint(reinterpret_cast<const unsigned char*>(bytes), length, [&units](char32_t code) {
        if (code < 0x10000) {
            units.push_back(static_cast<char16_t>(code));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    });
    if (units.size() > static_cast<std::size_t>(INT32_MAX)) {
        throwOutOfMemory(env, "a GL string longer than a Java String holds");
        return nullptr;
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace tavik
