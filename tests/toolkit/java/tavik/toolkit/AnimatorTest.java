package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.Dimension;
import java.awt.event.WindowEvent;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import tavik.OpenGL;
import tavik.awt.Animator;
import tavik.awt.FrameStatistics;

/** An Animator drawing a GLCanvas in a real frame: its ending, resizes, and failures. */
class AnimatorTest {
    /**
     * The ways a canvas's window goes away while it is animated (the canvas taken out of it
     * is not one: see AnimatorLifeTest).
     */
    enum Ending {
        WINDOW_CLOSING {
            @Override
            void apply(Shown shown) {
                // The frame is not disposed: the closing event alone ends the animator.
                shown.frame.dispatchEvent(new WindowEvent(shown.frame, WindowEvent.WINDOW_CLOSING));
            }
        },
        FRAME_DISPOSED {
            @Override
            void apply(Shown shown) {
                shown.frame.dispose();
            }
        };

        abstract void apply(Shown shown);
    }

    @ParameterizedTest
    @EnumSource(Ending.class)
    void theAnimatorStopsWhenItsWindowGoes(Ending ending) throws Exception {
        try (Shown shown = new Shown(120, 90)) {
            Recorder recorder = new Recorder();
            shown.canvas.setGLEventListener(recorder);
            Animator animator = new Animator(shown.canvas);
            assertTrue(animator.thread().isDaemon());
            animator.start();
            Shown.waitUntil(() -> animator.statistics().frames() >= 5, "frames are drawn");
            Shown.onEdt(() -> {
                ending.apply(shown);
                return null;
            });
            Shown.waitUntil(() -> !animator.isRunning(), "the animator stops");
            assertNull(animator.failure());
            assertEquals(Animator.State.DISPOSED, animator.state());
            animator.stop();   // nothing: the thread has ended
            assertEquals(Animator.State.DISPOSED, animator.state());
            for (Recorder.Call c : recorder.calls()) {
                if (c.what().equals("draw")) assertEquals(OpenGL.GL_NO_ERROR, c.error(), c.toString());
            }
        }
    }

    @Test
    void everyFrameOfTwentyResizesHasTheComponentsSize() throws Exception {
        try (Shown shown = new Shown(100, 80)) {
            Recorder recorder = new Recorder();
            shown.canvas.setGLEventListener(recorder);
            Animator animator = new Animator(shown.canvas);
            List<Throwable> uncaught = new ArrayList<>();
            animator.setUncaughtExceptionHandler((t, e) -> {
                synchronized (uncaught) {
                    uncaught.add(e);
                }
            });
            Set<Dimension> sizes = new HashSet<>();
            sizes.add(new Dimension(100, 80));
            animator.start();
            for (int i = 0; i < 20; i++) {
                Dimension size = shown.resize(100 + 37 * i % 300, 80 + 53 * i % 200);
                sizes.add(size);
                recorder.clear();
                Shown.waitUntil(() -> recorder.calls().stream().anyMatch(c -> c.what().equals("draw")
                        && c.width() == size.width && c.height() == size.height),
                        "a frame of " + size);
                assertTrue(animator.isRunning(), () -> "the animator ended: " + animator.failure());
            }
            animator.stop();
            assertFalse(animator.isRunning());
            assertNull(animator.failure());
            synchronized (uncaught) {
                assertEquals(List.of(), uncaught);
            }
            // Every frame since the last resize has the last size; each frame's viewport and
            // GL's drawable are its size, and GL saw no error.
            List<Recorder.Call> calls = recorder.calls();
            for (Recorder.Call c : calls) {
                if (!c.what().equals("draw")) continue;
                assertTrue(sizes.contains(new Dimension(c.width(), c.height())), c.toString());
                assertEquals(List.of(0, 0, c.width(), c.height()),
                        List.of(c.viewport()[0], c.viewport()[1], c.viewport()[2], c.viewport()[3]));
                assertEquals(OpenGL.GL_NO_ERROR, c.error(), c.toString());
                assertEquals(Recorder.COLOUR, c.centre(), c.toString());
                assertTrue(c.fits(), () -> "GL's drawable is not the size told at " + c);
            }
            FrameStatistics stats = animator.statistics();
            assertTrue(stats.frames() >= 20, stats.toString());
            assertTrue(stats.p50Nanos() <= stats.p95Nanos() && stats.p95Nanos() <= stats.maxNanos(),
                    stats.toString());
        }
    }

    @Test
    void anExceptionInDrawEndsTheAnimatorAndIsReported() throws Exception {
        try (Shown shown = new Shown(120, 90)) {
            RuntimeException thrown = new IllegalArgumentException("draw failed");
            shown.canvas.setGLEventListener(new Recorder() {
                int frames;

                @Override
                public void draw(int width, int height) {
                    super.draw(width, height);
                    if (Thread.currentThread().getName().startsWith("tavik-animator")
                            && ++frames == 3) {
                        throw thrown;
                    }
                }
            });
            Animator animator = new Animator(shown.canvas);
            CompletableFuture<Throwable> handled = new CompletableFuture<>();
            animator.setUncaughtExceptionHandler((t, e) -> handled.complete(e));
            animator.start();
            assertSame(thrown, handled.get(Shown.TIMEOUT_MS, TimeUnit.MILLISECONDS));
            Shown.waitUntil(() -> !animator.isRunning(), "the animator stops");
            assertSame(thrown, animator.failure());
            assertEquals(Animator.State.FAILED, animator.state());
            // The canvas is still usable: its context was not left current on the animator.
            shown.canvas.display();
        }
    }

    /**
     * At a target rate, a frame that takes far longer than a period does not make the loop
     * rush through the frames it missed: after the frame that starts again at once, the
     * frames keep their period.
     */
    @Test
    void aPacedLoopThatFallsBehindDoesNotRushToCatchUp() throws Exception {
        long period = 25_000_000L;   // 40 frames per second
        List<Long> starts = new ArrayList<>();
        try (Shown shown = new Shown(110, 70)) {
            shown.canvas.setGLEventListener((width, height) -> {
                if (!Thread.currentThread().getName().startsWith("tavik-animator")) return;
                int frame;
                synchronized (starts) {
                    starts.add(System.nanoTime());
                    frame = starts.size();
                }
                if (frame == 4) {
                    try {
                        Thread.sleep(320);   // about 13 periods behind
                    } catch (InterruptedException e) {
                        Thread.currentThread().interrupt();
                    }
                }
            });
            Animator animator = new Animator(shown.canvas);
            animator.setTargetRate(1e9 / period);
            animator.start();
            Shown.waitUntil(() -> {
                synchronized (starts) {
                    return starts.size() >= 12;
                }
            }, "frames after the slow one");
            animator.stop();
            assertNull(animator.failure());
        }
        synchronized (starts) {
            // The frame after the slow one starts at once, and the k-th after it k periods
            // later at the soonest: frame n is due n periods after a start, and a busy machine
            // only makes frames late.
            List<Long> since = new ArrayList<>();
            for (int k = 1; k <= 7; k++) since.add((starts.get(4 + k) - starts.get(4)) / 1_000_000);
            for (int k = 1; k <= 7; k++) {
                assertTrue(since.get(k - 1) >= (k * period - period / 2) / 1_000_000,
                        "ms from the frame after the slow one to each of the next " + since);
            }
        }
    }
}
