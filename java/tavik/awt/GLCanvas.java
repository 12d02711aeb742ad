package tavik.awt;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Graphics;
import java.awt.Toolkit;
import java.awt.image.BufferedImage;
import tavik.ChosenFormat;
import tavik.ContextAttributes;
import tavik.GLCapabilities;
import tavik.OpenGL;

/**
 * A heavyweight canvas that draws with OpenGL through a {@link GLEventListener}.
 *
 * <p>The canvas needs a display (AWT's native window, an X server on Linux). For pictures
 * with no display at all, draw with a context of {@link OpenGL#initOffscreen} and read it
 * with {@link FramebufferImage}.
 *
 * <p><b>Context.</b> The canvas owns an {@link OpenGL} object. Its context is created on the
 * canvas's window when the canvas becomes displayable ({@link #addNotify}) and destroyed
 * when it stops being so ({@link #removeNotify}: taken out of its container, or its window
 * disposed), the listener's {@link GLEventListener#dispose} called first. A canvas added
 * again has a new window and gets a new context; the listener is {@code init}ed again before
 * it next draws. {@code addNotify} throws nothing when the context cannot be made: the
 * canvas is then without one, {@link #getLastError} says why, and {@link #display} throws
 * {@link IllegalStateException} with that reason.
 *
 * <p><b>Drawing.</b> AWT's repaints ({@link #paint}, {@link #update}) draw a frame through the
 * listener, and {@link #display} draws one at once, from any thread. Each frame makes the
 * context current on the calling thread, calls the listener ({@code init} the first time,
 * {@code resized} when the size changed, then {@code draw}), swaps the buffers and takes the
 * context off the thread again. Calls are serialized on one lock per canvas, which
 * {@code removeNotify} takes too (inside AWT's tree lock): a listener must not wait for the
 * event dispatch thread, nor take AWT's tree lock (validating or laying out components),
 * while it draws.
 *
 * <p><b>Size.</b> The framebuffer's size, given to the listener, is the component's size
 * times the scale of its graphics configuration's default transform, rounded: on a screen
 * scaled by 2 ({@code -Dsun.java2d.uiScale=2}) a canvas of 200 by 100 has 400 by 200 pixels.
 *
 * <p><b>Background.</b> {@code update} and {@code paint} never clear the canvas, so AWT's own
 * painting leaves GL's pixels alone, and the canvas's window is given no background colour, so
 * that the window system does not fill it when it is exposed or resized (where another window
 * went away, what was there shows until the next frame): no {@code -Dsun.awt.noerasebackground}
 * is needed. {@link #getBackground} still answers the colour set, black by default.
 */
public class GLCanvas extends Canvas {
    private static final long serialVersionUID = 1L;

    private final transient Object lock = new Object();
    /** The pixel format asked for. */
    private final PixelFormat format;
    /** The attributes asked for, and the context shared with. */
    private final transient ContextRequest request;

    // Guarded by lock.
    private transient OpenGL gl;
    private transient GLCapabilities capabilities;
    private transient long dc;
    private transient ChosenFormat chosen;
    private final transient ListenerCalls calls = new ListenerCalls();
    private final transient ContextTasks tasks = new ContextTasks();
    /** The size of the last frame; read without the lock. */
    private transient volatile int drawnWidth = -1;
    private transient volatile int drawnHeight = -1;
    private transient int swapInterval = -1;
    private transient boolean swapIntervalPending;
    private transient String lastError = "the canvas is not displayable";
    /** True while AWT could give the canvas's window a background colour. */
    private transient boolean hidingBackground;

    /** A canvas asking for {@link PixelFormat#DEFAULT}. */
    public GLCanvas() {
        this(PixelFormat.DEFAULT);
    }

    /**
     * A canvas asking for the given pixel format.
     *
     * @param format the pixel format to ask for when the context is made
     */
    public GLCanvas(PixelFormat format) {
        this(format, ContextAttributes.DEFAULT);
    }

