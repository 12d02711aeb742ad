package tavik.capabilities;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import tavik.GLCapabilities;
import tavik.OpenGL;
import tavik.test.Seams;

/**
 * A core command whose entry the driver does not give calls the extension entry that aliases
 * it; with neither, it does nothing; and an extension name never takes the core entry. The
 * layer hides the names before the first context of the process fetches the table (this class
 * runs in a JVM of its own, on the seam-built test copy of the library), then each row's call
 * is made and its effect read back from GL.
 */
class AliasEntryTest {
    /** A call, what GL holds after it, what it held before, and the hidden names. */
    record Row(String called, String[] hidden, Runnable call, int pname, float[] changed, boolean reached,
               boolean calledFlag) {}

    static final Row[] ROWS = {
        // the core entry hidden, the alias's given: the core name reaches the alias
        new Row("glBlendEquationSeparate", new String[] {"glBlendEquationSeparate"},
                () -> OpenGL.glBlendEquationSeparate(GL_FUNC_SUBTRACT, GL_MAX), GL_BLEND_EQUATION_RGB,
                new float[] {GL_FUNC_SUBTRACT}, true, true),
        // both hidden: the documented missing entry, nothing called
        new Row("glBlendEquation", new String[] {"glBlendEquation", "glBlendEquationEXT"},
                () -> OpenGL.glBlendEquation(GL_FUNC_REVERSE_SUBTRACT), GL_BLEND_EQUATION_RGB,
                new float[] {GL_FUNC_REVERSE_SUBTRACT}, false, false),
        // the extension's entry hidden, the core's given: the extension name does not reach it
        new Row("glBlendFuncSeparateEXT", new String[] {"glBlendFuncSeparateEXT"},
                () -> OpenGL.glBlendFuncSeparateEXT(GL_SRC_COLOR, GL_DST_COLOR, GL_SRC_ALPHA, GL_DST_ALPHA),
                GL_BLEND_SRC_RGB, new float[] {GL_SRC_COLOR}, false, false),
    };

    @Test
    void coreNamesFallBackToTheirAliases() {
        for (Row row : ROWS) for (String name : row.hidden) Seams.hideProc(name);
        OpenGL gl = new OpenGL();
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 0, 0, 0));
        Seams.reset();
        try {
            assertTrue(gl.attachPeer());
            GLCapabilities caps = GLCapabilities.current();
            List<Executable> checks = new ArrayList<>();
            for (Row row : ROWS) {
                float[] before = new float[row.changed.length];
                OpenGL.glGetFloatv(row.pname, before, 0);
                row.call.run();
                float[] after = new float[row.changed.length];
                OpenGL.glGetFloatv(row.pname, after, 0);
                checks.add(() -> assertArrayEquals(row.reached ? row.changed : before, after, row.called));
                checks.add(() -> assertEquals(row.calledFlag, caps.hasCommand(row.called), row.called + " flag"));
            }
            checks.add(() -> assertEquals(GL_MAX, OpenGL.glGetInteger(GL_BLEND_EQUATION_ALPHA), "the alias's alpha"));
            checks.add(() -> assertTrue(caps.glBlendEquationSeparateEXT, "the alias keeps its own entry"));
            checks.add(() -> assertTrue(caps.glBlendFuncSeparate, "the core keeps its own entry"));
            checks.add(() -> assertEquals(GL_NO_ERROR, OpenGL.glGetError()));
            assertAll(checks.stream());
        } finally {
            gl.detachPeer();
            gl.release();
        }
        assertEquals(0, Seams.counter("contexts"));
    }
}
