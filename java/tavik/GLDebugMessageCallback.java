package tavik;

/**
 * A receiver of the messages GL's debug output raises, as {@code glDebugMessageCallback}
 * installs it for the current context.
 *
 * <p>The driver calls it on the thread whose GL call raised the message, or on a thread of its
 * own (attached to the JVM for the call, as a daemon). With synchronous debug output
 * ({@code GL_DEBUG_OUTPUT_SYNCHRONOUS}) it is called before the GL call that raised the message
 * returns. An exception it throws is printed and goes no further.
 */
@FunctionalInterface
public interface GLDebugMessageCallback {
    /**
     * Receives one message.
     *
     * @param source the {@code GL_DEBUG_SOURCE_*} of the message
     * @param type its {@code GL_DEBUG_TYPE_*}
     * @param id its id, as its source numbers it
     * @param severity its {@code GL_DEBUG_SEVERITY_*}
     * @param message the text, decoded as UTF-8
     */
    void message(int source, int type, int id, int severity, String message);
}
