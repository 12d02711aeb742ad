package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static tavik.GLConstants.*;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.OpenGL;

/**
 * Text reaches GL as UTF-8 with its byte length (Strings) or byte for byte with the array's
 * length (byte arrays), and comes back from GL as the same Strings; info logs land in the Java
 * arrays from their offsets and never past what the arrays hold.
 */
class TextNativesTest extends OnLayerContext {
    static final String VERTEX_PROGRAM = "!!ARBvp1.0\nMOV result.position, vertex.position;\nEND\n";
    static final String BROKEN_SHADER = "void main() { gl_FragColor = undeclared; }";

    static byte[] bytes(int... values) {
        byte[] result = new byte[values.length];
        for (int i = 0; i < values.length; i++) result[i] = (byte) values[i];
        return result;
    }

    static Stream<Arguments> texts() {
        return Stream.of(
                Arguments.of("//" + "a".repeat(118), "//".getBytes(StandardCharsets.US_ASCII).length + 118),
                Arguments.of("//\u00e9", bytes('/', '/', 0xC3, 0xA9)),
                Arguments.of("//\u4e09", bytes('/', '/', 0xE4, 0xB8, 0x89)),
                Arguments.of("//\ud83d\ude00!", bytes('/', '/', 0xF0, 0x9F, 0x98, 0x80, '!')),
                Arguments.of("//" + "b".repeat(118) + "\u00e9", 122));
    }

    /** The bytes GL holds for a String: its UTF-8 form, all of it (the length counts bytes). */
    @ParameterizedTest
    @MethodSource("texts")
    void aStringReachesGLAsUtf8(String text, Object expected) {
        int shader = GLFixture.createShaderObject(GL_FRAGMENT_SHADER);
        OpenGL.glShaderSource(shader, text);
        byte[] held = GLFixture.shaderSource(shader);
        OpenGL.glDeleteShader(shader);
        if (expected instanceof Integer length) {
            assertEquals(length, held.length);
            assertEquals(text, new String(held, StandardCharsets.UTF_8));
        } else {
            assertArrayEquals((byte[]) expected, held);
        }
    }

    /** Characters of one to four bytes of UTF-8, and a long text of them all. */
    static Stream<String> roundTrips() {
        String mixed = "ascii \u00e9\u00df \u20ac\u4e09 \ud83d\ude00\ud800\udc00 end";
        return Stream.of("plain ASCII", "two bytes: \u00e9\u00f1\u00df", "three bytes: \u20ac\u4e09\uffee",
                         "four bytes: \ud83d\ude00\udbff\udfff", mixed, mixed.repeat(6));
    }

    /** A String handed to GL comes back equal through GL's own copy: sources, labels, debug messages. */
    @ParameterizedTest
    @MethodSource("roundTrips")
    void stringsComeBackFromGLAsTheyWent(String text) {
        int shader = OpenGL.glCreateShader(GL_FRAGMENT_SHADER);
        OpenGL.glShaderSource(shader, "// " + text + "\n");
        String source = OpenGL.glGetShaderSourceString(shader, 4096);
        OpenGL.glObjectLabel(GL_SHADER, shader, text);
        String label = OpenGL.glGetObjectLabelString(GL_SHADER, shader, 4096);
        OpenGL.glDeleteShader(shader);

        List<String> messages = new ArrayList<>();
        OpenGL.glEnable(GL_DEBUG_OUTPUT);
        OpenGL.glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        OpenGL.glDebugMessageCallback((source_, type, id, severity, message) -> messages.add(message));
        OpenGL.glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 77, GL_DEBUG_SEVERITY_MEDIUM, text);
        OpenGL.glDebugMessageCallback(null);
        OpenGL.glDisable(GL_DEBUG_OUTPUT);
        assertAll(
                () -> assertEquals("// " + text + "\n", source),
                () -> assertEquals(text, label),
                () -> assertEquals(List.of(text), messages),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
    }

