package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;
import static tavik.context.Fixture.*;

import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.ChosenFormat;
import tavik.ContextAttributes;
import tavik.ContextAttributes.Profile;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * Contexts asked for with attributes, read back from GL's own state: the version, profile,
 * flags and reset strategy they have, what a core or forward-compatible one refuses, and the
 * requests refused before or by the driver, each leaving the layer's objects as they were.
 */
class ContextAttributesTest {
    private static final int CORE = OpenGL.GL_CONTEXT_CORE_PROFILE_BIT;
    private static final int COMPATIBILITY = OpenGL.GL_CONTEXT_COMPATIBILITY_PROFILE_BIT;
    private static final int FORWARD = OpenGL.GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT;
    private static final int DEBUG = OpenGL.GL_CONTEXT_FLAG_DEBUG_BIT;
    private static final int ROBUST = OpenGL.GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT;
    private static final int NO_ERROR_FLAG = 0x8;  // GL_CONTEXT_FLAG_NO_ERROR_BIT
    private static final int NO_RESET = OpenGL.GL_NO_RESET_NOTIFICATION;
    private static final int LOSE = OpenGL.GL_LOSE_CONTEXT_ON_RESET;

    private Map<String, Long> before;
    private final OpenGL gl = new OpenGL();

    @BeforeEach
    void countWhatLives() {
        before = live();
    }

    @AfterEach
    void releaseAndCount() {
        gl.release();
        Seams.reset();
        assertEquals(before, live(), "everything made for the contexts is gone again");
    }

    /** GL's version as major * 10 + minor. */
    private static int version() {
        return GLProbe.integer(OpenGL.GL_MAJOR_VERSION) * 10 + GLProbe.integer(OpenGL.GL_MINOR_VERSION);
    }

