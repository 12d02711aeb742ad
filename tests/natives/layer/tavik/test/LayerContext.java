package tavik.test;

/**
 * A GL context made through the window-system layer on a hidden window of its own, current on
 * the calling thread, with the entry-point table filled as {@code init} fills it: the natives
 * of {@link tavik.OpenGL} work without an AWT canvas. Lives in the test copy of libtavik, which
 * the tests load in place of the product library.
 */
public final class LayerContext {
    static {
        System.loadLibrary("tavik");
    }

    private LayerContext() {}

    /** Width and height of the window the tests draw to. */
    public static final int SIZE = 64;

    /** Opens the context; throws IllegalStateException when it cannot. */
    public static void open() {
        open(SIZE, SIZE);
    }

    public static native void open(int width, int height);

    public static native void close();

    /**
     * Fetches the entry table again with the open context, the driver hiding the named
     * functions: their entries become null, every other entry holds its function.
     */
    public static native void refetchHiding(String... names);

    /** How many entries of the main group hold a function. */
    public static native int filledEntries();
}
