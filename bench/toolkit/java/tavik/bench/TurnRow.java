package tavik.bench;

import static tavik.GLConstants.*;
import static tavik.bench.Stats.append;
import static tavik.bench.Stats.median;
import static tavik.bench.Stats.spread;

import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Toolkit;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.Locale;
import javax.swing.JComponent;
import javax.swing.JFrame;
import tavik.GLCapabilities;
import tavik.OpenGL;

/**
 * Row 4 of the toolkit bench: what turning a 1920x1080 frame over costs, GL's rows coming
 * bottom one first, each place it can be done, so that the panel's way can be judged:
 *
 * <ul>
 *   <li>in GL: a read into an {@code int[]} with {@code GL_PACK_INVERT_MESA} against a plain
 *       read, and a blit that turns the picture into a second framebuffer then a plain read
 *       (the way without the extension);
 *   <li>in Java 2D: a Swing component painting the image upright against turned over
 *       ({@code paintImmediately} on the event thread, through Swing's back buffer, as a
 *       panel's paint goes), for opaque and translucent images.
 * </ul>
 *
 * Each figure is the extra time per frame the turn costs there, the median of alternating
 * rounds. Bar: the panel's turn (in GL's read where the extension is, else in Java 2D's paint)
 * costs less than the others.
 */
final class TurnRow {
    private static final int WIDTH = PanelRow.WIDTH;
    private static final int HEIGHT = PanelRow.HEIGHT;
    private static final int FRAMES = 100;
    private static final int WARM_UP_FRAMES = 10;

    private TurnRow() {}

    static void run(ToolkitBench.Table table, int rounds) throws InterruptedException {
        System.out.printf(Locale.ROOT, "row 4: turning a %dx%d frame over, %d rounds of %d frames a way%n",
                WIDTH, HEIGHT, rounds, FRAMES);
        double[][] gl = new double[3][];
        for (int i = 0; i < gl.length; i++) gl[i] = new double[0];
        boolean invert = readTimes(rounds, gl);
        double[][] java2d = new double[4][];
        for (int i = 0; i < java2d.length; i++) java2d[i] = new double[0];
        paintTimes(rounds, java2d);

        double[] invertCost = differences(gl[1], gl[0]);
        double[] blitCost = differences(gl[2], gl[0]);
        double[] paintCost = differences(java2d[1], java2d[0]);
        double[] translucentCost = differences(java2d[3], java2d[2]);
        table.add("4", "read 1920x1080 into an int[]", spread(gl[0]), "ms", null);
        table.add("4", "paint it upright (opaque)", spread(java2d[0]), "ms", null);
        table.add("4", "paint it upright (translucent)", spread(java2d[2]), "ms", null);
        table.add("4", "turn in GL's read (GL_PACK_INVERT_MESA)", invert ? spread(invertCost) : "no extension", "ms",
                null);
        table.add("4", "turn in GL by a blit, then read", spread(blitCost), "ms", null);
        table.add("4", "turn in Java 2D's paint (opaque)", spread(paintCost), "ms", null);
        table.add("4", "turn in Java 2D's paint (translucent)", spread(translucentCost), "ms", null);
        double java2dTurn = median(paintCost);
        boolean met = invert ? median(invertCost) < java2dTurn && median(invertCost) < median(blitCost)
                : java2dTurn < median(blitCost);
        table.add("4", "the panel's turn", invert ? "in GL's read" : "in Java 2D's paint", "",
                new ToolkitBench.Bar("the cheapest", met));
    }

    /** The differences of two series of the same rounds, a - b. */
    private static double[] differences(double[] a, double[] b) {
        double[] d = new double[a.length];
        for (int i = 0; i < a.length; i++) d[i] = a[i] - b[i];
        return d;
    }

