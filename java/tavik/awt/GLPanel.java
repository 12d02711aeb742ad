package tavik.awt;

import static tavik.GLConstants.*;

import java.awt.Graphics;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import javax.swing.JComponent;
import tavik.ChosenFormat;
import tavik.ContextAttributes;
import tavik.GLCapabilities;
import tavik.OpenGL;

/**
 * A lightweight Swing component that draws with OpenGL through a {@link GLEventListener}: it
 * can sit anywhere a Swing component can (in a {@code JScrollPane}, a {@code JSplitPane}, a
 * {@code JLayeredPane}, under menus and components painted over it).
 *
 * <p><b>Context.</b> The panel owns an {@link OpenGL} object whose context needs no window of
 * its own ({@link OpenGL#initOffscreen}). It is created when the panel becomes displayable
 * ({@link #addNotify}) and destroyed when it stops being so ({@link #removeNotify}), the
 * listener's {@link GLEventListener#dispose} called first; a panel added again gets a new
 * context and {@code init}s its listener again. The listener draws into a framebuffer object
 * of the panel's, bound as {@code GL_FRAMEBUFFER} before each of its calls: a listener that
 * binds framebuffers of its own binds {@link #getFramebuffer} back to draw into the panel
 * (framebuffer 0 is the hidden window's, and shows nothing). The framebuffer has 8 bits per
 * colour channel and alpha, and the depth, stencil and samples of the {@link PixelFormat}.
 * The panel still needs a display, AWT's: it is shown in a window. For pictures with no display
 * at all, draw with a context of {@link OpenGL#initOffscreen} and read it with
 * {@link FramebufferImage}.
 *
 * <p><b>Drawing.</b> A frame is drawn by the listener ({@code init} the first time,
 * {@code resized} when the size changed, then {@code draw}), read back into an image of the
 * panel's, and painted by {@link #paintComponent}, upright and scaled to the component (so
 * that on a scaled screen each pixel of the framebuffer is one of the device). A repaint
 * draws a frame on the event thread, unless a frame drawn by {@link #display} or an
 * {@link Animator} since the last paint is waiting to be shown: then that one is painted.
 * Calls are serialized on one lock per panel, as for {@link GLCanvas}, and the same cautions
 * apply to the listener (it must not wait for the event thread while it draws).
 *
 * <p><b>Alpha.</b> An opaque panel (the default) shows the colours and ignores GL's alpha. A
 * panel made translucent with {@code setOpaque(false)} shows GL's alpha as the pixels'
 * coverage, with colours not premultiplied (as {@link java.awt.Color}'s): what Swing painted
 * beneath shows through where the listener left alpha below 1.
 *
 * <p><b>Read-back.</b> Pixels are read straight into the image's {@code int[]}
 * ({@code GL_BGRA}, {@code GL_UNSIGNED_INT_8_8_8_8_REV}), top row first where the context has
 * {@code GL_MESA_pack_invert}, so that the paint is a plain copy; elsewhere in GL's order,
 * and Java 2D turns the picture over as it paints it (turning it in GL with a blit would cost
 * more). The frames of an {@link Animator} can instead go through two pixel buffer objects,
 * so that reading one frame overlaps drawing the next (each frame is then shown one frame
 * late); {@link ReadBack#AUTOMATIC} times both ways on the animator's frames after its first
 * second, in turns that favour neither, and keeps the pixel buffers only where they are
 * clearly faster (with Mesa's software renderer they are not). Frames drawn on a repaint or by
 * {@link #display} are always read directly, so that they show what was just drawn. A frame
 * fills an image no paint is drawing, and the next paint shows it. An animator draws and
 * reads its next frame while a paint shows the last, and waits only to hand it over until a
 * paint has taken that one, so that it draws no frame a paint would not show.
 *
 * <p><b>State.</b> After the listener's {@code draw} the panel uses, and leaves as it found
 * them, the scissor test and the pixel pack state; it leaves {@code GL_FRAMEBUFFER} bound to
 * {@link #getFramebuffer} and no pixel pack buffer bound. The context is one of the library's
 * hidden window ({@link OpenGL#initOffscreen}): the driver's default (a compatibility one), or
 * what the {@link ContextAttributes} given to the constructor ask for, core profiles included.
 */
