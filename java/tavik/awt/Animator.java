package tavik.awt;

import java.awt.Component;
import java.awt.Window;
import java.awt.event.HierarchyEvent;
import java.awt.event.HierarchyListener;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.lang.System.Logger.Level;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.locks.LockSupport;

/**
 * Draws {@link GLCanvas}es and {@link GLPanel}s continuously on a thread of its own, one
 * round after another: in each round every component it drives that is showing and has a
 * context is drawn once, in the order they were added (as {@code display} draws them; a
 * panel's frames are shown by the repaints they ask for).
 *
 * <p><b>Components.</b> {@link #add} and {@link #remove} change the components at any time,
 * from any thread (a listener's {@code draw} included). A component not showing (not yet
 * shown, hidden with {@code setVisible(false)}, taken out of its container) or without a
 * context gets no frames, and is drawn again once it shows with a context: an animator may be
 * started before its components are displayable, and goes on animating a component removed
 * and added again or moved to another window. A component is drawn by one running animator
 * at a time: {@link #add} of a component that another running animator drives, and
 * {@link #start} of an animator holding one, throw {@link IllegalStateException}.
 *
 * <p><b>Pace.</b> Without a target rate the rounds follow each other as fast as the buffers
 * swap: paced by a canvas's swap interval where the driver honours it (on Xvfb it does not,
 * and the loop runs flat out). With a target rate ({@link #setTargetRate}) the loop paces
 * itself, whatever the swap interval does: round {@code n} starts at the start plus
 * {@code n} periods, so sleeping does not add up to drift; a loop that falls more than a
 * period behind starts counting again from the late round instead of rushing to catch up.
 * With nothing to draw the loop looks again every 10 ms.
 *
 * <p><b>End.</b> The thread is a daemon and never holds the JVM at exit. It ends when
 * {@link #stop} is called, or its thread is interrupted ({@link State#STOPPED}); when the window holding each of its
 * components is closing or closed while it holds it ({@link State#DISPOSED}; a component
 * taken out of its window first does not count as gone, and an animator without components
 * waits for some); and when a frame throws ({@link State#FAILED}). An exception of a frame
 * (the listener's, or {@code IllegalStateException} from {@code display}) is kept for
 * {@link #failure} and goes on to the thread's uncaught-exception handler: the one given to
 * {@link #setUncaughtExceptionHandler}, else the JVM's default, which prints it. Every end is
 * told to the {@link System.Logger} {@code tavik}: a stop at {@code DEBUG}, the windows'
 * going at {@code INFO}, a failure at {@code WARNING}. {@link #state} says which end it was.
 *
 * <p>An animator that has ended starts again with {@link #start}, with its components, target
 * rate and statistics; {@link #pause} and {@link #resume} hold and go on with the frames
 * while it runs.
 */
public final class Animator {
    /** Where an animator is in its life, and how its last run ended. */
    public enum State {
        /** Never started. */
        NEW("not started"),
        /** Drawing. */
        RUNNING("running"),
        /** Running, drawing nothing until {@link #resume}. */
        PAUSED("paused"),
        /** Ended by {@link #stop}. */
        STOPPED("stopped"),
        /** Ended as the windows of all its components closed or were disposed. */
        DISPOSED("ended: the windows of its components closed"),
        /** Ended by an exception of a frame ({@link #failure}). */
        FAILED("ended by an exception of a frame");

        private final String words;

        State(String words) {
            this.words = words;
        }

        /** Whether the animator's thread goes on in this state. */
        boolean live() {
            return this == RUNNING || this == PAUSED;
        }
    }

    private static final System.Logger LOG = System.getLogger("tavik");
    private static final AtomicInteger NUMBER = new AtomicInteger();
    /** The frame times kept for {@link #statistics}. */
    private static final int WINDOW = 240;
    /** How long the loop waits between looks at components with nothing to draw. */
    private static final long IDLE_MILLIS = 10;
    /** The running animator of each component that one drives. Guarded by itself. */
    private static final Map<Component, Animator> LIVE = new HashMap<>();

