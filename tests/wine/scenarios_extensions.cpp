// The natives beyond OpenGL 1.1 on real WGL, each JNI shape once: scalar forwarders through the
// entry-point table that `init` fills with wglGetProcAddress, GLSL text from Strings and byte
// arrays, uniforms seen in the pixels they colour, arrays at offsets (names, buffer data, info
// logs, object queries), sync objects in Java longs, and addresses and a sync above 2^31 in both
// directions (a large-address-aware host). The host checks each effect through GL itself, with
// the entries it fetches for itself.
#include "tests/wine/host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace wine_test {
namespace {

// A GL function of the current context, fetched by the host for itself.
template <class Function>
Function glEntry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

// The entries the host checks the natives' effects with.
struct Gl {
    PFNGLCREATESHADERPROC createShader = glEntry<PFNGLCREATESHADERPROC>("glCreateShader");
    PFNGLDELETESHADERPROC deleteShader = glEntry<PFNGLDELETESHADERPROC>("glDeleteShader");
    PFNGLGETSHADERIVPROC getShaderiv = glEntry<PFNGLGETSHADERIVPROC>("glGetShaderiv");
    PFNGLGETPROGRAMIVPROC getProgramiv = glEntry<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = glEntry<PFNGLGETSHADERINFOLOGPROC>("glGetShaderInfoLog");
    PFNGLGETSHADERSOURCEPROC getShaderSource = glEntry<PFNGLGETSHADERSOURCEPROC>("glGetShaderSource");
    PFNGLGETATTACHEDSHADERSPROC getAttachedShaders =
        glEntry<PFNGLGETATTACHEDSHADERSPROC>("glGetAttachedShaders");
    PFNGLISSHADERPROC isShader = glEntry<PFNGLISSHADERPROC>("glIsShader");
    PFNGLISPROGRAMPROC isProgram = glEntry<PFNGLISPROGRAMPROC>("glIsProgram");
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation =
        glEntry<PFNGLGETUNIFORMLOCATIONPROC>("glGetUniformLocation");
    PFNGLISBUFFERPROC isBuffer = glEntry<PFNGLISBUFFERPROC>("glIsBuffer");
    PFNGLGETBUFFERSUBDATAPROC getBufferSubData = glEntry<PFNGLGETBUFFERSUBDATAPROC>("glGetBufferSubData");
    PFNGLGETBUFFERPARAMETERIVPROC getBufferParameteriv =
        glEntry<PFNGLGETBUFFERPARAMETERIVPROC>("glGetBufferParameteriv");
    PFNGLISSYNCPROC isSync = glEntry<PFNGLISSYNCPROC>("glIsSync");
    PFNGLDELETESYNCPROC deleteSync = glEntry<PFNGLDELETESYNCPROC>("glDeleteSync");