    /** U+0000 is the byte 0 of UTF-8: GL takes a name to its first 0 and finds the uniform before it. */
    @Test
    void aNulCharacterEndsANameGLReads() {
        int program = linkedProgram("uniform vec4 tint; void main() { gl_FragColor = tint; }");
        int tint = OpenGL.glGetUniformLocation(program, "tint");
        int cut = OpenGL.glGetUniformLocation(program, "tint\u0000[0]");
        OpenGL.glDeleteProgram(program);
        assertAll(
                () -> assertEquals(true, tint >= 0, "tint is active"),
                () -> assertEquals(tint, cut),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
    }

    static int linkedProgram(String fragmentSource) {
        int shader = OpenGL.glCreateShader(GL_FRAGMENT_SHADER);
        OpenGL.glShaderSource(shader, fragmentSource);
        OpenGL.glCompileShader(shader);
        int program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, shader);
        OpenGL.glLinkProgram(program);
        OpenGL.glDeleteShader(shader);
        return program;
    }

    @Test
    void aByteArrayReachesGLWholeWithItsLength() {
        byte[] source = new byte[300];
        for (int i = 0; i < source.length; i++) source[i] = (byte) ('a' + i % 26);
        source[0] = '/';
        source[1] = '/';
        source[299] = (byte) 0xE9;   // not UTF-8 on its own: handed over as it stands
        int shader = GLFixture.createShaderObject(GL_VERTEX_SHADER);
        OpenGL.glShaderSourceRaw(shader, source);
        byte[] held = GLFixture.shaderSource(shader);
        OpenGL.glShaderSourceRaw(shader, new byte[0]);
        byte[] empty = GLFixture.shaderSource(shader);
        OpenGL.glDeleteShader(shader);
        assertAll(() -> assertArrayEquals(source, held), () -> assertEquals(0, empty.length));
    }

