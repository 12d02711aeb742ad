// The record of the last call, and the natives of tavik.test.CallRecord that read it.
#include "tests/calls/record.h"

#include "context/extensions.h"

#include <jni.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace tavik {
namespace detail {
ExtensionTable extensionTable;
}  // namespace detail

namespace calls {
namespace {
// Finished calls, oldest first. Record's destructor appends, clear() empties the list and lastOf()
// searches it from the end. No lock guards it, so recording and reading must not overlap on
// different threads.
std::vector<std::string> calls;
}  // namespace

// The text starts as the name and an open parenthesis, and each argument method adds to it. An
// entry named glX given integer(3) and then natural(4) ends up as "glX(3, 4)".
Record::Record(const char* name) : text_(std::string(name) + "(") {}
// A call enters the list only when its Record is destroyed, so lastOf() cannot find it while the
// Record is still alive.
Record::~Record() { calls.push_back(text_ + ")"); }

void Record::append(const std::string& text) { text_ += text; }

// Starts one argument, with ", " before all but the first. append() and close() add no separator,
// which keeps a bracketed element such as "[5]" a single argument.
void Record::open(const char* text) {
    if (!first_) text_ += ", ";
    first_ = false;
    text_ += text;
}

Record& Record::close(const char* text) {
    text_ += text;
    return *this;
}

Record& Record::word(const char* text) {
    open(text);
    return *this;
}

Record& Record::integer(long long value) { return word(std::to_string(value).c_str()); }
Record& Record::natural(unsigned long long value) { return word(std::to_string(value).c_str()); }

Record& Record::real(float value) {
    char text[40];
    // Nine significant digits tell any two floats apart, so 0.1f prints as 0.100000001; a double
    // needs the seventeen used below.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return word(text);
}

Record& Record::real(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return word(text);
}

void Record::printElement(float value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    append(text);
}

void Record::printElement(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    append(text);
}

Record& Record::address(const void* pointer) {
    char text[40];
    // The cast gives %llx the width it expects whatever the pointer size. A null pointer prints as
    // 0x0 here, not as "null".
    std::snprintf(text, sizeof text, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return word(text);
}

// Only null or non-null is noted, so the text does not depend on where the function lies in
// memory.
Record& Record::callback(const void* function) { return word(function ? "callback" : "null"); }
Record& Record::holder(const void* pointer) { return word(pointer ? "holder" : "null"); }

Record& Record::firstByte(const void* data) {
    if (!data) return word("null");
    char text[16];
    std::snprintf(text, sizeof text, "[0x%02x]", *static_cast<const unsigned char*>(data));
    return word(text);
}

Record& Record::text(const char* chars) {
    if (!chars) return word("null");
    return word(("\"" + std::string(chars) + "\"").c_str());
}

// The characters need no terminator, but length must not be negative or run past them.
Record& Record::text(const char* chars, long long length) {
    if (!chars) return word("null");
    return word(("\"" + std::string(chars, static_cast<std::size_t>(length)) + "\"").c_str());
}

// Two strings a and b print as {"a", "b"}, and a count of 0 prints {}. Each counted pointer must
// be non-null.
Record& Record::texts(const char* const* texts, long long count) {
    if (!texts) return word("null");
    std::string all = "{";
    for (long long i = 0; i < count; ++i)
        all += (i ? ", \"" : "\"") + std::string(texts[i]) + "\"";
    return word((all + "}").c_str());
}

// Untyped memory has no element type to pick a value by, so pname is ignored and a single byte is
// written.
Record& Record::out(void* data, GLenum) {
    if (!data) return word("null");
    *static_cast<unsigned char*>(data) = writtenByte;
    return word("out");
}

Record& Record::outBoolean(GLboolean* values) {
    if (!values) return word("null");
    values[0] = GL_TRUE;
    return word("out");
}

Record& Record::outPointer(void** pointer) {
    if (!pointer) return word("null");
    *pointer = reinterpret_cast<void*>(writtenPointer);
    return word("out");
}

Record& Record::outText(GLchar* chars, GLsizei bufSize) {
    if (!chars) return word("null");
    // "ok" and its terminator need three bytes. A smaller buffer is left untouched, though the
    // argument still prints "out".
    if (bufSize >= 3) {
        chars[0] = 'o';
        chars[1] = 'k';
        chars[2] = '\0';
    }
    return word("out");
}

Record& Record::outLength(GLsizei* length) {
    if (!length) return word("null");
    *length = writtenLength;
    return word("out");
}

// Returning false leaves answer unset, and written() then falls back to the fixed value for the
// element type.
bool libraryQuery(GLenum pname, long long* answer) {
    switch (pname) {
    case GL_UNPACK_ALIGNMENT:
    case GL_PACK_ALIGNMENT:
        *answer = 1;
        return true;
    case GL_UNPACK_ROW_LENGTH:
    case GL_UNPACK_SKIP_ROWS:
    case GL_UNPACK_SKIP_PIXELS:
    case GL_UNPACK_IMAGE_HEIGHT:
    case GL_UNPACK_SKIP_IMAGES:
    case GL_PACK_ROW_LENGTH:
    case GL_PACK_SKIP_ROWS:
    case GL_PACK_SKIP_PIXELS:
    case GL_PACK_IMAGE_HEIGHT:
    case GL_PACK_SKIP_IMAGES:
    // A binding of 0 means that no pixel buffer is bound, so GL takes pixel pointers as client
    // memory.
    case GL_PIXEL_UNPACK_BUFFER_BINDING:
    case GL_PIXEL_PACK_BUFFER_BINDING:
        *answer = 0;
        return true;
    case GL_TEXTURE_WIDTH:
    case GL_TEXTURE_HEIGHT:
    case GL_TEXTURE_DEPTH:
        *answer = 2;
        return true;
    case GL_TEXTURE_COMPRESSED_IMAGE_SIZE:
        *answer = 8;
        return true;
    case GL_BUFFER_SIZE:
        *answer = 64;
        return true;
    case GL_NUM_COMPRESSED_TEXTURE_FORMATS:
    case GL_NUM_PROGRAM_BINARY_FORMATS:
    case GL_NUM_SHADER_BINARY_FORMATS:
        *answer = 2;
        return true;
    default:
        return false;
    }
}

void* returnedMapping() {
    // Static, so the pointer stays valid after the return; its size matches the 64 that
    // libraryQuery() answers for GL_BUFFER_SIZE.
    static unsigned char mapped[64];
    return mapped;
}

const GLubyte* returnedString() { return reinterpret_cast<const GLubyte*>("recorded"); }

}  // namespace calls
}  // namespace tavik