    /** One frame of a component. */
    @FunctionalInterface
    private interface Frames {
        FrameOutcome frame();
    }

    // Guarded by this.
    private final List<Driven> driven = new ArrayList<>();
    private State state = State.NEW;
    private Thread thread;
    private Thread.UncaughtExceptionHandler handler;
    private boolean paused;
    private Throwable failure;

    /** The name of the thread, read without the lock (another animator's claim names it). */
    private volatile String name;
    private volatile boolean stopping;
    private volatile double targetRate;

    private final Object statsLock = new Object();
    private final long[] times = new long[WINDOW];
    private int timesCount;
    private int timesNext;
    private long frameCount;

    /** An animator of no components yet, not started: {@link #add} gives it some. */
    public Animator() {
        thread = newThread();
    }

    /**
     * An animator of {@code canvas}, not started.
     *
     * @param canvas the canvas to draw
     */
    public Animator(GLCanvas canvas) {
        this();
        add(canvas);
    }

    /**
     * An animator of {@code panel}, not started. Each frame is drawn and read back on the
     * animator's thread; the panel shows it at its next paint.
     *
     * @param panel the panel to draw
     */
    public Animator(GLPanel panel) {
        this();
        add(panel);
    }

    /**
     * Adds a canvas to draw, after the components added before it; nothing when it is here
     * already.
     *
     * @param canvas the canvas
     * @throws IllegalStateException if another running animator draws the canvas (while this
     *     one runs)
     */
    public void add(GLCanvas canvas) {
        if (canvas == null) throw new NullPointerException("canvas");
        add(new Driven(canvas, canvas::animatedFrame, canvas::animationRested,
                canvas::animationEnded));
    }

    /**
     * Adds a panel to draw, after the components added before it; nothing when it is here
     * already. Each frame is drawn and read back on the animator's thread.
     *
     * @param panel the panel
     * @throws IllegalStateException if another running animator draws the panel (while this
     *     one runs)
     */
    public void add(GLPanel panel) {
        if (panel == null) throw new NullPointerException("panel");
        add(new Driven(panel, panel::animatedFrame, panel::animationRested,
                panel::animationEnded));
    }

    private void add(Driven added) {
        boolean live;
        synchronized (this) {
            if (find(added.component) != null) return;
            live = state.live();
            if (live) claim(List.of(added));
            driven.add(added);
        }
        if (live) added.watch();
    }

    /**
     * Takes a component away; it is drawn no more once a frame of it that is being drawn
     * ends (when this returns, unless called from the animator's thread). Nothing when it is
     * not here.
     *
     * @param component the canvas or panel
     */
    public void remove(Component component) {
        Driven removed;
        boolean live;
        synchronized (this) {
            removed = find(component);
            if (removed == null) return;
            driven.remove(removed);
            live = state.live();
            if (live) release(List.of(removed));
        }
        synchronized (removed.drawing) {
            removed.removed = true;
        }
        removed.unwatch();
        if (live) removed.ended.run();
    }

    /**
     * The components drawn, in the order they are drawn in.
     *
     * @return the canvases and panels added and not removed
     */
    public synchronized List<Component> components() {
        List<Component> all = new ArrayList<>(driven.size());
        for (Driven d : driven) all.add(d.component);
        return all;
    }

    /**
     * Sets the handler of an exception that ends the animator, for this run (when called
     * before {@link #start}) and the next ones.
     *
     * @param handler the handler, or null for the JVM's default
     */
    public synchronized void setUncaughtExceptionHandler(Thread.UncaughtExceptionHandler handler) {
        this.handler = handler;
        if (!thread.isAlive()) thread.setUncaughtExceptionHandler(handler);
    }

    /**
     * Sets the rate the loop paces the rounds to; taken from the next round on.
     *
     * @param framesPerSecond rounds per second; 0 (or less) for no pacing of the loop's own
     * @throws IllegalArgumentException if the rate is not a number or infinite
     */
    public void setTargetRate(double framesPerSecond) {
        if (Double.isNaN(framesPerSecond) || Double.isInfinite(framesPerSecond)) {
            throw new IllegalArgumentException("rate " + framesPerSecond);
        }
        targetRate = Math.max(0, framesPerSecond);
    }

