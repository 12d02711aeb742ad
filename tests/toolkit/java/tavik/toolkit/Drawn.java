package tavik.toolkit;

import static tavik.toolkit.Shown.onEdt;
import static tavik.toolkit.Shown.waitUntil;

import java.awt.Component;
import java.awt.Dimension;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.Window;
import java.awt.image.BufferedImage;
import javax.swing.JFrame;
import tavik.awt.Animator;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;

/**
 * A GLCanvas in a Frame or a GLPanel in a JFrame, for the tests that hold for both: the
 * calls the two have alike, made through one face.
 */
abstract class Drawn implements AutoCloseable {
    /** Which component. */
    enum Kind {
        CANVAS, PANEL;

        /** A component of this kind, not added to anything. */
        Drawn make(PixelFormat format) {
            return this == CANVAS ? new OfCanvas(new GLCanvas(format)) : new OfPanel(new GLPanel(format));
        }
    }

    final Component component;
    private Window window;

    Drawn(Component component) {
        this.component = component;
    }

    /** Adds the component, of `width` by `height`, to a window of its own and shows it. */
    Drawn show(int width, int height) throws Exception {
        onEdt(() -> {
            window = component instanceof GLCanvas ? new Frame("tavik toolkit test")
                    : new JFrame("tavik toolkit test");
            Window w = window;
            component.setPreferredSize(new Dimension(width, height));
            component.setSize(width, height);
            if (w instanceof JFrame f) {
                f.getContentPane().setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
                f.getContentPane().add(component);
            } else {
                w.setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
                w.add(component);
            }
            w.setLocation(0, 0);
            w.pack();
            w.setVisible(true);
            return null;
        });
        waitUntil(component::isShowing, "the component shows");
        return this;
    }

    /** Gives the component another size and lays its window out again (on the event thread). */
    void resize(int width, int height) {
        component.setPreferredSize(new Dimension(width, height));
        component.setSize(width, height);
        window.pack();
    }

    /** Takes the component out of its window (on any thread). */
    void remove() {
        component.getParent().remove(component);
    }

    @Override
    public void close() {
        try {
            onEdt(() -> {
                if (window != null) window.dispose();
                return null;
            });
        } catch (RuntimeException e) {
            throw e;
        } catch (Exception e) {
            throw new IllegalStateException("disposing the window", e);
        }
    }

    abstract void add(GLEventListener listener);

    abstract void removeListener(GLEventListener listener);

    abstract void setAutoViewport(boolean automatic);

    abstract void invoke(boolean wait, Runnable task);

    abstract void display();

    abstract BufferedImage readFrame();

    abstract Animator animator();

    abstract int framebufferWidth();

    abstract int framebufferHeight();

    private static final class OfCanvas extends Drawn {
        final GLCanvas canvas;

        OfCanvas(GLCanvas canvas) {
            super(canvas);
            this.canvas = canvas;
        }

        @Override
        void add(GLEventListener listener) {
            canvas.addGLEventListener(listener);
        }

        @Override
        void removeListener(GLEventListener listener) {
            canvas.removeGLEventListener(listener);
        }

        @Override
        void setAutoViewport(boolean automatic) {
            canvas.setAutoViewport(automatic);
        }

        @Override
        void invoke(boolean wait, Runnable task) {
            canvas.invoke(wait, task);
        }

        @Override
        void display() {
            canvas.display();
        }

        @Override
        BufferedImage readFrame() {
            return canvas.readFrame();
        }

        @Override
        Animator animator() {
            return new Animator(canvas);
        }

        @Override
        int framebufferWidth() {
            return canvas.getFramebufferWidth();
        }

        @Override
        int framebufferHeight() {
            return canvas.getFramebufferHeight();
        }
    }

    private static final class OfPanel extends Drawn {
        final GLPanel panel;

        OfPanel(GLPanel panel) {
            super(panel);
            this.panel = panel;
        }

        @Override
        void add(GLEventListener listener) {
            panel.addGLEventListener(listener);
        }

        @Override
        void removeListener(GLEventListener listener) {
            panel.removeGLEventListener(listener);
        }

        @Override
        void setAutoViewport(boolean automatic) {
            panel.setAutoViewport(automatic);
        }

        @Override
        void invoke(boolean wait, Runnable task) {
            panel.invoke(wait, task);
        }

        @Override
        void display() {
            panel.display();
        }

        @Override
        BufferedImage readFrame() {
            return panel.readFrame();
        }

        @Override
        Animator animator() {
            return new Animator(panel);
        }

        @Override
        int framebufferWidth() {
            return panel.getFramebufferWidth();
        }

        @Override
        int framebufferHeight() {
            return panel.getFramebufferHeight();
        }
    }
}
