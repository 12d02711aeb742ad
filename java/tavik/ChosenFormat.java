package tavik;

/**
 * What a context got, as opposed to what it asked for ({@link ContextAttributes} and a pixel
 * format): the bits of the framebuffer it draws into, its samples per pixel, whether that is
 * sRGB-capable and double-buffered, and the version, profile and flags GL reports for the
 * context. Immutable; {@link OpenGL#getChosenFormat} gives it for a live object, and the
 * toolkit's components for theirs.
 *
 * <p>The driver may give more than was asked for: more bits, more samples, a later version
 * (Mesa's llvmpipe answers "3.3 core" with 4.5 core). The version, profile and flags are read
 * from GL when the context is made: {@code GL_VERSION}, {@code GL_CONTEXT_PROFILE_MASK} (from
 * 3.2 on; before it a context has no profile), {@code GL_CONTEXT_FLAGS} (from 3.0 on) and
 * {@code GL_RESET_NOTIFICATION_STRATEGY} (from 4.5 on). The buffers are the pixel format's, read
 * with {@code DescribePixelFormat} and, for the samples and sRGB, with
 * {@code wglGetPixelFormatAttribivARB}.
 *
 * @param red the bits of the red channel
 * @param green the bits of the green channel
 * @param blue the bits of the blue channel
 * @param alpha the bits of the alpha channel
 * @param depth the depth buffer bits; 0 for none
 * @param stencil the stencil buffer bits; 0 for none
 * @param samples the samples per pixel; 0 without multisampling
 * @param srgb whether the framebuffer is sRGB-capable
 * @param doubleBuffered whether there is a back buffer, drawn into and swapped to the front
 * @param major the major version of the context
 * @param minor the minor version of the context
 * @param profile the profile of the context
 * @param forwardCompatible whether deprecated functions are removed
 *     ({@code GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT})
 * @param debug whether the context is a debug context ({@code GL_CONTEXT_FLAG_DEBUG_BIT})
 * @param robustAccess whether buffer accesses are robust ({@code GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT})
 * @param loseContextOnReset whether a graphics reset loses the context
 *     ({@code GL_LOSE_CONTEXT_ON_RESET}); false for {@code GL_NO_RESET_NOTIFICATION} and before 4.5
 * @param noError whether GL errors are left undefined ({@code GL_CONTEXT_FLAG_NO_ERROR_BIT})
 */
public record ChosenFormat(int red, int green, int blue, int alpha, int depth, int stencil, int samples,
        boolean srgb, boolean doubleBuffered, int major, int minor, Profile profile, boolean forwardCompatible,
        boolean debug, boolean robustAccess, boolean loseContextOnReset, boolean noError) {

    /** The profile a context has. */
    public enum Profile {
        /** None: the version is before 3.2, which brought profiles. */
        NONE,
        /** The core profile. */
        CORE,
        /** The compatibility profile. */
        COMPATIBILITY
    }

    /**
     * Checks the profile.
     *
     * @param red the bits of the red channel
     * @param green the bits of the green channel
     * @param blue the bits of the blue channel
     * @param alpha the bits of the alpha channel
     * @param depth the depth buffer bits
     * @param stencil the stencil buffer bits
     * @param samples the samples per pixel
     * @param srgb whether the framebuffer is sRGB-capable
     * @param doubleBuffered whether there is a back buffer
     * @param major the major version
     * @param minor the minor version
     * @param profile the profile
     * @param forwardCompatible whether deprecated functions are removed
     * @param debug whether the context is a debug context
     * @param robustAccess whether buffer accesses are robust
     * @param loseContextOnReset whether a reset loses the context
     * @param noError whether GL errors are left undefined
     * @throws NullPointerException if profile is null
     */
    public ChosenFormat {
        if (profile == null) throw new NullPointerException("profile");
    }

    /**
     * This format with another framebuffer and the same context: what a component that draws
     * into a framebuffer object of its own got.
     *
     * @param red the bits of the red channel
     * @param green the bits of the green channel
     * @param blue the bits of the blue channel
     * @param alpha the bits of the alpha channel
     * @param depth the depth buffer bits
     * @param stencil the stencil buffer bits
     * @param samples the samples per pixel; 0 without multisampling
     * @param srgb whether the framebuffer is sRGB-capable
     * @param doubleBuffered whether there is a back buffer
     * @return the new format
     */
    public ChosenFormat withFramebuffer(int red, int green, int blue, int alpha, int depth, int stencil,
            int samples, boolean srgb, boolean doubleBuffered) {
        return new ChosenFormat(red, green, blue, alpha, depth, stencil, samples, srgb, doubleBuffered, major,
                minor, profile, forwardCompatible, debug, robustAccess, loseContextOnReset, noError);
    }

    // The order of the values the native fills, as context/chosen_format.cpp writes them.
    private static final int RED = 0, GREEN = 1, BLUE = 2, ALPHA = 3, DEPTH = 4, STENCIL = 5, SAMPLES = 6,
            SRGB = 7, DOUBLE_BUFFERED = 8, MAJOR = 9, MINOR = 10, PROFILE_MASK = 11, FLAGS = 12, RESET = 13;
    static final int VALUES = 14;

    /** The format from the native's values: GL's profile mask, flags and reset strategy decoded. */
    static ChosenFormat fromValues(int[] v) {
        int mask = v[PROFILE_MASK];
        Profile profile = (mask & GLConstants.GL_CONTEXT_CORE_PROFILE_BIT) != 0 ? Profile.CORE
                : (mask & GLConstants.GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0 ? Profile.COMPATIBILITY
                : Profile.NONE;
        int flags = v[FLAGS];
        return new ChosenFormat(v[RED], v[GREEN], v[BLUE], v[ALPHA], v[DEPTH], v[STENCIL], v[SAMPLES],
                v[SRGB] != 0, v[DOUBLE_BUFFERED] != 0, v[MAJOR], v[MINOR], profile,
                (flags & GLConstants.GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0,
                (flags & GLConstants.GL_CONTEXT_FLAG_DEBUG_BIT) != 0,
                (flags & GLConstants.GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT) != 0,
                v[RESET] == GLConstants.GL_LOSE_CONTEXT_ON_RESET,
                (flags & NO_ERROR_BIT) != 0);
    }

    /** GL_CONTEXT_FLAG_NO_ERROR_BIT, of OpenGL 4.6. */
    private static final int NO_ERROR_BIT = 0x8;

    /**
     * The format in words: "8/8/8/8, depth 24, stencil 8, 4 samples, double-buffered; OpenGL
     * 4.5 core, debug".
     *
     * @return the description
     */
    @Override
    public String toString() {
        StringBuilder text = new StringBuilder();
        text.append(red).append('/').append(green).append('/').append(blue).append('/').append(alpha);
        text.append(", depth ").append(depth).append(", stencil ").append(stencil);
        if (samples > 0) text.append(", ").append(samples).append(" samples");
        if (srgb) text.append(", sRGB");
        text.append(doubleBuffered ? ", double-buffered" : ", single-buffered");
        text.append("; OpenGL ").append(major).append('.').append(minor);
        if (profile != Profile.NONE) text.append(' ').append(profile.name().toLowerCase(java.util.Locale.ROOT));
        if (forwardCompatible) text.append(", forward-compatible");
        if (debug) text.append(", debug");
        if (robustAccess) text.append(", robust access");
        if (loseContextOnReset) text.append(", lost on reset");
        if (noError) text.append(", no errors");
        return text.toString();
    }
}