    bool complete() const {
        return createShader && deleteShader && getShaderiv && getProgramiv && getShaderInfoLog &&
               getShaderSource && getAttachedShaders && isShader && isProgram && getUniformLocation &&
               isBuffer && getBufferSubData && getBufferParameteriv && isSync && deleteSync;
    }
};

#define EXPECT_NO_GL_ERROR() EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR))

jbyteArray bytesOf(Host& host, const std::string& bytes) {
    jbyteArray array = host.jvm().newByteArray(static_cast<jsize>(bytes.size()));
    std::memcpy(host.jvm().elements(array), bytes.data(), bytes.size());
    return array;
}

GLint shaderValue(const Gl& gl, GLuint shader, GLenum pname) {
    GLint value = -1;
    gl.getShaderiv(shader, pname, &value);
    return value;
}

GLint programValue(const Gl& gl, GLuint program, GLenum pname) {
    GLint value = -1;
    gl.getProgramiv(program, pname, &value);
    return value;
}

// ---- the entry-point table

// Before any `init` the table is empty and the forwarders call nothing; after it they reach the
// driver, with their arguments in place.
void entryPointsFromInit(Host& host) {
    {
        host.row("before any init, on a context of the host's own");
        ClassicContext own;
        if (!EXPECT(own.ok())) return;
        const Gl gl;
        if (!EXPECT(gl.complete())) return;
        EXPECT_EQ(CALL(glCreateShader, GL_VERTEX_SHADER), jint{0});
        EXPECT_EQ(CALL(glCreateProgram), jint{0});
        CALL(glUseProgram, 12345);  // a real call would be GL_INVALID_VALUE
        EXPECT_NO_GL_ERROR();
        const GLuint direct = gl.createShader(GL_VERTEX_SHADER);  // the driver would have answered
        EXPECT(direct != 0);
        gl.deleteShader(direct);
    }

    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;

    host.row("glCreateShader");
    const jint fragment = CALL(glCreateShader, GL_FRAGMENT_SHADER);
    const jint vertex = CALL(glCreateShader, GL_VERTEX_SHADER);
    EXPECT(fragment != 0 && vertex != 0 && fragment != vertex);
    EXPECT_EQ(shaderValue(gl, fragment, GL_SHADER_TYPE), GLint{GL_FRAGMENT_SHADER});
    EXPECT_EQ(shaderValue(gl, vertex, GL_SHADER_TYPE), GLint{GL_VERTEX_SHADER});
    EXPECT_NO_GL_ERROR();

    host.row("glCreateProgram, glAttachShader, glDetachShader");
    const jint program = CALL(glCreateProgram);
    EXPECT(program != 0 && gl.isProgram(program));
    CALL(glAttachShader, program, vertex);
    CALL(glAttachShader, program, fragment);
    EXPECT_EQ(programValue(gl, program, GL_ATTACHED_SHADERS), GLint{2});
    CALL(glDetachShader, program, vertex);
    GLuint attached[2] = {};
    GLsizei count = 0;
    gl.getAttachedShaders(program, 2, &count, attached);
    EXPECT_EQ(count, GLsizei{1});
    EXPECT_EQ(attached[0], static_cast<GLuint>(fragment));
    EXPECT_NO_GL_ERROR();

    host.row("glDeleteShader, glDeleteProgram");
    CALL(glDeleteShader, vertex);  // detached: goes at once
    EXPECT_EQ(gl.isShader(vertex), GLboolean{GL_FALSE});
    EXPECT_EQ(gl.isShader(fragment), GLboolean{GL_TRUE});
    CALL(glDeleteProgram, program);
    EXPECT_EQ(gl.isProgram(program), GLboolean{GL_FALSE});
    CALL(glDeleteShader, fragment);
    EXPECT_EQ(gl.isShader(fragment), GLboolean{GL_FALSE});
    EXPECT_NO_GL_ERROR();

    host.row("glUseProgram reaches GL");
    CALL(glUseProgram, 12345);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
}

// ---- GLSL from Strings, uniforms in pixels

const char* const passThroughVertex = "void main() { gl_Position = gl_Vertex; }\n";
const char* const tintFragment =
    "uniform vec4 tint;\n"
    "void main() { gl_FragColor = tint; }\n";

// Fills the viewport with one quad, drawn with the current program.
void drawQuad() {
    glBegin(GL_QUADS);
    glVertex2f(-1.f, -1.f);
    glVertex2f(1.f, -1.f);
    glVertex2f(1.f, 1.f);
    glVertex2f(-1.f, 1.f);
    glEnd();
    glFinish();
}

// Whether the pixel's red, green and blue are these, each within one step.
bool rgbIs(std::uint32_t pixel, int r, int g, int b) {
    const int got[3] = {static_cast<int>(pixel & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                        static_cast<int>((pixel >> 16) & 0xff)};
    const int wanted[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - wanted[i]) > 1) {
            fail(__FILE__, __LINE__,
                 format("pixel 0x%08x, expected red %d green %d blue %d", static_cast<unsigned>(pixel), r, g,
                        b));
            return false;
        }
    return true;
}

void glslUniformPixels(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;
    glViewport(0, 0, 64, 64);

    host.row("glShaderSource and glCompileShader; glGetShaderiv at an offset");
    const jint vertex = CALL(glCreateShader, GL_VERTEX_SHADER);
    const jint fragment = CALL(glCreateShader, GL_FRAGMENT_SHADER);
    CALL(glShaderSource, vertex, host.jvm().newString(passThroughVertex));
    CALL(glShaderSource, fragment, host.jvm().newString(tintFragment));
    CALL(glCompileShader, vertex);
    CALL(glCompileShader, fragment);
    EXPECT_EQ(shaderValue(gl, vertex, GL_COMPILE_STATUS), GLint{GL_TRUE});
    jintArray status = filledInts(host, 3, -27);
    CALL(glGetShaderiv, fragment, GL_COMPILE_STATUS, status, 1);
    const jint* statusJava = host.jvm().elementsAs<jint>(status);
    EXPECT(statusJava[0] == -27 && statusJava[1] == GL_TRUE && statusJava[2] == -27);
    CALL(glGetShaderiv, fragment, GL_SHADER_TYPE, status, 2);
    EXPECT(statusJava[0] == -27 && statusJava[1] == GL_TRUE && statusJava[2] == GL_FRAGMENT_SHADER);
    EXPECT(takeException(host).empty());

    host.row("glLinkProgram, glGetProgramiv at an offset, glUseProgram");
    const jint program = CALL(glCreateProgram);
    CALL(glAttachShader, program, vertex);
    CALL(glAttachShader, program, fragment);
    CALL(glLinkProgram, program);
    jintArray linked = filledInts(host, 2, -29);
    CALL(glGetProgramiv, program, GL_LINK_STATUS, linked, 1);
    EXPECT_EQ(host.jvm().elementsAs<jint>(linked)[0], jint{-29});
    EXPECT_EQ(host.jvm().elementsAs<jint>(linked)[1], jint{GL_TRUE});
    CALL(glUseProgram, program);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, program);
    const jint tint = CALL(glGetUniformLocation, program, host.jvm().newString("tint"));
    EXPECT(tint >= 0);
    EXPECT_EQ(tint, gl.getUniformLocation(program, "tint"));
    EXPECT_NO_GL_ERROR();