    static Stream<Arguments> granted() {
        // name, attributes, least version, profile mask, flags, reset strategy, error of a
        // deprecated call (glMatrixMode)
        return Stream.of(
                Arguments.of("3.3 core", ContextAttributes.core(3, 3), 33, CORE, 0, NO_RESET,
                        OpenGL.GL_INVALID_OPERATION),
                Arguments.of("4.5 core forward-compatible", ContextAttributes.core(4, 5).withForwardCompatible(true),
                        45, CORE, FORWARD, NO_RESET, OpenGL.GL_INVALID_OPERATION),
                Arguments.of("3.2 compatibility", ContextAttributes.compatibility(3, 2), 32, COMPATIBILITY, 0,
                        NO_RESET, OpenGL.GL_NO_ERROR),
                Arguments.of("debug", ContextAttributes.DEFAULT.withDebug(true), 10, COMPATIBILITY, DEBUG,
                        NO_RESET, OpenGL.GL_NO_ERROR),
                Arguments.of("robust, lost on reset", ContextAttributes.DEFAULT.withRobustAccess(true, true), 10,
                        COMPATIBILITY, ROBUST, LOSE, OpenGL.GL_NO_ERROR),
                Arguments.of("robust, never told of a reset", ContextAttributes.compatibility(3, 3)
                        .withRobustAccess(true, false), 33, COMPATIBILITY, ROBUST, NO_RESET, OpenGL.GL_NO_ERROR),
                Arguments.of("3.3 core without errors", ContextAttributes.core(3, 3).withNoError(true), 33, CORE,
                        NO_ERROR_FLAG, NO_RESET, OpenGL.GL_NO_ERROR),
                Arguments.of("4.5 core debug robust", ContextAttributes.core(4, 5).withDebug(true)
                        .withRobustAccess(true, true), 45, CORE, DEBUG | ROBUST, LOSE,
                        OpenGL.GL_INVALID_OPERATION));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("granted")
    void aContextHasWhatItAskedFor(String name, ContextAttributes attributes, int leastVersion, int profile,
            int flags, int resetStrategy, int deprecatedCallError) {
        // Colour, depth and stencil bits of their own, so that the format is this request's.
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 16, 0, 0, attributes));
        assertTrue(gl.attachPeer());
        assertTrue(version() >= leastVersion, "version " + version());
        assertEquals(profile, GLProbe.integer(OpenGL.GL_CONTEXT_PROFILE_MASK));
        assertEquals(flags, GLProbe.integer(OpenGL.GL_CONTEXT_FLAGS));
        assertEquals(resetStrategy, GLProbe.integer(OpenGL.GL_RESET_NOTIFICATION_STRATEGY));
        // What the object says it got is what GL says.
        ChosenFormat chosen = gl.getChosenFormat();
        assertEquals(version(), chosen.major() * 10 + chosen.minor());
        assertEquals(profile == CORE ? ChosenFormat.Profile.CORE : ChosenFormat.Profile.COMPATIBILITY,
                chosen.profile());
        assertEquals(List.of((flags & FORWARD) != 0, (flags & DEBUG) != 0, (flags & ROBUST) != 0,
                resetStrategy == LOSE, (flags & NO_ERROR_FLAG) != 0), List.of(chosen.forwardCompatible(),
                chosen.debug(), chosen.robustAccess(), chosen.loseContextOnReset(), chosen.noError()));
        assertEquals(List.of(16, 0, 0, false, true), List.of(chosen.depth(), chosen.stencil(), chosen.samples(),
                chosen.srgb(), chosen.doubleBuffered()));
        OpenGL.glGetError();
        OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
        // A no-error context reports nothing either way.
        assertEquals(deprecatedCallError, OpenGL.glGetError());
        gl.detachPeer();
    }

    @Test
    void aCoreContextDrawsOnlyWithAVertexArrayBound() {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3)));
        assertTrue(gl.attachPeer());
        CoreDrawing drawing = new CoreDrawing(0.0f, 1.0f, 0.0f);
        clearTo(RED);
        OpenGL.glGetError();
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 3);
        assertEquals(OpenGL.GL_INVALID_OPERATION, OpenGL.glGetError(), "no vertex array: refused");
        assertEquals(RED, glPixel(8, 8));
        int vertexArray = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(vertexArray);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 3);
        assertEquals(OpenGL.GL_NO_ERROR, OpenGL.glGetError());
        assertEquals(GREEN, glPixel(8, 8));
        OpenGL.glDeleteVertexArray(vertexArray);
        drawing.delete();
        gl.detachPeer();
    }

    @Test
    void aMultisampledCoreContextOnACanvas() throws Exception {
        try (Shown shown = show(1)) {
            long dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 4, ContextAttributes.core(3, 3));
            assertNotEquals(0, dc);
            assertTrue(gl.attachPeer());
            assertEquals(CORE, GLProbe.integer(OpenGL.GL_CONTEXT_PROFILE_MASK));
            assertEquals(4, GLProbe.integer(OpenGL.GL_SAMPLES));
            clearTo(BLUE);
            OpenGL.swapBuffers(dc);
            assertEquals(BLUE, awaitScreen(shown.canvas(0), BLUE));
            gl.detachPeer();
            gl.release();
        }
    }

    @Test
    void anSrgbCapableFormat() {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3).withSrgb(true)));
        assertEquals(1, attribute(Seams.lastChooserAttribs(), WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB));
        assertTrue(gl.attachPeer());
        assertEquals(OpenGL.GL_SRGB, OpenGL.glGetFramebufferAttachmentParameteri(OpenGL.GL_FRAMEBUFFER,
                OpenGL.GL_BACK_LEFT, OpenGL.GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING));
        gl.detachPeer();
    }

    @Test
    void aVersionTheDriverLacksFailsAsInitFails() {
        // The driver's highest core version, from a context that asks for the least.
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 2)));
        assertTrue(gl.attachPeer());
        int highest = version();
        gl.detachPeer();
        assumeTrue(highest < 46, "the driver has every version of OpenGL");
        Map<String, Long> withOne = live();
        // The live context goes first, as with init; the refused one leaves nothing.
        assertEquals(0, gl.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(4, 6)));
        assertFalse(gl.isLive());
        assertEquals(before, live());
        assertNotEquals(before, withOne);
    }

    /** A request the constructor refuses, or the init that refuses to share. */
    interface Request {
        void make(OpenGL live, OpenGL released) throws Exception;
    }

    static Stream<Arguments> refused() {
        return Stream.of(
                Arguments.of("a profile without a version", IllegalArgumentException.class,
                        "the CORE profile needs a version of 3.2 or later: none is asked for",
                        (Request) (g, r) -> ContextAttributes.DEFAULT.withVersion(0, 0, Profile.CORE)),
                Arguments.of("a profile before 3.2", IllegalArgumentException.class,
                        "the COMPATIBILITY profile needs a version of 3.2 or later, not 3.1",
                        (Request) (g, r) -> ContextAttributes.compatibility(3, 1)),
                Arguments.of("version 0.9", IllegalArgumentException.class, "OpenGL 0.9 is no version",
                        (Request) (g, r) -> ContextAttributes.DEFAULT.withVersion(0, 9, Profile.DEFAULT)),
                Arguments.of("version -1.0", IllegalArgumentException.class, "OpenGL -1.0 is no version",
                        (Request) (g, r) -> ContextAttributes.DEFAULT.withVersion(-1, 0, Profile.DEFAULT)),
                Arguments.of("version 1.6", IllegalArgumentException.class, "OpenGL 1.6 is no version",
                        (Request) (g, r) -> ContextAttributes.DEFAULT.withVersion(1, 6, Profile.DEFAULT)),
                Arguments.of("version 4.7", IllegalArgumentException.class, "OpenGL 4.7 is no version",
                        (Request) (g, r) -> ContextAttributes.core(4, 7)),
                Arguments.of("version 5.0", IllegalArgumentException.class, "OpenGL 5.0 is no version",
                        (Request) (g, r) -> ContextAttributes.core(5, 0)),
                Arguments.of("forward-compatible compatibility", IllegalArgumentException.class,
                        "forward-compatible removes what the compatibility profile keeps",
                        (Request) (g, r) -> ContextAttributes.compatibility(3, 3).withForwardCompatible(true)),
                Arguments.of("forward-compatible without a version", IllegalArgumentException.class,
                        "forward-compatible needs a version of 3.0 or later: none is asked for",
                        (Request) (g, r) -> ContextAttributes.DEFAULT.withForwardCompatible(true)),
                Arguments.of("no-error with debug", IllegalArgumentException.class, "no-error excludes debug",
                        (Request) (g, r) -> ContextAttributes.core(3, 3).withDebug(true).withNoError(true)),
                Arguments.of("no-error with robust access", IllegalArgumentException.class,
                        "no-error excludes robust access",
                        (Request) (g, r) -> ContextAttributes.core(3, 3).withRobustAccess(true, false)
                                .withNoError(true)),
                Arguments.of("no profile", NullPointerException.class, "profile",
                        (Request) (g, r) -> ContextAttributes.DEFAULT.withVersion(3, 3, null)),
                Arguments.of("no attributes", NullPointerException.class, "attributes",
                        (Request) (g, r) -> g.initOffscreen(8, 8, 8, 0, 0, 0, null)),
                Arguments.of("sharing with null", NullPointerException.class, "shareWith",
                        (Request) (g, r) -> g.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.DEFAULT, null)),
                Arguments.of("sharing with a released context", IllegalArgumentException.class,
                        "the context to share with is released",
                        (Request) (g, r) -> g.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3), r)),
                Arguments.of("a canvas sharing with a released context", IllegalArgumentException.class,
                        "the context to share with is released",
                        (Request) (g, r) -> g.init(new java.awt.Canvas(), 8, 8, 8, 0, 0, 0,
                                ContextAttributes.DEFAULT, r)),
                Arguments.of("sharing with itself", IllegalArgumentException.class,
                        "a context cannot share with the object's own",
                        (Request) (g, r) -> g.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.DEFAULT, g)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refused")
    void aBadRequestIsRefusedChangingNothing(String name, Class<? extends Exception> type, String message,
            Request request) throws Exception {
        long dc = gl.initOffscreen(8, 8, 8, 24, 8, 0);
        assertNotEquals(0, dc);
        OpenGL released = new OpenGL();
        assertNotEquals(0, released.initOffscreen(8, 8, 8, 0, 0, 0));
        released.release();
        Map<String, Long> withOne = live();
        Exception e = assertThrows(type, () -> request.make(gl, released));
        assertTrue(e.getMessage().startsWith(message), e.getMessage());
        assertTrue(gl.isLive(), "the live context stays");
        assertEquals(withOne, live());
        assertTrue(gl.attachPeer());
        gl.detachPeer();
    }

    static final int WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB = 0x20A9;
}
