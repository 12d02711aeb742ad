package tavik.awt;

/**
 * What a program draws on a {@link GLCanvas} with. The canvas calls these methods with its
 * context current on the calling thread, one call at a time, and takes the context off the
 * thread again afterwards: do not call {@code attachPeer}, {@code detachPeer} or
 * {@code swapBuffers} here. GL work from another thread goes through the component's
 * {@code invoke}, which runs it on the thread that draws, with the context current.
 *
 * <p>Order, for each context the canvas has: {@link #init} before anything else,
 * {@link #resized} before the first {@link #draw} and again whenever the framebuffer's size
 * changes, {@link #draw} for each frame, and {@link #dispose} when the context goes (the
 * canvas taken out of its container or its window disposed). A canvas added again gets a new
 * context, and the listener {@code init} again: GL objects of the old context are gone. With
 * several listeners, each frame calls them in the order they were added.
 *
 * <p>Sizes are the framebuffer's, in device pixels: the component's size times the scale of
 * its graphics configuration, so that they are right on a HiDPI screen.
 */
public interface GLEventListener {
    /**
     * Called once for each new context, before the first {@link #resized} and {@link #draw}:
     * create the program's GL objects here. Does nothing by default.
     */
    default void init() {}

    /**
     * Draws one frame; the canvas presents it (swaps the buffers) after this returns.
     *
     * @param width the framebuffer's width in device pixels
     * @param height the framebuffer's height in device pixels
     */
    void draw(int width, int height);

    /**
     * Called before the first {@link #draw} of a context and before each draw whose size
     * differs from the last one, with the viewport set to the whole framebuffer (unless the
     * component's {@code setAutoViewport(false)} turned that off). Does nothing by default.
     *
     * @param width the framebuffer's new width in device pixels
     * @param height the framebuffer's new height in device pixels
     */
    default void resized(int width, int height) {}

    /**
     * Called when the context is about to be destroyed, if {@link #init} was called for it:
     * delete the program's GL objects here. Does nothing by default.
     */
    default void dispose() {}
}
