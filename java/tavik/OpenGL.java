package tavik;

import java.awt.Component;

/**
 * An OpenGL rendering context on an AWT component, and the OpenGL functions that draw with it.
 *
 * <p>Life of a context: {@link #init} creates it on a displayable canvas and returns the canvas
 * window's device context; a context needs no canvas, though: {@link #initOffscreen} creates
 * one on a hidden window of the library's own, for drawing into framebuffer objects or pbuffers
 * (a program that only renders images opens no frame). {@link #attachPeer} makes it current on
 * the calling thread, the {@code gl*} functions draw with whatever context is current on the
 * calling thread, {@link #swapBuffers} presents, {@link #detachPeer} gives the thread up and
 * {@link #release} destroys the context. Native handles (device contexts, pbuffers, sync
 * objects, mapped buffers) travel in {@code long} values; 0 stands for none. (With 32-bit
 * pointers an address at or above 2<sup>31</sup> arrives as a negative {@code long}; a value
 * handed back unchanged always means the same address.)
 *
 * <p><b>Static or instance.</b> Only the natives that work on this object's own context are
 * instance methods: {@code init}, {@code initOffscreen}, {@code release}, {@code attachPeer},
 * {@code detachPeer}, {@code prepareSurface}, {@code setSurface}, {@code releaseSurface},
 * {@code createPbuffer}, {@code setPbuffer} and {@code releasePbuffer} find it through the
 * {@code peer} field. Everything else is static, because it never looks at an object: the GL
 * functions act on the context current on the calling thread (exactly as in C, so a static call
 * says what really happens and needs no receiver on the hot path), {@code swapBuffers} presents
 * the device context it is given, {@code setSwapInterval} applies to the current context,
 * {@code arePbuffersAvailable} answers for the process, and {@code surfaceResized} does
 * nothing. The instance natives are synchronized, so calls on one object never overlap; on an
 * object without a context (not live) all of them but {@code init} and {@code initOffscreen} do
 * nothing and return 0 or false.
 *
 * <p><b>Entry points.</b> The OpenGL 1.1 functions are called directly in the system GL
 * library. Every function beyond OpenGL 1.1 is called through an entry that the first
 * successful {@link #init} or {@link #initOffscreen} of the process fetches by name with
 * {@code wglGetProcAddress}, once, for every context of the process. Before that, or where
 * the driver lacks the function, a method that calls an entry calls nothing and returns 0,
 * false or null; it still checks its arrays and Strings first, so the exceptions below are
 * thrown all the same. Several methods bear the core name of a function and call the ARB or
 * EXT entry that does its job: each method's comment names the function or entry it calls.
 *
 * <p><b>Errors.</b> GL errors stay in GL's error state; read them with {@link #glGetError}.
 * Natives that create something return 0 on failure, natives that bind return false. Arrays
 * are checked against the extent GL will touch where the arguments tell it: a null array
 * where none is accepted throws {@link NullPointerException}, a negative offset or an extent
 * past the end of the array throws {@link ArrayIndexOutOfBoundsException}, and GL is not
 * called. Offsets count elements of the array (except where a method says otherwise); an
 * extent of {@code n} elements from {@code offset} needs {@code offset + n <= length}, so an
 * extent of nothing (a count of 0 or less, which GL rejects or ignores itself) still needs a
 * non-null array and an offset from 0 to the array's length. A query given the most it may
 * write into an array ({@code bufSize}, {@code maxCount}, the {@code count} of a
 * {@code glGet*}) throws {@link IllegalArgumentException} naming it when that is negative,
 * before the arrays are checked, for its array and String forms alike: GL refuses a negative
 * bound, but some drivers take it for none (the address forms pass it on unchecked). Where
 * the JVM cannot give an array's elements or a String's text, its {@link OutOfMemoryError} is
 * thrown and GL is not called.
 *
 * <p><b>Text.</b> Strings cross in standard UTF-8 both ways, as GL's strings are: a String
 * argument (a source, a name, a label, a debug message) reaches GL as the bytes that
 * {@code getBytes(StandardCharsets.UTF_8)} gives, with their count where GL takes one (a
 * character past U+FFFF in four bytes; an unpaired surrogate as {@code '?'}); a String that GL
 * gives (a string, a log, a name, a label, a debug message) is its bytes as
 * {@code new String(bytes, StandardCharsets.UTF_8)} decodes them (a malformed sequence as
 * U+FFFD). U+0000 in a String is the byte 0: GL reads a name it takes without a count (a
 * uniform's, an attribute's) only up to it, and a counted text (a source, a label) carries it
 * to GL among its bytes.
 *
 * <p><b>Images.</b> The methods that move pixels through a Java array ({@code glTexImage*},
 * {@code glTexSubImage*}, {@code glDrawPixels*}, {@code glReadPixels*}, {@code glGetTexImage*})
 * check that the array holds, from its offset on, every byte GL reads or writes for the image
 * under the current pixel-storage state: the unpack state ({@code GL_UNPACK_*}) for uploads
 * and {@code glDrawPixels}, the pack state ({@code GL_PACK_*}) for read-backs. With
 * {@code p} the bytes of a pixel, a row has {@code ROW_LENGTH} pixels (the width where that is
 * 0) and takes {@code r} bytes, its {@code p * pixels} rounded up to {@code ALIGNMENT}; the
 * image then takes {@code (SKIP_ROWS + height - 1) * r + (SKIP_PIXELS + width) * p} bytes (the
 * last row is not padded), and a three-dimensional one (that of {@code glTexImage3Dub}, or a
 * level read back of a {@code GL_TEXTURE_3D}, {@code GL_TEXTURE_2D_ARRAY} or
 * {@code GL_TEXTURE_CUBE_MAP_ARRAY} texture) another
 * {@code (SKIP_IMAGES + depth - 1) * IMAGE_HEIGHT * r} bytes, the image height being the
 * height where {@code IMAGE_HEIGHT} is 0. An empty image takes no bytes. The pixel size is
 * GL's own for pixel transfers: the format's components times the bytes of a component of
 * the type, or the bytes of a packed type's whole pixel ({@code GL_UNSIGNED_SHORT_5_6_5},
 * {@code GL_UNSIGNED_INT_8_8_8_8} and the like); {@code GL_BITMAP} with
 * {@code GL_COLOR_INDEX} or {@code GL_STENCIL_INDEX} takes a bit per pixel in rows of whole
 * bytes. A format and type whose pixel size is not known throw
 * {@link IllegalArgumentException}; an array too short throws
 * {@link ArrayIndexOutOfBoundsException} naming the bytes needed. In both cases GL is not
 * called.
 *
 * <p><b>Pixel buffers.</b> While a pixel unpack buffer (uploads, {@code glDrawPixels*}) or
 * pixel pack buffer (read-backs) is bound, GL takes the data pointer as an offset into that
 * buffer: pass null for offset 0. An array is then refused with
 * {@link IllegalStateException}, since its address would be taken for an offset. Without
 * such a buffer a null array throws {@link NullPointerException}, except for the texture
 * uploads ({@code glTexImage*}), where it gives the level storage without contents. The
 * binding is asked of GL ({@code GL_PIXEL_UNPACK_BUFFER_BINDING},
 * {@code GL_PIXEL_PACK_BUFFER_BINDING}) only where the {@code glBindBufferARB} entry is there;
 * elsewhere no pixel buffer is taken to be bound.
 *
 * <p><b>On Linux.</b> The method comments name the Windows functions each native calls
 * ({@code ChoosePixelFormat}, {@code wglMakeCurrent}, {@code SwapBuffers}, device contexts and
 * the like). On Linux the same code calls a layer of the library's own that gives these
 * functions over GLX and Xlib, with the same results and failures: a device context stands for
 * the X window of the component (or for a GLX pbuffer), a pixel format for a GLX framebuffer
 * configuration, {@code wglCreateContext}, {@code wglCreateContextAttribsARB} and {@code wglMakeCurrent} for
 * {@code glXCreateNewContext}, {@code glXCreateContextAttribsARB} and {@code glXMakeContextCurrent}, {@code SwapBuffers} for
 * {@code glXSwapBuffers}, and {@code wglGetProcAddress} for {@code glXGetProcAddressARB}
 * (answering only the functions the library fetches, where the context's version or
 * extensions provide them).
 *
 * <p>The GL enumerants these functions take are the {@code GL_*} constants of
 * {@link GLConstants}, which this class inherits.
 *
 * <p><b>The whole of OpenGL.</b> Besides the functions declared here, this class inherits
 * from {@link GLCommands} every other command of OpenGL 1.0 to 4.6, generated from the Khronos
 * registry with the same rules for entries and arrays; where a command has the name of a
 * function declared here, this class's function is the one called.
 */
public final class OpenGL extends GLCommands implements GLConstants {
    /** The version of this binding, as in the jar's manifest: {@value}. */
    public static final String VERSION = Build.VERSION;

    static {
        NativeLibrary.load();
        requestWindowSystem(System.getProperty("tavik.platform"));
    }

    private static native void requestWindowSystem(String name);

    private static native String windowSystemName();

    private static native String windowSystemFailureText();

    /**
     * The window system this process makes its contexts with, chosen once, on the first call
     * that needs one (this method, {@code init}, {@code initOffscreen}) and kept for the life
     * of the process: {@code "wgl"} on Windows; on Linux {@code "x11"} (GLX) when an X display
     * opens, else {@code "egl"} (Mesa's surfaceless platform, or the device platform where it
     * has none), with no X server at all. The system property {@code tavik.platform}
     * ({@code x11} or {@code egl}; the environment variable {@code TAVIK_PLATFORM} where the
     * property is not set) forces one: the other is then not tried.
     *
     * <p>Under EGL only {@link #initOffscreen} makes contexts: {@code init} needs a canvas,
     * and AWT's canvases need a display.
     *
     * @return {@code "x11"}, {@code "egl"} or {@code "wgl"}; null when none could start
     *     ({@link #windowSystemFailure} says why)
     */
    public static String windowSystem() {
        return windowSystemName();
    }

    /**
     * Why no window system could start: no X display and no EGL library, an EGL without the
     * surfaceless or device platform, a forced one that does not start, an unknown
     * {@code tavik.platform}. {@code init} and {@code initOffscreen} then give 0.
     *
     * @return the reason, or null when a window system started
     */
    public static String windowSystemFailure() {
        return windowSystemFailureText();
    }

    /** The address of the native context while this object is live; 0 otherwise. */
    private long peer;

    /**
     * Creates an object without a context, not live; {@link #init} gives it one. Loading this
     * class loads the native library.
     */
    public OpenGL() {}

    /**
     * Whether this object has a live native context.
     *
     * @return true from a successful {@link #init} or {@link #initOffscreen} until
     *     {@link #release} destroys the context
     */
    public boolean isLive() {
        return peer != 0;
    }

    // ---- context creation and release

    /**
     * Creates the context on the window of {@code canvas} with a pixel format of the given
     * bits per colour channel, depth and stencil bits and samples per pixel (1 or less: no
     * multisampling). Returns the canvas window's device context, or 0 on failure; a component
     * without a native window of its own (a lightweight one, or one not displayable) gives 0.
     * A live object is released first, as by {@link #release}.
     *
     * <p>The pixel format is chosen with {@code ChoosePixelFormat} and set with
     * {@code SetPixelFormat}, and the context is made with {@code wglCreateContext}. For more
     * than one sample per pixel a throw-away context on a hidden window first reads
     * {@code wglGetExtensionsStringARB}: where the driver has {@code WGL_ARB_pixel_format} the
     * format is chosen with {@code wglChoosePixelFormatARB} instead (without samples where it
     * lacks {@code WGL_ARB_multisample}), falling back to {@code ChoosePixelFormat} when that
     * fails, and where it has {@code WGL_ARB_pbuffer} the pbuffer functions are fetched (see
     * {@link #arePbuffersAvailable}). The new context is made current with
     * {@code wglMakeCurrent} so that the process's entry points can be fetched (the first
     * time; see the class comment), and on success no context is current on the calling
     * thread: {@link #attachPeer} makes this one current.
     *
     * <p>A window's pixel format can be set only once. A canvas whose window has one already
     * (from an earlier {@code init} on it) keeps it: the context is made with that format when
     * it has at least the colour, depth and stencil bits asked for, whatever the samples asked
     * for, and {@code init} gives 0 when it has not.
     *
     * @param canvas the heavyweight, displayable component to draw on
     * @param red the bits of the red channel asked for
     * @param green the bits of the green channel asked for
     * @param blue the bits of the blue channel asked for
     * @param depth the depth buffer bits asked for
     * @param stencil the stencil buffer bits asked for
     * @param samples the samples per pixel asked for; 1 or less for none
     * @return the device context of the canvas window, or 0 on failure (this object is then
     *     not live)
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread that is alive; nothing is changed then
     */
    public synchronized native long init(Component canvas, int red, int green, int blue, int depth, int stencil, int samples);

    /**
     * Creates the context with no canvas: on a hidden window of the library's own (of the class
     * {@code tavik_dummy_window_class}, the one of the multisample probe), made with
     * {@code CreateWindowExW} for this context alone, never shown, and destroyed with the
     * context by {@link #release}. Returns that window's device context, or 0 on failure. The
     * pixel format is chosen exactly as {@link #init} chooses one for a canvas without a format
     * (the probe, {@code wglChoosePixelFormatARB} and the fall-back to
     * {@code ChoosePixelFormat} included), the entry points are fetched by the first success
     * as by {@code init}'s, and on success no context is current on the calling thread. A live
     * object is released first, as by {@link #release}; on failure nothing is left of what
     * this call made (no window, DC or context) and this object is not live.
     *
     * <p>The context is then like any other of this object's: {@link #attachPeer} binds it
     * (to its hidden window, or to the surface it was directed to), {@link #createPbuffer},
     * {@link #setPbuffer}, {@link #prepareSurface} and {@link #setSurface} work as on a canvas
     * context, {@code setSurface(0)} directs it back to its hidden window, and
     * {@link #swapBuffers} accepts the returned DC. Draw into framebuffer objects or pbuffers
     * and read the pixels back: the hidden window's own buffers have no size to count on (none
     * at all on Windows, where a window never shown owns no pixels), and nothing of them
     * reaches the screen.
     *
     * <p>On Linux this needs no X server: with no display (or {@code -Dtavik.platform=egl}) the
     * context is made through EGL ({@link #windowSystem}), the hidden window is a pbuffer
     * surface of 64x64 pixels, which is the default framebuffer, and the rest is as above.
     * {@link tavik.awt.FramebufferImage} reads what was drawn into a {@code BufferedImage}.
     *
     * @param red the bits of the red channel asked for
     * @param green the bits of the green channel asked for
     * @param blue the bits of the blue channel asked for
     * @param depth the depth buffer bits asked for
     * @param stencil the stencil buffer bits asked for
     * @param samples the samples per pixel asked for; 1 or less for none
     * @return the device context of the hidden window, or 0 on failure (this object is then
     *     not live)
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread that is alive; nothing is changed then
     */
    public synchronized native long initOffscreen(int red, int green, int blue, int depth, int stencil, int samples);

