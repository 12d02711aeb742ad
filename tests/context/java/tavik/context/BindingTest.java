package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import java.util.concurrent.CompletableFuture;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;
import tavik.test.Shown.GLCanvas;

/** attachPeer, detachPeer, the surface natives and swapBuffers on a frame of three canvases. */
class BindingTest {
    private Map<String, Long> before;
    private Shown shown;
    private OpenGL gl;
    private long dc;

    @BeforeEach
    void liveContextOnTheFirstCanvas() throws Exception {
        before = live();
        shown = show(3);
        gl = new OpenGL();
        dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0);
        assertNotEquals(0, dc);
    }

    @AfterEach
    void releaseEverything() {
        gl.release();
        shown.close();
        Seams.reset();
        assertEquals(before, live());
    }

    /** Draws rgb into the context's current surface and presents the given DC. */
    private static void present(int rgb, long surface) {
        clearTo(rgb);
        OpenGL.swapBuffers(surface);
        OpenGL.glFinish();
    }

    @Test
    void attachingTwiceBindsOnce() {
        assertTrue(gl.attachPeer());
        Seams.reset();
        assertTrue(gl.attachPeer());
        assertEquals(0, calls("wglMakeCurrent"));
    }

    @Test
    void aContextCurrentOnOneThreadCannotBeAttachedOnAnother() throws Exception {
        assertTrue(gl.attachPeer());
        long mine = GLProbe.currentContext();
        boolean attachedElsewhere = CompletableFuture.supplyAsync(gl::attachPeer).get();
        assertFalse(attachedElsewhere);
        assertEquals(mine, GLProbe.currentContext());
        present(GREEN, dc);
        assertEquals(GREEN, glPixel(3, 3));
        assertEquals(GREEN, awaitScreen(shown.canvas(0), GREEN), "the first thread keeps drawing");
    }

    @Test
    void detachLeavesAnotherContextCurrent() throws Exception {
        OpenGL other = new OpenGL();
        assertNotEquals(0, other.init(shown.canvas(1), 8, 8, 8, 24, 8, 0));
        assertTrue(other.attachPeer());
        long current = GLProbe.currentContext();
        gl.detachPeer();
        assertEquals(current, GLProbe.currentContext());
        other.detachPeer();
        assertEquals(0, GLProbe.currentContext());
        other.release();
    }

    @Test
    void swapBuffersPresentsTheFrame() throws Exception {
        assertTrue(gl.attachPeer());
        clearTo(RED);
        OpenGL.glFinish();
        Thread.sleep(50);
        assertNotEquals(RED, screenPixel(shown.canvas(0)), "nothing shows before the swap");
        OpenGL.swapBuffers(dc);
        OpenGL.glFinish();
        assertEquals(RED, awaitScreen(shown.canvas(0), RED));
    }

    @Test
    void aPreparedCanvasIsDrawnIntoAndGivenBack() throws Exception {
        long dcs = Seams.counter("dcs");
        long second = gl.prepareSurface(shown.canvas(1));
        assertNotEquals(0, second);
        assertEquals(dcs + 1, Seams.counter("dcs"));

        assertTrue(gl.attachPeer());
        assertTrue(gl.setSurface(second));
        present(BLUE, second);
        assertEquals(BLUE, glPixel(3, 3));
        assertEquals(BLUE, awaitScreen(shown.canvas(1), BLUE));
        assertNotEquals(BLUE, screenPixel(shown.canvas(0)));

        // Giving back the selected DC while current falls back to the canvas at once.
        gl.releaseSurface(shown.canvas(1), second);
        assertEquals(dcs, Seams.counter("dcs"));
        present(GREEN, dc);
        assertEquals(GREEN, awaitScreen(shown.canvas(0), GREEN));
        assertEquals(BLUE, screenPixel(shown.canvas(1)));
    }

    @Test
    void selectingWhileNotCurrentTakesEffectAtTheNextAttach() throws Exception {
        long second = gl.prepareSurface(shown.canvas(1));
        Seams.reset();
        assertTrue(gl.setSurface(second));
        assertEquals(0, calls("wglMakeCurrent"));
        assertTrue(gl.attachPeer());
        present(RED, second);
        assertEquals(RED, awaitScreen(shown.canvas(1), RED));

        assertTrue(gl.setSurface(0), "0 selects the canvas");
        present(GREEN, dc);
        assertEquals(GREEN, awaitScreen(shown.canvas(0), GREEN));
        gl.releaseSurface(shown.canvas(1), second);
    }

    @Test
    void releasingAnUnselectedDcOnlyGivesItBack() throws Exception {
        long dcs = Seams.counter("dcs");
        long second = gl.prepareSurface(shown.canvas(1));
        long third = gl.prepareSurface(shown.canvas(2));
        assertTrue(gl.attachPeer());
        assertTrue(gl.setSurface(third));
        gl.releaseSurface(shown.canvas(1), second);
        assertEquals(dcs + 1, Seams.counter("dcs"));
        present(RED, third);
        assertEquals(RED, awaitScreen(shown.canvas(2), RED), "the selected DC stays selected");
        gl.releaseSurface(shown.canvas(2), third);
        assertEquals(dcs, Seams.counter("dcs"));
    }

    @Test
    void componentsWithoutAWindowAreLeftAlone() throws Exception {
        long second = gl.prepareSurface(shown.canvas(1));
        assertTrue(gl.setSurface(second));
        GLCanvas windowless = new GLCanvas(10, 10);
        Seams.reset();
        assertEquals(0, gl.prepareSurface(windowless));
        gl.releaseSurface(windowless, second);
        gl.releaseSurface(null, second);
        assertEquals(0, calls("GetDC") + calls("ReleaseDC") + calls("wglMakeCurrent"));

        // The DC was not given back and is still selected.
        assertTrue(gl.attachPeer());
        present(BLUE, second);
        assertEquals(BLUE, awaitScreen(shown.canvas(1), BLUE));
        gl.releaseSurface(shown.canvas(1), second);
    }

    @Test
    void anObjectWithoutNativeSideTouchesNothing() {
        OpenGL none = new OpenGL();
        Seams.reset();
        assertFalse(none.attachPeer());
        none.detachPeer();
        assertFalse(none.setSurface(dc));
        assertEquals(0, none.prepareSurface(shown.canvas(1)));
        none.releaseSurface(shown.canvas(1), dc);
        none.release();
        assertEquals(0, calls("wglGetCurrentContext") + calls("wglMakeCurrent") + calls("GetDC")
                + calls("ReleaseDC") + calls("SetPixelFormat"));
        assertFalse(none.isLive());
    }

    @Test
    void handlesAtOrAbove2To31TravelThroughJavaUnchanged() throws Exception {
        Seams.setNextHandle(0x9000_0000L);
        long second = gl.prepareSurface(shown.canvas(1));
        assertTrue((second & 0xffff_ffffL) >= 0x9000_0000L, Long.toHexString(second));
        assertTrue(gl.attachPeer());
        assertTrue(gl.setSurface(second));
        present(RED, second);
        assertEquals(RED, awaitScreen(shown.canvas(1), RED));
        long dcs = Seams.counter("dcs");
        gl.releaseSurface(shown.canvas(1), second);
        assertEquals(dcs - 1, Seams.counter("dcs"));
    }
}
