package tavik;

/**
 * A GL call that failed, as the debug build of the native library reports it: the call was
 * made with no OpenGL context current on the calling thread, or GL raised errors during it.
 * The message names the call and its arguments (enumerants by their {@link GLConstants}
 * names, addresses and handles in hex, arrays as {@code type[length]@offset}, Strings quoted)
 * and what failed:
 *
 * <pre>
 * glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_BGR, GL_FLOAT, byte[786432]@0): GL_INVALID_OPERATION
 * glCreateShader(GL_VERTEX_SHADER): no OpenGL context is current on thread "main"
 * </pre>
 *
 * <p>Every error GL had pending after the call is named, in the order {@code glGetError}
 * gives them; the messages of high severity that the driver's debug output raised during the
 * call follow, each after {@code "; driver: "}. The calls between {@code glBegin} and
 * {@code glEnd}, where reading the errors is itself an error, are checked at {@code glEnd},
 * whose message names the span: {@code glBegin(GL_TRIANGLES) .. glEnd(): GL_INVALID_ENUM}.
 * A call made with no context current calls nothing and returns 0, false or null before it
 * throws.
 *
 * <p>The product library checks nothing and never throws this: GL errors stay in GL
 * ({@code glGetError}). The debug build is loaded under {@code -Dtavik.debug=true} or the
 * environment variable {@code TAVIK_DEBUG=1}.
 */
public class GLException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    /**
     * Makes the exception of a failed call.
     *
     * @param message the call, its arguments and what failed
     */
    public GLException(String message) {
        super(message);
    }
}