    /**
     * Creates the context on the window of {@code canvas} as {@link #init(Component, int, int,
     * int, int, int, int)} does, with the given attributes: a version and profile, flags, no-error
     * and an sRGB-capable format. Attributes other than {@link ContextAttributes#DEFAULT} are
     * asked for with {@code wglCreateContextAttribsARB} (the driver must have
     * {@code WGL_ARB_create_context}, and {@code _profile}, {@code _robustness} and
     * {@code _no_error} for what those add), an sRGB-capable format is chosen with
     * {@code wglChoosePixelFormatARB} ({@code WGL_ARB_framebuffer_sRGB}). The first such request
     * of the process fetches both functions with a throw-away context on a hidden window, as a
     * multisample request does, and later ones reuse them. A request the driver cannot grant (a
     * version it does not have, a flag it does not know) fails as {@code init} fails: 0, and
     * nothing left of what this call made; the debug build's log says why. With
     * {@code ContextAttributes.DEFAULT} the context is the one {@code init} makes.
     *
     * <p>See {@link ContextAttributes} for what a version gives: at least the version asked for,
     * maybe a higher compatible one.
     *
     * @param canvas the heavyweight, displayable component to draw on
     * @param red the bits of the red channel asked for
     * @param green the bits of the green channel asked for
     * @param blue the bits of the blue channel asked for
     * @param depth the depth buffer bits asked for
     * @param stencil the stencil buffer bits asked for
     * @param samples the samples per pixel asked for; 1 or less for none
     * @param attributes what the context is asked to be
     * @return the device context of the canvas window, or 0 on failure (this object is then
     *     not live)
     * @throws NullPointerException if attributes is null
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread that is alive; nothing is changed then
     */
    public synchronized long init(Component canvas, int red, int green, int blue, int depth, int stencil,
            int samples, ContextAttributes attributes) {
        if (attributes == null) throw new NullPointerException("attributes");
        return createWith(canvas, red, green, blue, depth, stencil, samples, attributes, null);
    }

    /**
     * Creates the context on the window of {@code canvas} with the given attributes, as
     * {@link #init(Component, int, int, int, int, int, int, ContextAttributes)} does, sharing
     * the objects of {@code shareWith}'s context: see {@link #initOffscreen(int, int, int, int,
     * int, int, ContextAttributes, OpenGL)} for what is shared and when.
     *
     * @param canvas the heavyweight, displayable component to draw on
     * @param red the bits of the red channel asked for
     * @param green the bits of the green channel asked for
     * @param blue the bits of the blue channel asked for
     * @param depth the depth buffer bits asked for
     * @param stencil the stencil buffer bits asked for
     * @param samples the samples per pixel asked for; 1 or less for none
     * @param attributes what the context is asked to be
     * @param shareWith a live object whose context's objects the new context shares
     * @return the device context of the canvas window, or 0 on failure (this object is then
     *     not live)
     * @throws NullPointerException if attributes or shareWith is null
     * @throws IllegalArgumentException if shareWith is this object or is not live; nothing is
     *     changed then
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread that is alive; nothing is changed then
     */
    public long init(Component canvas, int red, int green, int blue, int depth, int stencil, int samples,
            ContextAttributes attributes, OpenGL shareWith) {
        if (attributes == null) throw new NullPointerException("attributes");
        return sharing(shareWith, () -> createWith(canvas, red, green, blue, depth, stencil, samples,
                attributes, shareWith));
    }

    /**
     * Creates the context with no canvas, as {@link #initOffscreen(int, int, int, int, int, int)}
     * does, with the given attributes, asked for as {@link #init(Component, int, int, int, int,
     * int, int, ContextAttributes)} asks for them.
     *
     * @param red the bits of the red channel asked for
     * @param green the bits of the green channel asked for
     * @param blue the bits of the blue channel asked for
     * @param depth the depth buffer bits asked for
     * @param stencil the stencil buffer bits asked for
     * @param samples the samples per pixel asked for; 1 or less for none
     * @param attributes what the context is asked to be
     * @return the device context of the hidden window, or 0 on failure (this object is then
     *     not live)
     * @throws NullPointerException if attributes is null
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread that is alive; nothing is changed then
     */
    public synchronized long initOffscreen(int red, int green, int blue, int depth, int stencil, int samples,
            ContextAttributes attributes) {
        if (attributes == null) throw new NullPointerException("attributes");
        return createWith(null, red, green, blue, depth, stencil, samples, attributes, null);
    }

    /**
     * Creates the context with no canvas and the given attributes, as
     * {@link #initOffscreen(int, int, int, int, int, int, ContextAttributes)} does, sharing the
     * objects of {@code shareWith}'s context ({@code wglCreateContextAttribsARB}'s share
     * context, so the driver must have {@code WGL_ARB_create_context}).
     *
     * <p><b>What is shared.</b> The two contexts, and every context made sharing with either,
     * form one group with one set of textures, buffer objects, shaders and programs,
     * renderbuffers, samplers and sync objects: a name made in one names the same object in all.
     * Container objects are not shared, as GL says: vertex array objects, framebuffer objects,
     * program pipelines and transform feedback objects belong to the context that made them
     * (some drivers, Mesa's among them, share framebuffer objects all the same: count on neither). A
     * change made in one context is seen by another once it is complete there: finish it
     * ({@code glFinish}), or fence it ({@code glFenceSync}) and wait for the fence in the other
     * context ({@code glWaitSync} or {@code glClientWaitSync}).
     *
     * <p><b>Rules.</b> {@code shareWith} may be any live object, whatever made it ({@code init},
     * {@code initOffscreen}, a toolkit component's), whatever its pixel format and attributes,
     * and current on any thread or on none: the driver decides what it can share, and a request
     * it refuses fails as any other (0, nothing left; Mesa and Wine share across pixel formats
     * and profiles). The objects live as long as any context of the group lives: releasing the
     * first context, or any, leaves them to the others. Sharing with a released object, with
     * this object itself (which a new context first releases) or with null is refused with an
     * exception before anything is changed.
     *
     * @param red the bits of the red channel asked for
     * @param green the bits of the green channel asked for
     * @param blue the bits of the blue channel asked for
     * @param depth the depth buffer bits asked for
     * @param stencil the stencil buffer bits asked for
     * @param samples the samples per pixel asked for; 1 or less for none
     * @param attributes what the context is asked to be
     * @param shareWith a live object whose context's objects the new context shares
     * @return the device context of the hidden window, or 0 on failure (this object is then
     *     not live)
     * @throws NullPointerException if attributes or shareWith is null
     * @throws IllegalArgumentException if shareWith is this object or is not live; nothing is
     *     changed then
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread that is alive; nothing is changed then
     */
    public long initOffscreen(int red, int green, int blue, int depth, int stencil, int samples,
            ContextAttributes attributes, OpenGL shareWith) {
        if (attributes == null) throw new NullPointerException("attributes");
        return sharing(shareWith, () -> createWith(null, red, green, blue, depth, stencil, samples,
                attributes, shareWith));
    }

    /** Taken before both objects' monitors by a context made sharing, so that two never wait on each other. */
    private static final Object SHARING = new Object();

    /**
     * Runs create holding SHARING, this object's monitor and shareWith's, after checking
     * shareWith, so that its context cannot go while the new one is made.
     */
    private long sharing(OpenGL shareWith, java.util.function.LongSupplier create) {
        if (shareWith == null) throw new NullPointerException("shareWith");
        if (shareWith == this) {
            throw new IllegalArgumentException("a context cannot share with the object's own, which it replaces");
        }
        synchronized (SHARING) {
            synchronized (this) {
                synchronized (shareWith) {
                    if (!shareWith.isLive()) {
                        throw new IllegalArgumentException("the context to share with is released");
                    }
                    return create.getAsLong();
                }
            }
        }
    }

    private long createWith(Component canvas, int red, int green, int blue, int depth, int stencil, int samples,
            ContextAttributes a, OpenGL shareWith) {
        return initWith(canvas, red, green, blue, depth, stencil, samples, a.major(), a.minor(), a.profileBit(),
                a.forwardCompatible(), a.debug(), a.robustAccess(), a.loseContextOnReset(), a.noError(), a.srgb(),
                shareWith);
    }

    /**
     * init (for a canvas) or initOffscreen (for null) with attributes, the profile as GL's bit
     * or 0; shareWith null or live, its monitor held. Returns the window's DC, or 0.
     */
    private native long initWith(Component canvas, int red, int green, int blue, int depth, int stencil,
            int samples, int major, int minor, int profile, boolean forwardCompatible, boolean debug,
            boolean robustAccess, boolean loseContextOnReset, boolean noError, boolean srgb, OpenGL shareWith);

    /**
     * What this object's context got: the bits, samples, sRGB and double buffering of its pixel
     * format, and the version, profile and flags GL reports for it (see {@link ChosenFormat}).
     * Read when the context was made, so this makes nothing current and may be called on any
     * thread, whether the context is current there, elsewhere or nowhere. A context that
     * {@code init} made on a window that kept an earlier pixel format has that format.
     *
     * @return the chosen format
     * @throws IllegalStateException if this object is not live (never made, failed, or released)
     */
    public synchronized ChosenFormat getChosenFormat() {
        int[] values = new int[ChosenFormat.VALUES];
        if (!chosenFormat(values)) {
            throw new IllegalStateException("no chosen format: the object has no context (not made, or released)");
        }
        return ChosenFormat.fromValues(values);
    }

    /** Fills values with what the context got, in ChosenFormat's order; false while not live. */
    private native boolean chosenFormat(int[] values);

    /**
     * Destroys the context and leaves no context current on the calling thread; does nothing
     * when there is none. A context current on another thread cannot be destroyed from here:
     * detach it on that thread ({@link #detachPeer}) first. A thread that has ended holds no
     * context: one that ended with this context current lets it go as it ends, and a release
     * right after {@link Thread#join} waits for that (moments). Calls {@code wglDeleteContext}.
     *
     * @throws IllegalStateException if the context is current on another thread that is
     *     alive; the object then stays live and usable, and nothing is destroyed
     */
    public synchronized native void release();

    // ---- surface binding and presentation

    /**
     * Makes the context current on the calling thread, bound to its present surface (the
     * canvas window, a prepared DC or a pbuffer). Calls {@code wglMakeCurrent} unless the
     * context is current here already. While the context is directed to its canvas and AWT
     * has taken the canvas's window away (the canvas removed from its container, or its
     * window disposed, even when added back since), it fails at once, and the context is then
     * current nowhere on this thread. Like {@link #release}, it waits for a thread that has
     * ended with the context current to let it go.
     *
     * @return true when the context is current on the calling thread; false when this object
     *     is not live, the canvas's window is gone, or {@code wglMakeCurrent} fails (as it does
     *     while the context is current on another thread)
     */
    public synchronized native boolean attachPeer();

    /**
     * Makes no context current on the calling thread if this one is current there; does
     * nothing otherwise, and leaves another context current. Calls
     * {@code wglMakeCurrent(null, null)}.
     */
    public synchronized native void detachPeer();

    /**
     * Gives the window of {@code component} this context's pixel format, so that
     * {@link #setSurface} can direct the context to it. Takes the window's DC with
     * {@code GetDC} and calls {@code SetPixelFormat} on it.
     *
     * @param component a heavyweight, displayable component
     * @return the window's DC, to be given back with {@link #releaseSurface}; 0 when the
     *     component has no native window, this object is not live or the window refuses the
     *     pixel format
     */
    public synchronized native long prepareSurface(Component component);

    /**
     * Directs the context to a prepared DC, or back to its canvas with 0. When the context is
     * current on the calling thread it is bound to the new surface with {@code wglMakeCurrent}
     * at once; otherwise the next {@link #attachPeer} binds it there.
     *
     * @param dc a DC from {@link #prepareSurface}, or 0 for the canvas window
     * @return false when this object is not live or the rebinding fails (the surface is
     *     recorded all the same), which it does for the canvas once AWT has taken its window
     *     away, leaving the context current nowhere on this thread; true otherwise
     */
    public synchronized native boolean setSurface(long dc);

    /**
     * Gives a DC from {@link #prepareSurface} back to the window of {@code component} with
     * {@code ReleaseDC}. If the context is directed to that DC it goes back to its canvas
     * first (rebound with {@code wglMakeCurrent} when current on the calling thread). Does
     * nothing when this object is not live or the component has no native window.
     *
     * @param component the component whose window the DC belongs to
     * @param dc the DC that {@link #prepareSurface} returned for it
     */
    public synchronized native void releaseSurface(Component component, long dc);

    /**
     * Presents the back buffer of the given device context. Calls {@code SwapBuffers}.
     *
     * @param dc the device context, as {@link #init} or {@link #prepareSurface} returned it
     */
    public static native void swapBuffers(long dc);

    /**
     * Sets the swap interval of the current context's window, where the driver can. Calls
     * the entry {@code wglSwapIntervalEXT}; without it (see the class comment) does nothing.
     *
     * @param interval the number of vertical retraces per swap; 0 for none
     */
    public static native void setSwapInterval(int interval);

    /**
     * Does nothing; kept for callers that report size changes.
     *
     * @param width the new width, not looked at
     * @param height the new height, not looked at
     */
    public static native void surfaceResized(int width, int height);

    // ---- pbuffers

    /**
     * Whether pbuffers can be created in this process: true once an {@link #init} that asked
     * for more than one sample per pixel has found {@code WGL_ARB_pbuffer} and all four of its
     * functions ({@code wglCreatePbufferARB}, {@code wglGetPbufferDCARB},
     * {@code wglReleasePbufferDCARB}, {@code wglDestroyPbufferARB}); stays true from then on.
     *
     * @return whether {@link #createPbuffer} can succeed
     */
    public static native boolean arePbuffersAvailable();

    /**
     * Creates a pbuffer of this context's pixel format on the canvas window's DC. Calls
     * {@code wglCreatePbufferARB} and {@code wglGetPbufferDCARB}; calls nothing while
     * {@link #arePbuffersAvailable} is false.
     *
     * @param width the width in pixels
     * @param height the height in pixels
     * @return the pbuffer's handle, for {@link #setPbuffer} and {@link #releasePbuffer}; 0
     *     when pbuffers are not available, this object is not live or WGL refuses
     */
    public synchronized native long createPbuffer(int width, int height);

    /**
     * Directs the context to a pbuffer. When the context is current on the calling thread it
     * is bound to the pbuffer's DC with {@code wglMakeCurrent} at once; otherwise the next
     * {@link #attachPeer} binds it there. {@link #setSurface} with 0 directs it back to its
     * canvas. Does nothing when this object is not live or the handle is not that of a live
     * pbuffer (0, released or made up).
     *
     * @param pbuffer a handle from {@link #createPbuffer}
     */
    public synchronized native void setPbuffer(long pbuffer);

    /**
     * Destroys a pbuffer, moving the context off it first: if the context is directed to it,
     * it goes back to its canvas (rebound when current on the calling thread). Calls
     * {@code wglReleasePbufferDCARB} and {@code wglDestroyPbufferARB}; the handle is dead
     * afterwards, whatever WGL answers. Does nothing when this object is not live or the
     * handle is not that of a live pbuffer (0, released or made up).
     *
     * @param pbuffer a handle from {@link #createPbuffer}
     */
    public synchronized native void releasePbuffer(long pbuffer);

    // ---- what a context has, for GLCapabilities: the context current on the calling thread

    /**
     * The object kept for the context current on the calling thread by
     * {@link #keepCapabilities}, or null while none is kept. Throws IllegalStateException when
     * no context that this library made is current on the calling thread.
     */
    static native GLCapabilities keptCapabilities();

    /**
     * Keeps {@code made} for the context current on the calling thread, unless an object is
     * kept for it already, until the context is released; returns the object kept. Throws as
     * {@link #keptCapabilities} does.
     */
    static native GLCapabilities keepCapabilities(GLCapabilities made);

