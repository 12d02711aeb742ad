package tavik.test;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;
import static tavik.GLConstants.*;
import static tavik.OpenGL.*;

import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/** glGetString and glGetIntegerv against real GL, and the extent glGetIntegerv checks. */
class QueryNativesTest {
    static final int SENTINEL = 0x5EED;

    @BeforeEach
    void openContext() {
        GLFixture.open();
        glViewport(1, 2, 30, 40);
    }

    @AfterEach
    void closeContext() {
        GLFixture.close();
    }

    @Test
    void glGetStringGivesGLsTextOrNull() {
        String version = glGetString(GL_VERSION);
        assertTrue(version != null && Character.isDigit(version.charAt(0)), version);
        assertNull(glGetString(0x1234));
        assertEquals(GL_INVALID_ENUM, glGetError());
    }

    /** A query into an array of a given size at an offset, and the values GL writes there. */
    record Query(String name, int pname, int size, int offset, int[] written) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Query> queries() {
        return Stream.of(
            new Query("four values at offset 4", GL_VIEWPORT, 10, 4, new int[] {1, 2, 30, 40}),
            new Query("four values filling the array", GL_VIEWPORT, 4, 0, new int[] {1, 2, 30, 40}),
            new Query("one value in the last element", GL_MATRIX_MODE, 3, 2, new int[] {GL_MODELVIEW}),
            new Query("sixteen values of a matrix", GL_MODELVIEW_MATRIX, 17, 1, null));
    }

    @ParameterizedTest
    @MethodSource("queries")
    void glGetIntegervWritesFromTheOffset(Query q) {
        int[] values = new int[q.size()];
        Arrays.fill(values, SENTINEL);
        glGetIntegerv(q.pname(), values, q.offset());
        if (q.written() == null) {
            // GL's integer form of a float matrix is its own affair: all 16 are written
            int[] written = Arrays.copyOfRange(values, q.offset(), q.offset() + 16);
            assertTrue(Arrays.stream(written).noneMatch(v -> v == SENTINEL), Arrays.toString(values));
            assertEquals(SENTINEL, values[0]);
        } else {
            int[] expected = new int[q.size()];
            Arrays.fill(expected, SENTINEL);
            System.arraycopy(q.written(), 0, expected, q.offset(), q.written().length);
            assertArrayEquals(expected, values);
        }
        assertEquals(GL_NO_ERROR, glGetError());
    }

    record Refusal(String name, int pname, int[] array, int offset, Class<? extends Throwable> thrown, String message) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Refusal> refusals() {
        return Stream.of(
            new Refusal("null array", GL_VIEWPORT, null, 0, NullPointerException.class, "params"),
            new Refusal("negative offset", GL_MATRIX_MODE, new int[4], -1,
                        ArrayIndexOutOfBoundsException.class, "params: offset -1 needs 1 elements, array holds 4"),
            new Refusal("offset at the end", GL_MATRIX_MODE, new int[4], 4,
                        ArrayIndexOutOfBoundsException.class, "params: offset 4 needs 1 elements, array holds 4"),
            new Refusal("four values, three left", GL_VIEWPORT, new int[6], 3,
                        ArrayIndexOutOfBoundsException.class, "params: offset 3 needs 4 elements, array holds 6"),
            new Refusal("a matrix into fifteen", GL_MODELVIEW_MATRIX, new int[15], 0,
                        ArrayIndexOutOfBoundsException.class, "params: offset 0 needs 16 elements, array holds 15"));
    }

    @ParameterizedTest
    @MethodSource("refusals")
    void glGetIntegervRefusesWhatGLWouldWritePastTheArray(Refusal r) {
        if (r.array() != null) Arrays.fill(r.array(), SENTINEL);
        Throwable thrown = assertThrows(r.thrown(), () -> glGetIntegerv(r.pname(), r.array(), r.offset()));
        assertEquals(r.message(), thrown.getMessage());
        if (r.array() != null) assertTrue(Arrays.stream(r.array()).allMatch(v -> v == SENTINEL));
        assertEquals(GL_NO_ERROR, glGetError());
    }

    @Test
    void compressedFormatsNeedAsManyElementsAsGLHasFormats() {
        int[] count = new int[1];
        glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, count, 0);
        assumeTrue(count[0] > 0, "the driver has no compressed formats");
        int[] formats = new int[count[0]];
        glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats, 0);
        assertTrue(Arrays.stream(formats).allMatch(f -> f != 0));
        assertThrows(ArrayIndexOutOfBoundsException.class,
                     () -> glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, new int[count[0]], 1));
    }
}
