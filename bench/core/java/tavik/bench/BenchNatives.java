package tavik.bench;

/** The bench-only natives: a GL context, empty natives and GL calls timed in C. */
final class BenchNatives {
    static {
        System.loadLibrary("tavik_bench_core");
    }

    private BenchNatives() {}

    /** Makes a GL context current on the calling thread; null, or why it failed. */
    static native String open(int width, int height);

    static native void close();

    static native int empty0();

    static native void empty3f(float x, float y, float z);

    static native void empty4f(float r, float g, float b, float a);

    /** ns per call of each GL call made calls times in a C loop (calls a multiple of 1000). */
    static native double cGetError(int calls);

    static native double cColor4f(int calls);

    static native double cVertex3f(int calls);
}
