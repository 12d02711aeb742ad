package tavik.awt;

import java.awt.Component;
import java.awt.Window;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.locks.LockSupport;

/**
 * Draws a {@link GLCanvas} or a {@link GLPanel} continuously on a thread of its own, one frame
 * after another (as {@code display} draws them; a panel's frames are shown by the repaints
 * they ask for).
 *
 * <p><b>Pace.</b> Without a target rate the frames follow each other as fast as the buffers
 * swap: paced by a canvas's swap interval where the driver honours it (on Xvfb it does not,
 * and the loop runs flat out). With a target rate ({@link #setTargetRate}) the loop paces
 * itself, whatever the swap interval does: frame {@code n} starts at the start plus
 * {@code n} periods, so sleeping does not add up to drift; a loop that falls more than a
 * period behind starts counting again from the late frame instead of rushing to catch up.
 *
 * <p><b>End.</b> The thread is a daemon and never holds the JVM at exit. It ends when
 * {@link #stop} is called, when the component stops being displayable (or has no context),
 * when the window that held the component at {@link #start} is closing or closed, and when a frame
 * throws. An exception of a frame (the listener's, or {@code IllegalStateException} from
 * {@code display}) ends the animator, is kept for {@link #failure}, and goes on to the
 * thread's uncaught-exception handler: the one given to
 * {@link #setUncaughtExceptionHandler}, else the JVM's default, which prints it.
 *
 * <p>An animator runs once: {@link #start} a new one to animate again.
 */
public final class Animator {
    private static final AtomicInteger NUMBER = new AtomicInteger();
    /** The frame times kept for {@link #statistics}. */
    private static final int WINDOW = 240;
    /** How long the loop waits between looks at a component with nothing to draw. */
    private static final long IDLE_NANOS = 10_000_000L;

    /** One frame of the component. */
    @FunctionalInterface
    interface Frames {
        FrameOutcome frame();
    }

    /** Told when the animator's thread is done with its component. */
    private final Runnable ended;

    private final Component component;
    private final Frames frames;
    private final Thread thread;
    private volatile double targetRate;
    private volatile boolean stopping;
    private volatile Throwable failure;
    private boolean started;

    private final Object statsLock = new Object();
    private final long[] times = new long[WINDOW];
    private int timesCount;
    private int timesNext;
    private long frameCount;

    /**
     * An animator of {@code canvas}, not started.
     *
     * @param canvas the canvas to draw
     */
    public Animator(GLCanvas canvas) {
        this(canvas, canvas == null ? null : canvas::animatedFrame,
                canvas == null ? null : canvas::animationEnded, "canvas");
    }

    /**
     * An animator of {@code panel}, not started. Each frame is drawn and read back on the
     * animator's thread; the panel shows it at its next paint.
     *
     * @param panel the panel to draw
     */
    public Animator(GLPanel panel) {
        this(panel, panel == null ? null : panel::animatedFrame,
                panel == null ? null : panel::animationEnded, "panel");
    }

    private Animator(Component component, Frames frames, Runnable ended, String what) {
        if (component == null) throw new NullPointerException(what);
        this.component = component;
        this.frames = frames;
        this.ended = ended;
        thread = new Thread(this::run, "tavik-animator-" + NUMBER.incrementAndGet());
        thread.setDaemon(true);
    }

    /**
     * Sets the handler of an exception that ends the animator; call before {@link #start}.
     *
     * @param handler the handler, or null for the JVM's default
     */
    public void setUncaughtExceptionHandler(Thread.UncaughtExceptionHandler handler) {
        thread.setUncaughtExceptionHandler(handler);
    }

    /**
     * Sets the rate the loop paces the frames to; taken from the next frame on.
     *
     * @param framesPerSecond frames per second; 0 (or less) for no pacing of the loop's own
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
     * Starts the thread.
     *
     * @throws IllegalStateException if this animator has been started before
     */
    public synchronized void start() {
        if (started) throw new IllegalStateException("an animator runs once");
        started = true;
        thread.start();
    }

    /**
     * Ends the animator and waits for its thread to end; from the animator's own thread (a
     * listener's {@code draw}) it only asks it to end after the frame. An interrupt of the
     * waiting thread ends the wait early, with the thread's interrupt status set.
     */
    public void stop() {
        stopping = true;
        if (Thread.currentThread() == thread || !thread.isAlive()) return;
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * Whether the animator's thread is running.
     *
     * @return true from {@link #start} until the thread ends
     */
    public boolean isRunning() {
        return thread.isAlive();
    }

    /**
     * The thread that draws.
     *
     * @return the animator's thread (a daemon named {@code tavik-animator-}<i>n</i>)
     */
    public Thread thread() {
        return thread;
    }

    /**
     * The exception that ended the animator.
     *
     * @return the exception a frame threw, or null when none did
     */
    public Throwable failure() {
        return failure;
    }

    /**
     * The frame statistics: the frames drawn, and the times between the ends of the most
     * recent ones (up to 240).
     *
     * @return the statistics now
     */
    public FrameStatistics statistics() {
        synchronized (statsLock) {
            return FrameStatistics.of(frameCount, times.clone(), timesCount);
        }
    }

    private void run() {
        Window window = windowOf(component);
        WindowAdapter closing = new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                stopping = true;
            }

            @Override
            public void windowClosed(WindowEvent e) {
                stopping = true;
            }
        };
        if (window != null) window.addWindowListener(closing);
        try {
            loop();
        } catch (RuntimeException | Error e) {
            failure = e;
            throw e;
        } finally {
            if (window != null) window.removeWindowListener(closing);
            ended.run();
        }
    }

    private void loop() {
        long lastEnd = 0;
        double rate = 0;
        long period = 0;
        long deadline = 0;
        while (!stopping && component.isDisplayable()) {
            FrameOutcome outcome = frames.frame();
            if (outcome == FrameOutcome.NO_CONTEXT) return;
            long end = System.nanoTime();
            if (outcome == FrameOutcome.IDLE) {
                LockSupport.parkNanos(IDLE_NANOS);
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

    /** Counts a frame, and its time unless it is negative (the first of a run). */
    private void record(long time) {
        synchronized (statsLock) {
            frameCount++;
            if (time < 0) return;
            times[timesNext] = time;
            timesNext = (timesNext + 1) % WINDOW;
            timesCount = Math.min(WINDOW, timesCount + 1);
        }
    }

    private static Window windowOf(Component component) {
        for (Component c = component; c != null; c = c.getParent()) {
            if (c instanceof Window w) return w;
        }
        return null;
    }
}
