package tavik.awt;

import static tavik.GLConstants.*;

import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import tavik.GLCapabilities;
import tavik.OpenGL;

/**
 * What the context current on the calling thread has drawn, as a {@code BufferedImage}: the
 * common job of a program with no window (draw with a context of {@link OpenGL#initOffscreen},
 * then save or compare the picture), and of one that wants a frame of its canvas as an image.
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
 * the image's {@code int[]}, whose layout that is; the rows are then put upright (GL's first
 * row is the bottom one, the image's the top one). The pixel pack state and the pack buffer
 * binding are set for the read and put back after it, so the program's own state is kept and
 * does not change what is read. Works with no display: a headless JVM, no X server.
 */
public final class FramebufferImage {
    private FramebufferImage() {}

    /** The pixel pack state a read sets, and puts back after it. */
    private static final int[] PACK_STATE = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,
        GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES};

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
     * @throws IllegalStateException if no context of tavik's is current on this thread
     */
    public static BufferedImage read(int x, int y, int width, int height, boolean alpha) {
        if (width < 1 || height < 1)
            throw new IllegalArgumentException("the image is " + width + "x" + height + ": both must be at least 1");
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
     * @throws IllegalStateException if no context of tavik's is current on this thread
     */
    public static void readInto(BufferedImage image, int x, int y) {
        int type = image.getType();
        if (type != BufferedImage.TYPE_INT_RGB && type != BufferedImage.TYPE_INT_ARGB)
            throw new IllegalArgumentException(
                    "the image is of type " + type + ", not TYPE_INT_RGB or TYPE_INT_ARGB");
        GLCapabilities.current();   // throws IllegalStateException where no context is current
        int width = image.getWidth();
        int height = image.getHeight();
        int[] pixels = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        // Saved by hand rather than pushed: a core profile context has no attribute stacks.
        int[] pack = new int[PACK_STATE.length];
        for (int i = 0; i < pack.length; i++) pack[i] = OpenGL.glGetInteger(PACK_STATE[i]);
        int packBuffer = OpenGL.glGetInteger(GL_PIXEL_PACK_BUFFER_BINDING);
        try {
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            OpenGL.glPixelStorei(GL_PACK_ALIGNMENT, 4);
            OpenGL.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
            OpenGL.glPixelStorei(GL_PACK_SKIP_ROWS, 0);
            OpenGL.glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
            OpenGL.glPixelStorei(GL_PACK_SWAP_BYTES, 0);
            OpenGL.glReadPixelsi(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels, 0);
        } finally {
            for (int i = 0; i < pack.length; i++) OpenGL.glPixelStorei(PACK_STATE[i], pack[i]);
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, packBuffer);
        }
        flipRows(pixels, width, height);
    }

    /** Puts the rows of a width x height picture in the other order, in place. */
    static void flipRows(int[] pixels, int width, int height) {
        int[] row = new int[width];
        for (int top = 0, bottom = height - 1; top < bottom; top++, bottom--) {
            System.arraycopy(pixels, top * width, row, 0, width);
            System.arraycopy(pixels, bottom * width, pixels, top * width, width);
            System.arraycopy(row, 0, pixels, bottom * width, width);
        }
    }
}
