package tavik.awt;

import java.util.ArrayList;
import java.util.List;
import tavik.OpenGL;

/**
 * The calls a component makes of its {@link GLEventListener}s, in the order they were added
 * and in the order each is promised: {@code init} once for each context, {@code resized}
 * before its first {@code draw} and at each new size, {@code draw}, and {@code dispose} when
 * the context goes, if {@code init} was called for it. Not synchronized: the component calls
 * it under its own lock, with its context current for the listeners' calls.
 *
 * <p>A frame calls the listeners it had when it began: one added during a call of the frame
 * is first called in the next frame, and one removed is not called again, not even in the
 * rest of the frame.
 */
final class ListenerCalls {
    /** A listener, and what it was told of the context it is in. */
    private static final class Entry {
        final GLEventListener listener;
        /** Whether init was called for this context. */
        boolean initialised;
        int width = -1;
        int height = -1;

        Entry(GLEventListener listener) {
            this.listener = listener;
        }

        void newContext() {
            initialised = false;
            width = height = -1;
        }
    }

    private final List<Entry> entries = new ArrayList<>();
    /** Whether the framebuffer's viewport is set before each resized. */
    private boolean setsViewport = true;

    /** The first listener, or null for none. */
    GLEventListener first() {
        return entries.isEmpty() ? null : entries.get(0).listener;
    }

    boolean isEmpty() {
        return entries.isEmpty();
    }

    /** Takes one listener instead of all (none for null): its init comes at the next frame. */
    void set(GLEventListener listener) {
        entries.clear();
        if (listener != null) entries.add(new Entry(listener));
    }

    /** Adds a listener after the others: its init and resized come before its first draw. */
    void add(GLEventListener listener) {
        if (listener == null) throw new NullPointerException("listener");
        if (indexOf(listener) >= 0) {
            throw new IllegalArgumentException("the listener " + listener + " was added already");
        }
        entries.add(new Entry(listener));
    }

    /** Takes a listener out, without disposing it; nothing when it is not there. */
    void remove(GLEventListener listener) {
        int index = indexOf(listener);
        if (index >= 0) entries.remove(index);
    }

    private int indexOf(GLEventListener listener) {
        for (int i = 0; i < entries.size(); i++) {
            if (entries.get(i).listener == listener) return i;
        }
        return -1;
    }

    void setsViewport(boolean sets) {
        setsViewport = sets;
    }

    boolean setsViewport() {
        return setsViewport;
    }

    /** Another context: init and resized come again before each listener's next draw. */
    void newContext() {
        for (Entry entry : entries) entry.newContext();
    }

    /** Whether a listener was initialised for this context, and so is owed its dispose. */
    boolean owesDispose() {
        for (Entry entry : entries) {
            if (entry.initialised) return true;
        }
        return false;
    }

    /**
     * Calls dispose of each listener it is owed, in order; none is owed afterwards. A dispose
     * that throws does not keep the others from theirs: the first exception is thrown after
     * the last, the others added to it as suppressed.
     */
    void dispose() {
        Throwable failure = null;
        for (Entry entry : List.copyOf(entries)) {
            if (!entry.initialised) continue;
            entry.initialised = false;
            try {
                entry.listener.dispose();
            } catch (RuntimeException | Error e) {
                if (failure == null) failure = e;
                else failure.addSuppressed(e);
            }
        }
        if (failure instanceof RuntimeException e) throw e;
        if (failure != null) throw (Error) failure;
    }

    /**
     * One frame: the inits owed, then the resizes owed (each after the viewport is set to the
     * framebuffer, unless that is turned off), each call followed by {@code after} (the
     * component's own state again), then every listener's draw.
     */
    void draw(int width, int height, Runnable after) {
        List<Entry> now = List.copyOf(entries);
        for (Entry entry : now) {
            if (entry.initialised || !entries.contains(entry)) continue;
            entry.listener.init();
            entry.initialised = true;
            after.run();
        }
        for (Entry entry : now) {
            if (entry.width == width && entry.height == height || !entries.contains(entry)) {
                continue;
            }
            if (setsViewport) OpenGL.glViewport(0, 0, width, height);
            entry.listener.resized(width, height);
            entry.width = width;
            entry.height = height;
            after.run();
        }
        for (Entry entry : now) {
            if (entries.contains(entry)) entry.listener.draw(width, height);
        }
    }
}
