// The generated commands (tavik.GLCommands) on real WGL, one scenario per JNI shape of their
// natives: scalars through the entry-point table that `init` fills with wglGetProcAddress,
// queries into long[], double[] and boolean[], reads from short[] and double[], the shared path
// of several arrays (the elements GL touches copied out, and back where GL writes them), a
// String with its length and a String[], pointer-sized values from long[], GL's double depths
// and 64-bit timeouts beside the hand-written natives that narrow them, untyped bytes, the
// one-value and one-name forms, pointer queries, the addresses of mappings, a mapping as a
// direct ByteBuffer, the address of a direct buffer, what the buffer forms call (the address
// natives from a buffer's position, the state queries' counts), the debug callback, the
// commands the driver lacks, and commands of extensions. Each effect is checked through GL
// itself, with entries the host fetches for itself; the fake JVM checks the JNI rules for
// every row.
#include "tests/wine/host.h"

#include "tavik_BufferArguments.h"
#include "tavik_DirectBuffers.h"
#include "tavik_GLCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace wine_test {
namespace {

// The function type comes from the generated header through decltype, so a call with the wrong
// number or kind of arguments does not compile. The macro uses a variable named `host`, which has
// to be in scope wherever it is expanded.
#define COMMAND(name) (host.native<decltype(&Java_tavik_GLCommands_##name)>("Java_tavik_GLCommands_" #name))
// Calls a static native as the JVM would: the env and the class first, then the command's own
// arguments. The `##` drops the comma before an empty argument list, which `GLC(glGenBuffer)`
// relies on.
#define GLC(name, ...) COMMAND(name)(host.env(), host.jvm().findClass("tavik/GLCommands"), ##__VA_ARGS__)

// glGetError also clears the error it answers, so a check at the end of a row keeps that row's
// error from being blamed on the next one. An error that a row provokes on purpose has to be read
// there for the same reason.
#define EXPECT_NO_GL_ERROR() EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR))

// EXPECT_EQ that also answers whether the values are equal.
template <class A, class B>
bool expectEqual(const A& actual, const B& expected, const char* what, const char* file, int line) {
    if (actual == expected) return true;
    // The failure carries the caller's file and line, which the macro passes in, and both values
    // as text.
    fail(file, line, std::string(what) + " is " + describe(actual) + ", expected " + describe(expected));
    return false;
}
// For checks on which the following lines depend: a scenario returns when its program does not
// link, and looks at a message in a list after its size has proved right. Both arguments are
// evaluated once.
#define EQUALS(actual, expected) expectEqual((actual), (expected), #actual, __FILE__, __LINE__)

// wglGetProcAddress answers for the context current on the calling thread and gives null without
// one, so this has to run after a context has been made current. The cast goes through void*
// because PROC and the wanted type are unrelated function types.
template <class Function>
Function glEntry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

// The entries the host checks the natives' effects with.
#define HOST_GL_ENTRIES(X)                                             \
  X(PFNGLCREATESHADERPROC, CreateShader)                               \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                               \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                             \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                             \
  X(PFNGLATTACHSHADERPROC, AttachShader)                               \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                 \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                               \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                             \
  X(PFNGLDELETESHADERPROC, DeleteShader)                               \
  X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                       \
  X(PFNGLGETTRANSFORMFEEDBACKVARYINGPROC, GetTransformFeedbackVarying) \
  X(PFNGLGETVERTEXATTRIBFVPROC, GetVertexAttribfv)                     \
  X(PFNGLGETVERTEXATTRIBIVPROC, GetVertexAttribiv)                     \
  X(PFNGLGETVERTEXATTRIBLDVPROC, GetVertexAttribLdv)                   \
  X(PFNGLGETINTEGER64VPROC, GetInteger64v)                             \
  X(PFNGLGETINTEGER64I_VPROC, GetInteger64i_v)                         \
  X(PFNGLGETINTEGERI_VPROC, GetIntegeri_v)                             \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                   \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                   \
  X(PFNGLBUFFERDATAPROC, BufferData)                                   \
  X(PFNGLGETBUFFERSUBDATAPROC, GetBufferSubData)                       \
  X(PFNGLGETBUFFERPARAMETERIVPROC, GetBufferParameteriv)               \
  X(PFNGLGETBUFFERPOINTERVPROC, GetBufferPointerv)                     \
  X(PFNGLMAPBUFFERPROC, MapBuffer)                                     \
  X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                                 \
  X(PFNGLISBUFFERPROC, IsBuffer)                                       \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                             \
  X(PFNGLGETOBJECTLABELPROC, GetObjectLabel)                           \
  X(PFNGLDEBUGMESSAGEINSERTPROC, DebugMessageInsert)                   \
  X(PFNGLDEBUGMESSAGECALLBACKPROC, DebugMessageCallback)

// One function pointer per entry of the list above, each fetched by its member initializer while
// the object is constructed. A context must therefore be current at construction. An entry the
// driver lacks leaves a null pointer, which `missing` finds; calling through it before that check
// would crash.
struct HostGl {
#define HOST_GL_FIELD(type, name) type name = glEntry<type>("gl" #name);
    HOST_GL_ENTRIES(HOST_GL_FIELD)
#undef HOST_GL_FIELD

    // The first entry the driver does not give, or null.
    const char* missing() const {
// Adjacent literals join, so the field `CreateShader` gives the name "glCreateShader", the same
// string its initializer looked up.
#define HOST_GL_CHECK(type, name) \
  if (!name) return "gl" #name;
        // Expands to one test per entry in the order of the list, so the name returned is that of
        // the first null field.
        HOST_GL_ENTRIES(HOST_GL_CHECK)
#undef HOST_GL_CHECK
        return nullptr;
    }
};

// What every scenario runs on: a context that `init` made on a canvas (the library's entries
// fetched with it), and the host's own entries for the checks.
class Commands {
public:
    // Constructing the object makes the context and then, through the default initializer of
    // `gl_`, fetches the host's entries. Neither step reports a failure here; `ok` does.
    explicit Commands(Host& host) : context_(host) {}
    // To be called before `->` is used, since the entries may be null until this has checked them.
    // The context comes first: without one the entries would be missing too, and the driver would
    // be blamed for it.
    bool ok() {
        if (!EXPECT(context_.ok())) return false;
        if (const char* name = gl_.missing()) {
            fail(__FILE__, __LINE__, format("the driver does not give %s", name));
            return false;
        }
        return true;
    }
    // Lets a check read `gl->BindBuffer(...)`, which sets the host's own entries apart from the
    // library's natives called through GLC. Being const, it also works for the helpers that take a
    // `const Commands&`.
    const HostGl* operator->() const { return &gl_; }

private:
    // Members are constructed in the order of their declaration, so the context has to stay above
    // `gl_`: the other way round the entries would be looked up with no context current.
    // Destruction runs in reverse, with the context last.
    CanvasContext context_;
    HostGl gl_;
};

// For state of a single value. A pname with several, such as GL_VIEWPORT, would make GL write four
// ints over the one. When GL refuses the pname it writes nothing and the answer is -1.
GLint integer(GLenum pname) {
    GLint value = -1;
    glGetIntegerv(pname, &value);
    return value;
}

// `compare` clips the range to the text's end, so a text shorter than the prefix, such as the
// empty one of a call that threw nothing, is unequal and does not raise an error. The scenarios
// match the exception's class and the argument it names, and leave the rest of the message open.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Whether the native called the JNI function since the last clearCalls(): `name` as logged, or
// any function whose name holds `name`.
bool called(Host& host, const char* name) {
    // The log covers what happened since it was last cleared, so a scenario clears it just before
    // the call it asks about. Part of a name is enough: "ArrayCritical" matches both
    // GetPrimitiveArrayCritical and ReleasePrimitiveArrayCritical, and "ArrayRegion" the Get and
    // Set functions of all element types.
    const auto& calls = host.jvm().calls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& call) { return call.find(name) != std::string::npos; });
}

// Whether GL was refused before any element was reached: no pin, no region copied.
bool noElementReached(Host& host) { return !called(host, "ArrayCritical") && !called(host, "ArrayRegion"); }

// ---- Java arrays of the host's

template <class Element>
struct JavaArray;
// Ties an element type to its JNI array type and to the FakeJvm member that makes such an array,
// so that `arrayOf` and `filled` can be written once for all of them.
#define JAVA_ARRAY(Element, JArray, make)                                     \
  template <>                                                                 \
  struct JavaArray<Element> {                                                 \
    using type = JArray;                                                      \
    static JArray of(FakeJvm& jvm, jsize length) { return jvm.make(length); } \
  };
// jboolean is an unsigned char and jbyte a signed one, so the two get specializations of their own
// although both are one byte wide.
JAVA_ARRAY(jboolean, jbooleanArray, newBooleanArray)
JAVA_ARRAY(jbyte, jbyteArray, newByteArray)
JAVA_ARRAY(jshort, jshortArray, newShortArray)
JAVA_ARRAY(jint, jintArray, newIntArray)
JAVA_ARRAY(jlong, jlongArray, newLongArray)
JAVA_ARRAY(jfloat, jfloatArray, newFloatArray)
JAVA_ARRAY(jdouble, jdoubleArray, newDoubleArray)
#undef JAVA_ARRAY

// A new array holding these elements.
template <class Element>
typename JavaArray<Element>::type arrayOf(Host& host, std::initializer_list<Element> elements) {
    // The element type has to be named at the call, as in `arrayOf<jint>`, because it selects the
    // specialization. The array is exactly as long as the list, so a check of the bounds can be
    // provoked by the number of elements written there.
    auto array = JavaArray<Element>::of(host.jvm(), static_cast<jsize>(elements.size()));
    std::copy(elements.begin(), elements.end(), host.jvm().elementsAs<Element>(array));
    return array;
}

// A new array of `length` elements, each `fill`.
template <class Element>
typename JavaArray<Element>::type filled(Host& host, jsize length, Element fill) {
    // The scenarios fill an array with a mark that GL would not answer, pass an offset into it,
    // and then expect the mark before and after the written range. This shows a wrong offset or a
    // write that went too far.
    auto array = JavaArray<Element>::of(host.jvm(), length);
    std::fill(host.jvm().elementsAs<Element>(array), host.jvm().elementsAs<Element>(array) + length, fill);
    return array;
}

