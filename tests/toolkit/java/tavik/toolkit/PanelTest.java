package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.toolkit.Shown.onEdt;
import static tavik.toolkit.Shown.waitUntil;

import java.awt.BorderLayout;
import javax.swing.DebugGraphics;
import java.util.Arrays;
import java.awt.image.ImageObserver;
import java.awt.Image;
import java.awt.Graphics;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Consumer;
import java.util.stream.Stream;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JLayeredPane;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JSplitPane;
import javax.swing.JViewport;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.api.Test;
import tavik.GLCapabilities;
import tavik.OpenGL;
import tavik.awt.Animator;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;

/**
 * GLPanel in real Swing: what reaches the screen, read back with Robot. The listener paints
 * each quarter of the framebuffer its own colour (upper left, upper right, lower left, lower
 * right in the picture), so that a picture upside down, mirrored, cut or shifted shows, and
 * it leaves state behind that would spoil the panel's read-back (a scissor box, a pack row
 * length) if the panel did not set its own.
 */
@SuppressWarnings("try")   // the frames are closed, not used, by their try blocks
class PanelTest {
    static final Color UPPER_LEFT = new Color(0xE0, 0xA0, 0x10);
    static final Color UPPER_RIGHT = new Color(0x10, 0xC0, 0x70);
    static final Color LOWER_LEFT = new Color(0x90, 0x20, 0xB0);
    static final Color LOWER_RIGHT = new Color(0x30, 0x50, 0xF0);

    /** Clears each quarter to its colour, with the given alpha for the lower right one. */
    static class Quarters implements GLEventListener {
        final float lowerRightAlpha;
        final List<String> calls = new ArrayList<>();
        final AtomicInteger draws = new AtomicInteger();
        volatile int errors;

        Quarters(float lowerRightAlpha) {
            this.lowerRightAlpha = lowerRightAlpha;
        }

        @Override
        public synchronized void init() {
            calls.add("init");
        }

        @Override
        public synchronized void dispose() {
            calls.add("dispose");
        }

        @Override
        public void draw(int width, int height) {
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glEnable(OpenGL.GL_SCISSOR_TEST);
            int halfW = width / 2;
            int halfH = height / 2;
            // GL's rows go up: the picture's upper half is y >= halfH.
            fill(0, halfH, halfW, height - halfH, UPPER_LEFT, 1);
            fill(halfW, halfH, width - halfW, height - halfH, UPPER_RIGHT, 1);
            fill(0, 0, halfW, halfH, LOWER_LEFT, 1);
            fill(halfW, 0, width - halfW, halfH, LOWER_RIGHT, lowerRightAlpha);
            OpenGL.glPixelStorei(OpenGL.GL_PACK_ROW_LENGTH, 7);   // left for the panel
            errors += OpenGL.glGetError();
            draws.incrementAndGet();
        }

        private static void fill(int x, int y, int w, int h, Color c, float alpha) {
            OpenGL.glScissor(x, y, w, h);
            OpenGL.glClearColor(c.getRed() / 255f, c.getGreen() / 255f, c.getBlue() / 255f, alpha);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        }

        synchronized List<String> calls() {
            return new ArrayList<>(calls);
        }
    }

    /** A shown JFrame whose content the test builds on the event thread. */
    static final class SwingShown implements AutoCloseable {
        final JFrame frame = new JFrame("tavik panel test");

        SwingShown(Consumer<JFrame> build) throws Exception {
            onEdt(() -> {
                frame.setDefaultCloseOperation(JFrame.DISPOSE_ON_CLOSE);
                build.accept(frame);
                frame.setLocation(0, 0);
                frame.pack();
                frame.setVisible(true);
                return null;
            });
            waitUntil(frame::isShowing, "the frame shows");
        }

        @Override
        public void close() {
            try {
                onEdt(() -> {
                    frame.dispose();
                    return null;
                });
            } catch (Exception e) {
                throw new IllegalStateException("disposing the frame", e);
            }
        }
    }