    /**
     * What was read of the context current on the calling thread right after it was made:
     * writes into {@code figures} (at least 4 long) the major and minor version, the
     * {@code GL_CONTEXT_PROFILE_MASK} (0 below OpenGL 3.2) and the {@code GL_CONTEXT_FLAGS} (0
     * below 3.0), and returns the extensions the driver listed ({@code glGetStringi} from 3.0
     * on, the {@code GL_EXTENSIONS} string before), each followed by a space. Throws as
     * {@link #keptCapabilities} does, and ArrayIndexOutOfBoundsException for a shorter array.
     */
    static native String recordedCapabilities(int[] figures);

    /**
     * The GL commands whose entries the entry table holds (see the class comment), each name
     * followed by a space; "" before the first context is made.
     */
    static native String foundEntries();

    // ---- errors and completion

    /**
     * Returns and clears the oldest error flag that GL has recorded. Calls {@code glGetError}.
     *
     * @return the error, such as {@code GL_INVALID_ENUM}; {@code GL_NO_ERROR} (0) when none
     *     has been recorded
     */
    public static native int glGetError();

    /** Makes GL start the commands given so far without waiting for them. Calls {@code glFlush}. */
    public static native void glFlush();

    /** Waits until every command given so far has completed. Calls {@code glFinish}. */
    public static native void glFinish();

    // ---- state, capabilities and rasterisation

    /**
     * Enables a capability. Calls {@code glEnable}.
     *
     * @param cap the capability, such as {@code GL_DEPTH_TEST} or {@code GL_BLEND}
     */
    public static native void glEnable(int cap);

    /**
     * Disables a capability. Calls {@code glDisable}.
     *
     * @param cap the capability, such as {@code GL_DEPTH_TEST} or {@code GL_BLEND}
     */
    public static native void glDisable(int cap);

    /**
     * Tells GL which way to trade quality for speed in an implementation-defined behaviour.
     * Calls {@code glHint}.
     *
     * @param target the behaviour, such as {@code GL_PERSPECTIVE_CORRECTION_HINT}
     * @param mode {@code GL_FASTEST}, {@code GL_NICEST} or {@code GL_DONT_CARE}
     */
    public static native void glHint(int target, int mode);

    /**
     * Selects flat or smooth shading. Calls {@code glShadeModel}.
     *
     * @param mode {@code GL_FLAT} or {@code GL_SMOOTH}
     */
    public static native void glShadeModel(int mode);

    /**
     * Selects which faces are culled while {@code GL_CULL_FACE} is enabled. Calls
     * {@code glCullFace}.
     *
     * @param mode {@code GL_FRONT}, {@code GL_BACK} or {@code GL_FRONT_AND_BACK}
     */
    public static native void glCullFace(int mode);

    /**
     * Selects how polygons are rasterised. Calls {@code glPolygonMode}.
     *
     * @param face {@code GL_FRONT}, {@code GL_BACK} or {@code GL_FRONT_AND_BACK}
     * @param mode {@code GL_POINT}, {@code GL_LINE} or {@code GL_FILL}
     */
    public static native void glPolygonMode(int face, int mode);

    /**
     * Sets the diameter of rasterised points. Calls {@code glPointSize}.
     *
     * @param size the diameter in pixels
     */
    public static native void glPointSize(float size);

    /**
     * Sets the width of rasterised lines. Calls {@code glLineWidth}.
     *
     * @param width the width in pixels
     */
    public static native void glLineWidth(float width);

    /**
     * Pushes the state groups named by {@code mask} onto the attribute stack. Calls
     * {@code glPushAttrib}.
     *
     * @param mask the groups, such as {@code GL_ENABLE_BIT | GL_CURRENT_BIT}, or
     *     {@code GL_ALL_ATTRIB_BITS}
     */
    public static native void glPushAttrib(int mask);

    /** Restores the state groups that the last {@link #glPushAttrib} saved. Calls {@code glPopAttrib}. */
    public static native void glPopAttrib();

    // ---- buffers, masks and per-fragment tests

    /**
     * Clears the buffers named by {@code mask} to their clear values. Calls {@code glClear}.
     *
     * @param mask {@code GL_COLOR_BUFFER_BIT}, {@code GL_DEPTH_BUFFER_BIT},
     *     {@code GL_STENCIL_BUFFER_BIT} or {@code GL_ACCUM_BUFFER_BIT}, or several of them
     */
    public static native void glClear(int mask);

    /**
     * Sets the colour that {@link #glClear} clears the colour buffers to. Calls
     * {@code glClearColor}.
     *
     * @param red the red component, 0 to 1
     * @param green the green component, 0 to 1
     * @param blue the blue component, 0 to 1
     * @param alpha the alpha component, 0 to 1
     */
    public static native void glClearColor(float red, float green, float blue, float alpha);

    /**
     * Sets the value that {@link #glClear} clears the depth buffer to. Calls
     * {@code glClearDepth} with the float widened; {@link GLCommands#glClearDepth(double)}
     * takes GL's double.
     *
     * @param depth the depth, 0 to 1
     */
    public static native void glClearDepth(float depth);

    /**
     * Enables or disables writing of each colour component into the colour buffers. Calls
     * {@code glColorMask}.
     *
     * @param red whether red is written
     * @param green whether green is written
     * @param blue whether blue is written
     * @param alpha whether alpha is written
     */
    public static native void glColorMask(boolean red, boolean green, boolean blue, boolean alpha);

    /**
     * Enables or disables writing into the depth buffer. Calls {@code glDepthMask}.
     *
     * @param flag whether depth values are written
     */
    public static native void glDepthMask(boolean flag);

    /**
     * Sets the comparison of the depth test. Calls {@code glDepthFunc}.
     *
     * @param func the comparison, such as {@code GL_LESS} or {@code GL_LEQUAL}
     */
    public static native void glDepthFunc(int func);

    /**
     * Maps normalised device depths to window depths. Calls {@code glDepthRange} with the
     * floats widened; {@link GLCommands#glDepthRange(double, double)} takes GL's doubles.
     *
     * @param zNear the window depth of the near clipping plane, 0 to 1
     * @param zFar the window depth of the far clipping plane, 0 to 1
     */
    public static native void glDepthRange(float zNear, float zFar);

    /**
     * Sets the comparison and the reference value of the alpha test. Calls
     * {@code glAlphaFunc}.
     *
     * @param func the comparison, such as {@code GL_GREATER}
     * @param ref the reference value, 0 to 1
     */
    public static native void glAlphaFunc(int func, float ref);

    /**
     * Sets the source and destination factors of blending. Calls {@code glBlendFunc}.
     *
     * @param sfactor the source factor, such as {@code GL_SRC_ALPHA}
     * @param dfactor the destination factor, such as {@code GL_ONE_MINUS_SRC_ALPHA}
     */
    public static native void glBlendFunc(int sfactor, int dfactor);

    /**
     * Sets the comparison, reference value and mask of the stencil test. Calls
     * {@code glStencilFunc}.
     *
     * @param func the comparison, such as {@code GL_EQUAL} or {@code GL_ALWAYS}
     * @param ref the reference value
     * @param mask the bits of the reference and stencil values that are compared
     */
    public static native void glStencilFunc(int func, int ref, int mask);

    /**
     * Sets what the stencil test does to the stencil buffer. Calls {@code glStencilOp}.
     *
     * @param fail the action when the stencil test fails, such as {@code GL_KEEP}
     * @param zfail the action when the stencil test passes and the depth test fails
     * @param zpass the action when both tests pass, such as {@code GL_REPLACE} or
     *     {@code GL_INCR}
     */
    public static native void glStencilOp(int fail, int zfail, int zpass);

    /**
     * Selects the colour buffers drawn into. Calls {@code glDrawBuffer}.
     *
     * @param mode the buffer, such as {@code GL_BACK}, {@code GL_FRONT} or, with a
     *     framebuffer object bound, {@code GL_COLOR_ATTACHMENT0_EXT}
     */
    public static native void glDrawBuffer(int mode);

    /**
     * Selects the colour buffer that pixels are read from. Calls {@code glReadBuffer}.
     *
     * @param mode the buffer, such as {@code GL_BACK}, {@code GL_FRONT} or, with a
     *     framebuffer object bound, {@code GL_COLOR_ATTACHMENT0_EXT}
     */
    public static native void glReadBuffer(int mode);

    /**
     * Sets the scissor box, in window coordinates. Calls {@code glScissor}.
     *
     * @param x the left edge
     * @param y the bottom edge
     * @param width the width
     * @param height the height
     */
    public static native void glScissor(int x, int y, int width, int height);

    /**
     * Sets the viewport, in window coordinates. Calls {@code glViewport}.
     *
     * @param x the left edge
     * @param y the bottom edge
     * @param width the width
     * @param height the height
     */
    public static native void glViewport(int x, int y, int width, int height);

    // ---- matrices

    /**
     * Selects the matrix stack that the matrix functions work on. Calls {@code glMatrixMode}.
     *
     * @param mode {@code GL_MODELVIEW}, {@code GL_PROJECTION}, {@code GL_TEXTURE} or
     *     {@code GL_COLOR}
     */
    public static native void glMatrixMode(int mode);

    /** Replaces the current matrix with the identity. Calls {@code glLoadIdentity}. */
    public static native void glLoadIdentity();

    /** Pushes a copy of the current matrix onto its stack. Calls {@code glPushMatrix}. */
    public static native void glPushMatrix();

    /** Pops the current matrix stack. Calls {@code glPopMatrix}. */
    public static native void glPopMatrix();

    /**
     * Multiplies the current matrix by a translation. Calls {@code glTranslatef}.
     *
     * @param x the translation along x
     * @param y the translation along y
     * @param z the translation along z
     */
    public static native void glTranslatef(float x, float y, float z);

    /**
     * Multiplies the current matrix by a rotation about the axis (x, y, z). Calls
     * {@code glRotatef}.
     *
     * @param angle the angle in degrees, counter-clockwise looking down the axis
     * @param x the axis's x
     * @param y the axis's y
     * @param z the axis's z
     */
    public static native void glRotatef(float angle, float x, float y, float z);

    /**
     * Multiplies the current matrix by a scaling. Calls {@code glScalef}.
     *
     * @param x the factor along x
     * @param y the factor along y
     * @param z the factor along z
     */
    public static native void glScalef(float x, float y, float z);

    /**
     * Multiplies the current matrix by a perspective projection. Calls {@code glFrustum}.
     *
     * @param left the left clipping plane, at the near plane
     * @param right the right clipping plane, at the near plane
     * @param bottom the bottom clipping plane, at the near plane
     * @param top the top clipping plane, at the near plane
     * @param zNear the distance of the near clipping plane, greater than 0
     * @param zFar the distance of the far clipping plane, greater than {@code zNear}
     */
    public static native void glFrustum(double left, double right, double bottom, double top, double zNear, double zFar);

    /**
     * Multiplies the current matrix by an orthographic projection. Calls {@code glOrtho}.
     *
     * @param left the left clipping plane
     * @param right the right clipping plane
     * @param bottom the bottom clipping plane
     * @param top the top clipping plane
     * @param zNear the distance of the near clipping plane
     * @param zFar the distance of the far clipping plane
     */
    public static native void glOrtho(double left, double right, double bottom, double top, double zNear, double zFar);

    // ---- immediate mode

    /**
     * Begins the vertices of a primitive or a group of primitives. Calls {@code glBegin}.
     *
     * @param mode the primitive, such as {@code GL_TRIANGLES}, {@code GL_QUADS} or
     *     {@code GL_LINES}
     */
    public static native void glBegin(int mode);

    /** Ends the vertices that {@link #glBegin} began. Calls {@code glEnd}. */
    public static native void glEnd();

    /**
     * Gives a vertex with z 0. Calls {@code glVertex2f}.
     *
     * @param x the x coordinate
     * @param y the y coordinate
     */
    public static native void glVertex2f(float x, float y);

    /**
     * Gives a vertex with z 0. Calls {@code glVertex2i}.
     *
     * @param x the x coordinate
     * @param y the y coordinate
     */
    public static native void glVertex2i(int x, int y);

    /**
     * Gives a vertex. Calls {@code glVertex3f}.
     *
     * @param x the x coordinate
     * @param y the y coordinate
     * @param z the z coordinate
     */
    public static native void glVertex3f(float x, float y, float z);

    /**
     * Sets the current normal. Calls {@code glNormal3f}.
     *
     * @param nx the normal's x
     * @param ny the normal's y
     * @param nz the normal's z
     */
    public static native void glNormal3f(float nx, float ny, float nz);

    /**
     * Sets the current colour, with alpha 1. Calls {@code glColor3f}.
     *
     * @param red the red component, 0 to 1
     * @param green the green component, 0 to 1
     * @param blue the blue component, 0 to 1
     */
    public static native void glColor3f(float red, float green, float blue);

    /**
     * Sets the current colour. Calls {@code glColor4f}.
     *
     * @param red the red component, 0 to 1
     * @param green the green component, 0 to 1
     * @param blue the blue component, 0 to 1
     * @param alpha the alpha component, 0 to 1
     */
    public static native void glColor4f(float red, float green, float blue, float alpha);

    /**
     * Sets the current colour from unsigned bytes, with alpha full. Calls {@code glColor3ub}.
     * GL takes the bytes as unsigned: {@code (byte) 0xFF} is full intensity.
     *
     * @param red the red component, 0 to 255 as an unsigned byte
     * @param green the green component, 0 to 255 as an unsigned byte
     * @param blue the blue component, 0 to 255 as an unsigned byte
     */
    public static native void glColor3ub(byte red, byte green, byte blue);

    /**
     * Sets the current colour from unsigned bytes. Calls {@code glColor4ub}. GL takes the
     * bytes as unsigned: {@code (byte) 0xFF} is full intensity.
     *
     * @param red the red component, 0 to 255 as an unsigned byte
     * @param green the green component, 0 to 255 as an unsigned byte
     * @param blue the blue component, 0 to 255 as an unsigned byte
     * @param alpha the alpha component, 0 to 255 as an unsigned byte
     */
    public static native void glColor4ub(byte red, byte green, byte blue, byte alpha);

    /**
     * Sets the current texture coordinates of texture unit 0 ({@code r} 0, {@code q} 1).
     * Calls {@code glTexCoord2f}.
     *
     * @param s the s coordinate
     * @param t the t coordinate
     */
    public static native void glTexCoord2f(float s, float t);

    /**
     * Sets the current texture coordinates of texture unit 0 ({@code r} 0, {@code q} 1).
     * Calls {@code glTexCoord2i}.
     *
     * @param s the s coordinate
     * @param t the t coordinate
     */
    public static native void glTexCoord2i(int s, int t);

    /**
     * Sets the current texture coordinates of texture unit 0 ({@code q} 1). Calls
     * {@code glTexCoord3f}.
     *
     * @param s the s coordinate
     * @param t the t coordinate
     * @param r the r coordinate
     */
    public static native void glTexCoord3f(float s, float t, float r);

    /**
     * Sets the current texture coordinates of texture unit 0 ({@code q} 1). Calls
     * {@code glTexCoord3i}.
     *
     * @param s the s coordinate
     * @param t the t coordinate
     * @param r the r coordinate
     */
    public static native void glTexCoord3i(int s, int t, int r);

    /**
     * Sets the current raster position, transformed like a vertex, for
     * {@link #glDrawPixelsub} and {@link #glCopyPixels}. Calls {@code glRasterPos2i}.
     *
     * @param x the x coordinate
     * @param y the y coordinate
     */
    public static native void glRasterPos2i(int x, int y);

    // ---- display lists

    /**
     * Reserves a range of consecutive, unused display list names. Calls {@code glGenLists}.
     *
     * @param range the number of names
     * @return the first name of the range, or 0 when GL cannot reserve it
     */
    public static native int glGenLists(int range);