    /**
     * A canvas asking for the given pixel format and context attributes: a version and
     * profile, flags, an sRGB-capable format (see {@link ContextAttributes}). A request the
     * driver cannot grant leaves the canvas without a context, {@link #getLastError} saying
     * what was asked for.
     *
     * @param format the pixel format to ask for when the context is made
     * @param attributes what the context is asked to be
     */
    public GLCanvas(PixelFormat format, ContextAttributes attributes) {
        if (format == null) throw new NullPointerException("format");
        this.format = format;
        this.request = new ContextRequest(attributes);
        // A colour of its own, so that a parent's new colour is not handed down to the window.
        setBackground(Color.BLACK);
    }

    /**
     * The pixel format this canvas asks for.
     *
     * @return the format given to the constructor
     */
    public PixelFormat getPixelFormat() {
        return format;
    }

    /**
     * The context attributes this canvas asks for.
     *
     * @return the attributes given to the constructor, {@link ContextAttributes#DEFAULT} when
     *     none were
     */
    public ContextAttributes getContextAttributes() {
        return request.attributes;
    }

    /**
     * Makes the canvas's next contexts share objects with another context (see
     * {@link OpenGL#initOffscreen(int, int, int, int, int, int, ContextAttributes, OpenGL)}):
     * textures, buffers, programs and the like made in either are objects of both. Applies
     * from the next context the canvas makes on ({@link #addNotify}); set it before the canvas
     * is added. When {@code context} is not live then, the canvas gets no context and
     * {@link #getLastError} says so.
     *
     * @param context a context to share with (an {@link OpenGL} object of the program's, or
     *     another component's {@link #getContext}), or null to share with none
     */
    public void setSharedContext(OpenGL context) {
        request.shareWith(context);
    }

    /**
     * The context the canvas's contexts share objects with.
     *
     * @return what {@link #setSharedContext} set, or null
     */
    public OpenGL getSharedContext() {
        return request.sharedContext();
    }

    /**
     * The canvas's own context, for other contexts to share with
     * ({@link #setSharedContext}, {@link OpenGL#init(java.awt.Component, int, int, int, int,
     * int, int, ContextAttributes, OpenGL)}). The canvas makes and releases it: do not release
     * it, nor make it current elsewhere while the canvas may draw.
     *
     * @return the context, or null while the canvas has none
     */
    public OpenGL getContext() {
        synchronized (lock) {
            return gl;
        }
    }

    /**
     * What the canvas's context got: the pixel format of its window (bits, samples, sRGB,
     * double buffering) and the version, profile and flags GL reports, which may be more than
     * {@link #getPixelFormat} and {@link #getContextAttributes} asked for.
     *
     * @return the chosen format, or null while the canvas has no context
     */
    public ChosenFormat getChosenFormat() {
        synchronized (lock) {
            return chosen;
        }
    }

    /**
     * Sets the one listener that draws, in place of all that were added; the next frame calls
     * its {@code init} first. A listener replaced while it was initialised is not disposed:
     * the program does that itself.
     *
     * @param listener the listener, or null to draw nothing
     */
    public void setGLEventListener(GLEventListener listener) {
        synchronized (lock) {
            calls.set(listener);
        }
    }

    /**
     * The first of the listeners that draw.
     *
     * @return the listener set or added first, or null for none
     */
    public GLEventListener getGLEventListener() {
        synchronized (lock) {
            return calls.first();
        }
    }

    /**
     * Adds a listener after those the canvas has. Each frame calls the listeners in the order
     * they were added: first the {@code init}s owed, then the {@code resized}s owed, then
     * every {@code draw}. A listener added to a live canvas so gets its {@code init} and
     * {@code resized} before its first {@code draw}; added during a call of the canvas (a
     * listener adding another), it is first called in the next frame.
     *
     * @param listener the listener to add
     * @throws NullPointerException if the listener is null
     * @throws IllegalArgumentException if the canvas has this listener already
     */
    public void addGLEventListener(GLEventListener listener) {
        synchronized (lock) {
            calls.add(listener);
        }
    }

    /**
     * Takes a listener out; it is not called again, even in the rest of a frame it is removed
     * in (a listener may remove itself or another while it is called), nor disposed: a
     * program that wants its {@code dispose} calls it through {@link #invoke} first. Nothing
     * happens when the canvas does not have it.
     *
     * @param listener the listener to take out
     */
    public void removeGLEventListener(GLEventListener listener) {
        synchronized (lock) {
            calls.remove(listener);
        }
    }

