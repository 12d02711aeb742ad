package tavik.test;

import java.awt.Canvas;
import java.awt.Frame;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import tavik.OpenGL;

/**
 * The smallest whole program: a frame with a canvas, a context from init, one glClear and one
 * pixel read back, then everything released. Exits 0 when the pixel has the clear colour.
 * With the argument --where it prints the file libtavik was loaded from (as "loaded PATH").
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
        if (args.length > 0 && args[0].equals("--where")) System.out.println("loaded " + loadedFrom());
        System.exit(status);
    }

    /**
     * The mapped file whose name is the tavik library's, from the process's memory map (the
     * file may have been replaced since by another process's extraction).
     */
    static String loadedFrom() throws IOException {
        String name = "/" + System.mapLibraryName("tavik");
        for (String line : Files.readAllLines(Path.of("/proc/self/maps"))) {
            String file = line.replaceFirst(" \\(deleted\\)$", "");
            int slash = file.indexOf('/');
            if (slash >= 0 && file.endsWith(name)) return file.substring(slash);
        }
        return "nowhere";
    }
}