// Fails for each element of the array that is not the one expected.
template <class Element>
void expectElements(Host& host, jarray array, std::initializer_list<Element> expected, const char* file,
                    int line, const char* name) {
    // Reads as many elements as are expected, so the array must be at least that long. Elements
    // after the last expected one are not looked at: to prove that nothing was written past the
    // end, the list has to include the mark that follows.
    const Element* java = host.jvm().elementsAs<Element>(array);
    jsize i = 0;
    for (const Element e : expected) {
        // A failure does not end the loop, so one run reports all the wrong elements with their
        // indices.
        if (!(java[i] == e))
            fail(file, line,
                 format("%s[%d] is %s, expected %s", name, static_cast<int>(i), describe(java[i]).c_str(),
                        describe(e).c_str()));
        ++i;
    }
}
// Variadic because the commas between the expected values would otherwise split them into separate
// macro arguments; the braces put them back together as one list. Like GLC it needs a local
// `host`.
#define EXPECT_ELEMENTS(Element, array, ...) \
  expectElements<Element>(host, array, {__VA_ARGS__}, __FILE__, __LINE__, #array)

// The text of a byte[] from `offset` up to its first 0, or to its end.
std::string textIn(Host& host, jbyteArray array, jsize offset, jsize length) {
    // `length` is the length of the whole array, not a count from `offset`. The search is bounded
    // by it, so a text whose 0 is missing gives everything up to the end and the comparison fails
    // there, without a read past the array.
    const char* java = host.jvm().elementsAs<char>(array);
    const char* end = std::find(java + offset, java + length, '\0');
    return std::string(java + offset, end);
}

// Whether every byte of the byte[] outside [from, to) is `mark`.
bool bytesOutsideAre(Host& host, jbyteArray array, jsize length, jsize from, jsize to, jbyte mark) {
    // With `from` equal to `to` no byte is exempt, so a call with 0, 0 asks whether the entire
    // array still holds the mark. That is how a refused call is shown to have written nothing.
    const jbyte* java = host.jvm().elementsAs<jbyte>(array);
    for (jsize i = 0; i < length; ++i)
        if ((i < from || i >= to) && java[i] != mark) return false;
    return true;
}

// The compile status is not asked for: a shader that did not compile makes the link fail, and the
// callers check GL_LINK_STATUS. With null lengths GL reads the source up to its 0.
GLuint compiled(const Commands& gl, GLenum type, const char* source) {
    const GLuint shader = gl->CreateShader(type);
    gl->ShaderSource(shader, 1, &source, nullptr);
    gl->CompileShader(shader);
    return shader;
}

// The -1 stays when GL refuses the query, and it equals neither GL_TRUE nor a count, so the
// caller's comparison fails.
GLint programValue(const Commands& gl, GLuint program, GLenum pname) {
    GLint value = -1;
    gl->GetProgramiv(program, pname, &value);
    return value;
}

// ---- scalars through the entry

// The driver, for the report: its version, and the GL 4.6 commands it has no entry for.
void noteTheDriver() {
    // Purely for the reader of the output, as is the list of missing entries below: nothing here
    // can fail a scenario.
    std::printf("    note: GL %s, %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
    const char* lacking[] = {"glSpecializeShader", "glMultiDrawArraysIndirectCount",
                             "glMultiDrawElementsIndirectCount", "glPolygonOffsetClamp"};
    for (const char* name : lacking)
        if (!wglGetProcAddress(name)) std::printf("    note: no entry for %s\n", name);
}

// The arguments of a call differ from one another, so two that changed places on the way to GL
// show up in the state read back. The attribute rows use nonzero indices because in the
// compatibility profile attribute 0 has no current value to query.
void scalarsThroughTheEntry(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    noteTheDriver();

    host.row("glStencilFuncSeparate (GL 2.0): face, func, ref and mask");
    // Sets the back face alone. Reading the front face as well shows that the face argument
    // arrived: GL_FRONT_AND_BACK in its place would satisfy the three checks of the back face and
    // fail those of the front.
    GLC(glStencilFuncSeparate, GL_BACK, GL_GEQUAL, 0x5a, 0x3c);
    EXPECT_EQ(integer(GL_STENCIL_BACK_FUNC), GLint{GL_GEQUAL});
    EXPECT_EQ(integer(GL_STENCIL_BACK_REF), GLint{0x5a});
    EXPECT_EQ(integer(GL_STENCIL_BACK_VALUE_MASK), GLint{0x3c});
    EXPECT_EQ(integer(GL_STENCIL_FUNC), GLint{GL_ALWAYS});  // the front face as it was
    EXPECT_EQ(integer(GL_STENCIL_REF), GLint{0});
    EXPECT_NO_GL_ERROR();

    host.row("glVertexAttrib4f (GL 2.0): an index and four floats");
    // All four values are exact in binary, so they can be compared with == after their way through
    // GL.
    GLC(glVertexAttrib4f, 3, 0.5f, -1.25f, 3.75f, 1024.5f);
    GLfloat floats[4] = {};
    gl->GetVertexAttribfv(3, GL_CURRENT_VERTEX_ATTRIB, floats);
    EXPECT(floats[0] == 0.5f && floats[1] == -1.25f && floats[2] == 3.75f && floats[3] == 1024.5f);
    EXPECT_NO_GL_ERROR();

    host.row("glVertexAttribL4d (GL 4.1): four doubles at full precision");
    // Chosen so that a detour through float cannot go unnoticed: 0.1 and 1/3 would lose digits,
    // 1e300 would become infinity and -2.5e-300 would become zero.
    GLC(glVertexAttribL4d, 5, 0.1, -2.5e-300, 1e300, 1.0 / 3);
    GLdouble doubles[4] = {};
    gl->GetVertexAttribLdv(5, GL_CURRENT_VERTEX_ATTRIB, doubles);
    EXPECT(doubles[0] == 0.1 && doubles[1] == -2.5e-300 && doubles[2] == 1e300 && doubles[3] == 1.0 / 3);
    EXPECT_NO_GL_ERROR();
}

// ---- GL's own types where the hand-written natives narrow them

void doublesAndSixtyFourBitTimeouts(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;

    host.row("glClearDepth (GL 1.0) with GL's double: 0.1, which no float holds");
    // As a float, 0.1 is about 0.1000000015, so a native that narrowed the argument would fail the
    // exact comparison with the double 0.1.
    GLC(glClearDepth, 0.1);
    GLdouble depth = -1;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 0.1);
    // Back to GL's initial value through the host, so that the following rows do not depend on
    // this one.
    glClearDepth(1.0);

    host.row("glDepthRange (GL 1.0) with GL's doubles: near and far in their order");
    // GL accepts a near value greater than the far one. The reversed pair shows that the two
    // arguments keep their places and are not sorted.
    GLC(glDepthRange, 0.875, 0.25);
    GLdouble range[2] = {};
    glGetDoublev(GL_DEPTH_RANGE, range);
    EXPECT(range[0] == 0.875 && range[1] == 0.25);
    glDepthRange(0.0, 1.0);
    EXPECT_NO_GL_ERROR();

    host.row("glClientWaitSync (GL 3.2) with 3 s, past 32 bits, on a completed fence: at once");
    // The fence is made by the hand-written native, outside GLCommands, and its handle travels as
    // a long. Zero means that GL made none, and the waits below would then have nothing to wait
    // for.
    const jlong sync = CALL(glFenceSync, GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!EXPECT(sync != 0)) return;
    // Once glFinish has returned, the fence is signaled. That makes the answer below
    // GL_ALREADY_SIGNALED and not GL_CONDITION_SATISFIED, which a wait that really had to wait
    // would give.
    glFinish();
    // The difference is taken in unsigned arithmetic, so it stays right even if the tick count
    // wraps round between the two readings.
    const DWORD start = GetTickCount();
    // In a signed 32-bit int the timeout 3000000000 would turn into -1294967296.
    EXPECT_EQ(GLC(glClientWaitSync, sync, GL_SYNC_FLUSH_COMMANDS_BIT, jlong{3000000000}),
              jint{GL_ALREADY_SIGNALED});
    // A wait that ran to its timeout would take about 3000 ms, well over this limit.
    EXPECT(GetTickCount() - start < 1000);
    EXPECT_NO_GL_ERROR();
    // Bit 0x4 is not a flag this command accepts, so GL answers GL_WAIT_FAILED and records an
    // error. It shows that the flags reach GL and that the native returns GL's own answer.
    EXPECT_EQ(GLC(glClientWaitSync, sync, 0x4, jlong{3000000000}), jint{GL_WAIT_FAILED});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));

    host.row("glWaitSync (GL 3.2) with GL_TIMEOUT_IGNORED in 64 bits; its low 32 bits alone refused");
    // All 64 bits of the constant are set, so as a jlong it is -1 and has to arrive at GL with its
    // upper half intact.
    GLC(glWaitSync, sync, 0, static_cast<jlong>(GL_TIMEOUT_IGNORED));
    EXPECT_NO_GL_ERROR();
    // This is what GL would get if the upper half were lost: 4294967295. glWaitSync takes no
    // timeout but GL_TIMEOUT_IGNORED, so the error proves that the driver tells the two apart and
    // that the row before means something.
    GLC(glWaitSync, sync, 0, jlong{0xffffffff});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
    CALL(glDeleteSync, sync);
    EXPECT_NO_GL_ERROR();
}

// ---- queries into long[], double[] and boolean[]

void queriesIntoLongDoubleBoolean(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;

    host.row("glGetInteger64v (GL 3.2) of GL_VIEWPORT into a long[] at offset 2");
    // The mark needs more than 32 bits, so an element of which one half was overwritten no longer
    // equals it.
    constexpr jlong longMark = -0x123456789ll;
    glViewport(3, 5, 17, 29);
    // Seven elements: two marks before the offset, the four values of the viewport, and one mark
    // after them.
    jlongArray viewport = filled<jlong>(host, 7, longMark);
    GLC(glGetInteger64v, GL_VIEWPORT, viewport, 2);
    EXPECT_ELEMENTS(jlong, viewport, longMark, longMark, 3, 5, 17, 29, longMark);
    EXPECT(takeException(host).empty());

    host.row("glGetInteger64v of GL_MAX_SERVER_WAIT_TIMEOUT: all 64 bits");
    GLint64 timeout = 0;
    // The limit belongs to the driver, so the host asks for it itself and the native's answer is
    // compared with that, not with a constant.
    gl->GetInteger64v(GL_MAX_SERVER_WAIT_TIMEOUT, &timeout);
    std::printf("    note: GL_MAX_SERVER_WAIT_TIMEOUT 0x%llx\n", static_cast<unsigned long long>(timeout));
    // A limit that fitted into 32 bits could not tell a full copy from a truncated one, so the
    // scenario requires a larger value.
    EXPECT(timeout > 0xffffffffll);
    jlongArray wait = filled<jlong>(host, 2, longMark);
    GLC(glGetInteger64v, GL_MAX_SERVER_WAIT_TIMEOUT, wait, 1);
    EXPECT_ELEMENTS(jlong, wait, longMark, jlong{timeout});

    host.row("glGetDoublev of GL_DEPTH_RANGE into a double[] at offset 1");
    constexpr jdouble doubleMark = -7.75;
    // Both values are exact in binary and can be expected literally. The array has four elements,
    // so a mark stands on each side of the two that GL writes.
    glDepthRange(0.125, 0.8125);
    jdoubleArray range = filled<jdouble>(host, 4, doubleMark);
    GLC(glGetDoublev, GL_DEPTH_RANGE, range, 1);
    EXPECT_ELEMENTS(jdouble, range, doubleMark, 0.125, 0.8125, doubleMark);
    glDepthRange(0.0, 1.0);

    host.row("glGetBooleanv of GL_COLOR_WRITEMASK into a boolean[] at offset 1");
    // A jboolean that GL wrote is 0 or 1. A 7 left inside the range would show an element that was
    // not copied back, and a changed 7 outside it a write too far.
    constexpr jboolean booleanMark = 7;  // neither value
    glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
    jbooleanArray mask = filled<jboolean>(host, 6, booleanMark);
    GLC(glGetBooleanv, GL_COLOR_WRITEMASK, mask, 1);
    EXPECT_ELEMENTS(jboolean, mask, booleanMark, JNI_TRUE, JNI_FALSE, JNI_FALSE, JNI_TRUE, booleanMark);
    // The mask is state of the context; left as it was, it would keep green and blue from being
    // written by anything drawn later.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    EXPECT(takeException(host).empty());
    EXPECT_NO_GL_ERROR();

    host.row("glGetInteger64v: a long[] that does not hold the four values");
    // From offset 2 an array of five has three elements left, and GL_VIEWPORT needs four.
    jlongArray shorter = filled<jlong>(host, 5, longMark);
    // Without this the log would still hold the pins and copies of the successful queries above,
    // and `noElementReached` would answer false.
    host.jvm().clearCalls();
    GLC(glGetInteger64v, GL_VIEWPORT, shorter, 2);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: data"));
    EXPECT(noElementReached(host));
    EXPECT_ELEMENTS(jlong, shorter, longMark, longMark, longMark, longMark, longMark);
}