    host.row("glUniform4f");
    CALL(glUniform4f, tint, 51.f / 255, 102.f / 255, 153.f / 255, 204.f / 255);
    drawQuad();
    EXPECT(rgbIs(readPixel(20, 30), 51, 102, 153));

    host.row("glUniform4fv with an offset");
    jfloatArray values = host.jvm().newFloatArray(8);
    const jfloat given[8] = {1.f, 1.f, 1.f, 204.f / 255, 17.f / 255, 238.f / 255, 0.5f, 0.25f};
    std::copy(given, given + 8, host.jvm().elementsAs<jfloat>(values));
    CALL(glUniform4fv, tint, 1, values, 3);
    drawQuad();
    EXPECT(rgbIs(readPixel(40, 10), 204, 17, 238));
    EXPECT(takeException(host).empty());

    host.row("glUseProgram(0) back to fixed function");
    CALL(glUseProgram, 0);
    glColor3f(0.f, 1.f, 0.f);
    drawQuad();
    EXPECT(rgbIs(readPixel(5, 5), 0, 255, 0));
    CALL(glDeleteProgram, program);
    CALL(glDeleteShader, vertex);
    CALL(glDeleteShader, fragment);
    EXPECT_NO_GL_ERROR();
}

// ---- arrays at offsets

