package tavik;

/**
 * What a context is asked to be beyond its pixel format: an OpenGL version and profile, its
 * flags (forward-compatible, debug, robust access), how it learns of a reset, no-error, and an
 * sRGB-capable default framebuffer. Immutable; {@link #DEFAULT} asks for none of it and gives
 * the context {@link OpenGL#init} gives. Start from a factory and add what is wanted:
 *
 * <pre>{@code
 * ContextAttributes.core(3, 3)                              // 3.3 core
 * ContextAttributes.core(4, 5).withForwardCompatible(true)  // 4.5 core, forward-compatible
 * ContextAttributes.DEFAULT.withDebug(true)                 // the driver's default, debug
 * }</pre>
 *
 * <p><b>What a version gives.</b> A version is a least one: drivers answer the highest version
 * they have that is compatible with it, so "core 3.3" may well give a 4.5 core context (GL's
 * {@code GL_MAJOR_VERSION} and {@code GL_MINOR_VERSION} say which), and a compatibility request
 * may give any later compatibility version. A version the driver does not have fails the
 * context's creation as a failing {@code init} does (0, nothing left). A profile chooses core
 * (deprecated functions gone) or compatibility (all of them kept); without one the driver's
 * default is core for 3.2 and later. Forward-compatible removes what was deprecated even where
 * the driver would keep it ({@code glBegin} and the like then give
 * {@code GL_INVALID_OPERATION}).
 *
 * <p>The values are checked when the object is made, so a request no driver could grant never
 * reaches one: see {@link #ContextAttributes}.
 *
 * @param major the major version asked for at least; 0 with a minor of 0 for the driver's
 *     default (no version asked for)
 * @param minor the minor version
 * @param profile the profile asked for
 * @param forwardCompatible whether deprecated functions are removed
 * @param debug whether the context is a debug context ({@code GL_CONTEXT_FLAG_DEBUG_BIT})
 * @param robustAccess whether buffer accesses are robust
 *     ({@code GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT}): out-of-bounds reads give defined values
 * @param loseContextOnReset whether the context learns of a graphics reset by being lost
 *     ({@code GL_LOSE_CONTEXT_ON_RESET}) rather than not at all ({@code GL_NO_RESET_NOTIFICATION})
 * @param noError whether GL errors are left undefined, for speed
 *     ({@code GL_CONTEXT_FLAG_NO_ERROR_BIT})
 * @param srgb whether the default framebuffer is sRGB-capable
 */