// ---- reads from short[] and double[]

void readsFromShortAndDouble(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    // The parameter is a reference to an array of exactly four, so a shorter one, which GL would
    // write past, does not compile.
    const auto attribute = [&](GLuint index, GLfloat(&values)[4]) {
        gl->GetVertexAttribfv(index, GL_CURRENT_VERTEX_ATTRIB, values);
    };
    const auto longAttribute = [&](GLuint index, GLdouble(&values)[4]) {
        gl->GetVertexAttribLdv(index, GL_CURRENT_VERTEX_ATTRIB, values);
    };

    host.row("glVertexAttrib4sv (GL 2.0) from a short[] at offset 3");
    // The four values start at index 3 and are followed by a -1. They include negative numbers and
    // the smallest short, -32768, which would come out as 32768 if the elements were read as
    // unsigned.
    jshortArray shorts = arrayOf<jshort>(host, {-1, -1, -1, -3, 7, 300, -32768, -1});
    GLC(glVertexAttrib4sv, 2, shorts, 3);
    GLfloat floats[4] = {};
    attribute(2, floats);
    EXPECT(floats[0] == -3.f && floats[1] == 7.f && floats[2] == 300.f && floats[3] == -32768.f);
    EXPECT(takeException(host).empty());

    host.row("glVertexAttribL4dv (GL 4.1) from a double[] at offset 1");
    jdoubleArray doubles = arrayOf<jdouble>(host, {-9., 0.1, -2.5e-300, 1e300, 1.0 / 3, -9.});
    // Index 1 to 4 are the values; the -9 on either side would appear in the first or last
    // component if the offset were off by one.
    GLC(glVertexAttribL4dv, 4, doubles, 1);
    GLdouble got[4] = {};
    longAttribute(4, got);
    EXPECT(got[0] == 0.1 && got[1] == -2.5e-300 && got[2] == 1e300 && got[3] == 1.0 / 3);
    EXPECT(takeException(host).empty());

    // The library's copy starts as these bytes; elements that hold nothing else still go to GL.
    host.row("a short[] and a double[] of nothing but the bytes 0xA5");
    // 0xA5A5 is 42405, and as a signed short 42405 - 65536 = -23131, the value expected in the
    // attribute.
    jshortArray fillShorts = filled<jshort>(host, 4, static_cast<jshort>(0xA5A5));
    GLC(glVertexAttrib4sv, 6, fillShorts, 0);
    attribute(6, floats);
    EXPECT(floats[0] == -23131.f && floats[3] == -23131.f);
    jdoubleArray fillDoubles = host.jvm().newDoubleArray(5);
    // Filled by bytes because the double with this pattern has no handy literal. The array has
    // five elements and the call starts at 1, so GL reads exactly to its end.
    std::memset(host.jvm().elements(fillDoubles), 0xA5, 5 * sizeof(jdouble));
    GLC(glVertexAttribL4dv, 7, fillDoubles, 1);
    longAttribute(7, got);
    jdouble fill = 0;
    // The same bytes give the expected double. Its exponent bits are not all ones, so it is an
    // ordinary number and not a NaN, and == works on it.
    std::memset(&fill, 0xA5, sizeof fill);
    EXPECT(got[0] == fill && got[3] == fill);
    EXPECT(takeException(host).empty());
    EXPECT_NO_GL_ERROR();

    host.row("glVertexAttrib4sv: a short[] with three elements from the offset (GL not called)");
    host.jvm().clearCalls();
    GLC(glVertexAttrib4sv, 2, arrayOf<jshort>(host, {11, 12, 13, 14, 15}), 2);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: v"));
    // Attribute 2 still holds what the first row of this scenario gave it, which shows that the
    // refused call did not reach GL.
    attribute(2, floats);
    EXPECT(floats[0] == -3.f && floats[3] == -32768.f);

    host.row("glVertexAttribL4dv: a negative offset (GL not called)");
    // Four elements from -1 would end at index 3, inside the array of five. A check of the end
    // alone would let this pass, so the offset needs a check of its own.
    GLC(glVertexAttribL4dv, 4, arrayOf<jdouble>(host, {1.5, 2.5, 3.5, 4.5, 5.5}), -1);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: v"));
    longAttribute(4, got);
    EXPECT(got[0] == 0.1 && got[3] == 1.0 / 3);
    EXPECT_NO_GL_ERROR();
}

// ---- several arrays: the elements GL touches copied out, and back where GL writes them

const char* const uniformsVertex =
    "#version 120\n"
    "uniform vec3 shifts[4];\n"
    "uniform mat2 turn;\n"
    "uniform float gain;\n"
    "void main() { gl_Position = vec4(turn * gl_Vertex.xy + shifts[0].xy + shifts[3].xy, gain, 1.0); }\n";

// The shader reads all three of its uniforms, since a linker may drop one that has no effect and
// the count of 3 would then fail. The driver's own answers, fetched by the host, serve as the
// expected values, because the order of the uniforms and their indices are the driver's choice.
void severalArrays(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    const GLuint shader = compiled(gl, GL_VERTEX_SHADER, uniformsVertex);
    const GLuint program = gl->CreateProgram();
    gl->AttachShader(program, shader);
    gl->LinkProgram(program);
    if (!EQUALS(programValue(gl, program, GL_LINK_STATUS), GLint{GL_TRUE})) return;
    const GLint uniforms = programValue(gl, program, GL_ACTIVE_UNIFORMS);
    EXPECT_EQ(uniforms, GLint{3});
    GLint shiftsIndex = -1, turnIndex = -1;

    // A different mark for each array, all of them values GL would not give here, so a length that
    // landed in the size array is not mistaken for an untouched element.
    constexpr jint lengthMark = -11, sizeMark = -22, typeMark = -33;
    constexpr jbyte nameMark = 0x5a;
    constexpr jint bufSize = 32;
    // 37 bytes: four before the offset, the 32 that bufSize promises to GL, and one behind them.
    constexpr jsize nameBytes = bufSize + 5;
    for (GLint i = 0; i < uniforms; ++i) {
        GLchar directName[bufSize] = {};
        GLsizei directLength = -1;
        GLint directSize = -1;
        GLenum directType = 0;
        gl->GetActiveUniform(program, i, bufSize, &directLength, &directSize, &directType, directName);
        // GL reports a uniform array under the name of its first element, so the search has to
        // include the "[0]".
        if (std::strcmp(directName, "shifts[0]") == 0) shiftsIndex = i;
        if (std::strcmp(directName, "turn") == 0) turnIndex = i;
        host.row(format("glGetActiveUniform of %s: four arrays at offsets", directName));
        jintArray length = filled<jint>(host, 3, lengthMark);
        jintArray size = filled<jint>(host, 2, sizeMark);
        jintArray type = filled<jint>(host, 4, typeMark);
        jbyteArray name = filled<jbyte>(host, nameBytes, nameMark);
        // The four offsets 2, 1, 3 and 4 differ, so a native that used one array's offset for
        // another would put a value in the wrong place.
        GLC(glGetActiveUniform, program, i, bufSize, length, 2, size, 1, type, 3, name, 4);
        EXPECT(takeException(host).empty());
        EXPECT_ELEMENTS(jint, length, lengthMark, lengthMark, directLength);
        EXPECT_ELEMENTS(jint, size, sizeMark, directSize);
        EXPECT_ELEMENTS(jint, type, typeMark, typeMark, typeMark, static_cast<jint>(directType));
        EXPECT_EQ(textIn(host, name, 4, nameBytes), std::string(directName));
        // The range that may change is the name and its 0, not the whole of bufSize. For "gain"
        // that is bytes 4 to 8; bytes 9 to 36 must still hold the mark, although GL was allowed to
        // write up to byte 35.
        EXPECT(bytesOutsideAre(host, name, nameBytes, 4, 4 + directLength + 1, nameMark));
        checkJni(host);
    }
    // The rows below use both indices, and -1 would be an argument error that hides what they
    // check.
    if (!EXPECT(shiftsIndex >= 0 && turnIndex >= 0)) return;

    host.row("glGetActiveUniform with bufSize 4: three bytes of the name and its 0");
    jintArray length = filled<jint>(host, 1, lengthMark);
    jintArray size = filled<jint>(host, 1, sizeMark);
    jintArray type = filled<jint>(host, 1, typeMark);
    jbyteArray name = filled<jbyte>(host, 6, nameMark);
    // bufSize counts the terminating 0 while the length GL reports does not: of "shifts[0]" there
    // is room for "shi" and the 0, and the length is 3. The size is that of the uniform array, 4.
    GLC(glGetActiveUniform, program, shiftsIndex, 4, length, 0, size, 0, type, 0, name, 1);
    EXPECT_ELEMENTS(jint, length, 3);
    EXPECT_ELEMENTS(jint, size, 4);
    EXPECT_ELEMENTS(jint, type, jint{GL_FLOAT_VEC3});
    EXPECT_ELEMENTS(jbyte, name, nameMark, 's', 'h', 'i', 0, nameMark);
    EXPECT(takeException(host).empty());

    host.row("glGetActiveUniform with a null length: the other three written");
    // New arrays with fresh marks, so that the answers of the previous call cannot pass for those
    // of this one.
    size = filled<jint>(host, 1, sizeMark);
    type = filled<jint>(host, 1, typeMark);
    name = filled<jbyte>(host, 8, nameMark);
    // GL allows a null length. The native has to hand the null on and still copy the other three
    // results back.
    GLC(glGetActiveUniform, program, turnIndex, 8, nullptr, 0, size, 0, type, 0, name, 0);
    EXPECT(takeException(host).empty());
    EXPECT_ELEMENTS(jint, size, 1);
    EXPECT_ELEMENTS(jint, type, jint{GL_FLOAT_MAT2});
    EXPECT_EQ(textIn(host, name, 0, 8), std::string("turn"));

    host.row("glGetActiveUniform with one int[] for length, size and type: each value kept");
    jintArray shared = filled<jint>(host, 5, -88);
    name = filled<jbyte>(host, 16, nameMark);
    // Length goes to element 4, size to 0 and type to 2 of the same array. If the whole array were
    // written back for each parameter, the later ones would put the old -88 over the results of
    // the earlier ones. The 9 is the number of characters in "shifts[0]".
    GLC(glGetActiveUniform, program, shiftsIndex, 16, shared, 4, shared, 0, shared, 2, name, 0);
    EXPECT(takeException(host).empty());
    EXPECT_ELEMENTS(jint, shared, 4, -88, jint{GL_FLOAT_VEC3}, -88, 9);
    EXPECT_EQ(textIn(host, name, 0, 16), std::string("shifts[0]"));

    host.row("glGetActiveUniformsiv: the indices read from one int[], the types written into another");
    jintArray indices = arrayOf<jint>(host, {-44, turnIndex, shiftsIndex, -44});
    jintArray params = filled<jint>(host, 5, -55);
    // Two indices are read from offset 1 and two types written from offset 2. The expected types
    // stand in the order in which the indices were given: `turn` is a mat2 and `shifts` an array
    // of vec3.
    GLC(glGetActiveUniformsiv, program, 2, indices, 1, GL_UNIFORM_TYPE, params, 2);
    EXPECT(takeException(host).empty());
    EXPECT_ELEMENTS(jint, params, -55, -55, jint{GL_FLOAT_MAT2}, jint{GL_FLOAT_VEC3}, -55);
    EXPECT_ELEMENTS(jint, indices, -44, turnIndex, shiftsIndex, -44);
    checkJni(host);

    // The elements GL only reads are not copied back: they would land over what GL wrote.
    host.row("glGetActiveUniformsiv with the same elements for the indices and the types");
    // Each type replaces the index it was asked for, and the -99 behind them shows that two
    // elements were written and no more.
    shared = arrayOf<jint>(host, {shiftsIndex, turnIndex, -99});
    GLC(glGetActiveUniformsiv, program, 2, shared, 0, GL_UNIFORM_TYPE, shared, 0);
    EXPECT(takeException(host).empty());
    EXPECT_ELEMENTS(jint, shared, jint{GL_FLOAT_VEC3}, jint{GL_FLOAT_MAT2}, -99);

    host.row("glGetActiveUniform: a name byte[] shorter than bufSize (nothing copied, GL not called)");
    length = filled<jint>(host, 1, lengthMark);
    size = filled<jint>(host, 1, sizeMark);
    type = filled<jint>(host, 1, typeMark);
    name = filled<jbyte>(host, 12, nameMark);
    host.jvm().clearCalls();
    // From offset 4 the array of 12 has eight bytes left, one short of bufSize. The name "turn"
    // would need five, but the native cannot know this before it calls GL, so the check goes by
    // bufSize.
    GLC(glGetActiveUniform, program, turnIndex, 9, length, 0, size, 0, type, 0, name, 4);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: name"));
    EXPECT(noElementReached(host));
    EXPECT_ELEMENTS(jint, length, lengthMark);
    EXPECT(bytesOutsideAre(host, name, 12, 0, 0, nameMark));

    gl->DeleteProgram(program);
    gl->DeleteShader(shader);
    EXPECT_NO_GL_ERROR();
}

