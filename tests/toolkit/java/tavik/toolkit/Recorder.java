package tavik.toolkit;

import java.util.ArrayList;
import java.util.List;
import tavik.OpenGL;
import tavik.awt.GLEventListener;

/**
 * A listener that clears the whole framebuffer to one colour and writes down each call: what
 * it was, on which thread, whether GL's drawable was the size it was told, and what GL said in
 * it.
 */
class Recorder implements GLEventListener {
    /** One call of the listener. */
    record Call(String what, int width, int height, String thread, int[] viewport,
            int centre, boolean fits, int error) {
        @Override
        public String toString() {
            return what + (width >= 0 ? " " + width + "x" + height : "");
        }
    }

    /** The colour draw clears to, as GL_RGBA bytes read back (0xRRGGBBAA). */
    static final int COLOUR = 0x3366CCFF;

    private final List<Call> calls = new ArrayList<>();

    synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    synchronized List<String> names() {
        List<String> names = new ArrayList<>();
        for (Call c : calls) names.add(c.toString());
        return names;
    }

    synchronized long count(String what) {
        return calls.stream().filter(c -> c.what.equals(what)).count();
    }

    synchronized void clear() {
        calls.clear();
    }

    private synchronized void add(String what, int width, int height, int[] viewport, int centre,
            boolean fits) {
        calls.add(new Call(what, width, height, Thread.currentThread().getName(), viewport,
                centre, fits, OpenGL.glGetError()));
    }

    /** Whether GL's drawable holds the pixel (x, y): a read outside it leaves the array. */
    private static boolean holds(int x, int y) {
        byte[] pixel = {1, 2, 3, 4};
        OpenGL.glReadPixelsub(x, y, 1, 1, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, pixel, 0);
        return pixel[0] != 1;
    }

    /** GL's version string: null where no context is current on the calling thread. */
    static String current() {
        return OpenGL.glGetString(OpenGL.GL_VERSION);
    }

    @Override
    public void init() {
        add(current() != null ? "init" : "init without a context", -1, -1, null, 0, false);
    }

    @Override
    public void resized(int width, int height) {
        add("resized", width, height, null, 0, false);
    }

    @Override
    public void draw(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
        OpenGL.glClearColor(0x33 / 255f, 0x66 / 255f, 0xCC / 255f, 1);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        int[] viewport = new int[4];
        OpenGL.glGetIntegerv(OpenGL.GL_VIEWPORT, viewport, 0);
        byte[] pixel = new byte[4];
        OpenGL.glReadPixelsub(width / 2, height / 2, 1, 1, OpenGL.GL_RGBA,
                OpenGL.GL_UNSIGNED_BYTE, pixel, 0);
        int centre = (pixel[0] & 0xFF) << 24 | (pixel[1] & 0xFF) << 16 | (pixel[2] & 0xFF) << 8
                | (pixel[3] & 0xFF);
        // GL's drawable is the size told: it holds the far corner, and nothing past it.
        boolean fits = holds(width - 1, height - 1) && !holds(width, height - 1)
                && !holds(width - 1, height);
        add("draw", width, height, viewport, centre, fits);
    }

    @Override
    public void dispose() {
        add(current() != null ? "dispose" : "dispose without a context", -1, -1, null, 0, false);
    }
}
