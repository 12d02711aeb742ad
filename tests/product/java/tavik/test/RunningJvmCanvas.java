package tavik.test;

import java.awt.Canvas;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.BrokenBarrierException;
import java.util.concurrent.CyclicBarrier;
import tavik.OpenGL;

/**
 * Contexts on shown AWT canvases, made by the library the JVM finds on java.library.path (the
 * first ones on several threads at once), and what the process then maps: the JDK libraries
 * (JAWT, AWT, the JVM's own) of the JVM running it and of no other JDK. Run as a program, one
 * JVM per run:
 *
 * <pre>
 *   java -Dtavik.test.library=LIB [-Dtavik.test.otherJdk=DIR] -cp tavik.jar:CLASSES
 *        tavik.test.RunningJvmCanvas [missing]
 * </pre>
 *
 * LIB is the libtavik.so the process must map (and no other); no file under DIR, another
 * JDK, may be mapped. With {@code missing}, java.home names a directory without
 * libjawt.so when the first context is made: init must fail cleanly (0, nothing pending, no
 * libjawt.so mapped) and keep failing once java.home is back, since the JVM's libjawt.so is
 * looked for once. Exits with 0 when all holds, 1 otherwise.
 */
public final class RunningJvmCanvas {
    /** The JDK libraries whose copies must be the running JVM's own. */
    private static final Set<String> JDK_LIBRARIES =
        Set.of("libjawt.so", "libawt.so", "libawt_xawt.so", "libjava.so", "libjvm.so");

    private final List<String> problems = new ArrayList<>();

    private RunningJvmCanvas() {}

    public static void main(String[] args) {
        int status = 1;
        try {
            RunningJvmCanvas run = new RunningJvmCanvas();
            boolean missing = args.length > 0 && args[0].equals("missing");
            if (missing) run.withoutJawt();
            else run.withJawt();
            run.problems.forEach(p -> System.out.println("FAILED: " + p));
            status = run.problems.isEmpty() ? 0 : 1;
        } catch (Throwable t) {
            t.printStackTrace(System.out);
        }
        System.out.flush();
        System.exit(status);
    }

    private void check(boolean ok, String problem) {
        if (!ok) problems.add(problem);
    }

    /**
     * The first contexts, so the first calls for JAWT, made at once on several threads (each
     * on a canvas of its own); one of them then draws.
     */
    private void withJawt() throws Exception {
        final int threads = 4;
        Shown shown = new Shown(threads, 64, 64);
        OpenGL[] gls = new OpenGL[threads];
        long[] dcs = new long[threads];
        try {
            for (int i = 0; i < threads; i++) check(shown.canvas(i).isShowing(), "a canvas is not showing");
            for (int i = 0; i < threads; i++) gls[i] = new OpenGL();
            CyclicBarrier start = new CyclicBarrier(threads);
            Thread[] workers = new Thread[threads];
            for (int t = 0; t < threads; t++) {
                final int i = t;
                workers[t] = new Thread(() -> {
                    try {
                        start.await();
                        dcs[i] = gls[i].init(shown.canvas(i), 8, 8, 8, 16, 0, 1);
                    } catch (InterruptedException | BrokenBarrierException e) {
                        Thread.currentThread().interrupt();
                    }
                });
                workers[t].start();
            }
            for (Thread worker : workers) worker.join(60_000);
            for (int i = 0; i < threads; i++)
                check(dcs[i] != 0, "init on shown canvas " + i + " (one of " + threads
                      + " made at once) gave 0");
            OpenGL gl = gls[0];
            long dc = dcs[0];
            if (dc != 0) {
                check(gl.attachPeer(), "attachPeer failed");
                OpenGL.glClearColor(0f, 1f, 0f, 1f);
                OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
                byte[] pixel = new byte[4];
                OpenGL.glReadPixelsub(32, 32, 1, 1, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, pixel, 0);
                check(pixel[0] == 0 && pixel[1] == (byte) 0xff && pixel[2] == 0,
                      "the canvas was cleared to green but reads back "
                      + String.format("%02x%02x%02x", pixel[0], pixel[1], pixel[2]));
                check(OpenGL.glGetError() == OpenGL.GL_NO_ERROR, "GL reports an error");
                OpenGL.swapBuffers(dc);
                gl.detachPeer();
            }
        } finally {
            for (OpenGL gl : gls)
                if (gl != null) gl.release();
            shown.close();
        }
        Set<String> mapped = mappedFiles();
        Path home = Path.of(System.getProperty("java.home")).toRealPath();
        System.out.println("running JVM: " + home + " (" + System.getProperty("java.version") + ")");
        checkLibraries(mapped);
        boolean ownJawt = false;
        for (String file : mapped) {
            Path path = Path.of(file);
            String name = path.getFileName().toString();
            if (!JDK_LIBRARIES.contains(name)) continue;
            Path real = path.toRealPath();
            System.out.println("maps " + real);
            check(real.startsWith(home), "maps " + real + ", which is not the running JVM's");
            if (real.equals(home.resolve("lib/libjawt.so"))) ownJawt = true;
        }
        check(ownJawt, "does not map " + home.resolve("lib/libjawt.so"));
    }

