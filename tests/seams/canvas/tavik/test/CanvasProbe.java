package tavik.test;

import java.awt.Canvas;

/** Test-only natives that render into AWT canvases through the window-system layer. */
final class CanvasProbe {
    static {
        System.loadLibrary("tavik_canvas_probe");
    }

    private CanvasProbe() {}

    /** The layer's window handle for the canvas, 0 when JAWT gives none. */
    static native long windowOf(Canvas canvas);

    /** {format, visual depth, samples, alpha bits, double buffered} for one format of each kind. */
    static native int[] formatKinds();

    /** Sets the format on the canvas and draws a grey frame with a white triangle; GL_SAMPLES or -1. */
    static native int draw(Canvas canvas, int format, int width, int height);
}
