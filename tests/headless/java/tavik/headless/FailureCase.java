package tavik.headless;

import tavik.OpenGL;
import tavik.test.Seams;

/**
 * One row of WindowSystemFailureTest, in a JVM of its own (the window system is chosen once per
 * process): sets up the layer's seams the row names, before anything chooses, then asks for a
 * context with no canvas and prints what came of it, one "key=value" a line.
 *
 * <p>Arguments: "-" for no seams (the JVM may then run the debug build), or any of
 * "egl-library=NAME" (the EGL library the layer opens) and "hide=NAME" (an EGL client
 * extension the layer does not see).
 */
public final class FailureCase {
    private FailureCase() {}

    public static void main(String[] args) {
        boolean seams = false;
        for (String arg : args) {
            if (arg.startsWith("egl-library=")) Seams.eglLibrary(arg.substring(12));
            if (arg.startsWith("hide=")) Seams.hideExtension(arg.substring(5));
            seams |= !arg.equals("-");
        }
        OpenGL gl = new OpenGL();
        long dc = gl.initOffscreen(8, 8, 8, 24, 8, 0);
        System.out.println("dc=" + (dc != 0));
        System.out.println("system=" + OpenGL.windowSystem());
        System.out.println("failure=" + OpenGL.windowSystemFailure());
        if (dc != 0) {
            gl.attachPeer();
            OpenGL.glClearColor(1, 0.5f, 0, 1);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            int[] pixel = new int[1];
            OpenGL.glReadPixelsi(1, 1, 1, 1, OpenGL.GL_BGRA, OpenGL.GL_UNSIGNED_INT_8_8_8_8_REV, pixel, 0);
            System.out.printf("pixel=%08x%n", pixel[0]);
            gl.release();
        }
        if (seams) {
            long live = 0;
            for (String name : new String[] {"windows", "classes", "dcs", "contexts", "pbuffers"})
                live += Seams.counter(name);
            System.out.println("live=" + live);
        }
    }
}