void arraysAtOffsets(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;

    host.row("glGenBuffersARB(2, ids, 3)");
    jintArray ids = filledInts(host, 6, -21);
    CALL(glGenBuffersARB, 2, ids, 3);
    const jint* java = host.jvm().elementsAs<jint>(ids);
    EXPECT(java[3] > 0 && java[4] > 0 && java[3] != java[4]);
    EXPECT(java[0] == -21 && java[1] == -21 && java[2] == -21 && java[5] == -21);
    const GLuint first = static_cast<GLuint>(java[3]), second = static_cast<GLuint>(java[4]);

    host.row("glBufferDataARBub(GL_ARRAY_BUFFER, 5, data, 2, GL_STREAM_DRAW)");
    CALL(glBindBufferARB, GL_ARRAY_BUFFER, static_cast<jint>(first));
    jbyteArray data = bytesOf(host, "\x10\x11\x12\x13\x14\x15\x16\x17\x18");
    CALL(glBufferDataARBub, GL_ARRAY_BUFFER, 5, data, 2, GL_STREAM_DRAW);
    GLint size = 0, usage = 0;
    gl.getBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    gl.getBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(size, GLint{5});
    EXPECT_EQ(usage, GLint{GL_STREAM_DRAW});
    unsigned char stored[5] = {};
    gl.getBufferSubData(GL_ARRAY_BUFFER, 0, 5, stored);
    EXPECT(std::memcmp(stored, "\x12\x13\x14\x15\x16", 5) == 0);

    host.row("glBufferSubDataARBub(GL_ARRAY_BUFFER, 1, 2, data, 6)");
    CALL(glBufferSubDataARBub, GL_ARRAY_BUFFER, 1, 2, data, 6);
    gl.getBufferSubData(GL_ARRAY_BUFFER, 0, 5, stored);
    EXPECT(std::memcmp(stored, "\x12\x16\x17\x15\x16", 5) == 0);
    EXPECT(takeException(host).empty());

    host.row("glDeleteBuffersARB(1, ids, 3), then (1, ids, 4)");
    CALL(glBindBufferARB, GL_ARRAY_BUFFER, static_cast<jint>(second));
    CALL(glBindBufferARB, GL_ARRAY_BUFFER, 0);
    EXPECT(gl.isBuffer(first) && gl.isBuffer(second));
    CALL(glDeleteBuffersARB, 1, ids, 3);
    EXPECT_EQ(gl.isBuffer(first), GLboolean{GL_FALSE});
    EXPECT_EQ(gl.isBuffer(second), GLboolean{GL_TRUE});
    CALL(glDeleteBuffersARB, 1, ids, 4);
    EXPECT_EQ(gl.isBuffer(second), GLboolean{GL_FALSE});
    EXPECT_NO_GL_ERROR();
    EXPECT(takeException(host).empty());
}

// ---- text: sources as bytes, info logs, uniform names

