package tavik.toolkit;

import java.awt.EventQueue;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.util.concurrent.Callable;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.BooleanSupplier;
import java.util.function.Consumer;
import tavik.awt.GLCanvas;

/** A shown frame holding one GLCanvas, and the waiting the tests do on AWT. */
final class Shown implements AutoCloseable {
    /** Generous: the tests share two busy cores. */
    static final long TIMEOUT_MS = 30_000;

    final Frame frame = new Frame("tavik toolkit test");
    final GLCanvas canvas = new GLCanvas();

    Shown(int width, int height) throws Exception {
        this(width, height, canvas -> {});
    }

    /** The same, with `before` done to the canvas before it is added and shown. */
    Shown(int width, int height, Consumer<GLCanvas> before) throws Exception {
        onEdt(() -> {
            before.accept(canvas);
            frame.setLayout(new FlowLayout(FlowLayout.LEFT, 0, 0));
            canvas.setSize(width, height);
            frame.add(canvas);
            frame.setLocation(0, 0);
            frame.pack();
            frame.setVisible(true);
            return null;
        });
        waitUntil(canvas::isShowing, "the canvas shows");
    }

    /** Sets the canvas's size and lays the frame out again; returns the size it got. */
    java.awt.Dimension resize(int width, int height) throws Exception {
        return onEdt(() -> {
            canvas.setSize(width, height);
            frame.pack();
            return canvas.getSize();
        });
    }

    @Override
    public void close() {
        try {
            onEdt(() -> {
                frame.dispose();
                return null;
            });
        } catch (RuntimeException e) {
            throw e;
        } catch (Exception e) {
            throw new IllegalStateException("disposing the frame", e);
        }
    }

    static <T> T onEdt(Callable<T> work) throws Exception {
        AtomicReference<T> result = new AtomicReference<>();
        AtomicReference<Exception> failure = new AtomicReference<>();
        EventQueue.invokeAndWait(() -> {
            try {
                result.set(work.call());
            } catch (Exception e) {
                failure.set(e);
            }
        });
        if (failure.get() != null) throw failure.get();
        return result.get();
    }

    /** Waits (up to TIMEOUT_MS) until the condition holds; fails naming it otherwise. */
    static void waitUntil(BooleanSupplier condition, String what) throws InterruptedException {
        long end = System.nanoTime() + TIMEOUT_MS * 1_000_000;
        while (!condition.getAsBoolean()) {
            if (System.nanoTime() > end) throw new AssertionError("timed out waiting until " + what);
            Thread.sleep(5);
        }
    }
}
