package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;
import tavik.test.Shown.GLCanvas;

/** init and release on real canvases: what they return, leave current and leave behind. */
class InitReleaseTest {

    @ParameterizedTest(name = "{0}/{1}/{2} depth {3} stencil {4} samples {5}")
    @CsvSource({"8,8,8,24,8,0", "8,8,8,24,0,1", "8,8,8,24,8,4", "5,6,5,16,0,0", "8,8,8,0,0,2"})
    void roundTripDrawsOnTheCanvasAndLeavesNothingBehind(int r, int g, int b, int depth, int stencil,
            int samples) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            OpenGL gl = new OpenGL();
            long dc = gl.init(shown.canvas(0), r, g, b, depth, stencil, samples);
            assertNotEquals(0, dc);
            assertTrue(gl.isLive());
            assertEquals(0, GLProbe.currentContext(), "init leaves its context current nowhere");

            // The returned DC is the canvas window's: what the context draws, swapping it shows.
            assertTrue(gl.attachPeer());
            clearTo(RED);
            assertEquals(RED, glPixel(10, 10));
            OpenGL.swapBuffers(dc);
            OpenGL.glFinish();
            assertEquals(RED, awaitScreen(shown.canvas(0), RED));

            gl.release();
            assertFalse(gl.isLive());
            assertEquals(0, GLProbe.currentContext(), "release of a current context unbinds it");

