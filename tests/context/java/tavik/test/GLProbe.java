package tavik.test;

/**
 * Test-only reads of the GL context current on the calling thread, made directly in the system
 * GL library: for tests that look at what was rendered before the pixel natives of
 * {@code tavik.OpenGL} can do it.
 */
public final class GLProbe {
    static {
        System.loadLibrary("tavik_gl_probe");
    }

    private GLProbe() {}

    /** glGetIntegerv of one value. */
    public static native int integer(int pname);

    /** The rectangle's pixels from the current read buffer as 0xRRGGBB, bottom row first. */
    public static native int[] readPixels(int x, int y, int width, int height);

    /** The width and height of the drawable the current context draws to; {0, 0} for none. */
    public static native int[] drawableSize();

    /** The context current on the calling thread (a GLX context address), or 0. */
    public static native long currentContext();
}
