package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.awt.Component;
import java.awt.Dimension;
import java.util.Map;
import javax.swing.JPanel;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * Components without a native window of their own, shown in a frame beside a canvas: no context
 * on them and no surface of them, and the window system is not asked.
 */
class LightweightComponentTest {

    /** A plain lightweight AWT component. */
    static final class Plain extends Component {
        private static final long serialVersionUID = 1L;
    }

    static Component make(String kind) {
        Component component = kind.equals("JPanel") ? new JPanel() : new Plain();
        component.setPreferredSize(new Dimension(70, 50));
        component.setSize(70, 50);
        return component;
    }

    @AfterEach
    void clearRecords() {
        Seams.reset();
    }

    @ParameterizedTest(name = "{0}, samples {1}")
    @CsvSource({"JPanel, 0", "JPanel, 4", "Component, 0", "Component, 2"})
    void aLightweightComponentHasNoWindow(String kind, int samples) throws Exception {
        Map<String, Long> before = live();
        Component light = make(kind);
        try (Shown shown = show(1, light)) {
            assertTrue(light.isShowing());
            assertTrue(light.isLightweight());

            Seams.reset();
            OpenGL none = new OpenGL();
            assertEquals(0, none.init(light, 8, 8, 8, 24, 8, samples));
            assertFalse(none.isLive());
            assertEquals(0, calls("RegisterClassExW") + calls("GetDC") + calls("wglCreateContext"));

            OpenGL gl = new OpenGL();
            long dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, samples);
            assertNotEquals(0, dc);
            long prepared = gl.prepareSurface(shown.canvas(0));
            assertNotEquals(0, prepared);
            assertTrue(gl.setSurface(prepared));
            Seams.reset();
            assertEquals(0, gl.prepareSurface(light));
            gl.releaseSurface(light, prepared);
            assertEquals(0, calls("GetDC") + calls("ReleaseDC") + calls("SetPixelFormat")
                    + calls("wglMakeCurrent"));

            // The prepared DC is still selected and still drawn into.
            assertTrue(gl.attachPeer());
            clearTo(RED);
            assertEquals(RED, glPixel(6, 6));
            assertEquals(before.get("dcs") + 2, Seams.counter("dcs"), "the canvas's DC and the prepared one");
            gl.releaseSurface(shown.canvas(0), prepared);
            gl.release();
            assertEquals(0, GLProbe.currentContext());
        }
        assertEquals(before, live());
    }
}
