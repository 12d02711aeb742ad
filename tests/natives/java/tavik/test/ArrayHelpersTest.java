package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;
import static tavik.OpenGL.glClear;
import static tavik.OpenGL.glClearColor;
import static tavik.OpenGL.glGetTexLevelParameteriv;
import static tavik.OpenGL.glViewport;
import static tavik.test.GLFixture.*;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The shared array and text helpers against real GL: arrays checked before anything is
 * pinned, offsets reaching GL at the right element, text as modified UTF-8 with its byte
 * length. The JVM runs with -Xcheck:jni, which hands out guarded copies for critical pins: a
 * write past the pinned extent, an unpin with the wrong address or a JNI call inside the
 * critical region is reported and fails the run.
 */
class ArrayHelpersTest {
    static final int SENTINEL = 0x5A5A5A5A;
    static final byte SENTINEL_BYTE = 0x5A;

    @BeforeEach
    void openContext() {
        GLFixture.open();
        glViewport(3, 5, 70, 90);
    }

    @AfterEach
    void closeContext() {
        GLFixture.close();
    }

    // ---- offsets reach GL at the right element, and exact fits work

    @Test
    void intOffsetCountsElements() {
        int[] params = filled(7);                       // offset 3 + the 4 values: an exact fit
        HelperProbe.getIntegerv(GL_VIEWPORT, 4, params, 3);
        assertArrayEquals(new int[] {SENTINEL, SENTINEL, SENTINEL, 3, 5, 70, 90}, params);
    }

    @Test
    void floatOffsetCountsElements() {
        glClearColor(0.25f, 0.5f, 0.75f, 1);
        float[] params = new float[7];
        Arrays.fill(params, -1);
        HelperProbe.getFloatv(GL_COLOR_CLEAR_VALUE, 4, params, 2);
        assertArrayEquals(new float[] {-1, -1, 0.25f, 0.5f, 0.75f, 1, -1}, params);
    }

