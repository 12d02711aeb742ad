package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.awt.Color;
import java.awt.Dimension;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;
import tavik.OpenGL;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;

/**
 * Runs with -Dsun.java2d.uiScale=2: a GLCanvas's framebuffer has twice the component's size
 * in each direction, and a clear of the viewport the program sets from it covers every pixel;
 * a GLPanel's too, and its picture covers the whole component on screen.
 */
@SuppressWarnings("try")   // the frames are closed, not used, by their try blocks
class ScaleTest {
    /** What one draw saw: its size, the component's, GL's first viewport, pixels not cleared. */
    record Seen(int width, int height, Dimension component, int[] firstViewport, int uncovered,
            int error) {}

    @Test
    void theFramebufferIsTheComponentTimesTheScale() throws Exception {
        try (Shown shown = new Shown(150, 100)) {
            List<Seen> seen = new ArrayList<>();
            shown.canvas.setGLEventListener(new GLEventListener() {
                int[] firstViewport;

                @Override
                public void init() {
                    // A new context's viewport is its window's size in pixels.
                    firstViewport = new int[4];
                    OpenGL.glGetIntegerv(OpenGL.GL_VIEWPORT, firstViewport, 0);
                }

                @Override
                public void draw(int width, int height) {
                    OpenGL.glViewport(0, 0, width, height);
                    OpenGL.glClearColor(0, 1, 0, 1);
                    OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
                    byte[] rgba = new byte[width * height * 4];
                    OpenGL.glReadBuffer(OpenGL.GL_BACK);
                    OpenGL.glReadPixelsub(0, 0, width, height, OpenGL.GL_RGBA,
                            OpenGL.GL_UNSIGNED_BYTE, rgba, 0);
                    int uncovered = 0;
                    for (int i = 0; i < rgba.length; i += 4) {
                        if (rgba[i] != 0 || rgba[i + 1] != (byte) 255 || rgba[i + 2] != 0) uncovered++;
                    }
                    synchronized (seen) {
                        seen.add(new Seen(width, height, shown.canvas.getSize(), firstViewport,
                                uncovered, OpenGL.glGetError()));
                    }
                }
            });
            shown.canvas.display();
            shown.resize(210, 130);
            shown.canvas.display();
            synchronized (seen) {
                for (Seen s : seen) {
                    assertEquals(2 * s.component().width, s.width(), s.toString());
                    assertEquals(2 * s.component().height, s.height(), s.toString());
                    assertEquals(0, s.uncovered(), "pixels not cleared in " + s);
                    assertEquals(OpenGL.GL_NO_ERROR, s.error());
                }
                Seen first = seen.get(0);
                assertEquals(List.of(0, 0, first.width(), first.height()),
                        List.of(first.firstViewport()[0], first.firstViewport()[1],
                                first.firstViewport()[2], first.firstViewport()[3]));
                Seen last = seen.get(seen.size() - 1);
                assertEquals(new Dimension(210, 130), last.component());
            }
        }
    }

    @Test
    void aPanelsFramebufferIsTheComponentTimesTheScaleAndCoversIt() throws Exception {
        GLPanel panel = new GLPanel();
        List<int[]> sizes = new ArrayList<>();
        panel.setGLEventListener((width, height) -> {
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glClearColor(0, 1, 0, 1);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            synchronized (sizes) {
                sizes.add(new int[] {width, height});
            }
        });
        panel.setPreferredSize(new Dimension(130, 90));
        try (PanelTest.SwingShown shown = new PanelTest.SwingShown(f -> f.add(panel))) {
            Color green = new Color(0, 255, 0);
            // Robot's points are the screen's user space: (x, y) is device pixel (2x, 2y).
            PanelTest.expectOnScreen(panel, 0, 0, green, 129, 0, green, 0, 89, green,
                    129, 89, green, 65, 45, green);
            synchronized (sizes) {
                assertEquals(List.of(260, 180), List.of(sizes.get(0)[0], sizes.get(0)[1]));
            }
            assertEquals(260, panel.getFramebufferWidth());
        }
    }
}
