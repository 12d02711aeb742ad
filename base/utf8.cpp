#include "base/utf8.h"

#include "base/exceptions.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace tavik {

namespace {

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
                return isContinuation(second) && !(lead == 0xF0 && second < 0x90) &&
                       !(lead == 0xF4 && second > 0x8F);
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
                put((lead & 0x07) << 18 | (b[i + 1] & 0x3F) << 12 | (b[i + 2] & 0x3F) << 6 |
                    (b[i + 3] & 0x3F));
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

bool isStandardUtf8(const char* modified, std::size_t* length) {
    // The first bytes one by one, with the terminator found on the way; the rest of a long
    // text with the wider steps of strlen and memchr.
    constexpr std::size_t head = 32;
    const auto* b = reinterpret_cast<const unsigned char*>(modified);
    bool standard = true;
    for (std::size_t i = 0; i < head; ++i) {
        if (b[i] == 0) {
            *length = i;
            return standard;
        }
        standard &= b[i] != 0xED && b[i] != 0xC0;
    }
    const std::size_t rest = std::strlen(modified + head);
    *length = head + rest;
    return standard && !std::memchr(modified + head, 0xED, rest) && !std::memchr(modified + head, 0xC0, rest);
}

std::size_t standardFromModifiedUtf8(const char* modified, std::size_t length, char* out) {
    const auto* b = reinterpret_cast<const unsigned char*>(modified);
    // The surrogate whose three bytes start at b[i], or 0 where none does.
    const auto surrogateAt = [&](std::size_t i) -> std::uint32_t {
        if (i + 2 >= length || b[i] != 0xED || (b[i + 1] & 0xE0) != 0xA0) return 0;
        return 0xD000 | (b[i + 1] & 0x3F) << 6 | (b[i + 2] & 0x3F);
    };
    char* next = out;
    for (std::size_t i = 0; i < length;) {
        if (b[i] == 0xC0 && i + 1 < length && b[i + 1] == 0x80) {
            *next++ = 0;
            i += 2;
            continue;
        }
        const std::uint32_t high = surrogateAt(i);
        if (high == 0) {
            *next++ = static_cast<char>(b[i++]);
            continue;
        }
        const std::uint32_t low = high <= 0xDBFF ? surrogateAt(i + 3) : 0;
        if (low < 0xDC00) {  // alone, or a low one first
            *next++ = '?';
            i += 3;
            continue;
        }
        const std::uint32_t code = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
        *next++ = static_cast<char>(0xF0 | code >> 18);
        *next++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *next++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *next++ = static_cast<char>(0x80 | (code & 0x3F));
        i += 6;
    }
    return static_cast<std::size_t>(next - out);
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
