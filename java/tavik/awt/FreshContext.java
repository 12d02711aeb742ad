package tavik.awt;

import tavik.GLCapabilities;
import tavik.OpenGL;

/** What the toolkit reads of a context it has just made, current on the calling thread a moment. */
final class FreshContext {
    private FreshContext() {}

    /**
     * The capabilities of a live context that is current nowhere.
     *
     * @return its capabilities; null when it cannot be made current here
     */
    static GLCapabilities capabilities(OpenGL gl) {
        if (!gl.attachPeer()) return null;
        try {
            return GLCapabilities.current();
        } finally {
            gl.detachPeer();
        }
    }
}
