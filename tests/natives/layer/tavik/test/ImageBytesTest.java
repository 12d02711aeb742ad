package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * The bytes an image native requires of its array are the bytes GL touches: for each case the
 * array that holds exactly that many bytes from its offset passes and one byte fewer is
 * refused, and GL itself, reading from or writing to a pixel buffer object of that many bytes,
 * accepts the buffer and refuses one a byte smaller (GL checks a pixel buffer's bounds by its
 * own rules). Also: what a null array and an array do while a pixel buffer is bound.
 */
class ImageBytesTest extends OnLayerContext {
    static final int GL_BITMAP = 0x1A00;

    enum Kind {
        TEX_IMAGE_2D(GL_PIXEL_UNPACK_BUFFER_ARB, 3) {
            void call(Case c, byte[] pixels, int offset) {
                OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, c.width, c.height, 0, c.format, c.type, pixels, offset);
            }
        },
        TEX_IMAGE_3D(GL_PIXEL_UNPACK_BUFFER_ARB, 4) {   // the offset counts 4-byte units: 1 is byte 4
            void call(Case c, byte[] pixels, int offset) {
                OpenGL.glTexImage3Dub(GL_TEXTURE_3D, 0, GL_RGBA8, c.width, c.height, c.depth, 0, c.format, c.type, pixels,
                        pixels == null ? 5 : offset / 4);
            }
        },
        DRAW_PIXELS(GL_PIXEL_UNPACK_BUFFER_ARB, 3) {
            void call(Case c, byte[] pixels, int offset) {
                OpenGL.glDrawPixelsub(c.width, c.height, c.format, c.type, pixels, offset);
            }
        },
        READ_PIXELS(GL_PIXEL_PACK_BUFFER_ARB, 3) {
            void call(Case c, byte[] pixels, int offset) {
                OpenGL.glReadPixelsub(2, 1, c.width, c.height, c.format, c.type, pixels, offset);
            }
        };

        final int bufferTarget;
        final int offsetBytes;

        Kind(int bufferTarget, int offsetBytes) {
            this.bufferTarget = bufferTarget;
            this.offsetBytes = offsetBytes;
        }

        abstract void call(Case c, byte[] pixels, int offset);

