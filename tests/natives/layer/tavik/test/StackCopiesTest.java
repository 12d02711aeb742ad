package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.util.Arrays;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * Small extents go to GL through a copy on the native's stack, made by the region call that is
 * also the check of the extent. The copy is filled with 0xA5 bytes before that call, so that a
 * copy that changed shows the call copied; one that did not is told apart by asking the VM.
 * Arrays that hold nothing but those bytes are the case that asking is for: their values reach
 * GL, their refusals keep the library's messages, and GL's answers land around them. Extents on
 * both sides of the largest copy (256 bytes) reach GL whole.
 */
class StackCopiesTest extends OnLayerContext {
    static final byte FILL = (byte) 0xA5;
    static final int FILL_INT = 0xA5A5A5A5;
    static final float FILL_FLOAT = Float.intBitsToFloat(FILL_INT);

    static float[] fillFloats(int length) {
        float[] values = new float[length];
        Arrays.fill(values, FILL_FLOAT);
        return values;
    }

    static int[] fillInts(int length) {
        int[] values = new int[length];
        Arrays.fill(values, FILL_INT);
        return values;
    }

    static byte[] fillBytes(int length) {
        byte[] values = new byte[length];
        Arrays.fill(values, FILL);
        return values;
    }

    static byte[] sequence(int length, int first) {
        byte[] bytes = new byte[length];
        for (int i = 0; i < length; i++) bytes[i] = (byte) (first + 7 * i);
        return bytes;
    }

