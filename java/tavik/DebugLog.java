package tavik;

import java.lang.System.Logger;
import java.lang.System.Logger.Level;

/**
 * What the debug build of the native library says, to the {@link System.Logger} named
 * {@value #NAME}: the driver's debug messages, which it installs as each context's debug
 * callback until the program installs its own with {@code glDebugMessageCallback}, and why a
 * native that creates or binds a context gives its failure result. The product library never
 * calls it.
 */
final class DebugLog implements GLDebugMessageCallback {
    /** The name of the logger. */
    static final String NAME = "tavik";

    private static final Logger LOGGER = System.getLogger(NAME);

    /** The one callback the library installs (it needs no state of its own). */
    static final DebugLog CALLBACK = new DebugLog();

    private DebugLog() {}

    /**
     * A driver's message, at the level of its severity: high an error, medium a warning, low
     * information, a notification debugging output.
     */
    @Override
    public void message(int source, int type, int id, int severity, String message) {
        Level level = level(severity);
        if (!LOGGER.isLoggable(level)) return;
        LOGGER.log(level, "GL " + name(source, SOURCES, SOURCE_NAMES) + " "
                          + name(type, TYPES, TYPE_NAMES) + " " + id + ": " + message);
    }

    /** Why a native failed, from the library: {@code level} names a {@link Level}. */
    static void note(String level, String text) {
        LOGGER.log(Level.valueOf(level), text);
    }

    static Level level(int severity) {
        switch (severity) {
            case GLConstants.GL_DEBUG_SEVERITY_HIGH: return Level.ERROR;
            case GLConstants.GL_DEBUG_SEVERITY_MEDIUM: return Level.WARNING;
            case GLConstants.GL_DEBUG_SEVERITY_LOW: return Level.INFO;
            default: return Level.DEBUG;  // GL_DEBUG_SEVERITY_NOTIFICATION, and any other
        }
    }

    private static final int[] SOURCES = {
        GLConstants.GL_DEBUG_SOURCE_API, GLConstants.GL_DEBUG_SOURCE_WINDOW_SYSTEM,
        GLConstants.GL_DEBUG_SOURCE_SHADER_COMPILER, GLConstants.GL_DEBUG_SOURCE_THIRD_PARTY,
        GLConstants.GL_DEBUG_SOURCE_APPLICATION, GLConstants.GL_DEBUG_SOURCE_OTHER,
    };
    private static final String[] SOURCE_NAMES = {
        "api", "window-system", "shader-compiler", "third-party", "application", "other",
    };
    private static final int[] TYPES = {
        GLConstants.GL_DEBUG_TYPE_ERROR, GLConstants.GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR,
        GLConstants.GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, GLConstants.GL_DEBUG_TYPE_PORTABILITY,
        GLConstants.GL_DEBUG_TYPE_PERFORMANCE, GLConstants.GL_DEBUG_TYPE_MARKER,
        GLConstants.GL_DEBUG_TYPE_PUSH_GROUP, GLConstants.GL_DEBUG_TYPE_POP_GROUP,
        GLConstants.GL_DEBUG_TYPE_OTHER,
    };
    private static final String[] TYPE_NAMES = {
        "error", "deprecated-behavior", "undefined-behavior", "portability", "performance",
        "marker", "push-group", "pop-group", "other",
    };

    private static String name(int value, int[] values, String[] names) {
        for (int i = 0; i < values.length; i++) {
            if (values[i] == value) return names[i];
        }
        return "0x" + Integer.toHexString(value);
    }
}