// ---- a String with its length

void stringWithItsLength(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    GLuint buffer = 0;
    gl->GenBuffers(1, &buffer);
    // A name from glGenBuffers becomes a buffer object when it is first bound, and GL labels
    // existing objects.
    gl->BindBuffer(GL_ARRAY_BUFFER, buffer);
    // Reads the label back through the host's own entry, independently of the library's query
    // native, which is itself tested below. The length GL reports leaves out the 0, hence the
    // comparison with strlen.
    const auto directLabel = [&]() {
        GLchar text[64] = {};
        GLsizei length = -1;
        gl->GetObjectLabel(GL_BUFFER, buffer, sizeof text, &length, text);
        EXPECT_EQ(length, static_cast<GLsizei>(std::strlen(text)));
        return std::string(text);
    };
    // 18 bytes of modified UTF-8 for 15 characters: a length in characters would cut it.
    const std::string label = "tavik \xc3\xa9\xe2\x9c\x93 buffer";

    host.row("glObjectLabel: the String's bytes with their length");
    GLC(glObjectLabel, GL_BUFFER, buffer, host.jvm().newString(label));
    EXPECT(takeException(host).empty());
    EXPECT_EQ(directLabel(), label);
    EXPECT_NO_GL_ERROR();

    host.row("glGetObjectLabel into a length int[] and a label byte[] at offsets");
    constexpr jint lengthMark = -66;
    constexpr jbyte labelMark = 0x3c;
    jintArray length = filled<jint>(host, 3, lengthMark);
    jbyteArray text = filled<jbyte>(host, 40, labelMark);
    GLC(glGetObjectLabel, GL_BUFFER, buffer, 32, length, 1, text, 5);
    EXPECT(takeException(host).empty());
    // The length is in bytes, 18, and not in characters.
    EXPECT_ELEMENTS(jint, length, lengthMark, static_cast<jint>(label.size()), lengthMark);
    EXPECT_EQ(textIn(host, text, 5, 40), label);
    // Bytes 5 to 22 hold the label and byte 23 its 0; the bytes from 24 on keep the mark although
    // bufSize would have allowed GL to go on to byte 36.
    EXPECT(bytesOutsideAre(host, text, 40, 5, 5 + static_cast<jsize>(label.size()) + 1, labelMark));

    host.row("glGetObjectLabel with bufSize 8: seven bytes and the 0");
    length = filled<jint>(host, 1, lengthMark);
    text = filled<jbyte>(host, 9, labelMark);
    GLC(glGetObjectLabel, GL_BUFFER, buffer, 8, length, 0, text, 1);
    EXPECT_ELEMENTS(jint, length, 7);
    // "tavik " takes six bytes, so the seventh is the first half of the two-byte é. The text is
    // cut inside a character, which is why this compares bytes and decodes nothing.
    EXPECT_EQ(textIn(host, text, 1, 9), label.substr(0, 7));
    EXPECT_ELEMENTS(jbyte, text, labelMark);

    host.row("glObjectLabel: the JVM refuses the String's text (GL not called)");
    // Arms the fake JVM to refuse the next request for a String's characters, the place where a
    // real one would run out of memory.
    host.jvm().failNextUtfChars();
    GLC(glObjectLabel, GL_BUFFER, buffer, host.jvm().newString("another"));
    EXPECT(startsWith(takeException(host), "java/lang/OutOfMemoryError"));
    // The old label is still there, so the native returned at the refusal and did not pass GL a
    // null text, which would have removed the label as the next row does.
    EXPECT_EQ(directLabel(), label);

    host.row("glObjectLabel with a null String: the label removed");
    // For GL a null label means that the object has none, so null is a valid argument here and not
    // a NullPointerException.
    GLC(glObjectLabel, GL_BUFFER, buffer, nullptr);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(directLabel(), std::string());
    gl->DeleteBuffers(1, &buffer);
    EXPECT_NO_GL_ERROR();
}

// ---- a String[]

const char* const varyingsVertex =
    "#version 130\n"
    "out vec4 alongTheWay;\n"
    "out float weight;\n"
    "flat out ivec2 cell;\n"
    "void main() {\n"
    "    alongTheWay = gl_Vertex * 2.0;\n"
    "    weight = gl_Vertex.x;\n"
    "    cell = ivec2(gl_Vertex.yz);\n"
    "    gl_Position = gl_Vertex;\n"
    "}\n";

void stringArray(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    const GLuint shader = compiled(gl, GL_VERTEX_SHADER, varyingsVertex);
    const GLuint program = gl->CreateProgram();
    gl->AttachShader(program, shader);
    // A null in the list becomes a null element of the String[], which the row about a null String
    // uses.
    const auto strings = [&](std::initializer_list<const char*> texts) {
        std::vector<jobject> elements;
        for (const char* t : texts)
            elements.push_back(t ? host.jvm().newString(t) : nullptr);
        return host.jvm().newObjectArray(elements);
    };
    // The varyings the program captures once linked again, by name.
    const auto linkedVaryings = [&]() {
        // The names given to glTransformFeedbackVaryings take effect at the next link, so the
        // program has to be linked again before they can be queried. This also makes the lambda a
        // test of refused calls: had GL been given other names, this link would adopt them.
        gl->LinkProgram(program);
        std::vector<std::string> names;
        // Returns the empty list when the link fails, after EQUALS has reported it.
        if (!EQUALS(programValue(gl, program, GL_LINK_STATUS), GLint{GL_TRUE})) return names;
        const GLint count = programValue(gl, program, GL_TRANSFORM_FEEDBACK_VARYINGS);
        for (GLint i = 0; i < count; ++i) {
            GLchar name[32] = {};
            GLsizei size = 0;
            GLenum type = 0;
            gl->GetTransformFeedbackVarying(program, i, sizeof name, nullptr, &size, &type, name);
            names.emplace_back(name);
        }
        return names;
    };
    // In another order than the shader declares them, so the comparison shows that the order of
    // the array is kept.
    const std::vector<std::string> given = {"weight", "cell", "alongTheWay"};

    host.row("glTransformFeedbackVaryings of three Strings");
    GLC(glTransformFeedbackVaryings, program, strings({"weight", "cell", "alongTheWay"}),
        GL_SEPARATE_ATTRIBS);
    EXPECT(takeException(host).empty());
    EXPECT(linkedVaryings() == given);
    EXPECT_EQ(programValue(gl, program, GL_TRANSFORM_FEEDBACK_BUFFER_MODE), GLint{GL_SEPARATE_ATTRIBS});
    checkJni(host);

    const struct {
        const char* name;
        GLenum type;
    } expected[] = {{"weight", GL_FLOAT}, {"cell", GL_INT_VEC2}, {"alongTheWay", GL_FLOAT_VEC4}};
    for (GLuint i = 0; i < 3; ++i) {
        host.row(format("glGetTransformFeedbackVarying of %s", expected[i].name));
        jintArray length = filled<jint>(host, 2, -77);
        jintArray size = filled<jint>(host, 3, -78);
        jintArray type = filled<jint>(host, 2, -79);
        jbyteArray name = filled<jbyte>(host, 24, 0x66);
        // Index 3 plus the 20 bytes of bufSize leaves one byte of the 24 as a mark behind the
        // range.
        GLC(glGetTransformFeedbackVarying, program, i, 20, length, 1, size, 2, type, 0, name, 3);
        EXPECT(takeException(host).empty());
        const jint nameLength = static_cast<jint>(std::strlen(expected[i].name));
        EXPECT_ELEMENTS(jint, length, -77, nameLength);
        // GL gives the size in units of the varying's type, and none of the three is an array.
        EXPECT_ELEMENTS(jint, size, -78, -78, 1);
        EXPECT_ELEMENTS(jint, type, static_cast<jint>(expected[i].type), -79);
        EXPECT_EQ(textIn(host, name, 3, 24), std::string(expected[i].name));
        EXPECT(bytesOutsideAre(host, name, 24, 3, 3 + nameLength + 1, 0x66));
    }

    host.row("glTransformFeedbackVaryings with a null String (GL not called)");
    // The first element is valid and the second null, so the native has already dealt with one
    // String when it finds the null. The message names the index of the bad element.
    GLC(glTransformFeedbackVaryings, program, strings({"cell", nullptr}), GL_INTERLEAVED_ATTRIBS);
    EXPECT_EQ(takeException(host), std::string("java/lang/NullPointerException: varyings[1]"));
    EXPECT(linkedVaryings() == given);
    checkJni(host);

    host.row("glTransformFeedbackVaryings: the JVM refuses the second text (GL not called)");
    // The first text is given out and the second refused. At that moment the native holds one
    // text, which it has to give back before it returns with the OutOfMemoryError pending.
    host.jvm().failUtfCharsAfter(1);
    GLC(glTransformFeedbackVaryings, program, strings({"alongTheWay", "weight"}), GL_INTERLEAVED_ATTRIBS);
    EXPECT(startsWith(takeException(host), "java/lang/OutOfMemoryError"));
    EXPECT(linkedVaryings() == given);
    checkJni(host);

    host.row("glTransformFeedbackVaryings of no Strings");
    // A count of 0 is valid and clears the list. The native has to cope with an empty array and
    // still call GL, or the link below would bring back the three names.
    GLC(glTransformFeedbackVaryings, program, strings({}), GL_INTERLEAVED_ATTRIBS);
    EXPECT(takeException(host).empty());
    EXPECT(linkedVaryings().empty());
    gl->DeleteProgram(program);
    gl->DeleteShader(shader);
    EXPECT_NO_GL_ERROR();
}