public class GLPanel extends JComponent {
    private static final long serialVersionUID = 1L;

    /** How the frames of an {@link Animator} are read back. */
    public enum ReadBack {
        /** Time both ways on the first frames of an animator and keep the faster. */
        AUTOMATIC,
        /** {@code glReadPixels} into the image's array, the frame shown as soon as it is read. */
        DIRECT,
        /** Through two pixel buffer objects, each frame read while the next is drawn. */
        PIXEL_BUFFERS
    }

    /** How long an animated frame waits at most for a paint to take the one before. */
    private static final long PAINT_WAIT_MILLIS = 50;

    private final transient Object lock = new Object();
    /** The pixel format asked for. */
    private final PixelFormat format;
    /** The attributes asked for, and the context shared with. */
    private final transient ContextRequest request;

    // Guarded by lock.
    private transient OpenGL gl;
    private transient GLCapabilities capabilities;
    private transient Target target;
    /** What the context and the framebuffer got; null until the framebuffer is made. */
    private transient ChosenFormat chosenFormat;
    private final transient ListenerCalls calls = new ListenerCalls();
    private final transient ContextTasks tasks = new ContextTasks();
    private transient String lastError = "the panel is not displayable";
    private transient ReadBack readBack = ReadBack.AUTOMATIC;
    /** The way taken for animated frames: readBack's, or what the timing chose. */
    private transient ReadBack chosen;
    /** The timing of AUTOMATIC, while it has not chosen; null until an animator draws. */
    private transient ReadBackTiming timing;
    /** The image being filled; null until one is needed. */
    private transient BufferedImage back;

    // Guarded by imageLock, which is only held for moments (never while painting).
    private final transient Object imageLock = new Object();
    /** The last frame read back: the one a paint shows. */
    private transient BufferedImage front;
    /** Whether front's rows are upright (read top row first), rather than GL's way up. */
    private transient boolean frontUpright;
    /** The images paints are drawing now, which no frame may fill, and how many paints each. */
    private final transient Map<BufferedImage, Integer> painting = new IdentityHashMap<>();
    /** Images neither shown nor painted, to fill next (at most two are kept). */
    private final transient List<BufferedImage> idle = new ArrayList<>();
    /** Whether the front image was drawn since it was last painted. */
    private transient boolean fresh;
    /** An animator's frame read, to be shown once a paint has taken the front one; or null. */
    private transient BufferedImage handed;
    private transient boolean handedUpright;
    /** The numbers of the handed and the front frames, in the order they were read. */
    private transient long handedNumber;
    private transient long frontNumber;
    /** The number of the last frame read; guarded by lock (and read under imageLock). */
    private transient long frameNumber;
    /** Whether an animator draws the frames: paints then only show them. */
    private transient boolean animated;

    /** A panel asking for {@link PixelFormat#DEFAULT}. */
    public GLPanel() {
        this(PixelFormat.DEFAULT);
    }

    /**
     * A panel asking for the given pixel format.
     *
     * @param format the depth, stencil and samples of the panel's framebuffer
     */
    public GLPanel(PixelFormat format) {
        this(format, ContextAttributes.DEFAULT);
    }

    /**
     * A panel asking for the given pixel format and context attributes: a version and profile
     * and flags (see {@link ContextAttributes}). A request the driver cannot grant leaves the
     * panel without a context, {@link #getLastError} saying what was asked for.
     *
     * @param format the depth, stencil and samples of the panel's framebuffer
     * @param attributes what the context is asked to be
     */
    public GLPanel(PixelFormat format, ContextAttributes attributes) {
        if (format == null) throw new NullPointerException("format");
        this.format = format;
        this.request = new ContextRequest(attributes);
        setOpaque(true);
    }

    /**
     * The pixel format this panel asks for.
     *
     * @return the format given to the constructor
     */
    public PixelFormat getPixelFormat() {
        return format;
    }

    /**
     * The context attributes this panel asks for.
     *
     * @return the attributes given to the constructor, {@link ContextAttributes#DEFAULT} when
     *     none were
     */
    public ContextAttributes getContextAttributes() {
        return request.attributes;
    }

