package tavik;

import java.awt.Component;

/**
 * An OpenGL rendering context on an AWT component, and the OpenGL functions that draw with it.
 *
 * <p>Life of a context: {@link #init} creates it on a displayable canvas and returns the
 * canvas window's device context; {@link #attachPeer} makes it current on the calling thread,
 * the {@code gl*} functions draw with whatever context is current on the calling thread,
 * {@link #swapBuffers} presents, {@link #detachPeer} gives the thread up and {@link #release}
 * destroys the context. Native handles (device contexts, pbuffers, sync objects, mapped
 * buffers) travel in {@code long} values; 0 stands for none.
 *
 * <p><b>Static or instance.</b> Only the natives that work on this object's own context are
 * instance methods: {@code init}, {@code release}, {@code attachPeer}, {@code detachPeer},
 * {@code prepareSurface}, {@code setSurface}, {@code releaseSurface}, {@code createPbuffer},
 * {@code setPbuffer} and {@code releasePbuffer} find it through the {@code peer} field.
 * Everything else is static, because it never looks at an object: the GL functions act on
 * the context current on the calling thread (exactly as in C, so a static call says what
 * really happens and needs no receiver on the hot path), {@code swapBuffers} presents the
 * device context it is given, {@code setSwapInterval} applies to the current context,
 * {@code arePbuffersAvailable} answers for the process, and {@code surfaceResized} does
 * nothing.
 *
 * <p><b>Errors.</b> GL errors stay in GL's error state; read them with {@link #glGetError}.
 * Natives that create something return 0 on failure, natives that bind return false. Arrays
 * are checked against the extent GL will touch where the arguments tell it: a null array
 * where none is accepted throws {@link NullPointerException}, a negative offset or an extent
 * past the end of the array throws {@link ArrayIndexOutOfBoundsException}, and GL is not
 * called.
 *
 * <p>The GL enumerants these functions take are the {@code GL_*} constants of
 * {@link GLConstants}, which this class inherits.
 */
public final class OpenGL implements GLConstants {
    /** The version of this binding, as in the jar's manifest: {@value}. */
    public static final String VERSION = Build.VERSION;

    static {
        NativeLibrary.load();
    }

    /** The address of the native context while this object is live; 0 otherwise. */
    private long peer;

    /** Whether this object has a live native context. */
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
     * @throws IllegalStateException if this object is live and its context is current on
     *     another thread; nothing is changed then
     */
    public synchronized native long init(Component canvas, int red, int green, int blue, int depth, int stencil, int samples);

    /**
     * Destroys the context and leaves no context current on the calling thread; does nothing
     * when there is none. A context current on another thread cannot be destroyed from here:
     * detach it on that thread ({@link #detachPeer}) first.
     *
     * @throws IllegalStateException if the context is current on another thread; the object
     *     then stays live and usable, and nothing is destroyed
     */
    public synchronized native void release();

    // ---- surface binding and presentation

    /** Makes the context current on the calling thread; false when it cannot be. */
    public synchronized native boolean attachPeer();

    /** Makes no context current on the calling thread if this one is current there. */
    public synchronized native void detachPeer();

    /** Gives the window of {@code component} this context's pixel format; its DC, or 0. */
    public synchronized native long prepareSurface(Component component);

    /** Directs the context to a prepared DC, or back to its canvas with 0. */
    public synchronized native boolean setSurface(long dc);

    /** Gives a DC from {@link #prepareSurface} back to the window of {@code component}. */
    public synchronized native void releaseSurface(Component component, long dc);

    /** Presents the back buffer of the given device context. */
    public static native void swapBuffers(long dc);

    /** Sets the swap interval of the current context's window, where the driver can. */
    public static native void setSwapInterval(int interval);

    /** Does nothing; kept for callers that report size changes. */
    public static native void surfaceResized(int width, int height);

    // ---- pbuffers

    /** Whether pbuffers can be created in this process. */
    public static native boolean arePbuffersAvailable();