void shaderText(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;
    const jint shader = CALL(glCreateShader, GL_FRAGMENT_SHADER);

    host.row("glShaderSourceRaw: the whole byte[], no terminating 0");
    const std::string raw =
        "uniform vec4 tint;\n"
        "uniform float gain;\n"
        "void main() { gl_FragColor = tint * gain; }";
    CALL(glShaderSourceRaw, shader, bytesOf(host, raw));
    EXPECT_EQ(shaderValue(gl, shader, GL_SHADER_SOURCE_LENGTH), static_cast<GLint>(raw.size() + 1));
    std::vector<char> source(raw.size() + 16, '\x7f');
    gl.getShaderSource(shader, static_cast<GLsizei>(source.size()), nullptr, source.data());
    EXPECT_EQ(std::string(source.data()), raw);
    CALL(glCompileShader, shader);
    EXPECT_EQ(shaderValue(gl, shader, GL_COMPILE_STATUS), GLint{GL_TRUE});

    host.row("glGetUniformLocation");
    const jint program = CALL(glCreateProgram);
    CALL(glAttachShader, program, shader);
    CALL(glLinkProgram, program);
    EXPECT_EQ(programValue(gl, program, GL_LINK_STATUS), GLint{GL_TRUE});
    const jint tint = CALL(glGetUniformLocation, program, host.jvm().newString("tint"));
    const jint gain = CALL(glGetUniformLocation, program, host.jvm().newString("gain"));
    EXPECT(tint >= 0 && gain >= 0 && tint != gain);
    EXPECT_EQ(tint, gl.getUniformLocation(program, "tint"));
    EXPECT_EQ(gain, gl.getUniformLocation(program, "gain"));
    EXPECT_EQ(CALL(glGetUniformLocation, program, host.jvm().newString("absent")), jint{-1});
    EXPECT_NO_GL_ERROR();

    host.row("a failed compile");
    CALL(glShaderSource, shader,
         host.jvm().newString("void main() { gl_FragColor = vec4(undeclaredTint); }\n"));
    CALL(glCompileShader, shader);
    jintArray status = filledInts(host, 2, -37);
    CALL(glGetShaderiv, shader, GL_COMPILE_STATUS, status, 1);
    EXPECT_EQ(host.jvm().elementsAs<jint>(status)[1], jint{GL_FALSE});
    EXPECT_EQ(host.jvm().elementsAs<jint>(status)[0], jint{-37});
    const GLint logSize = shaderValue(gl, shader, GL_INFO_LOG_LENGTH);  // with its 0
    if (!EXPECT(logSize > 8)) return;
    std::vector<char> direct(static_cast<std::size_t>(logSize));
    gl.getShaderInfoLog(shader, logSize, nullptr, direct.data());
    std::printf("    note: the log: %s\n",
                std::string(direct.data(), std::strcspn(direct.data(), "\n")).c_str());

    // A refused row names the array that cannot hold what GL would write; nothing is written.
    struct Case {
        const char* name;
        jint maxLength;
        jsize lengths, lengthOffset;
        jsize bytes, logOffset;
        const char* refused;
    };
    const Case cases[] = {
        {"glGetShaderInfoLog: the whole log at offsets", logSize, 4, 2, logSize + 7, 5, nullptr},
        {"glGetShaderInfoLog: cut to maxLength 8", 8, 2, 1, 11, 3, nullptr},
        {"glGetShaderInfoLog: maxLength past the byte[]'s end", logSize, 3, 0, logSize + 2, 3, "infoLog"},
        {"glGetShaderInfoLog: the length offset past the int[]'s end", 6, 2, 2, 16, 0, "length"},
    };
    constexpr jint lengthMark = -41;
    constexpr jbyte byteMark = 0x5a;
    for (const Case& c : cases) {
        host.row(c.name);
        jintArray lengths = filledInts(host, c.lengths, lengthMark);
        jbyteArray log = host.jvm().newByteArray(c.bytes);
        jbyte* logJava = host.jvm().elementsAs<jbyte>(log);
        std::fill(logJava, logJava + c.bytes, byteMark);
        CALL(glGetShaderInfoLog, shader, c.maxLength, lengths, c.lengthOffset, log, c.logOffset);
        const std::string thrown = takeException(host);
        if (c.refused)
            EXPECT_EQ(thrown.substr(0, thrown.find(':', thrown.find(':') + 1)),
                      std::string("java/lang/ArrayIndexOutOfBoundsException: ") + c.refused);
        else
            EXPECT(thrown.empty());
        const jint text =
            c.refused ? -1 : std::min<jint>(c.maxLength, logSize) - 1;  // the bytes before the 0
        const jint* lengthsJava = host.jvm().elementsAs<jint>(lengths);
        for (jsize i = 0; i < c.lengths; ++i)
            if (lengthsJava[i] != (i == c.lengthOffset && !c.refused ? text : lengthMark))
                fail(
                    __FILE__, __LINE__,
                    format("length element %d is %d", static_cast<int>(i), static_cast<int>(lengthsJava[i])));
        for (jsize i = 0; i < c.bytes; ++i) {
            const jint at = i - c.logOffset;
            const jbyte expected = at < 0 || at > text ? byteMark : at == text ? 0 : direct[at];
            if (logJava[i] != expected) {
                fail(__FILE__, __LINE__,
                     format("log byte %d is 0x%02x, expected 0x%02x", static_cast<int>(i), logJava[i] & 0xff,
                            expected & 0xff));
                break;
            }
        }
        checkJni(host);
    }
    CALL(glDeleteProgram, program);
    CALL(glDeleteShader, shader);
    EXPECT_NO_GL_ERROR();
}

// ---- sync objects in Java longs

