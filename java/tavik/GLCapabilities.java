package tavik;

import java.util.Arrays;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;

/**
 * What a context has: the version and profile it really got, the extensions its driver lists
 * and the commands whose entries were found. One object per context: the figures are read
 * with the context current right after it is made, and {@link #current} gives the object of
 * the context current on the calling thread, the same one every time until the context is
 * released. A {@code GLCanvas} or {@code GLPanel} gives its own context's with
 * {@code getCapabilities()}.
 *
 * <pre>{@code
 * GLCapabilities caps = GLCapabilities.current();
 * if (caps.GL_VERSION_4_3 || caps.GL_KHR_debug) ...   // a field read each
 * if (!caps.glSpecializeShader) ...                   // the entry was not found
 * }</pre>
 *
 * <p>The flags ({@link GLCapabilityFlags}) are final fields named as OpenGL names their
 * subject: a version, an extension of the registry's desktop OpenGL (true exactly when the
 * driver lists it: {@code glGetStringi(GL_EXTENSIONS, i)} from OpenGL 3.0 on, the
 * {@code GL_EXTENSIONS} string before), or a command the library calls through its entry
 * table (true when the driver gave its function). A command whose entry is missing does
 * nothing and gives 0, false or null; the debug build ({@code -Dtavik.debug=true}) throws
 * {@link GLException} for it instead ("glSpecializeShader: this context has no entry for
 * it"). The commands of OpenGL 1.0 and 1.1 are called directly, always there, and have no
 * flag.
 */
public final class GLCapabilities extends GLCapabilityFlags {
    /** {@code GL_CONTEXT_CORE_PROFILE_BIT} of {@link #profileMask}. */
    public static final int CORE_PROFILE_BIT = 0x1;
    /** {@code GL_CONTEXT_COMPATIBILITY_PROFILE_BIT} of {@link #profileMask}. */
    public static final int COMPATIBILITY_PROFILE_BIT = 0x2;
    /** {@code GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT} of {@link #contextFlags}. */
    public static final int FORWARD_COMPATIBLE_BIT = 0x1;
    /** {@code GL_CONTEXT_FLAG_DEBUG_BIT} of {@link #contextFlags}. */
    public static final int DEBUG_BIT = 0x2;
    /** {@code GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT} of {@link #contextFlags}. */
    public static final int ROBUST_ACCESS_BIT = 0x4;
    /** {@code GL_CONTEXT_FLAG_NO_ERROR_BIT} of {@link #contextFlags}. */
    public static final int NO_ERROR_BIT = 0x8;

    private final int major;
    private final int minor;
    private final int profileMask;
    private final int flags;
    private final Set<String> extensions;
    private final Set<String> commands;

    private GLCapabilities(int[] figures, Set<String> extensions, Set<String> commands) {
        super(figures[0], figures[1], extensions, commands);
        this.major = figures[0];
        this.minor = figures[1];
        this.profileMask = figures[2];
        this.flags = figures[3];
        this.extensions = extensions;
        this.commands = commands;
    }

    /**
     * The capabilities of the context current on the calling thread, made on the first call
     * for that context and the same object on every later one.
     *
     * @return the context's capabilities
     * @throws IllegalStateException if no context that this library made ({@link OpenGL#init},
     *     {@link OpenGL#initOffscreen}, the toolkit's) is current on the calling thread
     */
    public static GLCapabilities current() {
        GLCapabilities kept = OpenGL.keptCapabilities();
        if (kept != null) return kept;
        int[] figures = new int[4];
        Set<String> extensions = names(OpenGL.recordedCapabilities(figures));
        return OpenGL.keepCapabilities(new GLCapabilities(figures, extensions, names(OpenGL.foundEntries())));
    }

    private static Set<String> names(String spaced) {
        if (spaced.isEmpty()) return Collections.emptySet();
        return Collections.unmodifiableSet(new HashSet<>(Arrays.asList(spaced.split(" "))));
    }

    /**
     * The major version the context has.
     *
     * @return {@code GL_MAJOR_VERSION} (from OpenGL 3.0 on), or the first number of
     *     {@code GL_VERSION}
     */
    public int majorVersion() {
        return major;
    }

