package tavik.bench;

import static tavik.bench.Stats.append;
import static tavik.bench.Stats.median;
import static tavik.bench.Stats.spread;

import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Rectangle;
import java.io.IOException;
import java.util.EnumMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.concurrent.atomic.AtomicLong;
import javax.swing.JFrame;
import tavik.awt.Animator;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;

/**
 * Row 2 of the toolkit bench: a GLPanel in each of its read-back modes against a GLCanvas, both
 * 1920x1080 and drawing the same scene, each animated with no target rate, and against the
 * peer's Swing panel ({@code tavik.bench.peer.PeerPanel}, JOGL's GLJPanel in a JVM of its own)
 * when the build found JOGL. Each round measures every variant once, in an order that rotates
 * from round to round, with only the measured variant's window shown; the panel's ratios are
 * taken per round, to the canvas and to the peer of that round.
 *
 * <p>The peer's class path and its natives' directory come from the system properties
 * {@value #PEER_CLASS_PATH} and {@value #PEER_LIBRARY_PATH}, empty or unset without JOGL.
 */
final class PanelRow {
    static final int WIDTH = 1920;
    static final int HEIGHT = 1080;
    static final double BAR = 0.8;
    /** What the panel's paints must be against the peer's, in AUTOMATIC and DIRECT. */
    static final double PEER_BAR = 1.5;
    static final String PEER_CLASS_PATH = "tavik.bench.peer.classpath";
    static final String PEER_LIBRARY_PATH = "tavik.bench.peer.librarypath";
    private static final String PEER_MAIN = "tavik.bench.peer.PeerPanel";
    /**
     * JOGL 2.3.2 rejects Mesa's software compatibility contexts of 3.1 and later, and without
     * one it makes no context for a GLJPanel, core or not; at 3.0 it takes them.
     */
    private static final Map<String, String> PEER_ENVIRONMENT = Map.of("MESA_GL_VERSION_OVERRIDE", "3.0");
    /** How long the peer's JVM may take beyond its warm-up and measured seconds. */
    private static final double PEER_SLACK_SECONDS = 60;
    /** The scene's grid: 64 x 32 quads, 4,096 triangles. */
    static final int COLUMNS = 64;
    static final int ROWS = 32;
    /** How long a panel in AUTOMATIC may take after the warm-up to choose its way. */
    private static final double CHOOSING_SECONDS = 5;

    private PanelRow() {}

    /** A panel that counts its paints. */
    static final class CountingPanel extends GLPanel {
        private static final long serialVersionUID = 1L;
        final AtomicLong paints = new AtomicLong();

        CountingPanel(PixelFormat format) {
            super(format);
        }

        @Override
        protected void paintComponent(Graphics g) {
            super.paintComponent(g);
            paints.incrementAndGet();
        }
    }

    /** A listener around another that counts the frames drawn on the event dispatch thread. */
    static final class EventThreadFrames implements GLEventListener {
        private final GLEventListener scene;
        final AtomicLong frames = new AtomicLong();

        EventThreadFrames(GLEventListener scene) {
            this.scene = scene;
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
            if (EventQueue.isDispatchThread()) frames.incrementAndGet();
            scene.draw(width, height);
        }

        @Override
        public void dispose() {
            scene.dispose();
        }
    }

    /** Frames per second of one variant, per round. */
    private static final class Figures {
        double[] drawn = {};
        double[] painted = {};
        double[] paintDrawn = {};
        double[] ratio = {};
    }

    /** What one measurement came to, per second. */
    record Rates(double drawn, double painted, double paintDrawn) {}

    /**
     * Measures the row and adds its figures to the table.
     *
     * @return false, with a message, when the screen is too small for the row
     */
    static boolean run(ToolkitBench.Table table, Rectangle screen, int rounds, double seconds, double warmUp)
            throws InterruptedException, IOException {
        if (screen.width < WIDTH || screen.height < HEIGHT) {
            System.err.printf(Locale.ROOT, "bench-toolkit: row 2 needs a screen of %dx%d, this one is %dx%d;"
                    + " run on a bigger DISPLAY, or with DISPLAY unset and TAVIK_XVFB_SCREEN=2560x1600x24%n",
                    WIDTH, HEIGHT, screen.width, screen.height);
            return false;
        }
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT);
        canvas.setPreferredSize(new Dimension(WIDTH, HEIGHT));
        Scene canvasScene = new Scene(COLUMNS, ROWS);
        canvas.setGLEventListener(canvasScene);
        Frame canvasFrame = new Frame("tavik toolkit: GLCanvas");
        canvasFrame.add(canvas);

        CountingPanel panel = new CountingPanel(PixelFormat.DEFAULT);
        panel.setPreferredSize(new Dimension(WIDTH, HEIGHT));
        Scene panelScene = new Scene(COLUMNS, ROWS);
        EventThreadFrames panelFrames = new EventThreadFrames(panelScene);
        panel.setGLEventListener(panelFrames);
        JFrame panelFrame = new JFrame("tavik toolkit: GLPanel");
        panelFrame.getContentPane().add(panel);