public record ContextAttributes(int major, int minor, Profile profile, boolean forwardCompatible,
        boolean debug, boolean robustAccess, boolean loseContextOnReset, boolean noError,
        boolean srgb) {

    /** The profile a context is asked for. */
    public enum Profile {
        /** None asked for: the driver's default. */
        DEFAULT,
        /** The core profile: the functions deprecated by OpenGL 3.0 are gone. */
        CORE,
        /** The compatibility profile: every function of every earlier version is kept. */
        COMPATIBILITY
    }

    /** Nothing asked for: the driver's default context, as {@link OpenGL#init} makes it. */
    public static final ContextAttributes DEFAULT =
            new ContextAttributes(0, 0, Profile.DEFAULT, false, false, false, false, false, false);

    /** The highest minor version of each major version of OpenGL, 1 to 4. */
    private static final int[] LAST_MINOR = {5, 1, 3, 6};

    /**
     * Checks the values.
     *
     * @param major the major version asked for at least; 0 with a minor of 0 for none
     * @param minor the minor version
     * @param profile the profile asked for
     * @param forwardCompatible whether deprecated functions are removed
     * @param debug whether the context is a debug context
     * @param robustAccess whether buffer accesses are robust
     * @param loseContextOnReset whether a reset loses the context
     * @param noError whether GL errors are left undefined
     * @param srgb whether the default framebuffer is sRGB-capable
     * @throws NullPointerException if profile is null
     * @throws IllegalArgumentException if the version is none of OpenGL's (1.0 to 1.5, 2.0 and
     *     2.1, 3.0 to 3.3, 4.0 to 4.6); a profile is asked for without a version, or with one
     *     before 3.2, where there are no profiles; forward-compatible is asked for without a
     *     version of at least 3.0, or with the compatibility profile; or no-error with debug
     *     or robust access, which it excludes
     */
    public ContextAttributes {
        if (profile == null) throw new NullPointerException("profile");
        boolean versioned = major != 0 || minor != 0;
        if (versioned && (major < 1 || major > LAST_MINOR.length || minor < 0
                || minor > LAST_MINOR[major - 1])) {
            throw new IllegalArgumentException("OpenGL " + major + "." + minor
                    + " is no version of OpenGL (1.0 to 1.5, 2.0, 2.1, 3.0 to 3.3, 4.0 to 4.6)");
        }
        if (profile != Profile.DEFAULT && !atLeast(major, minor, 3, 2)) {
            throw new IllegalArgumentException("the " + profile + " profile needs a version of 3.2 or later"
                    + (versioned ? ", not " + major + "." + minor : ": none is asked for"));
        }
        if (forwardCompatible && !atLeast(major, minor, 3, 0)) {
            throw new IllegalArgumentException("forward-compatible needs a version of 3.0 or later"
                    + (versioned ? ", not " + major + "." + minor : ": none is asked for"));
        }
        if (forwardCompatible && profile == Profile.COMPATIBILITY) {
            throw new IllegalArgumentException(
                    "forward-compatible removes what the compatibility profile keeps: ask for one of them");
        }
        if (noError && (debug || robustAccess)) {
            throw new IllegalArgumentException("no-error excludes " + (debug ? "debug" : "robust access"));
        }
    }

    private static boolean atLeast(int major, int minor, int wantedMajor, int wantedMinor) {
        return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
    }

    /**
     * A core profile context of at least the given version.
     *
     * @param major the major version, 3 or 4
     * @param minor the minor version (from 3.2 on)
     * @return the attributes
     * @throws IllegalArgumentException if the version is none of OpenGL's, or before 3.2
     */
    public static ContextAttributes core(int major, int minor) {
        return DEFAULT.withVersion(major, minor, Profile.CORE);
    }

    /**
     * A compatibility profile context of at least the given version.
     *
     * @param major the major version, 3 or 4
     * @param minor the minor version (from 3.2 on)
     * @return the attributes
     * @throws IllegalArgumentException if the version is none of OpenGL's, or before 3.2
     */
    public static ContextAttributes compatibility(int major, int minor) {
        return DEFAULT.withVersion(major, minor, Profile.COMPATIBILITY);
    }

    /**
     * These attributes with another version and profile.
     *
     * @param major the major version; 0 with a minor of 0 for none
     * @param minor the minor version
     * @param profile the profile
     * @return the new attributes
     * @throws IllegalArgumentException as the constructor does
     */
    public ContextAttributes withVersion(int major, int minor, Profile profile) {
        return new ContextAttributes(major, minor, profile, forwardCompatible, debug, robustAccess,
                loseContextOnReset, noError, srgb);
    }

    /**
     * These attributes with or without forward compatibility.
     *
     * @param forwardCompatible whether deprecated functions are removed
     * @return the new attributes
     * @throws IllegalArgumentException as the constructor does
     */
    public ContextAttributes withForwardCompatible(boolean forwardCompatible) {
        return new ContextAttributes(major, minor, profile, forwardCompatible, debug, robustAccess,
                loseContextOnReset, noError, srgb);
    }

    /**
     * These attributes with or without the debug flag.
     *
     * @param debug whether the context is a debug context
     * @return the new attributes
     * @throws IllegalArgumentException as the constructor does
     */
    public ContextAttributes withDebug(boolean debug) {
        return new ContextAttributes(major, minor, profile, forwardCompatible, debug, robustAccess,
                loseContextOnReset, noError, srgb);
    }

    /**
     * These attributes with or without robust buffer access and a reset strategy.
     *
     * @param robustAccess whether buffer accesses are robust
     * @param loseContextOnReset whether a reset loses the context
     * @return the new attributes
     * @throws IllegalArgumentException as the constructor does
     */
    public ContextAttributes withRobustAccess(boolean robustAccess, boolean loseContextOnReset) {
        return new ContextAttributes(major, minor, profile, forwardCompatible, debug, robustAccess,
                loseContextOnReset, noError, srgb);
    }

    /**
     * These attributes with or without no-error.
     *
     * @param noError whether GL errors are left undefined
     * @return the new attributes
     * @throws IllegalArgumentException as the constructor does
     */
    public ContextAttributes withNoError(boolean noError) {
        return new ContextAttributes(major, minor, profile, forwardCompatible, debug, robustAccess,
                loseContextOnReset, noError, srgb);
    }

    /**
     * These attributes with or without an sRGB-capable default framebuffer.
     *
     * @param srgb whether the default framebuffer is sRGB-capable
     * @return the new attributes
     */
    public ContextAttributes withSrgb(boolean srgb) {
        return new ContextAttributes(major, minor, profile, forwardCompatible, debug, robustAccess,
                loseContextOnReset, noError, srgb);
    }

    /** The profile as GL's profile bit, or 0 for none. */
    int profileBit() {
        return switch (profile) {
            case DEFAULT -> 0;
            case CORE -> GLConstants.GL_CONTEXT_CORE_PROFILE_BIT;
            case COMPATIBILITY -> GLConstants.GL_CONTEXT_COMPATIBILITY_PROFILE_BIT;
        };
    }

    /**
     * The request in words: "OpenGL 3.3 core, forward-compatible, debug".
     *
     * @return the description
     */
    @Override
    public String toString() {
        StringBuilder text = new StringBuilder("OpenGL ");
        text.append(major == 0 && minor == 0 ? "of the driver's default version" : major + "." + minor);
        if (profile != Profile.DEFAULT) text.append(' ').append(profile.name().toLowerCase(java.util.Locale.ROOT));
        if (forwardCompatible) text.append(", forward-compatible");
        if (debug) text.append(", debug");
        if (robustAccess) text.append(", robust access");
        if (loseContextOnReset) text.append(", lost on reset");
        if (noError) text.append(", no errors");
        if (srgb) text.append(", sRGB");
        return text.toString();
    }
}
