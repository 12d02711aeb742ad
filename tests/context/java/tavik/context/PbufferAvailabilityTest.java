package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import org.junit.jupiter.api.Test;
import tavik.OpenGL;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * arePbuffersAvailable from a process in which no init has run yet, and createPbuffer while it is
 * false. One test, in steps: the flag it follows is the JVM's.
 */
class PbufferAvailabilityTest {

    /** Pbuffer calls of the layer since the last reset. */
    private static long pbufferCalls() {
        return calls("wglCreatePbufferARB") + calls("wglGetPbufferDCARB")
                + calls("wglReleasePbufferDCARB") + calls("wglDestroyPbufferARB");
    }

    @Test
    void offeredFromTheFirstMultisampleInitOnForGood() throws Exception {
        Map<String, Long> before = live();
        assertFalse(OpenGL.arePbuffersAvailable(), "before any init");

        try (Shown shown = show(3)) {
            // Inits without multisampling run no probe: still none, and createPbuffer on their
            // live contexts calls nothing.
            OpenGL classic = new OpenGL();
            for (int samples : new int[] {1, 0}) {
                Seams.reset();
                assertNotEquals(0, classic.init(shown.canvas(0), 8, 8, 8, 24, 8, samples));
                assertFalse(OpenGL.arePbuffersAvailable(), "after an init with samples " + samples);
                assertTrue(classic.attachPeer());
                assertEquals(0, classic.createPbuffer(64, 48));
                assertEquals(0, pbufferCalls());
            }

            // The probe of a multisample init finds WGL_ARB_pbuffer in the layer.
            OpenGL multisampled = new OpenGL();
            assertNotEquals(0, multisampled.init(shown.canvas(1), 8, 8, 8, 24, 8, 4));
            assertTrue(OpenGL.arePbuffersAvailable(), "after an init with samples 4");
            long pbuffer = multisampled.createPbuffer(40, 30);
            assertNotEquals(0, pbuffer);
            multisampled.releasePbuffer(pbuffer);
            multisampled.release();
            assertTrue(OpenGL.arePbuffersAvailable(), "after its release");

            // Later classic objects share the process's entries; their window format serves no
            // pbuffers, so the driver refuses one.
            Seams.reset();
            assertNotEquals(0, classic.init(shown.canvas(2), 8, 8, 8, 24, 8, 1));
            assertTrue(OpenGL.arePbuffersAvailable(), "after a later init with samples 1");
            assertEquals(0, classic.createPbuffer(64, 48));
            assertEquals(1, calls("wglCreatePbufferARB"));
            classic.release();
        }
        assertEquals(before, live());
    }
}
