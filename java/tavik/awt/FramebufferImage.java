package tavik.awt;

import static tavik.GLConstants.*;

import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import tavik.GLCapabilities;
import tavik.OpenGL;

/**
 * What the context current on the calling thread has drawn, as an upright
 * {@code BufferedImage}: the common job of a program with no window (draw with a context of
 * {@link OpenGL#initOffscreen}, then save or compare the picture), and what {@code readFrame}
 * of {@link GLCanvas} and {@link GLPanel} gives.
 *
 * <pre>{@code
 * OpenGL gl = new OpenGL();
 * gl.initOffscreen(8, 8, 8, 24, 8, 0);
 * gl.attachPeer();
 * // ... bind a framebuffer object of 640x480, draw ...
 * BufferedImage picture = FramebufferImage.read(0, 0, 640, 480, false);
 * ImageIO.write(picture, "png", new File("picture.png"));
 * }</pre>
 *
 * <p>The pixels come from the read buffer of the framebuffer bound for reading
 * ({@code GL_READ_FRAMEBUFFER}: a framebuffer object, or 0 for the default one), in one
 * {@code glReadPixels} ({@code GL_BGRA}, {@code GL_UNSIGNED_INT_8_8_8_8_REV}) straight into
 * the image's {@code int[]}, whose layout that is, and upright: GL's first row is the bottom
 * one, the image's the top one, so where the context has {@code GL_MESA_pack_invert} GL reads
 * the rows top one first, and elsewhere they are put in the other order after the read. Each pixel's {@code getRGB} is GL's 8-bit
 * red, green, blue and alpha, alpha not premultiplied (a framebuffer without alpha reads 255).
 * A multisampled framebuffer object is resolved first, into one of the read's own, since GL
 * reads no samples of one. GL's state is as it was afterwards: the pixel pack state and
 * buffer, the scissor test and the framebuffer bindings are set for the read and put back, so
 * the program's own state is kept and does not change what is read. Works with no display: a
 * headless JVM, no X server.
 */
