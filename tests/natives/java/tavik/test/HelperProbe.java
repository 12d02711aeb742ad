package tavik.test;

/**
 * Natives written the way the binding's array and text natives are, on its shared helpers:
 * each checks its array, pins it for one GL call at the given offset, and lets it go.
 */
public final class HelperProbe {
    static {
        System.loadLibrary("tavik_test_natives");
    }

    private HelperProbe() {}

    /** glGetIntegerv(pname) into params from offset on; count is how many values pname gives. */
    public static native void getIntegerv(int pname, int count, int[] params, int offset);

    public static native void getFloatv(int pname, int count, float[] params, int offset);

    /** glReadPixels as RGBA bytes into pixels from offset on. */
    public static native void readPixels(int x, int y, int width, int height, byte[] pixels, int offset);

    /** glLoadMatrixf from m[offset..offset+15]. */
    public static native void loadMatrixf(float[] m, int offset);

    /** glTexImage2D of RGBA bytes from offset on; null defines the level without data. */
    public static native void texImage2D(int width, int height, byte[] pixels, int offset);

    /** The text as GL got it: through glShaderSource with its byte length and back. */
    public static native byte[] shaderSource(String text);

    /** The byte length the text is handed to GL with. */
    public static native int utf8Length(String text);

    /** glGetString as a Java String. */
    public static native String glGetString(int name);

    /** The Java String that GL text of these bytes becomes. */
    public static native String stringFromBytes(byte[] bytes);
}