void syncObjects(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;
    glClear(GL_COLOR_BUFFER_BIT);

    host.row("glFenceSync");
    const jlong sync = CALL(glFenceSync, GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!EXPECT(sync != 0)) return;
    const GLsync handle = reinterpret_cast<GLsync>(static_cast<std::uintptr_t>(sync));
    EXPECT_EQ(gl.isSync(handle), GLboolean{GL_TRUE});
#ifndef _WIN64
    EXPECT_EQ(sync, static_cast<jlong>(static_cast<std::int32_t>(sync)));  // sign-extended
#endif
    EXPECT_NO_GL_ERROR();

    host.row("glIsSync");
    EXPECT_EQ(CALL(glIsSync, sync), JNI_TRUE);
#ifndef _WIN64
    EXPECT_EQ(CALL(glIsSync, (sync & 0xffffffffll) | static_cast<jlong>(0x3c3c3c3c00000000ll)), JNI_TRUE);
#endif

    host.row("glClientWaitSync with a timeout of 1 ms");
    glFinish();
    const jint waited = CALL(glClientWaitSync, sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000);
    EXPECT(waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED);
    EXPECT_NO_GL_ERROR();

    host.row("glClientWaitSync with a flag GL refuses");
    EXPECT_EQ(CALL(glClientWaitSync, sync, 0x4, 1000000), jint{GL_WAIT_FAILED});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));

    host.row("glWaitSync with -1: GL_TIMEOUT_IGNORED");
    CALL(glWaitSync, sync, 0, -1);
    EXPECT_NO_GL_ERROR();  // 0xffffffff widened without its sign is GL_INVALID_VALUE
    CALL(glWaitSync, sync, 0, 1000000);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));

    host.row("glFenceSync with a condition GL refuses");
    EXPECT_EQ(CALL(glFenceSync, 0x7fff, 0), jlong{0});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));

    host.row("glDeleteSync");
    CALL(glDeleteSync, sync);
    EXPECT_EQ(CALL(glIsSync, sync), JNI_FALSE);
    EXPECT_EQ(gl.isSync(handle), GLboolean{GL_FALSE});
    CALL(glDeleteSync, 0);  // no sync: ignored
    EXPECT_NO_GL_ERROR();
}

// ---- addresses at or above 2^31 in Java longs

// The host is large-address-aware, as a 32-bit JVM is, so a 32-bit process has memory above
// 2^31 too: memory the host asks for from the top, and the mapping of a large buffer object,
// which GL places there. With 32-bit pointers such an address comes to Java as a negative long
// (the address sign-extended), and the same long given back reaches the same memory.
void highAddresses(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;
    auto genBuffers = glEntry<PFNGLGENBUFFERSPROC>("glGenBuffers");
    auto bindBuffer = glEntry<PFNGLBINDBUFFERPROC>("glBindBuffer");
    auto bufferData = glEntry<PFNGLBUFFERDATAPROC>("glBufferData");
    auto deleteBuffers = glEntry<PFNGLDELETEBUFFERSPROC>("glDeleteBuffers");
    if (!EXPECT(genBuffers && bindBuffer && bufferData && deleteBuffers)) return;
    constexpr jint size = 1 << 20;
    const auto pattern = [](std::size_t i, unsigned char seed) {
        return static_cast<unsigned char>((i * 7 + seed) ^ (i >> 9));
    };
    // The bytes of the buffer object bound to GL_ARRAY_BUFFER follow the pattern of seed.
    const auto contentsFollow = [&](unsigned char seed) {
        std::vector<unsigned char> bytes(size);
        gl.getBufferSubData(GL_ARRAY_BUFFER, 0, size, bytes.data());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != pattern(i, seed)) {
                fail(__FILE__, __LINE__,
                     format("buffer byte %u is 0x%02x, expected 0x%02x", static_cast<unsigned>(i), bytes[i],
                            pattern(i, seed)));
                return;
            }
    };
    GLuint buffers[3] = {};
    genBuffers(3, buffers);

    host.row("memory from the top, given to glBufferDataARBa as its long");
    auto* high = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
    if (!EXPECT(high != nullptr)) return;
    for (std::size_t i = 0; i < size; ++i)
        high[i] = pattern(i, 1);
    const jlong highLong = static_cast<jlong>(reinterpret_cast<std::intptr_t>(high));
#ifndef _WIN64
    EXPECT(reinterpret_cast<std::uintptr_t>(high) >= 0x80000000u);
    EXPECT(highLong < 0);