    /**
     * The rate set with {@link #setTargetRate}.
     *
     * @return frames per second, 0 for none
     */
    public double getTargetRate() {
        return targetRate;
    }

    /**
     * Starts a thread that draws, unless one runs already (then nothing); an animator that has
     * ended, or is ending after {@link #stop} from its own thread, starts again (after the old
     * thread ends, waiting for it).
     *
     * @throws IllegalStateException if another running animator draws one of the components,
     *     or when called from the animator's own thread after {@link #stop}, which the thread
     *     cannot wait for
     */
    public void start() {
        Thread old;
        synchronized (this) {
            if (state.live() && !stopping) return;
            old = thread;
        }
        if (old.isAlive()) {
            if (old == Thread.currentThread()) {
                throw new IllegalStateException("start from the animator's own thread as it stops");
            }
            joinUninterruptibly(old);
        }
        synchronized (this) {
            if (state.live() && !stopping) return;   // another thread started it meanwhile
            claim(driven);
            if (old.getState() != Thread.State.NEW) thread = newThread();
            stopping = false;
            paused = false;
            failure = null;
            state = State.RUNNING;
            thread.start();
        }
    }

    /**
     * Ends the animator and waits for its thread to end; from the animator's own thread (a
     * listener's {@code draw}) it only asks it to end after the frame. Nothing when it is not
     * running. An interrupt of the waiting thread ends the wait early, with the thread's
     * interrupt status set.
     */
    public void stop() {
        Thread running;
        synchronized (this) {
            if (!state.live()) return;
            stopping = true;
            notifyAll();
            running = thread;
        }
        if (Thread.currentThread() == running) return;
        try {
            running.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * Holds the frames after the one being drawn until {@link #resume}; nothing when paused
     * already. The thread goes on (and ends as a running one does).
     *
     * @throws IllegalStateException if the animator is not running
     */
    public synchronized void pause() {
        requireLive("pause");
        paused = true;
        state = State.PAUSED;
    }

    /**
     * Goes on with the frames after {@link #pause}; nothing when not paused.
     *
     * @throws IllegalStateException if the animator is not running
     */
    public synchronized void resume() {
        requireLive("resume");
        paused = false;
        state = State.RUNNING;
        notifyAll();
    }

    private void requireLive(String what) {
        if (!state.live() || stopping) {
            throw new IllegalStateException("cannot " + what + " an animator that is "
                    + (state.live() ? "stopping" : state.words));
        }
    }

    /**
     * Where the animator is: new, running, paused, or how its last run ended.
     *
     * @return the state now
     */
    public synchronized State state() {
        return state;
    }

    /**
     * Whether the animator's thread is running.
     *
     * @return true from {@link #start} until the thread ends (paused too)
     */
    public synchronized boolean isRunning() {
        return thread.isAlive();
    }

    /**
     * The thread that draws.
     *
     * @return the animator's thread of this run, or of the next before it starts (a daemon
     *     named {@code tavik-animator-}<i>n</i>)
     */
    public synchronized Thread thread() {
        return thread;
    }

    /**
     * The exception that ended the animator's last run.
     *
     * @return the exception a frame threw, or null when none did
     */
    public synchronized Throwable failure() {
        return failure;
    }

    /**
     * The frame statistics: the rounds drawn (a round with at least one frame), and the times
     * between the ends of the most recent ones (up to 240), since the first start or the last
     * {@link #resetStatistics}. Time paused or with nothing to draw is no round's time.
     *
     * @return the statistics now
     */
    public FrameStatistics statistics() {
        synchronized (statsLock) {
            return FrameStatistics.of(frameCount, times.clone(), timesCount);
        }
    }

    /** Forgets the rounds counted and their times: {@link #statistics} starts again from 0. */
    public void resetStatistics() {
        synchronized (statsLock) {
            frameCount = 0;
            timesCount = 0;
            timesNext = 0;
        }
    }

    @Override
    public String toString() {
        return "animator " + name;
    }

    private Thread newThread() {
        Thread made = new Thread(this::run, "tavik-animator-" + NUMBER.incrementAndGet());
        made.setDaemon(true);
        made.setUncaughtExceptionHandler(handler);
        name = made.getName();
        return made;
    }

    private void run() {
        State end = State.STOPPED;
        Throwable thrown = null;
        // The watches are set and taken down without this animator's lock: AWT calls them
        // with its tree lock held.
        for (Driven d : snapshot()) d.watch();
        try {
            end = loop();
        } catch (RuntimeException | Error e) {
            end = State.FAILED;
            thrown = e;
            throw e;
        } finally {
            finish(end, thrown);
        }
    }

    /** Ends a run: the components let go, the end kept and told. */
    private void finish(State end, Throwable thrown) {
        for (Driven d : snapshot()) d.unwatch();
        synchronized (this) {
            state = end;
            failure = thrown;
            paused = false;
            release(driven);
            for (Driven d : driven) d.ended.run();
        }
        switch (end) {
            case STOPPED -> LOG.log(Level.DEBUG, this + " stopped");
            case FAILED -> LOG.log(Level.WARNING, this + " " + end.words + ": " + thrown);
            default -> LOG.log(Level.INFO, this + " " + end.words);
        }
    }

    /** Draws rounds until the animator ends; returns how it ended. */
    private State loop() {
        long lastEnd = 0;
        double rate = -1;
        long period = 0;
        long deadline = 0;
        boolean resting = false;   // whether the components were told of the pause
        while (true) {
            List<Driven> round;
            boolean rest = false;
            synchronized (this) {
                while (true) {
                    if (stopping) return State.STOPPED;
                    if (allGone()) return State.DISPOSED;
                    if (!paused) {
                        resting = false;
                        break;
                    }
                    if (!resting) {
                        rest = resting = true;
                        break;
                    }
                    waitHere(0);
                    lastEnd = 0;   // the time paused is no frame's
                    rate = -1;     // pace again from the first frame after
                }
                round = List.copyOf(driven);
            }
            if (rest) {
                for (Driven d : round) d.rest();
                continue;
            }
            boolean drew = false;
            for (Driven d : round) drew |= d.frame();
            long end = System.nanoTime();
            if (!drew) {
                synchronized (this) {
                    if (!stopping && !paused) waitHere(IDLE_MILLIS);
                }
                lastEnd = 0;
                continue;
            }
            record(lastEnd == 0 ? -1 : end - lastEnd);
            lastEnd = end;

            double wanted = targetRate;
            if (wanted != rate) {
                rate = wanted;
                period = rate > 0 ? Math.max(1, Math.round(1e9 / rate)) : 0;
                deadline = end;
            }
            if (period == 0) continue;
            deadline += period;
            if (end - deadline > period) {
                deadline = end;   // far behind: start again from here
                continue;
            }
            for (long left; !stopping && (left = deadline - System.nanoTime()) > 0; ) {
                LockSupport.parkNanos(left);
            }
        }
    }
    /** Waits on this animator's monitor (held) for a change, or `millis` when not 0. */
    private void waitHere(long millis) {
        try {
            wait(millis);
        } catch (InterruptedException e) {
            stopping = true;   // an interrupt of the animator's thread stops it
        }
    }

    /** Whether there are components and the windows of all of them are gone. */
    private boolean allGone() {
        if (driven.isEmpty()) return false;
        for (Driven d : driven) {
            if (!d.gone) return false;
        }
        return true;
    }

    private synchronized List<Driven> snapshot() {
        return List.copyOf(driven);
    }

    private Driven find(Component component) {
        for (Driven d : driven) {
            if (d.component == component) return d;
        }
        return null;
    }

    /** Makes this animator the one running animator of `components`, or throws. */
    private void claim(List<Driven> components) {
        synchronized (LIVE) {
            for (Driven d : components) {
                Animator other = LIVE.get(d.component);
                if (other != null && other != this) {
                    throw new IllegalStateException(d.component.getClass().getSimpleName() + " "
                            + d.component.getName() + " is drawn by another running " + other);
                }
            }
            for (Driven d : components) LIVE.put(d.component, this);
        }
    }

    private void release(List<Driven> components) {
        synchronized (LIVE) {
            for (Driven d : components) LIVE.remove(d.component, this);
        }
    }

    /** Counts a round, and its time unless it is negative (the first of a run). */
    private void record(long time) {
        synchronized (statsLock) {
            frameCount++;
            if (time < 0) return;
            times[timesNext] = time;
            timesNext = (timesNext + 1) % WINDOW;
            timesCount = Math.min(WINDOW, timesCount + 1);
        }
    }

    private static void joinUninterruptibly(Thread other) {
        boolean interrupted = false;
        while (other.isAlive()) {
            try {
                other.join();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    private static Window windowOf(Component component) {
        for (Component c = component; c != null; c = c.getParent()) {
            if (c instanceof Window w) return w;
        }
        return null;
    }

    /**
     * A component an animator drives, and the watch over the window that holds it: while the
     * animator runs, it listens to the component's place in the tree and to that window, and
     * counts the component gone when the window is closing or closed while it holds it.
     */
    private final class Driven extends WindowAdapter implements HierarchyListener {
        final Component component;
        final Frames frames;
        /** Told when the animator draws the component no frames for now. */
        final Runnable rested;
        /** Told when the animator is done with the component. */
        final Runnable ended;
        /** Held while a frame of the component is drawn; guards removed and animated. */
        final Object drawing = new Object();
        boolean removed;
        /** Whether the component was given its last frame, so that its tasks wait for the next. */
        boolean animated;
        /** Whether the component's window closed while it held it. */
        volatile boolean gone;
        /** The window listened to; guarded by this. */
        private Window watched;
        private boolean watching;

        Driven(Component component, Frames frames, Runnable rested, Runnable ended) {
            this.component = component;
            this.frames = frames;
            this.rested = rested;
            this.ended = ended;
        }

        /** Draws a frame when the component shows; whether one was drawn. */
        boolean frame() {
            synchronized (drawing) {
                if (removed || gone || !component.isShowing()) {
                    rest();
                    return false;
                }
                animated = true;
                return frames.frame() == FrameOutcome.DRAWN;
            }
        }

        /**
         * The component gets no frames for now (it is not showing, or the animator is paused):
         * its tasks run at once until its next frame, and those pending run now, an exception
         * of one ending the animator as a frame's does.
         */
        void rest() {
            synchronized (drawing) {
                if (!animated) return;
                animated = false;
                rested.run();
            }
        }

        /** Starts listening (again). Called without the animator's lock. */
        void watch() {
            synchronized (this) {
                if (watching) return;
                watching = true;
            }
            component.addHierarchyListener(this);
            synchronized (this) {
                if (watching) follow();   // after the listener, so that no move is missed
            }
        }

        /** Stops listening. Called without the animator's lock. */
        void unwatch() {
            synchronized (this) {
                if (!watching) return;
                watching = false;
                if (watched != null) watched.removeWindowListener(this);
                watched = null;
            }
            component.removeHierarchyListener(this);
        }

        /** Listens to the window that holds the component now. */
        private void follow() {
            Window now = windowOf(component);
            if (now == watched) return;
            if (watched != null) watched.removeWindowListener(this);
            watched = now;
            gone = false;
            if (now != null) now.addWindowListener(this);
        }

        @Override
        public void hierarchyChanged(HierarchyEvent e) {
            if ((e.getChangeFlags() & HierarchyEvent.PARENT_CHANGED) == 0) return;
            synchronized (this) {
                if (watching) follow();
            }
        }

        @Override
        public void windowClosing(WindowEvent e) {
            closed(e.getWindow());
        }

        @Override
        public void windowClosed(WindowEvent e) {
            closed(e.getWindow());
        }

        private void closed(Window window) {
            synchronized (this) {
                if (window != watched || windowOf(component) != window) return;
                gone = true;
            }
            Animator animator = Animator.this;
            synchronized (animator) {
                animator.notifyAll();
            }
        }
    }
}
