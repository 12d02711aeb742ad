package tavik.bench;

import java.awt.Dimension;
import java.awt.Frame;
import java.awt.GraphicsEnvironment;
import java.awt.Rectangle;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import tavik.OpenGL;
import tavik.awt.Animator;
import tavik.awt.FrameStatistics;
import tavik.awt.GLCanvas;
import tavik.awt.PixelFormat;

/**
 * The toolkit package on screen, in four rows:
 *
 * <ol>
 *   <li>The Animator's pace. A 640x480 GLCanvas drawing a light scene (a clear and 8
 *       triangles), animated at a target rate of 60 frames per second: the intervals between
 *       the starts of the frames' draws over the measured seconds, after a warm-up (their
 *       count, mean, p50, p95, p99 and maximum, and the share within 2 ms of 16.67 ms), and
 *       the Animator's own statistics at the end. Bar: p95 within 2 ms of 16.67 ms. Then the
 *       same canvas with no target rate and a swap interval of 1, which on a server that does
 *       not honour swap intervals (Xvfb) runs as fast as it can: its rate is why the loop
 *       paces itself.
 *   <li>GLPanel against GLCanvas at 1920x1080, drawing the same scene (a clear and 4,096 lit
 *       triangles from a buffer object, with a shader), each driven by an Animator with no
 *       target rate: the canvas's frames per second, and the panel's in each read-back mode,
 *       counting both the frames the animator drew (read back) and the panel's paints (frames
 *       that reached the screen), in alternating rounds, medians. The ratio is the panel's
 *       painted frames per second to the canvas's in the same round. Bar: ratio at least 0.8.
 *       With JOGL at hand, the peer's Swing panel drawing the same scene is one more variant
 *       of the rounds (see {@link PanelRow}); bar: the panel's paints in AUTOMATIC and DIRECT at
 *       least 1.5 times the peer's.
 *   <li>AUTOMATIC's choice in fresh JVMs (see {@link AutomaticChoice}): what the first panel
 *       of each chose, and the paints per second each measured of both ways. Bar: the faster
 *       way in every run.
 *   <li>What turning a frame over costs in GL's read, in a GL blit and in Java 2D's paint (see
 *       {@link TurnRow}). Bar: the panel's way the cheapest.
 * </ol>
 *
 * <p>Usage: ToolkitBench [seconds of row 1's runs] [rounds of row 2] [seconds per variant and
 * round of row 2] [JVMs of row 3]. Rows 2 to 4 need a screen of at least 1920x1080. Exits
 * with 0 when everything was measured (whether or not the bars were met), 1 when something
 * could not be.
 */
public final class ToolkitBench {
    static final double TARGET_RATE = 60;
    static final double TARGET_MS = 1000 / TARGET_RATE;
    static final double TOLERANCE_MS = 2;
    private static final double WARM_UP_SECONDS = 1;

    public static void main(String[] args) throws Exception {
        double seconds = args.length > 0 ? Double.parseDouble(args[0]) : 5;
        int rounds = args.length > 1 ? Integer.parseInt(args[1]) : 5;
        double roundSeconds = args.length > 2 ? Double.parseDouble(args[2]) : 3;
        int jvms = args.length > 3 ? Integer.parseInt(args[3]) : 10;
        if (!(seconds > 0) || rounds < 1 || !(roundSeconds > 0) || jvms < 1) {
            throw new IllegalArgumentException("usage: ToolkitBench [seconds > 0] [rounds >= 1] [seconds per round > 0]"
                    + " [fresh JVMs >= 1]");
        }

        Rectangle screen = GraphicsEnvironment.getLocalGraphicsEnvironment().getDefaultScreenDevice()
                .getDefaultConfiguration().getBounds();
        System.out.printf(Locale.ROOT, "Java %s; natives %s; screen %dx%d; load %s%n",
                System.getProperty("java.version"), OpenGL.VERSION, screen.width, screen.height, load());

        Table table = new Table();
        boolean measured = false;
        try {
            animatorRow(table, seconds);
            boolean panels = PanelRow.run(table, screen, rounds, roundSeconds, WARM_UP_SECONDS);
            if (panels) AutomaticChoice.run(table, jvms, WARM_UP_SECONDS);
            if (panels) TurnRow.run(table, rounds);
            measured = panels;
        } catch (RuntimeException | IOException e) {
            System.err.println("bench-toolkit: " + e.getMessage());
        }
        System.out.println();
        table.print();
        System.out.println();
        System.out.printf(Locale.ROOT, "load at the end %s%n", load());
        System.out.println(!measured ? "bench-toolkit: not every row was measured"
                : table.allMet() ? "bench-toolkit: every row within its bar" : "bench-toolkit: a row missed its bar");
        System.exit(measured ? 0 : 1);
    }

