package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.toolkit.Shown.onEdt;
import static tavik.toolkit.Shown.waitUntil;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.OpenGL;
import tavik.awt.Animator;
import tavik.awt.GLEventListener;
import tavik.awt.PixelFormat;

/**
 * Several listeners on a GLCanvas and a GLPanel, the tasks given to invoke, and the viewport
 * the component sets. The steps that draw run on the event thread, so that no repaint of
 * AWT's draws a frame between them.
 */
@SuppressWarnings("try")   // the windows are closed, not used, by their try blocks
class ListenersTest {
    /** A listener that writes its calls, named, into a log shared with others. */
    static class Logged implements GLEventListener {
        final String name;
        final List<String> log;
        /** Done at the end of each draw. */
        volatile Runnable atDraw = () -> {};

        Logged(String name, List<String> log) {
            this.name = name;
            this.log = log;
        }

        @Override
        public void init() {
            log.add(name + " init");
        }

        @Override
        public void resized(int width, int height) {
            log.add(name + " resized " + width + "x" + height);
        }

        @Override
        public void draw(int width, int height) {
            log.add(name + " draw");
            atDraw.run();
        }

        @Override
        public void dispose() {
            log.add(name + " dispose");
        }

        @Override
        public String toString() {
            return name;
        }
    }

    private static List<String> log() {
        return java.util.Collections.synchronizedList(new ArrayList<>());
    }

    /** Does `step` on the event thread, draws a frame there, and gives the calls it made. */
    private static List<String> frame(Drawn drawn, List<String> log, Runnable step) throws Exception {
        return onEdt(() -> {
            log.clear();
            step.run();
            drawn.display();
            return new ArrayList<>(log);
        });
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void listenersAreCalledInOrderThroughRemoveAndReAdd(Drawn.Kind kind) throws Exception {
        List<String> log = log();
        Logged a = new Logged("a", log);
        Logged b = new Logged("b", log);
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(130, 70)) {
            assertEquals(List.of("a init", "b init", "a resized 130x70", "b resized 130x70",
                    "a draw", "b draw"), frame(drawn, log, () -> {
                        drawn.add(a);
                        drawn.add(b);
                    }));
            assertEquals(List.of("a draw", "b draw"), frame(drawn, log, () -> {}));
            assertEquals(List.of("b draw"), frame(drawn, log, () -> drawn.removeListener(a)));
            // Added again, it comes last, and is told of the context again.
            assertEquals(List.of("a init", "a resized 130x70", "b draw", "a draw"),
                    frame(drawn, log, () -> drawn.add(a)));
            assertEquals(List.of("b resized 160x90", "a resized 160x90", "b draw", "a draw"),
                    frame(drawn, log, () -> drawn.resize(160, 90)));
            onEdt(() -> {
                log.clear();
                drawn.remove();
                return null;
            });
            assertEquals(List.of("b dispose", "a dispose"), new ArrayList<>(log));
        }
    }

    /** What a row of the bad-input table does to a component with listeners a and b. */
    interface Misuse {
        void on(Drawn drawn, Logged a, Logged b) throws Exception;
    }