        GLPanel.ReadBack[] modes = GLPanel.ReadBack.values();
        Figures canvasFigures = new Figures();
        Map<GLPanel.ReadBack, Figures> panelFigures = new EnumMap<>(GLPanel.ReadBack.class);
        for (GLPanel.ReadBack mode : modes) panelFigures.put(mode, new Figures());
        Map<GLPanel.ReadBack, Integer> automaticChose = new EnumMap<>(GLPanel.ReadBack.class);
        String peerClassPath = System.getProperty(PEER_CLASS_PATH, "");
        boolean peer = !peerClassPath.isEmpty();
        Figures peerFigures = new Figures();
        Map<GLPanel.ReadBack, double[]> toPeer = new EnumMap<>(GLPanel.ReadBack.class);
        try {
            OnScreen.show(canvasFrame, canvas, WIDTH, HEIGHT);
            if (!canvas.hasContext()) throw new IllegalStateException(canvas.getLastError());
            OnScreen.onEventThread(() -> canvasFrame.setVisible(false));
            OnScreen.show(panelFrame, panel, WIDTH, HEIGHT);
            if (!panel.hasContext()) throw new IllegalStateException(panel.getLastError());
            OnScreen.onEventThread(() -> panelFrame.setVisible(false));
            System.out.printf(Locale.ROOT, "row 2: %dx%d, %d triangles, %d rounds of warm-up %.1f s then %.1f s"
                    + " per variant%n", WIDTH, HEIGHT, canvasScene.triangles(), rounds, warmUp, seconds);
            if (!peer) {
                System.out.println("row 2: the peer's panel (JOGL's GLJPanel) is not measured: the build found no JOGL;"
                        + " apt-get install libjogl2-java libjogl2-jni libgluegen2-jni, then configure the build again");
            }

            // The canvas, then each mode of the panel, then the peer.
            int variants = modes.length + 1 + (peer ? 1 : 0);
            for (int round = 0; round < rounds; round++) {
                double canvasRate = 0;
                Rates peerRates = null;
                Map<GLPanel.ReadBack, Rates> panelRates = new EnumMap<>(GLPanel.ReadBack.class);
                for (int k = 0; k < variants; k++) {
                    int variant = (round + k) % variants;
                    if (variant == 0) {
                        OnScreen.show(canvasFrame, canvas, WIDTH, HEIGHT);
                        Rates r = measure("the GLCanvas", new Animator(canvas), null, null, warmUp, seconds, false);
                        canvasScene.checkNoFailure("the GLCanvas");
                        OnScreen.checkShowsScene(canvas, "the GLCanvas");
                        OnScreen.onEventThread(() -> canvasFrame.setVisible(false));
                        canvasRate = r.drawn();
                        canvasFigures.drawn = append(canvasFigures.drawn, r.drawn());
                    } else if (variant == modes.length + 1) {
                        peerRates = measurePeer(peerClassPath, warmUp, seconds, round == 0);
                    } else {
                        GLPanel.ReadBack mode = modes[variant - 1];
                        panel.setReadBack(mode);
                        OnScreen.show(panelFrame, panel, WIDTH, HEIGHT);
                        Animator animator = new Animator(panel);
                        Rates r = measure("the GLPanel in " + mode, animator, panel, panelFrames, warmUp,
                                seconds, mode == GLPanel.ReadBack.AUTOMATIC);
                        panelScene.checkNoFailure("the GLPanel in " + mode);
                        OnScreen.checkShowsScene(panel, "the GLPanel in " + mode);
                        if (mode == GLPanel.ReadBack.AUTOMATIC) automaticChose.merge(panel.getReadBack(), 1, Integer::sum);
                        OnScreen.onEventThread(() -> panelFrame.setVisible(false));
                        panelRates.put(mode, r);
                    }
                }
                for (GLPanel.ReadBack mode : modes) {
                    Rates r = panelRates.get(mode);
                    Figures f = panelFigures.get(mode);
                    f.drawn = append(f.drawn, r.drawn());
                    f.painted = append(f.painted, r.painted());
                    f.paintDrawn = append(f.paintDrawn, r.paintDrawn());
                    f.ratio = append(f.ratio, r.painted() / canvasRate);
                    if (peerRates != null && comparedWithPeer(mode)) {
                        toPeer.merge(mode, new double[] {r.painted() / peerRates.painted()},
                                (all, one) -> append(all, one[0]));
                    }
                }
                if (peerRates != null) {
                    peerFigures.drawn = append(peerFigures.drawn, peerRates.drawn());
                    peerFigures.painted = append(peerFigures.painted, peerRates.painted());
                }
            }
        } finally {
            canvasFrame.dispose();
            panelFrame.dispose();
        }

