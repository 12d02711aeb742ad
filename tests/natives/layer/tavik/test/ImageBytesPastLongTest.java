package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static tavik.GLConstants.*;

import java.math.BigInteger;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * Pixel-storage values near Integer.MAX_VALUE make an image take more bytes than a long
 * counts. Such an image is refused before GL sees the array, whatever the count would wrap to
 * in 64 bits (0, a negative count, a few bytes that the array holds, a count that the offset
 * carries past 2^63). Also: the offset of compressed data lies in the array whatever the
 * image size.
 */
class ImageBytesPastLongTest extends OnLayerContext {
    static final int MAX = Integer.MAX_VALUE;
    static final BigInteger TWO_TO_63 = BigInteger.TWO.pow(63);

    // Every array below holds 36 bytes and GL starts at its byte 20: the 16 bytes after the
    // offset are what an image of 2^64 + 16 bytes wraps to.
    static final int OFFSET_BYTES = 20;
    static final int ARRAY_BYTES = 36;

    /** A native, the direction its pixels take, and the extent it transfers (fixed: the read-backs take the texture's). */
    enum Kind {
        READ_PIXELS(true, false) {
            void call(int format, int type) {
                OpenGL.glReadPixelsub(1, 3, 4, 2, format, type, new byte[ARRAY_BYTES], OFFSET_BYTES);
            }
        },
        GET_TEX_IMAGE_2D(true, false) {
            void prepare() {
                OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
            }

            void call(int format, int type) {
                OpenGL.glGetTexImageub(GL_TEXTURE_2D, 0, format, type, new byte[ARRAY_BYTES], OFFSET_BYTES);
            }
        },
        GET_TEX_IMAGE_3D(true, true) {
            void prepare() {
                OpenGL.glTexImage3Dub(GL_TEXTURE_3D, 0, GL_RGBA8, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
            }

            void call(int format, int type) {
                OpenGL.glGetTexImageub(GL_TEXTURE_3D, 0, format, type, new byte[ARRAY_BYTES], OFFSET_BYTES);
            }
        },
        TEX_IMAGE_2D_FLOATS(false, false) {
            void call(int format, int type) {
                OpenGL.glTexImage2Df(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 2, 0, format, type, new float[ARRAY_BYTES / 4], OFFSET_BYTES / 4);
            }
        },
        TEX_SUB_IMAGE_2D_FLOATS(false, false) {
            void prepare() {
                OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 5, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
            }

            void call(int format, int type) {
                OpenGL.glTexSubImage2Df(GL_TEXTURE_2D, 0, 1, 1, 4, 2, format, type, new float[ARRAY_BYTES / 4], OFFSET_BYTES / 4);
            }
        },
        TEX_IMAGE_3D(false, true) {   // the offset counts 4-byte units
            void call(int format, int type) {
                OpenGL.glTexImage3Dub(GL_TEXTURE_3D, 0, GL_RGBA8, 4, 1, 1, 0, format, type, new byte[ARRAY_BYTES], OFFSET_BYTES / 4);
            }
        },
        DRAW_PIXELS(false, false) {
            void call(int format, int type) {
                OpenGL.glDrawPixelsub(4, 2, format, type, new byte[ARRAY_BYTES], OFFSET_BYTES);
            }
        };

        final boolean packs;
        final boolean threeD;

        Kind(boolean packs, boolean threeD) {
            this.packs = packs;
            this.threeD = threeD;
        }

        /** The texture level a read-back reads or a sub-image goes into, made before the storage state is set. */
        void prepare() {}

        abstract void call(int format, int type);
    }

    /**
     * Storage values (pairs of an unpack pname and its value, the pack pname of the same
     * meaning set for read-backs) and the bytes the image then takes. The 2D images are 4x2,
     * the 3D ones 4x1x1; GL_RGBA pixels of floats take 16 bytes, of bytes 4.
     */
    record Count(String name, int type, BigInteger bytes, int... store) {}

    static BigInteger two(int power, long plus) {
        return BigInteger.TWO.pow(power).add(BigInteger.valueOf(plus));
    }

    static Stream<Count> counts2D() {
        return Stream.of(
                new Count("2^64, wrapping to 0", GL_FLOAT, two(64, 0),
                        GL_UNPACK_SKIP_ROWS, MAX, GL_UNPACK_ROW_LENGTH, (1 << 29) - 1, GL_UNPACK_SKIP_PIXELS, MAX - 3),
                new Count("2^64 - 2^33 + 16, wrapping negative", GL_UNSIGNED_BYTE, two(64, -(1L << 33) + 16),
                        GL_UNPACK_SKIP_ROWS, MAX, GL_UNPACK_ROW_LENGTH, MAX),
                new Count("2^64 + 16, wrapping to what the array holds", GL_FLOAT, two(64, 16),
                        GL_UNPACK_SKIP_ROWS, MAX, GL_UNPACK_ROW_LENGTH, (1 << 29) - 1, GL_UNPACK_SKIP_PIXELS, MAX - 2),
                new Count("2^63 + 16", GL_FLOAT, two(63, 16),
                        GL_UNPACK_SKIP_ROWS, MAX, GL_UNPACK_ROW_LENGTH, (1 << 28) - 1, GL_UNPACK_SKIP_PIXELS, MAX - 2),
                new Count("2^63 - 16, past 2^63 from the offset", GL_FLOAT, two(63, -16),
                        GL_UNPACK_SKIP_ROWS, MAX, GL_UNPACK_ROW_LENGTH, (1 << 28) - 1, GL_UNPACK_SKIP_PIXELS, MAX - 4),
                new Count("2^32 + 16", GL_UNSIGNED_BYTE, two(32, 16),
                        GL_UNPACK_SKIP_ROWS, 1, GL_UNPACK_ROW_LENGTH, 1 << 29));
    }

