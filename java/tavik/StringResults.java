package tavik;

import java.util.function.IntSupplier;

/**
 * How the String forms of {@link GLCommands} size what GL writes: GL is asked first how many
 * bytes the string takes, and gets room for that many, never more than the caller's
 * {@code bufSize}. What the bytes become as a String is the forms' own business.
 */
final class StringResults {
    private StringResults() {}

    /**
     * The bytes to give GL for a String result: what GL says the string takes, its
     * terminating 0 included ({@code needed}, asked only when {@code bufSize} allows a byte),
     * but at most {@code bufSize}. A negative {@code bufSize} comes back as it is, for the
     * array form to refuse.
     */
    static int room(int bufSize, IntSupplier needed) {
        if (bufSize <= 0) return bufSize;
        return Math.min(bufSize, Math.max(needed.getAsInt(), 0));
    }

    /** A parameter of a shader object, through the entry of the hand-written info logs. */
    static int shaderParameter(int shader, int pname) {
        int[] value = {0};
        OpenGL.glGetShaderiv(shader, pname, value, 0);
        return value[0];
    }

    /** The same for a program object. */
    static int programParameter(int program, int pname) {
        int[] value = {0};
        OpenGL.glGetProgramiv(program, pname, value, 0);
        return value[0];
    }

    /** A property of a program's shader stage ({@code glGetProgramStageiv}). */
    static int programStage(int program, int shadertype, int pname) {
        int[] value = {0};
        OpenGL.glGetProgramStageiv(program, shadertype, pname, value, 0);
        return value[0];
    }

    /** A one-valued property of a program resource ({@code GL_NAME_LENGTH}: its name's, the 0 included). */
    static int resourceProperty(int program, int programInterface, int index, int property) {
        int[] value = {0};
        OpenGL.glGetProgramResourceiv(program, programInterface, index, 1, new int[] {property}, 0, 1, null, 0, value, 0);
        return value[0];
    }
}
