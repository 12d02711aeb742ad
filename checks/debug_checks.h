// The checks of the debug build (TAVIK_DEBUG_BUILD): the one place that tells whether a
// context is current, reads GL's errors after a call and throws tavik.GLException with the
// call written out. The exported natives of that build are generated (generator/checks.py):
//
//     extern "C" JNIEXPORT void JNICALL Java_tavik_OpenGL_glEnable(JNIEnv* env, jclass receiver_, jint cap) {
//         const auto arguments_ = [&](debug::CallText& text_) { text_.enumeration(cap, groups::EnableCap); };
//         const debug::Call call_{"glEnable", debug::describing(arguments_)};
//         if (!debug::enter(env, call_)) return;
//         tavik_unchecked_OpenGL_glEnable(env, receiver_, cap);  // the body NATIVE defined
//         debug::leave(env, call_);
//     }
//
// The arguments are written only when a check fails. The product build has none of this:
// there NATIVE and GL_COMMAND define the exports themselves.
#pragma once

#include <cstddef>

#if TAVIK_DEBUG_BUILD

#  include <jni.h>

#  include <cstdint>
#  include <string>

namespace tavik {

// An enumerant's value and name; a group is the values of one registry group in ascending
// order (checks/enum_groups.h, generated).
struct EnumName {
    std::uint32_t value;
    const char* name;
};
struct EnumGroup {
    const EnumName* names;
    std::size_t count;
    const char* find(std::uint32_t value) const;
};

namespace debug {

// A failed call as its message writes it: "glName(argument, argument)". Each method adds one
// argument.
class CallText {
public:
    explicit CallText(const char* name);

    void integer(jint value);
    void integer(jlong value);
    void unsignedInteger(jint value);
    void unsignedInteger(jbyte value);
    void unsignedInteger(jshort value);
    void hex(jint value);
    void address(jlong value);  // addresses and syncs (pointer-sized handles), in hex
    void boolean(jboolean value);
    void real(jfloat value);
    void real(jdouble value);
    // An enumerant by its name in the group, else in any group, else in hex.
    void enumeration(jint value, const EnumGroup& group);
    // A GLint that may hold an enumerant (an internal format): its name in the group, else
    // the number.
    void enumerationOrInteger(jint value, const EnumGroup& group);
    // A bitfield: the names of its bits joined by " | ", the bits the group does not name in
    // hex.
    void bits(jint value, const EnumGroup& group);
    void array(JNIEnv* env, jarray array, const char* element, jint offset);  // int[4]@2
    void array(JNIEnv* env, jarray array, const char* element);               // float[16]
    void string(JNIEnv* env, jstring text);                                   // "text"
    void strings(JNIEnv* env, jobjectArray texts);                            // String[3]
    void object(JNIEnv* env, jobject object);                                 // its class

    std::string finish();  // the call with its closing parenthesis

private:
    void next();
    std::string text_;
    bool first_ = true;
};

// How a checked native writes its arguments, when a check fails.
struct Description {
    void (*write)(CallText& text, const void* arguments);
    const void* arguments;
};
template <class Write>
Description describing(const Write& write) {
    return {[](CallText& text, const void* arguments) { (*static_cast<const Write*>(arguments))(text); },
            &write};
}

struct Call {
    const char* name;
    Description arguments;
};

// Before the call: whether a context is current on the calling thread; if not, throws
// GLException and the native returns at once.
bool enter(JNIEnv* env, const Call& call);
// After the call: every pending GL error, and the driver's high-severity messages noted
// meanwhile, thrown as one GLException. Between glBegin and glEnd nothing is read (glGetError
// is itself an error there): the errors wait for glEnd.
void leave(JNIEnv* env, const Call& call);
// glBegin: what follows is checked at glEnd, which names the mode; a mode GL cannot take
// throws at once, and the state stays as it was.
void began(JNIEnv* env, const Call& call, jint mode);
// glEnd: the errors of the calls since glBegin.
void ended(JNIEnv* env, const Call& call);

}  // namespace debug
}  // namespace tavik

#endif
