package tavik.awt;

import static tavik.GLConstants.*;

import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import tavik.OpenGL;

/**
 * Pictures of GL's framebuffers as upright {@link BufferedImage}s: what {@code readFrame} of
 * {@link GLCanvas} and {@link GLPanel} gives, and, for a context of the program's own (an
 * off-screen one, say), {@link #readCurrent}.
 *
 * <p>The images are {@code TYPE_INT_ARGB}, one device pixel of the framebuffer to a pixel,
 * the top row first; each pixel's {@code getRGB} is GL's 8-bit red, green, blue and alpha as
 * {@code glReadPixels} gives them with {@code GL_RGBA} and {@code GL_UNSIGNED_BYTE}, alpha
 * not premultiplied (a framebuffer without alpha reads 255).
 */
public final class FrameImages {
    /** The pixel pack state a read sets, and puts back after it. */
    private static final int[] PACK_STATE = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH,
        GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES};
    /** What each of PACK_STATE is set to for a read of whole rows of ints. */
    private static final int[] PACK_READ = {4, 0, 0, 0, 0};

    private FrameImages() {}

    /**
     * Reads the framebuffer bound for reading (its read buffer) in the context current on the
     * calling thread, from its lower left corner. A multisampled framebuffer object is
     * resolved first, into one of this call's own. GL's state is as it was afterwards: the
     * pixel pack state and buffer, the scissor test and the framebuffer bindings.
     *
     * @param width the width to read, in pixels
     * @param height the height to read, in pixels
     * @return the pixels, upright
     * @throws IllegalArgumentException if the width or height is not positive
     * @throws IllegalStateException if no context is current on the calling thread, or GL
     *     could not read (its error named)
     */
    public static BufferedImage readCurrent(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw new IllegalArgumentException(
                    "a read of " + width + " by " + height + " pixels: both must be positive");
        }
        if (OpenGL.glGetString(GL_VERSION) == null) {
            throw new IllegalStateException("no context is current on " + Thread.currentThread());
        }
        OpenGL.glGetError();   // earlier errors are not this read's
        int packBuffer = OpenGL.glGetInteger(GL_PIXEL_PACK_BUFFER_BINDING);
        int readFramebuffer = OpenGL.glGetInteger(GL_READ_FRAMEBUFFER_BINDING);
        int drawFramebuffer = OpenGL.glGetInteger(GL_DRAW_FRAMEBUFFER_BINDING);
        ReadState state = ReadState.enter();
        int resolved = 0;
        int colour = 0;
        int[] pixels = new int[width * height];
        try {
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            if (readFramebuffer != 0 && hasSamples(readFramebuffer, drawFramebuffer)) {
                // GL reads no samples of a framebuffer object: resolve them into one of ours.
                colour = OpenGL.glGenRenderbuffer();
                OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, colour);
                OpenGL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
                OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, 0);
                resolved = OpenGL.glGenFramebuffer();
                OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
                OpenGL.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                        GL_RENDERBUFFER, colour);
                OpenGL.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
                OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
                OpenGL.glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
            }
            OpenGL.glReadPixelsi(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    pixels, 0);
            int error = OpenGL.glGetError();
            if (error != GL_NO_ERROR) {
                throw new IllegalStateException(String.format(
                        "GL could not read %d by %d pixels of framebuffer %d (error 0x%x)",
                        width, height, readFramebuffer, error));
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
        return upright(pixels, width, height);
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
     * An upright image of pixels as GL reads them with {@code GL_BGRA} and
     * {@code GL_UNSIGNED_INT_8_8_8_8_REV} into ints: the bottom row first, each int
     * {@code 0xAARRGGBB}.
     *
     * @param pixels at least {@code width * height} ints, read from the framebuffer
     */
    static BufferedImage upright(int[] pixels, int width, int height) {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        int[] rows = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        for (int y = 0; y < height; y++) {
            System.arraycopy(pixels, (height - 1 - y) * width, rows, y * width, width);
        }
        return image;
    }

    /**
     * The pixel pack state and scissor test a read of whole rows into an int array needs,
     * set for a read, and the program's put back afterwards. (Saved by hand rather than
     * pushed: a core profile context has no attribute stacks.)
     */
    static final class ReadState {
        private final int[] pack = new int[PACK_STATE.length];
        private boolean scissor;

        private ReadState() {}

        /** Saves the program's state and sets the read's. */
        static ReadState enter() {
            ReadState state = new ReadState();
            for (int i = 0; i < PACK_STATE.length; i++) {
                state.pack[i] = OpenGL.glGetInteger(PACK_STATE[i]);
                OpenGL.glPixelStorei(PACK_STATE[i], PACK_READ[i]);
            }
            state.scissor = OpenGL.glIsEnabled(GL_SCISSOR_TEST);
            OpenGL.glDisable(GL_SCISSOR_TEST);
            return state;
        }

        /** Puts the program's state back. */
        void leave() {
            for (int i = 0; i < PACK_STATE.length; i++) OpenGL.glPixelStorei(PACK_STATE[i], pack[i]);
            if (scissor) OpenGL.glEnable(GL_SCISSOR_TEST);
        }
    }
}
