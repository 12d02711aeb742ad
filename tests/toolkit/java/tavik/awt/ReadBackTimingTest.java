package tavik.awt;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.function.ToLongBiFunction;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.awt.GLPanel.ReadBack;

/**
 * AUTOMATIC's choice on frames of known cost, on a clock of the test's own: each frame starts
 * when the one before ended, and costs what the row's model says for its way and start time.
 * The programs a row describes speed up or stall the way real JVMs do; the choice must follow
 * what the ways cost, not when each was timed.
 */
class ReadBackTimingTest {
    private static final long MS = 1_000_000L;

    /** What a frame read one way costs, given when it starts (ns from the first frame). */
    private interface Model extends ToLongBiFunction<ReadBack, Long> {}

    static Stream<Arguments> programs() {
        return Stream.of(
                Arguments.of("both ways alike", (Model) (way, t) -> 3 * MS, ReadBack.DIRECT),
                Arguments.of("pixel buffers a fifth faster",
                        (Model) (way, t) -> way == ReadBack.DIRECT ? 5 * MS : 4 * MS,
                        ReadBack.PIXEL_BUFFERS),
                Arguments.of("pixel buffers 5% faster, within the margin",
                        (Model) (way, t) -> way == ReadBack.DIRECT ? 4 * MS : 38 * MS / 10,
                        ReadBack.DIRECT),
                // Frames three times slower at first, settling over half a second, as the JVM
                // compiles: timed any earlier, the way timed first each turn looks slower.
                Arguments.of("a JVM warming up over its first half second",
                        (Model) (way, t) -> (long) (3 * MS * (1 + 2 * Math.exp(-t / 250e6))),
                        ReadBack.DIRECT),
                // Faster frame after frame all through the timing: turns of direct then
                // buffered would give the buffered ones the faster frames.
                Arguments.of("faster and faster throughout",
                        (Model) (way, t) -> Math.max(MS, 60 * MS - t / 25), ReadBack.DIRECT),
                Arguments.of("slower and slower throughout",
                        (Model) (way, t) -> 2 * MS + t / 100, ReadBack.DIRECT),
                // A collection stalls a few frames of each way; the pixel buffers still win.
                Arguments.of("stalls of 200 ms on both ways",
                        stalled((way, t) -> way == ReadBack.DIRECT ? 5 * MS : 4 * MS),
                        ReadBack.PIXEL_BUFFERS));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("programs")
    void choosesWhatTheWaysCost(String program, Model model, ReadBack expected) {
        assertEquals(expected, run(model, 100_000).chosen, program);
    }

    /**
     * Nothing is timed in the first second, however many frames it has, nor in the first 30
     * frames, however long they take: the first frame read through pixel buffers comes after
     * both, and the choice within the frames of the turns that follow.
     */
    @ParameterizedTest(name = "frames of {0} ms")
    @MethodSource("frameCosts")
    void nothingIsTimedInTheWarmUp(double frameMs, int warmUpFrames) {
        long cost = (long) (frameMs * MS);
        Run run = run((way, t) -> cost, 100_000);
        assertEquals(ReadBack.DIRECT, run.chosen);
        assertEquals(warmUpFrames + ReadBackTiming.RUN, run.firstBuffered, "frame of the first read through pixel buffers");
        assertTrue(run.firstBufferedAt >= ReadBackTiming.WARM_UP_NANOS, "first buffered at " + run.firstBufferedAt + " ns");
        assertEquals(warmUpFrames + ReadBackTiming.RUN * ReadBackTiming.RUNS, run.frames, "frames until the choice");
    }

    static Stream<Arguments> frameCosts() {
        return Stream.of(
                Arguments.of(0.25, 4000),   // a second of frames
                Arguments.of(50.0, 30),     // 30 frames, past the second
                Arguments.of(33.0, 31));    // 30 frames end just short of it
    }

    /**
     * A model whose frames 209, 210, 213 and 214 stall 200 ms: of a model with a second of
     * 5 ms frames, two of each way in the timing.
     */
    private static Model stalled(Model model) {
        int[] frame = {0};
        return (way, t) -> {
            int n = frame[0]++;
            long stall = n == 209 || n == 210 || n == 213 || n == 214 ? 200 * MS : 0;
            return model.applyAsLong(way, t) + stall;
        };
    }

    private record Run(ReadBack chosen, int frames, int firstBuffered, long firstBufferedAt) {}

    /** Animates frames on the model's costs until a choice is made, or the limit. */
    private static Run run(Model model, int limit) {
        ReadBackTiming timing = new ReadBackTiming();
        long now = 5_000 * MS;   // any start: the timing counts from its first frame
        long first = now;
        int firstBuffered = -1;
        long firstBufferedAt = -1;
        for (int frame = 0; frame < limit; frame++) {
            ReadBack way = timing.next(now);
            if (way == ReadBack.PIXEL_BUFFERS && firstBuffered < 0) {
                firstBuffered = frame;
                firstBufferedAt = now - first;
            }
            long cost = model.applyAsLong(way, now - first);
            now += cost;
            ReadBack chosen = timing.frameTook(way, cost);
            if (chosen != null) {
                assertEquals(chosen, timing.next(now), "the way after the choice");
                return new Run(chosen, frame + 1, firstBuffered, firstBufferedAt);
            }
        }
        throw new AssertionError("no choice in " + limit + " frames");
    }
}
