package tavik.test;

import java.awt.Canvas;
import java.awt.Component;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.Graphics;

/**
 * A shown frame holding canvases for GL side by side, then any other components given, at the
 * top left of the screen; closing it disposes the frame.
 */
public final class Shown implements AutoCloseable {
    /** A canvas for GL: AWT never paints over it. */
    public static final class GLCanvas extends Canvas {
        private static final long serialVersionUID = 1L;

        public GLCanvas(int width, int height) {
            setSize(width, height);
        }

        @Override
        public void paint(Graphics g) {}

        @Override
        public void update(Graphics g) {}
    }

    public final Frame frame = new Frame("tavik test");
    private final GLCanvas[] canvases;
    private final Component[] others;

    /** Shows the frame and waits (up to 3 s) until every component is showing. */
    public Shown(int count, int width, int height, Component... others) throws InterruptedException {
        this.others = others;
        frame.setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
        canvases = new GLCanvas[count];
        for (int i = 0; i < count; i++) {
            canvases[i] = new GLCanvas(width, height);
            frame.add(canvases[i]);
        }
        for (Component other : others) frame.add(other);
        frame.setLocation(0, 0);
        frame.pack();
        frame.setVisible(true);
        for (int i = 0; i < 300 && !allShowing(); i++) Thread.sleep(10);
        Thread.sleep(100);
    }

    public GLCanvas canvas(int i) {
        return canvases[i];
    }

    public int count() {
        return canvases.length;
    }

    private boolean allShowing() {
        for (GLCanvas c : canvases) if (!c.isShowing()) return false;
        for (Component c : others) if (!c.isShowing()) return false;
        return true;
    }

    @Override
    public void close() {
        frame.dispose();
    }
}