public final class FramebufferImage {
    /** The pixel pack state a read sets, and puts back after it. */
    private static final int[] PACK_STATE = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH,
        GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES};
    /** What each of PACK_STATE is set to for a read of whole rows of ints. */
    private static final int[] PACK_READ = {4, 0, 0, 0, 0};

    private FramebufferImage() {}

    /**
     * A new image of the rectangle from (x, y), GL's window coordinates (from the lower left).
     *
     * @param x the left edge, in pixels
     * @param y the bottom edge, in pixels from the bottom
     * @param width the width, at least 1
     * @param height the height, at least 1
     * @param alpha whether the image keeps GL's alpha ({@code TYPE_INT_ARGB}, not
     *     premultiplied) rather than being opaque ({@code TYPE_INT_RGB})
     * @return the picture, upright
     * @throws IllegalArgumentException if width or height is less than 1
     * @throws IllegalStateException if no context is current on this thread, or GL could not
     *     read (its error named)
     */
    public static BufferedImage read(int x, int y, int width, int height, boolean alpha) {
        if (width < 1 || height < 1) {
            throw new IllegalArgumentException(
                    "the image is " + width + "x" + height + ": both must be at least 1");
        }
        BufferedImage image = new BufferedImage(width, height,
                alpha ? BufferedImage.TYPE_INT_ARGB : BufferedImage.TYPE_INT_RGB);
        readInto(image, x, y);
        return image;
    }

    /**
     * Reads into an image of the library's own layouts, its size from (x, y): for a program
     * (or a component) that reads frame after frame into one image.
     *
     * @param image a {@code TYPE_INT_RGB} or {@code TYPE_INT_ARGB} image
     * @param x the left edge, in pixels
     * @param y the bottom edge, in pixels from the bottom
     * @throws IllegalArgumentException if the image is of another type
     * @throws IllegalStateException if no context is current on this thread, or GL could not
     *     read (its error named)
     */
    public static void readInto(BufferedImage image, int x, int y) {
        int type = image.getType();
        if (type != BufferedImage.TYPE_INT_RGB && type != BufferedImage.TYPE_INT_ARGB) {
            throw new IllegalArgumentException(
                    "the image is of type " + type + ", not TYPE_INT_RGB or TYPE_INT_ARGB");
        }
        if (OpenGL.glGetString(GL_VERSION) == null) {
            throw new IllegalStateException("no context is current on " + Thread.currentThread());
        }
        int width = image.getWidth();
        int height = image.getHeight();
        int[] pixels = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        OpenGL.glGetError();   // earlier errors are not this read's
        int packBuffer = OpenGL.glGetInteger(GL_PIXEL_PACK_BUFFER_BINDING);
        int readFramebuffer = OpenGL.glGetInteger(GL_READ_FRAMEBUFFER_BINDING);
        int drawFramebuffer = OpenGL.glGetInteger(GL_DRAW_FRAMEBUFFER_BINDING);
        ReadState state = ReadState.enter();
        int resolved = 0;
        int colour = 0;
        try {
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            int readX = x;
            int readY = y;
            if (readFramebuffer != 0 && hasSamples(readFramebuffer, drawFramebuffer)) {
                // The rectangle's samples resolved into one of ours, read from its corner.
                colour = OpenGL.glGenRenderbuffer();
                OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, colour);
                OpenGL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
                OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, 0);
                resolved = OpenGL.glGenFramebuffer();
                OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
                OpenGL.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                        GL_RENDERBUFFER, colour);
                OpenGL.glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
                OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
                OpenGL.glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
                readX = 0;
                readY = 0;
            }
            OpenGL.glReadPixelsi(readX, readY, width, height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, pixels, 0);
            int error = OpenGL.glGetError();
            if (error != GL_NO_ERROR) {
                throw new IllegalStateException(String.format(
                        "GL could not read %d by %d pixels from (%d, %d) of framebuffer %d"
                                + " (error 0x%x)", width, height, x, y, readFramebuffer, error));
            }
        } finally {
            if (resolved != 0) {
                OpenGL.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
                OpenGL.glDeleteFramebuffer(resolved);
                OpenGL.glDeleteRenderbuffer(colour);
            }
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, packBuffer);
            state.leave();
        }
        if (!state.topRowFirst()) flipRows(pixels, width, height);
    }

    /**
     * Whether a framebuffer object has samples. GL answers that of the one bound for drawing,
     * which is bound to it a moment.
     */
    private static boolean hasSamples(int framebuffer, int drawFramebuffer) {
        if (framebuffer == drawFramebuffer) return OpenGL.glGetInteger(GL_SAMPLE_BUFFERS) > 0;
        OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        boolean samples = OpenGL.glGetInteger(GL_SAMPLE_BUFFERS) > 0;
        OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
        return samples;
    }

    /**
     * A new upright {@code TYPE_INT_ARGB} image of pixels as GL reads them with
     * {@code GL_BGRA} and {@code GL_UNSIGNED_INT_8_8_8_8_REV} into ints, each int
     * {@code 0xAARRGGBB}.
     *
     * @param pixels at least {@code width * height} ints, read from the framebuffer
     * @param topRowFirst whether they were read top row first ({@link ReadState#topRowFirst}),
     *     rather than bottom row first
     */
    static BufferedImage upright(int[] pixels, int width, int height, boolean topRowFirst) {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        int[] rows = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        System.arraycopy(pixels, 0, rows, 0, width * height);
        if (!topRowFirst) flipRows(rows, width, height);
        return image;
    }

    /** Puts the rows of a width x height picture in the other order, in place. */
    private static void flipRows(int[] pixels, int width, int height) {
        int[] row = new int[width];
        for (int top = 0, bottom = height - 1; top < bottom; top++, bottom--) {
            System.arraycopy(pixels, top * width, row, 0, width);
            System.arraycopy(pixels, bottom * width, pixels, top * width, width);
            System.arraycopy(row, 0, pixels, bottom * width, width);
        }
    }

    /**
     * The pixel pack state and scissor test a read of whole rows into an int array needs,
     * set for a read, and the program's put back afterwards. (Saved by hand rather than
     * pushed: a core profile context has no attribute stacks.) Where the context has
     * {@code GL_MESA_pack_invert}, the read takes the rows top one first, which costs GL less
     * than turning them over costs Java afterwards (or Java 2D as it paints).
     */
    static final class ReadState {
        private final int[] pack = new int[PACK_STATE.length];
        private boolean scissor;
        /** The program's GL_PACK_INVERT_MESA, or -1 where the context has no such state. */
        private int invert = -1;

        private ReadState() {}

        /** Saves the program's state and sets the read's. */
        static ReadState enter() {
            ReadState state = new ReadState();
            for (int i = 0; i < PACK_STATE.length; i++) {
                state.pack[i] = OpenGL.glGetInteger(PACK_STATE[i]);
                OpenGL.glPixelStorei(PACK_STATE[i], PACK_READ[i]);
            }
            if (GLCapabilities.current().GL_MESA_pack_invert) {
                state.invert = OpenGL.glGetInteger(GL_PACK_INVERT_MESA);
                OpenGL.glPixelStorei(GL_PACK_INVERT_MESA, 1);
            }
            state.scissor = OpenGL.glIsEnabled(GL_SCISSOR_TEST);
            OpenGL.glDisable(GL_SCISSOR_TEST);
            return state;
        }

        /** Whether the reads made in this state take the rows top one first. */
        boolean topRowFirst() {
            return invert >= 0;
        }

        /** Puts the program's state back. */
        void leave() {
            for (int i = 0; i < PACK_STATE.length; i++) OpenGL.glPixelStorei(PACK_STATE[i], pack[i]);
            if (invert >= 0) OpenGL.glPixelStorei(GL_PACK_INVERT_MESA, invert);
            if (scissor) OpenGL.glEnable(GL_SCISSOR_TEST);
        }
    }
}