    /**
     * Sets whether the canvas sets {@code glViewport(0, 0, width, height)} to the framebuffer
     * before each {@code resized} of its listeners (the default); off, the viewport is left
     * to them (a new context's is its window's size, as GL makes it).
     *
     * @param automatic whether to set the viewport
     */
    public void setAutoViewport(boolean automatic) {
        synchronized (lock) {
            calls.setsViewport(automatic);
        }
    }

    /**
     * Whether the canvas sets the viewport before each {@code resized}.
     *
     * @return what {@link #setAutoViewport} set; true by default
     */
    public boolean isAutoViewport() {
        synchronized (lock) {
            return calls.setsViewport();
        }
    }

    /**
     * Runs a task with the canvas's context current, on the thread that draws the canvas.
     * While an {@link Animator} draws it, the task runs on the animator's thread after the
     * listeners' draw of its next frame, before the buffers are swapped, in the order given
     * (with no listener, or no size to draw, at its next look at the canvas). Otherwise, and
     * when called from inside a call of the canvas (a listener's or a task's, on the thread
     * drawing), it runs at once on the calling thread: a wait there cannot deadlock. A wait
     * for the animator must not hold AWT's tree lock (from inside layout code), which each of
     * the canvas's frames takes first.
     *
     * <p>An exception of the task goes where the frame's would: out of this call when it runs
     * here, else to the animator (which it ends, see {@link Animator#failure}). Tasks pending
     * when the animator ends run then, on its thread. Tasks still pending when the context
     * goes ({@link #removeNotify}) are dropped and never run: a wait for one throws.
     *
     * @param wait whether to wait until the task has run; false gives it to the animator and
     *     returns at once
     * @param task the work to do
     * @throws NullPointerException if the task is null
     * @throws IllegalStateException if the canvas has no context ({@link #getLastError} says
     *     why), its context cannot be made current here, or the task waited for threw (the
     *     cause) or was dropped
     */
    public void invoke(boolean wait, Runnable task) {
        ContextTasks.Pending pending;
        synchronized (lock) {
            pending = tasks.invoke(gl, lastError, "canvas", () -> {}, wait, task);
        }
        if (pending != null) pending.await();
    }

    /**
     * Draws a frame now, as {@link #display} does, and gives it as an upright image of the
     * framebuffer's size in device pixels (see {@link FramebufferImage}): the back buffer as the
     * listeners (and the tasks run with the frame) left it, read before the swap.
     *
     * @return the frame
     * @throws IllegalStateException if the canvas has no context ({@link #getLastError} says
     *     why) or no listener to draw, or as {@link #display} throws
     */
    public BufferedImage readFrame() {
        BufferedImage[] image = new BufferedImage[1];
        FrameOutcome outcome = frame(image);
        if (outcome == FrameOutcome.NO_CONTEXT) throw new IllegalStateException(getLastError());
        if (outcome != FrameOutcome.DRAWN) {
            throw new IllegalStateException("the canvas has no listener to draw a frame");
        }
        return image[0];
    }

    /**
     * Sets the swap interval for this canvas's frames: applied with
     * {@link OpenGL#setSwapInterval} before the next frame, and again on each new context.
     * Drivers that cannot set it (Xvfb's) ignore it.
     *
     * @param interval vertical retraces per swap; 0 for none
     */
    public void setSwapInterval(int interval) {
        synchronized (lock) {
            swapInterval = interval;
            swapIntervalPending = true;
        }
    }

    /**
     * The swap interval set with {@link #setSwapInterval}.
     *
     * @return the interval, or -1 when none was set (the driver's default)
     */
    public int getSwapInterval() {
        synchronized (lock) {
            return swapInterval;
        }
    }

    /**
     * Whether the canvas has a context now.
     *
     * @return true from a successful context creation in {@link #addNotify} until
     *     {@link #removeNotify}
     */
    public boolean hasContext() {
        synchronized (lock) {
            return gl != null;
        }
    }