    /** The colour on screen at a point of a component, after Swing and X have settled. */
    static Color at(JComponent component, int x, int y) throws Exception {
        Point p = onEdt(() -> {
            Point q = new Point(x, y);
            javax.swing.SwingUtilities.convertPointToScreen(q, component);
            return q;
        });
        return new Robot().getPixelColor(p.x, p.y);
    }

    /** Waits until the screen shows `expected` at each point (x, y, colour) of the component. */
    static void expectOnScreen(JComponent component, Object... expected) throws Exception {
        long end = System.nanoTime() + Shown.TIMEOUT_MS * 1_000_000L;
        while (true) {
            StringBuilder wrong = new StringBuilder();
            for (int i = 0; i < expected.length; i += 3) {
                int x = (Integer) expected[i];
                int y = (Integer) expected[i + 1];
                Color want = (Color) expected[i + 2];
                Color got = at(component, x, y);
                if (!got.equals(want)) {
                    wrong.append(String.format(" (%d, %d) is %06x, not %06x;", x, y,
                            got.getRGB() & 0xFFFFFF, want.getRGB() & 0xFFFFFF));
                }
            }
            if (wrong.length() == 0) return;
            if (System.nanoTime() > end) throw new AssertionError("on screen:" + wrong);
            Thread.sleep(20);
        }
    }

    /** The four quarters, sampled in from their corners, of a component w by h. */
    static Object[] quarters(int w, int h, Color lowerRight) {
        return new Object[] {
            w / 4, h / 4, UPPER_LEFT, 3 * w / 4, h / 4, UPPER_RIGHT,
            w / 4, 3 * h / 4, LOWER_LEFT, 3 * w / 4, 3 * h / 4, lowerRight,
            1, 1, UPPER_LEFT, w - 2, 1, UPPER_RIGHT, 1, h - 2, LOWER_LEFT, w - 2, h - 2, lowerRight,
        };
    }

