// The call table's record: each recording entry notes its call here, the name and every
// argument in order, as text. Values print as C prints them (integers in decimal, floats
// with %.9g and doubles with %.17g, addresses in hex); an array GL reads prints its first
// element in brackets, an array GL writes prints "out" and gets a known value written into its
// first element, so that the test sees what reached GL and what came back.
#pragma once

#include "gl/gl.h"

#include <cstdint>
#include <string>

namespace tavik::calls {

// The values the recording entries write and return, which the test expects back.
constexpr GLint writtenInt = 24301;
constexpr GLint64 writtenLong = 4886718345;
constexpr GLfloat writtenFloat = 6.5f;
constexpr GLdouble writtenDouble = 7.25;
constexpr GLushort writtenShort = 4660;
constexpr unsigned char writtenByte = 0x5A;
constexpr std::uintptr_t writtenPointer = 0x77771234;
constexpr GLsizei writtenLength = 2;  // of the text "ok"

class Record {
public:
    explicit Record(const char* name);
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    Record& integer(long long value);
    Record& natural(unsigned long long value);
    Record& real(float value);
    Record& real(double value);
    Record& address(const void* pointer);
    Record& callback(const void* function);
    Record& holder(const void* pointer);

    template <class Element>
    Record& first(const Element* elements) {
        if (!elements) return word("null");
        open("[");
        printElement(elements[0]);
        return close("]");
    }
    Record& firstByte(const void* data);
    Record& text(const char* chars);
    Record& text(const char* chars, long long length);
    Record& texts(const char* const* texts, long long count);

    // An array GL writes: the value the test expects written into its first element, or the
    // answer to the library's own state query (pname) where it asks one.
    template <class Element>
    Record& out(Element* elements, GLenum pname) {
        if (!elements) return word("null");
        elements[0] = written<Element>(pname);
        return word("out");
    }
    Record& out(void* data, GLenum pname);
    Record& outBoolean(GLboolean* values);
    Record& outPointer(void** pointer);
    Record& outText(GLchar* chars, GLsizei bufSize);
    Record& outLength(GLsizei* length);

private:
    template <class Element>
    static Element written(GLenum pname);
    Record& word(const char* text);
    void open(const char* text);
    Record& close(const char* text);
    void printElement(long long value) { append(std::to_string(value)); }
    void printElement(int value) { append(std::to_string(value)); }
    void printElement(short value) { append(std::to_string(value)); }
    void printElement(signed char value) { append(std::to_string(value)); }
    void printElement(unsigned long long value) { append(std::to_string(value)); }
    void printElement(unsigned long value) { append(std::to_string(value)); }
    void printElement(long value) { append(std::to_string(value)); }
    void printElement(unsigned value) { append(std::to_string(value)); }
    void printElement(unsigned short value) { append(std::to_string(value)); }
    void printElement(unsigned char value) { append(std::to_string(value)); }
    void printElement(char value) { append(std::to_string(static_cast<unsigned char>(value))); }
    void printElement(float value);
    void printElement(double value);
    void append(const std::string& text);

    std::string text_;
    bool first_ = true;
};

// The answer to a state query of the library's own (pixel storage, texture level sizes, buffer
// sizes, list lengths), or false for a pname the test gave.
bool libraryQuery(GLenum pname, long long* answer);

template <class Element>
Element Record::written(GLenum pname) {
    long long answer = 0;
    if (libraryQuery(pname, &answer)) return static_cast<Element>(answer);
    if constexpr (std::is_same_v<Element, GLfloat>)
        return writtenFloat;
    else if constexpr (std::is_same_v<Element, GLdouble>)
        return writtenDouble;
    else if constexpr (sizeof(Element) == 8)
        return static_cast<Element>(writtenLong);
    else if constexpr (sizeof(Element) == 2)
        return static_cast<Element>(writtenShort);
    else if constexpr (sizeof(Element) == 1)
        return static_cast<Element>(writtenByte);
    else
        return static_cast<Element>(writtenInt);
}

// What the recording entries return.
constexpr GLboolean returnedBoolean = GL_TRUE;
constexpr GLenum returnedEnum = 0x8CD5;
constexpr GLint returnedInt = -7;
constexpr GLuint returnedUnsigned = 3000000000u;
constexpr GLuint64 returnedUnsigned64 = 0xFEDCBA9876543210u;
constexpr GLintptr returnedPointerSized = 0x7654321;
constexpr GLushort returnedShort = 54321;
constexpr GLfloat returnedFloat = 2.75f;
constexpr GLbitfield returnedBits = 0xF0F00F0Fu;
inline GLsync returnedSync() { return reinterpret_cast<GLsync>(std::uintptr_t{0x12345678}); }
void* returnedMapping();
const GLubyte* returnedString();

// Fills the entry table with the recording entries (generated).
void fillEntries();

}  // namespace tavik::calls
