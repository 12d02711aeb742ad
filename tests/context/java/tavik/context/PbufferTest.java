package tavik.context;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * createPbuffer, setPbuffer and releasePbuffer on a multisampled context (whose probe finds the
 * pbuffer functions) on a 120x90 canvas. Which surface the context is bound to is told by the
 * size of the drawable it draws to.
 */
class PbufferTest {
    private static final int[] CANVAS = {120, 90};

    private Map<String, Long> before;
    /** The live objects once the context is made: what a test's pbuffers must go back to. */
    private Map<String, Long> withContext;
    private Shown shown;
    private OpenGL gl;
    private long dc;
    /** Layer pbuffers a test leaves behind on purpose (the driver refused to destroy them). */
    private long abandoned;

    @BeforeEach
    void multisampledContextOnACanvas() throws Exception {
        before = live();
        shown = show(1);
        gl = new OpenGL();
        dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 4);
        assertNotEquals(0, dc);
        assertTrue(OpenGL.arePbuffersAvailable());
        withContext = live();
    }

    @AfterEach
    void releaseEverything() {
        gl.release();
        shown.close();
        Seams.reset();
        before.merge("pbuffers", abandoned, Long::sum);
        assertEquals(before, live());
    }

    private static int[] boundSize() {
        return GLProbe.drawableSize();
    }

    private static long pbufferCalls() {
        return calls("wglCreatePbufferARB") + calls("wglGetPbufferDCARB")
                + calls("wglReleasePbufferDCARB") + calls("wglDestroyPbufferARB");
    }

    /** Clears the bound surface to rgb and reads it back. */
    private static int drawAndRead(int rgb) {
        clearTo(rgb);
        OpenGL.glFinish();
        return glPixel(7, 5);
    }

    @Test
    void drawsIntoThePbufferAndBackIntoTheCanvas() throws Exception {
        long pbuffer = gl.createPbuffer(64, 48);
        assertNotEquals(0, pbuffer);
        assertEquals(1, Seams.counter("pbuffers") - withContext.get("pbuffers"));
        assertEquals(1, Seams.counter("pbufferDCs") - withContext.get("pbufferDCs"));
        assertTrue(gl.attachPeer());
        assertEquals(GREEN, drawAndRead(GREEN));

        gl.setPbuffer(pbuffer);
        assertArrayEquals(new int[] {64, 48}, boundSize());
        assertEquals(RED, drawAndRead(RED));

        assertTrue(gl.setSurface(0));
        assertArrayEquals(CANVAS, boundSize());
        assertEquals(GREEN, glPixel(7, 5), "the canvas kept its own content");
        OpenGL.swapBuffers(dc);
        OpenGL.glFinish();
        assertEquals(GREEN, awaitScreen(shown.canvas(0), GREEN));

        gl.setPbuffer(pbuffer);
        assertArrayEquals(new int[] {64, 48}, boundSize());
        assertEquals(RED, glPixel(7, 5), "the pbuffer kept its content");
        assertEquals(BLUE, drawAndRead(BLUE));
        gl.releasePbuffer(pbuffer);
    }

    @Test
    void selectingBindsAtOnceWhenCurrentElseAtTheNextAttach() throws Exception {
        long first = gl.createPbuffer(64, 48);
        long second = gl.createPbuffer(36, 20);
        assertNotEquals(0, first);
        assertNotEquals(0, second);

        // Not current: only selected; attachPeer binds the pbuffer.
        Seams.reset();
        gl.setPbuffer(first);
        assertEquals(0, calls("wglMakeCurrent"));
        assertEquals(0, GLProbe.currentContext());
        assertTrue(gl.attachPeer());
        assertArrayEquals(new int[] {64, 48}, boundSize());
        assertEquals(BLUE, drawAndRead(BLUE));

        // Current: rebound at once.
        Seams.reset();
        gl.setPbuffer(second);
        assertEquals(1, calls("wglMakeCurrent"));
        assertArrayEquals(new int[] {36, 20}, boundSize());
        assertEquals(RED, drawAndRead(RED));

        // The selection outlives detaching.
        gl.detachPeer();
        assertTrue(gl.attachPeer());
        assertArrayEquals(new int[] {36, 20}, boundSize());
        assertEquals(RED, glPixel(7, 5));

        gl.releasePbuffer(first);
        gl.releasePbuffer(second);
    }

    @Test
    void releasingTheSelectedPbufferWhileCurrentFallsBackToTheCanvas() throws Exception {
        long pbuffer = gl.createPbuffer(64, 48);
        assertNotEquals(0, pbuffer);
        assertTrue(gl.attachPeer());
        long context = GLProbe.currentContext();
        gl.setPbuffer(pbuffer);
        assertEquals(BLUE, drawAndRead(BLUE));

        Seams.reset();
        gl.releasePbuffer(pbuffer);
        assertEquals(1, calls("wglReleasePbufferDCARB"));
        assertEquals(1, calls("wglDestroyPbufferARB"));
        assertEquals(withContext, live());
        assertEquals(0, Seams.counter("orphanedDCs"), "the DC went back before its pbuffer");

        assertEquals(context, GLProbe.currentContext(), "still current");
        assertArrayEquals(CANVAS, boundSize());
        assertEquals(GREEN, drawAndRead(GREEN));
        OpenGL.swapBuffers(dc);
        OpenGL.glFinish();
        assertEquals(GREEN, awaitScreen(shown.canvas(0), GREEN));
    }

    @Test
    void releasingAPbufferNotSelectedLeavesTheSelectionAlone() throws Exception {
        long released = gl.createPbuffer(64, 48);
        long selected = gl.createPbuffer(36, 20);
        assertTrue(gl.attachPeer());
        gl.setPbuffer(selected);

        Seams.reset();
        gl.releasePbuffer(released);
        assertEquals(0, calls("wglMakeCurrent"));
        assertArrayEquals(new int[] {36, 20}, boundSize());
        assertEquals(RED, drawAndRead(RED));
        gl.detachPeer();
        assertTrue(gl.attachPeer());
        assertArrayEquals(new int[] {36, 20}, boundSize(), "still the selected surface");

        gl.releasePbuffer(selected);
        assertArrayEquals(CANVAS, boundSize());
    }

    @ParameterizedTest(name = "{0} x {1}")
    @CsvSource({"0, 48", "64, 0", "-64, 48", "64, -48", "100000, 48", "64, 100000", "70000, 70000"})
    void sizesTheDriverRefusesGiveNothing(int width, int height) throws Exception {
        assertTrue(gl.attachPeer());
        Seams.reset();
        assertEquals(0, gl.createPbuffer(width, height));
        assertEquals(1, calls("wglCreatePbufferARB"));
        assertEquals(0, calls("wglGetPbufferDCARB") + calls("wglDestroyPbufferARB"));
        assertEquals(withContext, live());
        assertArrayEquals(CANVAS, boundSize());
    }

    @ParameterizedTest(name = "{0} fails")
    @ValueSource(strings = {"wglCreatePbufferARB", "wglGetPbufferDCARB"})
    void aFailingCreationStepLeavesNothingBehind(String operation) throws Exception {
        Seams.reset();
        assertTrue(Seams.failNth(operation, 1));
        assertEquals(0, gl.createPbuffer(64, 48));
        assertEquals(withContext, live());
        assertEquals(operation.equals("wglGetPbufferDCARB") ? 1 : 0, calls("wglDestroyPbufferARB"));
        assertEquals(0, calls("wglReleasePbufferDCARB"));

        // The next one works.
        long pbuffer = gl.createPbuffer(64, 48);
        assertNotEquals(0, pbuffer);
        gl.releasePbuffer(pbuffer);
    }

    /**
     * A release step failing: the record is gone all the same and its handle dead. What the
     * layer keeps: a DC that was not given back goes with its pbuffer (orphaned); a pbuffer the
     * driver would not destroy stays.
     */
    @ParameterizedTest(name = "{0} fails")
    @CsvSource({"wglReleasePbufferDCARB, 1, 0", "wglDestroyPbufferARB, 0, 1"})
    void aFailingReleaseStepStillFreesTheRecord(String operation, long orphanedDCs, long leftPbuffers)
            throws Exception {
        long pbuffer = gl.createPbuffer(64, 48);
        assertNotEquals(0, pbuffer);
        assertTrue(gl.attachPeer());
        gl.setPbuffer(pbuffer);

        Seams.reset();
        assertTrue(Seams.failNth(operation, 1));
        gl.releasePbuffer(pbuffer);
        assertEquals(1, calls("wglReleasePbufferDCARB"));
        assertEquals(1, calls("wglDestroyPbufferARB"));
        assertEquals(orphanedDCs, Seams.counter("orphanedDCs"));
        assertEquals(leftPbuffers, Seams.counter("pbuffers") - withContext.get("pbuffers"));
        abandoned = leftPbuffers;
        assertArrayEquals(CANVAS, boundSize(), "off the pbuffer first");

        Seams.reset();
        gl.setPbuffer(pbuffer);
        gl.releasePbuffer(pbuffer);
        assertEquals(0, calls("wglMakeCurrent") + pbufferCalls(), "the handle is dead");
        assertArrayEquals(CANVAS, boundSize());
        assertEquals(GREEN, drawAndRead(GREEN));
    }

    /** Handles that name no live pbuffer: nothing is called, the selection stays, nothing goes. */
    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"zero", "released", "made up", "inside a live record"})
    void handlesOfNoLivePbufferDoNothing(String kind) throws Exception {
        long selected = gl.createPbuffer(64, 48);
        long released = gl.createPbuffer(36, 20);
        gl.releasePbuffer(released);
        long handle = switch (kind) {
            case "zero" -> 0;
            case "released" -> released;
            case "made up" -> 0x12345678L;
            default -> selected + 8;
        };
        assertTrue(gl.attachPeer());
        gl.setPbuffer(selected);
        Map<String, Long> live = live();

        Seams.reset();
        gl.setPbuffer(handle);
        gl.releasePbuffer(handle);
        assertEquals(0, calls("wglMakeCurrent") + pbufferCalls());
        assertEquals(live, live());
        assertArrayEquals(new int[] {64, 48}, boundSize());
        gl.detachPeer();
        assertTrue(gl.attachPeer());
        assertArrayEquals(new int[] {64, 48}, boundSize(), "the selection is unchanged");
        assertEquals(BLUE, drawAndRead(BLUE));
        gl.releasePbuffer(selected);
    }

    @Test
    void objectsWithoutNativeSideDoNothing() throws Exception {
        long pbuffer = gl.createPbuffer(64, 48);
        assertNotEquals(0, pbuffer);
        OpenGL released = new OpenGL();
        assertNotEquals(0, released.init(shown.canvas(0), 8, 8, 8, 24, 8, 4));
        released.release();
        Map<String, Long> live = live();

        for (OpenGL none : new OpenGL[] {new OpenGL(), released}) {
            Seams.reset();
            assertEquals(0, none.createPbuffer(64, 48));
            none.setPbuffer(pbuffer);
            none.releasePbuffer(pbuffer);
            assertEquals(0, calls("wglGetCurrentContext") + calls("wglMakeCurrent") + pbufferCalls());
            assertEquals(live, live());
        }

        // The pbuffer is still live and this object's to use.
        assertTrue(gl.attachPeer());
        gl.setPbuffer(pbuffer);
        assertArrayEquals(new int[] {64, 48}, boundSize());
        assertEquals(RED, drawAndRead(RED));
        gl.releasePbuffer(pbuffer);
    }
}
