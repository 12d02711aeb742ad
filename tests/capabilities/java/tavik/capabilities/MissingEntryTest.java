package tavik.capabilities;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import org.junit.jupiter.api.Test;
import tavik.GLCapabilities;
import tavik.OpenGL;
import tavik.test.Seams;

/**
 * Entries the driver does not give: with the layer hiding two functions from wglGetProcAddress
 * before the first context of the process fetches the table (this class runs in a JVM of its
 * own, on the seam-built test copy of the library), their flags read false by field and by
 * name, their neighbours' true, and the natives that call them do nothing.
 */
class MissingEntryTest {
    @Test
    void hiddenEntriesReadAsNotFound() {
        Seams.hideProc("glGenBuffersARB");        // listed by hand in the entry table
        Seams.hideProc("glDrawArraysInstanced");  // a command of OpenGL 3.1, and its aliases
        Seams.hideProc("glDrawArraysInstancedARB");
        Seams.hideProc("glDrawArraysInstancedEXT");
        OpenGL gl = new OpenGL();
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 0, 0));
        Seams.reset();
        try {
            assertTrue(gl.attachPeer());
            GLCapabilities caps = GLCapabilities.current();
            int[] names = {41, 42};
            OpenGL.glGenBuffersARB(1, names, 1);
            OpenGL.glDrawArraysInstanced(0x7FFF0005, 0, 3, 2);  // GL would refuse the mode
            assertAll(
                    () -> assertFalse(caps.glGenBuffersARB),
                    () -> assertFalse(caps.glDrawArraysInstanced),
                    () -> assertFalse(caps.hasCommand("glGenBuffersARB")),
                    () -> assertFalse(caps.hasCommand("glDrawArraysInstanced")),
                    () -> assertTrue(caps.glBindBufferARB),
                    () -> assertTrue(caps.glDrawElementsInstanced),
                    () -> assertTrue(caps.hasCommand("glDrawElementsInstanced")),
                    // the extensions are the driver's list all the same
                    () -> assertTrue(caps.GL_ARB_vertex_buffer_object),
                    () -> assertTrue(caps.GL_VERSION_3_1),
                    // the product build's natives stay quiet: nothing written, GL not reached
                    () -> assertArrayEquals(new int[] {41, 42}, names),
                    () -> assertEquals(GL_NO_ERROR, OpenGL.glGetError()));
        } finally {
            gl.detachPeer();
            gl.release();
        }
        assertEquals(0, Seams.counter("contexts"));
    }
}
