package tavik.test;

import java.awt.Canvas;
import java.awt.Frame;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.LinkedHashSet;
import java.util.Set;
import java.util.concurrent.Callable;
import tavik.OpenGL;

/**
 * The smallest whole program: a frame with a canvas, a context from init, one glClear and one
 * pixel read back, then everything released. Exits 0 when the pixel has the clear colour.
 * With the argument --where it prints the file libtavik was loaded from (as "loaded PATH"; a
 * line for each tavik library mapped, the debug build's too). With --checks it also makes two
 * calls that fail, and prints what each gave: "no context: ..." (glCreateShader with no context
 * current) and "invalid enum: ..." (glEnable of a value that is none): the exception thrown, or
 * what the call and then glGetError gave.
 */
public final class StartupProbe {
    /** The clear colour: distinct channels, so a swapped pair shows. */
    static final int RED = 0x33, GREEN = 0x99, BLUE = 0xCC;

    public static void main(String[] args) throws Exception {
        try {
            probe(args);
        } catch (Throwable t) {
            // The frame's AWT threads would keep the JVM alive.
            t.printStackTrace();
            System.exit(2);
        }
    }

    static void probe(String[] args) throws Exception {
        Frame frame = new Frame("startup");
        Canvas canvas = new Shown.GLCanvas(64, 48);
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        while (!canvas.isShowing()) Thread.sleep(5);

        OpenGL gl = new OpenGL();
        int status = 1;
        try {
            if (gl.init(canvas, 8, 8, 8, 16, 0, 0) != 0 && gl.attachPeer()) {
                if (Arrays.asList(args).contains("--checks")) {
                    System.out.println("invalid enum: " + outcome(() -> {
                        OpenGL.glEnable(0x7777);
                        return "glGetError " + OpenGL.glGetError();
                    }));
                }
                OpenGL.glClearColor(RED / 255f, GREEN / 255f, BLUE / 255f, 1f);
                OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
                byte[] pixel = new byte[4];
                OpenGL.glReadPixelsub(5, 7, 1, 1, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, pixel, 0);
                int rgb = (pixel[0] & 0xFF) << 16 | (pixel[1] & 0xFF) << 8 | (pixel[2] & 0xFF);
                System.out.printf("pixel %06x%n", rgb);
                if (rgb == (RED << 16 | GREEN << 8 | BLUE)) status = 0;
                gl.detachPeer();
            } else {
                System.out.println("no context");
            }
        } finally {
            gl.release();
            frame.dispose();
        }
        if (Arrays.asList(args).contains("--checks")) {
            System.out.println("no context: " + outcome(
                () -> "glCreateShader " + OpenGL.glCreateShader(OpenGL.GL_VERTEX_SHADER)));
        }
        if (Arrays.asList(args).contains("--where")) {
            for (String file : loadedFrom()) System.out.println("loaded " + file);
        }
        System.exit(status);
    }

    /** What call gives, or the class and message of the exception it throws. */
    static String outcome(Callable<String> call) {
        try {
            return call.call();
        } catch (Exception e) {
            return e.getClass().getName() + ": " + e.getMessage();
        }
    }

    /**
     * The mapped files whose names are the tavik library's or its debug build's, from the
     * process's memory map (a file may have been replaced since by another process's
     * extraction), each once; "nowhere" when there is none.
     */
    static Set<String> loadedFrom() throws IOException {
        Set<String> names = Set.of("/" + System.mapLibraryName("tavik"), "/" + System.mapLibraryName("tavik-debug"));
        Set<String> found = new LinkedHashSet<>();
        for (String line : Files.readAllLines(Path.of("/proc/self/maps"))) {
            String file = line.replaceFirst(" \\(deleted\\)$", "");
            int slash = file.indexOf('/');
            if (slash >= 0 && names.contains(file.substring(file.lastIndexOf('/')))) found.add(file.substring(slash));
        }
        return found.isEmpty() ? Set.of("nowhere") : found;
    }
}