// ---- pointer-sized values in long[]

void pointerSizedValues(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    const GLint align = integer(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT);
    // Offsets of uniform ranges must be multiples of this value. The upper bound keeps the ranges
    // inside the buffers: the furthest one ends at 7 * 256 + 124 = 1916, and they have 4096 bytes.
    if (!EXPECT(align > 0 && align <= 256)) return;
    GLuint buffers[2] = {};
    gl->GenBuffers(2, buffers);
    for (GLuint b : buffers) {
        // Binding makes the object, and the storage has to exist for the ranges to lie in it.
        gl->BindBuffer(GL_UNIFORM_BUFFER, b);
        gl->BufferData(GL_UNIFORM_BUFFER, 4096, nullptr, GL_STATIC_DRAW);
    }
    gl->BindBuffer(GL_UNIFORM_BUFFER, 0);
    // The buffer, offset and size GL has bound at the index.
    struct Binding {
        GLint buffer;
        GLint64 start, size;
        bool operator==(const Binding& o) const {
            return buffer == o.buffer && start == o.start && size == o.size;
        }
    };
    const auto bound = [&](GLuint index) {
        // Starts from values GL does not answer, so a query that GL refused does not look like an
        // unbound index, which gives three zeros.
        Binding b{-1, -1, -1};
        gl->GetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, index, &b.buffer);
        gl->GetInteger64i_v(GL_UNIFORM_BUFFER_START, index, &b.start);
        gl->GetInteger64i_v(GL_UNIFORM_BUFFER_SIZE, index, &b.size);
        return b;
    };
    const auto expectBound = [&](GLuint index, Binding expected) {
        const Binding b = bound(index);
        // The message carries the index and both bindings, because the file and line are those of
        // this helper and not of the row that called it.
        if (!(b == expected))
            fail(__FILE__, __LINE__,
                 format("index %u binds buffer %d at %lld, %lld bytes; expected %d at %lld, %lld", index,
                        b.buffer, static_cast<long long>(b.start), static_cast<long long>(b.size),
                        expected.buffer, static_cast<long long>(expected.start),
                        static_cast<long long>(expected.size)));
    };
    // Signed, as glGetIntegeri_v answers the names and as the elements of an int[] hold them.
    const GLint b0 = static_cast<GLint>(buffers[0]), b1 = static_cast<GLint>(buffers[1]);

    host.row("glBindBuffersRange (GL 4.4): names from an int[], offsets and sizes from long[]s");
    constexpr jlong longMark = -0x77;
    jintArray names = arrayOf<jint>(host, {-1, b0, b1, -1});
    jlongArray offsets = arrayOf<jlong>(host, {longMark, longMark, 3 * align, 5 * align});
    jlongArray sizes = arrayOf<jlong>(host, {36, 100, longMark});
    // Each of the three arrays has its own offset. With an alignment of 256, index 2 gets bytes
    // 768 to 803 of the first buffer and index 3 bytes 1280 to 1379 of the second.
    GLC(glBindBuffersRange, GL_UNIFORM_BUFFER, 2, 2, names, 1, offsets, 2, sizes, 0);
    EXPECT(takeException(host).empty());
    expectBound(2, {b0, 3 * align, 36});
    expectBound(3, {b1, 5 * align, 100});
    // GL reads these arrays and does not write them, so they must come back as they were, the
    // marks included.
    EXPECT_ELEMENTS(jint, names, -1, b0, b1, -1);
    EXPECT_ELEMENTS(jlong, offsets, longMark, longMark, 3 * align, 5 * align);
    EXPECT_NO_GL_ERROR();
    checkJni(host);

    host.row("glBindBufferRange: the offset and size as longs");
    GLC(glBindBufferRange, GL_UNIFORM_BUFFER, 4, b1, 7 * align, 124);
    expectBound(4, {b1, 7 * align, 124});
    EXPECT_NO_GL_ERROR();

#ifndef _WIN64
    // Past 32 bits: a 32-bit process refuses the value before GL sees it. (With 64-bit pointers
    // the value goes to GL as it is; Wine's GL here binds such an offset at its low 32 bits
    // even when the host calls it, so that is not checked.)
    constexpr jlong past32Bits = jlong{1} << 32;
    host.row("glBindBufferRange: an offset past 32 bits");
    // The low 32 bits of this offset are `align`, which is a valid one. A native that cut the
    // value down would bind the first buffer there without any error from GL; the refusal and the
    // unchanged binding rule that out.
    GLC(glBindBufferRange, GL_UNIFORM_BUFFER, 4, b0, past32Bits + align, 16);
    EXPECT(startsWith(takeException(host), "java/lang/IllegalArgumentException: offset"));
    expectBound(4, {b1, 7 * align, 124});
    EXPECT_NO_GL_ERROR();
#endif

    host.row("glBindBuffersRange: a long[] of sizes with one value from its offset (GL not called)");
    host.jvm().clearCalls();
    // The names and offsets are complete, and only the last array is short: from offset 1 one size
    // is left where two are needed. All arrays have to be checked before the first is pinned or
    // copied.
    GLC(glBindBuffersRange, GL_UNIFORM_BUFFER, 2, 2, arrayOf<jint>(host, {b1, b0}), 0,
        arrayOf<jlong>(host, {0, align}), 0, arrayOf<jlong>(host, {16, 32}), 1);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: sizes"));
    EXPECT(noElementReached(host));
    expectBound(2, {b0, 3 * align, 36});

    host.row("glBindBuffersRange with null names: the bindings taken away");
    // With null names GL unbinds the indices of the range and ignores the offsets and sizes. Index
    // 4 lies outside the range of 2 and 3 and keeps its binding.
    GLC(glBindBuffersRange, GL_UNIFORM_BUFFER, 2, 2, nullptr, 0, arrayOf<jlong>(host, {align, 2 * align}), 0,
        arrayOf<jlong>(host, {16, 32}), 0);
    EXPECT(takeException(host).empty());
    expectBound(2, {0, 0, 0});
    expectBound(3, {0, 0, 0});
    expectBound(4, {b1, 7 * align, 124});

#ifndef _WIN64
    host.row("glBindBuffersRange: an offset past 32 bits in the long[]");
    // The value that does not fit is an element of an array, so the native has to check each long
    // as it converts it. Both indices stay unbound, so no part of the call was carried out.
    GLC(glBindBuffersRange, GL_UNIFORM_BUFFER, 2, 2, arrayOf<jint>(host, {b1, b0}), 0,
        arrayOf<jlong>(host, {past32Bits + align, 2 * align}), 0, arrayOf<jlong>(host, {16, 32}), 0);
    EXPECT(startsWith(takeException(host), "java/lang/IllegalArgumentException: offsets"));
    expectBound(2, {0, 0, 0});
    expectBound(3, {0, 0, 0});
    EXPECT_NO_GL_ERROR();
#endif
    gl->DeleteBuffers(2, buffers);
    EXPECT_NO_GL_ERROR();
}

// ---- untyped bytes from and into arrays

void bufferBytes(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    GLuint buffer = 0;
    gl->GenBuffers(1, &buffer);
    GLC(glBindBuffer, GL_ARRAY_BUFFER, buffer);
    const auto bufferValue = [&](GLenum pname) {
        GLint value = -1;
        gl->GetBufferParameteriv(GL_ARRAY_BUFFER, pname, &value);
        return value;
    };

    host.row("glBufferDataus: 9 bytes from the short at offset 2");
    // The -1 at the start and the end would show as 0xff bytes if the offset or the length were
    // wrong. -0x6656 has the bits 0x99aa, so its low byte is 0xaa.
    jshortArray data = arrayOf<jshort>(host, {-1, -1, 0x1122, 0x3344, 0x5566, 0x7788, -0x6656, -1});
    // The size is in bytes and the offset in elements. Nine bytes are four shorts and half of a
    // fifth, so the size need not be a multiple of the element's.
    GLC(glBufferDataus, GL_ARRAY_BUFFER, 9, data, 2, GL_DYNAMIC_COPY);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(bufferValue(GL_BUFFER_SIZE), GLint{9});
    EXPECT_EQ(bufferValue(GL_BUFFER_USAGE), GLint{GL_DYNAMIC_COPY});
    unsigned char stored[9] = {};
    gl->GetBufferSubData(GL_ARRAY_BUFFER, 0, 9, stored);
    // Little-endian memory: 0x1122 is stored as 22 11. The ninth byte is the low half of the fifth
    // short, aa.
    EXPECT(std::memcmp(stored, "\x22\x11\x44\x33\x66\x55\x88\x77\xaa", 9) == 0);
    EXPECT_NO_GL_ERROR();

    host.row("glGetBufferSubDatai: bytes 1 to 8 into the int at offset 2");
    constexpr jint mark = -0x5a5a5a5b;
    jintArray read = filled<jint>(host, 5, mark);
    GLC(glGetBufferSubDatai, GL_ARRAY_BUFFER, 1, 8, read, 2);
    EXPECT(takeException(host).empty());
    // Bytes 1 to 8 of the buffer are 11 44 33 66 55 88 77 aa. Read as two little-endian ints they
    // give 0x66334411 and 0xaa778855.
    EXPECT_ELEMENTS(jint, read, mark, mark, 0x66334411, static_cast<jint>(0xaa778855u), mark);
    EXPECT_NO_GL_ERROR();

    host.row("glBufferDataus with a null array: storage without contents");
    // For glBufferData null is valid and allocates storage with undefined contents, so the size
    // and the usage are checked and the bytes are not.
    GLC(glBufferDataus, GL_ARRAY_BUFFER, 6, nullptr, 0, GL_STREAM_READ);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(bufferValue(GL_BUFFER_SIZE), GLint{6});
    EXPECT_EQ(bufferValue(GL_BUFFER_USAGE), GLint{GL_STREAM_READ});

    host.row("glBufferDataus: 11 bytes from a short[] with five from the offset (GL not called)");
    host.jvm().clearCalls();
    // Offset 3 leaves five shorts of the eight, ten bytes, and the eleventh byte would need a
    // sixth. The buffer keeps its size of 6 because GL was not called.
    GLC(glBufferDataus, GL_ARRAY_BUFFER, 11, data, 3, GL_STATIC_DRAW);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException: data"));
    EXPECT(noElementReached(host));
    EXPECT_EQ(bufferValue(GL_BUFFER_SIZE), GLint{6});

    host.row("glGetBufferSubDatai with a null array");
    // Here GL would write through the pointer, so null is refused, unlike the null contents of
    // glBufferDataus above.
    GLC(glGetBufferSubDatai, GL_ARRAY_BUFFER, 0, 4, nullptr, 0);
    EXPECT_EQ(takeException(host), std::string("java/lang/NullPointerException: data"));
    gl->DeleteBuffers(1, &buffer);
    EXPECT_NO_GL_ERROR();
}