    private static void animatorRow(Table table, double seconds) throws InterruptedException {
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT);
        canvas.setPreferredSize(new Dimension(640, 480));
        Scene scene = new Scene(2, 2);
        FrameTimes times = new FrameTimes(scene);
        canvas.setGLEventListener(times);
        Frame frame = new Frame("tavik toolkit: animator");
        frame.add(canvas);
        try {
            OnScreen.show(frame, canvas, 640, 480);
            if (!canvas.hasContext()) throw new IllegalStateException(canvas.getLastError());
            System.out.printf(Locale.ROOT, "row 1: %dx%d canvas, %d triangles, warm-up %.1f s, then %.1f s%n",
                    canvas.getWidth(), canvas.getHeight(), scene.triangles(), WARM_UP_SECONDS, seconds);

            Animator paced = new Animator(canvas);
            paced.setTargetRate(TARGET_RATE);
            animatorRows(table, "target 60/s", paced, canvas, scene, times, seconds, true);
            System.out.printf(Locale.ROOT, "GL: %s%n", scene.renderer());

            canvas.setSwapInterval(1);
            animatorRows(table, "no target, swap interval 1", new Animator(canvas), canvas, scene, times, seconds, false);
        } finally {
            frame.dispose();
        }
    }

    /**
     * Runs the animator for the warm-up, then notes its frames for {@code seconds}, and stops it.
     *
     * @return the animator's statistics just before it was stopped
     * @throws IllegalStateException if the animator ended early
     */
    private static FrameStatistics animate(String what, Animator animator, FrameTimes times, double seconds)
            throws InterruptedException {
        animator.start();
        sleep(WARM_UP_SECONDS);
        times.record(animator.thread());
        sleep(seconds);
        FrameStatistics statistics = animator.statistics();
        boolean ran = animator.isRunning();
        animator.stop();
        checkRan(what, animator, ran);
        return statistics;
    }

    static void checkRan(String what, Animator animator, boolean ran) {
        if (animator.failure() != null) {
            throw new IllegalStateException(what + ": the animator failed: " + animator.failure(), animator.failure());
        }
        if (!ran) throw new IllegalStateException(what + ": the animator ended before it was stopped");
    }

    /**
     * Animates the canvas (see {@link #animate}), checks what it showed, and adds the rows of the
     * frame intervals and of the animator's statistics, {@code bar} giving the p95s the bar.
     */
    private static void animatorRows(Table table, String name, Animator animator, GLCanvas canvas, Scene scene,
            FrameTimes times, double seconds, boolean bar) throws InterruptedException {
        FrameStatistics statistics = animate("the canvas, " + name, animator, times, seconds);
        scene.checkNoFailure("the canvas, " + name);
        OnScreen.checkShowsScene(canvas, "the canvas, " + name);
        FrameTimes.Summary s = times.summary();
        if (s.intervals() == 0) throw new IllegalStateException("the canvas, " + name + ": " + s.frames() + " frames noted");
        table.add("1", name + ": frames", String.valueOf(s.frames()), "frames", null);
        table.add("1", name + ": rate", fixed(s.rate()), "frames/s", null);
        table.add("1", name + ": interval mean", fixed(s.meanMs()), "ms", null);
        table.add("1", name + ": interval p50", fixed(s.p50Ms()), "ms", null);
        table.add("1", name + ": interval p95", fixed(s.p95Ms()), "ms", bar ? near(s.p95Ms()) : null);
        table.add("1", name + ": interval p99", fixed(s.p99Ms()), "ms", null);
        table.add("1", name + ": interval max", fixed(s.maxMs()), "ms", null);
        table.add("1", name + ": within 2 ms of 16.67 ms", fixed(100 * s.shareWithin(TARGET_MS, TOLERANCE_MS)), "%",
                null);
        statisticsRows(table, name, statistics, bar);
    }

    private static void statisticsRows(Table table, String name, FrameStatistics s, boolean bar) {
        String of = name + ": statistics(), last " + s.window();
        table.add("1", of + ": mean", fixed(s.meanNanos() / 1e6), "ms", null);
        table.add("1", of + ": p50", fixed(s.p50Nanos() / 1e6), "ms", null);
        table.add("1", of + ": p95", fixed(s.p95Nanos() / 1e6), "ms", bar ? near(s.p95Nanos() / 1e6) : null);
        table.add("1", of + ": max", fixed(s.maxNanos() / 1e6), "ms", null);
    }

    /** The bar of a paced interval: within the tolerance of the target's period. */
    private static Bar near(double ms) {
        return new Bar(String.format(Locale.ROOT, "%.1f +- %.0f ms", TARGET_MS, TOLERANCE_MS),
                Math.abs(ms - TARGET_MS) <= TOLERANCE_MS);
    }

    static void sleep(double seconds) throws InterruptedException {
        Thread.sleep(Math.round(seconds * 1000));
    }

    static String fixed(double value) {
        return String.format(Locale.ROOT, "%.2f", value);
    }

    /** The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg has them. */
    private static String load() {
        try {
            String[] fields = Files.readString(Path.of("/proc/loadavg")).trim().split("\\s+");
            return fields.length >= 3 ? fields[0] + " " + fields[1] + " " + fields[2] : "unknown";
        } catch (IOException e) {
            return "unknown (" + e.getMessage() + ")";
        }
    }

    /** What a figure must be, and whether it is. */
    record Bar(String text, boolean met) {}

    /** The rows of the report, printed as a table once everything is measured. */
    static final class Table {
        private record Row(String row, String figure, String value, String unit, Bar bar) {}

        private final List<Row> rows = new ArrayList<>();

        void add(String row, String figure, String value, String unit, Bar bar) {
            rows.add(new Row(row, figure, value, unit, bar));
        }

        boolean allMet() {
            for (Row r : rows) {
                if (r.bar != null && !r.bar.met()) return false;
            }
            return true;
        }

        void print() {
            int figureWidth = "figure".length();
            int valueWidth = "value".length();
            for (Row r : rows) {
                figureWidth = Math.max(figureWidth, r.figure.length());
                valueWidth = Math.max(valueWidth, r.value.length());
            }
            String format = "%-4s %-" + figureWidth + "s  %" + valueWidth + "s  %-9s %s%n";
            System.out.printf(Locale.ROOT, format, "row", "figure", "value", "unit", "bar");
            for (Row r : rows) {
                String bar = r.bar == null ? "" : r.bar.text() + (r.bar.met() ? "  pass" : "  FAIL");
                System.out.printf(Locale.ROOT, format, r.row, r.figure, r.value, r.unit, bar);
            }
        }
    }

    private ToolkitBench() {}
}