    /**
     * Begins recording a display list. Calls {@code glNewList}.
     *
     * @param list the list's name
     * @param mode {@code GL_COMPILE}, or {@code GL_COMPILE_AND_EXECUTE} to run the commands
     *     while they are recorded
     */
    public static native void glNewList(int list, int mode);

    /** Ends the display list that {@link #glNewList} began. Calls {@code glEndList}. */
    public static native void glEndList();

    /**
     * Runs a display list. Calls {@code glCallList}.
     *
     * @param list the list's name
     */
    public static native void glCallList(int list);

    /**
     * Deletes a range of consecutive display lists. Calls {@code glDeleteLists}.
     *
     * @param list the first name of the range
     * @param range the number of names
     */
    public static native void glDeleteLists(int list, int range);

    // ---- vertex arrays; pointers are native addresses, or offsets into a bound buffer object

    /**
     * Enables a client-side vertex array. Calls {@code glEnableClientState}.
     *
     * @param array {@code GL_VERTEX_ARRAY}, {@code GL_NORMAL_ARRAY}, {@code GL_COLOR_ARRAY}
     *     or {@code GL_TEXTURE_COORD_ARRAY}
     */
    public static native void glEnableClientState(int array);

    /**
     * Disables a client-side vertex array. Calls {@code glDisableClientState}.
     *
     * @param array {@code GL_VERTEX_ARRAY}, {@code GL_NORMAL_ARRAY}, {@code GL_COLOR_ARRAY}
     *     or {@code GL_TEXTURE_COORD_ARRAY}
     */
    public static native void glDisableClientState(int array);

    /**
     * Sets where the vertex array's positions are. Calls {@code glVertexPointer}. Unchecked:
     * GL reads there whenever it draws from the array, so the caller must keep the memory (or
     * the buffer object) valid while the array is in use.
     *
     * @param size the coordinates per vertex, 2 to 4
     * @param type {@code GL_SHORT}, {@code GL_INT}, {@code GL_FLOAT} or {@code GL_DOUBLE}
     * @param stride the bytes from one vertex to the next; 0 for tightly packed
     * @param pointer the native address of the first coordinate, or its byte offset into the
     *     buffer bound to {@code GL_ARRAY_BUFFER_ARB}
     */
    public static native void glVertexPointer(int size, int type, int stride, long pointer);

    /**
     * Sets where the normal array's normals are. Calls {@code glNormalPointer}. Unchecked:
     * the caller must keep the memory (or the buffer object) valid while the array is in use.
     *
     * @param type {@code GL_BYTE}, {@code GL_SHORT}, {@code GL_INT}, {@code GL_FLOAT} or
     *     {@code GL_DOUBLE}
     * @param stride the bytes from one normal to the next; 0 for tightly packed
     * @param pointer the native address of the first normal, or its byte offset into the
     *     buffer bound to {@code GL_ARRAY_BUFFER_ARB}
     */
    public static native void glNormalPointer(int type, int stride, long pointer);

    /**
     * Sets where the colour array's colours are. Calls {@code glColorPointer}. Unchecked:
     * the caller must keep the memory (or the buffer object) valid while the array is in use.
     *
     * @param size the components per colour, 3 or 4
     * @param type the component type, such as {@code GL_UNSIGNED_BYTE} or {@code GL_FLOAT}
     * @param stride the bytes from one colour to the next; 0 for tightly packed
     * @param pointer the native address of the first colour, or its byte offset into the
     *     buffer bound to {@code GL_ARRAY_BUFFER_ARB}
     */
    public static native void glColorPointer(int size, int type, int stride, long pointer);

    /**
     * Sets where the texture coordinate array of the client-active texture unit is. Calls
     * {@code glTexCoordPointer}. Unchecked: the caller must keep the memory (or the buffer
     * object) valid while the array is in use.
     *
     * @param size the coordinates per vertex, 1 to 4
     * @param type {@code GL_SHORT}, {@code GL_INT}, {@code GL_FLOAT} or {@code GL_DOUBLE}
     * @param stride the bytes from one vertex's coordinates to the next; 0 for tightly packed
     * @param pointer the native address of the first coordinate, or its byte offset into the
     *     buffer bound to {@code GL_ARRAY_BUFFER_ARB}
     */
    public static native void glTexCoordPointer(int size, int type, int stride, long pointer);

    /**
     * Draws primitives from consecutive elements of the enabled arrays. Calls
     * {@code glDrawArrays}.
     *
     * @param mode the primitive, such as {@code GL_TRIANGLES}
     * @param first the first element
     * @param count the number of elements
     */
    public static native void glDrawArrays(int mode, int first, int count);

    /**
     * Draws primitives from the elements of the enabled arrays that an index list names.
     * Calls {@code glDrawElements}. Unchecked: the caller must own {@code count} indices of
     * the type at {@code indices} for the length of the call.
     *
     * @param mode the primitive, such as {@code GL_TRIANGLES}
     * @param count the number of indices
     * @param type {@code GL_UNSIGNED_BYTE}, {@code GL_UNSIGNED_SHORT} or {@code GL_UNSIGNED_INT}
     * @param indices the native address of the indices, or their byte offset into the buffer
     *     bound to {@code GL_ELEMENT_ARRAY_BUFFER_ARB}
     */
    public static native void glDrawElements(int mode, int count, int type, long indices);

    // ---- lighting and fog

    /**
     * Sets a scalar parameter of a light. Calls {@code glLightf}.
     *
     * @param light the light, {@code GL_LIGHT0} and up
     * @param pname the parameter, such as {@code GL_SPOT_CUTOFF} or
     *     {@code GL_CONSTANT_ATTENUATION}
     * @param param the value
     */
    public static native void glLightf(int light, int pname, float param);

    /**
     * Selects the material parameters that follow the current colour while
     * {@code GL_COLOR_MATERIAL} is enabled. Calls {@code glColorMaterial}.
     *
     * @param face {@code GL_FRONT}, {@code GL_BACK} or {@code GL_FRONT_AND_BACK}
     * @param mode the parameter, such as {@code GL_AMBIENT_AND_DIFFUSE}
     */
    public static native void glColorMaterial(int face, int mode);

    /**
     * Sets a scalar fog parameter. Calls {@code glFogf}.
     *
     * @param pname the parameter, such as {@code GL_FOG_DENSITY} or {@code GL_FOG_START}
     * @param param the value
     */
    public static native void glFogf(int pname, float param);

    /**
     * Sets a scalar fog parameter. Calls {@code glFogi}.
     *
     * @param pname the parameter, such as {@code GL_FOG_MODE}
     * @param param the value, such as {@code GL_LINEAR} or {@code GL_EXP}
     */
    public static native void glFogi(int pname, int param);

    // ---- textures

    /**
     * Binds a texture object to a target of the active texture unit, creating it on its
     * first bind. Calls {@code glBindTexture}.
     *
     * @param target such as {@code GL_TEXTURE_2D}, {@code GL_TEXTURE_3D} or
     *     {@code GL_TEXTURE_CUBE_MAP}
     * @param texture the texture's name; 0 for the default texture
     */
    public static native void glBindTexture(int target, int texture);

    /**
     * Sets an integer parameter of the texture bound to a target. Calls
     * {@code glTexParameteri}.
     *
     * @param target the target, such as {@code GL_TEXTURE_2D}
     * @param pname the parameter, such as {@code GL_TEXTURE_MIN_FILTER} or
     *     {@code GL_TEXTURE_WRAP_S}
     * @param param the value, such as {@code GL_LINEAR} or {@code GL_CLAMP_TO_EDGE}
     */
    public static native void glTexParameteri(int target, int pname, int param);

    /**
     * Sets a float parameter of the texture bound to a target. Calls {@code glTexParameterf}.
     *
     * @param target the target, such as {@code GL_TEXTURE_2D}
     * @param pname the parameter, such as {@code GL_TEXTURE_MIN_LOD}
     * @param param the value
     */
    public static native void glTexParameterf(int target, int pname, float param);

    /**
     * Sets an integer parameter of the texture environment. Calls {@code glTexEnvi}.
     *
     * @param target {@code GL_TEXTURE_ENV}, for instance
     * @param pname the parameter, such as {@code GL_TEXTURE_ENV_MODE}
     * @param param the value, such as {@code GL_MODULATE} or {@code GL_REPLACE}
     */
    public static native void glTexEnvi(int target, int pname, int param);

    /**
     * Sets a float parameter of the texture environment. Calls {@code glTexEnvf}.
     *
     * @param target {@code GL_TEXTURE_ENV}, for instance
     * @param pname the parameter
     * @param param the value
     */
    public static native void glTexEnvf(int target, int pname, float param);

    /**
     * Sets an integer parameter of texture coordinate generation. Calls {@code glTexGeni}.
     *
     * @param coord {@code GL_S}, {@code GL_T}, {@code GL_R} or {@code GL_Q}
     * @param pname {@code GL_TEXTURE_GEN_MODE}
     * @param param the mode, such as {@code GL_OBJECT_LINEAR} or {@code GL_SPHERE_MAP}
     */
    public static native void glTexGeni(int coord, int pname, int param);

    /**
     * Defines a level of the texture bound to a target from pixels of the read buffer. Calls
     * {@code glCopyTexImage2D}.
     *
     * @param target the target, such as {@code GL_TEXTURE_2D}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the texture's format, such as {@code GL_RGBA8}
     * @param x the left edge of the pixels read, in window coordinates
     * @param y the bottom edge of the pixels read, in window coordinates
     * @param width the width
     * @param height the height
     * @param border 0
     */
    public static native void glCopyTexImage2D(int target, int level, int internalformat, int x, int y, int width, int height, int border);

    /**
     * Replaces part of a level of the texture bound to a target with pixels of the read
     * buffer. Calls {@code glCopyTexSubImage2D}.
     *
     * @param target the target, such as {@code GL_TEXTURE_2D}
     * @param level the mipmap level
     * @param xoffset the left edge of the part replaced, in texels
     * @param yoffset the bottom edge of the part replaced, in texels
     * @param x the left edge of the pixels read, in window coordinates
     * @param y the bottom edge of the pixels read, in window coordinates
     * @param width the width
     * @param height the height
     */
    public static native void glCopyTexSubImage2D(int target, int level, int xoffset, int yoffset, int x, int y, int width, int height);

    /**
     * The one integer value of a texture level parameter; 0 when GL records an error. Calls
     * {@code glGetTexLevelParameteriv} with a value of the method's own, set to 0 beforehand.
     *
     * @param target the target, such as {@code GL_TEXTURE_2D} or
     *     {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param pname the parameter, such as {@code GL_TEXTURE_WIDTH} or
     *     {@code GL_TEXTURE_INTERNAL_FORMAT}
     * @return the value, or 0 when GL records an error (and writes nothing)
     */
    public static native int glGetTexLevelParameteriv(int target, int level, int pname);

    /**
     * The one float value of a texture level parameter; 0 when GL records an error. Calls
     * {@code glGetTexLevelParameterfv} with a value of the method's own, set to 0 beforehand.
     *
     * @param target the target, such as {@code GL_TEXTURE_2D} or
     *     {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param pname the parameter, such as {@code GL_TEXTURE_WIDTH}
     * @return the value, or 0 when GL records an error (and writes nothing)
     */
    public static native float glGetTexLevelParameterfv(int target, int level, int pname);

    // ---- pixels

    /**
     * Sets a pixel-storage parameter, which the image methods follow both in GL and in the
     * extent they check (see the class comment). Calls {@code glPixelStorei}.
     *
     * @param pname the parameter, such as {@code GL_UNPACK_ALIGNMENT} or
     *     {@code GL_PACK_ROW_LENGTH}
     * @param param the value
     */
    public static native void glPixelStorei(int pname, int param);

    /**
     * Sets a pixel-transfer parameter (scales and biases applied to pixels on their way).
     * Calls {@code glPixelTransferf}.
     *
     * @param pname the parameter, such as {@code GL_RED_SCALE} or {@code GL_DEPTH_BIAS}
     * @param param the value
     */
    public static native void glPixelTransferf(int pname, float param);

    /**
     * Sets the zoom factors of {@link #glDrawPixelsub} and {@link #glCopyPixels}. Calls
     * {@code glPixelZoom}.
     *
     * @param xfactor the factor along x
     * @param yfactor the factor along y
     */
    public static native void glPixelZoom(float xfactor, float yfactor);

    /**
     * Copies a rectangle of pixels of the framebuffer to the current raster position. Calls
     * {@code glCopyPixels}.
     *
     * @param x the left edge of the rectangle read, in window coordinates
     * @param y the bottom edge of the rectangle read, in window coordinates
     * @param width the width
     * @param height the height
     * @param type {@code GL_COLOR}, {@code GL_DEPTH} or {@code GL_STENCIL}
     */
    public static native void glCopyPixels(int x, int y, int width, int height, int type);

    // ---- shader and program objects, through the entries that init fetches (see the class
    // comment)

    /**
     * Creates an empty shader object. Calls the entry {@code glCreateShaderObjectARB}; without
     * it (see the class comment) calls nothing and returns 0.
     *
     * @param type {@code GL_VERTEX_SHADER} or {@code GL_FRAGMENT_SHADER}
     * @return the shader's name, or 0 on failure
     */
    public static native int glCreateShader(int type);

    /**
     * Creates an empty program object. Calls the entry {@code glCreateProgramObjectARB};
     * without it (see the class comment) calls nothing and returns 0.
     *
     * @return the program's name, or 0 on failure
     */
    public static native int glCreateProgram();

    /**
     * Attaches a shader to a program. Calls the entry {@code glAttachObjectARB}; without it
     * (see the class comment) does nothing.
     *
     * @param program the program
     * @param shader the shader
     */
    public static native void glAttachShader(int program, int shader);

    /**
     * Detaches a shader from a program. Calls the entry {@code glDetachObjectARB}; without it
     * (see the class comment) does nothing.
     *
     * @param program the program
     * @param shader the shader
     */
    public static native void glDetachShader(int program, int shader);

    /**
     * Compiles the source of a shader; {@link #glGetShaderiv} with
     * {@code GL_OBJECT_COMPILE_STATUS_ARB} tells whether it compiled, and
     * {@link #glGetShaderInfoLog} why not. Calls the entry {@code glCompileShaderARB}; without
     * it (see the class comment) does nothing.
     *
     * @param shader the shader
     */
    public static native void glCompileShader(int shader);

    /**
     * Links the shaders attached to a program; {@link #glGetProgramiv} with
     * {@code GL_OBJECT_LINK_STATUS_ARB} tells whether it linked. Calls the entry
     * {@code glLinkProgramARB}; without it (see the class comment) does nothing.
     *
     * @param program the program
     */
    public static native void glLinkProgram(int program);

    /**
     * Makes a program part of the current rendering state. Calls the entry
     * {@code glUseProgramObjectARB}; without it (see the class comment) does nothing.
     *
     * @param program the program; 0 for the fixed-function pipeline
     */
    public static native void glUseProgram(int program);

    /**
     * Deletes a shader object, once no program has it attached. Calls the entry
     * {@code glDeleteObjectARB}; without it (see the class comment) does nothing.
     *
     * @param shader the shader
     */
    public static native void glDeleteShader(int shader);

    /**
     * Deletes a program object, once it is no longer in use. Calls the entry
     * {@code glDeleteObjectARB}; without it (see the class comment) does nothing.
     *
     * @param program the program
     */
    public static native void glDeleteProgram(int program);

