package tavik.test;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.GridLayout;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Pixel formats on real AWT canvases: each kind of format (visual depth,
 * multisampling, alpha, double buffering) is set on its own canvas, drawn
 * with a white triangle on grey and presented; what reaches the screen is
 * read back with a Robot.
 */
class CanvasTest {
    private static final int SIZE = 64;
    private static Frame frame;
    private static final List<Canvas> canvases = new ArrayList<>();
    private static int[] kinds;

    @BeforeAll
    static void showCanvases() throws Exception {
        kinds = CanvasProbe.formatKinds();
        int count = kinds.length / 5 + 2;
        frame = new Frame("tavik canvas test");
        frame.setLayout(new GridLayout(0, 8));
        for (int i = 0; i < count; i++) {
            Canvas c = new Canvas();
            c.setSize(SIZE, SIZE);
            canvases.add(c);
            frame.add(c);
        }
        frame.pack();
        frame.setVisible(true);
        new Robot().waitForIdle();
        Thread.sleep(300);
    }

    @AfterAll
    static void close() {
        frame.dispose();
    }

    @Test
    void canvasWindowHasOneStableHandle() {
        Canvas a = canvases.get(canvases.size() - 1);
        Canvas b = canvases.get(canvases.size() - 2);
        long handle = CanvasProbe.windowOf(a);
        assertNotEquals(0L, handle);
        assertEquals(handle, CanvasProbe.windowOf(a));
        assertNotEquals(handle, CanvasProbe.windowOf(b));
        assertEquals(0L, CanvasProbe.windowOf(new Canvas()), "a canvas that is not displayable has no window");
    }

    @Test
    void everyKindOfFormatReachesTheScreen() throws Exception {
        Robot robot = new Robot();
        assertTrue(kinds.length >= 5 * 4, "several kinds of formats");
        StringBuilder failures = new StringBuilder();
        for (int k = 0; k < kinds.length / 5; k++) {
            int format = kinds[5 * k], depth = kinds[5 * k + 1], samples = kinds[5 * k + 2];
            int alpha = kinds[5 * k + 3], doubleBuffered = kinds[5 * k + 4];
            String kind = "format " + format + " (visual depth " + depth + ", samples " + samples
                    + ", alpha " + alpha + ", double " + doubleBuffered + ")";
            Canvas canvas = canvases.get(k);
            int gotSamples = CanvasProbe.draw(canvas, format, SIZE, SIZE);
            if (gotSamples < 0) {
                failures.append(kind).append(": could not draw\n");
                continue;
            }
            Point at = canvas.getLocationOnScreen();
            BufferedImage shot = robot.createScreenCapture(new Rectangle(at.x, at.y, SIZE, SIZE));
            int grey = shot.getRGB(4, 4) & 0xffffff;
            int white = shot.getRGB(SIZE - 4, SIZE - 4) & 0xffffff;
            int edge = 0;
            for (int y = 0; y < SIZE; y++) {
                for (int x = 0; x < SIZE; x++) {
                    int g = shot.getRGB(x, y) & 0xff;
                    if (g > 0x48 && g < 0xf0) edge++;
                }
            }
            if (grey != 0x404040 || white != 0xffffff) {
                failures.append(String.format("%s: screen shows %06x and %06x%n", kind, grey, white));
            } else if (samples > 1 && (gotSamples != samples || edge < SIZE / 2)) {
                failures.append(kind).append(": GL_SAMPLES ").append(gotSamples).append(", ").append(edge)
                        .append(" blended edge pixels\n");
            } else if (samples <= 1 && edge != 0) {
                failures.append(kind).append(": ").append(edge).append(" blended pixels without multisampling\n");
            }
        }
        assertEquals("", failures.toString());
    }
}
