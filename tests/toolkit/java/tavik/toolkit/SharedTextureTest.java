package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.toolkit.Shown.onEdt;
import static tavik.toolkit.Shown.waitUntil;

import java.awt.Color;
import java.awt.FlowLayout;
import java.awt.Point;
import java.awt.Robot;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import javax.swing.JFrame;
import org.junit.jupiter.api.Test;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;

/**
 * A texture uploaded by a loader thread in an off-screen context of its own, drawn on screen by
 * a GLCanvas and a GLPanel whose contexts share it, after the loader's context is gone; and a
 * component asking to share with a released context has none, saying why.
 */
class SharedTextureTest {
    private static final Color COLOUR = new Color(0x2a, 0x8c, 0xd2);

    /** Draws the texture over the whole framebuffer, the fixed-function way. */
    private static GLEventListener drawing(int texture) {
        return (width, height) -> {
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glClearColor(1, 0, 0, 1);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            OpenGL.glEnable(OpenGL.GL_TEXTURE_2D);
            OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
            OpenGL.glBegin(OpenGL.GL_QUADS);
            OpenGL.glTexCoord2f(0, 0);
            OpenGL.glVertex2f(-1, -1);
            OpenGL.glTexCoord2f(1, 0);
            OpenGL.glVertex2f(1, -1);
            OpenGL.glTexCoord2f(1, 1);
            OpenGL.glVertex2f(1, 1);
            OpenGL.glTexCoord2f(0, 1);
            OpenGL.glVertex2f(-1, 1);
            OpenGL.glEnd();
            OpenGL.glDisable(OpenGL.GL_TEXTURE_2D);
        };
    }

    private static Color onScreen(java.awt.Component c) throws Exception {
        Point p = onEdt(c::getLocationOnScreen);
        return new Robot().getPixelColor(p.x + c.getWidth() / 2, p.y + c.getHeight() / 2);
    }

    @Test
    void aTextureOfALoaderThreadIsDrawnByACanvasAndAPanel() throws Exception {
        OpenGL loader = new OpenGL();
        CompletableFuture<Integer> uploaded = new CompletableFuture<>();
        Thread worker = new Thread(() -> {
            try {
                assertNotEquals(0, loader.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.DEFAULT));
                assertTrue(loader.attachPeer());
                int texture = OpenGL.glGenTexture();
                OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
                OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_NEAREST);
                OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_NEAREST);
                int abgr = 0xff000000 | COLOUR.getBlue() << 16 | COLOUR.getGreen() << 8 | COLOUR.getRed();
                OpenGL.glTexImage2Di(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, 1, 1, 0, OpenGL.GL_RGBA,
                        OpenGL.GL_UNSIGNED_BYTE, new int[] {abgr}, 0);
                OpenGL.glFinish();
                loader.detachPeer();
                uploaded.complete(texture);
            } catch (Throwable t) {
                uploaded.completeExceptionally(t);
            }
        });
        worker.start();
        int texture = uploaded.get(Shown.TIMEOUT_MS, TimeUnit.MILLISECONDS);
        worker.join();

        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT.withSamples(4));
        GLPanel panel = new GLPanel(new PixelFormat(8, 8, 8, 16, 0, 0));
        canvas.setSharedContext(loader);
        panel.setSharedContext(loader);
        canvas.setGLEventListener(drawing(texture));
        panel.setGLEventListener(drawing(texture));
        JFrame frame = onEdt(() -> {
            JFrame f = new JFrame("tavik shared texture");
            f.setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
            canvas.setSize(80, 60);
            panel.setPreferredSize(new java.awt.Dimension(80, 60));
            f.add(canvas);
            f.add(panel);
            f.setLocation(0, 0);
            f.pack();
            f.setVisible(true);
            return f;
        });
        try {
            waitUntil(() -> canvas.isShowing() && panel.isShowing(), "both show");
            assertNull(canvas.getLastError());
            assertNull(panel.getLastError());
            // The loader's context goes; the texture lives on in the others.
            loader.release();
            waitUntil(() -> {
                try {
                    canvas.display();
                    panel.display();
                    onEdt(() -> {
                        panel.paintImmediately(panel.getBounds());
                        return null;
                    });
                    return onScreen(canvas).equals(COLOUR) && onScreen(panel).equals(COLOUR);
                } catch (Exception e) {
                    throw new IllegalStateException(e);
                }
            }, "the canvas and the panel show the loader's texture");
        } finally {
            onEdt(() -> {
                frame.dispose();
                return null;
            });
        }
    }

    @Test
    void aComponentSharingWithAReleasedContextHasNone() throws Exception {
        OpenGL released = new OpenGL();
        assertNotEquals(0, released.initOffscreen(8, 8, 8, 0, 0, 0));
        released.release();
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT, ContextAttributes.core(3, 3));
        canvas.setSharedContext(released);
        JFrame frame = onEdt(() -> {
            JFrame f = new JFrame("tavik shared with nothing");
            canvas.setSize(40, 30);
            f.add(canvas);
            f.pack();
            f.setVisible(true);
            return f;
        });
        try {
            waitUntil(canvas::isShowing, "the canvas shows");
            assertFalse(canvas.hasContext());
            assertEquals("no GL context on the canvas for " + PixelFormat.DEFAULT
                    + ", OpenGL 3.3 core, sharing objects: the context to share with is released",
                    canvas.getLastError());
        } finally {
            onEdt(() -> {
                frame.dispose();
                return null;
            });
        }
    }
}
