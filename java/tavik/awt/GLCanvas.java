package tavik.awt;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Graphics;
import java.awt.Toolkit;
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
    private final transient ListenerCalls calls = new ListenerCalls();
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
     * Sets the listener that draws; the next frame calls its {@code init} first. A listener
     * replaced while it was initialised is not disposed: the program does that itself.
     *
     * @param listener the listener, or null to draw nothing
     */
    public void setGLEventListener(GLEventListener listener) {
        synchronized (lock) {
            calls.set(listener);
        }
    }

    /**
     * The listener that draws.
     *
     * @return the listener, or null
     */
    public GLEventListener getGLEventListener() {
        synchronized (lock) {
            return calls.listener();
        }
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
                gl.release();
                gl = null;
                capabilities = null;
                dc = 0;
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
        if (frame() == FrameOutcome.NO_CONTEXT) {
            throw new IllegalStateException(getLastError());
        }
    }

    /** Draws a frame; what an exception of the listener leaves is the context detached. */
    FrameOutcome frame() {
        // Sizes first: they are read without this canvas's lock held.
        int width = getFramebufferWidth();
        int height = getFramebufferHeight();
        if (width != drawnWidth || height != drawnHeight) {
            // A new size: have the window system carry out AWT's resize of the window
            // before GL looks at the window's size.
            Toolkit.getDefaultToolkit().sync();
        }
        synchronized (lock) {
            if (gl == null) return FrameOutcome.NO_CONTEXT;
            if (calls.listener() == null) return FrameOutcome.IDLE;
            if (!gl.attachPeer()) {
                throw new IllegalStateException("the canvas's context cannot be made current");
            }
            try {
                if (swapIntervalPending) {
                    OpenGL.setSwapInterval(swapInterval);
                    swapIntervalPending = false;
                }
                drawnWidth = width;
                drawnHeight = height;
                calls.draw(width, height, () -> {});
                OpenGL.swapBuffers(dc);
            } finally {
                gl.detachPeer();
            }
            return FrameOutcome.DRAWN;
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
        frame();
    }

    /** Draws a frame through the listener, as {@link #paint} does; clears nothing. */
    @Override
    public void update(Graphics g) {
        frame();
    }
}