// ---- one value, one name

void oneValueAndOneName(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;

    host.row("glGenBuffer: one new name at a time");
    const jint first = GLC(glGenBuffer);
    const jint second = GLC(glGenBuffer);
    EXPECT(first > 0 && second > 0 && first != second);
    // A generated name counts as a buffer for glIsBuffer once it has been bound. `first` is bound
    // last, so it is the binding the next row expects.
    gl->BindBuffer(GL_ARRAY_BUFFER, second);
    gl->BindBuffer(GL_ARRAY_BUFFER, first);
    EXPECT_EQ(GLC(glIsBuffer, second), JNI_TRUE);

    host.row("glGetInteger of GL_ARRAY_BUFFER_BINDING, and of GL_VIEWPORT's first value");
    EXPECT_EQ(GLC(glGetInteger, GL_ARRAY_BUFFER_BINDING), first);
    glViewport(7, 9, 21, 33);
    // GL writes four ints for this pname, so the form for one value needs room for all of them
    // although it returns the first.
    EXPECT_EQ(GLC(glGetInteger, GL_VIEWPORT), jint{7});

    host.row("glDeleteBuffer: the one name");
    GLC(glDeleteBuffer, second);
    // Looks at both names: the right one has gone and the other is still a buffer.
    EXPECT_EQ(gl->IsBuffer(second), GLboolean{GL_FALSE});
    EXPECT_EQ(gl->IsBuffer(first), GLboolean{GL_TRUE});
    EXPECT_EQ(GLC(glIsBuffer, second), JNI_FALSE);

    host.row("glGetInteger64, glGetDouble, glGetFloat and glGetBoolean");
    GLint64 timeout = 0;
    gl->GetInteger64v(GL_MAX_SERVER_WAIT_TIMEOUT, &timeout);
    EXPECT_EQ(GLC(glGetInteger64, GL_MAX_SERVER_WAIT_TIMEOUT), jlong{timeout});
    // 0.3125 and the line width 2.5 are exact in binary, so the answers can be compared with ==.
    glClearDepth(0.3125);
    EXPECT_EQ(GLC(glGetDouble, GL_DEPTH_CLEAR_VALUE), 0.3125);
    glLineWidth(2.5f);
    EXPECT_EQ(GLC(glGetFloat, GL_LINE_WIDTH), 2.5f);
    // Asks for both values of the mask, since a native that returned a constant would pass one of
    // the two checks.
    glDepthMask(GL_FALSE);
    EXPECT_EQ(GLC(glGetBoolean, GL_DEPTH_WRITEMASK), JNI_FALSE);
    glDepthMask(GL_TRUE);
    EXPECT_EQ(GLC(glGetBoolean, GL_DEPTH_WRITEMASK), JNI_TRUE);
    EXPECT_NO_GL_ERROR();

    host.row("glGetInteger of a pname GL refuses: 0");
    // GL writes nothing when it refuses a pname, so the 0 has to come from the native and must not
    // be whatever its memory held. The error stays for the caller to read.
    EXPECT_EQ(GLC(glGetInteger, 0x7fff), jint{0});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    GLC(glDeleteBuffer, first);
    EXPECT_EQ(gl->IsBuffer(first), GLboolean{GL_FALSE});
    EXPECT_NO_GL_ERROR();
}

// ---- pointer queries

// The long of a native address, as the library gives it: sign-extended with 32-bit pointers.
jlong addressLong(const void* address) {
    // Going through the signed intptr_t extends the sign where pointers have 32 bits: the address
    // 0x80001000 becomes 0xffffffff80001000, a negative long. With 64-bit pointers the value is
    // unchanged.
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(address));
}