    /** A pbuffer of this context's pixel format; its handle, or 0. */
    public synchronized native long createPbuffer(int width, int height);

    /** Directs the context to a pbuffer. */
    public synchronized native void setPbuffer(long pbuffer);

    /** Destroys a pbuffer, moving the context off it first. */
    public synchronized native void releasePbuffer(long pbuffer);

    // ---- errors and completion

    public static native int glGetError();
    public static native void glFlush();
    public static native void glFinish();

    // ---- state, capabilities and rasterisation

    public static native void glEnable(int cap);
    public static native void glDisable(int cap);
    public static native void glHint(int target, int mode);
    public static native void glShadeModel(int mode);
    public static native void glCullFace(int mode);
    public static native void glPolygonMode(int face, int mode);
    public static native void glPointSize(float size);
    public static native void glLineWidth(float width);
    public static native void glPushAttrib(int mask);
    public static native void glPopAttrib();

    // ---- buffers, masks and per-fragment tests

    public static native void glClear(int mask);
    public static native void glClearColor(float red, float green, float blue, float alpha);
    public static native void glClearDepth(float depth);
    public static native void glColorMask(boolean red, boolean green, boolean blue, boolean alpha);
    public static native void glDepthMask(boolean flag);
    public static native void glDepthFunc(int func);
    public static native void glDepthRange(float zNear, float zFar);
    public static native void glAlphaFunc(int func, float ref);
    public static native void glBlendFunc(int sfactor, int dfactor);
    public static native void glStencilFunc(int func, int ref, int mask);
    public static native void glStencilOp(int fail, int zfail, int zpass);
    public static native void glDrawBuffer(int mode);
    public static native void glReadBuffer(int mode);
    public static native void glScissor(int x, int y, int width, int height);
    public static native void glViewport(int x, int y, int width, int height);

    // ---- matrices

    public static native void glMatrixMode(int mode);
    public static native void glLoadIdentity();
    public static native void glPushMatrix();
    public static native void glPopMatrix();
    public static native void glTranslatef(float x, float y, float z);
    public static native void glRotatef(float angle, float x, float y, float z);
    public static native void glScalef(float x, float y, float z);
    public static native void glFrustum(double left, double right, double bottom, double top, double zNear, double zFar);
    public static native void glOrtho(double left, double right, double bottom, double top, double zNear, double zFar);

    // ---- immediate mode

    public static native void glBegin(int mode);
    public static native void glEnd();
    public static native void glVertex2f(float x, float y);
    public static native void glVertex2i(int x, int y);
    public static native void glVertex3f(float x, float y, float z);
    public static native void glNormal3f(float nx, float ny, float nz);
    public static native void glColor3f(float red, float green, float blue);
    public static native void glColor4f(float red, float green, float blue, float alpha);
    public static native void glColor3ub(byte red, byte green, byte blue);
    public static native void glColor4ub(byte red, byte green, byte blue, byte alpha);
    public static native void glTexCoord2f(float s, float t);
    public static native void glTexCoord2i(int s, int t);
    public static native void glTexCoord3f(float s, float t, float r);
    public static native void glTexCoord3i(int s, int t, int r);
    public static native void glRasterPos2i(int x, int y);

    // ---- display lists

    public static native int glGenLists(int range);
    public static native void glNewList(int list, int mode);
    public static native void glEndList();
    public static native void glCallList(int list);
    public static native void glDeleteLists(int list, int range);

    // ---- vertex arrays; pointers are native addresses, or offsets into a bound buffer object

    public static native void glEnableClientState(int array);
    public static native void glDisableClientState(int array);
    public static native void glVertexPointer(int size, int type, int stride, long pointer);
    public static native void glNormalPointer(int type, int stride, long pointer);
    public static native void glColorPointer(int size, int type, int stride, long pointer);
    public static native void glTexCoordPointer(int size, int type, int stride, long pointer);
    public static native void glDrawArrays(int mode, int first, int count);
    public static native void glDrawElements(int mode, int count, int type, long indices);

    // ---- lighting and fog