    /**
     * Makes the panel's next contexts share objects with another context, as
     * {@link GLCanvas#setSharedContext} does for a canvas; set it before the panel is added.
     * The panel's framebuffer, a container object, stays its own.
     *
     * @param context a context to share with, or null to share with none
     */
    public void setSharedContext(OpenGL context) {
        request.shareWith(context);
    }

    /**
     * The context the panel's contexts share objects with.
     *
     * @return what {@link #setSharedContext} set, or null
     */
    public OpenGL getSharedContext() {
        return request.sharedContext();
    }

    /**
     * The panel's own context, for other contexts to share with. The panel makes and releases
     * it: do not release it, nor make it current elsewhere while the panel may draw.
     *
     * @return the context, or null while the panel has none
     */
    public OpenGL getContext() {
        synchronized (lock) {
            return gl;
        }
    }

    /**
     * What the panel got: the framebuffer object it draws into (its colour, depth and stencil
     * bits and samples, read from GL; never sRGB nor double-buffered, as the panel's frames are
     * read back from it), and the version, profile and flags GL reports for its context. The
     * framebuffer is made with the first frame of each context.
     *
     * @return the chosen format, or null while the panel has no context or has not drawn on it
     */
    public ChosenFormat getChosenFormat() {
        synchronized (lock) {
            return chosenFormat;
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
     * Adds a listener after those the panel has, as {@link GLCanvas#addGLEventListener} does:
     * each frame calls the listeners in the order they were added, and one added to a live
     * panel gets its {@code init} and {@code resized} before its first {@code draw}. Added
     * during a call of the panel, it is first called in the next frame.
     *
     * @param listener the listener to add
     * @throws NullPointerException if the listener is null
     * @throws IllegalArgumentException if the panel has this listener already
     */
    public void addGLEventListener(GLEventListener listener) {
        synchronized (lock) {
            calls.add(listener);
        }
    }

    /**
     * Takes a listener out; it is not called again, even in the rest of a frame it is removed
     * in, nor disposed (do that through {@link #invoke} first). Nothing happens when the panel
     * does not have it.
     *
     * @param listener the listener to take out
     */
    public void removeGLEventListener(GLEventListener listener) {
        synchronized (lock) {
            calls.remove(listener);
        }
    }

    /**
     * Sets whether the panel sets {@code glViewport(0, 0, width, height)} to the framebuffer
     * before each {@code resized} of its listeners (the default); off, the viewport is left
     * to them.
     *
     * @param automatic whether to set the viewport
     */
    public void setAutoViewport(boolean automatic) {
        synchronized (lock) {
            calls.setsViewport(automatic);
        }
    }

    /**
     * Whether the panel sets the viewport before each {@code resized}.
     *
     * @return what {@link #setAutoViewport} set; true by default
     */
    public boolean isAutoViewport() {
        synchronized (lock) {
            return calls.setsViewport();
        }
    }

    /**
     * Runs a task with the panel's context current (and its framebuffer bound), on the thread
     * that draws the panel, as {@link GLCanvas#invoke} does for a canvas: after the listeners'
     * draw of the animator's next frame (before it is read back), or at once on the calling
     * thread when no animator draws the panel or when called from inside a call of the panel
     * (a listener's, a task's). An exception of the task goes where the frame's would: out of
     * this call when run here, else to the animator. Tasks still pending when the context
     * goes are dropped, never run; a wait for one throws.
     *
     * @param wait whether to wait until the task has run
     * @param task the work to do
     * @throws NullPointerException if the task is null
     * @throws IllegalStateException if the panel has no context ({@link #getLastError} says
     *     why), its context cannot be made current here, or the task waited for threw (the
     *     cause) or was dropped
     */
    public void invoke(boolean wait, Runnable task) {
        ContextTasks.Pending pending;
        synchronized (lock) {
            pending = tasks.invoke(gl, lastError, "panel", this::bindTarget, wait, task);
        }
        if (pending != null) pending.await();
    }

    /**
     * Draws a frame now, as {@link #display} does, and gives it as an upright image of the
     * framebuffer's size in device pixels (see {@link FramebufferImage}), its samples resolved.
     *
     * @return the frame
     * @throws IllegalStateException if the panel has no context ({@link #getLastError} says
     *     why) or no listener to draw, or as {@link #display} throws
     */
    public BufferedImage readFrame() {
        BufferedImage[] image = new BufferedImage[1];
        FrameOutcome outcome = frame(false, image);
        if (outcome == FrameOutcome.NO_CONTEXT) throw new IllegalStateException(getLastError());
        if (outcome != FrameOutcome.DRAWN) {
            throw new IllegalStateException("the panel has no listener to draw a frame, or no size");
        }
        repaint();
        return image[0];
    }

    /**
     * Sets how an animator's frames are read back; taken from the next frame on.
     *
     * @param readBack the way, or {@link ReadBack#AUTOMATIC} to time both and keep the faster
     */
    public void setReadBack(ReadBack readBack) {
        if (readBack == null) throw new NullPointerException("readBack");
        synchronized (lock) {
            this.readBack = readBack;
            chosen = readBack == ReadBack.AUTOMATIC ? null : readBack;
            timing = null;
        }
    }

    /**
     * How an animator's frames are read back.
     *
     * @return the way set with {@link #setReadBack}, or, when that is
     *     {@link ReadBack#AUTOMATIC}, the way the timing chose ({@code AUTOMATIC} until it has)
     */
    public ReadBack getReadBack() {
        synchronized (lock) {
            return chosen != null ? chosen : ReadBack.AUTOMATIC;
        }
    }

    /**
     * Whether the panel has a context now.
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
     * Why the panel has no context.
     *
     * @return the reason the last context creation failed, or that the panel is not
     *     displayable; null while the panel has a context
     */
    public String getLastError() {
        synchronized (lock) {
            return lastError;
        }
    }

    /**
     * The framebuffer object the listener draws into: bound as {@code GL_FRAMEBUFFER} before
     * each call of the listener, and the one to bind again after drawing into others.
     *
     * @return its name while the listener is called; 0 before the first frame of a context
     */
    public int getFramebuffer() {
        synchronized (lock) {
            return target == null ? 0 : target.drawFramebuffer;
        }
    }

    /**
     * The framebuffer's width in device pixels: the component's width times the scale of its
     * graphics configuration, rounded.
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
     * What the panel's context has: its version, profile, extensions and commands.
     *
     * @return the capabilities of the context, the object {@link GLCapabilities#current} gives
     *     while it is current; null while the panel has no context
     */
    public GLCapabilities getCapabilities() {
        synchronized (lock) {
            return capabilities;
        }
    }

    /** Makes the context, once the panel is in a displayable hierarchy. Throws nothing. */
    @Override
    public void addNotify() {
        super.addNotify();
        synchronized (lock) {
            OpenGL made = new OpenGL();
            try {
                request.make("for the panel", format, (attributes, share) -> ContextRequest.init(made, null,
                        format, 0, 0, 0, attributes, share));
            } catch (IllegalStateException e) {
                lastError = e.getMessage();
                return;
            }
            gl = made;
            capabilities = FreshContext.capabilities(made);
            lastError = null;
            calls.newContext();
        }
    }

    /**
     * Disposes the listener (if it was initialised for this context), deletes the panel's
     * framebuffer and destroys the context. An exception of the listener's {@code dispose}
     * does not stop this; it goes to the calling thread's uncaught-exception handler.
     */
    @Override
    public void removeNotify() {
        Throwable failure = null;
        synchronized (lock) {
            if (gl != null) {
                if (gl.attachPeer()) {
                    try {
                        calls.dispose();
                    } catch (RuntimeException | Error e) {
                        failure = e;
                    } finally {
                        if (target != null) target.delete();
                        gl.detachPeer();
                    }
                }
                tasks.drop("the panel's context went before the task ran");
                gl.release();
                gl = null;
                capabilities = null;
                target = null;
                chosenFormat = null;
                back = null;
                calls.newContext();
                lastError = "the panel is not displayable";
            }
        }
        synchronized (imageLock) {
            front = null;
            handed = null;
            idle.clear();
            fresh = false;
        }
        super.removeNotify();
        if (failure != null) {
            Thread t = Thread.currentThread();
            t.getUncaughtExceptionHandler().uncaughtException(t, failure);
        }
    }

    /**
     * Draws a frame now through the listener, on the calling thread (any thread), and asks
     * for a repaint to show it. Does nothing without a listener.
     *
     * @throws IllegalStateException if the panel has no context ({@link #getLastError} says
     *     why), the context cannot be made current here, or GL cannot make the framebuffer
     */
    public void display() {
        if (frame(false, null) == FrameOutcome.NO_CONTEXT) {
            throw new IllegalStateException(getLastError());
        }
        repaint();
    }

    /**
     * A frame of an {@link Animator}'s, shown at the repaint it asks for. It is drawn and read
     * while a paint shows the frame before, but not shown before that one has been taken by a
     * paint (or {@link #PAINT_WAIT_MILLIS} have gone by): frames no paint would show would
     * only take the processor from painting.
     */
    FrameOutcome animatedFrame() {
        synchronized (imageLock) {
            animated = true;
        }
        FrameOutcome outcome = frame(true, null);
        if (showHanded()) repaint();
        return outcome;
    }

    /**
     * The animator draws no frames for now: paints draw their own, and tasks run at once;
     * those pending run now.
     */
    void animationRested() {
        synchronized (imageLock) {
            animated = false;
        }
        synchronized (lock) {
            tasks.animationRested(gl, this::bindTarget);
        }
    }

    /**
     * The animator has stopped: paints draw their own frames again, and tasks run at once;
     * those still pending run now.
     */
    void animationEnded() {
        synchronized (imageLock) {
            animated = false;
        }
        synchronized (lock) {
            tasks.animationEnded(gl, "panel", this::bindTarget);
        }
    }

    /**
     * Paints the last frame drawn, drawing one first unless a frame drawn since the last paint
     * is waiting. Paints nothing of its own when the panel has no context or no listener.
     */
    @Override
    protected void paintComponent(Graphics g) {
        int width = getFramebufferWidth();
        int height = getFramebufferHeight();
        boolean shown;
        synchronized (imageLock) {
            // An animator's frame of another size is shown scaled until the next one comes.
            shown = animated && front != null || fresh && front != null
                    && front.getWidth() == width && front.getHeight() == height;
        }
        if (!shown) frame(false, null);
        BufferedImage image;
        boolean upright;
        synchronized (imageLock) {
            image = front;
            upright = frontUpright;
            if (image != null) painting.merge(image, 1, Integer::sum);
            fresh = false;
            imageLock.notifyAll();   // an animator waiting for this frame to be taken
        }
        try {
            // Rows read in GL's order, the bottom one first, are turned over as Java 2D
            // copies them, which costs it about a third more than a plain copy.
            if (image != null && upright) {
                g.drawImage(image, 0, 0, getWidth(), getHeight(), null);
            } else if (image != null) {
                g.drawImage(image, 0, getHeight(), getWidth(), 0, 0, 0, image.getWidth(),
                        image.getHeight(), null);
            }
        } finally {
            if (image != null) painted(image);
        }
    }

    /** Counts a paint of `image` done; an image no longer shown nor painted becomes idle. */
    private void painted(BufferedImage image) {
        synchronized (imageLock) {
            if (painting.merge(image, -1, (a, b) -> a + b == 0 ? null : a + b) == null
                    && image != front && idle.size() < 2) {
                idle.add(image);
            }
        }
    }

    /**
     * Draws a frame, runs the tasks pending after the listeners' draw, and reads the frame
     * back; a {@code capture} array gets it too, upright.
     */
    private FrameOutcome frame(boolean ofAnimator, BufferedImage[] capture) {
        int width = getFramebufferWidth();
        int height = getFramebufferHeight();
        boolean opaque = isOpaque();
        synchronized (lock) {
            if (gl == null) return FrameOutcome.NO_CONTEXT;
            if (ofAnimator) tasks.animatedBy(Thread.currentThread());
            if (calls.isEmpty() || width <= 0 || height <= 0) {
                tasks.runPendingNow(gl, "panel", this::bindTarget);
                return FrameOutcome.IDLE;
            }
            if (!gl.attachPeer()) {
                throw new IllegalStateException("the panel's context cannot be made current");
            }
            tasks.enter();
            try {
                if (target == null) target = new Target(format.depth(), format.stencil(),
                        Math.min(format.samples(), OpenGL.glGetInteger(GL_MAX_SAMPLES)));
                target.size(width, height);
                if (chosenFormat == null) chosenFormat = target.chosenFormat(gl.getChosenFormat());
                target.bindForDrawing();
                long start = System.nanoTime();
                calls.draw(width, height, target::bindForDrawing);
                target.bindForDrawing();
                tasks.runPending();
                ReadBack way = ofAnimator ? animatedWay() : ReadBack.DIRECT;
                readBack(way, opaque, ofAnimator);
                if (ofAnimator && chosen == null) time(way, System.nanoTime() - start);
                if (capture != null) {
                    synchronized (imageLock) {
                        int[] rows = ((DataBufferInt) front.getRaster().getDataBuffer()).getData();
                        capture[0] = FramebufferImage.upright(rows, width, height, frontUpright);
                    }
                }
            } finally {
                tasks.leave();
                gl.detachPeer();
            }
            return FrameOutcome.DRAWN;
        }
    }

    /** Binds the panel's framebuffer for a task run outside a frame, once it has one. */
    private void bindTarget() {
        if (target != null) target.bindForDrawing();
    }

    /** The way an animated frame is read back: the chosen one, or the one being timed. */
    private ReadBack animatedWay() {
        if (chosen != null) return chosen;
        if (timing == null) timing = new ReadBackTiming();
        return timing.next(System.nanoTime());
    }

    /** Counts what an animated frame read back `way` took, while AUTOMATIC has not chosen. */
    private void time(ReadBack way, long nanos) {
        chosen = timing.frameTook(way, nanos);
        if (chosen != null) timing = null;
    }

    /**
     * Reads the frame just drawn (or, through pixel buffers, the one before) into back, and
     * makes it the one to paint; an animator's is handed over to be shown once the frame
     * before has been taken ({@link #showHanded}, after the panel's lock is let go).
     */
    private void readBack(ReadBack way, boolean opaque, boolean ofAnimator) {
        FramebufferImage.ReadState state = FramebufferImage.ReadState.enter();
        try {
            target.bindForReading();
            int width = target.width;
            int height = target.height;
            if (way == ReadBack.PIXEL_BUFFERS) {
                int filled = target.readIntoBuffer();
                if (filled == 0) return;   // the first frame: nothing read yet to show
                OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, filled);
                OpenGL.glGetBufferSubDatai(GL_PIXEL_PACK_BUFFER, 0, 4L * width * height,
                        pixels(width, height, opaque), 0);
                OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            } else {
                target.discardBuffered();
                OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
                OpenGL.glReadPixelsi(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        pixels(width, height, opaque), 0);
            }
            if (ofAnimator) {
                hand(state.topRowFirst());
            } else {
                publish(state.topRowFirst());
            }
        } finally {
            state.leave();
            target.bindForDrawing();
        }
    }

    /**
     * Shows the frame an animator handed over once a paint has taken the front one (or
     * {@link #PAINT_WAIT_MILLIS} have gone by), unless a frame read after it is shown already.
     * Called without the panel's lock, which other threads may take meanwhile.
     *
     * @return whether a frame waits for a paint to show it
     */
    private boolean showHanded() {
        synchronized (imageLock) {
            if (handed == null) return false;
            long end = System.nanoTime() + PAINT_WAIT_MILLIS * 1_000_000L;
            for (long left; fresh && (left = end - System.nanoTime()) > 0; ) {
                try {
                    imageLock.wait(Math.max(1, left / 1_000_000L));
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    break;
                }
            }
            if (handed == null) return fresh;   // the panel went meanwhile
            BufferedImage shown = handed;
            handed = null;
            if (handedNumber < frontNumber) {
                retire(shown);   // a frame read directly since is newer
            } else {
                retire(show(shown, handedUpright, handedNumber));
            }
            return fresh;
        }
    }

    /** The array of the back image, made anew for another size or opacity. */
    private int[] pixels(int width, int height, boolean opaque) {
        int type = opaque ? BufferedImage.TYPE_INT_RGB : BufferedImage.TYPE_INT_ARGB;
        if (back == null || back.getWidth() != width || back.getHeight() != height
                || back.getType() != type) {
            back = new BufferedImage(width, height, type);
        }
        return ((DataBufferInt) back.getRaster().getDataBuffer()).getData();
    }

    /**
     * Makes the back image the one a paint shows. The next to fill is the one shown before,
     * unless a paint is drawing it still: then an idle one (or a new one). So a frame never
     * waits for a paint, nor fills an image a paint is drawing.
     */
    private void publish(boolean upright) {
        synchronized (imageLock) {
            BufferedImage before = show(back, upright, ++frameNumber);
            if (before != null && !painting.containsKey(before)) {
                back = before;
            } else {
                back = idle.isEmpty() ? null : idle.remove(idle.size() - 1);
            }
        }
    }

    /**
     * Keeps the back image as an animator's frame to show, and takes another to fill next:
     * an idle one, or a new one.
     */
    private void hand(boolean upright) {
        synchronized (imageLock) {
            retire(handed);
            handed = back;
            handedUpright = upright;
            handedNumber = ++frameNumber;
            back = idle.isEmpty() ? null : idle.remove(idle.size() - 1);
        }
    }

    /** Makes `image` the front one, to be painted; gives the front one before. Under imageLock. */
    private BufferedImage show(BufferedImage image, boolean upright, long number) {
        BufferedImage before = front;
        front = image;
        frontUpright = upright;
        frontNumber = number;
        fresh = true;
        return before;
    }

    /** Keeps an image no longer shown for a frame to fill, unless a paint draws it. Under imageLock. */
    private void retire(BufferedImage image) {
        if (image != null && image != front && !painting.containsKey(image) && idle.size() < 2) {
            idle.add(image);
        }
    }

    /**
     * The panel's GL objects: the framebuffer drawn into (multisampled when asked for), one
     * its samples are resolved into, and two pixel buffers for reading back while the next
     * frame is drawn.
     */
    private static final class Target {
        final int depth;
        final int stencil;
        final int samples;
        final int drawFramebuffer;
        final int[] drawBuffers;
        /** The multisampled picture resolved, for reading; 0 without samples. */
        final int resolveFramebuffer;
        final int resolveColour;
        final int[] packBuffers = new int[2];
        /** The largest width or height of a renderbuffer. */
        final int maxSize;
        int width = -1;
        int height = -1;
        /** The pixel buffer read into last, 0 for none; next read goes into the other one. */
        int lastRead;

        Target(int depth, int stencil, int samples) {
            this.depth = depth;
            this.stencil = stencil;
            this.samples = samples > 1 ? samples : 0;
            drawFramebuffer = OpenGL.glGenFramebuffer();
            drawBuffers = new int[] {OpenGL.glGenRenderbuffer(),
                    depth > 0 || stencil > 0 ? OpenGL.glGenRenderbuffer() : 0};
            resolveFramebuffer = this.samples > 0 ? OpenGL.glGenFramebuffer() : 0;
            resolveColour = this.samples > 0 ? OpenGL.glGenRenderbuffer() : 0;
            packBuffers[0] = OpenGL.glGenBuffer();
            packBuffers[1] = OpenGL.glGenBuffer();
            maxSize = OpenGL.glGetInteger(GL_MAX_RENDERBUFFER_SIZE);
        }

        /**
         * Gives every buffer the size, when it has another. The size is kept only once GL has
         * made the framebuffers whole: a size GL cannot make throws at every frame asking for
         * it. One past GL's limit is refused before GL is asked (GL would keep the storage the
         * renderbuffers had, with which the framebuffers could still be complete).
         */
        void size(int newWidth, int newHeight) {
            if (newWidth == width && newHeight == height) return;
            if (newWidth > maxSize || newHeight > maxSize) {
                throw cannotMake(newWidth, newHeight, "its largest is " + maxSize);
            }
            width = height = -1;
            storage(drawBuffers[0], samples, GL_RGBA8, newWidth, newHeight);
            if (drawBuffers[1] != 0) {
                storage(drawBuffers[1], samples, depthFormat(), newWidth, newHeight);
            }
            attach(drawFramebuffer, drawBuffers[0], drawBuffers[1], newWidth, newHeight);
            if (resolveFramebuffer != 0) {
                storage(resolveColour, 0, GL_RGBA8, newWidth, newHeight);
                attach(resolveFramebuffer, resolveColour, 0, newWidth, newHeight);
            }
            for (int buffer : packBuffers) {
                OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
                OpenGL.glBufferDataa(GL_PIXEL_PACK_BUFFER, 4L * newWidth * newHeight, 0,
                        GL_STREAM_READ);
            }
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            lastRead = 0;
            width = newWidth;
            height = newHeight;
        }

        private int depthFormat() {
            if (stencil > 0) return depth > 24 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
            if (depth > 24) return GL_DEPTH_COMPONENT32;
            return depth > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
        }

        private static void storage(int renderbuffer, int bufferSamples, int internalFormat,
                int width, int height) {
            OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
            OpenGL.glRenderbufferStorageMultisample(GL_RENDERBUFFER, bufferSamples,
                    internalFormat, width, height);
            OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }

        private static IllegalStateException cannotMake(int width, int height, String why) {
            return new IllegalStateException(String.format(
                    "GL cannot make a framebuffer of %d by %d pixels for the panel (%s)",
                    width, height, why));
        }

        private void attach(int framebuffer, int colour, int depthStencil, int width,
                int height) {
            OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            OpenGL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                    GL_RENDERBUFFER, colour);
            if (depthStencil != 0) {
                if (depth > 0) {
                    OpenGL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, depthStencil);
                }
                if (stencil > 0) {
                    OpenGL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                            GL_RENDERBUFFER, depthStencil);
                }
            }
            int status = OpenGL.glCheckFramebufferStatus(GL_FRAMEBUFFER);
            OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (status != GL_FRAMEBUFFER_COMPLETE) {
                throw cannotMake(width, height, String.format("status 0x%x", status));
            }
        }

