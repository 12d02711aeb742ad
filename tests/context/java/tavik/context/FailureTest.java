package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;

/** Every window-system step of init and release failing once, on a fresh canvas each time. */
class FailureTest {

    @AfterEach
    void clearFaults() {
        Seams.reset();
    }

    @ParameterizedTest(name = "{0} #{1} fails, samples {2}: live {3}")
    @CsvSource({
        // without multisampling: the classic path on the canvas
        "GetDC,               1, 0, false",
        "ChoosePixelFormat,   1, 0, false",
        "DescribePixelFormat, 1, 0, false",
        "SetPixelFormat,      1, 0, false",
        "wglCreateContext,    1, 0, false",
        "wglMakeCurrent,      1, 0, false",
        // the probe: its DummyWindow and throw-away context
        "RegisterClassExW,    1, 4, false",
        "CreateWindowExW,     1, 4, false",
        "GetDC,               1, 4, false",
        "GetDC,               2, 4, false",
        "ChoosePixelFormat,   1, 4, false",
        "DescribePixelFormat, 1, 4, false",
        "SetPixelFormat,      1, 4, false",
        "wglCreateContext,    1, 4, false",
        "wglMakeCurrent,      1, 4, false",
        "wglMakeCurrent,      2, 4, true",   // giving the throw-away context up
        // the ARB attempt on the canvas, before its format is set: the classic path takes over
        "wglChoosePixelFormatARB, 1, 4, true",
        "GetDC,               3, 4, true",
        "DescribePixelFormat, 2, 4, true",
        "SetPixelFormat,      2, 4, true",
        // after it: the canvas keeps the multisampled format, and the classic path takes it
        "wglCreateContext,    2, 4, true",
        "wglMakeCurrent,      3, 4, true",
    })
    void initFailsOrFallsBackAndLeavesNothingBehind(String operation, int nth, int samples,
            boolean live) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            Seams.reset();
            assertTrue(Seams.failNth(operation, nth));
            OpenGL gl = new OpenGL();
            long dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, samples);
            assertEquals(live, dc != 0);
            assertEquals(live, gl.isLive());
            assertEquals(0, GLProbe.currentContext());
            if (live) {
                assertTrue(gl.attachPeer());
                clearTo(BLUE);
                assertEquals(BLUE, glPixel(5, 5));
            }
            gl.release();
        }
        assertEquals(before, live());
    }

    @ParameterizedTest(name = "{0} #1 fails in release")
    @CsvSource({"RegisterClassExW", "CreateWindowExW", "GetDC", "ChoosePixelFormat", "SetPixelFormat",
        "wglCreateContext", "wglMakeCurrent"})
    void releaseCompletesWhenItsThrowAwayStepsFail(String operation) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            OpenGL gl = new OpenGL();
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertTrue(gl.attachPeer());
            Seams.reset();
            assertTrue(Seams.failNth(operation, 1));
            gl.release();
            assertFalse(gl.isLive());
            assertEquals(0, GLProbe.currentContext());
        }
        assertEquals(before, live());
    }

    @Test
    void prepareSurfaceGivesTheDcBackWhenTheWindowRefusesTheFormat() throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(2)) {
            OpenGL gl = new OpenGL();
            OpenGL other = new OpenGL();
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            // The second canvas carries another format already.
            assertNotEquals(0, other.init(shown.canvas(1), 8, 8, 8, 24, 8, 4));
            long dcs = Seams.counter("dcs");
            assertEquals(0, gl.prepareSurface(shown.canvas(1)));
            assertEquals(dcs, Seams.counter("dcs"));

            Seams.reset();
            assertTrue(Seams.failNth("SetPixelFormat", 1));
            assertEquals(0, gl.prepareSurface(shown.canvas(0)));
            assertEquals(dcs, Seams.counter("dcs"));
            gl.release();
            other.release();
        }
        assertEquals(before, live());
    }
}
