package tavik.bench;

import static tavik.bench.Stats.append;
import static tavik.bench.Stats.median;
import static tavik.bench.Stats.spread;

import java.awt.Dimension;
import java.io.IOException;
import java.util.EnumMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import javax.swing.JFrame;
import tavik.awt.Animator;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;

/**
 * Row 3 of the toolkit bench: what {@link GLPanel.ReadBack#AUTOMATIC} chooses in the first
 * panel of a fresh JVM, whose timing falls in the JVM's own warm-up, and whether that is the
 * faster way there.
 *
 * <p>As a program (one JVM of the row): shows a 1920x1080 GLPanel of the default pixel format
 * drawing the scene, starts an Animator, and waits until the panel has chosen its way; then
 * measures the painted frames per second of DIRECT and PIXEL_BUFFERS in turns (each from a
 * new animator after a warm-up, twice each), and prints one line:
 *
 * <pre>automatic: chose=&lt;way&gt; DIRECT=&lt;paints/s&gt; PIXEL_BUFFERS=&lt;paints/s&gt;</pre>
 *
 * <p>(each rate the median of its turns). Usage: AutomaticChoice warm-up-seconds
 * seconds-per-turn. Exits with 0 once measured, 1 with a message otherwise.
 */
final class AutomaticChoice {
    private static final String PREFIX = "automatic: ";
    private static final GLPanel.ReadBack[] WAYS = {GLPanel.ReadBack.DIRECT, GLPanel.ReadBack.PIXEL_BUFFERS};
    private static final int TURNS = 2;
    /** How long the first animator may take to have the panel choose. */
    private static final double CHOOSING_SECONDS = 10;
    /** Seconds of each way's turn in the row's JVMs. */
    static final double TURN_SECONDS = 2;
    /** How long one of the row's JVMs may take beyond its choosing and turns. */
    private static final double SLACK_SECONDS = 60;

    private AutomaticChoice() {}

    public static void main(String[] args) {
        try {
            if (args.length != 2) throw new IllegalArgumentException("usage: AutomaticChoice warm-up-seconds seconds");
            double warmUp = Double.parseDouble(args[0]);
            double seconds = Double.parseDouble(args[1]);
            if (!(warmUp >= 0) || !(seconds > 0)) {
                throw new IllegalArgumentException("usage: AutomaticChoice warm-up-seconds (>= 0) seconds (> 0)");
            }
            System.out.println(PREFIX + measure(warmUp, seconds));
            System.out.flush();
            System.exit(0);
        } catch (Exception e) {
            System.err.println("automatic choice: " + e.getMessage());
            System.exit(1);
        }
    }

    /** The child's part: shows the panel, has it choose, times both ways; returns the line's fields. */
    private static String measure(double warmUp, double seconds) throws InterruptedException {
        PanelRow.CountingPanel panel = new PanelRow.CountingPanel(PixelFormat.DEFAULT);
        panel.setPreferredSize(new Dimension(PanelRow.WIDTH, PanelRow.HEIGHT));
        Scene scene = new Scene(PanelRow.COLUMNS, PanelRow.ROWS);
        PanelRow.EventThreadFrames frames = new PanelRow.EventThreadFrames(scene);
        panel.setGLEventListener(frames);
        JFrame frame = new JFrame("tavik toolkit: AUTOMATIC's choice");
        frame.getContentPane().add(panel);
        try {
            OnScreen.show(frame, panel, PanelRow.WIDTH, PanelRow.HEIGHT);
            if (!panel.hasContext()) throw new IllegalStateException(panel.getLastError());

            Animator animator = new Animator(panel);
            animator.start();
            try {
                for (long end = System.nanoTime() + (long) (CHOOSING_SECONDS * 1e9);
                        panel.getReadBack() == GLPanel.ReadBack.AUTOMATIC && System.nanoTime() < end; ) {
                    Thread.sleep(5);
                }
                ToolkitBench.checkRan("the GLPanel in AUTOMATIC", animator, animator.isRunning());
            } finally {
                animator.stop();
            }
            GLPanel.ReadBack chose = panel.getReadBack();
            if (chose == GLPanel.ReadBack.AUTOMATIC) {
                throw new IllegalStateException("the GLPanel did not choose a way to read back within "
                        + CHOOSING_SECONDS + " s");
            }
            scene.checkNoFailure("the GLPanel in AUTOMATIC");

            Map<GLPanel.ReadBack, double[]> painted = new EnumMap<>(GLPanel.ReadBack.class);
            for (int turn = 0; turn < TURNS; turn++) {
                for (GLPanel.ReadBack way : WAYS) {
                    panel.setReadBack(way);
                    PanelRow.Rates r = PanelRow.measure("the GLPanel in " + way, new Animator(panel), panel, frames,
                            warmUp, seconds, false);
                    scene.checkNoFailure("the GLPanel in " + way);
                    OnScreen.checkShowsScene(panel, "the GLPanel in " + way);
                    painted.merge(way, new double[] {r.painted()}, (all, one) -> append(all, one[0]));
                }
            }
            StringBuilder line = new StringBuilder("chose=").append(chose);
            for (GLPanel.ReadBack way : WAYS) {
                line.append(String.format(Locale.ROOT, " %s=%.2f", way, median(painted.get(way))));
            }
            return line.toString();
        } finally {
            OnScreen.onEventThread(frame::dispose);
        }
    }

