package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;
import tavik.GLException;
import tavik.OpenGL;

/**
 * The debug build on a driver without KHR_debug (Mesa told to offer OpenGL 3.3 and no
 * GL_KHR_debug): its contexts are ordinary ones, made as the product makes them, the notes say
 * why, and the calls are checked all the same, with no words of the driver's.
 */
class DebugFallbackTest {
    @Test
    void withoutKhrDebugTheContextIsAnOrdinaryOneAndTheCallsAreStillChecked() {
        LogRecorder log = new LogRecorder();
        log.start();
        OpenGL gl = new OpenGL();
        try {
            assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0));
            // The first context of the process notes the window system it is made with.
            assertEquals(List.of("INFO the window system: X11 (GLX) on the display " + System.getenv("DISPLAY"),
                    "INFO initOffscreen: no debug context (the driver lacks WGL_ARB_create_context or KHR_debug)",
                    "INFO initOffscreen: the context has no KHR_debug; the driver's messages are not logged"),
                         log.logged());
            assertTrue(gl.attachPeer());
            String version = OpenGL.glGetString(OpenGL.GL_VERSION);
            assertTrue(version.startsWith("3.3"), "the driver is not the one meant: " + version);
            assertEquals(0, OpenGL.glGetInteger(OpenGL.GL_CONTEXT_FLAGS) & OpenGL.GL_CONTEXT_FLAG_DEBUG_BIT);
            GLException thrown = assertThrows(GLException.class, () -> OpenGL.glEnable(0x7777));
            assertEquals("glEnable(0x7777): GL_INVALID_ENUM", thrown.getMessage());
            gl.detachPeer();
        } finally {
            gl.release();
            log.stop();
        }
    }
}