    static int newBuffer(int size) {
        int[] name = new int[1];
        OpenGL.glGenBuffersARB(1, name, 0);
        OpenGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, name[0]);
        OpenGL.glBufferDataARBub(GL_ARRAY_BUFFER_ARB, size, null, 0, GL_STREAM_DRAW_ARB);
        return name[0];
    }

    static void deleteBuffer(int buffer) {
        OpenGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        OpenGL.glDeleteBuffersARB(1, new int[] {buffer}, 0);
    }

    /** A setter given values that are nothing but the fill, and what GL holds afterwards. */
    record Handed(String name, Runnable call, Supplier<Object> held, Object expected) {}

    @TestFactory
    Stream<DynamicTest> valuesThatAreAllFillReachGL() {
        return Stream.of(
                new Handed("glLoadMatrixf at offset 3", () -> {
                    OpenGL.glMatrixMode(GL_MODELVIEW);
                    OpenGL.glLoadMatrixf(fillFloats(21), 3);
                }, () -> GLFixture.floats(GL_MODELVIEW_MATRIX, 16), fillFloats(16)),
                new Handed("glLightfv(GL_AMBIENT) at offset 1",
                        () -> OpenGL.glLightfv(GL_LIGHT3, GL_AMBIENT, fillFloats(6), 1),
                        () -> GLFixture.light(GL_LIGHT3, GL_AMBIENT, 4), fillFloats(4)),
                new Handed("glBufferDataARBub, 48 bytes at offset 5", () -> {
                    int buffer = newBuffer(8);
                    OpenGL.glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 48, fillBytes(57), 5, GL_STATIC_DRAW_ARB);
                    held = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 48);
                    deleteBuffer(buffer);
                }, () -> held, fillBytes(48)),
                new Handed("glBufferSubDataARBub, 64 bytes at offset 9", () -> {
                    int buffer = newBuffer(80);
                    OpenGL.glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 16, 64, fillBytes(75), 9);
                    held = Arrays.copyOfRange(GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 80), 16, 80);
                    deleteBuffer(buffer);
                }, () -> held, fillBytes(64)))
            .map(h -> DynamicTest.dynamicTest(h.name(), () -> {
                h.call().run();
                Object held = h.held().get();
                OpenGL.glLoadIdentity();
                assertEquals(GL_NO_ERROR, GLFixture.error());
                if (held instanceof float[] f) assertArrayEquals((float[]) h.expected(), f);
                else assertArrayEquals((byte[]) h.expected(), (byte[]) held);
            }));
    }

    private static byte[] held;

    /** An array of fill values whose extent is refused, and the message of the refusal. */
    record Refused(String name, Object array, Runnable call, String message) {}

    @TestFactory
    Stream<DynamicTest> refusalsOfArraysOfFillKeepTheirMessages() {
        float[] vector = fillFloats(3);
        float[] matrix = fillFloats(16);
        float[] shifted = fillFloats(20);
        byte[] data = fillBytes(70);
        int[] viewport = fillInts(5);
        int[] names = fillInts(4);
        return Stream.of(
                new Refused("glUniform4fv: a vec4 in three", vector, () -> OpenGL.glUniform4fv(2, 1, vector, 0),
                        "value: offset 0 needs 4 elements, array holds 3"),
                new Refused("glLoadMatrixf: sixteen from offset 1", matrix, () -> OpenGL.glLoadMatrixf(matrix, 1),
                        "m: offset 1 needs 16 elements, array holds 16"),
                new Refused("glLoadMatrixf: a negative offset", shifted, () -> OpenGL.glLoadMatrixf(shifted, -2),
                        "m: offset -2 needs 16 elements, array holds 20"),
                new Refused("glBufferSubDataARBub: 64 bytes from offset 8 of 70", data,
                        () -> OpenGL.glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 0, 64, data, 8),
                        "data: offset 8 needs 64 elements, array holds 70"),
                new Refused("glGetIntegerv(GL_VIEWPORT): four from offset 2 of 5", viewport,
                        () -> OpenGL.glGetIntegerv(GL_VIEWPORT, viewport, 2),
                        "params: offset 2 needs 4 elements, array holds 5"),
                new Refused("glGenTextures: three from offset 2 of 4", names, () -> OpenGL.glGenTextures(3, names, 2),
                        "textures: offset 2 needs 3 elements, array holds 4"))
            .map(r -> DynamicTest.dynamicTest(r.name(), () -> {
                OpenGL.glMatrixMode(GL_MODELVIEW);
                int buffer = newBuffer(64);
                byte[] before = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 64);
                var thrown = assertThrows(ArrayIndexOutOfBoundsException.class, r.call()::run);
                float[] modelview = GLFixture.floats(GL_MODELVIEW_MATRIX, 16);
                byte[] after = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 64);
                deleteBuffer(buffer);
                float[] identity = new float[16];
                for (int i = 0; i < 16; i += 5) identity[i] = 1;
                assertAll(
                        () -> assertEquals(r.message(), thrown.getMessage()),
                        () -> assertArrayEquals(identity, modelview, "no matrix loaded"),
                        () -> assertArrayEquals(before, after, "no bytes stored"),
                        () -> assertTrue(isAllFill(r.array()), "the array untouched"),
                        () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
            }));
    }

    static boolean isAllFill(Object array) {
        if (array instanceof float[] f) return Arrays.equals(f, fillFloats(f.length));
        if (array instanceof int[] i) return Arrays.equals(i, fillInts(i.length));
        return Arrays.equals((byte[]) array, fillBytes(((byte[]) array).length));
    }

    /**
     * GL's answer lands among values that are all fill, an answer of fill lands among others, and
     * a query GL refuses leaves the one slot it was given as it was.
     */
    @Test
    void queriesWriteTheirValuesAndOnlyThoseWhateverTheArrayHolds() {
        int[] slot = {-29, -31};
        OpenGL.glGetIntegerv(0x7FFF, slot, 1);    // no such pname: GL writes nothing
        int refusedError = GLFixture.error();
        float[] filledSlot = {FILL_FLOAT, 0.5f};
        OpenGL.glGetFloatv(0x7FFF, filledSlot, 0);
        float[] oneSlot = {-0.125f};
        OpenGL.glGetFloatv(0x7FFF, oneSlot, 0);
        int errorsAfter = GLFixture.error();
        OpenGL.glViewport(6, 10, 33, 19);
        int[] viewport = fillInts(8);
        OpenGL.glGetIntegerv(GL_VIEWPORT, viewport, 3);
        OpenGL.glViewport(0, 0, LayerContext.SIZE, LayerContext.SIZE);
        OpenGL.glMatrixMode(GL_MODELVIEW);
        OpenGL.glLoadMatrixf(fillFloats(16), 0);
        float[] matrix = new float[19];
        Arrays.fill(matrix, -0.75f);
        OpenGL.glGetFloatv(GL_MODELVIEW_MATRIX, matrix, 2);
        OpenGL.glLoadIdentity();
        float[] expectedMatrix = new float[19];
        Arrays.fill(expectedMatrix, -0.75f);
        Arrays.fill(expectedMatrix, 2, 18, FILL_FLOAT);
        assertAll(
                () -> assertEquals(GL_INVALID_ENUM, refusedError),
                () -> assertEquals(GL_INVALID_ENUM, errorsAfter),
                () -> assertArrayEquals(new int[] {-29, -31}, slot),
                () -> assertArrayEquals(new float[] {FILL_FLOAT, 0.5f}, filledSlot),
                () -> assertArrayEquals(new float[] {-0.125f}, oneSlot),
                () -> assertArrayEquals(new int[] {FILL_INT, FILL_INT, FILL_INT, 6, 10, 33, 19, FILL_INT}, viewport),
                () -> assertArrayEquals(expectedMatrix, matrix));
    }

    /** Byte and name extents on both sides of the largest copy: all of them reach GL. */
    @Test
    void extentsAroundTheLargestCopyReachGLWhole() {
        int buffer = newBuffer(300);
        byte[] copied = sequence(259, 0x11);
        OpenGL.glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 0, 256, copied, 3);
        byte[] afterCopied = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 256);
        byte[] pinned = sequence(261, 0x3C);
        OpenGL.glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 40, 257, pinned, 4);
        byte[] afterPinned = Arrays.copyOfRange(GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 297), 40, 297);
        deleteBuffer(buffer);

        int[] copiedNames = generatedAndDeleted(64, 66, 1);
        int[] pinnedNames = generatedAndDeleted(65, 66, 0);
        assertAll(
                () -> assertArrayEquals(Arrays.copyOfRange(copied, 3, 259), afterCopied, "256 bytes"),
                () -> assertArrayEquals(Arrays.copyOfRange(pinned, 4, 261), afterPinned, "257 bytes"),
                () -> assertNamesAround(copiedNames, 64, 1),
                () -> assertNamesAround(pinnedNames, 65, 0));
    }

    /**
     * n texture names generated into an array of fill of the length from the offset on, made
     * textures by binding, and deleted from the same array; the array, with a marker in the
     * place of each name that stayed a texture.
     */
    static int[] generatedAndDeleted(int n, int length, int offset) {
        int[] names = fillInts(length);
        OpenGL.glGenTextures(n, names, offset);
        for (int i = offset; i < offset + n; i++) OpenGL.glBindTexture(GL_TEXTURE_2D, names[i]);
        OpenGL.glBindTexture(GL_TEXTURE_2D, 0);
        OpenGL.glDeleteTextures(n, names, offset);
        int[] seen = names.clone();
        for (int i = offset; i < offset + n; i++)
            if (GLFixture.isTexture(names[i])) seen[i] = -1;
        return seen;
    }

    static void assertNamesAround(int[] names, int n, int offset) {
        for (int i = 0; i < names.length; i++) {
            boolean inside = i >= offset && i < offset + n;
            if (!inside) assertEquals(FILL_INT, names[i], "left alone: element " + i);
            else assertFalse(names[i] == FILL_INT || names[i] == 0 || names[i] == -1, "a deleted name at " + i);
        }
        assertEquals(n, Arrays.stream(names, offset, offset + n).distinct().count(), "distinct names");
    }
}
