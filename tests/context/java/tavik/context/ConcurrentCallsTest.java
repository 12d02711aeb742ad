package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;
import tavik.test.Shown.GLCanvas;

/** The natives of one object called on several threads at once. */
class ConcurrentCallsTest {
    private static final int ROUNDS = 300;

    /**
     * Each worker calls release, attachPeer (drawing while attached), detachPeer and now and then
     * init on its object, in an order of its own; a release or init refused because another
     * worker has the context current is part of the game. At the end every worker has detached,
     * and the objects release and leave the layer as it was.
     */
    @ParameterizedTest(name = "{0} threads on {1} object(s)")
    @CsvSource({"6, 1", "7, 2"})
    void hammeringOneObjectNeverCrashesAndLeavesNothingBehind(int threads, int objects)
            throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(objects)) {
            OpenGL[] gls = new OpenGL[objects];
            for (int i = 0; i < objects; i++) {
                gls[i] = new OpenGL();
                assertNotEquals(0, gls[i].init(shown.canvas(i), 8, 8, 8, 24, 8, 0));
            }
            ExecutorService pool = Executors.newFixedThreadPool(threads);
            CyclicBarrier start = new CyclicBarrier(threads);
            try {
                List<Future<Long>> results = new ArrayList<>();
                for (int t = 0; t < threads; t++) {
                    OpenGL gl = gls[t % objects];
                    GLCanvas canvas = shown.canvas(t % objects);
                    Random random = new Random(0x5eed + 97L * t);
                    results.add(pool.submit(() -> {
                        start.await();
                        try {
                            for (int i = 0; i < ROUNDS; i++) {
                                int pick = random.nextInt(16);
                                try {
                                    if (pick < 3) {
                                        gl.release();
                                    } else if (pick == 3) {
                                        gl.init(canvas, 8, 8, 8, 24, 8, 0);
                                    } else if (pick < 10) {
                                        if (gl.attachPeer()) clearTo(i % 2 == 0 ? RED : BLUE);
                                    } else {
                                        gl.detachPeer();
                                    }
                                } catch (IllegalStateException currentElsewhere) {
                                    // Another worker has the context current.
                                }
                            }
                        } finally {
                            gl.detachPeer();
                        }
                        return GLProbe.currentContext();
                    }));
                }
                for (Future<Long> result : results)
                    assertEquals(0, result.get(120, TimeUnit.SECONDS), "the worker left nothing current");
            } finally {
                pool.shutdown();
                assertTrue(pool.awaitTermination(30, TimeUnit.SECONDS));
            }
            for (OpenGL gl : gls) {
                gl.release();
                assertFalse(gl.isLive());
            }
        }
        assertEquals(before, live());
    }

    /**
     * A release that another release of the same object comes upon while the first is deleting
     * the context (held there): the second waits for the first, finds no native side and does
     * nothing; neither throws, and nothing is freed twice or left behind.
     */
    @Test
    void aReleaseWaitsForAnotherReleaseOfItsObject() throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            OpenGL gl = new OpenGL();
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            ExecutorService pool = Executors.newFixedThreadPool(2);
            try {
                Seams.reset();
                assertTrue(Seams.hold("wglDeleteContext", "wglDeleteContext", 500));
                Future<?> first = pool.submit(gl::release);
                for (int i = 0; i < 5000 && Seams.counter("held") == 0; i++) Thread.sleep(2);
                assertEquals(1, Seams.counter("held"), "the first release is deleting the context");
                Future<?> second = pool.submit(gl::release);
                second.get(30, TimeUnit.SECONDS);
                first.get(30, TimeUnit.SECONDS);
                assertEquals(1, Seams.counter("holdsTimedOut"), "no other deletion came during the hold");
                assertEquals(2, calls("wglDeleteContext"), "the object's context and one throw-away context");
                assertFalse(gl.isLive());
            } finally {
                pool.shutdown();
                Seams.reset();
            }
        }
        assertEquals(before, live());
    }

    /** A call on an object waits while another holds that object, and only that one. */
    @Test
    void aCallWaitsForCallsOnItsOwnObjectOnly() throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(2)) {
            OpenGL held = new OpenGL();
            OpenGL free = new OpenGL();
            assertNotEquals(0, held.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
            assertNotEquals(0, free.init(shown.canvas(1), 8, 8, 8, 24, 8, 0));
            ExecutorService pool = Executors.newFixedThreadPool(2);
            try {
                Future<?> onHeld;
                synchronized (held) {
                    Future<Boolean> onFree = pool.submit(() -> {
                        boolean attached = free.attachPeer();
                        free.detachPeer();
                        return attached;
                    });
                    assertTrue(onFree.get(10, TimeUnit.SECONDS), "another object's calls go on");
                    onHeld = pool.submit(() -> {
                        held.attachPeer();
                        held.detachPeer();
                    });
                    Thread.sleep(300);
                    assertFalse(onHeld.isDone(), "the held object's call waits");
                }
                onHeld.get(10, TimeUnit.SECONDS);
            } finally {
                pool.shutdown();
            }
            held.release();
            free.release();
        }
        assertEquals(before, live());
    }
}
