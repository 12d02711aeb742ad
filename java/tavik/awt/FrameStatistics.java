package tavik.awt;

/**
 * Frame times of an {@link Animator}: the time from the end of one frame (its swap) to the end
 * of the next, over the recent frames it keeps.
 *
 * @param frames the rounds drawn since the animator first started or its statistics were reset
 * @param window the frames the times below are taken over: the most recent ones
 * @param meanNanos the mean frame time, in nanoseconds; 0 without frames
 * @param p50Nanos the median frame time, in nanoseconds
 * @param p95Nanos the 95th percentile of the frame times, in nanoseconds
 * @param maxNanos the longest frame time, in nanoseconds
 */
public record FrameStatistics(long frames, int window, long meanNanos, long p50Nanos,
        long p95Nanos, long maxNanos) {
    /** No frames. */
    static final FrameStatistics NONE = new FrameStatistics(0, 0, 0, 0, 0, 0);

    /** The statistics of {@code count} frame times, sorted here in place. */
    static FrameStatistics of(long frames, long[] times, int count) {
        if (count == 0) return new FrameStatistics(frames, 0, 0, 0, 0, 0);
        java.util.Arrays.sort(times, 0, count);
        long sum = 0;
        for (int i = 0; i < count; i++) sum += times[i];
        return new FrameStatistics(frames, count, sum / count, rank(times, count, 0.50),
                rank(times, count, 0.95), times[count - 1]);
    }

    /** The nearest-rank percentile of sorted times. */
    private static long rank(long[] sorted, int count, double fraction) {
        int at = (int) Math.ceil(fraction * count) - 1;
        return sorted[Math.max(0, Math.min(count - 1, at))];
    }
}
