package tavik.bench;

/**
 * The bench-only natives of bench-images: the image natives' GL calls made from C, on the
 * context tavik made current. None checks its arguments: the bench hands them valid ones.
 */
final class ImageFloors {
    static {
        System.loadLibrary("tavik_bench_images");
    }

    private ImageFloors() {}

    /** Null when a context is current, or why not. */
    static native String check();

    // The array pinned, glTexSubImage2D or glReadPixels of RGBA bytes at (0, 0), unpinned.
    static native void texSubImagePinned(int width, int height, byte[] pixels);

    static native void readPixelsPinned(int width, int height, byte[] pixels);

    // The same calls in a C loop on the array pinned once, then glFinish: ns per call.
    static native double cTexSubImage(int width, int height, byte[] pixels, int calls);

    static native double cReadPixels(int width, int height, byte[] pixels, int calls);

    /** The GL queries an image native's check makes, in a C loop: ns per check. */
    static native double cCheckQueries(int calls);
}