    /**
     * Sets an int (or sampler) uniform of the program in use. Calls the entry
     * {@code glUniform1iARB}; without it (see the class comment) does nothing.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param x the value
     */
    public static native void glUniform1i(int location, int x);

    /**
     * Sets a float uniform of the program in use. Calls the entry {@code glUniform1fARB};
     * without it (see the class comment) does nothing.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param x the value
     */
    public static native void glUniform1f(int location, float x);

    /**
     * Sets a vec2 uniform of the program in use. Calls the entry {@code glUniform2fARB};
     * without it (see the class comment) does nothing.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param x the first component
     * @param y the second component
     */
    public static native void glUniform2f(int location, float x, float y);

    /**
     * Sets a vec3 uniform of the program in use. Calls the entry {@code glUniform3fARB};
     * without it (see the class comment) does nothing.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param x the first component
     * @param y the second component
     * @param z the third component
     */
    public static native void glUniform3f(int location, float x, float y, float z);

    /**
     * Sets a vec4 uniform of the program in use. Calls the entry {@code glUniform4fARB};
     * without it (see the class comment) does nothing.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param x the first component
     * @param y the second component
     * @param z the third component
     * @param w the fourth component
     */
    public static native void glUniform4f(int location, float x, float y, float z, float w);

    // ---- low-level vertex and fragment programs

    /**
     * Reserves one unused program name of the low-level (assembly) programs. Calls the entry
     * {@code glGenProgramsARB} for one name; without it (see the class comment) calls nothing
     * and returns 0.
     *
     * @return the name, or 0 when GL records an error
     */
    public static native int glGenProgramARB();

    /**
     * Deletes one low-level program. Calls the entry {@code glDeleteProgramsARB} for one
     * name; without it (see the class comment) does nothing.
     *
     * @param program the program's name
     */
    public static native void glDeleteProgramARB(int program);

    /**
     * Binds a low-level program to a target, creating it on its first bind. Calls the entry
     * {@code glBindProgramARB}; without it (see the class comment) does nothing.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param program the program's name; 0 for none
     */
    public static native void glBindProgramARB(int target, int program);

    /**
     * Sets a local parameter of the low-level program bound to a target. Calls the entry
     * {@code glProgramLocalParameter4fARB}; without it (see the class comment) does nothing.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param index the parameter's index
     * @param x the first component
     * @param y the second component
     * @param z the third component
     * @param w the fourth component
     */
    public static native void glProgramLocalParameter4fARB(int target, int index, float x, float y, float z, float w);

    // ---- framebuffer and renderbuffer objects

    /**
     * Binds a framebuffer object, creating it on its first bind. Calls the entry
     * {@code glBindFramebufferEXT}; without it (see the class comment) does nothing.
     *
     * @param target {@code GL_FRAMEBUFFER_EXT} (or, with framebuffer blits,
     *     {@code GL_READ_FRAMEBUFFER_EXT} or {@code GL_DRAW_FRAMEBUFFER_EXT})
     * @param framebuffer the framebuffer's name; 0 for the window's own
     */
    public static native void glBindFramebufferEXT(int target, int framebuffer);

    /**
     * Tells whether the framebuffer bound to a target can be drawn into. Calls the entry
     * {@code glCheckFramebufferStatusEXT}; without it (see the class comment) calls nothing
     * and returns 0.
     *
     * @param target {@code GL_FRAMEBUFFER_EXT}
     * @return {@code GL_FRAMEBUFFER_COMPLETE_EXT}, or the reason it is incomplete, such as
     *     {@code GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT}; 0 when GL records an error
     */
    public static native int glCheckFramebufferStatusEXT(int target);

    /**
     * Attaches a level of a two-dimensional texture to the bound framebuffer. Calls the
     * entry {@code glFramebufferTexture2DEXT}; without it (see the class comment) does
     * nothing.
     *
     * @param target {@code GL_FRAMEBUFFER_EXT}
     * @param attachment such as {@code GL_COLOR_ATTACHMENT0_EXT} or
     *     {@code GL_DEPTH_ATTACHMENT_EXT}
     * @param textarget {@code GL_TEXTURE_2D}, or a face of a cube map such as
     *     {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param texture the texture's name; 0 detaches
     * @param level the mipmap level
     */
    public static native void glFramebufferTexture2DEXT(int target, int attachment, int textarget, int texture, int level);

    /**
     * Attaches one layer of a level of a three-dimensional texture to the bound framebuffer.
     * Calls the entry {@code glFramebufferTexture3DEXT}; without it (see the class comment)
     * does nothing.
     *
     * @param target {@code GL_FRAMEBUFFER_EXT}
     * @param attachment such as {@code GL_COLOR_ATTACHMENT0_EXT}
     * @param textarget {@code GL_TEXTURE_3D}
     * @param texture the texture's name; 0 detaches
     * @param level the mipmap level
     * @param zoffset the layer
     */
    public static native void glFramebufferTexture3DEXT(int target, int attachment, int textarget, int texture, int level, int zoffset);

    /**
     * Attaches a renderbuffer to the bound framebuffer. Calls the entry
     * {@code glFramebufferRenderbufferEXT}; without it (see the class comment) does nothing.
     *
     * @param target {@code GL_FRAMEBUFFER_EXT}
     * @param attachment such as {@code GL_COLOR_ATTACHMENT0_EXT} or
     *     {@code GL_DEPTH_ATTACHMENT_EXT}
     * @param renderbuffertarget {@code GL_RENDERBUFFER_EXT}
     * @param renderbuffer the renderbuffer's name; 0 detaches
     */
    public static native void glFramebufferRenderbufferEXT(int target, int attachment, int renderbuffertarget, int renderbuffer);

    /**
     * Binds a renderbuffer, creating it on its first bind. Calls the entry
     * {@code glBindRenderbufferEXT}; without it (see the class comment) does nothing.
     *
     * @param target {@code GL_RENDERBUFFER_EXT}
     * @param renderbuffer the renderbuffer's name; 0 for none
     */
    public static native void glBindRenderbufferEXT(int target, int renderbuffer);

    /**
     * Gives the bound renderbuffer storage of a format and size. Calls the entry
     * {@code glRenderbufferStorageEXT}; without it (see the class comment) does nothing.
     *
     * @param target {@code GL_RENDERBUFFER_EXT}
     * @param internalformat such as {@code GL_RGBA8} or {@code GL_DEPTH_COMPONENT24}
     * @param width the width in pixels
     * @param height the height in pixels
     */
    public static native void glRenderbufferStorageEXT(int target, int internalformat, int width, int height);

    /**
     * Gives the bound renderbuffer multisampled storage of a format and size. Calls the entry
     * {@code glRenderbufferStorageMultisampleEXT} (of {@code GL_EXT_framebuffer_multisample});
     * without it (see the class comment) does nothing.
     *
     * @param target {@code GL_RENDERBUFFER_EXT}
     * @param samples the samples per pixel asked for; 0 for none
     * @param internalformat such as {@code GL_RGBA8} or {@code GL_DEPTH_COMPONENT24}
     * @param width the width in pixels
     * @param height the height in pixels
     */
    public static native void glRenderbufferStorageMultisampleEXT(int target, int samples, int internalformat, int width, int height);

    /**
     * Fills the mipmap levels of the texture bound to a target from its base level. Calls
     * the entry {@code glGenerateMipmapEXT}; without it (see the class comment) does nothing.
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP}
     */
    public static native void glGenerateMipmapEXT(int target);

    /**
     * Copies a rectangle of pixels from the read framebuffer to the draw framebuffer, scaling
     * it to the destination rectangle. Calls the entry {@code glBlitFramebufferEXT} (of
     * {@code GL_EXT_framebuffer_blit}); without it (see the class comment) does nothing.
     *
     * @param srcX0 the source rectangle's first x
     * @param srcY0 the source rectangle's first y
     * @param srcX1 the source rectangle's second x
     * @param srcY1 the source rectangle's second y
     * @param dstX0 the destination rectangle's first x
     * @param dstY0 the destination rectangle's first y
     * @param dstX1 the destination rectangle's second x
     * @param dstY1 the destination rectangle's second y
     * @param mask {@code GL_COLOR_BUFFER_BIT}, {@code GL_DEPTH_BUFFER_BIT} or
     *     {@code GL_STENCIL_BUFFER_BIT}, or several of them
     * @param filter {@code GL_NEAREST} or {@code GL_LINEAR}
     */
    public static native void glBlitFramebufferEXT(int srcX0, int srcY0, int srcX1, int srcY1, int dstX0, int dstY0, int dstX1, int dstY1, int mask, int filter);

    // ---- buffer objects

    /**
     * Binds a buffer object to a target, creating it on its first bind. Calls the entry
     * {@code glBindBufferARB}; without it (see the class comment) does nothing.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB}, {@code GL_ELEMENT_ARRAY_BUFFER_ARB},
     *     {@code GL_PIXEL_UNPACK_BUFFER_ARB} or {@code GL_PIXEL_PACK_BUFFER_ARB}
     * @param buffer the buffer's name; 0 for none
     */
    public static native void glBindBufferARB(int target, int buffer);

    /**
     * Maps the data of the buffer object bound to a target into the client's address space.
     * Calls the entry {@code glMapBufferARB}; without it (see the class comment) calls
     * nothing and returns 0. The address stays valid until {@link #glUnmapBufferARB}.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB}
     * @param access {@code GL_READ_ONLY_ARB}, {@code GL_WRITE_ONLY_ARB} or
     *     {@code GL_READ_WRITE_ARB}
     * @return the mapped address, or 0 on failure
     */
    public static native long glMapBufferARB(int target, int access);

    /**
     * Ends the mapping of the buffer object bound to a target. Calls the entry
     * {@code glUnmapBufferARB}; without it (see the class comment) calls nothing and returns
     * false.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB}
     * @return true when the data survived the mapping; false when it was lost (and must be
     *     given again) or GL records an error
     */
    public static native boolean glUnmapBufferARB(int target);

    // ---- sync objects; the timeout is in nanoseconds, -1 for GL_TIMEOUT_IGNORED

    /**
     * Creates a fence sync object and inserts it into the command stream. Calls the entry
     * {@code glFenceSync}; without it (see the class comment) calls nothing and returns 0.
     *
     * @param condition {@code GL_SYNC_GPU_COMMANDS_COMPLETE}
     * @param flags 0
     * @return the sync object's handle, or 0 on failure
     */
    public static native long glFenceSync(int condition, int flags);

    /**
     * Whether a handle is that of a sync object. Calls the entry {@code glIsSync}; without it
     * (see the class comment) calls nothing and returns false.
     *
     * @param sync the handle
     * @return whether it names a sync object not yet deleted
     */
    public static native boolean glIsSync(long sync);

    /**
     * Deletes a sync object. Calls the entry {@code glDeleteSync}; without it (see the class
     * comment) does nothing.
     *
     * @param sync the handle, from {@link #glFenceSync}; 0 is ignored
     */
    public static native void glDeleteSync(long sync);

    /**
     * Waits on the calling thread until a sync object is signalled or the timeout expires.
     * Calls the entry {@code glClientWaitSync}; without it (see the class comment) calls
     * nothing and returns 0. An int holds no finite wait past 2^31 - 1 ns (about 2.1 s):
     * {@link GLCommands#glClientWaitSync(long, int, long)} takes GL's 64-bit timeout.
     *
     * @param sync the handle, from {@link #glFenceSync}
     * @param flags 0, or {@code GL_SYNC_FLUSH_COMMANDS_BIT} to flush first
     * @param timeout the longest wait in nanoseconds, sign-extended to GL's 64 bits: -1 (all
     *     bits set) waits without end, and 0 only tests
     * @return {@code GL_ALREADY_SIGNALED}, {@code GL_CONDITION_SATISFIED},
     *     {@code GL_TIMEOUT_EXPIRED} or {@code GL_WAIT_FAILED}
     */
    public static native int glClientWaitSync(long sync, int flags, int timeout);

    /**
     * Makes the GL server wait for a sync object before it goes on with later commands; the
     * calling thread does not wait. Calls the entry {@code glWaitSync}; without it (see the
     * class comment) does nothing. {@link GLCommands#glWaitSync(long, int, long)} takes GL's
     * 64-bit timeout ({@code GL_TIMEOUT_IGNORED} as it is).
     *
     * @param sync the handle, from {@link #glFenceSync}
     * @param flags 0
     * @param timeout -1, which is {@code GL_TIMEOUT_IGNORED} once sign-extended to GL's 64 bits
     */
    public static native void glWaitSync(long sync, int flags, int timeout);

    // ---- blending, multitexture, 3D texture copies

    /**
     * Sets the constant colour of the blend factors {@code GL_CONSTANT_COLOR} and
     * {@code GL_CONSTANT_ALPHA}. Calls the entry {@code glBlendColorEXT}; without it (see the
     * class comment) does nothing.
     *
     * @param red the red component, 0 to 1
     * @param green the green component, 0 to 1
     * @param blue the blue component, 0 to 1
     * @param alpha the alpha component, 0 to 1
     */
    public static native void glBlendColor(float red, float green, float blue, float alpha);

    /**
     * Sets the blend factors of the colour and of the alpha separately. Calls the entry
     * {@code glBlendFuncSeparateEXT}; without it (see the class comment) does nothing.
     *
     * @param sfactorRGB the source factor of red, green and blue
     * @param dfactorRGB the destination factor of red, green and blue
     * @param sfactorAlpha the source factor of alpha
     * @param dfactorAlpha the destination factor of alpha
     */
    public static native void glBlendFuncSeparate(int sfactorRGB, int dfactorRGB, int sfactorAlpha, int dfactorAlpha);

    /**
     * Selects the texture unit that texture state and bindings apply to. Calls the entry
     * {@code glActiveTextureARB}; without it (see the class comment) does nothing.
     *
     * @param texture {@code GL_TEXTURE0} and up
     */
    public static native void glActiveTexture(int texture);

    /**
     * Selects the texture unit whose texture coordinate array {@link #glTexCoordPointer} and
     * the client-state functions apply to. Calls the entry {@code glClientActiveTextureARB};
     * without it (see the class comment) does nothing.
     *
     * @param texture {@code GL_TEXTURE0} and up
     */
    public static native void glClientActiveTexture(int texture);

    /**
     * Sets the current texture coordinates of a texture unit ({@code r} 0, {@code q} 1).
     * Calls the entry {@code glMultiTexCoord2fARB}; without it (see the class comment) does
     * nothing.
     *
     * @param target the unit, {@code GL_TEXTURE0} and up
     * @param s the s coordinate
     * @param t the t coordinate
     */
    public static native void glMultiTexCoord2f(int target, float s, float t);

    /**
     * Sets the current texture coordinates of a texture unit ({@code r} 0, {@code q} 1).
     * Calls the entry {@code glMultiTexCoord2iARB}; without it (see the class comment) does
     * nothing.
     *
     * @param target the unit, {@code GL_TEXTURE0} and up
     * @param s the s coordinate
     * @param t the t coordinate
     */
    public static native void glMultiTexCoord2i(int target, int s, int t);

    /**
     * Sets the current texture coordinates of a texture unit ({@code q} 1). Calls the entry
     * {@code glMultiTexCoord3iARB}; without it (see the class comment) does nothing.
     *
     * @param target the unit, {@code GL_TEXTURE0} and up
     * @param s the s coordinate
     * @param t the t coordinate
     * @param r the r coordinate
     */
    public static native void glMultiTexCoord3i(int target, int s, int t, int r);

