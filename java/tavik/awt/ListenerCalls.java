package tavik.awt;

/**
 * The calls a component makes of its {@link GLEventListener}, in the order the listener is
 * promised: {@code init} once for each context, {@code resized} before the first
 * {@code draw} and at each new size, {@code draw}, and {@code dispose} when the context goes,
 * if {@code init} was called for it. Not synchronized: the component calls it under its own
 * lock, with its context current for the listener's calls.
 */
final class ListenerCalls {
    private GLEventListener listener;
    /** Whether init was called for this context. */
    private boolean initialised;
    private int width = -1;
    private int height = -1;

    GLEventListener listener() {
        return listener;
    }

    /** Takes another listener: its init comes first at the next frame. */
    void set(GLEventListener newListener) {
        listener = newListener;
        newContext();
    }

    /** Another context: init and resized come again before the next draw. */
    void newContext() {
        initialised = false;
        width = height = -1;
    }

    /** Whether the listener was initialised for this context, and so is owed its dispose. */
    boolean owesDispose() {
        return initialised && listener != null;
    }

    /** Calls dispose where it is owed; none is owed afterwards, even when it throws. */
    void dispose() {
        boolean owed = owesDispose();
        initialised = false;
        if (owed) listener.dispose();
    }

    /**
     * One frame of a listener that is set: init and resized where they are owed, each followed
     * by {@code after} (the component's own state again), then draw.
     */
    void draw(int newWidth, int newHeight, Runnable after) {
        if (!initialised) {
            listener.init();
            initialised = true;
            after.run();
        }
        if (newWidth != width || newHeight != height) {
            listener.resized(newWidth, newHeight);
            width = newWidth;
            height = newHeight;
            after.run();
        }
        listener.draw(newWidth, newHeight);
    }
}
