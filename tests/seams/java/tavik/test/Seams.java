package tavik.test;

/**
 * The test seams of the Linux window-system layer inside the test copy of
 * libtavik.so (build/lib-test), the one built with them; the product library
 * has none.
 *
 * <p>Operation names are the Windows function names the native code calls:
 * "GetDC", "ReleaseDC", "SetPixelFormat", "wglMakeCurrent",
 * "wglCreatePbufferARB", and so on. Loading this class loads the test copy of
 * libtavik.so (through tavik.OpenGL, then libtavik_seams.so, beside it), so
 * the seams act on the same layer the {@code tavik.OpenGL} natives use; the
 * JVM must find that copy first on java.library.path.
 */
public final class Seams {
    static {
        // tavik.OpenGL loads its library first, so that libtavik_seams.so binds to that one:
        // it then cannot load at all (the seams are missing) when the JVM has found the
        // product library, instead of bringing a second copy of the library along.
        try {
            Class.forName("tavik.OpenGL");
        } catch (ClassNotFoundException e) {
            throw new ExceptionInInitializerError(e);
        }
        System.loadLibrary("tavik_seams");
    }

    private Seams() {}

    /**
     * A counter by name: "windows", "classes", "dcs", "pbufferDCs",
     * "contexts", "pbuffers" (live objects), "orphanedDCs" (DCs still held
     * when their window went, since the last reset), "calls:OP" (calls of
     * operation OP since the last reset) and the counters of {@link #hold}.
     * -1 for an unknown name.
     */
    public static native long counter(String name);

    /**
     * Makes the n-th call (1 = the next one) of operation op fail as Windows
     * reports that failure; n &lt;= 0 clears a pending failure. False for an
     * unknown operation.
     */
    public static native boolean failNth(String op, int n);

    /**
     * Hides an extension: a WGL name disappears from
     * wglGetExtensionsStringARB (with its functions and formats), a GL name
     * makes wglGetProcAddress answer null for the functions that need it.
     */
    public static native void hideExtension(String name);

    /** Makes wglGetProcAddress answer null for one function name. */
    public static native void hideProc(String name);

    /**
     * Offers WGL_EXT_swap_control where the X server has no swap control (Xvfb's):
     * wglSwapIntervalEXT then only records the interval. For contexts made from now on (the
     * library fetches its entries at init).
     */
    public static native void offerSwapControl();

    /**
     * The interval wglSwapIntervalEXT last gave the context current on the calling thread.
     *
     * @return the interval, or -1 when it gave none or no context is current
     */
    public static native int swapInterval();

    /**
     * The integer attribute list last given to wglChoosePixelFormatARB,
     * with its terminating 0 pair; null when it was not called since the last
     * reset.
     */
    public static native int[] lastChooserAttribs();

    /**
     * The 40-byte PIXELFORMATDESCRIPTOR last given to ChoosePixelFormat;
     * null when it was not called since the last reset. Use
     * {@link #descriptorByte} and {@link #descriptorFlags} to read it.
     */
    public static native byte[] lastDescriptor();

    /** The value of the next handle the layer hands out, e.g. 0x80000000L. */
    public static native void setNextHandle(long value);

    /**
     * Holds the next call of op on its way into the layer, before it does anything, until a
     * call of untilOp on another thread has returned or timeoutMs have passed; then it goes on.
     * Only "RegisterClassExW", "UnregisterClassW" and "wglDeleteContext" can be held. Counters: "held" (1 while a
     * call is held), "holdsMet" and "holdsTimedOut" (holds ended either way since the last
     * reset). False for an operation that cannot be held.
     */
    public static native boolean hold(String op, String untilOp, int timeoutMs);

    /**
     * The EGL library the layer opens when it chooses EGL, instead of libEGL.so.1: a missing
     * one stands for a machine without EGL. Only before the window system is chosen.
     */
    public static native void eglLibrary(String name);

    /**
     * Clears call counters, pending failures, hidden names, offered swap control, an armed hold
     * and the records of the choosers.
     */
    public static native void reset();

    /** Byte offsets of the descriptor's one-byte fields. */
    public static final int PIXEL_TYPE = 8, COLOR_BITS = 9, RED_BITS = 10, GREEN_BITS = 12,
            BLUE_BITS = 14, ALPHA_BITS = 16, DEPTH_BITS = 23, STENCIL_BITS = 24;

    /** An unsigned byte field of a descriptor. */
    public static int descriptorByte(byte[] pfd, int offset) {
        return pfd[offset] & 0xff;
    }

    /** The dwFlags field of a descriptor. */
    public static int descriptorFlags(byte[] pfd) {
        return (pfd[4] & 0xff) | (pfd[5] & 0xff) << 8 | (pfd[6] & 0xff) << 16 | (pfd[7] & 0xff) << 24;
    }
}
