package tavik.bench;

import java.awt.Component;

/** The benchmark's baseline: GLX called directly on a component's X window. */
final class RawGLX {
    static {
        System.loadLibrary("tavik_bench_glx");
    }

    private RawGLX() {}

    /** Nanoseconds for create, make current, make none current, destroy; -1 on failure. */
    static native long createReleaseNanos(Component component, int iterations);

    /**
     * The same with glXCreateContextAttribsARB: a 3.3 core context, or (shared) one sharing with
     * a context made beforehand; -1 on failure.
     */
    static native long createReleaseAttribsNanos(Component component, int iterations, boolean core, boolean shared);

    /** Nanoseconds for pairs of making a context current on the window and none; -1 on failure. */
    static native long makeCurrentPairNanos(Component component, int iterations);
}
