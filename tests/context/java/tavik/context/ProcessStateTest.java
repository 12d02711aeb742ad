package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import org.junit.jupiter.api.Test;
import tavik.OpenGL;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * The process-wide entry-point table and its flags, from a process in which no init has run yet.
 * One test, in steps: the state it follows is the JVM's.
 */
class ProcessStateTest {

    @Test
    void theTableIsFetchedOnceAndPbuffersAreOfferedOnlyWhenComplete() throws Exception {
        // Before any init there is no swap-interval entry to call.
        Seams.reset();
        OpenGL.setSwapInterval(1);
        assertEquals(0, calls("wglSwapIntervalEXT") + calls("wglGetProcAddress"));

        try (Shown shown = show(6)) {
            OpenGL[] gl = new OpenGL[6];
            for (int i = 0; i < gl.length; i++) gl[i] = new OpenGL();

            // The first init fetches each of the 2,636 names once (the 63 extension functions of
            // the hand-written natives, the 712 commands of OpenGL 1.2 to 4.6, the 1,860 other
            // extension commands, and the pixel-format attribute query of the chosen format),
            // keeping the ones the driver lacks as null entries rather than trying again; a core
            // entry taking an alias's fetches nothing more.
            Seams.reset();
            Seams.hideProc("glBlendColorEXT");
            Seams.hideProc("glFenceSync");
            assertNotEquals(0, gl[0].init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertEquals(2636, calls("wglGetProcAddress"));
            Seams.reset();
            assertNotEquals(0, gl[1].init(shown.canvas(1), 8, 8, 8, 24, 8, 0));
            assertEquals(0, calls("wglGetProcAddress"), "a later init fetches nothing");
            gl[0].release();
            gl[1].release();

            // pbuffersAvailable: false while no probe has seen all four WGL_ARB_pbuffer functions,
            // true from the probe that does (before it asks for the canvas format), then for good.
            int[][] steps = {
                // hide: 0 nothing, 1 the extension, 2 one of its functions; asked
                {1, 0}, {2, 0}, {0, 1}, {1, 1},
            };
            for (int s = 0; s < steps.length; s++) {
                Seams.reset();
                if (steps[s][0] == 1) Seams.hideExtension("WGL_ARB_pbuffer");
                if (steps[s][0] == 2) Seams.hideProc("wglCreatePbufferARB");
                OpenGL object = gl[2 + s];
                assertNotEquals(0, object.init(shown.canvas(2 + s), 8, 8, 8, 24, 8, 4));
                int[] asked = Seams.lastChooserAttribs();
                assertTrue(asked != null, "step " + s);
                assertEquals(steps[s][1], attribute(asked, WGL_DRAW_TO_PBUFFER_ARB), "step " + s);
                assertEquals(2, calls("wglGetProcAddress") - (steps[s][0] == 1 ? 0 : 4),
                        "step " + s + ": the probe's two names and the pbuffer group, if named");
                object.release();
            }

            // Releasing every object changed nothing: the table serves later contexts unfetched, and
            // setSwapInterval finds the entry the driver left empty and calls nothing.
            Seams.reset();
            Seams.hideExtension("WGL_EXT_swap_control");
            assertNotEquals(0, gl[0].init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertTrue(gl[0].attachPeer());
            OpenGL.setSwapInterval(1);
            assertEquals(0, calls("wglGetProcAddress") + calls("wglSwapIntervalEXT"));
            gl[0].release();
        }
    }
}