void pointerQueries(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;

    host.row("glGetPointer (GL 1.1) of GL_VERTEX_ARRAY_POINTER, memory from the top");
    // MEM_TOP_DOWN asks for the highest free address. In a 32-bit process that can use more than 2
    // GiB it lies above 2^31, where the extension of the sign makes a difference.
    auto* high = static_cast<GLfloat*>(
        VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
    if (!EXPECT(high != nullptr)) return;
    // GL stores the pointer and does not read through it until something is drawn. Five floats
    // into the page, the address differs from that of the allocation.
    glVertexPointer(3, GL_FLOAT, 0, high + 5);
    EXPECT_EQ(GLC(glGetPointer, GL_VERTEX_ARRAY_POINTER), addressLong(high + 5));
#ifndef _WIN64
    EXPECT(GLC(glGetPointer, GL_VERTEX_ARRAY_POINTER) < 0);  // above 2^31
#endif
    // GL has to forget the address before the memory is freed.
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    EXPECT_EQ(GLC(glGetPointer, GL_VERTEX_ARRAY_POINTER), jlong{0});
    VirtualFree(high, 0, MEM_RELEASE);
    EXPECT_NO_GL_ERROR();

    host.row("glGetBufferPointer (GL 1.5) of GL_BUFFER_MAP_POINTER, unmapped and mapped");
    GLuint buffer = 0;
    gl->GenBuffers(1, &buffer);
    gl->BindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    gl->BufferData(GL_COPY_WRITE_BUFFER, 1 << 20, nullptr, GL_DYNAMIC_DRAW);
    EXPECT_EQ(GLC(glGetBufferPointer, GL_COPY_WRITE_BUFFER, GL_BUFFER_MAP_POINTER), jlong{0});
    void* mapping = gl->MapBuffer(GL_COPY_WRITE_BUFFER, GL_WRITE_ONLY);
    // Compared only if the mapping exists: otherwise both sides would be 0 and the check would
    // pass without having shown anything.
    if (EXPECT(mapping != nullptr))
        EXPECT_EQ(GLC(glGetBufferPointer, GL_COPY_WRITE_BUFFER, GL_BUFFER_MAP_POINTER), addressLong(mapping));
    gl->UnmapBuffer(GL_COPY_WRITE_BUFFER);
    gl->DeleteBuffers(1, &buffer);
    EXPECT_NO_GL_ERROR();
}

// ---- the address forms of the maps

// GL keeps the storage of a 1 MiB buffer in memory of its own mapping, which a
// large-address-aware process gets above 2^31: with 32-bit pointers the long of each map
// command is then negative, the address sign-extended, as every address the library gives.
void mapAddresses(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    GLuint buffer = 0;
    gl->GenBuffers(1, &buffer);
    gl->BindBuffer(GL_COPY_READ_BUFFER, buffer);
    gl->BufferData(GL_COPY_READ_BUFFER, 1 << 20, nullptr, GL_DYNAMIC_DRAW);
    // The map commands take different arguments, so each row wraps its call in a function without
    // any, and the loop below can check them all alike.
    struct Row {
        const char* name;
        std::function<jlong()> map;
    };
    const Row rows[] = {
        {"glMapBuffer", [&] { return GLC(glMapBuffer, GL_COPY_READ_BUFFER, GL_READ_WRITE); }},
        {"glMapBufferRange",
         [&] { return GLC(glMapBufferRange, GL_COPY_READ_BUFFER, 12288, 8192, GL_MAP_READ_BIT); }},
        {"glMapNamedBuffer", [&] { return GLC(glMapNamedBuffer, buffer, GL_WRITE_ONLY); }},
        {"glMapNamedBufferRange",
         [&] {
             // The named forms take the buffer itself. It stays bound to GL_COPY_READ_BUFFER, so
             // the loop can ask that target for the pointer whichever form mapped it.
             return GLC(glMapNamedBufferRange, buffer, 65600, 256,
                        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
         }},
    };
    for (const Row& row : rows) {
        host.row(std::string(row.name) + ": the mapping's address as its long");
        const jlong mapped = row.map();
        void* mapping = nullptr;
        // For a mapped range GL answers the address of the range and not that of the buffer's
        // first byte, so the same comparison holds for all rows.
        gl->GetBufferPointerv(GL_COPY_READ_BUFFER, GL_BUFFER_MAP_POINTER, &mapping);
        if (EXPECT(mapping != nullptr)) EXPECT_EQ(mapped, addressLong(mapping));
#ifndef _WIN64
        EXPECT(mapped < 0);  // above 2^31
#endif
        // A buffer that is already mapped cannot be mapped again, so each row has to end its
        // mapping before the next begins.
        EXPECT_EQ(gl->UnmapBuffer(GL_COPY_READ_BUFFER), GLboolean{GL_TRUE});
        EXPECT_NO_GL_ERROR();
    }
    gl->DeleteBuffers(1, &buffer);
}

// ---- a mapping as a direct ByteBuffer

void mappedByteBuffer(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    constexpr GLsizeiptr size = 1 << 20;
    // The second term changes every 256 bytes, so the pattern does not repeat from one block to
    // the next and a mapping at the wrong place is noticed. Byte 4160 is (54080 + 16) mod 256 =
    // 80, where byte 0 is 0.
    std::vector<unsigned char> contents(size);
    for (std::size_t i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<unsigned char>(i * 13 + (i >> 8));
    GLuint buffer = 0;
    gl->GenBuffers(1, &buffer);
    gl->BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl->BufferData(GL_ARRAY_BUFFER, size, contents.data(), GL_DYNAMIC_DRAW);
    const auto mapPointer = [&]() {
        void* pointer = nullptr;
        gl->GetBufferPointerv(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER, &pointer);
        return pointer;
    };

    host.row("glMapBufferRangeByteBuffer: 96 bytes from byte 4160, read and written through the buffer");
    jobject mapped =
        GLC(glMapBufferRangeByteBuffer, GL_ARRAY_BUFFER, 4160, 96, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT);
    void* address = nullptr;
    jlong capacity = -1;
    // Takes the address and capacity out of the ByteBuffer the native made. Without a direct
    // buffer there is no memory to compare or write to, so the scenario ends.
    if (!EXPECT(host.jvm().directBuffer(mapped, &address, &capacity))) return;
    EXPECT_EQ(address, mapPointer());
    EXPECT_EQ(capacity, jlong{96});
    auto* bytes = static_cast<unsigned char*>(address);
    EXPECT(std::equal(bytes, bytes + 96, contents.begin() + 4160));
    std::memset(bytes, 0xC3, 96);
    // The contents have to be read after the unmap: GL refuses glGetBufferSubData on a buffer
    // mapped like this.
    EXPECT_EQ(GLC(glUnmapBuffer, GL_ARRAY_BUFFER), JNI_TRUE);
    std::vector<unsigned char> stored(size);
    gl->GetBufferSubData(GL_ARRAY_BUFFER, 0, size, stored.data());
    // 4160 + 96 = 4256. All of the buffer is compared, so the write is shown to have reached these
    // bytes and no others.
    std::fill(contents.begin() + 4160, contents.begin() + 4256, 0xC3);
    EXPECT(stored == contents);
    EXPECT_NO_GL_ERROR();

    host.row("glMapBufferByteBuffer: the whole buffer, its size the capacity");
    // This command has no length argument, so the capacity has to come from the size of the buffer
    // bound to the target.
    mapped = GLC(glMapBufferByteBuffer, GL_ARRAY_BUFFER, GL_READ_ONLY);
    if (EXPECT(host.jvm().directBuffer(mapped, &address, &capacity))) {
        EXPECT_EQ(address, mapPointer());
        EXPECT_EQ(capacity, jlong{size});
        EXPECT(std::memcmp(address, contents.data(), size) == 0);
    }
    // From here on the ByteBuffer's address points to memory GL has taken back, so the bytes are
    // compared above and not after this line.
    EXPECT_EQ(GLC(glUnmapBuffer, GL_ARRAY_BUFFER), JNI_TRUE);
    EXPECT_NO_GL_ERROR();

    host.row("glMapBufferRangeByteBuffer of 0 bytes: GL maps nothing, no buffer made");
    host.jvm().clearCalls();
    // GL treats a length of 0 as an error and maps nothing. The native must return null and not
    // wrap a null address; which error GL records is left open.
    EXPECT(GLC(glMapBufferRangeByteBuffer, GL_ARRAY_BUFFER, 64, 0, GL_MAP_READ_BIT) == nullptr);
    EXPECT(!called(host, "NewDirectByteBuffer"));
    EXPECT(glGetError() != GL_NO_ERROR);
    gl->DeleteBuffers(1, &buffer);
    EXPECT_NO_GL_ERROR();
}

// ---- the address of a direct buffer

void directBufferAddress(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    // This native belongs to another class than the generated commands, so the GLC macro cannot
    // call it and the lookup is written out.
    const auto address = [&](jobject buffer) {
        return host.native<decltype(&Java_tavik_DirectBuffers_address)>("Java_tavik_DirectBuffers_address")(
            host.env(), host.jvm().findClass("tavik/DirectBuffers"), buffer);
    };

    host.row("DirectBuffers.address of memory from the top, handed to glGetIntegerva");
    auto* high = static_cast<jint*>(
        VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
    if (!EXPECT(high != nullptr)) return;
    // Eight elements with a mark: GL is to write those at 2 to 5, and the neighbours 1 and 6 must
    // keep the -19.
    std::fill(high, high + 8, -19);
    const jlong where = address(host.jvm().newDirectBuffer(high, 4096));
    EXPECT(takeException(host).empty());
    EXPECT_EQ(where, addressLong(high));
#ifndef _WIN64
    EXPECT(where < 0);  // above 2^31
#endif
    glViewport(2, 4, 6, 8);
    // The address is a plain number to Java, so the position is added in bytes: two ints are 8.
    // The sum has to work for a negative long too, which the native turns back into the pointer.
    GLC(glGetIntegerva, GL_VIEWPORT, where + 2 * static_cast<jlong>(sizeof(jint)));
    EXPECT(high[1] == -19 && high[2] == 2 && high[3] == 4 && high[4] == 6 && high[5] == 8 && high[6] == -19);
    VirtualFree(high, 0, MEM_RELEASE);
    EXPECT_NO_GL_ERROR();

    host.row("DirectBuffers.address of a heap buffer");
    // A heap buffer has no native address. The 0 alone could pass for the address of an empty
    // buffer, so the exception is what tells the caller.
    EXPECT_EQ(address(host.jvm().newHeapBuffer(16)), jlong{0});
    EXPECT_EQ(takeException(host),
              std::string("java/lang/IllegalArgumentException: buffer: not a direct buffer"));

    host.row("DirectBuffers.address of null");
    EXPECT_EQ(address(nullptr), jlong{0});
    EXPECT_EQ(takeException(host), std::string("java/lang/NullPointerException: buffer"));
}

// ---- what the buffer forms call: the address natives at a buffer's position, and the counts
// of the state queries that they check in Java

void bufferFormNatives(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    // Asks the native for the rule of one pname. The answer packs two things into a long: a count
    // in the low 32 bits and a flag in the bit above them.
    const auto rule = [&](GLenum pname) {
        return host.native<decltype(&Java_tavik_BufferArguments_stateValueRule)>(
            "Java_tavik_BufferArguments_stateValueRule")(
            host.env(), host.jvm().findClass("tavik/BufferArguments"), static_cast<jint>(pname));
    };
    // For a pname with a fixed count the flag is set, so GL_VIEWPORT gives 0x100000004. It is set
    // for the unlisted pname too, but not for the list whose length GL was asked for.
    constexpr jlong kept = jlong{1} << 32;

    host.row("stateValueRule: fixed counts, an unlisted pname, a list's length asked of GL");
    EXPECT_EQ(rule(GL_VIEWPORT), kept | 4);
    EXPECT_EQ(rule(GL_MODELVIEW_MATRIX), kept | 16);
    EXPECT_EQ(rule(GL_DEPTH_RANGE), kept | 2);
    // The constant is unsigned, so widening it to 64 bits adds zeros and the OR leaves the upper
    // half at just the flag. Read as a signed int, the low half is -32.
    EXPECT_EQ(rule(GL_MAX_TEXTURE_SIZE), kept | 0xFFFFFFE0);  // minus the 32 values of the library's buffer
    GLint formats = -1;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &formats);
    // The number of formats depends on the driver, so the host asks for it. The answer is that
    // number with no flag.
    EXPECT_EQ(rule(GL_COMPRESSED_TEXTURE_FORMATS), jlong{formats});
    EXPECT(takeException(host).empty());

    host.row("glGetFloatva and glBufferSubDataa at a position inside the memory");
    float depth[6] = {-3, -3, -3, -3, -3, -3};
    glDepthRange(0.25, 0.75);
    // The address is already that of the fourth float: the native gets no offset, so adding the
    // buffer's position is the caller's part.
    GLC(glGetFloatva, GL_DEPTH_RANGE, addressLong(depth + 3));
    EXPECT(depth[2] == -3 && depth[3] == 0.25f && depth[4] == 0.75f && depth[5] == -3);
    glDepthRange(0, 1);
    GLuint buffer = 0;
    gl->GenBuffers(1, &buffer);
    GLC(glBindBuffer, GL_ARRAY_BUFFER, buffer);
    unsigned char bytes[16];
    // All sixteen values differ, from 0x31 to 0x7c, so a copy from a neighbouring position gives
    // other bytes.
    for (int i = 0; i < 16; i++)
        bytes[i] = static_cast<unsigned char>(0x31 + 5 * i);
    GLC(glBufferDataa, GL_ARRAY_BUFFER, 12, addressLong(bytes + 4), GL_STATIC_DRAW);
    GLC(glBufferSubDataa, GL_ARRAY_BUFFER, 2, 5, addressLong(bytes + 9));
    unsigned char stored[12] = {};
    gl->GetBufferSubData(GL_ARRAY_BUFFER, 0, 12, stored);
    // The buffer starts as bytes 4 to 15 of the array. The second call puts bytes 9 to 13 at 2 to
    // 6, so positions 0 and 1 hold bytes 4 and 5, and position 7 onwards still holds bytes 11 to
    // 15.
    EXPECT(std::memcmp(stored, bytes + 4, 2) == 0 && std::memcmp(stored + 2, bytes + 9, 5) == 0 &&
           std::memcmp(stored + 7, bytes + 11, 5) == 0);
    GLC(glBindBuffer, GL_ARRAY_BUFFER, 0);
    gl->DeleteBuffers(1, &buffer);
    EXPECT(takeException(host).empty());
    EXPECT_NO_GL_ERROR();
}

// ---- the debug callback

// Raises a debug message on a thread of the host's own, which the JVM does not know: the
// context current there while it runs, then given back.
struct ForeignThread {
    // The first three are set by the test before the thread starts, the last two by the thread. No
    // lock is needed because the test reads them after it has waited for the thread to end.
    HDC dc;
    HGLRC context;
    PFNGLDEBUGMESSAGEINSERTPROC insert;
    DWORD id = 0;
    bool inserted = false;

    // Static, since CreateThread takes a plain function with one pointer. The object it points to
    // has to outlive the thread.
    static DWORD WINAPI run(void* self) {
        auto* t = static_cast<ForeignThread*>(self);
        t->id = GetCurrentThreadId();
        // Fails while the context is current on another thread, so the test has to release it
        // first. `inserted` then stays false, which the test reports.
        if (!wglMakeCurrent(t->dc, t->context)) return 1;
        // The length -1 tells GL to read the text up to its 0.
        t->insert(GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_OTHER, 0x75, GL_DEBUG_SEVERITY_MEDIUM, -1,
                  "from another thread");
        t->inserted = true;
        // Without this the thread that started the test could not make the context current again.
        wglMakeCurrent(nullptr, nullptr);
        return 0;
    }
};

// The rows build on one another: the counts of messages for the two callbacks keep growing from
// row to row, so a row that is added or moved changes the numbers expected after it.
void debugCallback(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    FakeJvm& jvm = host.jvm();
    // Inserts through the library's native, so the text passes from a Java String to GL and back
    // through the callback.
    const auto insert = [&](jint source, jint type, jint id, jint severity, const std::string& text) {
        GLC(glDebugMessageInsert, source, type, id, severity, jvm.newString(text));
    };
    glEnable(GL_DEBUG_OUTPUT);
    // With synchronous output GL calls the callback inside the command that caused the message, on
    // the same thread. The checks right after each call depend on it; otherwise a message could
    // arrive later or from a thread of the driver.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    EXPECT_NO_GL_ERROR();
    jobject first = jvm.newDebugCallback();
    jobject second = jvm.newDebugCallback();
    // Taken before any callback is installed, so the rows can expect one reference more while one
    // is, and this number again at the end.
    const long references = jvm.globalReferences();  // the context's own

    host.row("glDebugMessageCallback: the library's callback installed, the Java one held");
    GLC(glDebugMessageCallback, first);
    EXPECT(takeException(host).empty());
    void* function = nullptr;
    glGetPointerv(GL_DEBUG_CALLBACK_FUNCTION, &function);
    EXPECT(function != nullptr);
    if (!EQUALS(jvm.globalReferences(), references + 1)) {
        // GL holds the library's callback with a holder the library has let go again: a message
        // now would reach freed memory.
        std::printf(
            "    note: the library let its holder go; GL answers GL_DEBUG_CALLBACK_FUNCTION with %p\n",
            function);
        // Takes the callback away through the host's own entry, so that no later message calls it.
        gl->DebugMessageCallback(nullptr, nullptr);
        return;
    }

    host.row("glDebugMessageInsert: message gets the source, type, id, severity and text");
    // é and U+1F600 (a surrogate pair) in the fake JVM's modified UTF-8: GL gets the pair as
    // one four-byte character, and the callback the same String back.
    const std::string text = "tavik \xc3\xa9 \xed\xa0\xbd\xed\xb8\x80 end";
    jvm.clearCalls();
    insert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PORTABILITY, 0x2468ace, GL_DEBUG_SEVERITY_HIGH, text);
    EXPECT(takeException(host).empty());
    // The size is checked first because the lines below look at element 0.
    if (EQUALS(jvm.debugMessages(first).size(), std::size_t{1})) {
        const FakeJvm::DebugMessage& m = jvm.debugMessages(first)[0];
        EXPECT_EQ(m.source, jint{GL_DEBUG_SOURCE_APPLICATION});
        EXPECT_EQ(m.type, jint{GL_DEBUG_TYPE_PORTABILITY});
        EXPECT_EQ(m.id, jint{0x2468ace});
        EXPECT_EQ(m.severity, jint{GL_DEBUG_SEVERITY_HIGH});
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.thread, static_cast<unsigned long>(GetCurrentThreadId()));
    }
    // The JVM already knows this thread, so the callback must find its env without attaching it.
    EXPECT(!called(host, "AttachCurrentThread"));

    host.row("a second callback: the first let go, messages to the second alone");
    GLC(glDebugMessageCallback, second);
    // Still one more than at the start: the second callback is held and the first released in the
    // same call.
    EXPECT_EQ(jvm.globalReferences(), references + 1);
    insert(GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_MARKER, 0x13, GL_DEBUG_SEVERITY_NOTIFICATION, "second");
    EXPECT_EQ(jvm.debugMessages(first).size(), std::size_t{1});
    if (EQUALS(jvm.debugMessages(second).size(), std::size_t{1})) {
        EXPECT_EQ(jvm.debugMessages(second)[0].source, jint{GL_DEBUG_SOURCE_THIRD_PARTY});
        EXPECT_EQ(jvm.debugMessages(second)[0].text, std::string("second"));
    }

    host.row("a callback that throws: the exception described and cleared");
    // The fake callback throws from its next message on. GL calls it through driver code, which
    // cannot handle a Java exception, so the library has to deal with it before returning.
    jvm.throwing(second, "java/lang/IllegalStateException: thrown by message");
    insert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0x14, GL_DEBUG_SEVERITY_MEDIUM, "throws");
    EXPECT(takeException(host).empty());
    // The message counts although its handling threw.
    EXPECT_EQ(jvm.debugMessages(second).size(), std::size_t{2});
    EXPECT(jvm.describedExceptions() ==
           std::vector<std::string>{"java/lang/IllegalStateException: thrown by message"});
    // Stops the throwing, since the following rows need `second` to take messages normally.
    jvm.throwing(second, "");
    checkJni(host);

    host.row("a message GL raises while an array is pinned: delivered once the pin is let go");
    jvm.clearCalls();
    // GL raises the error message inside glBufferData, while the native has the short[] pinned.
    // JNI forbids other JNI calls until the pin is released, so the library must keep the message
    // and call Java afterwards.
    GLC(glBufferDataus, 0x7fff, 4, arrayOf<jshort>(host, {1, 2}), 0, GL_STATIC_DRAW);  // a target GL refuses
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    if (EQUALS(jvm.debugMessages(second).size(), std::size_t{3})) {
        EXPECT_EQ(jvm.debugMessages(second)[2].source, jint{GL_DEBUG_SOURCE_API});
        EXPECT_EQ(jvm.debugMessages(second)[2].type, jint{GL_DEBUG_TYPE_ERROR});
    }
    const auto& calls = jvm.calls();
    const auto unpinned = std::find(calls.begin(), calls.end(), "ReleasePrimitiveArrayCritical");
    // Looks for the call of the Java method from the release onwards, so a delivery before it does
    // not count. If there was no release, the first condition already fails.
    EXPECT(unpinned != calls.end() && std::find(unpinned, calls.end(), "CallVoidMethodV") != calls.end());
    checkJni(host);  // no JNI call inside the critical region

    host.row("a message on a thread the JVM does not know: attached as a daemon");
    // Has to be filled while the context is still current, since it takes the device context and
    // the context from this thread.
    ForeignThread foreign{wglGetCurrentDC(), wglGetCurrentContext(), gl->DebugMessageInsert};
    // A context can be current on one thread at a time, so it is let go here before the other
    // thread takes it.
    wglMakeCurrent(nullptr, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, ForeignThread::run, &foreign, 0, nullptr);
    if (EXPECT(thread != nullptr)) {
        // `foreign` lives on this stack and the thread writes to it, so nothing may go on before
        // the thread has ended.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    // Done even if the thread did not start, because the remaining rows need the context.
    EXPECT(wglMakeCurrent(foreign.dc, foreign.context));
    EXPECT(foreign.inserted);
    if (EQUALS(jvm.debugMessages(second).size(), std::size_t{4})) {
        const FakeJvm::DebugMessage& m = jvm.debugMessages(second)[3];
        EXPECT_EQ(m.text, std::string("from another thread"));
        EXPECT_EQ(m.id, jint{0x75});
        EXPECT_EQ(m.thread, static_cast<unsigned long>(foreign.id));
        EXPECT(m.onAttachedThread);
    }
    // Exactly one thread was attached, and as a daemon, so it does not keep the JVM from shutting
    // down.
    EXPECT(jvm.daemonThreads() == std::vector<unsigned long>{foreign.id});
    checkJni(host);

    host.row("glDebugMessageCallback(null): the callback let go, no more messages");
    GLC(glDebugMessageCallback, nullptr);
    // Back at the number from the start, so the reference to `second` was released and nothing
    // else was left behind.
    EXPECT_EQ(jvm.globalReferences(), references);
    // The text reaches nobody: the counts of both callbacks stay at 1 and 4.
    insert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0x15, GL_DEBUG_SEVERITY_HIGH, "nobody");
    EXPECT_EQ(jvm.debugMessages(first).size(), std::size_t{1});
    EXPECT_EQ(jvm.debugMessages(second).size(), std::size_t{4});
    EXPECT(takeException(host).empty());
    EXPECT_NO_GL_ERROR();
}