    @Test
    void aProgramFromBytesIsTheProgramFromItsString() {
        int[] lengths = new int[4];
        int program = OpenGL.glGenProgramARB();
        OpenGL.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, program);
        OpenGL.glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, VERTEX_PROGRAM);
        OpenGL.glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, lengths, 1);
        OpenGL.glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_INSTRUCTIONS_ARB, lengths, 2);
        int stringError = GLFixture.error();
        OpenGL.glProgramRawARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                VERTEX_PROGRAM.getBytes(StandardCharsets.US_ASCII));
        int[] rawLengths = new int[4];
        OpenGL.glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, rawLengths, 1);
        OpenGL.glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_INSTRUCTIONS_ARB, rawLengths, 2);
        int rawError = GLFixture.error();
        OpenGL.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, 0);
        OpenGL.glDeleteProgramARB(program);
        assertAll(
                () -> assertEquals(GL_NO_ERROR, stringError),
                () -> assertEquals(GL_NO_ERROR, rawError),
                () -> assertEquals(VERTEX_PROGRAM.length(), lengths[1]),
                () -> assertEquals(true, lengths[2] > 0, "instructions"),
                () -> assertArrayEquals(lengths, rawLengths));
    }

    /** A failed compile's log lands from the byte offset on with its 0, its count at the int offset. */
    @Test
    void anInfoLogLandsFromItsOffsets() {
        int shader = OpenGL.glCreateShader(GL_FRAGMENT_SHADER);
        OpenGL.glShaderSource(shader, BROKEN_SHADER);
        OpenGL.glCompileShader(shader);
        int[] status = {-3, -3};
        OpenGL.glGetShaderiv(shader, GL_OBJECT_COMPILE_STATUS_ARB, status, 1);
        int logLength = queryLogLength(shader);
        int[] count = {-1, -1, -1, -1};
        byte[] log = new byte[10 + 1024 + 3];
        Arrays.fill(log, (byte) 0x5A);
        OpenGL.glGetShaderInfoLog(shader, 1024, count, 2, log, 10);
        int[] oneCount = {-1};
        byte[] oneByte = {0x5A, 0x5A, 0x5A};
        OpenGL.glGetProgramInfoLog(shader, 1, oneCount, 0, oneByte, 1);
        OpenGL.glDeleteShader(shader);
        String text = new String(log, 10, count[2], StandardCharsets.UTF_8);
        assertAll(
                () -> assertArrayEquals(new int[] {-3, 0}, status),
                () -> assertEquals(logLength - 1, count[2], "the count leaves the 0 out"),
                () -> assertEquals(0, log[10 + count[2]]),
                () -> assertEquals(0x5A, log[9]),
                () -> assertEquals(-1, count[1]),
                () -> assertEquals(-1, count[3]),
                () -> assertEquals(true, text.contains("undeclared"), text),
                () -> assertArrayEquals(new int[] {0}, oneCount),
                () -> assertArrayEquals(new byte[] {0x5A, 0, 0x5A}, oneByte));
    }

    static int queryLogLength(int shader) {
        int[] length = new int[1];
        OpenGL.glGetShaderiv(shader, GL_OBJECT_INFO_LOG_LENGTH_ARB, length, 0);
        return length[0];
    }

    @Test
    void infoLogArraysMustHoldWhatGLMayWrite() {
        int shader = GLFixture.createShaderObject(GL_FRAGMENT_SHADER);
        assertAll(
                () -> assertDoesNotThrow(() -> OpenGL.glGetShaderInfoLog(shader, 8, new int[3], 2, new byte[13], 5)),
                () -> assertEquals("infoLog: offset 5 needs 8 elements, array holds 12",
                        assertThrows(ArrayIndexOutOfBoundsException.class,
                                () -> OpenGL.glGetShaderInfoLog(shader, 8, new int[3], 2, new byte[12], 5)).getMessage()),
                () -> assertThrows(ArrayIndexOutOfBoundsException.class,
                        () -> OpenGL.glGetProgramInfoLog(shader, 8, new int[3], 3, new byte[8], 0)),
                () -> assertThrows(ArrayIndexOutOfBoundsException.class,
                        () -> OpenGL.glGetProgramInfoLog(shader, 8, new int[3], 0, new byte[8], -1)),
                () -> assertEquals("length", assertThrows(NullPointerException.class,
                        () -> OpenGL.glGetShaderInfoLog(shader, 8, null, 0, new byte[8], 0)).getMessage()),
                () -> assertEquals("infoLog", assertThrows(NullPointerException.class,
                        () -> OpenGL.glGetProgramInfoLog(shader, 8, new int[1], 0, null, 0)).getMessage()));
        OpenGL.glDeleteShader(shader);
    }

    @Test
    void nullTextThrowsNamingTheParameter() {
        assertAll(
                () -> assertEquals("string", assertThrows(NullPointerException.class, () -> OpenGL.glShaderSource(3, null)).getMessage()),
                () -> assertEquals("string", assertThrows(NullPointerException.class, () -> OpenGL.glShaderSourceRaw(3, null)).getMessage()),
                () -> assertEquals("string", assertThrows(NullPointerException.class,
                        () -> OpenGL.glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, null)).getMessage()),
                () -> assertEquals("string", assertThrows(NullPointerException.class,
                        () -> OpenGL.glProgramRawARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, null)).getMessage()),
                () -> assertEquals("name", assertThrows(NullPointerException.class, () -> OpenGL.glGetUniformLocation(3, null)).getMessage()));
    }

    @Test
    void glGetStringGivesTheContextsStrings() {
        assertAll(
                () -> assertEquals(true, OpenGL.glGetString(GL_VERSION).matches("\\d+\\.\\d+.*")),
                () -> assertEquals(true, OpenGL.glGetString(GL_EXTENSIONS).contains("GL_ARB_shader_objects")),
                () -> assertEquals(null, OpenGL.glGetString(0x7FFF)));
    }
}