    /**
     * Replaces part of one layer of a level of the three-dimensional texture bound to a
     * target with pixels of the read buffer. Calls the entry {@code glCopyTexSubImage3DEXT};
     * without it (see the class comment) does nothing.
     *
     * @param target {@code GL_TEXTURE_3D}
     * @param level the mipmap level
     * @param xoffset the left edge of the part replaced, in texels
     * @param yoffset the bottom edge of the part replaced, in texels
     * @param zoffset the layer replaced
     * @param x the left edge of the pixels read, in window coordinates
     * @param y the bottom edge of the pixels read, in window coordinates
     * @param width the width
     * @param height the height
     */
    public static native void glCopyTexSubImage3D(int target, int level, int xoffset, int yoffset, int zoffset, int x, int y, int width, int height);

    // ---- names, queries, uniform vectors and parameter vectors in arrays

    /**
     * Writes {@code n} unused texture names into {@code textures} from {@code offset} on.
     * Calls {@code glGenTextures}, which writes {@code n} ints there.
     *
     * @param n the number of names
     * @param textures the array the names go into
     * @param offset the index of the first name in {@code textures}
     * @throws NullPointerException if {@code textures} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or
     *     {@code textures} holds fewer than {@code n} ints from it on
     */
    public static native void glGenTextures(int n, int[] textures, int offset);

    /**
     * Deletes the {@code n} textures named in {@code textures} from {@code offset} on. Calls
     * {@code glDeleteTextures}, which reads {@code n} ints there.
     *
     * @param n the number of names
     * @param textures the array holding the names
     * @param offset the index of the first name in {@code textures}
     * @throws NullPointerException if {@code textures} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or
     *     {@code textures} holds fewer than {@code n} ints from it on
     */
    public static native void glDeleteTextures(int n, int[] textures, int offset);

    /**
     * Writes {@code n} unused buffer object names into {@code buffers} from {@code offset}
     * on. Calls the entry {@code glGenBuffersARB}, which writes {@code n} ints there; without
     * it (see the class comment) writes nothing, after the same checks.
     *
     * @param n the number of names
     * @param buffers the array the names go into
     * @param offset the index of the first name in {@code buffers}
     * @throws NullPointerException if {@code buffers} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code buffers}
     *     holds fewer than {@code n} ints from it on
     */
    public static native void glGenBuffersARB(int n, int[] buffers, int offset);

    /**
     * Deletes the {@code n} buffer objects named in {@code buffers} from {@code offset} on.
     * Calls the entry {@code glDeleteBuffersARB}, which reads {@code n} ints there; without it
     * (see the class comment) does nothing, after the same checks.
     *
     * @param n the number of names
     * @param buffers the array holding the names
     * @param offset the index of the first name in {@code buffers}
     * @throws NullPointerException if {@code buffers} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code buffers}
     *     holds fewer than {@code n} ints from it on
     */
    public static native void glDeleteBuffersARB(int n, int[] buffers, int offset);

    /**
     * Writes {@code n} unused framebuffer object names into {@code framebuffers} from
     * {@code offset} on. Calls the entry {@code glGenFramebuffersEXT}, which writes {@code n}
     * ints there; without it (see the class comment) writes nothing, after the same checks.
     *
     * @param n the number of names
     * @param framebuffers the array the names go into
     * @param offset the index of the first name in {@code framebuffers}
     * @throws NullPointerException if {@code framebuffers} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or
     *     {@code framebuffers} holds fewer than {@code n} ints from it on
     */
    public static native void glGenFramebuffersEXT(int n, int[] framebuffers, int offset);

    /**
     * Deletes the {@code n} framebuffer objects named in {@code framebuffers} from
     * {@code offset} on. Calls the entry {@code glDeleteFramebuffersEXT}, which reads
     * {@code n} ints there; without it (see the class comment) does nothing, after the same
     * checks.
     *
     * @param n the number of names
     * @param framebuffers the array holding the names
     * @param offset the index of the first name in {@code framebuffers}
     * @throws NullPointerException if {@code framebuffers} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or
     *     {@code framebuffers} holds fewer than {@code n} ints from it on
     */
    public static native void glDeleteFramebuffersEXT(int n, int[] framebuffers, int offset);

    /**
     * Writes {@code n} unused renderbuffer names into {@code renderbuffers} from
     * {@code offset} on. Calls the entry {@code glGenRenderbuffersEXT}, which writes {@code n}
     * ints there; without it (see the class comment) writes nothing, after the same checks.
     *
     * @param n the number of names
     * @param renderbuffers the array the names go into
     * @param offset the index of the first name in {@code renderbuffers}
     * @throws NullPointerException if {@code renderbuffers} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or
     *     {@code renderbuffers} holds fewer than {@code n} ints from it on
     */
    public static native void glGenRenderbuffersEXT(int n, int[] renderbuffers, int offset);

    /**
     * Deletes the {@code n} renderbuffers named in {@code renderbuffers} from {@code offset}
     * on. Calls the entry {@code glDeleteRenderbuffersEXT}, which reads {@code n} ints there;
     * without it (see the class comment) does nothing, after the same checks.
     *
     * @param n the number of names
     * @param renderbuffers the array holding the names
     * @param offset the index of the first name in {@code renderbuffers}
     * @throws NullPointerException if {@code renderbuffers} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or
     *     {@code renderbuffers} holds fewer than {@code n} ints from it on
     */
    public static native void glDeleteRenderbuffersEXT(int n, int[] renderbuffers, int offset);

    /**
     * Writes the values of the state variable {@code pname} into {@code params} from
     * {@code offset} on. The array must hold as many values as GL answers with for the pname
     * (for the format lists, the count GL reports), or {@link ArrayIndexOutOfBoundsException}
     * is thrown; for a pname whatever its count, GL writes nothing past the array, and elements
     * GL does not answer for keep their values. Calls {@code glGetIntegerv}.
     *
     * <p>The counts known here:
     * <ul>
     *   <li>16: {@code GL_MODELVIEW_MATRIX}, {@code GL_PROJECTION_MATRIX},
     *       {@code GL_TEXTURE_MATRIX}, {@code GL_COLOR_MATRIX}, their {@code GL_TRANSPOSE_*}
     *       forms, {@code GL_CURRENT_MATRIX_ARB} and {@code GL_TRANSPOSE_CURRENT_MATRIX_ARB};
     *   <li>4: {@code GL_VIEWPORT}, {@code GL_SCISSOR_BOX}, {@code GL_COLOR_WRITEMASK},
     *       {@code GL_COLOR_CLEAR_VALUE}, {@code GL_ACCUM_CLEAR_VALUE}, {@code GL_BLEND_COLOR},
     *       {@code GL_FOG_COLOR}, {@code GL_LIGHT_MODEL_AMBIENT}, {@code GL_CURRENT_COLOR},
     *       {@code GL_CURRENT_SECONDARY_COLOR}, {@code GL_CURRENT_TEXTURE_COORDS},
     *       {@code GL_CURRENT_RASTER_POSITION}, {@code GL_CURRENT_RASTER_COLOR},
     *       {@code GL_CURRENT_RASTER_SECONDARY_COLOR}, {@code GL_CURRENT_RASTER_TEXTURE_COORDS}
     *       and {@code GL_MAP2_GRID_DOMAIN};
     *   <li>3: {@code GL_CURRENT_NORMAL} and {@code GL_POINT_DISTANCE_ATTENUATION};
     *   <li>2: {@code GL_DEPTH_RANGE}, {@code GL_POLYGON_MODE}, {@code GL_MAX_VIEWPORT_DIMS},
     *       {@code GL_POINT_SIZE_RANGE}, {@code GL_LINE_WIDTH_RANGE},
     *       {@code GL_ALIASED_POINT_SIZE_RANGE}, {@code GL_ALIASED_LINE_WIDTH_RANGE},
     *       {@code GL_MAP1_GRID_DOMAIN}, {@code GL_MAP2_GRID_SEGMENTS} and
     *       {@code GL_DEPTH_BOUNDS_EXT};
     *   <li>the count GL reports for {@code GL_NUM_COMPRESSED_TEXTURE_FORMATS},
     *       {@code GL_NUM_PROGRAM_BINARY_FORMATS} or {@code GL_NUM_SHADER_BINARY_FORMATS}:
     *       {@code GL_COMPRESSED_TEXTURE_FORMATS}, {@code GL_PROGRAM_BINARY_FORMATS} and
     *       {@code GL_SHADER_BINARY_FORMATS};
     *   <li>1: every other pname. GL's answer then goes into a buffer of 32 values, filled
     *       from the array beforehand, and what of it fits the array from {@code offset} on is
     *       copied back.
     * </ul>
     *
     * @param pname the state variable, such as {@code GL_VIEWPORT} or
     *     {@code GL_MAX_TEXTURE_SIZE}
     * @param params the array the values go into
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer values from it on than the count above
     */
    public static native void glGetIntegerv(int pname, int[] params, int offset);

    /**
     * The float form of {@link #glGetIntegerv}, under the same rules: the same count of values
     * per pname, and GL writes nothing past the array. Calls {@code glGetFloatv}.
     *
     * @param pname the state variable, such as {@code GL_MODELVIEW_MATRIX} or
     *     {@code GL_LINE_WIDTH}
     * @param params the array the values go into
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer values from it on than the pname's count (see {@link #glGetIntegerv})
     */
    public static native void glGetFloatv(int pname, float[] params, int offset);

    /**
     * Writes a parameter of a shader object into {@code params} at {@code offset}. Calls the
     * entry {@code glGetObjectParameterivARB}; without it (see the class comment) leaves the
     * array as it is, after the same checks. The array must hold at least one int from
     * {@code offset} on; GL's answer goes into a buffer of the method's own and what of it
     * fits the array is copied back, so GL never writes past the array.
     *
     * @param shader the shader
     * @param pname such as {@code GL_OBJECT_COMPILE_STATUS_ARB} or
     *     {@code GL_OBJECT_INFO_LOG_LENGTH_ARB}
     * @param params the array the value goes into
     * @param offset the index of the value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or not below the
     *     length of {@code params}
     */
    public static native void glGetShaderiv(int shader, int pname, int[] params, int offset);

    /**
     * Writes a parameter of a program object into {@code params} at {@code offset}. Calls the
     * entry {@code glGetObjectParameterivARB}; without it (see the class comment) leaves the
     * array as it is, after the same checks. The array must hold at least one int from
     * {@code offset} on; GL's answer goes into a buffer of the method's own and what of it
     * fits the array is copied back, so GL never writes past the array.
     *
     * @param program the program
     * @param pname such as {@code GL_OBJECT_LINK_STATUS_ARB} or
     *     {@code GL_OBJECT_ACTIVE_UNIFORMS_ARB}
     * @param params the array the value goes into
     * @param offset the index of the value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or not below the
     *     length of {@code params}
     */
    public static native void glGetProgramiv(int program, int pname, int[] params, int offset);

    /**
     * Writes a parameter of the low-level program bound to a target into {@code params} at
     * {@code offset}: the same query as {@link #glGetProgramivARB}. Calls the entry
     * {@code glGetProgramivARB}; without it (see the class comment) leaves the array as it is,
     * after the same checks. The array must hold at least one int from {@code offset} on; GL's
     * answer goes into a buffer of the method's own and what of it fits the array is copied
     * back, so GL never writes past the array.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param pname such as {@code GL_PROGRAM_ERROR_POSITION_ARB} or
     *     {@code GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB}
     * @param params the array the value goes into
     * @param offset the index of the value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or not below the
     *     length of {@code params}
     */
    public static native void glGetShaderivARB(int target, int pname, int[] params, int offset);

    /**
     * Writes a parameter of the low-level program bound to a target into {@code params} at
     * {@code offset}. Calls the entry {@code glGetProgramivARB}; without it (see the class
     * comment) leaves the array as it is, after the same checks. The array must hold at least
     * one int from {@code offset} on; GL's answer goes into a buffer of the method's own and
     * what of it fits the array is copied back, so GL never writes past the array.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param pname such as {@code GL_PROGRAM_INSTRUCTIONS_ARB} or
     *     {@code GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB}
     * @param params the array the value goes into
     * @param offset the index of the value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or not below the
     *     length of {@code params}
     */
    public static native void glGetProgramivARB(int target, int pname, int[] params, int offset);

    /**
     * Sets a float uniform, or {@code count} elements of a float array uniform, of the program
     * in use. Calls the entry {@code glUniform1fvARB}, which reads {@code count} floats from
     * {@code offset} on; without it (see the class comment) does nothing, after the same
     * checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of values
     * @param value the array holding the values
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code count} floats from it on
     */
    public static native void glUniform1fv(int location, int count, float[] value, int offset);

    /**
     * Sets a vec2 uniform, or {@code count} elements of a vec2 array uniform, of the program
     * in use. Calls the entry {@code glUniform2fvARB}, which reads {@code 2 * count} floats
     * from {@code offset} on; without it (see the class comment) does nothing, after the same
     * checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of vectors
     * @param value the array holding the vectors, one after the other
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code 2 * count} floats from it on
     */
    public static native void glUniform2fv(int location, int count, float[] value, int offset);

    /**
     * Sets a vec3 uniform, or {@code count} elements of a vec3 array uniform, of the program
     * in use. Calls the entry {@code glUniform3fvARB}, which reads {@code 3 * count} floats
     * from {@code offset} on; without it (see the class comment) does nothing, after the same
     * checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of vectors
     * @param value the array holding the vectors, one after the other
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code 3 * count} floats from it on
     */
    public static native void glUniform3fv(int location, int count, float[] value, int offset);

    /**
     * Sets a vec4 uniform, or {@code count} elements of a vec4 array uniform, of the program
     * in use. Calls the entry {@code glUniform4fvARB}, which reads {@code 4 * count} floats
     * from {@code offset} on; without it (see the class comment) does nothing, after the same
     * checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of vectors
     * @param value the array holding the vectors, one after the other
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code 4 * count} floats from it on
     */
    public static native void glUniform4fv(int location, int count, float[] value, int offset);

    /**
     * Sets a mat2 uniform, or {@code count} elements of a mat2 array uniform, of the program
     * in use. Calls the entry {@code glUniformMatrix2fvARB}, which reads {@code 4 * count}
     * floats from {@code offset} on; without it (see the class comment) does nothing, after
     * the same checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of matrices
     * @param transpose false for matrices in column-major order, true for row-major
     * @param value the array holding the matrices, one after the other
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code 4 * count} floats from it on
     */
    public static native void glUniformMatrix2fv(int location, int count, boolean transpose, float[] value, int offset);

    /**
     * Sets a mat3 uniform, or {@code count} elements of a mat3 array uniform, of the program
     * in use. Calls the entry {@code glUniformMatrix3fvARB}, which reads {@code 9 * count}
     * floats from {@code offset} on; without it (see the class comment) does nothing, after
     * the same checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of matrices
     * @param transpose false for matrices in column-major order, true for row-major
     * @param value the array holding the matrices, one after the other
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code 9 * count} floats from it on
     */
    public static native void glUniformMatrix3fv(int location, int count, boolean transpose, float[] value, int offset);

    /**
     * Sets a mat4 uniform, or {@code count} elements of a mat4 array uniform, of the program
     * in use. Calls the entry {@code glUniformMatrix4fvARB}, which reads {@code 16 * count}
     * floats from {@code offset} on; without it (see the class comment) does nothing, after
     * the same checks.
     *
     * @param location the uniform's location, from {@link #glGetUniformLocation}
     * @param count the number of matrices
     * @param transpose false for matrices in column-major order, true for row-major
     * @param value the array holding the matrices, one after the other
     * @param offset the index of the first value in {@code value}
     * @throws NullPointerException if {@code value} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code value}
     *     holds fewer than {@code 16 * count} floats from it on
     */
    public static native void glUniformMatrix4fv(int location, int count, boolean transpose, float[] value, int offset);

