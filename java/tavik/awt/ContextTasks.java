package tavik.awt;

import java.util.ArrayDeque;
import java.util.Deque;
import java.util.concurrent.CountDownLatch;
import tavik.OpenGL;

/**
 * The tasks given to a component's {@code invoke}, and the threads they may run on: the one
 * inside a call of the component now (which runs a task at once), and the animator's that
 * draws the component (which runs them after the listeners' next draw). Not synchronized:
 * the component calls it under its own lock, except {@link Pending#await}.
 */
final class ContextTasks {
    /** A task waiting for a frame, and what became of it. */
    static final class Pending {
        final Runnable task;
        private final CountDownLatch done;
        private volatile Throwable failure;
        private volatile String dropped;

        Pending(Runnable task, boolean wait) {
            this.task = task;
            this.done = wait ? new CountDownLatch(1) : null;
        }

        /**
         * Waits until the task has run (or was dropped). An interrupt ends the wait early,
         * with the thread's interrupt status set; the task stays pending.
         *
         * @throws IllegalStateException if the task threw or was dropped
         */
        void await() {
            try {
                done.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            if (failure != null) throw new IllegalStateException("the task threw", failure);
            if (dropped != null) throw new IllegalStateException(dropped);
        }

        private void finish() {
            if (done != null) done.countDown();
        }
    }

    private final Deque<Pending> queue = new ArrayDeque<>();
    /** The animator's thread drawing the component; null when none does. */
    private Thread animator;
    /** The thread inside a call of the component, with the context current; null for none. */
    private Thread inside;

    /** The context was made current on this thread for a call of the component. */
    void enter() {
        inside = Thread.currentThread();
    }

    /** The call is over: the context is about to leave the thread. */
    void leave() {
        inside = null;
    }

    /** An animator's thread draws the component's frames from now on. */
    void animatedBy(Thread thread) {
        animator = thread;
    }

    /**
     * Runs {@code task} at once on the calling thread when it is inside a call of the
     * component, or when no animator draws it (making {@code gl} current for the task, and
     * {@code bind} binding the component's framebuffer); otherwise keeps it for the
     * animator's next frame.
     *
     * @param gl the component's context; null when it has none
     * @param why why the component has no context
     * @return what to wait on; null when the task has run or need not be waited for
     * @throws NullPointerException if the task is null
     * @throws IllegalStateException if there is no context ({@code why}), or it cannot be made
     *     current here
     */
    Pending invoke(OpenGL gl, String why, String what, Runnable bind, boolean wait,
            Runnable task) {
        if (task == null) throw new NullPointerException("task");
        if (gl == null) throw new IllegalStateException(why);
        Thread caller = Thread.currentThread();
        if (inside == caller) {
            task.run();
            return null;
        }
        if (animator == null || animator == caller) {
            runCurrent(gl, what, bind, task);
            return null;
        }
        Pending pending = new Pending(task, wait);
        queue.add(pending);
        return wait ? pending : null;
    }

    /** Runs `work` with `gl` current on the calling thread, as inside a call of the component. */
    private void runCurrent(OpenGL gl, String what, Runnable bind, Runnable work) {
        if (!runIfCurrent(gl, bind, work)) {
            throw new IllegalStateException("the " + what + "'s context cannot be made current");
        }
    }

    /** Runs `work` as runCurrent does; false, with nothing run, when gl cannot be made current. */
    private boolean runIfCurrent(OpenGL gl, Runnable bind, Runnable work) {
        if (!gl.attachPeer()) return false;
        enter();
        try {
            bind.run();
            work.run();
        } finally {
            leave();
            gl.detachPeer();
        }
        return true;
    }

    /**
     * Runs the tasks pending, in order, with the context current. A task that throws ends the
     * run: its waiter is told, the tasks after it stay pending, and the exception goes on to
     * the caller.
     */
    void runPending() {
        for (Pending pending; (pending = queue.poll()) != null; ) {
            try {
                pending.task.run();
            } catch (RuntimeException | Error e) {
                pending.failure = e;
                throw e;
            } finally {
                pending.finish();
            }
        }
    }

    /** Runs the tasks pending outside a frame, making `gl` current for them as invoke does. */
    void runPendingNow(OpenGL gl, String what, Runnable bind) {
        if (!queue.isEmpty()) runCurrent(gl, what, bind, this::runPending);
    }

    /**
     * The animator draws the component no frames for now (it is paused, or the component is
     * not showing): tasks run at once from now on, and those pending run now on the calling
     * thread (the animator's), as after a frame's draw: one that throws ends the run there,
     * and the exception goes on to the animator. Where the context cannot be made current
     * here, they wait for the component's next frame.
     */
    void animationRested(OpenGL gl, Runnable bind) {
        animator = null;
        if (gl != null && !queue.isEmpty()) runIfCurrent(gl, bind, this::runPending);
    }

    /**
     * No animator draws the component any more: tasks run at once from now on, and those
     * pending run now on the calling thread (the animator's, at its end), each exception
     * going to the thread's uncaught-exception handler. Where the context cannot be made
     * current (or there is none) they are dropped.
     */
    void animationEnded(OpenGL gl, String what, Runnable bind) {
        animator = null;
        if (queue.isEmpty()) return;
        if (gl == null) {
            drop("the " + what + " has no context");
            return;
        }
        Thread thread = Thread.currentThread();
        try {
            runCurrent(gl, what, bind, () -> {
                while (!queue.isEmpty()) {
                    try {
                        runPending();
                    } catch (RuntimeException | Error e) {
                        thread.getUncaughtExceptionHandler().uncaughtException(thread, e);
                    }
                }
            });
        } catch (IllegalStateException e) {
            drop(e.getMessage());
        }
    }

    /** Drops every pending task: none of them runs, and their waiters are told why. */
    void drop(String why) {
        for (Pending pending; (pending = queue.poll()) != null; ) {
            pending.dropped = why;
            pending.finish();
        }
    }
}
