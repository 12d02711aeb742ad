package tavik.awt;

import java.util.Arrays;

/**
 * How {@link GLPanel.ReadBack#AUTOMATIC} chooses a way to read an animator's frames back: it
 * times both ways on the panel's first animated frames, once the program has warmed up, and
 * keeps the faster, pixel buffers only where they are clearly faster (a frame shown late is
 * their cost).
 *
 * <p>So that the measurements favour neither way:
 * <ul>
 *   <li>nothing is timed in the first second of animation nor in the first
 *       {@value #WARM_UP_FRAMES} frames, while the JVM compiles the code and the images are
 *       first made (those frames are read directly);
 *   <li>the ways take runs of {@value #RUN} frames in the order direct, buffered, buffered,
 *       direct, and again: a program that speeds up or slows down as it goes then weighs on
 *       both ways alike, where plain turns would give the way of each first run the slower
 *       frames;
 *   <li>a frame read one way after a frame read the other is not counted: the first through
 *       the pixel buffers has no frame before it to read, the first direct one follows frames
 *       of the other way;
 *   <li>each way's time is the median of its frames, so a pause of the JVM's weighs on
 *       neither.
 * </ul>
 * Not thread-safe: the panel calls it under its lock.
 */
final class ReadBackTiming {
    /** How long the animation runs before frames are timed. */
    static final long WARM_UP_NANOS = 1_000_000_000L;
    /** Frames drawn before frames are timed, however long they took. */
    static final int WARM_UP_FRAMES = 30;
    /** Frames read one way in a row. */
    static final int RUN = 4;
    /** Runs timed, in turns of four (direct, buffered, buffered, direct). */
    static final int RUNS = 16;
    /** How much faster than direct reads the pixel buffers must be to be chosen. */
    static final double BUFFERED_MARGIN = 0.9;

    private final long[] times = new long[RUN * RUNS];
    private boolean started;
    /** When the first animated frame was asked for. */
    private long start;
    /** Frames of the warm-up counted so far. */
    private int warmUpFrames;
    /** Whether the frame {@link #next} gave a way for is timed, not of the warm-up. */
    private boolean timing;
    /** Frames timed so far: the index of the next in times. */
    private int frame;
    /** The way of the frame counted last, null before the first. */
    private GLPanel.ReadBack previous;
    private GLPanel.ReadBack chosen;

    /**
     * The way the next animated frame is read.
     *
     * @param now {@link System#nanoTime} as the frame starts
     */
    GLPanel.ReadBack next(long now) {
        if (chosen != null) return chosen;
        if (!started) {
            started = true;
            start = now;
        }
        timing = warmUpFrames >= WARM_UP_FRAMES && now - start >= WARM_UP_NANOS;
        return timing ? wayOfRun(frame / RUN) : GLPanel.ReadBack.DIRECT;
    }

    /** Run k's way: direct, buffered, buffered, direct, direct, buffered, ... */
    static GLPanel.ReadBack wayOfRun(int run) {
        return (run + 1) / 2 % 2 == 0 ? GLPanel.ReadBack.DIRECT : GLPanel.ReadBack.PIXEL_BUFFERS;
    }

    /**
     * Counts the frame {@link #next} gave a way for, read that way, which took {@code nanos}
     * to draw and read (what it kept the animator's thread from the next frame).
     *
     * @return the way chosen, once the last frame timed is counted; null before
     */
    GLPanel.ReadBack frameTook(GLPanel.ReadBack way, long nanos) {
        if (chosen != null) return chosen;
        boolean turned = previous != null && previous != way;
        previous = way;
        if (!timing) {
            warmUpFrames++;
            return null;
        }
        times[frame++] = turned ? -1 : nanos;
        if (frame < times.length) return null;
        long direct = median(GLPanel.ReadBack.DIRECT);
        long buffered = median(GLPanel.ReadBack.PIXEL_BUFFERS);
        chosen = buffered < direct * BUFFERED_MARGIN ? GLPanel.ReadBack.PIXEL_BUFFERS
                : GLPanel.ReadBack.DIRECT;
        return chosen;
    }

    /** The median of the counted times of frames read `way`. */
    private long median(GLPanel.ReadBack way) {
        long[] counted = new long[times.length];
        int n = 0;
        for (int i = 0; i < times.length; i++) {
            if (wayOfRun(i / RUN) == way && times[i] >= 0) counted[n++] = times[i];
        }
        Arrays.sort(counted, 0, n);
        return counted[n / 2];
    }
}