    /**
     * Sets a local parameter of the low-level program bound to a target from four floats of
     * {@code params}. Calls the entry {@code glProgramLocalParameter4fvARB}, which reads 4
     * floats from {@code offset} on; without it (see the class comment) does nothing, after
     * the same checks.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param index the parameter's index
     * @param params the array holding the four components
     * @param offset the index of the first component in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer than 4 floats from it on
     */
    public static native void glProgramLocalParameter4fvARB(int target, int index, float[] params, int offset);

    /**
     * Sets a fog parameter from {@code params}. Calls {@code glFogfv}, which reads 4 floats
     * from {@code offset} on for {@code GL_FOG_COLOR} and 1 for every other pname.
     *
     * @param pname the parameter, such as {@code GL_FOG_COLOR} or {@code GL_FOG_DENSITY}
     * @param params the array holding the value
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer floats from it on than the pname takes
     */
    public static native void glFogfv(int pname, float[] params, int offset);

    /**
     * Sets a parameter of a light from {@code params}. Calls {@code glLightfv}, which reads
     * from {@code offset} on 4 floats for {@code GL_AMBIENT}, {@code GL_DIFFUSE},
     * {@code GL_SPECULAR} and {@code GL_POSITION}, 3 for {@code GL_SPOT_DIRECTION} and 1 for
     * every other pname.
     *
     * @param light the light, {@code GL_LIGHT0} and up
     * @param pname the parameter, such as {@code GL_POSITION} or {@code GL_DIFFUSE}
     * @param params the array holding the value
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer floats from it on than the pname takes
     */
    public static native void glLightfv(int light, int pname, float[] params, int offset);

    /**
     * Sets a parameter of the lighting model from {@code params}. Calls
     * {@code glLightModelfv}, which reads 4 floats from {@code offset} on for
     * {@code GL_LIGHT_MODEL_AMBIENT} and 1 for every other pname.
     *
     * @param pname the parameter, such as {@code GL_LIGHT_MODEL_AMBIENT} or
     *     {@code GL_LIGHT_MODEL_TWO_SIDE}
     * @param params the array holding the value
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer floats from it on than the pname takes
     */
    public static native void glLightModelfv(int pname, float[] params, int offset);

    /**
     * Sets a material parameter from {@code params}. Calls {@code glMaterialfv}, which reads
     * from {@code offset} on 4 floats for {@code GL_AMBIENT}, {@code GL_DIFFUSE},
     * {@code GL_SPECULAR}, {@code GL_EMISSION} and {@code GL_AMBIENT_AND_DIFFUSE}, 3 for
     * {@code GL_COLOR_INDEXES} and 1 for every other pname.
     *
     * @param face {@code GL_FRONT}, {@code GL_BACK} or {@code GL_FRONT_AND_BACK}
     * @param pname the parameter, such as {@code GL_DIFFUSE} or {@code GL_SHININESS}
     * @param params the array holding the value
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer floats from it on than the pname takes
     */
    public static native void glMaterialfv(int face, int pname, float[] params, int offset);

    /**
     * Sets a parameter of the texture environment from {@code params}. Calls
     * {@code glTexEnvfv}, which reads 4 floats from {@code offset} on for
     * {@code GL_TEXTURE_ENV_COLOR} and 1 for every other pname.
     *
     * @param target {@code GL_TEXTURE_ENV}, for instance
     * @param pname the parameter, such as {@code GL_TEXTURE_ENV_COLOR}
     * @param params the array holding the value
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer floats from it on than the pname takes
     */
    public static native void glTexEnvfv(int target, int pname, float[] params, int offset);

    /**
     * Sets a parameter of texture coordinate generation from {@code params}. Calls
     * {@code glTexGenfv}, which reads 4 floats from {@code offset} on for
     * {@code GL_OBJECT_PLANE} and {@code GL_EYE_PLANE} and 1 for every other pname.
     *
     * @param coord {@code GL_S}, {@code GL_T}, {@code GL_R} or {@code GL_Q}
     * @param pname the parameter, such as {@code GL_OBJECT_PLANE}
     * @param params the array holding the value
     * @param offset the index of the first value in {@code params}
     * @throws NullPointerException if {@code params} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code params}
     *     holds fewer floats from it on than the pname takes
     */
    public static native void glTexGenfv(int coord, int pname, float[] params, int offset);

    /**
     * Replaces the current matrix with a 4 x 4 matrix in column-major order. Calls
     * {@code glLoadMatrixf}, which reads 16 floats from {@code offset} on.
     *
     * @param m the array holding the matrix
     * @param offset the index of the matrix's first value in {@code m}
     * @throws NullPointerException if {@code m} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code m} holds
     *     fewer than 16 floats from it on
     */
    public static native void glLoadMatrixf(float[] m, int offset);

    /**
     * Multiplies the current matrix by a 4 x 4 matrix in column-major order. Calls
     * {@code glMultMatrixf}, which reads 16 floats from {@code offset} on.
     *
     * @param m the array holding the matrix
     * @param offset the index of the matrix's first value in {@code m}
     * @throws NullPointerException if {@code m} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code m} holds
     *     fewer than 16 floats from it on
     */
    public static native void glMultMatrixf(float[] m, int offset);

    /**
     * Selects the colour buffers that fragment colours 0 to {@code n - 1} are written into.
     * Calls the entry {@code glDrawBuffersARB}, which reads {@code n} ints from {@code offset}
     * on; without it (see the class comment) does nothing, after the same checks.
     *
     * @param n the number of buffers
     * @param bufs the array holding the buffers, such as {@code GL_COLOR_ATTACHMENT0_EXT}
     * @param offset the index of the first buffer in {@code bufs}
     * @throws NullPointerException if {@code bufs} is null
     * @throws ArrayIndexOutOfBoundsException if {@code offset} is negative or {@code bufs}
     *     holds fewer than {@code n} ints from it on
     */
    public static native void glDrawBuffersARB(int n, int[] bufs, int offset);

    // ---- pixel, texture and buffer data; offsets count array elements (glTexImage3Dub counts
    // its offset in 4-byte units). The extent rules of the image methods, and what a null array
    // or a bound pixel buffer means to them, are in the class comment.

    /**
     * Defines a level of the one-dimensional texture bound to a target from the bytes of
     * {@code pixels}. Calls {@code glTexImage1D}, which reads the bytes of a {@code width} x 1
     * image of {@code format} and {@code type} under the unpack state from {@code offset} on
     * (see the class comment).
     *
     * @param target {@code GL_TEXTURE_1D}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the texture's format, such as {@code GL_RGBA8}
     * @param width the width in texels
     * @param border 0
     * @param format the format of the pixels given, such as {@code GL_RGBA}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the pixels, or null for storage without contents (or, while a pixel
     *     unpack buffer is bound, for the start of that buffer)
     * @param offset the index of the first byte in {@code pixels}
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from it on than the image takes
     */
    public static native void glTexImage1Dub(int target, int level, int internalformat, int width, int border, int format, int type, byte[] pixels, int offset);

    /**
     * Defines a level of the two-dimensional texture (or cube map face) bound to a target
     * from the bytes of {@code pixels}. Calls {@code glTexImage2D}, which reads the bytes of a
     * {@code width} x {@code height} image of {@code format} and {@code type} under the unpack
     * state from {@code offset} on (see the class comment).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the texture's format, such as {@code GL_RGBA8}
     * @param width the width in texels
     * @param height the height in texels
     * @param border 0
     * @param format the format of the pixels given, such as {@code GL_RGBA}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the pixels, or null for storage without contents (or, while a pixel
     *     unpack buffer is bound, for the start of that buffer)
     * @param offset the index of the first byte in {@code pixels}
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from it on than the image takes
     */
    public static native void glTexImage2Dub(int target, int level, int internalformat, int width, int height, int border, int format, int type, byte[] pixels, int offset);

    /**
     * Defines a level of the two-dimensional texture (or cube map face) bound to a target
     * from the ints of {@code pixels}, taken as bytes in the platform's byte order. Calls
     * {@code glTexImage2D}, which reads the bytes of a {@code width} x {@code height} image of
     * {@code format} and {@code type} under the unpack state from int {@code offset} on, that
     * is from byte {@code 4 * offset} (see the class comment).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the texture's format, such as {@code GL_RGBA8}
     * @param width the width in texels
     * @param height the height in texels
     * @param border 0
     * @param format the format of the pixels given, such as {@code GL_BGRA}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_INT_8_8_8_8_REV}
     * @param pixels the pixels, or null for storage without contents (or, while a pixel
     *     unpack buffer is bound, for the start of that buffer)
     * @param offset the index of the first int in {@code pixels}
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 an int) from it on than the image
     *     takes
     */
    public static native void glTexImage2Di(int target, int level, int internalformat, int width, int height, int border, int format, int type, int[] pixels, int offset);

    /**
     * Defines a level of the two-dimensional texture (or cube map face) bound to a target
     * from the floats of {@code pixels}. Calls {@code glTexImage2D}, which reads the bytes of a
     * {@code width} x {@code height} image of {@code format} and {@code type} under the unpack
     * state from float {@code offset} on, that is from byte {@code 4 * offset} (see the class
     * comment).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the texture's format, such as {@code GL_RGBA32F_ARB}
     * @param width the width in texels
     * @param height the height in texels
     * @param border 0
     * @param format the format of the pixels given, such as {@code GL_RGBA}
     * @param type the type of the pixels given, {@code GL_FLOAT} for instance
     * @param pixels the pixels, or null for storage without contents (or, while a pixel
     *     unpack buffer is bound, for the start of that buffer)
     * @param offset the index of the first float in {@code pixels}
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 a float) from it on than the image
     *     takes
     */
    public static native void glTexImage2Df(int target, int level, int internalformat, int width, int height, int border, int format, int type, float[] pixels, int offset);

    /**
     * Defines a level of the three-dimensional texture bound to a target from the bytes of
     * {@code pixels}. Calls the entry {@code glTexImage3DEXT}, which reads the bytes of a
     * {@code width} x {@code height} x {@code depth} image of {@code format} and {@code type}
     * under the unpack state, image height and skipped images included, from byte
     * {@code 4 * offset} on (see the class comment); without the entry (see the class
     * comment) does nothing, after the same checks.
     *
     * @param target {@code GL_TEXTURE_3D}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the texture's format, such as {@code GL_RGBA8}
     * @param width the width in texels
     * @param height the height in texels
     * @param depth the depth in texels
     * @param border 0
     * @param format the format of the pixels given, such as {@code GL_RGBA}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the pixels, or null for storage without contents (or, while a pixel
     *     unpack buffer is bound, for the start of that buffer)
     * @param offset where the image starts in {@code pixels}, in units of 4 bytes
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from byte {@code 4 * offset} on than
     *     the image takes
     */
    public static native void glTexImage3Dub(int target, int level, int internalformat, int width, int height, int depth, int border, int format, int type, byte[] pixels, int offset);

    /**
     * Replaces a rectangle of a level of the two-dimensional texture bound to a target with
     * the bytes of {@code pixels}. Calls {@code glTexSubImage2D}, which reads the bytes of a
     * {@code width} x {@code height} image of {@code format} and {@code type} under the unpack
     * state from {@code offset} on (see the class comment).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param xoffset the left edge of the rectangle, in texels
     * @param yoffset the bottom edge of the rectangle, in texels
     * @param width the width in texels
     * @param height the height in texels
     * @param format the format of the pixels given, such as {@code GL_RGBA}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the pixels; null only while a pixel unpack buffer is bound, for the start
     *     of that buffer
     * @param offset the index of the first byte in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel unpack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from it on than the image takes
     */
    public static native void glTexSubImage2Dub(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, byte[] pixels, int offset);

    /**
     * Replaces a rectangle of a level of the two-dimensional texture bound to a target with
     * the ints of {@code pixels}, taken as bytes in the platform's byte order. Calls
     * {@code glTexSubImage2D}, which reads the bytes of a {@code width} x {@code height} image
     * of {@code format} and {@code type} under the unpack state from int {@code offset} on,
     * that is from byte {@code 4 * offset} (see the class comment).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param xoffset the left edge of the rectangle, in texels
     * @param yoffset the bottom edge of the rectangle, in texels
     * @param width the width in texels
     * @param height the height in texels
     * @param format the format of the pixels given, such as {@code GL_BGRA}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_INT_8_8_8_8_REV}
     * @param pixels the pixels; null only while a pixel unpack buffer is bound, for the start
     *     of that buffer
     * @param offset the index of the first int in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel unpack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 an int) from it on than the image
     *     takes
     */
    public static native void glTexSubImage2Di(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, int[] pixels, int offset);

    /**
     * Replaces a rectangle of a level of the two-dimensional texture bound to a target with
     * the floats of {@code pixels}. Calls {@code glTexSubImage2D}, which reads the bytes of a
     * {@code width} x {@code height} image of {@code format} and {@code type} under the unpack
     * state from float {@code offset} on, that is from byte {@code 4 * offset} (see the class
     * comment).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param xoffset the left edge of the rectangle, in texels
     * @param yoffset the bottom edge of the rectangle, in texels
     * @param width the width in texels
     * @param height the height in texels
     * @param format the format of the pixels given, such as {@code GL_RGBA}
     * @param type the type of the pixels given, {@code GL_FLOAT} for instance
     * @param pixels the pixels; null only while a pixel unpack buffer is bound, for the start
     *     of that buffer
     * @param offset the index of the first float in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel unpack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 a float) from it on than the image
     *     takes
     */
    public static native void glTexSubImage2Df(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, float[] pixels, int offset);

    /**
     * Defines a level of the two-dimensional texture bound to a target from compressed data.
     * Calls the entry {@code glCompressedTexImage2D}, which reads {@code imageSize} bytes from
     * {@code offset} on; without it (see the class comment) does nothing, after the same
     * checks. The extent checked is {@code imageSize} bytes, whatever the pixel-storage state.
     * With an {@code imageSize} of 0, GL gets a null pointer and the array is not looked at.
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level; 0 for the base
     * @param internalformat the compressed format, such as
     *     {@code GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}
     * @param width the width in texels
     * @param height the height in texels
     * @param border 0
     * @param imageSize the bytes of the compressed image
     * @param data the compressed image; null only while a pixel unpack buffer is bound, for
     *     the start of that buffer
     * @param offset the index of the first byte in {@code data}
     * @throws NullPointerException if {@code imageSize} is not 0 and {@code data} is null
     *     while no pixel unpack buffer is bound
     * @throws IllegalStateException if {@code imageSize} is not 0 and {@code data} is not null
     *     while a pixel unpack buffer is bound
     * @throws ArrayIndexOutOfBoundsException if {@code imageSize} is not 0, {@code data} is not
     *     null and {@code offset} is negative or past the end of {@code data}, or {@code data}
     *     holds fewer than {@code imageSize} bytes from it on (a negative {@code imageSize},
     *     which GL refuses, asks for none)
     */
    public static native void glCompressedTexImage2Dub(int target, int level, int internalformat, int width, int height, int border, int imageSize, byte[] data, int offset);

    /**
     * Draws a rectangle of pixels from the bytes of {@code pixels} at the current raster
     * position. Calls {@code glDrawPixels}, which reads the bytes of a {@code width} x
     * {@code height} image of {@code format} and {@code type} under the unpack state from
     * {@code offset} on (see the class comment).
     *
     * @param width the width in pixels
     * @param height the height in pixels
     * @param format the format of the pixels given, such as {@code GL_RGBA} or
     *     {@code GL_DEPTH_COMPONENT}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the pixels; null only while a pixel unpack buffer is bound, for the start
     *     of that buffer
     * @param offset the index of the first byte in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel unpack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from it on than the image takes
     */
    public static native void glDrawPixelsub(int width, int height, int format, int type, byte[] pixels, int offset);

