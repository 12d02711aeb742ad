package tavik.capabilities;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;

import java.awt.Component;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;
import org.junit.jupiter.api.Test;
import tavik.GLCapabilities;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;
import tavik.test.Shown;

/**
 * A canvas and a panel give their context's capabilities: none before the context is made,
 * the object GLCapabilities.current() gives in the listener while it is made, none once it is
 * gone, and a new one with the next context.
 */
class ComponentCapabilitiesTest {
    /** What current() gave in the listener's init, on the frame the component drew. */
    static final class InitRecorder implements GLEventListener {
        final AtomicReference<GLCapabilities> seen = new AtomicReference<>();

        @Override
        public void init() {
            seen.set(GLCapabilities.current());
        }

        @Override
        public void draw(int width, int height) {}
    }

    static void check(Component component, Supplier<GLCapabilities> capabilities, Runnable display,
                      InitRecorder recorder) throws Exception {
        assertNull(capabilities.get(), "before the context is made");
        try (Shown shown = new Shown(0, 0, 0, component)) {
            display.run();
            GLCapabilities first = capabilities.get();
            assertAll(() -> assertNotNull(first),
                      () -> assertSame(recorder.seen.get(), first),
                      () -> assertEquals(4, first.majorVersion()));
            EventQueue.invokeAndWait(() -> shown.frame.remove(component));
            assertNull(capabilities.get(), "after the context is gone");
            EventQueue.invokeAndWait(() -> {
                shown.frame.add(component);
                shown.frame.validate();
            });
            display.run();
            assertNotSame(first, capabilities.get());
            assertSame(recorder.seen.get(), capabilities.get());
        }
    }

    @Test
    void canvas() throws Exception {
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT);
        canvas.setPreferredSize(new Dimension(37, 23));
        InitRecorder recorder = new InitRecorder();
        canvas.setGLEventListener(recorder);
        check(canvas, canvas::getCapabilities, canvas::display, recorder);
    }

    @Test
    void panel() throws Exception {
        GLPanel panel = new GLPanel(PixelFormat.DEFAULT);
        panel.setPreferredSize(new Dimension(29, 31));
        InitRecorder recorder = new InitRecorder();
        panel.setGLEventListener(recorder);
        check(panel, panel::getCapabilities, panel::display, recorder);
    }
}
