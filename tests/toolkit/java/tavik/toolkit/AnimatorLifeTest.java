package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.toolkit.Shown.onEdt;
import static tavik.toolkit.Shown.waitUntil;

import java.awt.Component;
import java.awt.Container;
import java.awt.Dimension;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.Window;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.logging.Handler;
import java.util.logging.Level;
import java.util.logging.LogRecord;
import java.util.logging.Logger;
import javax.swing.JFrame;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import tavik.awt.Animator;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.GLPanel;

/**
 * An Animator through a component's life in real AWT and Swing: started before its component
 * shows, the component moved, removed, hidden, the animator stopped and started, paused,
 * driving several components; how each run ends and what it says; the calls it refuses.
 */
class AnimatorLifeTest {
    /** How long frames must keep away for "no frames" (after they have ceased). */
    private static final long QUIET_MS = 600;

    /** Counts the frames an animator draws of one component, and the order of all of them. */
    static final class Counting implements GLEventListener {
        final String name;
        final List<String> order;
        final AtomicInteger animated = new AtomicInteger();
        final AtomicInteger painted = new AtomicInteger();
        final AtomicInteger inits = new AtomicInteger();

        Counting(String name, List<String> order) {
            this.name = name;
            this.order = order;
        }

        @Override
        public void init() {
            inits.incrementAndGet();
        }

        @Override
        public void draw(int width, int height) {
            if (!Thread.currentThread().getName().startsWith("tavik-animator")) {
                painted.incrementAndGet();
                return;
            }
            animated.incrementAndGet();
            synchronized (order) {
                order.add(name);
            }
        }
    }

    /**
     * Two windows, not shown: an AWT frame holding canvas {@code a} and a Swing frame holding
     * panel {@code p}; canvas {@code b} in neither; the animator made with {@code a} alone.
     */
    static final class Life implements AutoCloseable {
        final List<String> order = new ArrayList<>();
        final Frame one = new Frame("tavik animator one");
        final JFrame two = new JFrame("tavik animator two");
        final GLCanvas a = new GLCanvas();
        final GLCanvas b = new GLCanvas();
        final GLPanel p = new GLPanel();
        final Counting aCounts = new Counting("a", order);
        final Counting bCounts = new Counting("b", order);
        final Counting pCounts = new Counting("p", order);
        final Animator animator;
        /** An animator of nothing yet. */
        final Animator other = new Animator();

        Life() throws Exception {
            a.setName("left");
            a.setGLEventListener(aCounts);
            b.setGLEventListener(bCounts);
            p.setGLEventListener(pCounts);
            onEdt(() -> {
                for (Component c : List.of(a, b, p)) c.setPreferredSize(new Dimension(90, 70));
                one.setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
                one.add(a);
                one.setLocation(0, 0);
                one.pack();
                two.getContentPane().setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
                two.getContentPane().add(p);
                two.setLocation(200, 0);
                two.pack();
                return null;
            });
            animator = new Animator(a);
        }

        void show(Window window) throws Exception {
            onEdt(() -> {
                window.setVisible(true);
                return null;
            });
            waitUntil(window::isShowing, window.getName() + " shows");
        }

        void move(Component c, Container to) throws Exception {
            onEdt(() -> {
                c.getParent().remove(c);
                to.add(c);
                to.validate();
                return null;
            });
        }

        void dispose(Window window) throws Exception {
            onEdt(() -> {
                window.dispose();
                return null;
            });
        }

        void onEvents(Runnable work) throws Exception {
            onEdt(() -> {
                work.run();
                return null;
            });
        }

        /** Shows the window of canvas {@code a}, starts the animator and sees it draw. */
        void animating() throws Exception {
            show(one);
            animator.start();
            grows(aCounts);
        }

        /** Waits until the animator has drawn several more frames of {@code c}. */
        void grows(Counting c) throws InterruptedException {
            int before = c.animated.get();
            try {
                waitUntil(() -> c.animated.get() >= before + 5, "the animator draws " + c.name);
            } catch (AssertionError e) {
                throw new AssertionError(e.getMessage() + " (it is " + animator.state() + ", "
                        + animator.failure() + ")", e);
            }
        }

        /** Waits until the animator's frames of {@code c} cease, then sees none come. */
        void quiet(Counting c) throws InterruptedException {
            int[] last = {-1};
            waitUntil(() -> {
                int now = c.animated.get();
                boolean settled = now == last[0];
                last[0] = now;
                if (!settled) sleep(150);
                return settled;
            }, "the animator's frames of " + c.name + " cease");
            sleep(QUIET_MS);
            assertEquals(last[0], c.animated.get(), "frames of " + c.name + " while it should get none");
        }

        @Override
        public void close() {
            animator.stop();
            other.stop();
            try {
                dispose(one);
                dispose(two);
            } catch (Exception e) {
                throw new IllegalStateException("disposing the frames", e);
            }
        }
    }