    static Stream<Arguments> badInput() {
        List<Arguments> rows = new ArrayList<>();
        for (Drawn.Kind kind : Drawn.Kind.values()) {
            rows.add(Arguments.of(kind, "invoke with null", (Misuse) (d, a, b) -> {
                NullPointerException e = assertThrows(NullPointerException.class,
                        () -> d.invoke(false, null));
                assertEquals("task", e.getMessage());
            }, List.of("a draw", "b draw", "a draw", "b draw")));
            rows.add(Arguments.of(kind, "a null listener", (Misuse) (d, a, b) -> {
                NullPointerException e = assertThrows(NullPointerException.class, () -> d.add(null));
                assertEquals("listener", e.getMessage());
            }, List.of("a draw", "b draw", "a draw", "b draw")));
            rows.add(Arguments.of(kind, "a listener added twice", (Misuse) (d, a, b) -> {
                IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                        () -> d.add(b));
                assertEquals("the listener b was added already", e.getMessage());
            }, List.of("a draw", "b draw", "a draw", "b draw")));
            rows.add(Arguments.of(kind, "removing a listener it does not have",
                    (Misuse) (d, a, b) -> d.removeListener(new Logged("c", a.log)),
                    List.of("a draw", "b draw", "a draw", "b draw")));
            rows.add(Arguments.of(kind, "a listener removing itself in its draw",
                    (Misuse) (d, a, b) -> a.atDraw = () -> d.removeListener(a),
                    List.of("a draw", "b draw", "b draw")));
            rows.add(Arguments.of(kind, "a listener removing the next in its draw",
                    (Misuse) (d, a, b) -> a.atDraw = () -> d.removeListener(b),
                    List.of("a draw", "a draw")));
            rows.add(Arguments.of(kind, "a listener adding another in its draw", (Misuse) (d, a, b) -> {
                Logged c = new Logged("c", a.log);
                a.atDraw = () -> {
                    a.atDraw = () -> {};
                    d.add(c);
                };
            }, List.of("a draw", "b draw", "c init", "c resized 90x60", "a draw", "b draw", "c draw")));
        }
        return rows.stream();
    }

    /**
     * Each row misuses a component whose listeners a and b have drawn a frame, then two frames
     * are drawn: the row's outcome, and the listeners' calls in those frames.
     */
    @ParameterizedTest(name = "{0}: {1}")
    @MethodSource("badInput")
    void badInputHasItsDefinedOutcome(Drawn.Kind kind, String row, Misuse misuse,
            List<String> calls) throws Exception {
        List<String> log = log();
        Logged a = new Logged("a", log);
        Logged b = new Logged("b", log);
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(90, 60)) {
            frame(drawn, log, () -> {
                drawn.add(a);
                drawn.add(b);
            });
            List<String> seen = onEdt(() -> {
                log.clear();
                misuse.on(drawn, a, b);
                drawn.display();
                drawn.display();
                return new ArrayList<>(log);
            });
            assertEquals(calls, seen);
        }
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void withoutAContextInvokeAndReadFrameThrowSayingWhy(Drawn.Kind kind) throws Exception {
        Drawn drawn = kind.make(PixelFormat.DEFAULT);
        AtomicInteger ran = new AtomicInteger();
        String why = "the " + kind.name().toLowerCase() + " is not displayable";
        for (Runnable call : List.<Runnable>of(() -> drawn.invoke(true, ran::incrementAndGet),
                () -> drawn.invoke(false, ran::incrementAndGet), drawn::readFrame)) {
            assertEquals(why, assertThrows(IllegalStateException.class, call::run).getMessage());
        }
        assertEquals(0, ran.get());
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void readFrameWithoutAListenerThrows(Drawn.Kind kind) throws Exception {
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(70, 50)) {
            IllegalStateException e = assertThrows(IllegalStateException.class, drawn::readFrame);
            assertTrue(e.getMessage().contains("no listener"), e.getMessage());
        }
    }

    /** Where and how a task ran. */
    record Ran(String thread, boolean current, int drawsBefore) {}

    /** A task that notes where it ran, and how many draws had been made by then. */
    private static Runnable noting(AtomicReference<Ran> ran, AtomicInteger draws) {
        return () -> ran.set(new Ran(Thread.currentThread().getName(),
                Recorder.current() != null, draws.get()));
    }

    /** A listener that counts its draws on an animator's thread (not those of AWT's repaints). */
    private static GLEventListener counting(AtomicInteger draws) {
        return (width, height) -> {
            if (Thread.currentThread().getName().startsWith("tavik-animator-")) {
                draws.incrementAndGet();
            }
        };
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void aTaskFromTheEventThreadRunsOnTheAnimatorsThreadAfterADraw(Drawn.Kind kind)
            throws Exception {
        AtomicInteger draws = new AtomicInteger();
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(80, 40)) {
            drawn.add(counting(draws));
            Animator animator = drawn.animator();
            animator.start();
            try {
                waitUntil(() -> draws.get() > 0, "the animator draws");
                AtomicReference<Ran> waited = new AtomicReference<>();
                boolean ranWhenReturned = onEdt(() -> {
                    drawn.invoke(true, noting(waited, draws));
                    return waited.get() != null;
                });
                assertTrue(ranWhenReturned, "the wait ended before the task ran");
                assertEquals(animator.thread().getName(), waited.get().thread());
                assertTrue(waited.get().current(), "no context current for the task");
                assertTrue(waited.get().drawsBefore() > 0);

                AtomicReference<Ran> given = new AtomicReference<>();
                onEdt(() -> {
                    drawn.invoke(false, noting(given, draws));
                    return null;
                });
                waitUntil(() -> given.get() != null, "the task given runs");
                assertEquals(animator.thread().getName(), given.get().thread());
                assertTrue(given.get().current(), "no context current for the task");
                assertNull(animator.failure());
            } finally {
                animator.stop();
            }
        }
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void aTaskFromTheDrawingThreadItselfRunsAtOnce(Drawn.Kind kind) throws Exception {
        List<String> log = log();
        Logged a = new Logged("a", log);
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(60, 80)) {
            drawn.add(a);
            Animator animator = drawn.animator();
            AtomicReference<String> drawer = new AtomicReference<>();
            a.atDraw = () -> {
                if (Thread.currentThread() != animator.thread()) return;   // a repaint's frame
                a.atDraw = () -> {};
                drawn.invoke(true, () -> log.add("waited on " + Thread.currentThread().getName()));
                drawn.invoke(false, () -> log.add("given on " + Thread.currentThread().getName()));
                log.add(Recorder.current() != null ? "draw returns" : "draw lost its context");
                drawer.set(Thread.currentThread().getName());  // last: the test reads the log then
            };
            animator.start();
            try {
                waitUntil(() -> drawer.get() != null, "the draw that invokes returns");
                String thread = animator.thread().getName();
                List<String> calls = new ArrayList<>(log);
                int end = calls.indexOf("draw returns");
                assertTrue(end >= 3, "no draw returned with its context: " + calls);
                assertEquals(List.of("a draw", "waited on " + thread, "given on " + thread,
                        "draw returns"), calls.subList(end - 3, end + 1), calls.toString());
                assertNull(animator.failure());
            } finally {
                animator.stop();
            }
        }
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void aTaskWhileNothingAnimatesRunsAtOnceOnTheCallingThread(Drawn.Kind kind) throws Exception {
        AtomicInteger draws = new AtomicInteger();
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(50, 70)) {
            drawn.add(counting(draws));
            for (boolean wait : new boolean[] {true, false}) {
                AtomicReference<Ran> ran = new AtomicReference<>();
                drawn.invoke(wait, noting(ran, draws));
                assertNotNull(ran.get(), "ran by the time invoke returned, wait " + wait);
                assertEquals(Thread.currentThread().getName(), ran.get().thread());
                assertTrue(ran.get().current(), "no context current for the task");
                assertNull(Recorder.current(), "the context was left current");
            }
            // Its exception comes out of invoke.
            IllegalStateException thrown = new IllegalStateException("the task's own");
            assertSame(thrown, assertThrows(IllegalStateException.class,
                    () -> drawn.invoke(true, () -> {
                        throw thrown;
                    })));
            assertNull(Recorder.current(), "the context was left current");
        }
    }

    /** How a component drawn by an animator stops being drawn a while, and starts again. */
    enum Rest {
        PAUSED {
            @Override
            void begin(Drawn drawn, Animator animator) {
                animator.pause();
            }

            @Override
            void end(Drawn drawn, Animator animator) {
                animator.resume();
            }
        },
        HIDDEN {
            @Override
            void begin(Drawn drawn, Animator animator) throws Exception {
                onEdt(() -> {
                    drawn.component.setVisible(false);
                    return null;
                });
            }

            @Override
            void end(Drawn drawn, Animator animator) throws Exception {
                onEdt(() -> {
                    drawn.component.setVisible(true);
                    return null;
                });
            }
        };

        abstract void begin(Drawn drawn, Animator animator) throws Exception;

        abstract void end(Drawn drawn, Animator animator) throws Exception;
    }

    static Stream<Arguments> rests() {
        List<Arguments> rows = new ArrayList<>();
        for (Drawn.Kind kind : Drawn.Kind.values()) {
            for (Rest rest : Rest.values()) rows.add(Arguments.of(kind, rest));
        }
        return rows.stream();
    }

    /**
     * While its animator is paused, or it is hidden, nothing animates the component: a task
     * runs at once on the calling thread, and a wait for one never waits for the animator. The
     * first task may still meet the animator taking in the pause; it runs then, on its
     * thread. Once the component is drawn again, tasks go to the animator's thread again.
     */
    @ParameterizedTest(name = "{0}, {1}")
    @MethodSource("rests")
    void aTaskWhileTheComponentRestsRunsAtOnce(Drawn.Kind kind, Rest rest) throws Exception {
        AtomicInteger draws = new AtomicInteger();
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(70, 30)) {
            drawn.add(counting(draws));
            Animator animator = drawn.animator();
            animator.start();
            ExecutorService caller = Executors.newSingleThreadExecutor(r -> new Thread(r, "tavik-test-caller"));
            try {
                waitUntil(() -> draws.get() > 0, "the animator draws");
                rest.begin(drawn, animator);
                AtomicReference<Ran> first = new AtomicReference<>();
                caller.submit(() -> drawn.invoke(true, noting(first, draws))).get(10, TimeUnit.SECONDS);
                assertNotNull(first.get(), "the first task ran by the end of its wait");
                assertTrue(List.of("tavik-test-caller", animator.thread().getName()).contains(first.get().thread()),
                        first.get().thread());
                for (boolean wait : new boolean[] {true, false}) {
                    AtomicReference<Ran> ran = new AtomicReference<>();
                    caller.submit(() -> drawn.invoke(wait, noting(ran, draws))).get(10, TimeUnit.SECONDS);
                    assertNotNull(ran.get(), "ran by the time invoke returned, wait " + wait);
                    assertEquals("tavik-test-caller", ran.get().thread());
                    assertTrue(ran.get().current(), "no context current for the task");
                }

                rest.end(drawn, animator);
                int before = draws.get();
                waitUntil(() -> draws.get() > before, "the animator draws again");
                AtomicReference<Ran> again = new AtomicReference<>();
                caller.submit(() -> drawn.invoke(true, noting(again, draws))).get(10, TimeUnit.SECONDS);
                assertEquals(animator.thread().getName(), again.get().thread());
                assertNull(animator.failure());
            } finally {
                caller.shutdownNow();
                animator.stop();
            }
        }
    }

    @ParameterizedTest
    @EnumSource(Drawn.Kind.class)
    void aTaskThrowingOnTheAnimatorsThreadEndsItAndTellsTheWaiter(Drawn.Kind kind)
            throws Exception {
        AtomicInteger draws = new AtomicInteger();
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(70, 30)) {
            drawn.add(counting(draws));
            Animator animator = drawn.animator();
            List<Throwable> handled = new ArrayList<>();
            animator.setUncaughtExceptionHandler((t, e) -> handled.add(e));
            animator.start();
            try {
                waitUntil(() -> draws.get() > 0, "the animator draws");
                IllegalStateException thrown = new IllegalStateException("a task's failure");
                IllegalStateException told = assertThrows(IllegalStateException.class,
                        () -> drawn.invoke(true, () -> {
                            throw thrown;
                        }));
                assertEquals("the task threw", told.getMessage());
                assertSame(thrown, told.getCause());
                waitUntil(() -> !animator.isRunning(), "the animator ends");
                assertSame(thrown, animator.failure());
                assertEquals(List.of(thrown), handled);
            } finally {
                animator.stop();
            }
        }
    }

    @org.junit.jupiter.api.Test
    void aTaskPendingWhenTheContextGoesIsDroppedAndItsWaiterTold() throws Exception {
        AtomicInteger draws = new AtomicInteger();
        try (Drawn drawn = Drawn.Kind.CANVAS.make(PixelFormat.DEFAULT).show(40, 60)) {
            drawn.add(counting(draws));
            Animator animator = drawn.animator();
            animator.start();
            try {
                waitUntil(() -> draws.get() > 0, "the animator draws");
                AtomicInteger ran = new AtomicInteger();
                AtomicReference<Throwable> told = new AtomicReference<>();
                Thread waiter = new Thread(() -> {
                    try {
                        drawn.invoke(true, ran::incrementAndGet);
                    } catch (Throwable e) {
                        told.set(e);
                    }
                });
                // The canvas's frames begin under AWT's tree lock: held here, the animator
                // draws none until the canvas is gone, and the task stays pending.
                synchronized (drawn.component.getTreeLock()) {
                    waiter.start();
                    waitUntil(() -> waiter.getState() == Thread.State.WAITING, "the task is pending");
                    drawn.remove();
                }
                waiter.join(Shown.TIMEOUT_MS);
                assertFalse(waiter.isAlive(), "the waiter was not told");
                assertEquals(0, ran.get());
                assertEquals("the canvas's context went before the task ran", told.get().getMessage());
                // The animator waits for the canvas to come back rather than ending.
                assertTrue(animator.isRunning(), "the animator still runs");
            } finally {
                animator.stop();
            }
        }
    }

    /**
     * The viewport a listener found in each resized and the draw after it, and what it leaves
     * behind after draw.
     */
    static class Viewports implements GLEventListener {
        final List<String> seen = new ArrayList<>();
        private boolean resizedLast;

        private void note(String what) {
            int[] v = new int[4];
            OpenGL.glGetIntegerv(OpenGL.GL_VIEWPORT, v, 0);
            seen.add(what + " " + Arrays.toString(v));
        }

        @Override
        public void init() {
            OpenGL.glViewport(3, 5, 7, 9);
        }

        @Override
        public void resized(int width, int height) {
            note("resized");
            resizedLast = true;
        }

        @Override
        public void draw(int width, int height) {
            if (resizedLast) note("draw");
            resizedLast = false;
            OpenGL.glViewport(1, 2, 11, 13);   // what a resize must set again
        }
    }

    static Stream<Arguments> viewports() {
        List<Arguments> rows = new ArrayList<>();
        for (Drawn.Kind kind : Drawn.Kind.values()) {
            rows.add(Arguments.of(kind, true, List.of("resized [0, 0, 110, 50]",
                    "draw [0, 0, 110, 50]", "resized [0, 0, 140, 75]", "draw [0, 0, 140, 75]")));
            rows.add(Arguments.of(kind, false, List.of("resized [3, 5, 7, 9]",
                    "draw [3, 5, 7, 9]", "resized [1, 2, 11, 13]", "draw [1, 2, 11, 13]")));
        }
        return rows.stream();
    }

    @ParameterizedTest(name = "{0}, automatic viewport {1}")
    @MethodSource("viewports")
    void theViewportIsTheFramebufferInResizedAndDrawAtEachSize(Drawn.Kind kind,
            boolean automatic, List<String> expected) throws Exception {
        Viewports listener = new Viewports();
        try (Drawn drawn = kind.make(PixelFormat.DEFAULT).show(110, 50)) {
            Consumer<Runnable> step = work -> {
                try {
                    onEdt(() -> {
                        work.run();
                        drawn.display();
                        return null;
                    });
                } catch (Exception e) {
                    throw new IllegalStateException(e);
                }
            };
            step.accept(() -> {
                drawn.setAutoViewport(automatic);
                drawn.add(listener);
            });
            step.accept(() -> drawn.resize(140, 75));
            assertEquals(expected, listener.seen);
        }
    }
}