    /**
     * Times the three reads on an off-screen context, in rounds whose order rotates: ms per
     * frame of a plain read, an inverted one and a turning blit with a read, into times[0..2].
     *
     * @return whether the context has GL_MESA_pack_invert (its figures are 0 otherwise)
     */
    private static boolean readTimes(int rounds, double[][] times) {
        OpenGL gl = new OpenGL();
        if (gl.initOffscreen(8, 8, 8, 0, 0, 0) == 0) throw new IllegalStateException("row 4: no off-screen context");
        try {
            if (!gl.attachPeer()) throw new IllegalStateException("row 4: the off-screen context is not current");
            boolean invert = GLCapabilities.current().GL_MESA_pack_invert;
            int[] framebuffers = new int[2];
            int[] colours = new int[2];
            for (int i = 0; i < 2; i++) {
                colours[i] = OpenGL.glGenRenderbuffer();
                OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, colours[i]);
                OpenGL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, WIDTH, HEIGHT);
                framebuffers[i] = OpenGL.glGenFramebuffer();
                OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[i]);
                OpenGL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colours[i]);
            }
            int[] pixels = new int[WIDTH * HEIGHT];
            for (int round = 0; round < rounds; round++) {
                for (int k = 0; k < 3; k++) {
                    int way = (round + k) % 3;
                    double ms = way == 1 && !invert ? 0 : readMs(way, framebuffers, pixels);
                    times[way] = append(times[way], ms);
                }
            }
            int error = OpenGL.glGetError();
            if (error != GL_NO_ERROR) throw new IllegalStateException(String.format("row 4: GL error 0x%x", error));
            OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            for (int i = 0; i < 2; i++) {
                OpenGL.glDeleteFramebuffer(framebuffers[i]);
                OpenGL.glDeleteRenderbuffer(colours[i]);
            }
            return invert;
        } finally {
            gl.detachPeer();
            gl.release();
        }
    }

    /**
     * Ms per frame of one way of reading (0 plain, 1 inverted, 2 turned by a blit): each frame
     * cleared to another colour and finished first, so that only the read and its turn count.
     */
    private static double readMs(int way, int[] framebuffers, int[] pixels) {
        long total = 0;
        for (int i = 0; i < WARM_UP_FRAMES + FRAMES; i++) {
            OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
            OpenGL.glClearColor(i % 7 / 7f, 0.3f, 0.5f, 1);
            OpenGL.glClear(GL_COLOR_BUFFER_BIT);
            OpenGL.glFinish();
            long start = System.nanoTime();
            if (way == 2) {
                OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
                OpenGL.glBlitFramebuffer(0, 0, WIDTH, HEIGHT, 0, HEIGHT, WIDTH, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                OpenGL.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
            }
            if (way == 1) OpenGL.glPixelStorei(GL_PACK_INVERT_MESA, 1);
            OpenGL.glReadPixelsi(0, 0, WIDTH, HEIGHT, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels, 0);
            if (way == 1) OpenGL.glPixelStorei(GL_PACK_INVERT_MESA, 0);
            if (i >= WARM_UP_FRAMES) total += System.nanoTime() - start;
        }
        return total / 1e6 / FRAMES;
    }

    /** A component that paints one image, upright or turned over. */
    private static final class Painter extends JComponent {
        private static final long serialVersionUID = 1L;
        volatile BufferedImage image;
        volatile boolean turned;

        @Override
        protected void paintComponent(Graphics g) {
            BufferedImage i = image;
            if (turned) {
                g.drawImage(i, 0, getHeight(), getWidth(), 0, 0, 0, i.getWidth(), i.getHeight(), null);
            } else {
                g.drawImage(i, 0, 0, getWidth(), getHeight(), null);
            }
        }
    }

    /**
     * Times the paints on the event thread, in rounds whose order rotates: ms per paint of an
     * opaque image upright and turned, and of a translucent one upright and turned, into
     * times[0..3]. Each paint changes a pixel of the image first, as a new frame would.
     */
    private static void paintTimes(int rounds, double[][] times) throws InterruptedException {
        BufferedImage[] images = {new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB),
            new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB)};
        Painter painter = new Painter();
        painter.setOpaque(true);
        painter.setPreferredSize(new Dimension(WIDTH, HEIGHT));
        JFrame frame = new JFrame("tavik toolkit: turning a frame over");
        frame.getContentPane().add(painter);
        try {
            OnScreen.show(frame, painter, WIDTH, HEIGHT);
            for (int round = 0; round < rounds; round++) {
                for (int k = 0; k < 4; k++) {
                    int way = (round + k) % 4;
                    painter.image = images[way / 2];
                    painter.turned = way % 2 == 1;
                    times[way] = append(times[way], paintMs(painter));
                }
            }
        } finally {
            OnScreen.onEventThread(frame::dispose);
        }
    }

    private static double paintMs(Painter painter) throws InterruptedException {
        double[] ms = new double[1];
        OnScreen.onEventThread(() -> {
            int[] pixels = ((DataBufferInt) painter.image.getRaster().getDataBuffer()).getData();
            long total = 0;
            for (int i = 0; i < WARM_UP_FRAMES + FRAMES; i++) {
                pixels[i * 31] = 0xFF000000 | i * 0x010203;
                long start = System.nanoTime();
                painter.paintImmediately(0, 0, WIDTH, HEIGHT);
                Toolkit.getDefaultToolkit().sync();
                if (i >= WARM_UP_FRAMES) total += System.nanoTime() - start;
            }
            ms[0] = total / 1e6 / FRAMES;
        });
        return ms[0];
    }
}