    static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** What a component and its animator go through, and what the animator does meanwhile. */
    enum Course {
        START_BEFORE_SHOW {
            @Override
            void run(Life l) throws Exception {
                l.animator.start();
                l.quiet(l.aCounts);
                assertEquals(Animator.State.RUNNING, l.animator.state());
                l.show(l.one);
                l.grows(l.aCounts);
            }
        },
        MOVED_TO_ANOTHER_WINDOW {
            @Override
            void run(Life l) throws Exception {
                l.show(l.two);
                l.animating();
                l.move(l.a, l.two.getContentPane());
                l.grows(l.aCounts);
                // The window it left goes: the canvas is not in it any more.
                l.dispose(l.one);
                l.grows(l.aCounts);
                assertEquals(2, l.aCounts.inits.get(), "a context in each window");
            }
        },
        REMOVED_AND_ADDED_AGAIN {
            @Override
            void run(Life l) throws Exception {
                l.animating();
                l.onEvents(() -> l.one.remove(l.a));
                l.quiet(l.aCounts);
                assertEquals(Animator.State.RUNNING, l.animator.state());
                l.onEvents(() -> {
                    l.one.add(l.a);
                    l.one.validate();
                });
                l.grows(l.aCounts);
            }
        },
        STOPPED_AND_STARTED_AGAIN {
            @Override
            void run(Life l) throws Exception {
                l.animating();
                Thread first = l.animator.thread();
                l.animator.stop();
                assertEquals(Animator.State.STOPPED, l.animator.state());
                l.quiet(l.aCounts);
                l.animator.start();
                assertEquals(Animator.State.RUNNING, l.animator.state());
                l.grows(l.aCounts);
                assertNotSame(first, l.animator.thread());
            }
        },
        PAUSED_AND_RESUMED {
            @Override
            void run(Life l) throws Exception {
                l.animating();
                l.animator.pause();
                assertEquals(Animator.State.PAUSED, l.animator.state());
                l.quiet(l.aCounts);
                assertTrue(l.animator.isRunning());
                long rounds = l.animator.statistics().frames();
                l.animator.resume();
                assertEquals(Animator.State.RUNNING, l.animator.state());
                l.grows(l.aCounts);
                // The time paused is no frame's time.
                assertTrue(l.animator.statistics().maxNanos() < QUIET_MS * 1_000_000L,
                        l.animator.statistics().toString());
                assertTrue(l.animator.statistics().frames() > rounds);
            }
        },
        HIDDEN_AND_SHOWN_AGAIN {
            @Override
            void run(Life l) throws Exception {
                l.animating();
                l.onEvents(() -> l.a.setVisible(false));
                l.quiet(l.aCounts);
                l.onEvents(() -> l.a.setVisible(true));
                l.grows(l.aCounts);
            }
        },
        SEVERAL_COMPONENTS {
            @Override
            void run(Life l) throws Exception {
                l.show(l.one);
                l.show(l.two);
                l.onEvents(() -> {
                    l.one.add(l.b);
                    l.one.pack();
                });
                l.animator.add(l.p);
                l.animator.add(l.b);
                l.animator.add(l.p);   // here already: nothing
                assertEquals(List.of(l.a, l.p, l.b), l.animator.components());
                l.animator.start();
                l.grows(l.aCounts);
                l.grows(l.pCounts);
                l.grows(l.bCounts);
                // Each round draws each of them once, in the order they were added.
                List<String> recent;
                synchronized (l.order) {
                    recent = new ArrayList<>(l.order.subList(l.order.size() - 12, l.order.size()));
                }
                int at = recent.indexOf("a");
                assertEquals(List.of("a", "p", "b", "a", "p", "b"), recent.subList(at, at + 6), recent.toString());

                l.animator.remove(l.p);
                l.quiet(l.pCounts);
                l.grows(l.aCounts);
                l.grows(l.bCounts);
                assertEquals(List.of(l.a, l.b), l.animator.components());
                // Removed, the panel draws its own frames at its repaints again.
                int painted = l.pCounts.painted.get();
                l.onEvents(l.p::repaint);
                waitUntil(() -> l.pCounts.painted.get() > painted, "a repaint draws the panel");
                // Added while it runs, and drawn on when the window of the others goes.
                l.animator.add(l.p);
                l.grows(l.pCounts);
                l.dispose(l.one);
                l.grows(l.pCounts);
            }
        };

        abstract void run(Life l) throws Exception;
    }

    @ParameterizedTest
    @EnumSource(Course.class)
    void theAnimatorFollowsItsComponents(Course course) throws Exception {
        try (Life life = new Life()) {
            course.run(life);
            assertTrue(life.animator.isRunning(), () -> "the animator ended: " + life.animator.state());
            assertEquals(null, life.animator.failure());
        }
    }