    static Stream<Arguments> ways() {
        return Stream.of(
                Arguments.of("a repaint", null, PixelFormat.DEFAULT),
                Arguments.of("a repaint, 4 samples", null, PixelFormat.DEFAULT.withSamples(4)),
                Arguments.of("an animator reading directly", GLPanel.ReadBack.DIRECT,
                        PixelFormat.DEFAULT),
                Arguments.of("an animator through pixel buffers", GLPanel.ReadBack.PIXEL_BUFFERS,
                        PixelFormat.DEFAULT.withSamples(4)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("ways")
    void thePictureIsUprightAndWhole(String way, GLPanel.ReadBack readBack, PixelFormat format)
            throws Exception {
        GLPanel panel = new GLPanel(format);
        Quarters quarters = new Quarters(1);
        panel.setGLEventListener(quarters);
        panel.setPreferredSize(new Dimension(230, 170));
        try (SwingShown w = new SwingShown(f -> f.add(panel))) {
            Animator animator = null;
            if (readBack != null) {
                panel.setReadBack(readBack);
                animator = new Animator(panel);
                animator.start();
            }
            expectOnScreen(panel, quarters(230, 170, LOWER_RIGHT));
            if (animator != null) {
                assertEquals(readBack, panel.getReadBack());
                assertTrue(animator.isRunning(), "failure: " + animator.failure());
                animator.stop();
            }
            assertEquals(0, quarters.errors, "GL errors in draw");
        }
    }

    @Test
    void anAnimatorOnAutomaticChoosesAWay() throws Exception {
        GLPanel panel = new GLPanel();
        panel.setGLEventListener(new Quarters(1));
        panel.setPreferredSize(new Dimension(120, 90));
        try (SwingShown w = new SwingShown(f -> f.add(panel))) {
            Animator animator = new Animator(panel);
            animator.start();
            waitUntil(() -> panel.getReadBack() != GLPanel.ReadBack.AUTOMATIC,
                    "the panel has chosen");
            animator.stop();
            assertEquals(null, animator.failure());
            expectOnScreen(panel, quarters(120, 90, LOWER_RIGHT));
        }
    }

    @Test
    void aTranslucentPanelShowsWhatIsBeneath() throws Exception {
        Color beneath = new Color(0xF0, 0x20, 0x20);
        GLPanel panel = new GLPanel();
        panel.setOpaque(false);
        panel.setGLEventListener(new Quarters(0));   // the lower right quarter transparent
        panel.setPreferredSize(new Dimension(200, 140));
        try (SwingShown w = new SwingShown(f -> {
            JPanel under = new JPanel(new BorderLayout());
            under.setBackground(beneath);
            under.add(panel);
            f.add(under);
        })) {
            expectOnScreen(panel, quarters(200, 140, beneath));
        }
    }

    @Test
    void scrollingShowsTheRightPart() throws Exception {
        GLPanel panel = new GLPanel();
        panel.setGLEventListener(new Quarters(1));
        panel.setPreferredSize(new Dimension(400, 300));
        JScrollPane[] scroll = new JScrollPane[1];
        try (SwingShown w = new SwingShown(f -> {
            scroll[0] = new JScrollPane(panel);
            scroll[0].setPreferredSize(new Dimension(160, 120));
            f.add(scroll[0]);
        })) {
            JViewport viewport = scroll[0].getViewport();
            expectOnScreen(panel, 10, 10, UPPER_LEFT);
            onEdt(() -> {
                viewport.setViewPosition(new Point(400 - viewport.getWidth(),
                        300 - viewport.getHeight()));
                return null;
            });
            Rectangle shown = onEdt(viewport::getViewRect);
            assertEquals(new Point(400 - shown.width, 300 - shown.height), shown.getLocation());
            expectOnScreen(panel, 390, 290, LOWER_RIGHT, shown.x + 2, shown.y + 2, LOWER_RIGHT);
        }
    }

    @Test
    void aSwingComponentOverThePanelInASplitPaneKeepsItsPixels() throws Exception {
        Color buttonColour = new Color(0x20, 0xE0, 0xE0);
        GLPanel panel = new GLPanel();
        panel.setGLEventListener(new Quarters(1));
        JPanel over = new JPanel();
        JLabel right = new JLabel("beside");
        JLayeredPane layers = new JLayeredPane();
        try (SwingShown w = new SwingShown(f -> {
            layers.setPreferredSize(new Dimension(240, 180));
            panel.setBounds(0, 0, 240, 180);
            layers.add(panel, JLayeredPane.DEFAULT_LAYER);
            over.setBackground(buttonColour);
            over.setOpaque(true);
            over.setBounds(20, 20, 40, 30);
            layers.add(over, JLayeredPane.PALETTE_LAYER);
            right.setOpaque(true);
            right.setBackground(Color.WHITE);
            f.add(new JSplitPane(JSplitPane.HORIZONTAL_SPLIT, layers, right));
        })) {
            expectOnScreen(panel, 40, 35, buttonColour, 70, 35, UPPER_LEFT, 200, 150, LOWER_RIGHT);
            // A frame drawn now must not paint over the button.
            panel.display();
            Thread.sleep(100);
            expectOnScreen(panel, 40, 35, buttonColour, 70, 35, UPPER_LEFT);
        }
    }

    @Test
    void removedAndAddedAgainThePanelDisposesAndInitsAgain() throws Exception {
        GLPanel panel = new GLPanel();
        Quarters quarters = new Quarters(1);
        panel.setGLEventListener(quarters);
        panel.setPreferredSize(new Dimension(100, 80));
        JPanel holder = new JPanel(new BorderLayout());
        try (SwingShown w = new SwingShown(f -> {
            holder.add(panel);
            f.add(holder);
        })) {
            panel.display();
            onEdt(() -> {
                holder.remove(panel);
                holder.revalidate();
                return null;
            });
            assertEquals(false, panel.hasContext());
            onEdt(() -> {
                holder.add(panel);
                holder.revalidate();
                return null;
            });
            waitUntil(panel::isShowing, "the panel shows again");
            panel.display();
            assertEquals(List.of("init", "dispose", "init"), quarters.calls());
            assertNotEquals(0, panel.getFramebuffer());
            expectOnScreen(panel, quarters(100, 80, LOWER_RIGHT));
            assertEquals(0, quarters.errors);
        }
    }

    /**
     * Paints one image, and holds it for a while (30 ms) in drawImage, noting whether any of
     * its pixels changed meanwhile: a frame filling an image that is being painted.
     */
    static final class HoldingGraphics extends DebugGraphics {
        final Graphics inner;
        final AtomicInteger changed;
        final AtomicInteger held;

        HoldingGraphics(Graphics inner, AtomicInteger changed, AtomicInteger held) {
            super(inner);
            this.inner = inner;
            this.changed = changed;
            this.held = held;
        }

        @Override
        public Graphics create() {
            return new HoldingGraphics(inner.create(), changed, held);
        }

        @Override
        public boolean drawImage(Image image, int dx1, int dy1, int dx2, int dy2, int sx1,
                int sy1, int sx2, int sy2, ImageObserver observer) {
            hold((BufferedImage) image);
            return super.drawImage(image, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, observer);
        }

        @Override
        public boolean drawImage(Image image, int x, int y, int width, int height,
                ImageObserver observer) {
            hold((BufferedImage) image);
            return super.drawImage(image, x, y, width, height, observer);
        }

        /** Holds the image 30 ms, counting it changed when its pixels differ afterwards. */
        private void hold(BufferedImage b) {
            int[] before = b.getRGB(0, 0, b.getWidth(), b.getHeight(), null, 0, b.getWidth());
            try {
                Thread.sleep(30);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            int[] after = b.getRGB(0, 0, b.getWidth(), b.getHeight(), null, 0, b.getWidth());
            if (!Arrays.equals(before, after)) changed.incrementAndGet();
            held.incrementAndGet();
        }
    }

    /**
     * A frame never fills an image while a paint draws it, whichever thread paints: while an
     * animator draws frames each of another colour, paints on this thread (beside the event
     * thread's) find their image unchanged from the start of drawImage to its end.
     */
    @Test
    void aFrameNeverFillsAnImageBeingPainted() throws Exception {
        GLPanel panel = new GLPanel();
        panel.setReadBack(GLPanel.ReadBack.DIRECT);
        panel.setGLEventListener(new GLEventListener() {
            int frame;

            @Override
            public void draw(int width, int height) {
                float shade = frame++ % 250 / 255f;   // no two frames in a row alike
                OpenGL.glClearColor(shade, 0.5f, 1 - shade, 1);
                OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            }
        });
        panel.setPreferredSize(new Dimension(160, 100));
        try (SwingShown w = new SwingShown(f -> f.add(panel))) {
            Animator animator = new Animator(panel);
            animator.start();
            BufferedImage picture = new BufferedImage(160, 100, BufferedImage.TYPE_INT_RGB);
            AtomicInteger changed = new AtomicInteger();
            AtomicInteger held = new AtomicInteger();
            for (int i = 0; i < 20; i++) {
                Graphics g = new HoldingGraphics(picture.createGraphics(), changed, held);
                panel.paint(g);
                g.dispose();
            }
            long frames = animator.statistics().frames();
            animator.stop();
            assertEquals(null, animator.failure());
            assertTrue(frames > 40, frames + " frames drawn");
            assertEquals(20, held.get(), "paints that drew an image");
            assertEquals(0, changed.get(), "images filled while painted");
        }
    }

    /**
     * An animator waiting for a paint to take its frame does not hold the panel: the event
     * thread, busy for 300 ms with calls of the panel a millisecond apart (so that no paint
     * can come meanwhile), gets into each at once, not once per wait of the animator's for a
     * paint (50 ms at most): some 250 calls, where a held panel lets in about 6.
     */
    @Test
    void anAnimatorWaitingForAPaintLetsTheEventThreadIn() throws Exception {
        GLPanel panel = new GLPanel();
        panel.setGLEventListener((width, height) -> {
            OpenGL.glClearColor(0.2f, 0.6f, 0.4f, 1);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        });
        panel.setPreferredSize(new Dimension(90, 60));
        try (SwingShown w = new SwingShown(f -> f.add(panel))) {
            Animator animator = new Animator(panel);
            animator.start();
            try {
                waitUntil(() -> animator.statistics().frames() > 3, "the animator draws");
                int calls = onEdt(() -> {
                    int n = 0;
                    for (long end = System.nanoTime() + 300_000_000L; System.nanoTime() < end; n++) {
                        panel.getContext();
                        Thread.sleep(1);
                    }
                    return n;
                });
                assertNull(animator.failure());
                assertTrue(calls > 40, calls + " calls of the panel in 300 ms");
            } finally {
                animator.stop();
            }
        }
    }

    /**
     * A panel one pixel wider than GL's largest renderbuffer (llvmpipe's is 16384) throws at
     * every frame, the listener never called, until it is given a size GL can make.
     */
    @Test
    void aPanelLargerThanGLCanMakeThrowsAtEveryFrameUntilItFits() throws Exception {
        GLPanel panel = new GLPanel();
        List<String> draws = new ArrayList<>();
        panel.setGLEventListener(new GLEventListener() {
            @Override
            public void init() {
                synchronized (draws) {
                    draws.add("init");
                }
            }

            @Override
            public void draw(int width, int height) {
                synchronized (draws) {
                    draws.add(width + "x" + height);
                }
            }
        });
        panel.setPreferredSize(new Dimension(16385, 4));
        try (SwingShown w = new SwingShown(f -> {
            // The holder gives the panel its preferred size, where the viewport would stretch it.
            JPanel holder = new JPanel(new java.awt.FlowLayout(java.awt.FlowLayout.LEFT, 0, 0));
            holder.add(panel);
            JScrollPane scroll = new JScrollPane(holder);
            scroll.setPreferredSize(new Dimension(220, 70));
            f.add(scroll);
        })) {
            waitUntil(() -> panel.getWidth() == 16385, "the panel has its size");
            for (int frame = 0; frame < 3; frame++) {
                IllegalStateException e = assertThrows(IllegalStateException.class, panel::display);
                assertTrue(e.getMessage().contains("16385 by 4"), e.getMessage());
            }
            synchronized (draws) {
                assertEquals(List.of(), draws);
            }
            onEdt(() -> {
                panel.setPreferredSize(new Dimension(310, 6));
                panel.revalidate();
                return null;
            });
            waitUntil(() -> panel.getWidth() == 310, "the panel has its new size");
            panel.display();
            synchronized (draws) {
                assertEquals("init", draws.get(0), draws.toString());
                assertEquals(List.of("310x6"), List.copyOf(new java.util.HashSet<>(
                        draws.subList(1, draws.size()))), draws.toString());
            }
        }
    }

    /**
     * The panel reads each frame back under its own pixel pack state and scissor, and gives
     * the listener back what it left: at each frame the listener finds the state it set at
     * the one before.
     */
    @Test
    void theListenerFindsThePackStateAndScissorItLeft() throws Exception {
        int[] names = {OpenGL.GL_PACK_ROW_LENGTH, OpenGL.GL_PACK_ALIGNMENT,
            OpenGL.GL_PACK_SKIP_ROWS, OpenGL.GL_PACK_SKIP_PIXELS, OpenGL.GL_SCISSOR_TEST};
        List<String> wrong = new ArrayList<>();
        AtomicInteger draws = new AtomicInteger();
        GLPanel panel = new GLPanel();
        panel.setGLEventListener(new GLEventListener() {
            int[] left;
            int[] leftBox;

            @Override
            public synchronized void draw(int width, int height) {
                // The row order too, where GL has that state.
                boolean invert = GLCapabilities.current().GL_MESA_pack_invert;
                int[] found = new int[names.length + 1];
                for (int i = 0; i < names.length; i++) found[i] = OpenGL.glGetInteger(names[i]);
                if (invert) found[names.length] = OpenGL.glGetInteger(OpenGL.GL_PACK_INVERT_MESA);
                int[] box = new int[4];
                OpenGL.glGetIntegerv(OpenGL.GL_SCISSOR_BOX, box, 0);
                if (left != null && !(Arrays.equals(left, found) && Arrays.equals(leftBox, box))) {
                    wrong.add("left " + Arrays.toString(left) + Arrays.toString(leftBox)
                            + ", found " + Arrays.toString(found) + Arrays.toString(box));
                }
                int n = draws.incrementAndGet();
                left = new int[] {7 + n, n % 2 == 0 ? 2 : 8, 3, 5, 1, invert ? n % 2 : 0};
                leftBox = new int[] {1, 2, 30 + n, 40};
                OpenGL.glPixelStorei(OpenGL.GL_PACK_ROW_LENGTH, left[0]);
                OpenGL.glPixelStorei(OpenGL.GL_PACK_ALIGNMENT, left[1]);
                OpenGL.glPixelStorei(OpenGL.GL_PACK_SKIP_ROWS, left[2]);
                OpenGL.glPixelStorei(OpenGL.GL_PACK_SKIP_PIXELS, left[3]);
                OpenGL.glEnable(OpenGL.GL_SCISSOR_TEST);
                OpenGL.glScissor(leftBox[0], leftBox[1], leftBox[2], leftBox[3]);
                if (invert) OpenGL.glPixelStorei(OpenGL.GL_PACK_INVERT_MESA, left[5]);
            }
        });
        panel.setPreferredSize(new Dimension(90, 70));
        try (SwingShown w = new SwingShown(f -> f.add(panel))) {
            for (int i = 0; i < 4; i++) panel.display();
            assertTrue(draws.get() >= 4, draws + " frames");
            synchronized (panel.getGLEventListener()) {
                assertEquals(List.of(), wrong);
            }
        }
    }

    /**
     * A frame read directly (display, while an animator reads through pixel buffers) is newer
     * than what the pixel buffers hold: what the panel shows never goes back to an older
     * frame. Each frame clears to a colour of its own number.
     */
    @Test
    void aDirectReadAmongPixelBufferFramesNeverShowsAnOlderFrame() throws Exception {
        GLPanel panel = new GLPanel();
        panel.setReadBack(GLPanel.ReadBack.PIXEL_BUFFERS);
        panel.setGLEventListener(new GLEventListener() {
            int frame;

            @Override
            public void draw(int width, int height) {
                frame++;
                OpenGL.glClearColor((frame >> 16 & 0xFF) / 255f, (frame >> 8 & 0xFF) / 255f,
                        (frame & 0xFF) / 255f, 1);
                OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            }
        });
        panel.setPreferredSize(new Dimension(60, 50));
        try (SwingShown w = new SwingShown(f -> f.add(panel))) {
            Animator animator = new Animator(panel);
            // Paced so that each animated frame shows for a while: a paint every 10 ms sees
            // each of them, the first after a direct read among them.
            animator.setTargetRate(20);
            animator.start();
            waitUntil(() -> animator.statistics().frames() >= 3, "the animator draws");
            BufferedImage picture = new BufferedImage(60, 50, BufferedImage.TYPE_INT_RGB);
            List<Integer> shown = new ArrayList<>();
            for (int i = 0; i < 8; i++) {
                panel.display();
                for (int paint = 0; paint < 8; paint++) {
                    Graphics g = picture.createGraphics();
                    panel.paint(g);
                    g.dispose();
                    shown.add(picture.getRGB(30, 25) & 0xFFFFFF);
                    Thread.sleep(10);
                }
            }
            assertTrue(animator.isRunning(), "failure: " + animator.failure());
            animator.stop();
            for (int i = 1; i < shown.size(); i++) {
                assertTrue(shown.get(i) >= shown.get(i - 1), "frames shown " + shown);
            }
        }
    }
}