// ---- commands the driver has no entry for

// The natives of commands whose entry is null call nothing: GL reports no error where a call
// would; the arguments are still checked, copied and their texts given back.
void commandsWithoutEntry(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;
    // On a driver that has either extension the calls below would really reach GL and the
    // expectations would not hold, so the scenario ends with a note and without a failure.
    if (wglGetProcAddress("glPathStringNV") || wglGetProcAddress("glGenFencesNV")) {
        std::printf("    note: the driver has NV_path_rendering or NV_fence: nothing to check\n");
        return;
    }

    host.row("glPathStringNVub: no entry, bytes taken, nothing called");
    jbyteArray path = arrayOf<jbyte>(host, {'M', ' ', '1', ' ', '2'});
    // Takes four bytes from offset 1, which the array of five just holds, so the check of the
    // arguments passes and the missing entry is what stops the call.
    GLC(glPathStringNVub, 7, 0x7fff, 4, path, 1);  // a call would be GL_INVALID_ENUM
    EXPECT_NO_GL_ERROR();
    EXPECT(takeException(host).empty());
    EXPECT_ELEMENTS(jbyte, path, 'M', ' ', '1', ' ', '2');

    host.row("glGenFencesNV: no entry, nothing written");
    jintArray fences = arrayOf<jint>(host, {-1, 4, 9});
    // Two names from offset 1 fit into the array, so its elements are prepared for GL although
    // nothing fills them. They must come back as 4 and 9 and not as anything the library's own
    // copy started with.
    GLC(glGenFencesNV, 2, fences, 1);
    EXPECT_NO_GL_ERROR();
    EXPECT(takeException(host).empty());
    EXPECT_ELEMENTS(jint, fences, -1, 4, 9);
    checkJni(host);
}

// ---- extension commands

// Commands that only extensions bring, each through its own entry: scalars, and an array
// checked by the rules of the core command it aliases.
void extensionCommands(Host& host) {
    Commands gl(host);
    if (!gl.ok()) return;

    host.row("glVertexAttribDivisorARB (GL_ARB_instanced_arrays): an index and a divisor");
    GLC(glVertexAttribDivisorARB, 6, 9);
    GLint divisor = -1;
    // Read through the core entry: the ARB command and the core one set the same state.
    gl->GetVertexAttribiv(6, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
    EXPECT_EQ(divisor, GLint{9});
    EXPECT_NO_GL_ERROR();

    host.row("glVertexAttrib4fvARB (GL_ARB_vertex_program): four floats from offset 2");
    // Seven elements: two before the offset, the four values, and one after them. A 9 in the
    // attribute would show a wrong offset.
    jfloatArray values = arrayOf<jfloat>(host, {9.f, 9.f, 0.75f, -4.5f, 16.25f, 2048.f, 9.f});
    GLC(glVertexAttrib4fvARB, 4, values, 2);
    GLfloat floats[4] = {};
    gl->GetVertexAttribfv(4, GL_CURRENT_VERTEX_ATTRIB, floats);
    EXPECT(floats[0] == 0.75f && floats[1] == -4.5f && floats[2] == 16.25f && floats[3] == 2048.f);
    EXPECT_NO_GL_ERROR();

    host.row("glVertexAttrib4fvARB: one element short, refused before GL");
    // Four elements from offset 1 leave three, and the command reads four. The bounds are checked
    // for the extension's name as they are for the core command's.
    jfloatArray shortArray = arrayOf<jfloat>(host, {1.f, 2.f, 3.f, 4.f});
    GLC(glVertexAttrib4fvARB, 4, shortArray, 1);
    EXPECT(startsWith(takeException(host), "java/lang/ArrayIndexOutOfBoundsException"));
    gl->GetVertexAttribfv(4, GL_CURRENT_VERTEX_ATTRIB, floats);
    EXPECT(floats[0] == 0.75f && floats[3] == 2048.f);  // as the call before left it
    checkJni(host);
}

// Pairs the name of each scenario with its function. A function that is not listed here does not
// run with the others. Each one makes a context of its own, so no GL state passes from one
// scenario to the next and their order does not matter.
const Scenario scenarios[] = {
    {"commands.scalars-through-the-entry", scalarsThroughTheEntry},
    {"commands.doubles-and-64-bit-timeouts", doublesAndSixtyFourBitTimeouts},
    {"commands.queries-into-long-double-boolean", queriesIntoLongDoubleBoolean},
    {"commands.reads-from-short-and-double", readsFromShortAndDouble},
    {"commands.several-arrays", severalArrays},
    {"commands.string-with-its-length", stringWithItsLength},
    {"commands.string-array", stringArray},
    {"commands.pointer-sized-values", pointerSizedValues},
    {"commands.buffer-bytes", bufferBytes},
    {"commands.one-value-and-one-name", oneValueAndOneName},
    {"commands.pointer-queries", pointerQueries},
    {"commands.map-addresses", mapAddresses},
    {"commands.mapped-byte-buffer", mappedByteBuffer},
    {"commands.direct-buffer-address", directBufferAddress},
    {"commands.buffer-form-natives", bufferFormNatives},
    {"commands.debug-callback", debugCallback},
    {"commands.commands-without-entry", commandsWithoutEntry},
    {"commands.extension-commands", extensionCommands},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