    /**
     * Draws a rectangle of pixels from the ints of {@code pixels}, taken as bytes in the
     * platform's byte order, at the current raster position. Calls {@code glDrawPixels},
     * which reads the bytes of a {@code width} x {@code height} image of {@code format} and
     * {@code type} under the unpack state from int {@code offset} on, that is from byte
     * {@code 4 * offset} (see the class comment).
     *
     * @param width the width in pixels
     * @param height the height in pixels
     * @param format the format of the pixels given, such as {@code GL_BGRA} or
     *     {@code GL_DEPTH_COMPONENT}
     * @param type the type of the pixels given, such as {@code GL_UNSIGNED_INT}
     * @param pixels the pixels; null only while a pixel unpack buffer is bound, for the start
     *     of that buffer
     * @param offset the index of the first int in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel unpack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel unpack buffer
     *     is bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 an int) from it on than the image
     *     takes
     */
    public static native void glDrawPixelsi(int width, int height, int format, int type, int[] pixels, int offset);

    /**
     * Reads a rectangle of pixels of the read buffer into the bytes of {@code pixels}. Calls
     * {@code glReadPixels}, which writes the bytes of a {@code width} x {@code height} image of
     * {@code format} and {@code type} under the pack state from {@code offset} on (see the
     * class comment); bytes in between that the pack state skips keep their values.
     *
     * @param x the left edge of the rectangle, in window coordinates
     * @param y the bottom edge of the rectangle, in window coordinates
     * @param width the width in pixels
     * @param height the height in pixels
     * @param format the format of the pixels wanted, such as {@code GL_RGBA} or
     *     {@code GL_DEPTH_COMPONENT}
     * @param type the type of the pixels wanted, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the array the pixels go into; null only while a pixel pack buffer is
     *     bound, for the start of that buffer
     * @param offset the index of the first byte in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel pack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel pack buffer is
     *     bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from it on than the image takes
     */
    public static native void glReadPixelsub(int x, int y, int width, int height, int format, int type, byte[] pixels, int offset);

    /**
     * Reads a rectangle of pixels of the read buffer into the ints of {@code pixels}, written
     * as bytes in the platform's byte order. Calls {@code glReadPixels}, which writes the
     * bytes of a {@code width} x {@code height} image of {@code format} and {@code type} under
     * the pack state from int {@code offset} on, that is from byte {@code 4 * offset} (see the
     * class comment).
     *
     * @param x the left edge of the rectangle, in window coordinates
     * @param y the bottom edge of the rectangle, in window coordinates
     * @param width the width in pixels
     * @param height the height in pixels
     * @param format the format of the pixels wanted, such as {@code GL_BGRA} or
     *     {@code GL_DEPTH_COMPONENT}
     * @param type the type of the pixels wanted, such as {@code GL_UNSIGNED_INT_8_8_8_8_REV}
     * @param pixels the array the pixels go into; null only while a pixel pack buffer is
     *     bound, for the start of that buffer
     * @param offset the index of the first int in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel pack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel pack buffer is
     *     bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 an int) from it on than the image
     *     takes
     */
    public static native void glReadPixelsi(int x, int y, int width, int height, int format, int type, int[] pixels, int offset);

    /**
     * Reads a level of the texture bound to a target into the bytes of {@code pixels}. Calls
     * {@code glGetTexImage}, which writes the bytes of the whole level, of the width, height
     * and depth GL reports for it ({@code glGetTexLevelParameteriv}), as {@code format} and
     * {@code type} under the pack state from {@code offset} on (see the class comment; a 3D,
     * 2D array or cube map array texture counts as three-dimensional).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param format the format of the pixels wanted, such as {@code GL_RGBA}
     * @param type the type of the pixels wanted, such as {@code GL_UNSIGNED_BYTE}
     * @param pixels the array the pixels go into; null only while a pixel pack buffer is
     *     bound, for the start of that buffer
     * @param offset the index of the first byte in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel pack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel pack buffer is
     *     bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes from it on than the level takes
     */
    public static native void glGetTexImageub(int target, int level, int format, int type, byte[] pixels, int offset);

    /**
     * Reads a level of the texture bound to a target into the ints of {@code pixels}, written
     * as bytes in the platform's byte order. Calls {@code glGetTexImage}, which writes the
     * bytes of the whole level, of the width, height and depth GL reports for it
     * ({@code glGetTexLevelParameteriv}), as {@code format} and {@code type} under the pack
     * state from int {@code offset} on, that is from byte {@code 4 * offset} (see the class
     * comment; a 3D, 2D array or cube map array texture counts as three-dimensional).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param format the format of the pixels wanted, such as {@code GL_BGRA}
     * @param type the type of the pixels wanted, such as {@code GL_UNSIGNED_INT_8_8_8_8_REV}
     * @param pixels the array the pixels go into; null only while a pixel pack buffer is
     *     bound, for the start of that buffer
     * @param offset the index of the first int in {@code pixels}
     * @throws NullPointerException if {@code pixels} is null while no pixel pack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel pack buffer is
     *     bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and {@code offset}
     *     is negative or {@code pixels} holds fewer bytes (4 an int) from it on than the level
     *     takes
     */
    public static native void glGetTexImagei(int target, int level, int format, int type, int[] pixels, int offset);

    /**
     * Reads a texture image into a float array from its first element. Calls
     * {@code glGetTexImage}, which writes the bytes of the whole level, of the width, height
     * and depth GL reports for it ({@code glGetTexLevelParameteriv}), as {@code format} and
     * {@code type} under the pack state from the array's start (see the class comment; a 3D,
     * 2D array or cube map array texture counts as three-dimensional).
     *
     * @param target such as {@code GL_TEXTURE_2D} or {@code GL_TEXTURE_CUBE_MAP_POSITIVE_X}
     * @param level the mipmap level
     * @param format the format of the pixels wanted, such as {@code GL_RGBA} or
     *     {@code GL_DEPTH_COMPONENT}
     * @param type the type of the pixels wanted, {@code GL_FLOAT} for instance
     * @param pixels the array the pixels go into; null only while a pixel pack buffer is
     *     bound, for the start of that buffer
     * @throws NullPointerException if {@code pixels} is null while no pixel pack buffer is
     *     bound
     * @throws IllegalStateException if {@code pixels} is not null while a pixel pack buffer is
     *     bound
     * @throws IllegalArgumentException if {@code pixels} is not null and the pixel size of
     *     {@code format} and {@code type} is not known
     * @throws ArrayIndexOutOfBoundsException if {@code pixels} is not null and holds fewer
     *     bytes (4 a float) than the level takes
     */
    public static native void glGetTexImage(int target, int level, int format, int type, float[] pixels);

    /**
     * Gives the buffer object bound to a target a new data store of {@code size} bytes,
     * filled from {@code data}. Calls the entry {@code glBufferDataARB}, which reads
     * {@code size} bytes from {@code offset} on; without it (see the class comment) does
     * nothing, after the same checks. The pixel-buffer rules of the image methods do not
     * apply.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB} or {@code GL_PIXEL_UNPACK_BUFFER_ARB}
     * @param size the bytes of the new store
     * @param data the contents, or null for a store without contents
     * @param offset the index of the first byte in {@code data}
     * @param usage such as {@code GL_STATIC_DRAW_ARB} or {@code GL_STREAM_READ_ARB}
     * @throws ArrayIndexOutOfBoundsException if {@code data} is not null and {@code offset} is
     *     negative or {@code data} holds fewer than {@code size} bytes from it on
     */
    public static native void glBufferDataARBub(int target, int size, byte[] data, int offset, int usage);

    /**
     * Replaces {@code size} bytes of the data of the buffer object bound to a target, from
     * byte {@code offset} of the buffer on, with bytes of {@code data}. Calls the entry
     * {@code glBufferSubDataARB}, which reads {@code size} bytes from {@code dataOffset} on;
     * without it (see the class comment) does nothing, after the same checks.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB}
     * @param offset the first byte replaced, counted in the buffer object
     * @param size the number of bytes replaced
     * @param data the bytes
     * @param dataOffset the index of the first byte in {@code data}
     * @throws NullPointerException if {@code data} is null
     * @throws ArrayIndexOutOfBoundsException if {@code dataOffset} is negative or {@code data}
     *     holds fewer than {@code size} bytes from it on
     */
    public static native void glBufferSubDataARBub(int target, int offset, int size, byte[] data, int dataOffset);

    /**
     * Fills the bound buffer object with {@code size} bytes read at the native address
     * {@code data} (0: storage without contents). Unchecked: the caller must own {@code size}
     * readable bytes there for the length of the call. Calls the entry
     * {@code glBufferDataARB}; without it (see the class comment) does nothing.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB}
     * @param size the bytes of the new store
     * @param data the native address of the contents, or 0 for a store without contents
     * @param usage such as {@code GL_STATIC_DRAW_ARB} or {@code GL_STREAM_READ_ARB}
     */
    public static native void glBufferDataARBa(int target, int size, long data, int usage);

    /**
     * Replaces {@code size} bytes of the bound buffer object from {@code offset} on with the
     * bytes at the native address {@code data}. Unchecked: the caller must own {@code size}
     * readable bytes there for the length of the call. Calls the entry
     * {@code glBufferSubDataARB}; without it (see the class comment) does nothing.
     *
     * @param target such as {@code GL_ARRAY_BUFFER_ARB}
     * @param offset the first byte replaced, counted in the buffer object
     * @param size the number of bytes replaced
     * @param data the native address of the bytes
     */
    public static native void glBufferSubDataARBa(int target, int offset, int size, long data);

    // ---- shader and program text

    /**
     * Sets the source of a shader object to a String, which GL gets as its UTF-8 bytes (see
     * Text in the class comment) with their count. Calls the entry
     * {@code glShaderSourceARB} with one string and its length; without it (see the class
     * comment) does nothing, after the same check.
     *
     * @param shader the shader
     * @param string the source
     * @throws NullPointerException if {@code string} is null
     */
    public static native void glShaderSource(int shader, String string);

    /**
     * Sets the source of a shader object to the bytes of an array, all of them, with the
     * array's length. Calls the entry {@code glShaderSourceARB} with one string and its
     * length; without it (see the class comment) does nothing, after the same check.
     *
     * @param shader the shader
     * @param string the source, its whole length; no terminating 0 is needed
     * @throws NullPointerException if {@code string} is null
     */
    public static native void glShaderSourceRaw(int shader, byte[] string);

    /**
     * Gives the low-level program bound to a target its text, a String that GL gets as its
     * UTF-8 bytes (see Text in the class comment) with their count. Calls the
     * entry {@code glProgramStringARB}; without it (see the class comment) does nothing, after
     * the same check. Whether the text was accepted shows in {@link #glGetError} and
     * {@code GL_PROGRAM_ERROR_POSITION_ARB}.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param format {@code GL_PROGRAM_FORMAT_ASCII_ARB}
     * @param string the program text
     * @throws NullPointerException if {@code string} is null
     */
    public static native void glProgramStringARB(int target, int format, String string);

    /**
     * Gives the low-level program bound to a target its text from the bytes of an array, all
     * of them. Calls the entry {@code glProgramStringARB} with the array's length, handing it
     * a copy of the bytes with a 0 after them (some drivers look for one although they are
     * given the length); without the entry (see the class comment) does nothing, after the
     * same checks.
     *
     * @param target {@code GL_VERTEX_PROGRAM_ARB} or {@code GL_FRAGMENT_PROGRAM_ARB}
     * @param format {@code GL_PROGRAM_FORMAT_ASCII_ARB}
     * @param string the program text, its whole length; no terminating 0 is needed
     * @throws NullPointerException if {@code string} is null
     * @throws OutOfMemoryError if no memory is to be had for the copy; GL is not called
     */
    public static native void glProgramRawARB(int target, int format, byte[] string);

    /**
     * The location of a uniform of a linked program. Calls the entry
     * {@code glGetUniformLocationARB} with the name as terminated UTF-8; without it
     * (see the class comment) calls nothing and returns 0.
     *
     * @param program the program
     * @param name the uniform's name, such as {@code "tint"} or {@code "lights[2].colour"}
     * @return the location, or -1 when the program has no active uniform of that name; 0
     *     when the entry is missing
     * @throws NullPointerException if {@code name} is null
     */
    public static native int glGetUniformLocation(int program, String name);

    /**
     * Writes the information log of a shader object (what its compilation reported) into
     * {@code infoLog}. Calls the entry {@code glGetInfoLogARB}, which writes at most
     * {@code bufSize} bytes from {@code infoLogOffset} on, its terminating 0 included, and
     * the count of the bytes before the 0 into {@code length} at {@code lengthOffset}; without
     * it (see the class comment) writes nothing, after the same checks.
     *
     * @param shader the shader
     * @param bufSize the most bytes GL writes into {@code infoLog}, the 0 included
     * @param length the array the count of the log's bytes goes into
     * @param lengthOffset the index of the count in {@code length}
     * @param infoLog the array the log goes into
     * @param infoLogOffset the index of the log's first byte in {@code infoLog}
     * @throws IllegalArgumentException if {@code bufSize} is negative (GL is not called)
     * @throws NullPointerException if {@code length} or {@code infoLog} is null
     * @throws ArrayIndexOutOfBoundsException if {@code lengthOffset} is negative or not below
     *     the length of {@code length}, or {@code infoLogOffset} is negative or
     *     {@code infoLog} holds fewer than {@code bufSize} bytes from it on
     */
    public static native void glGetShaderInfoLog(int shader, int bufSize, int[] length, int lengthOffset, byte[] infoLog, int infoLogOffset);

    /**
     * Writes the information log of a program object (what its linking reported) into
     * {@code infoLog}. Calls the entry {@code glGetInfoLogARB}, which writes at most
     * {@code bufSize} bytes from {@code infoLogOffset} on, its terminating 0 included, and
     * the count of the bytes before the 0 into {@code length} at {@code lengthOffset}; without
     * it (see the class comment) writes nothing, after the same checks.
     *
     * @param program the program
     * @param bufSize the most bytes GL writes into {@code infoLog}, the 0 included
     * @param length the array the count of the log's bytes goes into
     * @param lengthOffset the index of the count in {@code length}
     * @param infoLog the array the log goes into
     * @param infoLogOffset the index of the log's first byte in {@code infoLog}
     * @throws IllegalArgumentException if {@code bufSize} is negative (GL is not called)
     * @throws NullPointerException if {@code length} or {@code infoLog} is null
     * @throws ArrayIndexOutOfBoundsException if {@code lengthOffset} is negative or not below
     *     the length of {@code length}, or {@code infoLogOffset} is negative or
     *     {@code infoLog} holds fewer than {@code bufSize} bytes from it on
     */
    public static native void glGetProgramInfoLog(int program, int bufSize, int[] length, int lengthOffset, byte[] infoLog, int infoLogOffset);

    /**
     * A string describing the GL of the current context. Calls {@code glGetString}.
     *
     * @param name {@code GL_VENDOR}, {@code GL_RENDERER}, {@code GL_VERSION},
     *     {@code GL_EXTENSIONS} or {@code GL_SHADING_LANGUAGE_VERSION}
     * @return the string, or null when GL gives none (an unknown name, or no current context)
     */
    public static native String glGetString(int name);
}