        boolean packs() {
            return bufferTarget == GL_PIXEL_PACK_BUFFER_ARB;
        }
    }

    /** An image, the pixel-storage state it is transferred under, and the bytes GL touches. */
    record Case(String name, Kind kind, int format, int type, int width, int height, int depth, int[] store, int bytes) {}

    static Case image(String name, Kind kind, int format, int type, int width, int height, int bytes, int... store) {
        return new Case(name, kind, format, type, width, height, 1, store, bytes);
    }

    static Case volume(String name, int format, int type, int width, int height, int depth, int bytes, int... store) {
        return new Case(name, Kind.TEX_IMAGE_3D, format, type, width, height, depth, store, bytes);
    }

    // store: pairs of an unpack pname and its value; for the pack direction the pack pname of
    // the same meaning is set
    static Stream<Case> cases() {
        return Stream.of(
                image("RGBA bytes 5x3", Kind.TEX_IMAGE_2D, GL_RGBA, GL_UNSIGNED_BYTE, 5, 3, 60),
                image("RGB bytes 5x3, rows padded to 4", Kind.TEX_IMAGE_2D, GL_RGB, GL_UNSIGNED_BYTE, 5, 3, 16 + 16 + 15),
                image("RGB bytes 5x3, alignment 1", Kind.TEX_IMAGE_2D, GL_RGB, GL_UNSIGNED_BYTE, 5, 3, 45, GL_UNPACK_ALIGNMENT, 1),
                image("RGB bytes 5x3, alignment 8", Kind.TEX_IMAGE_2D, GL_RGB, GL_UNSIGNED_BYTE, 5, 3, 16 + 16 + 15, GL_UNPACK_ALIGNMENT, 8),
                image("RGB bytes 5x3, row length 7", Kind.TEX_IMAGE_2D, GL_RGB, GL_UNSIGNED_BYTE, 5, 3, 24 + 24 + 15, GL_UNPACK_ROW_LENGTH, 7),
                image("luminance 3x4, alignment 2", Kind.TEX_IMAGE_2D, GL_LUMINANCE, GL_UNSIGNED_BYTE, 3, 4, 4 * 3 + 3, GL_UNPACK_ALIGNMENT, 2),
                image("RGBA floats 3x2", Kind.TEX_IMAGE_2D, GL_RGBA, GL_FLOAT, 3, 2, 48 + 48),
                image("RGB 5-6-5 3x3", Kind.TEX_IMAGE_2D, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 3, 3, 8 + 8 + 6),
                image("BGRA 8-8-8-8 reversed 3x2, alignment 8", Kind.TEX_IMAGE_2D, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 3, 2, 16 + 12, GL_UNPACK_ALIGNMENT, 8),
                image("RGBA bytes 4x2, skipping 2 pixels and a row of 6", Kind.TEX_IMAGE_2D, GL_RGBA, GL_UNSIGNED_BYTE, 4, 2, 2 * 24 + 24,
                        GL_UNPACK_ROW_LENGTH, 6, GL_UNPACK_SKIP_PIXELS, 2, GL_UNPACK_SKIP_ROWS, 1),
                image("luminance-alpha shorts 3x2, alignment 4", Kind.DRAW_PIXELS, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 3, 2, 12 + 12),
                image("bitmap 13x3 skipping 3 pixels, alignment 1", Kind.DRAW_PIXELS, GL_COLOR_INDEX, GL_BITMAP, 13, 3, 2 + 2 + 2,
                        GL_UNPACK_ALIGNMENT, 1, GL_UNPACK_SKIP_PIXELS, 3),
                image("read RGB bytes 5x3, rows padded to 4", Kind.READ_PIXELS, GL_RGB, GL_UNSIGNED_BYTE, 5, 3, 16 + 16 + 15),
                image("read RGB bytes 5x3, row length 9, skipping 2 rows", Kind.READ_PIXELS, GL_RGB, GL_UNSIGNED_BYTE, 5, 3, 4 * 28 + 15,
                        GL_UNPACK_ROW_LENGTH, 9, GL_UNPACK_SKIP_ROWS, 2),
                image("read RGBA floats 2x2, skipping a pixel", Kind.READ_PIXELS, GL_RGBA, GL_FLOAT, 2, 2, 32 + 48,
                        GL_UNPACK_SKIP_PIXELS, 1),
                volume("RGB bytes 3x2x2", GL_RGB, GL_UNSIGNED_BYTE, 3, 2, 2, 2 * 12 + 12 + 9),
                volume("RGB bytes 3x2x2, images of 3 rows, skipping an image", GL_RGB, GL_UNSIGNED_BYTE, 3, 2, 2, 12 + 9 + 2 * 3 * 12,
                        GL_UNPACK_IMAGE_HEIGHT, 3, GL_UNPACK_SKIP_IMAGES, 1));
    }

    static int packName(int unpackName) {
        return switch (unpackName) {
            case GL_UNPACK_ALIGNMENT -> GL_PACK_ALIGNMENT;
            case GL_UNPACK_ROW_LENGTH -> GL_PACK_ROW_LENGTH;
            case GL_UNPACK_SKIP_PIXELS -> GL_PACK_SKIP_PIXELS;
            case GL_UNPACK_SKIP_ROWS -> GL_PACK_SKIP_ROWS;
            case GL_UNPACK_IMAGE_HEIGHT -> GL_PACK_IMAGE_HEIGHT;
            case GL_UNPACK_SKIP_IMAGES -> GL_PACK_SKIP_IMAGES;
            default -> throw new IllegalArgumentException("no pack form of 0x" + Integer.toHexString(unpackName));
        };
    }

    static void setStore(Case c, boolean defaults) {
        for (int i = 0; i < c.store().length; i += 2) {
            int pname = c.kind().packs() ? packName(c.store()[i]) : c.store()[i];
            int value = defaults ? (c.store()[i] == GL_UNPACK_ALIGNMENT ? 4 : 0) : c.store()[i + 1];
            OpenGL.glPixelStorei(pname, value);
        }
    }

    static int errorAfter(Runnable call) {
        while (GLFixture.error() != GL_NO_ERROR) {}
        call.run();
        return GLFixture.error();
    }

    @AfterEach
    void noBufferLeftBound() {
        GLFixture.bindPixelBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        GLFixture.bindPixelBuffer(GL_PIXEL_PACK_BUFFER_ARB, 0);
    }

    @TestFactory
    Stream<DynamicTest> theArrayMustHoldWhatGLTouches() {
        return cases().map(c -> DynamicTest.dynamicTest(c.name(), () -> {
            setStore(c, false);
            try {
                int offset = c.kind().offsetBytes;
                assertEquals(GL_NO_ERROR, errorAfter(() -> c.kind().call(c, new byte[offset + c.bytes()], offset)), "exact fit");
                var refused = assertThrows(ArrayIndexOutOfBoundsException.class,
                        () -> c.kind().call(c, new byte[offset + c.bytes() - 1], offset), "a byte short");
                assertEquals("pixels: from byte " + offset + " on GL needs " + c.bytes() + " bytes, array holds "
                        + (offset + c.bytes() - 1), refused.getMessage());

                GLFixture.bindPixelBuffer(c.kind().bufferTarget, c.bytes());
                assertEquals(GL_NO_ERROR, errorAfter(() -> c.kind().call(c, null, 0)), "GL takes a buffer of the bytes");
                GLFixture.bindPixelBuffer(c.kind().bufferTarget, c.bytes() - 1);
                assertEquals(GL_INVALID_OPERATION, errorAfter(() -> c.kind().call(c, null, 0)), "GL refuses a buffer a byte short");
            } finally {
                GLFixture.bindPixelBuffer(c.kind().bufferTarget, 0);
                setStore(c, true);
            }
        }));
    }

    /** While a pixel buffer is bound, GL takes the data pointer for an offset into it: arrays are refused. */
    @Test
    void anArrayIsRefusedWhileAPixelBufferIsBound() {
        GLFixture.bindPixelBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 4096);
        var upload = assertThrows(IllegalStateException.class,
                () -> OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, new byte[16], 0));
        assertThrows(IllegalStateException.class,
                () -> OpenGL.glTexSubImage2Di(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, new int[4], 0));
        assertThrows(IllegalStateException.class,
                () -> OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, new byte[8], 0));
        GLFixture.bindPixelBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        GLFixture.bindPixelBuffer(GL_PIXEL_PACK_BUFFER_ARB, 4096);
        var readBack = assertThrows(IllegalStateException.class,
                () -> OpenGL.glReadPixelsub(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, new byte[16], 0));
        assertThrows(IllegalStateException.class,
                () -> OpenGL.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, new float[64]));
        // the upload side is free: an array goes to GL as usual
        assertDoesNotThrow(() -> OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, new byte[16], 0));
        assertAll(
                () -> assertTrue(upload.getMessage().startsWith("pixels: a pixel unpack buffer is bound"), upload.getMessage()),
                () -> assertTrue(readBack.getMessage().startsWith("pixels: a pixel pack buffer is bound"), readBack.getMessage()),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
    }

    /** A null array: storage for the image uploads, offset 0 of a bound buffer, refused otherwise. */
    @Test
    void nullArraysStandForNoDataOrABufferOffsetOfZero() {
        assertEquals(GL_NO_ERROR, errorAfter(() -> OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 7)));
        assertAll(
                () -> assertEquals(8, OpenGL.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH)),
                () -> assertEquals("pixels", assertThrows(NullPointerException.class,
                        () -> OpenGL.glTexSubImage2Dub(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, null, 0)).getMessage()),
                () -> assertThrows(NullPointerException.class, () -> OpenGL.glReadPixelsi(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, null, 0)),
                () -> assertThrows(NullPointerException.class, () -> OpenGL.glDrawPixelsub(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, null, 0)),
                () -> assertThrows(NullPointerException.class, () -> OpenGL.glGetTexImageub(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0)),
                () -> assertEquals("data", assertThrows(NullPointerException.class,
                        () -> OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, null, 0)).getMessage()));
        // an image size of 0 looks at nothing: GL gets a null pointer
        assertDoesNotThrow(() -> OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 0, null, 9));
        while (GLFixture.error() != GL_NO_ERROR) {}
        // with a buffer bound, null reads from its start
        byte[] red = {(byte) 0xFF, 0, 0, (byte) 0xFF};
        OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red, 0);
        GLFixture.bindPixelBuffer(GL_PIXEL_PACK_BUFFER_ARB, 64);
        OpenGL.glGetTexImageub(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
        byte[] packed = GLFixture.bufferBytes(GL_PIXEL_PACK_BUFFER_ARB, 4);
        assertAll(
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()),
                () -> assertEquals(java.util.Arrays.toString(red), java.util.Arrays.toString(packed)));
    }

    @Test
    void compressedDataAndUnknownFormatsAreChecked() {
        var compressed = assertThrows(ArrayIndexOutOfBoundsException.class,
                () -> OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, new byte[10], 3));
        assertDoesNotThrow(() -> OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, new byte[11], 3));
        var unknown = assertThrows(IllegalArgumentException.class,
                () -> OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, 0x1234, GL_UNSIGNED_BYTE, new byte[64], 0));
        assertAll(
                () -> assertEquals("data: from byte 3 on GL needs 8 bytes, array holds 10", compressed.getMessage()),
                () -> assertTrue(unknown.getMessage().startsWith("format 0x1234 with type 0x1401"), unknown.getMessage()));
        while (GLFixture.error() != GL_NO_ERROR) {}
    }
}
