package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.Color;
import java.awt.Point;
import java.awt.Robot;
import java.awt.Toolkit;
import java.awt.Window;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import tavik.OpenGL;

/** A GLCanvas's context through the canvas's life, and its listener's calls. */
class LifecycleTest {
    private static final int W = 160;
    private static final int H = 120;

    /** Draws a frame on this thread, and checks it drew and left no context current here. */
    private static void displayAndCheck(Shown shown, Recorder recorder) {
        recorder.clear();
        shown.canvas.display();
        assertNull(Recorder.current(), "the context is left current after display");
        List<Recorder.Call> calls = recorder.calls();
        Recorder.Call draw = calls.get(calls.size() - 1);
        assertEquals("draw " + W + "x" + H, draw.toString());
        assertEquals(Recorder.COLOUR, draw.centre(), "the clear colour is not in the framebuffer");
        assertTrue(draw.fits(), "GL's drawable is not the size told");
        assertEquals(OpenGL.GL_NO_ERROR, draw.error());
    }

    /** The listener was disposed once, with its context current, and called no more. */
    private static void assertDisposedLast(Recorder recorder) {
        List<String> names = recorder.names();
        assertEquals(1, recorder.count("dispose"), names.toString());
        assertEquals("dispose", names.get(names.size() - 1), names.toString());
        assertEquals(0, recorder.count("init"), names.toString());
    }

    @Test
    void removedAndAddedAgainTheListenerDisposesAndInitsAgain() throws Exception {
        try (Shown shown = new Shown(W, H)) {
            Recorder recorder = new Recorder();
            shown.canvas.setGLEventListener(recorder);
            assertTrue(shown.canvas.hasContext(), shown.canvas.getLastError());
            assertNull(shown.canvas.getLastError());
            displayAndCheck(shown, recorder);

            recorder.clear();
            Shown.onEdt(() -> {
                shown.frame.remove(shown.canvas);
                return null;
            });
            assertDisposedLast(recorder);
            assertFalse(shown.canvas.hasContext());
            assertNotNull(shown.canvas.getLastError());
            IllegalStateException gone = assertThrows(IllegalStateException.class,
                    shown.canvas::display);
            assertEquals(shown.canvas.getLastError(), gone.getMessage());

            recorder.clear();
            Shown.onEdt(() -> {
                shown.frame.add(shown.canvas);
                shown.frame.validate();
                return null;
            });
            assertTrue(shown.canvas.hasContext(), shown.canvas.getLastError());
            // Whichever comes first, AWT's repaint or this display, a new context starts
            // with init.
            shown.canvas.display();
            Shown.waitUntil(() -> recorder.count("draw") > 0, "a frame is drawn");
            List<String> names = recorder.names();
            assertEquals(List.of("init", "resized " + W + "x" + H, "draw " + W + "x" + H),
                    names.subList(0, 3), names.toString());
            displayAndCheck(shown, recorder);

            // AWT's repaints draw through the listener, on the event dispatch thread.
            recorder.clear();
            shown.canvas.repaint();
            Shown.waitUntil(() -> recorder.calls().stream().anyMatch(c -> c.what().equals("draw")
                    && c.thread().startsWith("AWT-EventQueue")), "a repaint draws");
        }
    }

    @Test
    void disposingTheFrameDisposesTheListenerAndReleasesTheContext() throws Exception {
        Recorder recorder = new Recorder();
        Shown shown = new Shown(W, H);
        shown.canvas.setGLEventListener(recorder);
        displayAndCheck(shown, recorder);
        recorder.clear();
        shown.close();
        assertDisposedLast(recorder);
        assertFalse(shown.canvas.hasContext());
        assertThrows(IllegalStateException.class, shown.canvas::display);
        assertDisposedLast(recorder);
    }

    @Test
    void anExceptionInDrawReachesTheCallerAndLeavesTheCanvasUsable() throws Exception {
        try (Shown shown = new Shown(W, H)) {
            RuntimeException thrown = new RuntimeException("draw failed");
            Thread caller = Thread.currentThread();
            Recorder recorder = new Recorder() {
                boolean failed;

                @Override
                public void draw(int width, int height) {
                    super.draw(width, height);
                    // Only on this thread: AWT's repaints draw frames too.
                    if (!failed && Thread.currentThread() == caller) {
                        failed = true;
                        throw thrown;
                    }
                }
            };
            shown.canvas.setGLEventListener(recorder);
            assertSame(thrown, assertThrows(RuntimeException.class, shown.canvas::display));
            assertNull(Recorder.current(), "the context is left current after the exception");
            // Not left current here: another thread can draw with it.
            CompletableFuture<Void> elsewhere = CompletableFuture.runAsync(shown.canvas::display);
            elsewhere.get(Shown.TIMEOUT_MS, TimeUnit.MILLISECONDS);
            displayAndCheck(shown, recorder);
        }
    }

    /**
     * A listener set on a canvas that has drawn is initialised and told the size before its
     * first draw, as a first listener is; the one it replaced is not called again.
     */
    @Test
    void aListenerSetLaterIsInitialisedBeforeItDraws() throws Exception {
        try (Shown shown = new Shown(W, H)) {
            Recorder first = new Recorder();
            shown.canvas.setGLEventListener(first);
            shown.canvas.display();
            Recorder second = new Recorder();
            shown.canvas.setGLEventListener(second);
            first.clear();
            shown.canvas.display();
            List<String> names = second.names();
            assertEquals(List.of("init", "resized " + W + "x" + H, "draw " + W + "x" + H),
                    names.subList(0, Math.min(3, names.size())));
            assertEquals(List.of(), first.names());
        }
    }

    /**
     * Where a window over the canvas goes away, the window system shows what was there (the
     * frame is drawn once, and nothing redraws it) rather than filling the canvas with its
     * background colour; the JVM runs without -Dsun.awt.noerasebackground.
     */
    @Test
    void anUncoveredCanvasIsNotFilledWithItsBackground() throws Exception {
        try (Shown shown = new Shown(W, H)) {
            Shown.onEdt(() -> {
                shown.frame.setBackground(Color.RED);
                shown.canvas.setBackground(Color.YELLOW);
                return null;
            });
            Recorder recorder = new Recorder();
            shown.canvas.setGLEventListener(recorder);
            shown.canvas.display();
            shown.canvas.setGLEventListener(null);   // AWT's repaints draw nothing now
            Point at = Shown.onEdt(shown.canvas::getLocationOnScreen);
            Window cover = Shown.onEdt(() -> {
                Window w = new Window(shown.frame);
                w.setBackground(Color.BLUE);
                w.setBounds(at.x + 10, at.y + 10, W / 2, H / 2);
                w.setVisible(true);
                return w;
            });
            Robot robot = new Robot();
            Shown.waitUntil(() -> robot.getPixelColor(at.x + 20, at.y + 20).equals(Color.BLUE),
                    "the cover shows");
            Shown.onEdt(() -> {
                cover.dispose();
                return null;
            });
            Toolkit.getDefaultToolkit().sync();
            robot.waitForIdle();
            // The X server leaves a window without a background as it was: the cover's blue.
            assertEquals(Color.BLUE, robot.getPixelColor(at.x + 20, at.y + 20),
                    "not the frame's red, the canvas's yellow or its default black");
        }
    }
}