    /**
     * Runs the row: {@code jvms} fresh JVMs of this program, one after another, with the bench's
     * class path and library path; adds what they chose, the medians of the rates they measured,
     * and how often the choice was the faster way.
     */
    static void run(ToolkitBench.Table table, int jvms, double warmUp) throws IOException, InterruptedException {
        System.out.printf(Locale.ROOT, "row 3: %d fresh JVMs, each a %dx%d GLPanel in AUTOMATIC, then %d turns of"
                + " warm-up %.1f s and %.1f s per way%n", jvms, PanelRow.WIDTH, PanelRow.HEIGHT, TURNS, warmUp,
                TURN_SECONDS);
        Map<GLPanel.ReadBack, Integer> chose = new EnumMap<>(GLPanel.ReadBack.class);
        Map<GLPanel.ReadBack, Integer> faster = new EnumMap<>(GLPanel.ReadBack.class);
        Map<GLPanel.ReadBack, double[]> rates = new EnumMap<>(GLPanel.ReadBack.class);
        for (GLPanel.ReadBack way : WAYS) rates.put(way, new double[0]);
        int agreed = 0;
        for (int i = 0; i < jvms; i++) {
            String what = "the fresh JVM " + (i + 1) + " of row 3";
            String line = ChildJvm.run(what, System.getProperty("java.class.path"),
                    List.of("-Dsun.awt.noerasebackground=true",
                            "-Djava.library.path=" + System.getProperty("java.library.path")),
                    Map.of(), AutomaticChoice.class.getName(),
                    List.of(String.valueOf(warmUp), String.valueOf(TURN_SECONDS)), PREFIX,
                    CHOOSING_SECONDS + 2 * TURNS * (warmUp + TURN_SECONDS) + SLACK_SECONDS);
            GLPanel.ReadBack choice = way(what, ChildJvm.field(what, line, "chose"));
            GLPanel.ReadBack best = null;
            for (GLPanel.ReadBack way : WAYS) {
                double rate = ChildJvm.number(what, line, way.name());
                rates.put(way, append(rates.get(way), rate));
                if (best == null || rate > ChildJvm.number(what, line, best.name())) best = way;
            }
            chose.merge(choice, 1, Integer::sum);
            faster.merge(best, 1, Integer::sum);
            if (choice == best) agreed++;
        }
        String name = "AUTOMATIC in a fresh JVM";
        table.add("3", name + ": chose", PanelRow.chosen(chose, jvms), "runs",
                new ToolkitBench.Bar("the faster way in every run", agreed == jvms));
        table.add("3", name + ": the faster way measured", PanelRow.chosen(faster, jvms), "runs", null);
        for (GLPanel.ReadBack way : WAYS) {
            table.add("3", name + ": " + way + ", paints", spread(rates.get(way)), "paints/s", null);
        }
    }

    private static GLPanel.ReadBack way(String what, String name) {
        for (GLPanel.ReadBack way : WAYS) {
            if (way.name().equals(name)) return way;
        }
        throw new IllegalStateException(what + " chose " + name + ", not one of the ways");
    }
}