// The one context current on the recording entries' thread, for what the natives keep per
// context (the debug callback).
HGLRC WINAPI wglGetCurrentContext(void) { return reinterpret_cast<HGLRC>(std::uintptr_t{0x6C7}); }

extern "C" JNIEXPORT void JNICALL Java_tavik_test_CallRecord_fillEntries(JNIEnv*, jclass) {
    tavik::calls::fillEntries();
}

extern "C" JNIEXPORT void JNICALL Java_tavik_test_CallRecord_clear(JNIEnv*, jclass) {
    tavik::calls::calls.clear();
}

// The last call of the named command since clear(), or "" for none.
extern "C" JNIEXPORT jstring JNICALL Java_tavik_test_CallRecord_lastOf(JNIEnv* env, jclass, jstring name) {
    const char* chars = env->GetStringUTFChars(name, nullptr);
    // The parenthesis makes the whole name match: "glClear(" does not find a call of glClearColor.
    const std::string prefix = std::string(chars) + "(";
    env->ReleaseStringUTFChars(name, chars);
    for (auto call = tavik::calls::calls.rbegin(); call != tavik::calls::calls.rend(); ++call)
        if (call->compare(0, prefix.size(), prefix) == 0) return env->NewStringUTF(call->c_str());
    return env->NewStringUTF("");
}
