package tavik.context;

import java.awt.Color;
import java.awt.Component;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.util.LinkedHashMap;
import java.util.Map;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Shown;
import tavik.test.Seams;

/** Shown AWT canvases, screen reads and the layer's live-object counters for the tests. */
final class Fixture {
    private Fixture() {}

    /** A frame of canvases of 120 x 90 for GL, then the other components, shown. */
    static Shown show(int canvases, Component... others) throws InterruptedException {
        return new Shown(canvases, 120, 90, others);
    }

    /** The live objects of the window-system layer that a test must leave as it found them. */
    static Map<String, Long> live() {
        Map<String, Long> counts = new LinkedHashMap<>();
        for (String name : new String[] {"windows", "classes", "dcs", "contexts", "pbuffers", "pbufferDCs"})
            counts.put(name, Seams.counter(name));
        return counts;
    }

    static long calls(String operation) {
        return Seams.counter("calls:" + operation);
    }

    // ---- pixels

    static final int RED = 0xff0000, GREEN = 0x00ff00, BLUE = 0x0000ff;

    /** Clears the current context's draw buffer to an opaque 0xRRGGBB colour. */
    static void clearTo(int rgb) {
        OpenGL.glClearColor((rgb >> 16 & 0xff) / 255f, (rgb >> 8 & 0xff) / 255f, (rgb & 0xff) / 255f, 1f);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
    }

    /** The colour GL reads at (x, y) of the current read buffer. */
    static int glPixel(int x, int y) {
        return GLProbe.readPixels(x, y, 1, 1)[0];
    }

    private static Robot robot;

    /** What the screen shows at the middle of a component. */
    static int screenPixel(Component c) throws Exception {
        if (robot == null) robot = new Robot();
        Point p = c.getLocationOnScreen();
        Color color = robot.getPixelColor(p.x + c.getWidth() / 2, p.y + c.getHeight() / 2);
        return color.getRGB() & 0xffffff;
    }

    /** What the screen shows of a component, as 0xRRGGBB, rows from the top. */
    static int[] screenPixels(Component c) throws Exception {
        if (robot == null) robot = new Robot();
        BufferedImage image = robot.createScreenCapture(new Rectangle(c.getLocationOnScreen(), c.getSize()));
        return image.getRGB(0, 0, image.getWidth(), image.getHeight(), null, 0, image.getWidth());
    }

    /** Waits up to a second for the screen to show rgb at the middle of c; what it shows. */
    static int awaitScreen(Component c, int rgb) throws Exception {
        int seen = screenPixel(c);
        for (int i = 0; i < 50 && seen != rgb; i++) {
            Thread.sleep(20);
            seen = screenPixel(c);
        }
        return seen;
    }

    /** The value of an attribute in a zero-terminated (attribute, value) list, or null. */
    static Integer attribute(int[] list, int key) {
        for (int i = 0; i + 1 < list.length && list[i] != 0; i += 2)
            if (list[i] == key) return list[i + 1];
        return null;
    }

    static final int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
    static final int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
    static final int WGL_SAMPLES_ARB = 0x2042;
}
