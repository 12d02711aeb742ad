package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.OpenGL.*;

import java.awt.geom.AffineTransform;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.Collections;
import java.util.List;
import java.util.Set;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.GLCapabilities;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;
import tavik.awt.GLEventListener;
import tavik.awt.PixelFormat;

/**
 * A frame read back as an image, against GL's own read of the same pixels: on a GLCanvas and
 * a GLPanel, with and without samples, and from an off-screen context's framebuffer objects.
 * Also run on a screen scaled by 2, where the image has the framebuffer's device pixels.
 */
@SuppressWarnings("try")   // the windows are closed, not used, by their try blocks
class ReadFrameTest {
    /**
     * Quarters of four colours and alphas, and a slanted triangle over them whose edges
     * multisampling blends: a picture turned, mirrored, shifted or with its channels swapped
     * differs from GL's read.
     */
    static void scene(int width, int height) {
        glViewport(0, 0, width, height);
        glEnable(GL_SCISSOR_TEST);
        int[][] quarters = {{0, 0, 0xE0, 0x20, 0x40, 0xFF}, {1, 0, 0x10, 0xC0, 0x30, 0x80},
            {0, 1, 0x50, 0x60, 0xF0, 0x40}, {1, 1, 0xA0, 0x90, 0x08, 0xC0}};
        for (int[] q : quarters) {
            glScissor(q[0] * width / 2, q[1] * height / 2, width / 2 + 1, height / 2 + 1);
            glClearColor(q[2] / 255f, q[3] / 255f, q[4] / 255f, q[5] / 255f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBegin(GL_TRIANGLES);
        glColor4f(0.95f, 0.85f, 0.15f, 0.7f);
        glVertex2f(-0.9f, -0.7f);
        glColor4f(0.2f, 0.9f, 0.6f, 0.3f);
        glVertex2f(0.8f, -0.2f);
        glColor4f(0.6f, 0.1f, 0.9f, 0.9f);
        glVertex2f(-0.3f, 0.95f);
        glEnd();
    }

    /**
     * GL's own read of the framebuffer bound for reading, as GL_RGBA bytes, bottom row first;
     * a multisampled framebuffer object resolved into one of the test's first.
     */
    static byte[] glRead(int width, int height) {
        int read = glGetInteger(GL_READ_FRAMEBUFFER_BINDING);
        int resolved = 0;
        int colour = 0;
        if (read != 0 && glGetInteger(GL_SAMPLE_BUFFERS) > 0) {
            colour = glGenRenderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, colour);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            resolved = glGenFramebuffer();
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                    colour);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
        }
        byte[] rgba = new byte[width * height * 4];
        glReadPixelsub(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba, 0);
        if (resolved != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, read);
            glDeleteFramebuffer(resolved);
            glDeleteRenderbuffer(colour);
        }
        assertEquals(GL_NO_ERROR, glGetError());
        return rgba;
    }

    /** Each pixel of the image against GL's bytes of the row that is upside down from it. */
    static void assertSamePixels(byte[] rgba, int width, int height, BufferedImage image) {
        assertEquals(List.of(width, height), List.of(image.getWidth(), image.getHeight()));
        Set<Integer> colours = new HashSet<>();
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                int i = ((height - 1 - y) * width + x) * 4;
                int expected = (rgba[i + 3] & 0xFF) << 24 | (rgba[i] & 0xFF) << 16
                        | (rgba[i + 1] & 0xFF) << 8 | rgba[i + 2] & 0xFF;
                int got = image.getRGB(x, y);
                if (got != expected) {
                    throw new AssertionError(String.format(
                            "pixel (%d, %d) from the top: %08x, GL read %08x", x, y, got, expected));
                }
                colours.add(got);
            }
        }
        assertTrue(colours.size() > 50, colours.size() + " colours");   // the triangle's shading
    }

    static Stream<Arguments> components() {
        List<Arguments> rows = new ArrayList<>();
        for (Drawn.Kind kind : Drawn.Kind.values()) {
            rows.add(Arguments.of(kind, 0));
            rows.add(Arguments.of(kind, 4));
        }
        return rows.stream();
    }

    @ParameterizedTest(name = "{0}, {1} samples")
    @MethodSource("components")
    void aComponentsFrameIsGlsReadUpright(Drawn.Kind kind, int samples) throws Exception {
        List<byte[]> reads = Collections.synchronizedList(new ArrayList<>());
        List<Integer> samplesDrawn = Collections.synchronizedList(new ArrayList<>());
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT.withSamples(samples)).show(151, 97)) {
            drawn.add(new GLEventListener() {
                @Override
                public void draw(int width, int height) {
                    scene(width, height);
                    samplesDrawn.add(glGetInteger(GL_SAMPLES));
                    reads.add(glRead(width, height));
                }
            });
            AffineTransform scale = Shown.onEdt(() -> drawn.component.getGraphicsConfiguration()
                    .getDefaultTransform());
            int width = drawn.framebufferWidth();
            int height = drawn.framebufferHeight();
            assertEquals(List.of((int) Math.round(151 * scale.getScaleX()),
                    (int) Math.round(97 * scale.getScaleY())), List.of(width, height));
            // On the event thread: no repaint's frame comes between the two.
            List<Object> frame = Shown.onEdt(() -> List.of(drawn.readFrame(),
                    reads.get(reads.size() - 1), samplesDrawn.get(samplesDrawn.size() - 1)));
            assertSamePixels((byte[]) frame.get(1), width, height, (BufferedImage) frame.get(0));
            assertEquals(samples, frame.get(2), "the samples of the framebuffer drawn");
        }
    }

    /** An off-screen context's framebuffer object, multisampled or not, drawn and read. */
    @ParameterizedTest(name = "{0} samples")
    @org.junit.jupiter.params.provider.ValueSource(ints = {0, 4})
    void anOffscreenFramebufferIsGlsReadUprightAndItsStateKept(int samples) {
        OpenGL gl = new OpenGL();
        assertTrue(gl.initOffscreen(8, 8, 8, 0, 0, 0) != 0, "no off-screen context");
        try {
            assertTrue(gl.attachPeer());
            int width = 123;
            int height = 77;
            // Names of their own for each binding the read must put back.
            int drawTo = glGenFramebuffer();
            int[] spareBuffers = {glGenBuffer(), glGenBuffer()};
            int colour = glGenRenderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, colour);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            int framebuffer = glGenFramebuffer();
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
            glEnable(GL_MULTISAMPLE);
            scene(width, height);
            assertEquals(samples, glGetInteger(GL_SAMPLES));
            byte[] read = glRead(width, height);

            // State a read must not spoil, nor leave changed.
            int packBuffer = glGenBuffer();
            glBindBuffer(GL_PIXEL_PACK_BUFFER, packBuffer);
            glBufferDataa(GL_PIXEL_PACK_BUFFER, 64, 0, GL_STREAM_READ);
            int[] packNames = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,
                GL_PACK_SKIP_PIXELS};
            int[] pack = {2, 131, 3, 5};
            for (int i = 0; i < pack.length; i++) glPixelStorei(packNames[i], pack[i]);
            glEnable(GL_SCISSOR_TEST);
            glScissor(4, 6, 10, 12);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawTo);
            // Where GL can read rows top one first, the program reads so for the first read
            // and the other way for the second: neither may turn the image, and each is kept.
            boolean invert = GLCapabilities.current().GL_MESA_pack_invert;
            if (invert) glPixelStorei(GL_PACK_INVERT_MESA, 1);

            BufferedImage image = FramebufferImage.read(0, 0, width, height, true);
            if (invert) {
                assertEquals(1, glGetInteger(GL_PACK_INVERT_MESA), "the program's row order");
                glPixelStorei(GL_PACK_INVERT_MESA, 0);
            }
            // A part from a corner of its own: its samples resolved from there, not from 0, 0.
            BufferedImage part = FramebufferImage.read(17, 9, 31, 21, true);
            if (invert) assertEquals(0, glGetInteger(GL_PACK_INVERT_MESA), "the program's row order");

            assertSamePixels(read, width, height, image);
            for (int y = 0; y < 21; y++) {
                for (int x = 0; x < 31; x++) {
                    assertEquals(image.getRGB(17 + x, height - 9 - 21 + y), part.getRGB(x, y),
                            "pixel (" + x + ", " + y + ") of the part from the top");
                }
            }
            int[] after = new int[pack.length];
            for (int i = 0; i < pack.length; i++) after[i] = glGetInteger(packNames[i]);
            assertArrayEquals(pack, after);
            assertEquals(List.of(packBuffer, framebuffer, drawTo, 1),
                    List.of(glGetInteger(GL_PIXEL_PACK_BUFFER_BINDING),
                            glGetInteger(GL_READ_FRAMEBUFFER_BINDING),
                            glGetInteger(GL_DRAW_FRAMEBUFFER_BINDING),
                            glIsEnabled(GL_SCISSOR_TEST) ? 1 : 0));
            assertEquals(GL_NO_ERROR, glGetError());
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            glDeleteBuffer(packBuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffer(framebuffer);
            glDeleteFramebuffer(drawTo);
            for (int buffer : spareBuffers) glDeleteBuffer(buffer);
            glDeleteRenderbuffer(colour);
        } finally {
            gl.detachPeer();
            gl.release();
        }
    }

    /**
     * The suite runs where the driver lists GL_MESA_pack_invert, through which the reads take
     * the rows upright, and again where it is hidden (tavik.test.packInvert=hidden), where
     * they are turned afterwards: each run must be on the driver it means to test.
     */
    @Test
    void theDriverHasTheRowOrderTheRunMeansToTest() {
        OpenGL gl = new OpenGL();
        assertTrue(gl.initOffscreen(8, 8, 8, 0, 0, 0) != 0, "no off-screen context");
        try {
            assertTrue(gl.attachPeer());
            boolean hidden = "hidden".equals(System.getProperty("tavik.test.packInvert"));
            assertEquals(!hidden, GLCapabilities.current().GL_MESA_pack_invert);
        } finally {
            gl.detachPeer();
            gl.release();
        }
    }

    @Test
    void aReadRefusesAnEmptyImageAndAThreadWithoutAContext() {
        IllegalArgumentException empty = assertThrows(IllegalArgumentException.class,
                () -> FramebufferImage.read(3, 5, 0, 17, true));
        assertEquals("the image is 0x17: both must be at least 1", empty.getMessage());
        IllegalStateException none = assertThrows(IllegalStateException.class,
                () -> FramebufferImage.read(7, 11, 19, 23, false));
        assertTrue(none.getMessage().startsWith("no context is current on "), none.getMessage());
    }
}