    /** How a run ends, and what the animator says of it. */
    enum Ending {
        STOPPED(Animator.State.STOPPED, Level.FINE, " stopped") {
            @Override
            void run(Life l) throws Exception {
                l.animating();
                l.animator.stop();
            }
        },
        EVERY_WINDOW_GONE(Animator.State.DISPOSED, Level.INFO, " ended: the windows of its components closed") {
            @Override
            void run(Life l) throws Exception {
                l.show(l.two);
                l.animating();
                l.animator.add(l.p);
                l.grows(l.pCounts);
                l.dispose(l.two);
                l.grows(l.aCounts);
                assertEquals(Animator.State.RUNNING, l.animator.state());
                l.dispose(l.one);
            }
        },
        DRAW_THREW(Animator.State.FAILED, Level.WARNING,
                " ended by an exception of a frame: java.lang.IllegalArgumentException: draw 3 failed") {
            @Override
            void run(Life l) throws Exception {
                l.a.setGLEventListener((width, height) -> {
                    if (l.aCounts.animated.incrementAndGet() == 3) {
                        throw new IllegalArgumentException("draw 3 failed");
                    }
                });
                l.animator.setUncaughtExceptionHandler((t, e) -> {});
                l.show(l.one);
                l.animator.start();
            }
        };

        final Animator.State state;
        final Level level;
        final String says;

        Ending(Animator.State state, Level level, String says) {
            this.state = state;
            this.level = level;
            this.says = says;
        }

        abstract void run(Life l) throws Exception;
    }

    /** The logger the animators tell their ends to; held here, as the log keeps it weakly. */
    private final Logger log = Logger.getLogger("tavik");
    private final List<LogRecord> records = new ArrayList<>();
    private final Handler recording = new Handler() {
        @Override
        public void publish(LogRecord record) {
            synchronized (records) {
                records.add(record);
            }
        }

        @Override
        public void flush() {}

        @Override
        public void close() {}
    };
    private Level level;

    @BeforeEach
    void recordTheLog() {
        level = log.getLevel();
        log.setLevel(Level.ALL);
        log.addHandler(recording);
    }

    @AfterEach
    void stopRecording() {
        log.removeHandler(recording);
        log.setLevel(level);
    }

    private List<String> logged(Level at) {
        List<String> messages = new ArrayList<>();
        synchronized (records) {
            for (LogRecord r : records) {
                if (r.getLevel().equals(at)) messages.add(r.getMessage());
            }
        }
        return messages;
    }

    @ParameterizedTest
    @EnumSource(Ending.class)
    void aRunEndsForOneReasonAndSaysWhich(Ending ending) throws Exception {
        try (Life life = new Life()) {
            String name = life.animator.thread().getName();
            ending.run(life);
            waitUntil(() -> !life.animator.isRunning(), "the animator ends");
            assertEquals(ending.state, life.animator.state());
            assertEquals(ending == Ending.DRAW_THREW, life.animator.failure() != null);
            waitUntil(() -> logged(ending.level).contains("animator " + name + ending.says),
                    "the end is logged at " + ending.level + ": " + logged(ending.level));
        }
    }

    /** Calls an animator refuses, and the state it is left in. */
    enum Refused {
        ADD_OF_ONE_ANOTHER_RUNNING_ANIMATOR_DRAWS(
                "GLCanvas left is drawn by another running animator tavik-animator-", Animator.State.RUNNING) {
            @Override
            Executable call(Life l) throws Exception {
                l.animating();
                l.other.add(l.b);
                l.other.start();
                return () -> l.other.add(l.a);
            }
        },
        START_WITH_ONE_ANOTHER_RUNNING_ANIMATOR_DRAWS(
                "GLCanvas left is drawn by another running animator tavik-animator-", Animator.State.NEW) {
            @Override
            Executable call(Life l) throws Exception {
                l.other.add(l.a);   // allowed while the other is not running
                l.show(l.one);
                l.animator.start();
                return l.other::start;
            }
        },
        PAUSE_BEFORE_START("cannot pause an animator that is not started", Animator.State.NEW) {
            @Override
            Executable call(Life l) {
                return l.other::pause;
            }
        },
        RESUME_AFTER_STOP("cannot resume an animator that is stopped", Animator.State.STOPPED) {
            @Override
            Executable call(Life l) {
                l.other.add(l.b);
                l.other.start();
                l.other.stop();
                return l.other::resume;
            }
        };

        final String message;
        final Animator.State after;

        Refused(String message, Animator.State after) {
            this.message = message;
            this.after = after;
        }

        abstract Executable call(Life l) throws Exception;
    }

    @ParameterizedTest
    @EnumSource(Refused.class)
    void aCallThatCannotBeIsRefusedNamingWhy(Refused refused) throws Exception {
        try (Life life = new Life()) {
            Executable call = refused.call(life);
            List<Component> before = life.other.components();
            IllegalStateException e = assertThrows(IllegalStateException.class, call);
            assertTrue(e.getMessage().startsWith(refused.message), e.getMessage());
            assertEquals(refused.after, life.other.state());
            assertEquals(before, life.other.components());
            // The animator already drawing the canvas goes on.
            if (life.animator.isRunning()) life.grows(life.aCounts);
        }
    }
}
