package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static tavik.GLConstants.*;

import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * A process in which no {@code init} has succeeded has an empty entry table: every native that
 * calls an entry returns at once, with 0, false, null or nothing, and writes nothing into its
 * arrays. (This class runs in a JVM of its own that never calls init.)
 */
class MissingEntriesTest {
    record Call(String name, Supplier<Object> result, Object expected) {}

    static Call call(String name, Supplier<Object> result, Object expected) {
        return new Call(name, result, expected);
    }

    static Call quiet(String name, Runnable call) {
        return new Call(name, () -> {
            call.run();
            return null;
        }, null);
    }

    @TestFactory
    Stream<DynamicTest> nativesWithResultsGiveZeroFalseOrNull() {
        return Stream.of(
                call("glCreateShader", () -> OpenGL.glCreateShader(GL_VERTEX_SHADER), 0),
                call("glCreateProgram", OpenGL::glCreateProgram, 0),
                call("glGenProgramARB", OpenGL::glGenProgramARB, 0),
                call("glCheckFramebufferStatusEXT", () -> OpenGL.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), 0),
                call("glMapBufferARB", () -> OpenGL.glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_READ_WRITE_ARB), 0L),
                call("glUnmapBufferARB", () -> OpenGL.glUnmapBufferARB(GL_ARRAY_BUFFER_ARB), false),
                call("glFenceSync", () -> OpenGL.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), 0L),
                call("glIsSync", () -> OpenGL.glIsSync(0x1234_5670L), false),
                call("glClientWaitSync", () -> OpenGL.glClientWaitSync(0x1234_5670L, GL_SYNC_FLUSH_COMMANDS_BIT, 1000), 0),
                call("glGetUniformLocation", () -> OpenGL.glGetUniformLocation(3, "tint"), 0),
                quiet("glUseProgram", () -> OpenGL.glUseProgram(3)),
                quiet("glUniform4f", () -> OpenGL.glUniform4f(2, 0.5f, 0.25f, 0.125f, 2f)),
                quiet("glBindFramebufferEXT", () -> OpenGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 4)),
                quiet("glBlitFramebufferEXT", () -> OpenGL.glBlitFramebufferEXT(0, 1, 2, 3, 4, 5, 6, 7, GL_COLOR_BUFFER_BIT, GL_NEAREST)),
                quiet("glDeleteSync", () -> OpenGL.glDeleteSync(0x1234_5670L)),
                quiet("glWaitSync", () -> OpenGL.glWaitSync(0x1234_5670L, 0, -1)),
                quiet("glDeleteProgramARB", () -> OpenGL.glDeleteProgramARB(5)),
                quiet("glShaderSource", () -> OpenGL.glShaderSource(3, "void main() {}")),
                quiet("glShaderSourceRaw", () -> OpenGL.glShaderSourceRaw(3, new byte[] {'x'})),
                quiet("glProgramStringARB", () -> OpenGL.glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, "!!ARBvp1.0\nEND")),
                quiet("glBufferDataARBa", () -> OpenGL.glBufferDataARBa(GL_ARRAY_BUFFER_ARB, 16, 0x1000L, GL_STATIC_DRAW_ARB)),
                quiet("glCopyTexSubImage3D", () -> OpenGL.glCopyTexSubImage3D(GL_TEXTURE_3D, 0, 1, 2, 3, 4, 5, 6, 7)))
            .map(c -> DynamicTest.dynamicTest(c.name(), () -> assertEquals(c.expected(), c.result().get())));
    }

    /** The generated commands past OpenGL 1.1, one of each form. */
    @TestFactory
    Stream<DynamicTest> generatedFormsGiveZeroFalseOrNull() {
        int[] names = {51, 52, 53};
        return Stream.of(
                call("glGenVertexArray", OpenGL::glGenVertexArray, 0),
                call("glCreateTexture", () -> OpenGL.glCreateTexture(GL_TEXTURE_2D), 0),
                call("glIsVertexArray", () -> OpenGL.glIsVertexArray(7), false),
                call("glGetStringi", () -> OpenGL.glGetStringi(GL_EXTENSIONS, 2), null),
                call("glGetAttribLocation", () -> OpenGL.glGetAttribLocation(3, "position"), 0),
                call("glGetInteger64", () -> OpenGL.glGetInteger64(GL_MAX_SERVER_WAIT_TIMEOUT), 0L),
                call("glGetProgrami", () -> OpenGL.glGetProgrami(3, GL_LINK_STATUS), 0),
                call("glGetBufferPointer", () -> OpenGL.glGetBufferPointer(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER), 0L),
                call("glMapBufferRange", () -> OpenGL.glMapBufferRange(GL_ARRAY_BUFFER, 16, 32, GL_MAP_WRITE_BIT), 0L),
                call("glMapBufferRangeByteBuffer", () -> OpenGL.glMapBufferRangeByteBuffer(GL_ARRAY_BUFFER, 16, 32, GL_MAP_WRITE_BIT), null),
                call("glCreateShaderProgramv", () -> OpenGL.glCreateShaderProgramv(GL_VERTEX_SHADER, new String[] {"void main() {}"}), 0),
                call("glGetProgramInfoLogString", () -> OpenGL.glGetProgramInfoLogString(3, 40), ""),
                call("glGenVertexArrays", () -> {
                    OpenGL.glGenVertexArrays(2, names, 1);
                    return names[1] * 100 + names[2];
                }, 5253),
                quiet("glDebugMessageCallback", () -> OpenGL.glDebugMessageCallback((source, type, id, severity, message) -> {})),
                quiet("glVertexAttribPointer", () -> OpenGL.glVertexAttribPointer(1, 3, GL_FLOAT, true, 12, 0x9000_0000L)),
                quiet("glBufferDataf", () -> OpenGL.glBufferDataf(GL_ARRAY_BUFFER, 8, new float[] {1f, 2f}, 0, GL_STATIC_DRAW)),
                quiet("glObjectLabel", () -> OpenGL.glObjectLabel(GL_BUFFER, 4, "vertices")))
            .map(c -> DynamicTest.dynamicTest(c.name(), () -> assertEquals(c.expected(), c.result().get())));
    }

    @Test
    void arrayNativesWriteNothing() {
        int[] names = {11, 12, 13, 14};
        int[] values = {21, 22, 23};
        int[] length = {31, 32};
        byte[] log = {41, 42, 43, 44};
        OpenGL.glGenBuffersARB(2, names, 1);
        OpenGL.glGenFramebuffersEXT(2, names, 2);
        OpenGL.glGenRenderbuffersEXT(1, names, 0);
        OpenGL.glGetShaderiv(3, GL_OBJECT_COMPILE_STATUS_ARB, values, 2);
        OpenGL.glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, values, 1);
        OpenGL.glGetProgramInfoLog(3, 4, length, 1, log, 0);
        float[] vector = {0.5f, 0.25f, 0.125f, 2f, 4f};
        OpenGL.glUniform4fv(2, 1, vector, 1);
        OpenGL.glUniformMatrix2fv(2, 1, true, vector, 0);
        assertAll(
                () -> assertArrayEquals(new int[] {11, 12, 13, 14}, names),
                () -> assertArrayEquals(new int[] {21, 22, 23}, values),
                () -> assertArrayEquals(new int[] {31, 32}, length),
                () -> assertArrayEquals(new byte[] {41, 42, 43, 44}, log));
    }

    @Test
    void argumentsAreStillChecked() {
        assertThrows(ArrayIndexOutOfBoundsException.class,
                () -> OpenGL.glGenBuffersARB(3, new int[2], 0));
        assertThrows(NullPointerException.class,
                () -> OpenGL.glShaderSource(3, null));
        assertThrows(ArrayIndexOutOfBoundsException.class,
                () -> OpenGL.glUniform3iv(2, 2, new int[7], 2));
        assertThrows(NullPointerException.class,
                () -> OpenGL.glTransformFeedbackVaryings(3, new String[] {"a", null}, GL_INTERLEAVED_ATTRIBS));
    }
}