    public static native void glLightf(int light, int pname, float param);
    public static native void glColorMaterial(int face, int mode);
    public static native void glFogf(int pname, float param);
    public static native void glFogi(int pname, int param);

    // ---- textures

    public static native void glBindTexture(int target, int texture);
    public static native void glTexParameteri(int target, int pname, int param);
    public static native void glTexParameterf(int target, int pname, float param);
    public static native void glTexEnvi(int target, int pname, int param);
    public static native void glTexEnvf(int target, int pname, float param);
    public static native void glTexGeni(int coord, int pname, int param);
    public static native void glCopyTexImage2D(int target, int level, int internalformat, int x, int y, int width, int height, int border);
    public static native void glCopyTexSubImage2D(int target, int level, int xoffset, int yoffset, int x, int y, int width, int height);
    /** The one integer value of a texture level parameter; 0 when GL records an error. */
    public static native int glGetTexLevelParameteriv(int target, int level, int pname);
    /** The one float value of a texture level parameter; 0 when GL records an error. */
    public static native float glGetTexLevelParameterfv(int target, int level, int pname);

    // ---- pixels

    public static native void glPixelStorei(int pname, int param);
    public static native void glPixelTransferf(int pname, float param);
    public static native void glPixelZoom(float xfactor, float yfactor);
    public static native void glCopyPixels(int x, int y, int width, int height, int type);

    // ---- shader and program objects. Functions beyond OpenGL 1.1 are reached through the
    // entry points that the first successful init of the process fetches; before it, or where
    // the driver lacks a function, its method calls nothing and returns 0, false or null.

    public static native int glCreateShader(int type);
    public static native int glCreateProgram();
    public static native void glAttachShader(int program, int shader);
    public static native void glDetachShader(int program, int shader);
    public static native void glCompileShader(int shader);
    public static native void glLinkProgram(int program);
    public static native void glUseProgram(int program);
    public static native void glDeleteShader(int shader);
    public static native void glDeleteProgram(int program);
    public static native void glUniform1i(int location, int x);
    public static native void glUniform1f(int location, float x);
    public static native void glUniform2f(int location, float x, float y);
    public static native void glUniform3f(int location, float x, float y, float z);
    public static native void glUniform4f(int location, float x, float y, float z, float w);

    // ---- low-level vertex and fragment programs

    public static native int glGenProgramARB();
    public static native void glDeleteProgramARB(int program);
    public static native void glBindProgramARB(int target, int program);
    public static native void glProgramLocalParameter4fARB(int target, int index, float x, float y, float z, float w);

    // ---- framebuffer and renderbuffer objects

    public static native void glBindFramebufferEXT(int target, int framebuffer);
    public static native int glCheckFramebufferStatusEXT(int target);
    public static native void glFramebufferTexture2DEXT(int target, int attachment, int textarget, int texture, int level);
    public static native void glFramebufferTexture3DEXT(int target, int attachment, int textarget, int texture, int level, int zoffset);
    public static native void glFramebufferRenderbufferEXT(int target, int attachment, int renderbuffertarget, int renderbuffer);
    public static native void glBindRenderbufferEXT(int target, int renderbuffer);
    public static native void glRenderbufferStorageEXT(int target, int internalformat, int width, int height);
    public static native void glRenderbufferStorageMultisampleEXT(int target, int samples, int internalformat, int width, int height);
    public static native void glGenerateMipmapEXT(int target);
    public static native void glBlitFramebufferEXT(int srcX0, int srcY0, int srcX1, int srcY1, int dstX0, int dstY0, int dstX1, int dstY1, int mask, int filter);

    // ---- buffer objects

    public static native void glBindBufferARB(int target, int buffer);
    /** The mapped address, or 0. */
    public static native long glMapBufferARB(int target, int access);
    public static native boolean glUnmapBufferARB(int target);

    // ---- sync objects; the timeout is in nanoseconds, -1 for GL_TIMEOUT_IGNORED

