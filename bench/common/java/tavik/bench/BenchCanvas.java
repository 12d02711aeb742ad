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

    static void check(boolean ok, String what) {
        if (!ok) throw new IllegalStateException(what + " failed");
    }

    static void checkNoError(String what) {
        int error = OpenGL.glGetError();
        check(error == OpenGL.GL_NO_ERROR, String.format(Locale.ROOT, "GL error 0x%x after %s", error, what));
    }
}
