package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Robot;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BiConsumer;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.OpenGL;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;

/**
 * The first frame of a canvas, drawn by AWT's repaint alone (nobody calls display), covers the
 * whole canvas on screen, however the canvas got its size: its context is made when AWT makes
 * the window, before the window has the size it is shown at.
 */
class FirstFrameTest {
    static final Color COLOUR = new Color(0xC0, 0x40, 0x90);

    /** Clears to COLOUR, and notes the size it was told and whether GL's drawable has it. */
    static final class Painter implements GLEventListener {
        final List<String> draws = new ArrayList<>();

        @Override
        public void draw(int width, int height) {
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glClearColor(COLOUR.getRed() / 255f, COLOUR.getGreen() / 255f,
                    COLOUR.getBlue() / 255f, 1);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            // A read past the drawable's far corner leaves the array as it was.
            byte[] corner = {1, 2, 3, 4};
            OpenGL.glReadBuffer(OpenGL.GL_BACK);
            OpenGL.glReadPixelsub(width - 1, height - 1, 1, 1, OpenGL.GL_RGBA,
                    OpenGL.GL_UNSIGNED_BYTE, corner, 0);
            boolean covered = (corner[0] & 0xFF) == COLOUR.getRed();
            synchronized (draws) {
                draws.add(width + "x" + height + (covered ? "" : " past GL's drawable"));
            }
        }

        List<String> draws() {
            synchronized (draws) {
                return new ArrayList<>(draws);
            }
        }
    }

    /** Ways a canvas gets its size of w by h, on the event thread, before the frame is shown. */
    static Stream<Arguments> sizings() {
        return Stream.of(
                Arguments.of("pack() to its preferred size", 170, 110,
                        (BiConsumer<Frame, GLCanvas>) (frame, canvas) -> {
                            canvas.setPreferredSize(new Dimension(170, 110));
                            frame.add(canvas);
                            frame.pack();
                        }),
                Arguments.of("the frame's layout", 190, 130,
                        (BiConsumer<Frame, GLCanvas>) (frame, canvas) -> {
                            frame.setLayout(new BorderLayout());
                            frame.add(canvas, BorderLayout.CENTER);
                            frame.addNotify();
                            frame.setSize(190 + frame.getInsets().left + frame.getInsets().right,
                                    130 + frame.getInsets().top + frame.getInsets().bottom);
                        }),
                Arguments.of("setSize once it is displayable", 150, 140,
                        (BiConsumer<Frame, GLCanvas>) (frame, canvas) -> {
                            frame.setLayout(null);
                            frame.add(canvas);
                            frame.addNotify();
                            canvas.setSize(150, 140);
                            frame.setSize(300, 240);
                        }),
                Arguments.of("setBounds once it is displayable", 130, 90,
                        (BiConsumer<Frame, GLCanvas>) (frame, canvas) -> {
                            frame.setLayout(null);
                            frame.add(canvas);
                            frame.addNotify();
                            canvas.setBounds(frame.getInsets().left + 7,
                                    frame.getInsets().top + 5, 130, 90);
                            frame.setSize(280, 220);
                        }));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("sizings")
    void theFirstFrameCoversTheCanvas(String way, int w, int h, BiConsumer<Frame, GLCanvas> size)
            throws Exception {
        Frame frame = new Frame("tavik first frame");
        GLCanvas canvas = new GLCanvas();
        Painter painter = new Painter();
        canvas.setGLEventListener(painter);
        try {
            Shown.onEdt(() -> {
                size.accept(frame, canvas);
                frame.setLocation(0, 0);
                frame.setVisible(true);
                return null;
            });
            Shown.waitUntil(() -> !painter.draws().isEmpty(), "a repaint draws");
            assertEquals(new Dimension(w, h), Shown.onEdt(canvas::getSize));
            Point at = Shown.onEdt(canvas::getLocationOnScreen);
            Robot robot = new Robot();
            int[][] points = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}, {w / 2, h / 2}};
            long end = System.nanoTime() + Shown.TIMEOUT_MS * 1_000_000L;
            while (true) {
                StringBuilder wrong = new StringBuilder();
                for (int[] p : points) {
                    Color got = robot.getPixelColor(at.x + p[0], at.y + p[1]);
                    if (!got.equals(COLOUR)) {
                        wrong.append(String.format(" (%d, %d) is %06x;", p[0], p[1],
                                got.getRGB() & 0xFFFFFF));
                    }
                }
                if (wrong.length() == 0) break;
                if (System.nanoTime() > end) {
                    throw new AssertionError("not the frame's colour on screen:" + wrong
                            + " frames drawn " + painter.draws());
                }
                Thread.sleep(20);
            }
            for (String draw : painter.draws()) assertEquals(w + "x" + h, draw);
        } finally {
            Shown.onEdt(() -> {
                frame.dispose();
                return null;
            });
        }
    }
}