    /**
     * The minor version the context has.
     *
     * @return {@code GL_MINOR_VERSION} (from OpenGL 3.0 on), or the second number of
     *     {@code GL_VERSION}
     */
    public int minorVersion() {
        return minor;
    }

    /**
     * Whether the context has at least the given version.
     *
     * @param major the major version
     * @param minor the minor version
     * @return true for major.minor or later
     */
    public boolean atLeast(int major, int minor) {
        return atLeast(this.major, this.minor, major, minor);
    }

    /**
     * The context's profile as GL answers it.
     *
     * @return {@code GL_CONTEXT_PROFILE_MASK}: {@link #CORE_PROFILE_BIT} or
     *     {@link #COMPATIBILITY_PROFILE_BIT}; 0 below OpenGL 3.2, which has no profiles
     */
    public int profileMask() {
        return profileMask;
    }

    /**
     * Whether the context has the core profile.
     *
     * @return true when {@link #profileMask} has {@link #CORE_PROFILE_BIT}
     */
    public boolean isCoreProfile() {
        return (profileMask & CORE_PROFILE_BIT) != 0;
    }

    /**
     * Whether the context has the compatibility profile: every context that has not the core
     * profile, those below OpenGL 3.2 included.
     *
     * @return the opposite of {@link #isCoreProfile}
     */
    public boolean isCompatibilityProfile() {
        return !isCoreProfile();
    }

    /**
     * The context's flags as GL answers them.
     *
     * @return {@code GL_CONTEXT_FLAGS}, of {@link #FORWARD_COMPATIBLE_BIT}, {@link #DEBUG_BIT},
     *     {@link #ROBUST_ACCESS_BIT} and {@link #NO_ERROR_BIT}; 0 below OpenGL 3.0
     */
    public int contextFlags() {
        return flags;
    }

    /**
     * Whether the context is forward-compatible.
     *
     * @return true when {@link #contextFlags} has {@link #FORWARD_COMPATIBLE_BIT}
     */
    public boolean isForwardCompatible() {
        return (flags & FORWARD_COMPATIBLE_BIT) != 0;
    }

    /**
     * Whether the context is a debug context.
     *
     * @return true when {@link #contextFlags} has {@link #DEBUG_BIT}
     */
    public boolean isDebugContext() {
        return (flags & DEBUG_BIT) != 0;
    }

    /**
     * Whether the context has robust buffer access.
     *
     * @return true when {@link #contextFlags} has {@link #ROBUST_ACCESS_BIT}
     */
    public boolean isRobustAccess() {
        return (flags & ROBUST_ACCESS_BIT) != 0;
    }

    /**
     * Whether the context reports no errors.
     *
     * @return true when {@link #contextFlags} has {@link #NO_ERROR_BIT}
     */
    public boolean isNoError() {
        return (flags & NO_ERROR_BIT) != 0;
    }

    /**
     * Whether the driver lists an extension, by name: also one that the registry does not
     * know, and so has no field.
     *
     * @param name the extension's name, such as {@code "GL_KHR_debug"}
     * @return true exactly when the driver lists it
     */
    public boolean hasExtension(String name) {
        return extensions.contains(name);
    }

    /**
     * The extensions the driver lists.
     *
     * @return their names, unmodifiable
     */
    public Set<String> extensions() {
        return extensions;
    }

    /**
     * Whether the entry of a command of the entry table was found, by name: as its field
     * says.
     *
     * @param name the command's name, such as {@code "glSpecializeShader"}
     * @return true when the driver gave the function; false for a name the table does not
     *     have (the commands of OpenGL 1.0 and 1.1, which are called directly, among them)
     */
    public boolean hasCommand(String name) {
        return commands.contains(name);
    }

    /**
     * The context in a few words.
     *
     * @return for example "OpenGL 4.5 compatibility profile, flags 0x0, 212 extensions"
     */
    @Override
    public String toString() {
        return "OpenGL " + major + "." + minor + (isCoreProfile() ? " core" : " compatibility")
                + " profile, flags 0x" + Integer.toHexString(flags) + ", " + extensions.size() + " extensions";
    }
}