#endif
    bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    CALL(glBufferDataARBa, GL_ARRAY_BUFFER, size, highLong, GL_STATIC_DRAW);
    contentsFollow(1);
#ifndef _WIN64
    host.row("the same address zero-extended");
    CALL(glBufferDataARBa, GL_ARRAY_BUFFER, size, highLong & 0xffffffffll, GL_STATIC_DRAW);
    contentsFollow(1);
#endif
    VirtualFree(high, 0, MEM_RELEASE);
    EXPECT_NO_GL_ERROR();

    host.row("glMapBufferARB of a buffer GL places high");
    bindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    bufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    const jlong mapped = CALL(glMapBufferARB, GL_ARRAY_BUFFER, GL_READ_WRITE);
    if (!EXPECT(mapped != 0)) return;
#ifndef _WIN64
    if (!EXPECT(mapped < 0))
        std::printf("    note: the mapping is at 0x%08llx; only above 2^31 does its long come negative\n",
                    static_cast<unsigned long long>(mapped));
    EXPECT_EQ(mapped, static_cast<jlong>(static_cast<std::int32_t>(mapped)));  // sign-extended
#endif
    void* mapping = nullptr;
    glEntry<PFNGLGETBUFFERPOINTERVPROC>("glGetBufferPointerv")(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER,
                                                               &mapping);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(mapping), static_cast<std::uintptr_t>(mapped));
    auto* bytes = reinterpret_cast<unsigned char*>(static_cast<std::uintptr_t>(mapped));
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = pattern(i, 2);

    host.row("the mapping's long given back to glBufferDataARBa");
    bindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    CALL(glBufferDataARBa, GL_ARRAY_BUFFER, size, mapped, GL_STATIC_DRAW);
    contentsFollow(2);
    bindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    EXPECT_EQ(CALL(glUnmapBufferARB, GL_ARRAY_BUFFER), JNI_TRUE);
    contentsFollow(2);
    bindBuffer(GL_ARRAY_BUFFER, 0);
    deleteBuffers(3, buffers);
    EXPECT_NO_GL_ERROR();
}

#ifndef _WIN64
// Where a 32-bit sync object lives. Mesa makes a sync object with calloc on the thread that calls
// glFenceSync, here the host's main thread, so it comes from glibc's main arena: the heap that brk
// grows just past the Wine loader, below 2^31. Once brk cannot grow, the arena takes its next
// memory with mmap, which the kernel places in the highest free range below the stack; in a
// large-address-aware process Wine leaves everything above 0x82000000 to the Unix side, so that
// memory is above 2^31. An object of this class holds the free address space just past the
// heap's end (every free 64 KiB block from there up to the next mapping), as reservations of
// the host's own, so that brk cannot grow while it lives.
class HeapEndHeld {
public:
    static constexpr std::uintptr_t block = 0x10000;
    static constexpr std::uintptr_t limit = 0x80000000u;

    // `inHeap`: an address inside the heap.
    explicit HeapEndHeld(std::uintptr_t inHeap) {
        std::uintptr_t at = (inHeap + block - 1) & ~(block - 1);
        while (at < limit && !reserve(at))
            at += block;  // the rest of the heap: mapped
        while ((at += block) < limit && reserve(at)) {}
    }
    ~HeapEndHeld() {
        for (void* reserved : blocks_)
            VirtualFree(reserved, 0, MEM_RELEASE);
    }
    HeapEndHeld(const HeapEndHeld&) = delete;
    HeapEndHeld& operator=(const HeapEndHeld&) = delete;

    bool ok() const { return !blocks_.empty(); }
    std::uintptr_t first() const { return reinterpret_cast<std::uintptr_t>(blocks_.front()); }
    std::size_t size() const { return blocks_.size() * block; }

private:
    // Wine maps a reservation outside its own ranges only where nothing is mapped yet.
    bool reserve(std::uintptr_t at) {
        void* reserved = VirtualAlloc(reinterpret_cast<void*>(at), block, MEM_RESERVE, PAGE_NOACCESS);
        if (reserved != nullptr) blocks_.push_back(reserved);
        return reserved != nullptr;
    }

