package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;
import static tavik.OpenGL.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Pixels through the image natives and back. Uploads are laid out in the array the way the
 * pixel-storage state says GL reads them (rows of the row length padded to the alignment, the
 * skipped pixels and rows before them, from the native's offset on), every byte GL must not
 * read set to {@link #POISON}; what the texture then holds is read directly. Read-backs go
 * into arrays filled with {@link #UNTOUCHED}: each pixel must land where the pack state puts
 * it and every other byte keep its fill. An offset counted in the wrong unit, a stride or a
 * type mixed up, shows as a texel of poison, a shifted image or a byte written where none
 * belongs.
 *
 * <p>Colours are 0xRRGGBBAA, a different one for every pixel, no two channels alike; formats
 * without alpha read back with alpha 0xFF. Float pixels carry the byte value over 255.
 */
class ImageRoundTripTest extends OnLayerContext {
    static final int SIZE = LayerContext.SIZE;
    static final ByteOrder NATIVE = ByteOrder.nativeOrder();
    /** The bytes of a source GL must not read. */
    static final byte POISON = (byte) 0xEE;
    /** The fill of a destination: the bytes GL must not write keep it. */
    static final byte UNTOUCHED = 0x5A;
    /** Texels a sub-image leaves alone. */
    static final int BASE = 0x31425364;
    static final int BACKGROUND = 0x0A141EFF;

    /** The colour of pixel (x, y) of image z. */
    static int colour(int x, int y, int z) {
        int r = (0x10 + 0x13 * x + 0x05 * z) & 0xFF;
        int g = (0x20 + 0x0B * y + 0x31 * z) & 0xFF;
        int b = (0xC0 - 0x07 * x - 0x03 * y) & 0xFF;
        int a = (0x40 + 0x09 * x + 0x11 * y + 0x21 * z) & 0xFF;
        return r << 24 | g << 16 | b << 8 | a;
    }

    interface Colours {
        int at(int x, int y, int z);
    }

    // ---- how pixels sit in client memory

    /** A format and type with how one pixel is written and read in native byte order. */
    enum Layout {
        RGBA_BYTES(GL_RGBA, GL_UNSIGNED_BYTE, 4, true),
        RGB_BYTES(GL_RGB, GL_UNSIGNED_BYTE, 3, false),
        /** One int per pixel, 0xRRGGBBAA. */
        RGBA_8888(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 4, true),
        RGB_FLOATS(GL_RGB, GL_FLOAT, 12, false),
        RGBA_FLOATS(GL_RGBA, GL_FLOAT, 16, true);

        final int format, type, pixelBytes;
        final boolean alpha;

        Layout(int format, int type, int pixelBytes, boolean alpha) {
            this.format = format;
            this.type = type;
            this.pixelBytes = pixelBytes;
            this.alpha = alpha;
        }

        int channels() {
            return alpha ? 4 : 3;
        }

        void put(ByteBuffer to, int at, int rgba) {
            switch (this) {
                case RGBA_8888 -> to.putInt(at, rgba);
                case RGBA_BYTES, RGB_BYTES -> {
                    for (int i = 0; i < channels(); i++) to.put(at + i, (byte) (rgba >>> (24 - 8 * i)));
                }
                case RGB_FLOATS, RGBA_FLOATS -> {
                    for (int i = 0; i < channels(); i++) to.putFloat(at + 4 * i, ((rgba >>> (24 - 8 * i)) & 0xFF) / 255f);
                }
            }
        }

        int get(ByteBuffer from, int at) {
            if (this == RGBA_8888) return from.getInt(at);
            int rgba = alpha ? 0 : 0xFF;
            for (int i = 0; i < channels(); i++) {
                int value = this == RGB_BYTES || this == RGBA_BYTES ? from.get(at + i) & 0xFF
                                                                     : Math.round(from.getFloat(at + 4 * i) * 255) & 0xFF;
                rgba |= value << (24 - 8 * i);
            }
            return rgba;
        }

        /** A colour as it comes back through this layout. */
        int seen(int rgba) {
            return alpha ? rgba : rgba | 0xFF;
        }
    }

    /** The pixel-storage state of one direction. */
    record Store(int rowLength, int alignment, int skipPixels, int skipRows, int imageHeight, int skipImages) {
        static final Store DEFAULT = new Store(0, 4, 0, 0, 0, 0);

        Store rowLength(int v) { return new Store(v, alignment, skipPixels, skipRows, imageHeight, skipImages); }
        Store alignment(int v) { return new Store(rowLength, v, skipPixels, skipRows, imageHeight, skipImages); }
        Store skipPixels(int v) { return new Store(rowLength, alignment, v, skipRows, imageHeight, skipImages); }
        Store skipRows(int v) { return new Store(rowLength, alignment, skipPixels, v, imageHeight, skipImages); }
        Store imageHeight(int v) { return new Store(rowLength, alignment, skipPixels, skipRows, v, skipImages); }
        Store skipImages(int v) { return new Store(rowLength, alignment, skipPixels, skipRows, imageHeight, v); }

        void apply(boolean pack) {
            glPixelStorei(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, rowLength);
            glPixelStorei(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, alignment);
            glPixelStorei(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, skipPixels);
            glPixelStorei(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, skipRows);
            glPixelStorei(pack ? GL_PACK_IMAGE_HEIGHT : GL_UNPACK_IMAGE_HEIGHT, imageHeight);
            glPixelStorei(pack ? GL_PACK_SKIP_IMAGES : GL_UNPACK_SKIP_IMAGES, skipImages);
        }

        /** Where pixel (x, y) of image z of a width x height image starts, in bytes from GL's pointer. */
        int at(int x, int y, int z, int width, int height, int pixelBytes) {
            int rowBytes = (rowLength > 0 ? rowLength : width) * pixelBytes;
            rowBytes = (rowBytes + alignment - 1) / alignment * alignment;
            int rows = imageHeight > 0 ? imageHeight : height;
            return ((skipImages + z) * rows + skipRows + y) * rowBytes + (skipPixels + x) * pixelBytes;
        }
    }

    /** Client memory in native byte order, handed to the natives as a byte[], int[] or float[]. */
    static final class Client {
        final byte[] raw;

        /** Room for a width x height x depth image at offsetBytes, plus an element, all `fill`. */
        Client(Layout layout, Store store, int offsetBytes, int width, int height, int depth, int elementBytes, byte fill) {
            int end = offsetBytes + store.at(width - 1, height - 1, depth - 1, width, height, layout.pixelBytes) + layout.pixelBytes;
            raw = new byte[(end + elementBytes - 1) / elementBytes * elementBytes + elementBytes];
            Arrays.fill(raw, fill);
        }

        ByteBuffer buffer() {
            return ByteBuffer.wrap(raw).order(NATIVE);
        }

        int[] ints() {
            int[] values = new int[raw.length / 4];
            buffer().asIntBuffer().get(values);
            return values;
        }

        float[] floats() {
            float[] values = new float[raw.length / 4];
            buffer().asFloatBuffer().get(values);
            return values;
        }

        void take(int[] values) {
            buffer().asIntBuffer().put(values);
        }

        void take(float[] values) {
            buffer().asFloatBuffer().put(values);
        }

        /** Writes every pixel where the store puts it, from offsetBytes on. */
        Client draw(Layout layout, Store store, int offsetBytes, int width, int height, int depth, Colours colours) {
            ByteBuffer to = buffer();
            for (int z = 0; z < depth; z++)
                for (int y = 0; y < height; y++)
                    for (int x = 0; x < width; x++)
                        layout.put(to, offsetBytes + store.at(x, y, z, width, height, layout.pixelBytes), colours.at(x, y, z));
            return this;
        }

        /** Every pixel where the store puts it, every other byte still `fill`. */
        void assertHolds(String what, Layout layout, Store store, int offsetBytes, int width, int height, int depth,
                         Colours colours, byte fill) {
            ByteBuffer from = buffer();
            boolean[] pixel = new boolean[raw.length];
            List<String> wrong = new ArrayList<>();
            for (int z = 0; z < depth; z++)
                for (int y = 0; y < height; y++)
                    for (int x = 0; x < width; x++) {
                        int at = offsetBytes + store.at(x, y, z, width, height, layout.pixelBytes);
                        Arrays.fill(pixel, at, at + layout.pixelBytes, true);
                        int expected = layout.seen(colours.at(x, y, z)), actual = layout.get(from, at);
                        if (actual != expected)
                            wrong.add(String.format("pixel (%d, %d, %d) at byte %d: %08X, expected %08X", x, y, z, at, actual, expected));
                    }
            for (int i = 0; i < raw.length; i++)
                if (!pixel[i] && raw[i] != fill) wrong.add(String.format("byte %d outside the image: %02X", i, raw[i] & 0xFF));
            if (!wrong.isEmpty())
                fail(what + ": " + wrong.size() + " wrong, first " + String.join("; ", wrong.subList(0, Math.min(4, wrong.size()))));
        }
    }

    static String hexes(int[] values) {
        return Arrays.toString(Arrays.stream(values).mapToObj(v -> String.format("%08X", v)).toArray());
    }

    /** The texels a level should hold, rows from the bottom, as GLFixture.texels gives them. */
    static int[] expectedTexels(int width, int height, int depth, Colours colours) {
        int[] texels = new int[width * height * depth];
        for (int z = 0; z < depth; z++)
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++) texels[(z * height + y) * width + x] = colours.at(x, y, z);
        return texels;
    }

    static void assertLevel(String what, int target, int level, int[] expected) {
        assertEquals(hexes(expected), hexes(GLFixture.texels(target, level)), what);
    }

    // ---- per test: a texture, the pixel-storage state at its defaults, no GL error left

    int texture;

    static int newTexture(int target) {
        int[] names = new int[1];
        glGenTextures(1, names, 0);
        glBindTexture(target, names[0]);
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return names[0];
    }

    @BeforeEach
    void start() {
        while (GLFixture.error() != GL_NO_ERROR) {}
    }

    @AfterEach
    void end() {
        int error = GLFixture.error();
        Store.DEFAULT.apply(false);
        Store.DEFAULT.apply(true);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glDisable(GL_TEXTURE_2D);
        for (int target : new int[] {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D}) glBindTexture(target, 0);
        if (texture != 0) glDeleteTextures(1, new int[] {texture}, 0);
        texture = 0;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, SIZE, SIZE);
        while (GLFixture.error() != GL_NO_ERROR) {}
        assertEquals(GL_NO_ERROR, error, "GL error left by the test");
    }

    static int canvas;

    /** The RGBA8 canvas bound and cleared to BACKGROUND. */
    static void drawOnCanvas() {
        if (canvas == 0) canvas = GLFixture.canvas(SIZE, SIZE);
        else GLFixture.bindFramebuffer(canvas);
        glClearColor(0x0A / 255f, 0x14 / 255f, 0x1E / 255f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // ---- uploads, seen in the texture

    /** The level the uploads and read-backs use: one that a level dropped on the way is not. */
    static final int LEVEL = 1;
    /** Where the sub-image uploads put their image in a texture of BASE texels. */
    static final int SUB_X = 3, SUB_Y = 1;

    enum Upload {
        TEX_IMAGE_UB(1), TEX_IMAGE_I(4), TEX_IMAGE_F(4), SUB_IMAGE_UB(1), SUB_IMAGE_I(4), SUB_IMAGE_F(4);

        final int elementBytes;

        Upload(int elementBytes) {
            this.elementBytes = elementBytes;
        }

        boolean sub() {
            return ordinal() >= SUB_IMAGE_UB.ordinal();
        }

        void call(Layout l, int width, int height, Client source, int offset) {
            int f = l.format, t = l.type;
            switch (this) {
                case TEX_IMAGE_UB -> glTexImage2Dub(GL_TEXTURE_2D, LEVEL, GL_RGBA8, width, height, 0, f, t, source.raw, offset);
                case TEX_IMAGE_I -> glTexImage2Di(GL_TEXTURE_2D, LEVEL, GL_RGBA8, width, height, 0, f, t, source.ints(), offset);
                case TEX_IMAGE_F -> glTexImage2Df(GL_TEXTURE_2D, LEVEL, GL_RGBA8, width, height, 0, f, t, source.floats(), offset);
                case SUB_IMAGE_UB -> glTexSubImage2Dub(GL_TEXTURE_2D, LEVEL, SUB_X, SUB_Y, width, height, f, t, source.raw, offset);
                case SUB_IMAGE_I -> glTexSubImage2Di(GL_TEXTURE_2D, LEVEL, SUB_X, SUB_Y, width, height, f, t, source.ints(), offset);
                case SUB_IMAGE_F -> glTexSubImage2Df(GL_TEXTURE_2D, LEVEL, SUB_X, SUB_Y, width, height, f, t, source.floats(), offset);
            }
        }
    }

    /** An upload: the native, the layout, the image, the array offset (in elements), the unpack state. */
    record UploadCase(String name, Upload upload, Layout layout, int width, int height, int offset, Store store) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<UploadCase> uploads() {
        Store d = Store.DEFAULT;
        return Stream.of(
                new UploadCase("glTexImage2Dub RGBA 4x3 at 5", Upload.TEX_IMAGE_UB, Layout.RGBA_BYTES, 4, 3, 5, d),
                new UploadCase("glTexImage2Dub RGB 5x3 at 2, row length 7 padded to 4", Upload.TEX_IMAGE_UB, Layout.RGB_BYTES, 5, 3, 2,
                        d.rowLength(7)),
                new UploadCase("glTexImage2Dub RGB 5x4 at 3, alignment 1, row length 8, skipping 2 pixels and a row",
                        Upload.TEX_IMAGE_UB, Layout.RGB_BYTES, 5, 4, 3, d.alignment(1).rowLength(8).skipPixels(2).skipRows(1)),
                new UploadCase("glTexImage2Di 8-8-8-8 3x4 at 3, row length 5, skipping a pixel and 2 rows", Upload.TEX_IMAGE_I,
                        Layout.RGBA_8888, 3, 4, 3, d.rowLength(5).skipPixels(1).skipRows(2)),
                new UploadCase("glTexImage2Di RGB bytes 5x2 at 1, alignment 8", Upload.TEX_IMAGE_I, Layout.RGB_BYTES, 5, 2, 1,
                        d.alignment(8)),
                new UploadCase("glTexImage2Df RGB 3x3 at 5, alignment 8", Upload.TEX_IMAGE_F, Layout.RGB_FLOATS, 3, 3, 5, d.alignment(8)),
                new UploadCase("glTexImage2Df RGBA 2x3 at 7, row length 4, skipping a row", Upload.TEX_IMAGE_F, Layout.RGBA_FLOATS, 2, 3, 7,
                        d.rowLength(4).skipRows(1)),
                new UploadCase("glTexSubImage2Dub RGB 3x2 at 4, alignment 2, row length 5, skipping a pixel", Upload.SUB_IMAGE_UB,
                        Layout.RGB_BYTES, 3, 2, 4, d.alignment(2).rowLength(5).skipPixels(1)),
                new UploadCase("glTexSubImage2Di 8-8-8-8 4x2 at 2, row length 6, skipping a row", Upload.SUB_IMAGE_I, Layout.RGBA_8888,
                        4, 2, 2, d.rowLength(6).skipRows(1)),
                new UploadCase("glTexSubImage2Df RGB 3x2 at 3, alignment 8, skipping 2 pixels", Upload.SUB_IMAGE_F, Layout.RGB_FLOATS,
                        3, 2, 3, d.alignment(8).skipPixels(2)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("uploads")
    void uploadsLandInTheTexture(UploadCase c) {
        texture = newTexture(GL_TEXTURE_2D);
        int offsetBytes = c.offset() * c.upload().elementBytes;
        Client source = new Client(c.layout(), c.store(), offsetBytes, c.width(), c.height(), 1, c.upload().elementBytes, POISON)
                .draw(c.layout(), c.store(), offsetBytes, c.width(), c.height(), 1, ImageRoundTripTest::colour);
        int levelWidth = c.width(), levelHeight = c.height();
        Colours expected = (x, y, z) -> c.layout().seen(colour(x, y, z));
        if (c.upload().sub()) {
            levelWidth += SUB_X + 2;
            levelHeight += SUB_Y + 3;
            int[] base = new int[levelWidth * levelHeight];
            Arrays.fill(base, BASE);
            GLFixture.texImage2D(GL_TEXTURE_2D, LEVEL, GL_RGBA8, levelWidth, levelHeight, base);
            expected = (x, y, z) -> x >= SUB_X && x < SUB_X + c.width() && y >= SUB_Y && y < SUB_Y + c.height()
                    ? c.layout().seen(colour(x - SUB_X, y - SUB_Y, 0)) : BASE;
        }
        c.store().apply(false);
        c.upload().call(c.layout(), c.width(), c.height(), source, c.offset());
        Store.DEFAULT.apply(false);
        assertEquals(GL_NO_ERROR, GLFixture.error());
        assertLevel(c.name(), GL_TEXTURE_2D, LEVEL, expectedTexels(levelWidth, levelHeight, 1, expected));
    }

    // ---- read-backs: the texture's level, and the texture drawn and read from the canvas

    /** The texture read back: its level set directly to colour(x, y, 0). */
    static final int TEXTURE_WIDTH = 7, TEXTURE_HEIGHT = 5;
    /** Where the texture is drawn on the canvas, and the rectangle glReadPixels reads of it. */
    static final int VIEW_X = 5, VIEW_Y = 9, READ_X = 6, READ_Y = 11, READ_WIDTH = 5, READ_HEIGHT = 3;

    enum ReadBack {
        GET_TEX_IMAGE_UB(1), GET_TEX_IMAGE_I(4), GET_TEX_IMAGE_F(4), READ_PIXELS_UB(1), READ_PIXELS_I(4);

        final int elementBytes;

        ReadBack(int elementBytes) {
            this.elementBytes = elementBytes;
        }

        boolean readsPixels() {
            return this == READ_PIXELS_UB || this == READ_PIXELS_I;
        }

        void call(Layout l, Client into, int offset) {
            int f = l.format, t = l.type;
            switch (this) {
                case GET_TEX_IMAGE_UB -> glGetTexImageub(GL_TEXTURE_2D, LEVEL, f, t, into.raw, offset);
                case GET_TEX_IMAGE_I -> {
                    int[] values = into.ints();
                    glGetTexImagei(GL_TEXTURE_2D, LEVEL, f, t, values, offset);
                    into.take(values);
                }
                case GET_TEX_IMAGE_F -> {
                    float[] values = into.floats();
                    glGetTexImage(GL_TEXTURE_2D, LEVEL, f, t, values);
                    into.take(values);
                }
                case READ_PIXELS_UB -> glReadPixelsub(READ_X, READ_Y, READ_WIDTH, READ_HEIGHT, f, t, into.raw, offset);
                case READ_PIXELS_I -> {
                    int[] values = into.ints();
                    glReadPixelsi(READ_X, READ_Y, READ_WIDTH, READ_HEIGHT, f, t, values, offset);
                    into.take(values);
                }
            }
        }
    }

    record ReadCase(String name, ReadBack readBack, Layout layout, int offset, Store store) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<ReadCase> readBacks() {
        Store d = Store.DEFAULT;
        return Stream.of(
                new ReadCase("glGetTexImageub RGBA at 3", ReadBack.GET_TEX_IMAGE_UB, Layout.RGBA_BYTES, 3, d),
                new ReadCase("glGetTexImageub RGB at 1, alignment 8, row length 9, skipping 2 pixels and a row",
                        ReadBack.GET_TEX_IMAGE_UB, Layout.RGB_BYTES, 1, d.alignment(8).rowLength(9).skipPixels(2).skipRows(1)),
                new ReadCase("glGetTexImagei 8-8-8-8 at 2, row length 10, skipping 2 rows", ReadBack.GET_TEX_IMAGE_I, Layout.RGBA_8888, 2,
                        d.rowLength(10).skipRows(2)),
                new ReadCase("glGetTexImagei RGB bytes at 3, alignment 1, skipping a pixel", ReadBack.GET_TEX_IMAGE_I, Layout.RGB_BYTES, 3,
                        d.alignment(1).skipPixels(1)),
                new ReadCase("glGetTexImage RGBA floats", ReadBack.GET_TEX_IMAGE_F, Layout.RGBA_FLOATS, 0, d),
                new ReadCase("glGetTexImage RGB floats, alignment 8, row length 8, skipping a pixel", ReadBack.GET_TEX_IMAGE_F,
                        Layout.RGB_FLOATS, 0, d.alignment(8).rowLength(8).skipPixels(1)),
                new ReadCase("glReadPixelsub RGB at 6, row length 6 padded to 4, skipping a pixel and a row", ReadBack.READ_PIXELS_UB,
                        Layout.RGB_BYTES, 6, d.rowLength(6).skipPixels(1).skipRows(1)),
                new ReadCase("glReadPixelsub RGBA at 1", ReadBack.READ_PIXELS_UB, Layout.RGBA_BYTES, 1, d),
                new ReadCase("glReadPixelsi 8-8-8-8 at 4, row length 7, skipping 2 pixels", ReadBack.READ_PIXELS_I, Layout.RGBA_8888, 4,
                        d.rowLength(7).skipPixels(2)),
                new ReadCase("glReadPixelsi RGB floats at 2, alignment 8", ReadBack.READ_PIXELS_I, Layout.RGB_FLOATS, 2, d.alignment(8)));
    }

    /** A quad filling the viewport with the bound 2D texture, its texels unchanged. */
    static void drawTexture() {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("readBacks")
    void readBacksLandInTheArray(ReadCase c) {
        texture = newTexture(GL_TEXTURE_2D);
        // level 0 twice the size and all BASE; drawing samples level 1
        int[] base = new int[4 * TEXTURE_WIDTH * TEXTURE_HEIGHT];
        Arrays.fill(base, BASE);
        GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2 * TEXTURE_WIDTH, 2 * TEXTURE_HEIGHT, base);
        GLFixture.texImage2D(GL_TEXTURE_2D, LEVEL, GL_RGBA8, TEXTURE_WIDTH, TEXTURE_HEIGHT,
                expectedTexels(TEXTURE_WIDTH, TEXTURE_HEIGHT, 1, ImageRoundTripTest::colour));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, LEVEL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LEVEL);
        int width = TEXTURE_WIDTH, height = TEXTURE_HEIGHT;
        Colours expected = ImageRoundTripTest::colour;
        if (c.readBack().readsPixels()) {
            drawOnCanvas();
            glViewport(VIEW_X, VIEW_Y, TEXTURE_WIDTH, TEXTURE_HEIGHT);
            drawTexture();
            width = READ_WIDTH;
            height = READ_HEIGHT;
            expected = (x, y, z) -> colour(x + READ_X - VIEW_X, y + READ_Y - VIEW_Y, 0);
        }
        int offsetBytes = c.offset() * c.readBack().elementBytes;
        Client into = new Client(c.layout(), c.store(), offsetBytes, width, height, 1, c.readBack().elementBytes, UNTOUCHED);
        c.store().apply(true);
        c.readBack().call(c.layout(), into, c.offset());
        Store.DEFAULT.apply(true);
        assertEquals(GL_NO_ERROR, GLFixture.error());
        into.assertHolds(c.name(), c.layout(), c.store(), offsetBytes, width, height, 1, expected, UNTOUCHED);
    }

    // ---- one and three dimensions

    @Test
    void oneDimensionalTexturesBothWays() {
        texture = newTexture(GL_TEXTURE_1D);
        Store unpack = Store.DEFAULT.skipPixels(2).rowLength(11);
        Client source = new Client(Layout.RGB_BYTES, unpack, 3, 6, 1, 1, 1, POISON)
                .draw(Layout.RGB_BYTES, unpack, 3, 6, 1, 1, ImageRoundTripTest::colour);
        unpack.apply(false);
        glTexImage1Dub(GL_TEXTURE_1D, LEVEL, GL_RGBA8, 6, 0, GL_RGB, GL_UNSIGNED_BYTE, source.raw, 3);
        Store.DEFAULT.apply(false);
        assertLevel("the 1D level", GL_TEXTURE_1D, LEVEL, expectedTexels(6, 1, 1, (x, y, z) -> colour(x, y, z) | 0xFF));

        Store pack = Store.DEFAULT.skipPixels(1);
        Client into = new Client(Layout.RGBA_BYTES, pack, 2, 6, 1, 1, 1, UNTOUCHED);
        pack.apply(true);
        glGetTexImageub(GL_TEXTURE_1D, LEVEL, GL_RGBA, GL_UNSIGNED_BYTE, into.raw, 2);
        Store.DEFAULT.apply(true);
        into.assertHolds("the 1D level read back", Layout.RGBA_BYTES, pack, 2, 6, 1, 1, (x, y, z) -> colour(x, y, z) | 0xFF, UNTOUCHED);
    }

    /** glTexImage3Dub counts its offset in 4-byte units: 3 is byte 12. */
    @Test
    void threeDimensionalTexturesBothWays() {
        texture = newTexture(GL_TEXTURE_3D);
        int width = 3, height = 2, depth = 3;
        Store unpack = Store.DEFAULT.rowLength(4).imageHeight(3).skipImages(1).skipRows(1);
        Client source = new Client(Layout.RGBA_BYTES, unpack, 12, width, height, depth, 4, POISON)
                .draw(Layout.RGBA_BYTES, unpack, 12, width, height, depth, ImageRoundTripTest::colour);
        unpack.apply(false);
        glTexImage3Dub(GL_TEXTURE_3D, LEVEL, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE, source.raw, 3);
        Store.DEFAULT.apply(false);
        assertEquals(GL_NO_ERROR, GLFixture.error());
        assertLevel("the 3D level", GL_TEXTURE_3D, LEVEL, expectedTexels(width, height, depth, ImageRoundTripTest::colour));

        Store pack = Store.DEFAULT.alignment(8).imageHeight(4).skipImages(1).skipRows(1).skipPixels(1);
        Client into = new Client(Layout.RGB_BYTES, pack, 5, width, height, depth, 1, UNTOUCHED);
        pack.apply(true);
        glGetTexImageub(GL_TEXTURE_3D, LEVEL, GL_RGB, GL_UNSIGNED_BYTE, into.raw, 5);
        Store.DEFAULT.apply(true);
        into.assertHolds("the 3D level read back", Layout.RGB_BYTES, pack, 5, width, height, depth, ImageRoundTripTest::colour, UNTOUCHED);
    }

    // ---- pixel rectangles drawn

    record DrawCase(String name, boolean ints, Layout layout, int x, int y, int width, int height, int offset, Store store) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<DrawCase> drawings() {
        Store d = Store.DEFAULT;
        return Stream.of(
                new DrawCase("glDrawPixelsub RGB 5x3 at 5, row length 7 padded to 4, skipping a pixel and 2 rows", false,
                        Layout.RGB_BYTES, 11, 4, 5, 3, 5, d.rowLength(7).skipPixels(1).skipRows(2)),
                new DrawCase("glDrawPixelsub RGBA 3x4 at 2, alignment 8", false, Layout.RGBA_BYTES, 20, 13, 3, 4, 2, d.alignment(8)),
                new DrawCase("glDrawPixelsi 8-8-8-8 4x3 at 3, row length 6, skipping a row", true, Layout.RGBA_8888, 3, 22, 4, 3, 3,
                        d.rowLength(6).skipRows(1)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("drawings")
    void drawnPixelsLandOnTheCanvas(DrawCase c) {
        drawOnCanvas();
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, SIZE, 0, SIZE, -1, 1);
        glRasterPos2i(c.x(), c.y());
        int elementBytes = c.ints() ? 4 : 1;
        int offsetBytes = c.offset() * elementBytes;
        Client source = new Client(c.layout(), c.store(), offsetBytes, c.width(), c.height(), 1, elementBytes, POISON)
                .draw(c.layout(), c.store(), offsetBytes, c.width(), c.height(), 1, ImageRoundTripTest::colour);
        c.store().apply(false);
        if (c.ints()) glDrawPixelsi(c.width(), c.height(), c.layout().format, c.layout().type, source.ints(), c.offset());
        else glDrawPixelsub(c.width(), c.height(), c.layout().format, c.layout().type, source.raw, c.offset());
        Store.DEFAULT.apply(false);
        assertEquals(GL_NO_ERROR, GLFixture.error());
        List<String> wrong = new ArrayList<>();
        for (int y = c.y() - 1; y <= c.y() + c.height(); y++)
            for (int x = c.x() - 1; x <= c.x() + c.width(); x++) {
                boolean inside = x >= c.x() && x < c.x() + c.width() && y >= c.y() && y < c.y() + c.height();
                int expected = inside ? c.layout().seen(colour(x - c.x(), y - c.y(), 0)) : BACKGROUND;
                int actual = GLFixture.pixel(x, y);
                if (actual != expected) wrong.add(String.format("(%d, %d): %08X, expected %08X", x, y, actual, expected));
            }
        assertTrue(wrong.isEmpty(), wrong.size() + " pixels wrong, first " + wrong.subList(0, Math.min(4, wrong.size())));
    }

    // ---- pixels through buffer objects

    /** Pixels put in an unpack buffer through glBufferDataARBub, uploaded from it, read back into a pack buffer. */
    @Test
    void pixelsThroughBufferObjects() {
        texture = newTexture(GL_TEXTURE_2D);
        int[] buffers = new int[2];
        glGenBuffersARB(2, buffers, 0);
        Store unpack = Store.DEFAULT.alignment(1);
        Client source = new Client(Layout.RGB_BYTES, unpack, 6, 4, 3, 1, 1, POISON)
                .draw(Layout.RGB_BYTES, unpack, 6, 4, 3, 1, ImageRoundTripTest::colour);
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, buffers[0]);
        glBufferDataARBub(GL_PIXEL_UNPACK_BUFFER_ARB, 4 * 3 * 3, source.raw, 6, GL_STREAM_DRAW_ARB);
        unpack.apply(false);
        glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, null, 0);
        Store.DEFAULT.apply(false);
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        assertLevel("uploaded from the buffer", GL_TEXTURE_2D, 0, expectedTexels(4, 3, 1, (x, y, z) -> colour(x, y, z) | 0xFF));

        glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, buffers[1]);
        glBufferDataARBub(GL_PIXEL_PACK_BUFFER_ARB, 4 * 3 * 4, null, 0, GL_STREAM_READ_ARB);
        glGetTexImageub(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
        long mapped = glMapBufferARB(GL_PIXEL_PACK_BUFFER_ARB, GL_READ_ONLY_ARB);
        byte[] packed = mapped == 0 ? new byte[0] : GLFixture.getBytes(mapped, 4 * 3 * 4);
        glUnmapBufferARB(GL_PIXEL_PACK_BUFFER_ARB);
        glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
        glDeleteBuffersARB(2, buffers, 0);
        assertTrue(mapped != 0, "glMapBufferARB");
        Client into = new Client(Layout.RGBA_BYTES, Store.DEFAULT, 0, 4, 3, 1, 1, UNTOUCHED);
        System.arraycopy(packed, 0, into.raw, 0, packed.length);
        into.assertHolds("read back into the buffer", Layout.RGBA_BYTES, Store.DEFAULT, 0, 4, 3, 1, (x, y, z) -> colour(x, y, z) | 0xFF,
                UNTOUCHED);
    }

    // ---- compressed images

    /** A 4x4 DXT1 block: two RGB 5-6-5 colours and, per texel, 0 for the first or 1 for the second. */
    static byte[] dxt1Block(int colour0, int colour1, int mask) {
        int indices = 0;
        for (int texel = 0; texel < 16; texel++) indices |= ((mask >>> texel) & 1) << (2 * texel);
        return ByteBuffer.allocate(8).order(ByteOrder.LITTLE_ENDIAN).putShort((short) colour0).putShort((short) colour1)
                .putInt(indices).array();
    }

    /** The 5-6-5 colours of the blocks (the first above the second, so GL decodes four-colour blocks), as GL expands them. */
    static final int[][] DXT1_COLOURS = {{0xF800, 0x001F, 0xFF0000FF, 0x0000FFFF}, {0xFFE0, 0x07FF, 0xFFFF00FF, 0x00FFFFFF}};
    static final int[] DXT1_MASKS = {0x1235, 0xC6A1};

    @Test
    void compressedImagesFromAnOffset() {
        int[] count = new int[1];
        glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, count, 0);
        int[] formats = new int[count[0] + 2];
        glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats, 1);
        assertTrue(IntStream.of(formats).anyMatch(f -> f == GL_COMPRESSED_RGB_S3TC_DXT1_EXT),
                "the driver offers DXT1: " + Arrays.toString(Arrays.stream(formats).mapToObj(Integer::toHexString).toArray()));

        texture = newTexture(GL_TEXTURE_2D);
        byte[] data = new byte[5 + 16 + 3];
        Arrays.fill(data, POISON);
        for (int block = 0; block < 2; block++)
            System.arraycopy(dxt1Block(DXT1_COLOURS[block][0], DXT1_COLOURS[block][1], DXT1_MASKS[block]), 0, data, 5 + 8 * block, 8);
        glCompressedTexImage2Dub(GL_TEXTURE_2D, LEVEL, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 4, 0, 16, data, 5);
        assertEquals(GL_NO_ERROR, GLFixture.error());
        int[] expected = new int[8 * 4];
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 8; x++) {
                int block = x / 4, texel = 4 * y + x % 4;
                expected[8 * y + x] = DXT1_COLOURS[block][2 + ((DXT1_MASKS[block] >>> texel) & 1)];
            }
        assertAll(
                () -> assertEquals(1, glGetTexLevelParameteriv(GL_TEXTURE_2D, LEVEL, GL_TEXTURE_COMPRESSED)),
                () -> assertEquals(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, glGetTexLevelParameteriv(GL_TEXTURE_2D, LEVEL, GL_TEXTURE_INTERNAL_FORMAT)),
                () -> assertEquals(16, glGetTexLevelParameteriv(GL_TEXTURE_2D, LEVEL, GL_TEXTURE_COMPRESSED_IMAGE_SIZE)),
                () -> assertLevel("decoded", GL_TEXTURE_2D, LEVEL, expected));
    }

    /** An image size of 0 hands GL a null pointer: the array and its offset are not looked at. */
    @Test
    void anEmptyCompressedImageLooksAtNoArray() {
        texture = newTexture(GL_TEXTURE_2D);
        assertDoesNotThrow(() -> glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, 0, 0, new byte[2], 9));
        assertDoesNotThrow(() -> glCompressedTexImage2Dub(GL_TEXTURE_2D, 1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, 0, 0, null, -4));
        assertEquals(GL_NO_ERROR, GLFixture.error());
    }

    // ---- buffer-object contents

    static byte[] bytes(int first, int count) {
        byte[] bytes = new byte[count];
        for (int i = 0; i < count; i++) bytes[i] = (byte) (first + 29 * i);
        return bytes;
    }

    static byte[] range(byte[] bytes, int from, int count) {
        return Arrays.copyOfRange(bytes, from, from + count);
    }

    @Test
    void bufferContentsFromArrays() {
        int[] buffer = new int[1];
        glGenBuffersARB(1, buffer, 0);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer[0]);
        byte[] data = bytes(0x11, 16), patch = bytes(0x83, 9);
        glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 10, data, 3, GL_STREAM_DRAW_ARB);
        int size = GLFixture.bufferSize(GL_ARRAY_BUFFER_ARB), usage = GLFixture.bufferParameter(GL_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE);
        byte[] filled = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 10);
        glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 4, 5, patch, 2);
        byte[] patched = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 10);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glDeleteBuffersARB(1, buffer, 0);
        byte[] expected = range(data, 3, 10);
        System.arraycopy(patch, 2, expected, 4, 5);
        assertAll(
                () -> assertEquals(10, size),
                () -> assertEquals(GL_STREAM_DRAW_ARB, usage),
                () -> assertEquals(Arrays.toString(range(data, 3, 10)), Arrays.toString(filled)),
                () -> assertEquals(Arrays.toString(expected), Arrays.toString(patched)));
    }

    @Test
    void bufferContentsFromNativeMemory() {
        int[] buffer = new int[1];
        glGenBuffersARB(1, buffer, 0);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer[0]);
        byte[] data = bytes(0x27, 12), patch = bytes(0xB1, 4);
        long memory = GLFixture.allocate(12), patchMemory = GLFixture.allocate(4);
        byte[] mappedBytes;
        int usage;
        try {
            GLFixture.putBytes(memory, data);
            GLFixture.putBytes(patchMemory, patch);
            glBufferDataARBa(GL_ARRAY_BUFFER_ARB, 12, memory, GL_DYNAMIC_DRAW_ARB);
            usage = GLFixture.bufferParameter(GL_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE);
            glBufferSubDataARBa(GL_ARRAY_BUFFER_ARB, 7, 4, patchMemory);
            long mapped = glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_READ_ONLY_ARB);
            mappedBytes = mapped == 0 ? null : GLFixture.getBytes(mapped, 12);
            glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
        } finally {
            GLFixture.free(memory);
            GLFixture.free(patchMemory);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            glDeleteBuffersARB(1, buffer, 0);
        }
        byte[] expected = data.clone();
        System.arraycopy(patch, 0, expected, 7, 4);
        assertEquals(GL_DYNAMIC_DRAW_ARB, usage);
        assertEquals(Arrays.toString(expected), Arrays.toString(mappedBytes));
    }

    // ---- null arrays: storage without contents

    @Test
    void nullArraysGiveStorage() {
        texture = newTexture(GL_TEXTURE_2D);
        glTexImage2Dub(GL_TEXTURE_2D, 1, GL_RGB8, 12, 6, 0, GL_RGB, GL_UNSIGNED_BYTE, null, 9);
        glTexImage2Di(GL_TEXTURE_2D, 2, GL_RGBA8, 5, 3, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, null, 4);
        glTexImage2Df(GL_TEXTURE_2D, 3, GL_RGBA8, 3, 7, 0, GL_RGBA, GL_FLOAT, null, 2);
        int[] buffer = new int[1];
        glGenBuffersARB(1, buffer, 0);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer[0]);
        glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 24, null, 6, GL_STATIC_READ_ARB);
        int size = GLFixture.bufferSize(GL_ARRAY_BUFFER_ARB), usage = GLFixture.bufferParameter(GL_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE);
        glBufferDataARBa(GL_ARRAY_BUFFER_ARB, 20, 0, GL_DYNAMIC_COPY_ARB);
        int addressSize = GLFixture.bufferSize(GL_ARRAY_BUFFER_ARB);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glDeleteBuffersARB(1, buffer, 0);
        assertAll(
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()),
                () -> assertEquals(List.of(12, 6, GL_RGB8), level(GL_TEXTURE_2D, 1)),
                () -> assertEquals(List.of(5, 3, GL_RGBA8), level(GL_TEXTURE_2D, 2)),
                () -> assertEquals(List.of(3, 7, GL_RGBA8), level(GL_TEXTURE_2D, 3)),
                () -> assertEquals(24, size),
                () -> assertEquals(GL_STATIC_READ_ARB, usage),
                () -> assertEquals(20, addressSize));
    }

    @Test
    void nullArraysGiveOneAndThreeDimensionalStorage() {
        texture = newTexture(GL_TEXTURE_1D);
        glTexImage1Dub(GL_TEXTURE_1D, 2, GL_RGBA8, 9, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 3);
        List<Integer> oneD = level(GL_TEXTURE_1D, 2);
        glDeleteTextures(1, new int[] {texture}, 0);
        texture = newTexture(GL_TEXTURE_3D);
        glTexImage3Dub(GL_TEXTURE_3D, 1, GL_RGBA8, 4, 3, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 2);
        assertAll(
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()),
                () -> assertEquals(List.of(9, 1, GL_RGBA8), oneD),
                () -> assertEquals(List.of(4, 3, GL_RGBA8), level(GL_TEXTURE_3D, 1)),
                () -> assertEquals(5, glGetTexLevelParameteriv(GL_TEXTURE_3D, 1, GL_TEXTURE_DEPTH)));
    }

    static List<Integer> level(int target, int level) {
        return List.of(glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH), glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT),
                glGetTexLevelParameteriv(target, level, GL_TEXTURE_INTERNAL_FORMAT));
    }

    // ---- the last array that fits, and one element fewer

    interface Sized {
        /** Calls the native with an array of `length` elements. */
        void call(int length);
    }

    record Boundary(String name, int fits, String refused, Runnable setUp, Sized call) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Boundary> boundaries() {
        return Stream.of(
                // 18 bytes of RGB rows unpadded from byte 8: 26 bytes, 7 ints
                new Boundary("glTexSubImage2Di, RGB bytes 3x2 at 2 ints, alignment 1", 7,
                        "pixels: from byte 8 on GL needs 18 bytes, array holds 24",
                        () -> {
                            GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, null);
                            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                        },
                        n -> glTexSubImage2Di(GL_TEXTURE_2D, 0, 1, 1, 3, 2, GL_RGB, GL_UNSIGNED_BYTE, new int[n], 2)),
                // the level is 3x2: RGB float rows of 36 bytes padded to 40, the last unpadded
                new Boundary("glGetTexImage, RGB floats of a 3x2 level, alignment 8", 19,
                        "pixels: from byte 0 on GL needs 76 bytes, array holds 72",
                        () -> {
                            GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 2, null);
                            glPixelStorei(GL_PACK_ALIGNMENT, 8);
                        },
                        n -> glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, new float[n])),
                // 7x5 level, one int per pixel, rows of 7 after a skipped row: 6 rows from int 1
                new Boundary("glGetTexImagei, 8-8-8-8 of a 7x5 level at 1, skipping a row", 43,
                        "pixels: from byte 4 on GL needs 168 bytes, array holds 168",
                        () -> {
                            GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 7, 5, null);
                            glPixelStorei(GL_PACK_SKIP_ROWS, 1);
                        },
                        n -> glGetTexImagei(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, new int[n], 1)),
                // a 3x2x2 level: two images of two RGBA rows
                new Boundary("glGetTexImageub, RGBA of a 3x2x2 3D level at 3", 51,
                        "pixels: from byte 3 on GL needs 48 bytes, array holds 50",
                        () -> {
                            glBindTexture(GL_TEXTURE_3D, 0);
                            GLFixture.texImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 3, 2, 2, null);
                        },
                        n -> glGetTexImageub(GL_TEXTURE_3D, 0, GL_RGBA, GL_UNSIGNED_BYTE, new byte[n], 3)),
                new Boundary("glTexImage1Dub, RGB 5 wide at 4, skipping 2 pixels", 25,
                        "pixels: from byte 4 on GL needs 21 bytes, array holds 24",
                        () -> glPixelStorei(GL_UNPACK_SKIP_PIXELS, 2),
                        n -> glTexImage1Dub(GL_TEXTURE_1D, 0, GL_RGBA8, 5, 0, GL_RGB, GL_UNSIGNED_BYTE, new byte[n], 4)),
                new Boundary("glBufferSubDataARBub, 6 bytes from 3", 9, "data: offset 3 needs 6 elements, array holds 8",
                        () -> {},
                        n -> glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 2, 6, new byte[n], 3)),
                new Boundary("glBufferDataARBub, 10 bytes from 3", 13, "data: offset 3 needs 10 elements, array holds 12",
                        () -> {},
                        n -> glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 10, new byte[n], 3, GL_STATIC_DRAW_ARB)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("boundaries")
    void theLastArrayThatFitsAndOneElementFewer(Boundary b) {
        texture = newTexture(GL_TEXTURE_2D);
        int[] buffer = new int[1];
        glGenBuffersARB(1, buffer, 0);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer[0]);
        glBufferDataARBa(GL_ARRAY_BUFFER_ARB, 16, 0, GL_STATIC_DRAW_ARB);
        try {
            b.setUp().run();
            assertDoesNotThrow(() -> b.call().call(b.fits()), "the last array that fits");
            var refused = assertThrows(ArrayIndexOutOfBoundsException.class, () -> b.call().call(b.fits() - 1), "one element fewer");
            assertEquals(b.refused(), refused.getMessage());
        } finally {
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            glDeleteBuffersARB(1, buffer, 0);
        }
    }
}
