package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import javax.swing.JPanel;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.Shown;

/**
 * What the library says to the System.Logger "tavik": in the debug build (-Dtavik.debug=true)
 * the driver's debug messages at the level of their severity, until the program installs its
 * own callback, and why a native that creates or binds a context failed; a debug context where
 * the driver has one. The same class runs on the product library, which says nothing and makes
 * ordinary contexts.
 */
class DebugLogTest {
    static final boolean DEBUG = Boolean.getBoolean("tavik.debug");
    final LogRecorder log = new LogRecorder();
    OpenGL gl;

    @BeforeEach
    void record() {
        log.start();
        gl = new OpenGL();
    }

    @AfterEach
    void stop() {
        gl.release();
        log.stop();
    }

    List<String> logged() {
        return log.logged();
    }

    List<String> expected(String... lines) {
        return DEBUG ? List.of(lines) : List.of();
    }

    /** A context with no canvas, current here, the notes of its making forgotten. */
    void currentOffscreen() {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0));
        assertTrue(gl.attachPeer());
        log.clear();
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "GL_DEBUG_SEVERITY_HIGH,         4711, SEVERE",
        "GL_DEBUG_SEVERITY_MEDIUM,       4712, WARNING",
        "GL_DEBUG_SEVERITY_LOW,          4713, INFO",
        "GL_DEBUG_SEVERITY_NOTIFICATION, 4714, FINE",
    })
    void aDriverMessageReachesTheLoggerAtTheLevelOfItsSeverity(String name, int id, String level) {
        int severity = constant(name);
        currentOffscreen();
        // Every message, the low ones too (the driver leaves those off at first).
        OpenGL.glDebugMessageControl(OpenGL.GL_DONT_CARE, OpenGL.GL_DONT_CARE, OpenGL.GL_DONT_CARE, 0, null, 0,
                                     true);
        OpenGL.glDebugMessageInsert(OpenGL.GL_DEBUG_SOURCE_APPLICATION, OpenGL.GL_DEBUG_TYPE_MARKER, id, severity,
                                    "marker " + name);
        assertEquals(expected(level + " GL application marker " + id + ": marker " + name), logged());
    }

    @Test
    void aDriverErrorIsLoggedAsOneOfTheDriver() {
        currentOffscreen();
        try {
            OpenGL.glEnable(0x7777);
        } catch (RuntimeException checked) {
            // the debug build's checked call: its own tests see to it
        }
        List<String> logged = logged();
        if (DEBUG) {
            assertEquals(1, logged.size(), logged.toString());
            assertTrue(logged.get(0).startsWith("SEVERE GL api error "), logged.get(0));
        } else {
            assertEquals(List.of(), logged);
            assertEquals(OpenGL.GL_INVALID_ENUM, OpenGL.glGetError(), "the product build checks nothing");
        }
    }

    @Test
    void theProgramsOwnCallbackReplacesTheLogger() {
        currentOffscreen();
        // The product library leaves debug output as the driver has it: off.
        OpenGL.glEnable(OpenGL.GL_DEBUG_OUTPUT);
        OpenGL.glEnable(OpenGL.GL_DEBUG_OUTPUT_SYNCHRONOUS);
        List<String> received = new ArrayList<>();
        OpenGL.glDebugMessageCallback((source, type, id, severity, message) ->
            received.add(source + " " + type + " " + id + " " + severity + " " + message));
        OpenGL.glDebugMessageInsert(OpenGL.GL_DEBUG_SOURCE_THIRD_PARTY, OpenGL.GL_DEBUG_TYPE_PORTABILITY, 815,
                                    OpenGL.GL_DEBUG_SEVERITY_MEDIUM, "to the program");
        assertEquals(List.of(OpenGL.GL_DEBUG_SOURCE_THIRD_PARTY + " " + OpenGL.GL_DEBUG_TYPE_PORTABILITY + " 815 "
                             + OpenGL.GL_DEBUG_SEVERITY_MEDIUM + " to the program"),
                     received);
        assertEquals(List.of(), logged());
    }

    @Test
    void theDebugBuildsContextIsADebugContext() {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0));
        List<String> logged = logged();
        assertEquals(DEBUG, logged.contains("FINE initOffscreen: a debug context"), logged::toString);
        assertTrue(gl.attachPeer());
        int flags = OpenGL.glGetInteger(OpenGL.GL_CONTEXT_FLAGS);
        assertEquals(DEBUG ? OpenGL.GL_CONTEXT_FLAG_DEBUG_BIT : 0, flags & OpenGL.GL_CONTEXT_FLAG_DEBUG_BIT);
    }

    @Test
    void aComponentWithoutAWindowIsNamedAsTheReason() throws Exception {
        JPanel panel = new JPanel();
        try (Shown shown = new Shown(0, 0, 0, panel)) {
            assertTrue(shown.frame.isShowing());
            assertEquals(0, gl.init(panel, 8, 8, 8, 24, 8, 4));
            assertEquals(0, gl.init(null, 8, 8, 8, 24, 8, 0));
            assertEquals(0, gl.init(new Shown.GLCanvas(16, 16), 8, 8, 8, 24, 8, 0));  // never added
        }
        assertEquals(expected("WARNING init: the component is lightweight (javax.swing.JPanel)",
                              "WARNING init: the component is null",
                              "WARNING init: the component (tavik.test.Shown$GLCanvas) has no window: "
                              + "its drawing surface cannot be locked (is it displayable?)"),
                     logged());
    }

    @Test
    void aPixelFormatNotToBeHadIsNamed() throws Exception {
        try (Shown shown = new Shown(1, 64, 48)) {
            // 64 samples per pixel: no format has them; the context is made without.
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 64));
            List<String> logged = logged();
            assertEquals(DEBUG, logged.contains(
                "INFO init: no pixel format with 8/8/8, depth 24, stencil 8, 64 samples; trying without multisampling"),
                logged::toString);
            gl.release();
            log.clear();
            // The window keeps the format it has: more stencil bits than it has are not to be had.
            assertEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 16, 0));
            logged = logged();
            assertEquals(DEBUG ? 1 : 0, logged.size(), logged::toString);
            if (DEBUG) {
                assertTrue(logged.get(0).matches("WARNING init: the window keeps its pixel format \\d+ "
                                                 + "\\(8/8/8, depth 24, stencil 8\\), which has fewer bits than "
                                                 + "8/8/8, depth 24, stencil 16"),
                           logged.get(0));
            }
        }
    }

    @Test
    void attachPeerWithoutAContextSaysSo() {
        assertFalse(gl.attachPeer());
        assertEquals(expected("WARNING attachPeer: the object has no context (init gave 0, or release was called)"),
                     logged());
    }

    static int constant(String name) {
        try {
            return OpenGL.class.getField(name).getInt(null);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(name, e);
        }
    }
}