    std::vector<void*> blocks_;
};
#endif

// A sync object at or above 2^31, which with 32-bit pointers comes to Java as a negative long
// (its address sign-extended), and the same long given back designates that sync. The 32-bit
// host holds the space past the heap's end and makes fences until one comes from above 2^31:
// the room left in the arena is at most the heap's few MiB (tens to a few thousand fences).
// The 64-bit host checks the same round trip on its first sync, wherever Mesa puts it.
void highSync(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    const Gl gl;
    if (!EXPECT(gl.complete())) return;
    glClear(GL_COLOR_BUFFER_BIT);
    const auto handleOf = [](jlong sync) {
        return reinterpret_cast<GLsync>(static_cast<std::uintptr_t>(sync));
    };

    host.row("glFenceSync until a sync comes at or above 2^31");
    // Made first and kept to the end: deleting the high sync leaves it alone.
    const jlong neighbour = CALL(glFenceSync, GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    jlong sync = CALL(glFenceSync, GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!EXPECT(neighbour != 0 && sync != 0)) return;
#ifndef _WIN64
    const auto low = [](jlong value) { return static_cast<std::uint32_t>(value) < 0x80000000u; };
    std::vector<jlong> onTheWay;
    if (low(sync)) {
        const HeapEndHeld held(static_cast<std::uint32_t>(sync));
        if (!EXPECT(held.ok())) return;
        std::printf("    note: the sync at 0x%08x; held 0x%08x to 0x%08x past the heap\n",
                    static_cast<unsigned>(sync), static_cast<unsigned>(held.first()),
                    static_cast<unsigned>(held.first() + held.size()));
        constexpr std::size_t maxFences = 1 << 18;
        while (sync != 0 && low(sync) && onTheWay.size() < maxFences) {
            onTheWay.push_back(sync);
            sync = CALL(glFenceSync, GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        }
    }
    for (jlong made : onTheWay)
        gl.deleteSync(handleOf(made));
    std::printf("    note: the sync at 0x%08x after %u more fences\n", static_cast<unsigned>(sync),
                static_cast<unsigned>(onTheWay.size()));
    if (!EXPECT(sync != 0 && !low(sync))) return;
#endif
    const GLsync handle = handleOf(sync);
    EXPECT_EQ(gl.isSync(handle), GLboolean{GL_TRUE});
    EXPECT_NO_GL_ERROR();

    host.row("the sync's long is its address sign-extended");
#ifndef _WIN64
    EXPECT(sync < 0);
    EXPECT_EQ(sync, static_cast<jlong>(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(handle))));
#endif

    host.row("glIsSync, glWaitSync and glClientWaitSync with that long");
    EXPECT_EQ(CALL(glIsSync, sync), JNI_TRUE);
    CALL(glWaitSync, sync, 0, -1);
    EXPECT_NO_GL_ERROR();  // a sync GL does not know is GL_INVALID_VALUE
    glFinish();
    const jint waited = CALL(glClientWaitSync, sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000);
    EXPECT(waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED);
    EXPECT_NO_GL_ERROR();

    host.row("glDeleteSync with that long");
    CALL(glDeleteSync, sync);
    EXPECT_EQ(gl.isSync(handle), GLboolean{GL_FALSE});
    EXPECT_EQ(CALL(glIsSync, sync), JNI_FALSE);
    EXPECT_EQ(gl.isSync(handleOf(neighbour)), GLboolean{GL_TRUE});
    gl.deleteSync(handleOf(neighbour));
    EXPECT_NO_GL_ERROR();
}

const Scenario scenarios[] = {
    {"extensions.entry-points-from-init", entryPointsFromInit},
    {"extensions.glsl-uniform-pixels", glslUniformPixels},
    {"extensions.arrays-at-offsets", arraysAtOffsets},
    {"extensions.shader-text", shaderText},
    {"extensions.sync-objects", syncObjects},
    {"extensions.high-addresses", highAddresses},
    {"extensions.high-sync", highSync},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