    public static native long glFenceSync(int condition, int flags);
    public static native boolean glIsSync(long sync);
    public static native void glDeleteSync(long sync);
    public static native int glClientWaitSync(long sync, int flags, int timeout);
    public static native void glWaitSync(long sync, int flags, int timeout);

    // ---- blending, multitexture, 3D texture copies

    public static native void glBlendColor(float red, float green, float blue, float alpha);
    public static native void glBlendFuncSeparate(int sfactorRGB, int dfactorRGB, int sfactorAlpha, int dfactorAlpha);
    public static native void glActiveTexture(int texture);
    public static native void glClientActiveTexture(int texture);
    public static native void glMultiTexCoord2f(int target, float s, float t);
    public static native void glMultiTexCoord2i(int target, int s, int t);
    public static native void glMultiTexCoord3i(int target, int s, int t, int r);
    public static native void glCopyTexSubImage3D(int target, int level, int xoffset, int yoffset, int zoffset, int x, int y, int width, int height);

    // ---- names, queries, uniform vectors and parameter vectors in arrays

    public static native void glGenTextures(int n, int[] textures, int offset);
    public static native void glDeleteTextures(int n, int[] textures, int offset);
    public static native void glGenBuffersARB(int n, int[] buffers, int offset);
    public static native void glDeleteBuffersARB(int n, int[] buffers, int offset);
    public static native void glGenFramebuffersEXT(int n, int[] framebuffers, int offset);
    public static native void glDeleteFramebuffersEXT(int n, int[] framebuffers, int offset);
    public static native void glGenRenderbuffersEXT(int n, int[] renderbuffers, int offset);
    public static native void glDeleteRenderbuffersEXT(int n, int[] renderbuffers, int offset);
    /**
     * Writes the values of the state variable {@code pname} into {@code params} from
     * {@code offset} on. The array must hold as many values as GL answers with for the pname
     * (for the format lists, the count GL reports), or {@link ArrayIndexOutOfBoundsException}
     * is thrown; for a pname whatever its count, GL writes nothing past the array, and elements
     * GL does not answer for keep their values.
     */
    public static native void glGetIntegerv(int pname, int[] params, int offset);
    /** The float form of {@link #glGetIntegerv}, under the same rules. */
    public static native void glGetFloatv(int pname, float[] params, int offset);
    public static native void glGetShaderiv(int shader, int pname, int[] params, int offset);
    public static native void glGetProgramiv(int program, int pname, int[] params, int offset);
    public static native void glGetShaderivARB(int target, int pname, int[] params, int offset);
    public static native void glGetProgramivARB(int target, int pname, int[] params, int offset);
    public static native void glUniform1fv(int location, int count, float[] value, int offset);
    public static native void glUniform2fv(int location, int count, float[] value, int offset);
    public static native void glUniform3fv(int location, int count, float[] value, int offset);
    public static native void glUniform4fv(int location, int count, float[] value, int offset);
    public static native void glUniformMatrix2fv(int location, int count, boolean transpose, float[] value, int offset);
    public static native void glUniformMatrix3fv(int location, int count, boolean transpose, float[] value, int offset);
    public static native void glUniformMatrix4fv(int location, int count, boolean transpose, float[] value, int offset);
    public static native void glProgramLocalParameter4fvARB(int target, int index, float[] params, int offset);
    public static native void glFogfv(int pname, float[] params, int offset);
    public static native void glLightfv(int light, int pname, float[] params, int offset);
    public static native void glLightModelfv(int pname, float[] params, int offset);
    public static native void glMaterialfv(int face, int pname, float[] params, int offset);
    public static native void glTexEnvfv(int target, int pname, float[] params, int offset);
    public static native void glTexGenfv(int coord, int pname, float[] params, int offset);
    public static native void glLoadMatrixf(float[] m, int offset);
    public static native void glMultMatrixf(float[] m, int offset);
    public static native void glDrawBuffersARB(int n, int[] bufs, int offset);

