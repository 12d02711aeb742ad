package tavik.bench;

import java.util.Arrays;
import tavik.awt.GLEventListener;

/**
 * A listener around another that notes when each frame of one thread starts drawing, and the
 * figures of the intervals between those starts. Frames drawn on other threads (AWT's repaints
 * on the event dispatch thread) are drawn but not noted.
 *
 * <p>{@link #record} may be called while that thread draws: its frames are noted from the call
 * on, and only by it. The notes are read once that thread has ended (after
 * {@code Animator.stop}).
 */
final class FrameTimes implements GLEventListener {
    private final GLEventListener scene;
    private volatile Thread recorded;
    private long[] starts = new long[1024];
    private int count;

    FrameTimes(GLEventListener scene) {
        this.scene = scene;
    }

    /** Forgets the notes so far and notes the frames of {@code thread} from now on. */
    void record(Thread thread) {
        recorded = null;
        count = 0;
        recorded = thread;
    }

    @Override
    public void init() {
        scene.init();
    }

    @Override
    public void resized(int width, int height) {
        scene.resized(width, height);
    }

    @Override
    public void draw(int width, int height) {
        if (Thread.currentThread() == recorded) {
            if (count == starts.length) starts = Arrays.copyOf(starts, 2 * count);
            starts[count++] = System.nanoTime();
        }
        scene.draw(width, height);
    }

    @Override
    public void dispose() {
        scene.dispose();
    }

    /** The figures of the intervals between the noted frames. */
    Summary summary() {
        return Summary.of(Arrays.copyOf(starts, count));
    }

    /**
     * Frame intervals: the frames noted, the intervals between them, their mean, percentiles
     * (nearest rank) and maximum in ms, the time from the first noted frame to the last in s,
     * and the intervals themselves in ms.
     */
    record Summary(int frames, int intervals, double meanMs, double p50Ms, double p95Ms, double p99Ms, double maxMs,
            double seconds, double[] sortedMs) {
        static Summary of(long[] starts) {
            int n = Math.max(0, starts.length - 1);
            double[] ms = new double[n];
            for (int i = 0; i < n; i++) ms[i] = (starts[i + 1] - starts[i]) / 1e6;
            Arrays.sort(ms);
            double sum = 0;
            for (double m : ms) sum += m;
            double seconds = n == 0 ? 0 : (starts[n] - starts[0]) / 1e9;
            return new Summary(starts.length, n, n == 0 ? 0 : sum / n, rank(ms, 0.50), rank(ms, 0.95), rank(ms, 0.99),
                    n == 0 ? 0 : ms[n - 1], seconds, ms);
        }

        /** Intervals per second over the noted frames. */
        double rate() {
            return seconds == 0 ? 0 : intervals / seconds;
        }

        /** The share of the intervals within {@code tolerance} of {@code target} (both ms). */
        double shareWithin(double target, double tolerance) {
            if (intervals == 0) return 0;
            int near = 0;
            for (double m : sortedMs) {
                if (Math.abs(m - target) <= tolerance) near++;
            }
            return (double) near / intervals;
        }

        private static double rank(double[] sorted, double fraction) {
            if (sorted.length == 0) return 0;
            int at = (int) Math.ceil(fraction * sorted.length) - 1;
            return sorted[Math.max(0, Math.min(sorted.length - 1, at))];
        }
    }
}