    /**
     * Why the canvas has no context.
     *
     * @return the reason the last context creation failed, or that the canvas is not
     *     displayable; null while the canvas has a context
     */
    public String getLastError() {
        synchronized (lock) {
            return lastError;
        }
    }

    /**
     * The framebuffer's width in device pixels: the component's width times the scale of
     * its graphics configuration, rounded.
     *
     * @return the width in device pixels
     */
    public int getFramebufferWidth() {
        return DevicePixels.width(this);
    }

    /**
     * The framebuffer's height in device pixels: the component's height times the scale of
     * its graphics configuration, rounded.
     *
     * @return the height in device pixels
     */
    public int getFramebufferHeight() {
        return DevicePixels.height(this);
    }

    /**
     * What the canvas's context has: its version, profile, extensions and commands.
     *
     * @return the capabilities of the context, the object {@link GLCapabilities#current} gives
     *     while it is current; null while the canvas has no context
     */
    public GLCapabilities getCapabilities() {
        synchronized (lock) {
            return capabilities;
        }
    }

    /** Makes the context, after AWT has made the canvas's window. Throws nothing. */
    @Override
    public void addNotify() {
        hidingBackground = true;
        try {
            super.addNotify();
        } finally {
            hidingBackground = false;
        }
        synchronized (lock) {
            OpenGL made = new OpenGL();
            long madeDc;
            try {
                madeDc = request.make("on the canvas", format, (attributes, share) -> ContextRequest.init(made,
                        this, format, format.depth(), format.stencil(), format.samples(), attributes, share));
            } catch (IllegalStateException e) {
                lastError = e.getMessage();
                return;
            }
            gl = made;
            capabilities = FreshContext.capabilities(made);
            dc = madeDc;
            chosen = made.getChosenFormat();
            lastError = null;
            calls.newContext();
            swapIntervalPending = swapInterval >= 0;
        }
    }

    /**
     * Disposes the listener (if it was initialised for this context) and destroys the
     * context, before AWT takes the canvas's window away. An exception of the listener's
     * {@code dispose} does not stop this: the context is destroyed and the window goes all
     * the same, and the exception goes to the calling thread's uncaught-exception handler.
     */
    @Override
    public void removeNotify() {
        Throwable failure = null;
        synchronized (lock) {
            if (gl != null) {
                if (calls.owesDispose()) {
                    if (gl.attachPeer()) {
                        try {
                            calls.dispose();
                        } catch (RuntimeException | Error e) {
                            failure = e;
                        } finally {
                            gl.detachPeer();
                        }
                    }
                }
                tasks.drop("the canvas's context went before the task ran");
                gl.release();
                gl = null;
                capabilities = null;
                dc = 0;
                chosen = null;
                calls.newContext();
                lastError = "the canvas is not displayable";
            }
        }
        super.removeNotify();
        if (failure != null) {
            Thread t = Thread.currentThread();
            t.getUncaughtExceptionHandler().uncaughtException(t, failure);
        }
    }

    /**
     * Draws a frame now through the listener, on the calling thread (any thread), and
     * presents it. Does nothing without a listener.
     *
     * @throws IllegalStateException if the canvas has no context ({@link #getLastError}
     *     says why), or the context cannot be made current here
     */
    public void display() {
        if (frame(null) == FrameOutcome.NO_CONTEXT) {
            throw new IllegalStateException(getLastError());
        }
    }