    @Test
    void byteOffsetCountsBytes() {
        glClearColor(1, 0.5f, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        byte[] pixels = new byte[3 + 2 * 4];            // exact fit for two pixels after 3 bytes
        Arrays.fill(pixels, SENTINEL_BYTE);
        HelperProbe.readPixels(0, 0, 2, 1, pixels, 3);
        byte half = (byte) 0x80;
        assertArrayEquals(new byte[] {SENTINEL_BYTE, SENTINEL_BYTE, SENTINEL_BYTE,
                                      -1, half, 0, -1, -1, half, 0, -1}, pixels);
    }

    @Test
    void glReadsFromTheOffset() {
        float[] m = new float[20];
        Arrays.fill(m, 9);
        for (int i = 0; i < 16; i++) m[4 + i] = i + 1;
        HelperProbe.loadMatrixf(m, 4);
        float[] expected = new float[16];
        for (int i = 0; i < 16; i++) expected[i] = i + 1;
        assertArrayEquals(expected, floats(GL_MODELVIEW_MATRIX, 16));
    }

    @Test
    void nullPixelsDefineATextureWithoutData() {
        HelperProbe.texImage2D(64, 32, null, 0);
        assertAll(
            () -> assertEquals(64, glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH)),
            () -> assertEquals(32, glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT)),
            () -> assertEquals(0, error()));
    }

    @Test
    void texelsComeFromTheByteOffset() {
        byte[] pixels = {9, 9, 9, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, (byte) 0x88};
        HelperProbe.texImage2D(2, 1, pixels, 3);
        assertAll(
            () -> assertEquals(0x11223344, texel(GL_TEXTURE_2D, 0, 0, 0)),
            () -> assertEquals(0x55667788, texel(GL_TEXTURE_2D, 0, 1, 0)));
    }

    // ---- the mends: refused arguments throw, and GL is not called

    /** A refused call, with what must hold afterwards to show GL was not called. */
    record Refusal(String name, Runnable call, Class<? extends Throwable> thrown, String message,
                   Supplier<Object> untouched, Object expected) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Refusal> refusals() {
        int[] ints = filled(6);
        byte[] bytes = new byte[8];
        Supplier<Object> viewport = () -> Arrays.toString(integers(GL_VIEWPORT, 4));
        Supplier<Object> matrix = () -> Arrays.toString(floats(GL_MODELVIEW_MATRIX, 16));
        Supplier<Object> texture = () -> glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH);
        String identity = Arrays.toString(new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
        return Stream.of(
            new Refusal("null int[]", () -> HelperProbe.getIntegerv(GL_VIEWPORT, 4, null, 0),
                        NullPointerException.class, "params", viewport, "[3, 5, 70, 90]"),
            new Refusal("negative int[] offset", () -> HelperProbe.getIntegerv(GL_VIEWPORT, 4, ints, -1),
                        ArrayIndexOutOfBoundsException.class, "params: offset -1 needs 4 elements, array holds 6",
                        () -> Arrays.toString(ints), Arrays.toString(filled(6))),
            new Refusal("int[] extent one past the end", () -> HelperProbe.getIntegerv(GL_VIEWPORT, 4, ints, 3),
                        ArrayIndexOutOfBoundsException.class, "params: offset 3 needs 4 elements, array holds 6",
                        () -> Arrays.toString(ints), Arrays.toString(filled(6))),
            new Refusal("float[] offset at the end", () -> HelperProbe.getFloatv(GL_COLOR_CLEAR_VALUE, 4, new float[4], 4),
                        ArrayIndexOutOfBoundsException.class, "params: offset 4 needs 4 elements, array holds 4",
                        viewport, "[3, 5, 70, 90]"),
            new Refusal("byte[] one byte short", () -> HelperProbe.readPixels(0, 0, 2, 1, bytes, 1),
                        ArrayIndexOutOfBoundsException.class, "pixels: offset 1 needs 8 elements, array holds 8",
                        () -> Arrays.toString(bytes), Arrays.toString(new byte[8])),
            new Refusal("byte[] extent beyond int range", () -> HelperProbe.readPixels(0, 0, 65536, 65536, bytes, 0),
                        ArrayIndexOutOfBoundsException.class, "pixels: offset 0 needs 17179869184 elements, array holds 8",
                        () -> error(), GL_NO_ERROR),
            new Refusal("null float[] GL would read", () -> HelperProbe.loadMatrixf(null, 0),
                        NullPointerException.class, "m", matrix, identity),
            new Refusal("float[] GL would read past the end", () -> HelperProbe.loadMatrixf(new float[16], 1),
                        ArrayIndexOutOfBoundsException.class, "m: offset 1 needs 16 elements, array holds 16",
                        matrix, identity),
            new Refusal("byte[] too short for the texture", () -> HelperProbe.texImage2D(2, 2, new byte[16], 1),
                        ArrayIndexOutOfBoundsException.class, "pixels: offset 1 needs 16 elements, array holds 16",
                        texture, 0),
            new Refusal("negative offset on an array that may be null", () -> HelperProbe.texImage2D(1, 1, new byte[4], -4),
                        ArrayIndexOutOfBoundsException.class, "pixels: offset -4 needs 4 elements, array holds 4",
                        texture, 0));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusals")
    void refusedBeforeGLIsCalled(Refusal r) {
        Throwable thrown = assertThrows(r.thrown(), r.call()::run);
        assertAll(
            () -> assertEquals(r.message(), thrown.getMessage()),
            () -> assertEquals(r.expected(), r.untouched().get(), "GL was called"),
            () -> assertEquals(GL_NO_ERROR, error()));
    }

    // ---- text: standard UTF-8 with its byte length, as GL receives it

    record Text(String name, String text, int[] utf8) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Text> texts() {
        return Stream.of(
            new Text("ASCII", "void main(){}", "void main(){}".chars().toArray()),
            new Text("U+00E9", "\u00e9", new int[] {0xC3, 0xA9}),
            new Text("U+20AC", "\u20ac", new int[] {0xE2, 0x82, 0xAC}),
            new Text("U+FFFF, the last of three bytes", "\uffff", new int[] {0xEF, 0xBF, 0xBF}),
            new Text("U+1F600 from its surrogate pair", "\ud83d\ude00", new int[] {0xF0, 0x9F, 0x98, 0x80}),
            new Text("U+10FFFF", "\udbff\udfff", new int[] {0xF4, 0x8F, 0xBF, 0xBF}),
            new Text("a surrogate alone, either half", "a\ud83db\ude00", new int[] {'a', '?', 'b', '?'}),
            new Text("a pair reversed", "\ude00\ud83d", new int[] {'?', '?'}),
            new Text("U+D7FF and U+E000 beside a pair", "\ud7ff\ue000\ud83d\ude00",
                     new int[] {0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80, 0xF0, 0x9F, 0x98, 0x80}),
            new Text("empty", "", new int[0]));
    }

    static int[] repeated(int[] bytes, int times) {
        int[] result = new int[bytes.length * times];
        for (int i = 0; i < result.length; i++) result[i] = bytes[i % bytes.length];
        return result;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("texts")
    void textReachesGLAsUtf8(Text t) {
        byte[] expected = new byte[t.utf8().length];
        for (int i = 0; i < expected.length; i++) expected[i] = (byte) t.utf8()[i];
        byte[] held = HelperProbe.shaderSource(t.text());
        assertAll(
            () -> assertArrayEquals(expected, held),
            () -> assertEquals(expected.length, HelperProbe.utf8Length(t.text())),
            () -> assertArrayEquals(expected, t.text().getBytes(StandardCharsets.UTF_8), "as Java encodes it"));
    }

    /** U+0000 is the byte 0: GL, which reads a shader's source to its first 0, has the text before it. */
    @Test
    void aNulCharacterIsTheByteZero() {
        assertAll(
            () -> assertEquals(5, HelperProbe.utf8Length("ab\u0000cd")),
            () -> assertArrayEquals(new byte[] {'a', 'b'}, HelperProbe.shaderSource("ab\u0000cd")));
    }

    /**
     * GL's bytes become the String that Java's own UTF-8 decoder makes of them: each malformed
     * sequence one U+FFFD for as many bytes as Java's decoder takes.
     */
    @ParameterizedTest(name = "{0}")
    @MethodSource("gLBytes")
    void glTextDecodesAsJavaDecodesUtf8(String name, int[] values) {
        byte[] bytes = new byte[values.length];
        for (int i = 0; i < bytes.length; i++) bytes[i] = (byte) values[i];
        assertEquals(new String(bytes, StandardCharsets.UTF_8), HelperProbe.stringFromBytes(bytes));
    }

    static Stream<Arguments> gLBytes() {
        return Stream.of(
            Arguments.of("ASCII", "GL 4.5".chars().toArray()),
            Arguments.of("two, three and four bytes", new int[] {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}),
            Arguments.of("long, past the short text", repeated(new int[] {'x', 0xC3, 0xA9}, 120)),
            Arguments.of("a 0 among ASCII", new int[] {'a', 0, 'b'}),
            Arguments.of("a continuation byte alone", new int[] {'a', 0x80, 'b', 0xBF}),
            Arguments.of("C0, C1 and F5..FF leads", new int[] {0xC0, 0x80, 0xC1, 0xBF, 0xF5, 0x80, 0xF8, 0xFF}),
            Arguments.of("a lead with no continuation", new int[] {0xC3, 'a', 0xE2, 'b', 0xF0, 'c'}),
            Arguments.of("three bytes cut after two", new int[] {0xE2, 0x82, 'a'}),
            Arguments.of("four bytes cut after two and three", new int[] {0xF0, 0x9F, 'a', 0xF0, 0x9F, 0x98, 'b'}),
            Arguments.of("overlong forms", new int[] {0xE0, 0x80, 0xAF, 0xE0, 0x9F, 0xBF, 0xF0, 0x80, 0x80, 0xAF}),
            Arguments.of("an encoded surrogate", new int[] {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80, 'z'}),
            Arguments.of("past U+10FFFF", new int[] {0xF4, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF}),
            Arguments.of("cut at the end: two bytes", new int[] {'a', 0xC3}),
            Arguments.of("cut at the end: three bytes", new int[] {'a', 0xE2, 0x82}),
            Arguments.of("cut at the end: three bytes, a wrong second", new int[] {'a', 0xE0, 0x80}),
            Arguments.of("cut at the end: four bytes", new int[] {'a', 0xF0, 0x9F, 0x98}),
            Arguments.of("cut at the end: four bytes, a wrong second", new int[] {'a', 0xF4, 0x90}),
            Arguments.of("cut at the end: a lead alone", new int[] {'a', 0xF0}),
            Arguments.of("empty", new int[0]));
    }

    @Test
    void nullTextIsRefused() {
        assertAll(
            () -> assertEquals("string", assertThrows(NullPointerException.class, () -> HelperProbe.shaderSource(null)).getMessage()),
            () -> assertThrows(NullPointerException.class, () -> HelperProbe.utf8Length(null)));
    }

    @Test
    void glStringsBecomeJavaStringsAndNullStaysNull() {
        assertAll(
            () -> assertTrue(HelperProbe.glGetString(GL_VERSION).matches("\\d+\\.\\d+.*"), "GL_VERSION"),
            () -> assertNull(HelperProbe.glGetString(0x7FFF)),
            () -> assertEquals(GL_INVALID_ENUM, error()));
    }

    static int[] filled(int length) {
        int[] a = new int[length];
        Arrays.fill(a, SENTINEL);
        return a;
    }

}
