package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;
import static tavik.toolkit.Shown.onEdt;
import static tavik.toolkit.Shown.waitUntil;

import java.awt.Component;
import java.awt.Dimension;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import javax.swing.JFrame;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.ChosenFormat;
import tavik.ChosenFormat.Profile;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.awt.GLCanvas;
import tavik.awt.GLPanel;
import tavik.awt.PixelFormat;

/**
 * What a GLCanvas and a GLPanel say they got, shown in a frame: the buffers of the canvas's
 * window or of the panel's framebuffer, and the profile and version of the context; none before
 * the component has a context (or, for the panel, a first frame) nor after it is removed.
 */
class ChosenFormatTest {
    /** The component of a row, and how it answers. */
    record Subject(Component component, Supplier<ChosenFormat> chosen, Runnable display) {}

    private static Subject canvas(PixelFormat format, ContextAttributes attributes) {
        GLCanvas c = new GLCanvas(format, attributes);
        c.setGLEventListener((width, height) -> OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT));
        return new Subject(c, c::getChosenFormat, c::display);
    }

    private static Subject panel(PixelFormat format, ContextAttributes attributes) {
        GLPanel p = new GLPanel(format, attributes);
        p.setGLEventListener((width, height) -> OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT));
        return new Subject(p, p::getChosenFormat, p::display);
    }

    static Stream<Arguments> components() {
        // name, subject, depth, stencil, samples, sRGB, double-buffered, profile, least version
        return Stream.of(
                Arguments.of("a multisampled canvas", (Supplier<Subject>) () -> canvas(
                        new PixelFormat(8, 8, 8, 24, 8, 4), ContextAttributes.DEFAULT), 24, 8, 4, false, true,
                        Profile.COMPATIBILITY, 10),
                Arguments.of("a depth-less canvas", (Supplier<Subject>) () -> canvas(
                        new PixelFormat(8, 8, 8, 0, 0, 0), ContextAttributes.DEFAULT), 0, 0, 0, false, true,
                        Profile.COMPATIBILITY, 10),
                Arguments.of("an sRGB-capable 3.2 core canvas", (Supplier<Subject>) () -> canvas(
                        new PixelFormat(8, 8, 8, 24, 0, 0), ContextAttributes.core(3, 2).withSrgb(true)), 24, 0, 0,
                        true, true, Profile.CORE, 32),
                Arguments.of("a multisampled 3.3 core panel", (Supplier<Subject>) () -> panel(
                        new PixelFormat(8, 8, 8, 24, 8, 4), ContextAttributes.core(3, 3)), 24, 8, 4, false, false,
                        Profile.CORE, 33),
                Arguments.of("a panel of 16 depth bits", (Supplier<Subject>) () -> panel(
                        new PixelFormat(8, 8, 8, 16, 0, 0), ContextAttributes.compatibility(3, 2)), 16, 0, 0,
                        false, false, Profile.COMPATIBILITY, 32),
                Arguments.of("a depth-less panel", (Supplier<Subject>) () -> panel(
                        new PixelFormat(8, 8, 8, 0, 0, 0), ContextAttributes.DEFAULT), 0, 0, 0, false, false,
                        Profile.COMPATIBILITY, 10));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("components")
    void aComponentSaysWhatItGot(String name, Supplier<Subject> making, int depth, int stencil, int samples,
            boolean srgb, boolean doubleBuffered, Profile profile, int leastVersion) throws Exception {
        Subject subject = onEdt(making::get);
        assertNull(subject.chosen().get(), "nothing before the component is shown");
        JFrame frame = onEdt(() -> {
            JFrame f = new JFrame("tavik chosen format");
            subject.component().setPreferredSize(new Dimension(48, 36));
            f.add(subject.component());
            f.pack();
            f.setVisible(true);
            return f;
        });
        try {
            waitUntil(subject.component()::isShowing, "the component shows");
            subject.display().run();
            ChosenFormat chosen = subject.chosen().get();
            assertEquals(List.of(8, 8, 8, depth, stencil, samples, srgb, doubleBuffered),
                    List.of(chosen.red(), chosen.green(), chosen.blue(), chosen.depth(), chosen.stencil(),
                            chosen.samples(), chosen.srgb(), chosen.doubleBuffered()));
            assertEquals(profile, chosen.profile());
            assertTrue(chosen.major() * 10 + chosen.minor() >= leastVersion, chosen.toString());
            onEdt(() -> {
                frame.remove(subject.component());
                return null;
            });
            assertNull(subject.chosen().get(), "nothing once the component is removed");
        } finally {
            onEdt(() -> {
                frame.dispose();
                return null;
            });
        }
    }

    @Test
    void aPanelHasNoFormatBeforeItsFirstFrame() throws Exception {
        GLPanel panel = new GLPanel(PixelFormat.DEFAULT);
        JFrame frame = onEdt(() -> {
            JFrame f = new JFrame("tavik chosen format, no listener");
            panel.setPreferredSize(new Dimension(40, 30));
            f.add(panel);
            f.pack();
            f.setVisible(true);
            return f;
        });
        try {
            waitUntil(panel::isShowing, "the panel shows");
            // Without a listener nothing is drawn, so no framebuffer is made.
            panel.display();
            assertTrue(onEdt(panel::hasContext));
            assertNull(panel.getChosenFormat());
        } finally {
            onEdt(() -> {
                frame.dispose();
                return null;
            });
        }
    }

    @Test
    void aCanvasWhoseRequestIsRefusedHasNoFormat() throws Exception {
        // llvmpipe has no 4.6.
        Subject subject = canvas(PixelFormat.DEFAULT, ContextAttributes.core(4, 6));
        GLCanvas c = (GLCanvas) subject.component();
        JFrame frame = onEdt(() -> {
            JFrame f = new JFrame("tavik chosen format, refused");
            c.setSize(40, 30);
            f.add(c);
            f.pack();
            f.setVisible(true);
            return f;
        });
        try {
            waitUntil(c::isShowing, "the canvas shows");
            assumeFalse(c.hasContext(), "the driver has OpenGL 4.6");
            assertNull(c.getChosenFormat());
        } finally {
            onEdt(() -> {
                frame.dispose();
                return null;
            });
        }
    }
}
