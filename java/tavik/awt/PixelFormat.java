package tavik.awt;

/**
 * The pixel format a {@link GLCanvas} asks for: bits per colour channel, depth and stencil
 * bits, and samples per pixel. Immutable; the driver may give more than asked for.
 *
 * @param red the bits of the red channel
 * @param green the bits of the green channel
 * @param blue the bits of the blue channel
 * @param depth the depth buffer bits
 * @param stencil the stencil buffer bits
 * @param samples the samples per pixel; 0 or 1 for no multisampling
 */
public record PixelFormat(int red, int green, int blue, int depth, int stencil, int samples) {
    /** 8 bits per colour channel, a 24-bit depth buffer, 8 stencil bits, no multisampling. */
    public static final PixelFormat DEFAULT = new PixelFormat(8, 8, 8, 24, 8, 0);

    /**
     * Checks the values.
     *
     * @param red the bits of the red channel
     * @param green the bits of the green channel
     * @param blue the bits of the blue channel
     * @param depth the depth buffer bits
     * @param stencil the stencil buffer bits
     * @param samples the samples per pixel; 0 or 1 for no multisampling
     * @throws IllegalArgumentException if any value is negative
     */
    public PixelFormat {
        if (red < 0 || green < 0 || blue < 0 || depth < 0 || stencil < 0 || samples < 0) {
            throw new IllegalArgumentException("negative bits or samples: " + red + "/" + green
                    + "/" + blue + " depth " + depth + " stencil " + stencil + " samples "
                    + samples);
        }
    }

    /**
     * This format with another number of samples per pixel.
     *
     * @param samples the samples per pixel; 0 or 1 for no multisampling
     * @return the new format
     */
    public PixelFormat withSamples(int samples) {
        return new PixelFormat(red, green, blue, depth, stencil, samples);
    }
}
