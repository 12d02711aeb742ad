package tavik.test;

/**
 * A real GL context for tests, current on the calling thread (a GLX pbuffer on its own X
 * connection), and direct GL queries to read back what the natives under test did.
 */
public final class GLFixture {
    static {
        System.loadLibrary("tavik_test_natives");
    }

    private GLFixture() {}

    /** Width and height of the pbuffer the tests draw to. */
    public static final int SIZE = 256;

    /** Opens the context on a SIZE x SIZE pbuffer; throws IllegalStateException when it cannot. */
    public static void open() {
        open(SIZE, SIZE);
    }

    public static native void open(int width, int height);

    public static native void close();

    /** glGetError, called directly. */
    public static native int error();

    public static native int[] integers(int pname, int count);

    public static int integer(int pname) {
        return integers(pname, 1)[0];
    }

    public static native float[] floats(int pname, int count);

    public static native double[] doubles(int pname, int count);

    public static native boolean[] booleans(int pname, int count);

    /** A list of values whose length GL reports under countName. */
    public static native int[] list(int countName, int listName);

    public static native boolean isEnabled(int cap);

    public static native boolean isList(int list);

    /** glGetPointerv, the address as a long. */
    public static native long pointer(int pname);

    public static native int texParameteri(int target, int pname);

    public static native float texParameterf(int target, int pname);

    public static native int texEnvi(int target, int pname);

    public static native float texEnvf(int target, int pname);

    public static native int texGeni(int coord, int pname);

    public static native float[] light(int light, int pname, int count);

    /** The pixel at (x, y) of the read buffer as 0xRRGGBBAA. */
    public static native int pixel(int x, int y);

    /** The texel at (x, y) of a level of the bound texture as 0xRRGGBBAA; 0 outside it. */
    public static native int texel(int target, int level, int x, int y);

    /** Zeroed native memory; give it back with free. */
    public static native long allocate(int bytes);

    public static native void free(long address);

    public static native void putFloats(long address, float[] values);

    public static native void putInts(long address, int[] values);

    // ---- GL beyond 1.1, called directly rather than through the library's entry table

    public static native int createShaderObject(int type);

    public static native int createProgramObject();

    public static native boolean isShaderOrProgram(int name);

    /** The source text of a shader as GL holds it, without a terminator. */
    public static native byte[] shaderSource(int shader);

    /** A new low-level vertex program name that exists (it has been bound once). */
    public static native int arbProgram();

    public static native boolean isArbProgram(int name);

    public static native boolean isBuffer(int name);

    public static native boolean isFramebuffer(int name);

    public static native boolean isRenderbuffer(int name);

    public static native boolean isTexture(int name);

    /** A new fence sync object, as a long. */
    public static native long fenceSync();

    public static native boolean isSync(long sync);

    /** The current texture coordinates of a texture unit (GL_TEXTURE0 + i). */
    public static native float[] texCoordsOfUnit(int unit);

    /** The first count bytes of the buffer object bound to target. */
    public static native byte[] bufferBytes(int target, int count);

    /** The size of the buffer object bound to target. */
    public static native int bufferSize(int target);

    // ---- texture storage and contents, renderbuffer state, info logs and native memory

    /**
     * glTexImage2D of the bound texture from texels given as 0xRRGGBBAA, one per element, rows
     * from the bottom; a null array gives storage only.
     */
    public static native void texImage2D(int target, int level, int internalformat, int width, int height, int[] texels);

    /** glTexImage3D the same way, images from the first (z = 0) on. */
    public static native void texImage3D(int target, int level, int internalformat, int width, int height, int depth, int[] texels);

    /** The texel at (x, y, z) of a level of the bound 3D texture as 0xRRGGBBAA; 0 outside it. */
    public static native int texel3D(int target, int level, int x, int y, int z);

    /** A parameter of the bound renderbuffer (glGetRenderbufferParameterivEXT). */
    public static native int renderbufferParameter(int pname);

    /** The whole info log of a shader or program object, without its terminating 0. */
    public static native byte[] infoLog(int object);

    /** count bytes at a native address. */
    public static native byte[] getBytes(long address, int count);

    public static native void putBytes(long address, byte[] bytes);

    /**
     * A new framebuffer object with an RGBA8 colour and a depth-stencil renderbuffer of the size,
     * bound for drawing and reading: a target whose colours keep their alpha.
     */
    public static native int canvas(int width, int height);

    /** glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer). */
    public static native void bindFramebuffer(int framebuffer);

    /**
     * Binds a new buffer object of size bytes to a pixel pack or unpack target; a size of 0
     * unbinds and deletes the one bound there.
     */
    public static native void bindPixelBuffer(int target, int size);

    // ---- whole texture levels and buffer parameters

    /**
     * Every texel of a level of the bound texture as 0xRRGGBBAA, rows from the bottom and images
     * from z = 0 on, read with the default pack state whatever the test set.
     */
    public static native int[] texels(int target, int level);

    /** A parameter of the buffer object bound to target (glGetBufferParameterivARB). */
    public static native int bufferParameter(int target, int pname);
}