        /** The context's format with this framebuffer's buffers, as GL made them. */
        ChosenFormat chosenFormat(ChosenFormat context) {
            OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, drawBuffers[0]);
            int[] colour = new int[5];
            int[] names = {GL_RENDERBUFFER_RED_SIZE, GL_RENDERBUFFER_GREEN_SIZE, GL_RENDERBUFFER_BLUE_SIZE,
                GL_RENDERBUFFER_ALPHA_SIZE, GL_RENDERBUFFER_SAMPLES};
            for (int i = 0; i < names.length; i++) colour[i] = OpenGL.glGetRenderbufferParameteri(GL_RENDERBUFFER, names[i]);
            int depthBits = 0;
            int stencilBits = 0;
            if (drawBuffers[1] != 0) {
                OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, drawBuffers[1]);
                depthBits = OpenGL.glGetRenderbufferParameteri(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE);
                stencilBits = OpenGL.glGetRenderbufferParameteri(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE);
            }
            OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, 0);
            return context.withFramebuffer(colour[0], colour[1], colour[2], colour[3], depthBits, stencilBits,
                    colour[4], false, false);
        }

        /** Binds the framebuffer the listener draws into. */
        void bindForDrawing() {
            OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
        }

        /** Binds the picture for reading: resolved first, where it has samples. */
        void bindForReading() {
            if (resolveFramebuffer != 0) {
                OpenGL.glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
                OpenGL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
                OpenGL.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            OpenGL.glBindFramebuffer(GL_READ_FRAMEBUFFER,
                    resolveFramebuffer != 0 ? resolveFramebuffer : drawFramebuffer);
        }

        /**
         * Starts reading the picture into the next pixel buffer.
         *
         * @return the pixel buffer read the frame before, whose pixels are ready; 0 for none
         */
        int readIntoBuffer() {
            int before = lastRead;
            int next = before == packBuffers[0] ? packBuffers[1] : packBuffers[0];
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, next);
            OpenGL.glReadPixelsa(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0);
            OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            lastRead = next;
            return before;
        }

        /** Forgets the pixel buffer read last, after a direct read showed a newer frame. */
        void discardBuffered() {
            lastRead = 0;
        }

        void delete() {
            OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            for (int framebuffer : new int[] {drawFramebuffer, resolveFramebuffer}) {
                if (framebuffer != 0) OpenGL.glDeleteFramebuffer(framebuffer);
            }
            for (int renderbuffer : new int[] {drawBuffers[0], drawBuffers[1], resolveColour}) {
                if (renderbuffer != 0) OpenGL.glDeleteRenderbuffer(renderbuffer);
            }
            for (int buffer : packBuffers) OpenGL.glDeleteBuffer(buffer);
        }
    }
}