    private void withoutJawt() throws Exception {
        Shown shown = new Shown(1, 64, 64);
        Canvas canvas = shown.canvas(0);
        String javaHome = System.getProperty("java.home");
        Path empty = Files.createTempDirectory("tavik-no-jdk");
        try {
            check(canvas.isShowing(), "the canvas is not showing");
            OpenGL gl = new OpenGL();  // the library is loaded before java.home moves
            System.setProperty("java.home", empty.toString());
            long first;
            try {
                first = gl.init(canvas, 8, 8, 8, 16, 0, 1);
            } finally {
                System.setProperty("java.home", javaHome);
            }
            check(first == 0, "init gave a context although java.home had no libjawt.so");
            check(!gl.isLive(), "the object is live after a failed init");
            long second = gl.init(canvas, 8, 8, 8, 16, 0, 1);
            check(second == 0, "init looked for libjawt.so again once java.home was back");
            if (gl.isLive()) gl.release();
            System.out.println("init with java.home at " + empty + ": " + first + "; back at "
                               + javaHome + ": " + second);
        } finally {
            shown.close();
            Files.deleteIfExists(empty);
        }
        Set<String> mapped = mappedFiles();
        checkLibraries(mapped);
        for (String file : mapped)
            check(!file.endsWith("/libjawt.so"), "maps " + file + " although no JAWT was found");
    }

    /** The library under test is mapped, no other libtavik.so, and nothing of the other JDK. */
    private void checkLibraries(Set<String> mapped) throws IOException {
        Path library = Path.of(System.getProperty("tavik.test.library")).toRealPath();
        String otherJdk = System.getProperty("tavik.test.otherJdk", "");
        Path other = otherJdk.isEmpty() || !Files.isDirectory(Path.of(otherJdk))
            ? null : Path.of(otherJdk).toRealPath();
        boolean found = false;
        for (String file : mapped) {
            Path real = Path.of(file).toRealPath();
            if (real.getFileName().toString().equals("libtavik.so")) {
                check(real.equals(library), "maps " + real + " besides " + library);
                found |= real.equals(library);
            }
            if (other != null) check(!real.startsWith(other), "maps " + real + " of " + other);
        }
        check(found, "does not map " + library);
        if (found) System.out.println("maps " + library);
    }

    /** The files mapped into this process, from /proc/self/maps. */
    private static Set<String> mappedFiles() throws IOException {
        Set<String> files = new TreeSet<>();
        for (String line : Files.readAllLines(Path.of("/proc/self/maps"))) {
            String[] fields = line.trim().split("\\s+", 6);
            if (fields.length == 6 && fields[5].startsWith("/") && !fields[5].endsWith("(deleted)")
                && Files.exists(Path.of(fields[5])))
                files.add(fields[5]);
        }
        return files;
    }
}
