package tavik.bench;

/**
 * The bench-only natives of bench-natives: the floors the product's natives are held to, and
 * the pieces they are made of. None checks its arguments: the bench hands them valid ones.
 */
final class NativeFloors {
    static {
        System.loadLibrary("tavik_bench_natives");
    }

    private NativeFloors() {}

    /** Fetches the uniform and buffer entry points with glXGetProcAddressARB; null, or why it failed. */
    static native String fetch();

    /** Whether this library was compiled with optimisation, as libtavik is in the same build. */
    static native boolean optimized();

    // glUniform1f: the fetched entry point called with no test; an empty native of the shape;
    // the call timed in a C loop (ns per call).
    static native void uniform1f(int location, float x);

    static native void empty1f(int location, float x);

    static native double cUniform1f(int location, int calls);

    // glProgramUniform1f, the same way.
    static native void programUniform1f(int program, int location, float x);

    static native void emptyProgram1f(int program, int location, float x);

    static native double cProgramUniform1f(int program, int location, int calls);

    // One value of glGetIntegerv, returned: GL into a local (the floor), GL into a buffer of 32
    // zeroed whole or only its first value, an empty native of the shape.
    static native int getIntegerLocal(int pname);

    static native int getIntegerZeroed(int pname);

    static native int getIntegerFirstZeroed(int pname);

    static native int emptyInteger(int pname);

    // glGetIntegerv of a query of 4 values: pinned (the floor), GL into a buffer and copied
    // back (without and with a prefill), the product's shape and two other ones.
    static native void getIntegervPinned(int pname, int[] params, int offset);

    static native void getIntegervSet(int pname, int[] params, int offset);

    static native void getIntegervGetSet(int pname, int[] params, int offset);

    static native void getIntegervLengthGetSet(int pname, int[] params, int offset);

    static native void getIntegervLengthPinned(int pname, int[] params, int offset);

    static native void getIntegervLengthSet(int pname, int[] params, int offset);

    // The same with the array's length handed in from Java.
    static native void getIntegervGivenLengthPinned(int pname, int[] params, int offset, int length);

    static native void getIntegervGivenLengthSet(int pname, int[] params, int offset, int length);

    // The pieces without GL.
    static native void emptyQuery(int pname, int[] params, int offset);

    static native void lengthOnly(int pname, int[] params, int offset);

    static native void pinOnly(int pname, int[] params, int offset);

    static native void getSetOnly(int pname, int[] params, int offset);

    static native void setOnly(int pname, int[] params, int offset);

    static native double cGetIntegerv(int pname, int calls);

    // glUniform4fv and glUniformMatrix4fv of one vector or matrix.
    static native void uniform4fvPinned(int location, int count, float[] value, int offset);

    static native void uniformMatrix4fvPinned(int location, int count, boolean transpose, float[] value, int offset);

    static native void uniform4fvLengthPinned(int location, int count, float[] value, int offset);

    static native void uniformMatrix4fvLengthPinned(int location, int count, boolean transpose, float[] value, int offset);

    static native void uniform4fvOutOfLinePinned(int location, int count, float[] value, int offset);

    static native void uniformMatrix4fvOutOfLinePinned(int location, int count, boolean transpose, float[] value, int offset);

    static native void uniform4fvLengthCopy(int location, int count, float[] value, int offset);

    static native void uniformMatrix4fvLengthCopy(int location, int count, boolean transpose, float[] value, int offset);

    static native void uniform4fvCopyCheck(int location, int count, float[] value, int offset);

    static native void uniformMatrix4fvCopyCheck(int location, int count, boolean transpose, float[] value, int offset);

    static native void uniform4fvGivenLengthPinned(int location, int count, float[] value, int offset, int length);

    static native void uniformMatrix4fvGivenLengthPinned(int location, int count, boolean transpose, float[] value, int offset,
                                                         int length);

    static native void uniform4fvGivenLengthCopy(int location, int count, float[] value, int offset, int length);

    static native void uniformMatrix4fvGivenLengthCopy(int location, int count, boolean transpose, float[] value, int offset,
                                                       int length);

    static native void emptyVector(int location, int count, float[] value, int offset);

    static native void emptyMatrix(int location, int count, boolean transpose, float[] value, int offset);

    static native double cUniform4fv(int location, int calls);

    static native double cUniformMatrix4fv(int location, int calls);

    // glUniform4iv of one ivec4: pinned (floor (a)), an empty native of the shape, GL alone.
    static native void uniform4ivPinned(int location, int count, int[] value, int offset);

    static native void emptyIntVector(int location, int count, int[] value, int offset);

    static native double cUniform4iv(int location, int calls);

    // The direct-buffer floors: GL's call on the address of a direct buffer, handed in.
    static native long address(java.nio.Buffer buffer);

    static native void getIntegervDirect(int pname, long params);

    static native void getFloatvDirect(int pname, long params);

    static native void uniform4fvDirect(int location, int count, long value);

    static native void uniform4ivDirect(int location, int count, long value);

    static native void uniformMatrix4fvDirect(int location, int count, boolean transpose, long value);

    static native void bufferSubDataDirect(int target, int offset, int size, long data);

    // The pinned floors of the other rows, and the scalars' bare calls.
    static native void getFloatvPinned(int pname, float[] params, int offset);

    static native void bufferSubDataPinned(int target, int offset, int size, byte[] data, int dataOffset);

    static native void bindBuffer(int target, int buffer);

    static native void color4f(float red, float green, float blue, float alpha);
}