            Seams.reset();
            gl.release();
            assertEquals(0, calls("CreateWindowExW") + calls("wglGetCurrentContext")
                    + calls("wglDeleteContext") + calls("ReleaseDC"), "a second release does nothing");
        }
        assertEquals(before, live());
    }

    /**
     * A canvas keeps the pixel format of its first init: a later init on it, after a release,
     * takes that format whatever the samples asked for, as long as it has the colour, depth and
     * stencil bits asked for, and gives 0 when it has not.
     */
    @ParameterizedTest(name = "{0} then {1}")
    @CsvSource(delimiter = '|', value = {
        // first: r,g,b,depth,stencil,samples | second             | live | samples, depth, stencil of the second
        "8,8,8,24,8,4 | 8,8,8,24,8,0 | true  | 4, 24, 8",
        "8,8,8,24,8,0 | 8,8,8,24,8,4 | true  | 0, 24, 8",
        "8,8,8,24,8,4 | 5,6,5,16,0,0 | true  | 4, 24, 8",
        "8,8,8,16,0,0 | 8,8,8,24,0,0 | false | 0, 0, 0",
        "8,8,8,24,0,4 | 8,8,8,24,8,4 | false | 0, 0, 0",
    })
    void aCanvasInitialisedAgainKeepsItsFormatWhenItMeetsTheRequest(String first, String second,
            boolean live, String kept) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            OpenGL gl = new OpenGL();
            int[] a = ints(first), b = ints(second), expected = ints(kept);
            assertNotEquals(0, gl.init(shown.canvas(0), a[0], a[1], a[2], a[3], a[4], a[5]));
            gl.release();
            long dc = gl.init(shown.canvas(0), b[0], b[1], b[2], b[3], b[4], b[5]);
            assertEquals(live, dc != 0);
            assertEquals(live, gl.isLive());
            if (live) {
                assertTrue(gl.attachPeer());
                assertEquals(expected[0], GLProbe.integer(OpenGL.GL_SAMPLES), "samples");
                assertEquals(expected[1], GLProbe.integer(OpenGL.GL_DEPTH_BITS), "depth bits");
                assertEquals(expected[2], GLProbe.integer(OpenGL.GL_STENCIL_BITS), "stencil bits");
                clearTo(BLUE);
                OpenGL.swapBuffers(dc);
                OpenGL.glFinish();
                assertEquals(BLUE, awaitScreen(shown.canvas(0), BLUE));
                gl.release();
            }
        }
        assertEquals(before, live());
    }

    private static int[] ints(String commaSeparated) {
        return Arrays.stream(commaSeparated.split(",")).mapToInt(t -> Integer.parseInt(t.trim())).toArray();
    }

    /** The descriptor handed to ChoosePixelFormat holds each bit count in 8 bits. */
    @ParameterizedTest(name = "{0}/{1}/{2} depth {3} stencil {4}")
    @CsvSource({"8,8,8,24,8, 24", "200,100,0,16,0, 44", "5,6,5,300,257, 16"})
    void theClassicPathAsksForTheBitsGiven(int r, int g, int b, int depth, int stencil, int colorBits)
            throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            Seams.reset();
            OpenGL gl = new OpenGL();
            gl.init(shown.canvas(0), r, g, b, depth, stencil, 0);
            byte[] asked = Seams.lastDescriptor();
            assertEquals(0x1025, Seams.descriptorFlags(asked), "accelerated, GL, window, double-buffered");
            assertEquals(0, Seams.descriptorByte(asked, Seams.PIXEL_TYPE));
            assertEquals(colorBits, Seams.descriptorByte(asked, Seams.COLOR_BITS));
            assertEquals(r & 0xff, Seams.descriptorByte(asked, Seams.RED_BITS));
            assertEquals(g & 0xff, Seams.descriptorByte(asked, Seams.GREEN_BITS));
            assertEquals(b & 0xff, Seams.descriptorByte(asked, Seams.BLUE_BITS));
            assertEquals(0, Seams.descriptorByte(asked, Seams.ALPHA_BITS));
            assertEquals(depth & 0xff, Seams.descriptorByte(asked, Seams.DEPTH_BITS));
            assertEquals(stencil & 0xff, Seams.descriptorByte(asked, Seams.STENCIL_BITS));
            gl.release();
        }
        assertEquals(before, live());
    }

    @ParameterizedTest(name = "samples {0}")
    @ValueSource(ints = {0, 4})
    void aCanvasWithoutWindowGivesZeroBeforeBuildingAnything(int samples) {
        Map<String, Long> before = live();
        Seams.reset();
        OpenGL gl = new OpenGL();
        assertEquals(0, gl.init(new GLCanvas(50, 50), 8, 8, 8, 24, 8, samples));
        assertEquals(0, gl.init(null, 8, 8, 8, 24, 8, samples));
        assertFalse(gl.isLive());
        assertEquals(0, calls("RegisterClassExW") + calls("CreateWindowExW") + calls("GetDC"));
        assertEquals(before, live());
    }

    @Test
    void initOnALiveObjectReleasesTheOldSideFirst() throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(2)) {
            OpenGL gl = new OpenGL();
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertTrue(gl.attachPeer());
            long dc = gl.init(shown.canvas(1), 8, 8, 8, 24, 8, 0);
            assertNotEquals(0, dc);
            assertEquals(before.get("contexts") + 1, Seams.counter("contexts"));
            assertEquals(before.get("dcs") + 1, Seams.counter("dcs"));
            assertEquals(0, GLProbe.currentContext());

            // The object now stands for the new canvas only.
            assertTrue(gl.attachPeer());
            clearTo(GREEN);
            OpenGL.swapBuffers(dc);
            OpenGL.glFinish();
            assertEquals(GREEN, awaitScreen(shown.canvas(1), GREEN));
            gl.release();
        }
        assertEquals(before, live());
    }

    @Test
    void initLeavesNoContextCurrentWhateverWasCurrentBefore() throws Exception {
        try (Shown shown = show(2)) {
            OpenGL first = new OpenGL();
            OpenGL second = new OpenGL();
            assertNotEquals(0, first.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertTrue(first.attachPeer());
            assertNotEquals(0, second.init(shown.canvas(1), 8, 8, 8, 24, 8, 4));
            assertEquals(0, GLProbe.currentContext());
            first.release();
            second.release();
        }
    }

    @Test
    void releaseLeavesNoContextCurrentEvenWhenAnotherObjectsWas() throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(2)) {
            OpenGL attached = new OpenGL();
            OpenGL released = new OpenGL();
            assertNotEquals(0, attached.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertNotEquals(0, released.init(shown.canvas(1), 8, 8, 8, 24, 8, 0));
            assertTrue(attached.attachPeer());
            long context = GLProbe.currentContext();
            assertNotEquals(0, context);

            released.release();
            assertFalse(released.isLive());
            assertEquals(0, GLProbe.currentContext(), "release leaves no context current on its thread");

            // The other object keeps its context: it attaches again and draws.
            assertTrue(attached.isLive());
            assertTrue(attached.attachPeer());
            assertEquals(context, GLProbe.currentContext());
            clearTo(GREEN);
            assertEquals(GREEN, glPixel(4, 4));
            attached.release();
        }
        assertEquals(before, live());
    }

    /**
     * The first DummyWindow registers its class and the last unregisters it, under one lock. Here
     * one init is held in that step, on its way into the layer, for two seconds, while an init on
     * a second thread needs a DummyWindow too: the lock keeps the second thread out until the
     * step is done, so no class call of the second thread comes in during the hold, and both
     * inits succeed. Without the lock the second thread's class call comes in every time, and
     * one of the two registrations fails.
     */
    @ParameterizedTest(name = "{0} held")
    @ValueSource(strings = {"RegisterClassExW", "UnregisterClassW"})
    void aDummyWindowClassStepKeepsTheOtherThreadsOut(String held) throws Exception {
        Map<String, Long> before = live();
        ExecutorService pool = Executors.newFixedThreadPool(2);
        try (Shown shown = show(2)) {
            OpenGL first = new OpenGL();
            OpenGL second = new OpenGL();
            Seams.reset();
            assertTrue(Seams.hold(held, "RegisterClassExW", 2000));
            Future<Long> firstInit = pool.submit(() -> first.init(shown.canvas(0), 8, 8, 8, 24, 8, 4));
            for (int i = 0; i < 2000 && Seams.counter("held") == 0 && !firstInit.isDone(); i++) Thread.sleep(5);
            assertEquals(1, Seams.counter("held"), "the first init is held in " + held);
            Future<Long> secondInit = pool.submit(() -> second.init(shown.canvas(1), 8, 8, 8, 24, 8, 4));
            long firstDc = firstInit.get(30, TimeUnit.SECONDS);
            long secondDc = secondInit.get(30, TimeUnit.SECONDS);
            assertEquals(0, Seams.counter("holdsMet"), "a class call of the second thread came in during the hold");
            assertEquals(1, Seams.counter("holdsTimedOut"));
            assertNotEquals(0, firstDc, "the held init");
            assertNotEquals(0, secondDc, "the init on the second thread");
            assertEquals(before.get("classes"), Seams.counter("classes"), "the class is gone with the last DummyWindow");
            first.release();
            second.release();
        } finally {
            pool.shutdown();
            Seams.reset();
        }
        assertEquals(before, live());
    }

    @Test
    void multisampledInitsAndReleasesOnSeveralThreadsAtOnce() throws Exception {
        Map<String, Long> before = live();
        int threads = 4;
        try (Shown shown = show(threads)) {
            ExecutorService pool = Executors.newFixedThreadPool(threads);
            try {
                List<Future<Integer>> results = new ArrayList<>();
                for (int t = 0; t < threads; t++) {
                    GLCanvas canvas = shown.canvas(t);
                    Callable<Integer> rounds = () -> {
                        int failures = 0;
                        for (int i = 0; i < 8; i++) {
                            OpenGL gl = new OpenGL();
                            if (gl.init(canvas, 8, 8, 8, 24, 8, 4) == 0) failures++;
                            gl.release();
                        }
                        return failures;
                    };
                    results.add(pool.submit(rounds));
                }
                for (Future<Integer> result : results) assertEquals(0, result.get());
            } finally {
                pool.shutdown();
            }
        }
        assertEquals(before, live());
    }
}