    // ---- pixel, texture and buffer data; offsets count array elements
    // (glTexImage3Dub counts its byte offset in 4-byte units).
    //
    // An image array must hold, from its offset on, every byte GL reads or writes for the
    // width, height (and depth), format and type under the current pixel-storage state (row
    // length, image height, alignment, skipped pixels, rows and images), or
    // ArrayIndexOutOfBoundsException names the bytes needed and GL is not called; a format and
    // type whose pixel size is not known throw IllegalArgumentException. A null array gives the
    // texture uploads (glTexImage*) storage without contents. While a pixel unpack buffer
    // (uploads, glDrawPixels) or pixel pack buffer (glReadPixels, glGetTexImage) is bound, GL
    // takes the data pointer as an offset into that buffer: pass null for offset 0; an array is
    // refused with IllegalStateException. Elsewhere a null array throws NullPointerException.

    public static native void glTexImage1Dub(int target, int level, int internalformat, int width, int border, int format, int type, byte[] pixels, int offset);
    public static native void glTexImage2Dub(int target, int level, int internalformat, int width, int height, int border, int format, int type, byte[] pixels, int offset);
    public static native void glTexImage2Di(int target, int level, int internalformat, int width, int height, int border, int format, int type, int[] pixels, int offset);
    public static native void glTexImage2Df(int target, int level, int internalformat, int width, int height, int border, int format, int type, float[] pixels, int offset);
    public static native void glTexImage3Dub(int target, int level, int internalformat, int width, int height, int depth, int border, int format, int type, byte[] pixels, int offset);
    public static native void glTexSubImage2Dub(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, byte[] pixels, int offset);
    public static native void glTexSubImage2Di(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, int[] pixels, int offset);
    public static native void glTexSubImage2Df(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, float[] pixels, int offset);
    public static native void glCompressedTexImage2Dub(int target, int level, int internalformat, int width, int height, int border, int imageSize, byte[] data, int offset);
    public static native void glDrawPixelsub(int width, int height, int format, int type, byte[] pixels, int offset);
    public static native void glDrawPixelsi(int width, int height, int format, int type, int[] pixels, int offset);
    public static native void glReadPixelsub(int x, int y, int width, int height, int format, int type, byte[] pixels, int offset);
    public static native void glReadPixelsi(int x, int y, int width, int height, int format, int type, int[] pixels, int offset);
    public static native void glGetTexImageub(int target, int level, int format, int type, byte[] pixels, int offset);
    public static native void glGetTexImagei(int target, int level, int format, int type, int[] pixels, int offset);
    /** Reads a texture image into a float array from its first element. */
    public static native void glGetTexImage(int target, int level, int format, int type, float[] pixels);
    public static native void glBufferDataARBub(int target, int size, byte[] data, int offset, int usage);
    public static native void glBufferSubDataARBub(int target, int offset, int size, byte[] data, int dataOffset);
    /**
     * Fills the bound buffer object with {@code size} bytes read at the native address
     * {@code data} (0: storage without contents). Unchecked: the caller must own {@code size}
     * readable bytes there for the length of the call.
     */
    public static native void glBufferDataARBa(int target, int size, long data, int usage);
    /**
     * Replaces {@code size} bytes of the bound buffer object from {@code offset} on with the
     * bytes at the native address {@code data}. Unchecked: the caller must own {@code size}
     * readable bytes there for the length of the call.
     */
    public static native void glBufferSubDataARBa(int target, int offset, int size, long data);

    // ---- shader and program text

    public static native void glShaderSource(int shader, String string);
    public static native void glShaderSourceRaw(int shader, byte[] string);
    public static native void glProgramStringARB(int target, int format, String string);
    public static native void glProgramRawARB(int target, int format, byte[] string);
    public static native int glGetUniformLocation(int program, String name);
    public static native void glGetShaderInfoLog(int shader, int maxLength, int[] length, int lengthOffset, byte[] infoLog, int infoLogOffset);
    public static native void glGetProgramInfoLog(int program, int maxLength, int[] length, int lengthOffset, byte[] infoLog, int infoLogOffset);
    public static native String glGetString(int name);
}