    /**
     * Draws a frame; what an exception of the listener leaves is the context detached. GL
     * takes the window's size when the context is bound, and the frame is drawn at the size
     * read before: the size is read under AWT's tree lock, which AWT holds while it gives the
     * component a size and asks the window system to resize the window, so the window is
     * being given the size read; a size read again after the bind that differs means AWT
     * resized the canvas meanwhile, and the frame starts again at the new size (bound again,
     * the drawable takes the window's size again, with no swap between). The tasks pending run
     * after the listeners' draw; a {@code capture} array gets the frame, upright.
     */
    private FrameOutcome frame(BufferedImage[] capture) {
        while (true) {
            // Sizes first: they are read without this canvas's lock held.
            int width;
            int height;
            int componentWidth;
            int componentHeight;
            synchronized (getTreeLock()) {
                width = getFramebufferWidth();
                height = getFramebufferHeight();
                componentWidth = getWidth();
                componentHeight = getHeight();
            }
            if (width != drawnWidth || height != drawnHeight) {
                // A new size: have the window system carry out AWT's resize of the window
                // before GL looks at the window's size.
                Toolkit.getDefaultToolkit().sync();
            }
            synchronized (lock) {
                if (gl == null) return FrameOutcome.NO_CONTEXT;
                if (calls.isEmpty()) {
                    tasks.runPendingNow(gl, "canvas", () -> {});
                    return FrameOutcome.IDLE;
                }
                if (!gl.attachPeer()) {
                    throw new IllegalStateException("the canvas's context cannot be made current");
                }
                // (Read without the tree lock, which removeNotify holds while it waits for
                // this canvas's lock.)
                if (componentWidth != getWidth() || componentHeight != getHeight()) {
                    gl.detachPeer();
                    continue;
                }
                tasks.enter();
                try {
                    if (swapIntervalPending) {
                        OpenGL.setSwapInterval(swapInterval);
                        swapIntervalPending = false;
                    }
                    drawnWidth = width;
                    drawnHeight = height;
                    calls.draw(width, height, () -> {});
                    tasks.runPending();
                    if (capture != null) capture[0] = readBackBuffer(width, height);
                    OpenGL.swapBuffers(dc);
                } finally {
                    tasks.leave();
                    gl.detachPeer();
                }
                return FrameOutcome.DRAWN;
            }
        }
    }

    /** The window's back buffer, read with the program's read bindings put back after. */
    private static BufferedImage readBackBuffer(int width, int height) {
        int readFramebuffer = OpenGL.glGetInteger(OpenGL.GL_READ_FRAMEBUFFER_BINDING);
        OpenGL.glBindFramebuffer(OpenGL.GL_READ_FRAMEBUFFER, 0);
        int readBuffer = OpenGL.glGetInteger(OpenGL.GL_READ_BUFFER);
        OpenGL.glReadBuffer(OpenGL.GL_BACK);
        try {
            return FramebufferImage.read(0, 0, width, height, true);
        } finally {
            OpenGL.glReadBuffer(readBuffer);
            OpenGL.glBindFramebuffer(OpenGL.GL_READ_FRAMEBUFFER, readFramebuffer);
        }
    }

    /** A frame of an {@link Animator}'s: its thread draws the canvas, and runs its tasks. */
    FrameOutcome animatedFrame() {
        synchronized (lock) {
            tasks.animatedBy(Thread.currentThread());
        }
        return frame(null);
    }

    /** The animator draws no frames for now: tasks run at once, those pending now. */
    void animationRested() {
        synchronized (lock) {
            tasks.animationRested(gl, () -> {});
        }
    }

    /** The animator has stopped: tasks run at once from now on, those pending now. */
    void animationEnded() {
        synchronized (lock) {
            tasks.animationEnded(gl, "canvas", () -> {});
        }
    }

    /**
     * The background colour, as {@link Canvas#getBackground} gives it (black unless set); but
     * none while AWT makes the canvas's window or sets its colour, so that the window system
     * has no colour to fill the window with, over what GL drew, when the window is exposed or
     * resized.
     */
    @Override
    public Color getBackground() {
        return hidingBackground ? null : super.getBackground();
    }

    /**
     * Sets the colour {@link #getBackground} answers; the canvas's window is given none.
     *
     * @param colour the colour, or null for the parent's
     */
    @Override
    public void setBackground(Color colour) {
        hidingBackground = true;
        try {
            super.setBackground(colour);
        } finally {
            hidingBackground = false;
        }
    }

    /** Draws a frame through the listener, when there is a context; clears nothing. */
    @Override
    public void paint(Graphics g) {
        frame(null);
    }

    /** Draws a frame through the listener, as {@link #paint} does; clears nothing. */
    @Override
    public void update(Graphics g) {
        frame(null);
    }
}
