package tavik.bench;

import java.util.function.IntConsumer;

/** A loop of calls that a bench times: ns per call of the given number of calls. */
interface Timed {
    double nanosPerCall(int calls);

    /** A loop of calls timed from Java. Each lambda is a loop of its own for the JIT. */
    static Timed timed(IntConsumer loop) {
        return calls -> {
            long start = System.nanoTime();
            loop.accept(calls);
            return (double) (System.nanoTime() - start) / calls;
        };
    }
}
