package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.awt.Toolkit;
import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;
import tavik.test.Shown.GLCanvas;

/**
 * A live context whose canvas loses its window, by the frame's disposal or by the canvas's removal
 * from it: it no longer binds, presenting does no harm, release leaves nothing behind, and the object
 * takes a new canvas.
 */
class WindowGoneTest {

    @AfterEach
    void clearRecords() {
        Seams.reset();
    }

    @ParameterizedTest(name = "{0}, current meanwhile: {1}")
    @CsvSource({"dispose, false", "dispose, true", "remove, false", "remove, true"})
    void aContextOnAWindowThatIsGoneFailsToBindAndReleasesCleanly(String how, boolean current)
            throws Exception {
        Map<String, Long> before = live();
        OpenGL gl = new OpenGL();
        try (Shown shown = show(1)) {
            GLCanvas canvas = shown.canvas(0);
            long dc = gl.init(canvas, 8, 8, 8, 24, 8, 0);
            assertNotEquals(0, dc);
            assertTrue(gl.attachPeer());
            clearTo(RED);
            OpenGL.swapBuffers(dc);
            OpenGL.glFinish();
            if (!current) gl.detachPeer();
            Seams.reset();

            if (how.equals("dispose")) shown.frame.dispose();
            else shown.frame.remove(canvas);
            assertFalse(canvas.isDisplayable());
            // AWT's requests reach the server, and the server's news the layer's connection.
            Toolkit.getDefaultToolkit().sync();
            Thread.sleep(100);

            if (current) {
                clearTo(GREEN);
                OpenGL.swapBuffers(dc);
                gl.detachPeer();
            }
            assertEquals(0, GLProbe.currentContext());
            assertTrue(gl.isLive());
            assertFalse(gl.attachPeer(), "no binding to a window that is gone");
            assertEquals(0, GLProbe.currentContext());
            assertFalse(gl.attachPeer(), "nor a second time");
            OpenGL.swapBuffers(dc);

            gl.release();
            assertFalse(gl.isLive());
            assertEquals(0, Seams.counter("orphanedDCs"), "the DC was given back, not lost");
        }
        assertEquals(before, live());

        // The same object on a new canvas.
        try (Shown again = show(1)) {
            long dc = gl.init(again.canvas(0), 8, 8, 8, 24, 8, 0);
            assertNotEquals(0, dc);
            assertTrue(gl.attachPeer());
            clearTo(BLUE);
            OpenGL.swapBuffers(dc);
            OpenGL.glFinish();
            assertEquals(BLUE, awaitScreen(again.canvas(0), BLUE));
            gl.release();
        }
        assertEquals(before, live());
    }

    /**
     * No bind succeeds on a canvas whose window AWT has just taken away, however soon after:
     * attachPeer and setSurface(0) straight after the removal, with the context current or
     * not, fail and leave no context current. Each round adds the canvas back, which gives it a
     * new window, and makes a new context there.
     */
    @ParameterizedTest(name = "{0}, current meanwhile: {1}")
    @CsvSource({"remove, false", "remove, true", "removeNotify, false", "removeNotify, true",
        "dispose, false", "dispose, true", "remove and add, false", "remove and add, true"})
    void noBindRightAfterTheWindowGoes(String how, boolean current) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            GLCanvas canvas = shown.canvas(0);
            for (int round = 0; round < 20; round++) {
                if (!canvas.isDisplayable()) {
                    if (how.equals("dispose")) shown.frame.pack();
                    else if (how.equals("removeNotify")) canvas.addNotify();
                    else shown.frame.add(canvas);
                }
                OpenGL gl = new OpenGL();
                long dc = gl.init(canvas, 8, 8, 8, 24, 8, 0);
                assertNotEquals(0, dc, "round " + round);
                assertTrue(gl.attachPeer());
                clearTo(RED);
                if (!current) gl.detachPeer();

                switch (how) {
                    case "remove" -> shown.frame.remove(canvas);
                    case "removeNotify" -> canvas.removeNotify();
                    case "dispose" -> shown.frame.dispose();
                    default -> {
                        shown.frame.remove(canvas);
                        shown.frame.add(canvas);
                        assertTrue(canvas.isDisplayable(), "a new window");
                    }
                }
                if (current) {
                    assertFalse(gl.setSurface(0), "round " + round + ": setSurface(0)");
                    assertEquals(0, GLProbe.currentContext());
                }
                assertFalse(gl.attachPeer(), "round " + round + ": attachPeer");
                assertEquals(0, GLProbe.currentContext());
                gl.release();
                assertFalse(gl.isLive());
            }
        }
        assertEquals(before, live());
    }
}
