package tavik.bench;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.GridLayout;
import java.util.Locale;
import tavik.OpenGL;

/**
 * A canvas that leaves its pixels to GL, the frame the benches show their canvases in, and the
 * checks they make of what they set up.
 */
final class BenchCanvas extends Canvas {
    private static final long serialVersionUID = 1L;

    BenchCanvas(int size) {
        setSize(size, size);
    }

    @Override
    public void paint(Graphics g) {}

    @Override
    public void update(Graphics g) {}

    /** Shows the canvases side by side in a new frame, once the window system has mapped them. */
    static Frame show(String title, Canvas... canvases) throws InterruptedException {
        Frame frame = new Frame(title);
        frame.setLayout(new GridLayout(1, canvases.length));
        for (Canvas canvas : canvases) frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        for (int i = 0; i < 200 && !allShowing(canvases); i++) Thread.sleep(10);
        Thread.sleep(200);
        return frame;
    }

    private static boolean allShowing(Canvas... canvases) {
        for (Canvas canvas : canvases)
            if (!canvas.isShowing()) return false;
        return true;
    }

    /** What a bench measures on its context: true when all went as it should. */
    interface Body {
        boolean run();
    }

    /**
     * Runs a bench on a context current on this thread: a single-sampled context with depth
     * and stencil on a shown canvas of size x size, and exits the JVM (the AWT threads would
     * keep it alive) with 0 when the body reports success, 1 when it does not or a check fails.
     */
    static void exitAfterRunningOnContext(String name, int size, Body body) throws InterruptedException {
        BenchCanvas canvas = new BenchCanvas(size);
        Frame frame = show("tavik " + name, canvas);
        OpenGL gl = new OpenGL();
        int status = 1;
        try {
            check(gl.init(canvas, 8, 8, 8, 24, 8, 1) != 0, "init");
            check(gl.attachPeer(), "attachPeer");
            status = body.run() ? 0 : 1;
        } catch (RuntimeException e) {
            System.err.println(name + ": " + e.getMessage());
        } finally {
            gl.detachPeer();
            gl.release();
            frame.dispose();
        }
        System.exit(status);
    }

    static void check(boolean ok, String what) {
        if (!ok) throw new IllegalStateException(what + " failed");
    }

    static void checkNoError(String what) {
        int error = OpenGL.glGetError();
        check(error == OpenGL.GL_NO_ERROR, String.format(Locale.ROOT, "GL error 0x%x after %s", error, what));
    }
}
