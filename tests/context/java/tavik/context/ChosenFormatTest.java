package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.ChosenFormat;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * What getChosenFormat answers for the pixel format a context got (the version, profile and
 * flags are read in ContextAttributesTest's table): on a canvas and off screen, checked against
 * GL's state; on a thread where the context is not current; and for objects that have no
 * context.
 */
class ChosenFormatTest {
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

    /** Makes the context of a row: on the shown canvas, or off screen for a null one. */
    interface Making {
        long make(OpenGL gl, java.awt.Component canvas);
    }

    static Stream<Arguments> formats() {
        // name, on a canvas, making, depth, stencil, samples, sRGB. llvmpipe has 16-bit depth
        // only without samples or sRGB: where they are asked, 16 gives 24.
        return Stream.of(
                Arguments.of("a 4-sample canvas", true,
                        (Making) (g, c) -> g.init(c, 8, 8, 8, 24, 8, 4), 24, 8, 4, false),
                Arguments.of("a depth-less off-screen context", false,
                        (Making) (g, c) -> g.initOffscreen(8, 8, 8, 0, 0, 0), 0, 0, 0, false),
                Arguments.of("an sRGB-capable core context", false,
                        (Making) (g, c) -> g.initOffscreen(8, 8, 8, 16, 0, 0,
                                ContextAttributes.core(3, 3).withSrgb(true)), 24, 0, 0, true));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("formats")
    void theFormatIsTheOneGot(String name, boolean onCanvas, Making making, int depth, int stencil, int samples,
            boolean srgb) throws Exception {
        checkFormat(gl, onCanvas, making, depth, stencil, samples, srgb);
    }

    /** Makes the row's context and checks what it got, against GL's state too. */
    static void checkFormat(OpenGL gl, boolean onCanvas, Making making, int depth, int stencil, int samples,
            boolean srgb) throws Exception {
        try (Shown shown = show(1)) {
            assertTrue(making.make(gl, onCanvas ? shown.canvas(0) : null) != 0);
            // Read with the context current nowhere.
            ChosenFormat chosen = gl.getChosenFormat();
            assertEquals(depth, chosen.depth(), "depth");
            assertEquals(stencil, chosen.stencil(), "stencil");
            assertEquals(samples, chosen.samples(), "samples");
            assertEquals(srgb, chosen.srgb(), "sRGB");
            assertTrue(chosen.doubleBuffered());
            assertTrue(gl.attachPeer());
            assertEquals(samples, GLProbe.integer(OpenGL.GL_SAMPLES), "GL's samples");
            if (!gl.getChosenFormat().profile().equals(ChosenFormat.Profile.CORE)) {
                // The bits GL gives the window's framebuffer, where the profile still has them.
                assertEquals(GLProbe.integer(OpenGL.GL_RED_BITS), chosen.red(), "red");
                assertEquals(GLProbe.integer(OpenGL.GL_GREEN_BITS), chosen.green(), "green");
                assertEquals(GLProbe.integer(OpenGL.GL_BLUE_BITS), chosen.blue(), "blue");
                assertEquals(GLProbe.integer(OpenGL.GL_ALPHA_BITS), chosen.alpha(), "alpha");
                assertEquals(GLProbe.integer(OpenGL.GL_DEPTH_BITS), chosen.depth(), "GL's depth");
                assertEquals(GLProbe.integer(OpenGL.GL_STENCIL_BITS), chosen.stencil(), "GL's stencil");
            }
            gl.detachPeer();
            gl.release();
        }
    }

    @Test
    void anotherThreadReadsTheFormatWhileTheContextIsCurrentOnOne() throws Exception {
        assertTrue(gl.initOffscreen(8, 8, 8, 24, 8, 0, ContextAttributes.core(3, 3)) != 0);
        ChosenFormat made = gl.getChosenFormat();
        CountDownLatch current = new CountDownLatch(1);
        CountDownLatch read = new CountDownLatch(1);
        CompletableFuture<Void> holder = CompletableFuture.runAsync(() -> {
            assertTrue(gl.attachPeer());
            current.countDown();
            try {
                read.await(10, TimeUnit.SECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            gl.detachPeer();
        });
        assertTrue(current.await(10, TimeUnit.SECONDS));
        assertEquals(made, gl.getChosenFormat());
        assertEquals(ChosenFormat.Profile.CORE, made.profile());
        read.countDown();
        holder.get(10, TimeUnit.SECONDS);
    }

    /** An object with no context, as a row leaves it. */
    interface Leaving {
        OpenGL leave(OpenGL gl) throws Exception;
    }

    static Stream<Arguments> noContext() {
        return Stream.of(
                Arguments.of("never made", (Leaving) g -> new OpenGL()),
                Arguments.of("released", (Leaving) g -> {
                    assertTrue(g.initOffscreen(8, 8, 8, 16, 0, 0) != 0);
                    g.release();
                    return g;
                }),
                Arguments.of("a version refused, after a live context", (Leaving) g -> {
                    assertTrue(g.initOffscreen(8, 8, 8, 16, 0, 0) != 0);
                    // 4.6 where the driver lacks it; a lightweight component where it has it.
                    g.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(4, 6));
                    if (g.isLive()) g.init(new javax.swing.JPanel(), 8, 8, 8, 0, 0, 0);
                    return g;
                }),
                Arguments.of("a canvas that is not displayable", (Leaving) g -> {
                    assertEquals(0, g.init(new java.awt.Canvas(), 8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3)));
                    return g;
                }));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("noContext")
    void anObjectWithoutAContextHasNoFormat(String name, Leaving leaving) throws Exception {
        OpenGL left = leaving.leave(gl);
        assertFalse(left.isLive());
        IllegalStateException e = assertThrows(IllegalStateException.class, left::getChosenFormat);
        assertEquals("no chosen format: the object has no context (not made, or released)", e.getMessage());
    }
}