        String size = WIDTH + "x" + HEIGHT;
        table.add("2", "GLCanvas " + size + ": frames", spread(canvasFigures.drawn), "frames/s", null);
        for (GLPanel.ReadBack mode : modes) {
            Figures f = panelFigures.get(mode);
            String name = "GLPanel " + size + " " + mode;
            table.add("2", name + ": frames drawn (read back)", spread(f.drawn), "frames/s", null);
            table.add("2", name + ": paints", spread(f.painted), "paints/s", null);
            table.add("2", name + ": of them drawing a frame of their own", spread(f.paintDrawn), "paints/s", null);
            if (mode == GLPanel.ReadBack.AUTOMATIC) {
                table.add("2", name + ": chose", chosen(automaticChose, rounds), "rounds", null);
            }
            double ratio = median(f.ratio);
            table.add("2", name + " / GLCanvas, paints to frames", spread(f.ratio), "ratio",
                    new ToolkitBench.Bar(String.format(Locale.ROOT, ">= %.1f", BAR), ratio >= BAR));
        }
        if (!peer) {
            table.add("2", "GLPanel (peer) " + size, "not measured", "", null);
            return true;
        }
        table.add("2", "GLPanel (peer) " + size + ": frames drawn", spread(peerFigures.drawn), "frames/s", null);
        table.add("2", "GLPanel (peer) " + size + ": paints", spread(peerFigures.painted), "paints/s", null);
        for (GLPanel.ReadBack mode : modes) {
            if (!comparedWithPeer(mode)) continue;
            double[] ratios = toPeer.get(mode);
            double ratio = median(ratios);
            table.add("2", "GLPanel " + size + " " + mode + " / peer's panel, paints", spread(ratios), "ratio",
                    new ToolkitBench.Bar(String.format(Locale.ROOT, ">= %.1f", PEER_BAR), ratio >= PEER_BAR));
        }
        return true;
    }

    /** The modes whose paints are set against the peer's. */
    private static boolean comparedWithPeer(GLPanel.ReadBack mode) {
        return mode == GLPanel.ReadBack.AUTOMATIC || mode == GLPanel.ReadBack.DIRECT;
    }

    /**
     * Runs the peer's panel in a JVM of its own for the warm-up and the seconds, and reads its
     * rates (the listener's frames as drawn, the panel's paints as painted); with {@code first},
     * prints its GL renderer.
     */
    private static Rates measurePeer(String classPath, double warmUp, double seconds, boolean first)
            throws IOException, InterruptedException {
        String what = "the peer's panel";
        String line = ChildJvm.run(what, classPath,
                List.of("-Djava.library.path=" + System.getProperty(PEER_LIBRARY_PATH, "")), PEER_ENVIRONMENT,
                PEER_MAIN, List.of(String.valueOf(warmUp), String.valueOf(seconds)), "peer: ",
                warmUp + seconds + PEER_SLACK_SECONDS);
        if (first) {
            int at = line.indexOf("renderer=");
            System.out.printf(Locale.ROOT, "row 2: peer's GL: %s%n", at < 0 ? "unknown" : line.substring(at + 9));
        }
        return new Rates(ChildJvm.number(what, line, "drawn"), ChildJvm.number(what, line, "painted"), 0);
    }

    /**
     * Runs the animator for the warm-up (and, with {@code choosing}, until the panel has chosen
     * its way of reading back), then counts for {@code seconds}, and stops it.
     */
    static Rates measure(String what, Animator animator, CountingPanel panel, EventThreadFrames panelFrames,
            double warmUp, double seconds, boolean choosing) throws InterruptedException {
        animator.start();
        try {
            ToolkitBench.sleep(warmUp);
            for (long end = System.nanoTime() + (long) (CHOOSING_SECONDS * 1e9);
                    choosing && panel.getReadBack() == GLPanel.ReadBack.AUTOMATIC && System.nanoTime() < end; ) {
                Thread.sleep(10);
            }
            if (choosing && panel.getReadBack() == GLPanel.ReadBack.AUTOMATIC) {
                throw new IllegalStateException(what + " did not choose a way to read back within "
                        + (warmUp + CHOOSING_SECONDS) + " s");
            }
            long frames0 = animator.statistics().frames();
            long paints0 = panel == null ? 0 : panel.paints.get();
            long paintDrawn0 = panelFrames == null ? 0 : panelFrames.frames.get();
            long start = System.nanoTime();
            ToolkitBench.sleep(seconds);
            long frames1 = animator.statistics().frames();
            long paints1 = panel == null ? 0 : panel.paints.get();
            long paintDrawn1 = panelFrames == null ? 0 : panelFrames.frames.get();
            double elapsed = (System.nanoTime() - start) / 1e9;
            ToolkitBench.checkRan(what, animator, animator.isRunning());
            if (frames1 == frames0) throw new IllegalStateException(what + ": the animator drew no frame in " + seconds + " s");
            return new Rates((frames1 - frames0) / elapsed, (paints1 - paints0) / elapsed,
                    (paintDrawn1 - paintDrawn0) / elapsed);
        } finally {
            animator.stop();
        }
    }

    static String chosen(Map<GLPanel.ReadBack, Integer> counts, int rounds) {
        StringBuilder s = new StringBuilder();
        for (Map.Entry<GLPanel.ReadBack, Integer> e : counts.entrySet()) {
            if (s.length() > 0) s.append(", ");
            s.append(e.getKey()).append(' ').append(e.getValue()).append(" of ").append(rounds);
        }
        return s.toString();
    }
}
