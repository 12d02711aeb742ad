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
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;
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

    /** A component of the toolkit, with the recorder as its listener. */
    record Row(String name, Component component, Supplier<GLCapabilities> capabilities, Runnable display,
               InitRecorder recorder) {}

    static Row canvas() {
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT);
        canvas.setPreferredSize(new Dimension(37, 23));
        InitRecorder recorder = new InitRecorder();
        canvas.setGLEventListener(recorder);
        return new Row("GLCanvas", canvas, canvas::getCapabilities, canvas::display, recorder);
    }

    static Row panel() {
        GLPanel panel = new GLPanel(PixelFormat.DEFAULT);
        panel.setPreferredSize(new Dimension(29, 31));
        InitRecorder recorder = new InitRecorder();
        panel.setGLEventListener(recorder);
        return new Row("GLPanel", panel, panel::getCapabilities, panel::display, recorder);
    }

    @TestFactory
    Stream<DynamicTest> componentsGiveTheirContexts() {
        return Stream.<Supplier<Row>>of(ComponentCapabilitiesTest::canvas, ComponentCapabilitiesTest::panel)
                .map(Supplier::get)
                .map(row -> DynamicTest.dynamicTest(row.name(), () -> check(row)));
    }

    static void check(Row row) throws Exception {
        assertNull(row.capabilities().get(), "before the context is made");
        try (Shown shown = new Shown(0, 0, 0, row.component())) {
            row.display().run();
            GLCapabilities first = row.capabilities().get();
            assertAll(() -> assertNotNull(first),
                      () -> assertSame(row.recorder().seen.get(), first),
                      () -> assertEquals(4, first.majorVersion()));
            EventQueue.invokeAndWait(() -> shown.frame.remove(row.component()));
            assertNull(row.capabilities().get(), "after the context is gone");
            EventQueue.invokeAndWait(() -> {
                shown.frame.add(row.component());
                shown.frame.validate();
            });
            row.display().run();
            assertNotSame(first, row.capabilities().get());
            assertSame(row.recorder().seen.get(), row.capabilities().get());
        }
    }
}
