package tavik.headless;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.test.Seams;

/**
 * Contexts made and released again and again with no X server (DISPLAY unset): what the
 * process holds stays flat, the layer's objects, file descriptors, threads and resident set.
 */
class CyclesTest {
    private static final int WARM_UP = 100, CYCLES = 1000;

    private static long fds() throws IOException {
        try (Stream<Path> list = Files.list(Path.of("/proc/self/fd"))) {
            return list.count();
        }
    }

    /** A field of /proc/self/status, its first number ("VmRSS:  1234 kB" gives 1234). */
    private static long status(String field) throws IOException {
        for (String line : Files.readAllLines(Path.of("/proc/self/status")))
            if (line.startsWith(field + ":")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
        throw new AssertionError("no " + field + " in /proc/self/status");
    }

    private static Map<String, Long> layer() {
        Map<String, Long> counts = new LinkedHashMap<>();
        for (String name : new String[] {"windows", "classes", "dcs", "contexts", "pbuffers"})
            counts.put(name, Seams.counter(name));
        return counts;
    }

    /** One context: made, current, drawn in and read, released; every third a 3.3 core one. */
    private static void cycle(OpenGL gl, int i) {
        ContextAttributes attributes = i % 3 == 0 ? ContextAttributes.core(3, 3) : ContextAttributes.DEFAULT;
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0, attributes), "initOffscreen, cycle " + i);
        assertTrue(gl.attachPeer(), "attachPeer, cycle " + i);
        OpenGL.glClearColor(0.25f, 0.5f, 0.75f, 1);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        int[] pixel = new int[1];
        OpenGL.glReadPixelsi(3, 5, 1, 1, OpenGL.GL_BGRA, OpenGL.GL_UNSIGNED_INT_8_8_8_8_REV, pixel, 0);
        assertEquals(0xff4080bf, pixel[0], "cycle " + i);
        gl.detachPeer();
        gl.release();
    }

    @Test
    void staysFlatOverAThousandContexts() throws IOException {
        assertEquals("egl", OpenGL.windowSystem());
        OpenGL gl = new OpenGL();
        for (int i = 0; i < WARM_UP; i++) cycle(gl, i);
        System.gc();
        Map<String, Long> layer = layer();
        long fds = fds(), threads = status("Threads"), rss = status("VmRSS");
        for (int i = 0; i < CYCLES; i++) cycle(gl, i);
        System.gc();
        long moreFds = fds() - fds, moreThreads = status("Threads") - threads, moreRss = status("VmRSS") - rss;
        System.out.printf("after %d cycles: %+d fds, %+d threads, %+d kB resident%n", CYCLES, moreFds,
                moreThreads, moreRss);
        assertEquals(layer, layer(), "the layer's live objects");
        assertTrue(moreFds <= 2, moreFds + " fds more");
        assertTrue(moreThreads <= 2, moreThreads + " threads more");
        assertTrue(moreRss <= 6 * 1024, moreRss + " kB more resident");
    }
}