    static Stream<Count> counts3D() {
        return Stream.of(
                new Count("2^64, wrapping to 0", GL_UNSIGNED_BYTE, two(64, 0),
                        GL_UNPACK_SKIP_ROWS, (1 << 30) - 1, GL_UNPACK_SKIP_IMAGES, 1 << 30, GL_UNPACK_IMAGE_HEIGHT, (1 << 30) - 1),
                new Count("2^64 - 2^33 + 16, wrapping negative", GL_UNSIGNED_BYTE, two(64, -(1L << 33) + 16),
                        GL_UNPACK_SKIP_IMAGES, MAX, GL_UNPACK_IMAGE_HEIGHT, 1 << 29),
                new Count("2^64 + 16, wrapping to what the array holds", GL_UNSIGNED_BYTE, two(64, 16),
                        GL_UNPACK_SKIP_IMAGES, 1 << 30, GL_UNPACK_IMAGE_HEIGHT, 1 << 30),
                new Count("2^63 + 16", GL_UNSIGNED_BYTE, two(63, 16),
                        GL_UNPACK_SKIP_IMAGES, 1 << 30, GL_UNPACK_IMAGE_HEIGHT, 1 << 29),
                new Count("2^63 - 16, past 2^63 from the offset", GL_UNSIGNED_BYTE, two(63, -16),
                        GL_UNPACK_SKIP_ROWS, (1 << 30) - 2, GL_UNPACK_SKIP_IMAGES, 1 << 30, GL_UNPACK_IMAGE_HEIGHT, (1 << 29) - 1),
                new Count("2^32 + 16", GL_UNSIGNED_BYTE, two(32, 16),
                        GL_UNPACK_SKIP_IMAGES, 1 << 27, GL_UNPACK_IMAGE_HEIGHT, 2));
    }

    static void setStore(Kind kind, int[] store, boolean defaults) {
        for (int i = 0; i < store.length; i += 2) {
            OpenGL.glPixelStorei(kind.packs ? ImageBytesTest.packName(store[i]) : store[i], defaults ? 0 : store[i + 1]);
        }
    }

    static String needed(BigInteger bytes) {
        return bytes.compareTo(TWO_TO_63) >= 0 ? "at least 2^63" : bytes.toString();
    }

    @TestFactory
    Stream<DynamicTest> anImageOfMoreBytesThanALongCountsIsRefused() {
        return Stream.of(Kind.values()).flatMap(kind -> (kind.threeD ? counts3D() : counts2D()).map(c ->
                DynamicTest.dynamicTest(kind + ": " + c.name(), () -> {
                    kind.prepare();
                    while (GLFixture.error() != GL_NO_ERROR) {}
                    setStore(kind, c.store(), false);
                    try {
                        var refused = assertThrows(ArrayIndexOutOfBoundsException.class, () -> kind.call(GL_RGBA, c.type()));
                        assertAll(
                                () -> assertEquals("pixels: from byte " + OFFSET_BYTES + " on GL needs " + needed(c.bytes())
                                        + " bytes, array holds " + ARRAY_BYTES, refused.getMessage()),
                                () -> assertEquals(GL_NO_ERROR, GLFixture.error(), "GL is not called"));
                    } finally {
                        setStore(kind, c.store(), true);
                    }
                })));
    }

    /** A negative image size (GL_INVALID_VALUE from GL) reads nothing, but the offset must still lie in the array. */
    @TestFactory
    Stream<DynamicTest> theOffsetOfCompressedDataLiesInTheArray() {
        record Compressed(String name, int imageSize, int offset, String refusal) {}
        return Stream.of(
                new Compressed("a negative size from past the end", -100, 50, "data: from byte 50 on GL needs 0 bytes, array holds 16"),
                new Compressed("a negative size from a negative offset", -100, -3, "data: from byte -3 on GL needs 0 bytes, array holds 16"),
                new Compressed("the largest size from the end", MAX, 16, "data: from byte 16 on GL needs 2147483647 bytes, array holds 16"),
                new Compressed("a negative size from the end", -100, 16, null),
                new Compressed("a negative size from within", -7, 9, null)
        ).map(c -> DynamicTest.dynamicTest(c.name(), () -> {
            Runnable call = () -> OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0,
                    c.imageSize(), new byte[16], c.offset());
            while (GLFixture.error() != GL_NO_ERROR) {}
            if (c.refusal() != null) {
                assertAll(
                        () -> assertEquals(c.refusal(), assertThrows(ArrayIndexOutOfBoundsException.class, call::run).getMessage()),
                        () -> assertEquals(GL_NO_ERROR, GLFixture.error(), "GL is not called"));
            } else {
                call.run();
                assertEquals(GL_INVALID_VALUE, GLFixture.error(), "GL gets the size as it is");
            }
        }));
    }
}
