package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;
import static tavik.context.Fixture.*;

import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Shown;
import tavik.test.Shown.GLCanvas;

/**
 * Ten thousand full lives of a context on shown canvases: init, attachPeer, a frame drawn and
 * presented, detachPeer, release, alternating a single-sampled and a 4-sample context. A
 * window keeps the pixel format it was first given, so the two kinds live on two canvases of
 * one frame, each context checked to have the samples it asked for. After a warm-up the
 * process must stop growing:
 * <ul>
 *   <li>the layer's live-object counters are exactly what they were after the warm-up;
 *   <li>open file descriptors and threads are at most {@value #FD_SLACK} and
 *       {@value #THREAD_SLACK} above the warm-up figures;
 *   <li>the resident set is at most {@value #RSS_SLACK_KB} kB above the warm-up figure.
 * </ul>
 * The JVM runs with a fixed, pre-touched heap (see tests/context/CMakeLists.txt), so the Java
 * heap does not show up as growth of the resident set.
 */
class LongRunTest {
    /** -Dtavik.longrun.cycles changes the number of cycles, for a longer look. */
    static final int CYCLES = Integer.getInteger("tavik.longrun.cycles", 10_000);
    static final int WARM_UP = 500;
    static final int REPORT_EVERY = 1_000;

    static final long FD_SLACK = 2;
    static final long THREAD_SLACK = 2;
    static final long RSS_SLACK_KB = 6 * 1024;

    /** What the process holds at one moment. */
    record Sample(int cycle, long rssKb, long fds, long threads, Map<String, Long> live, long jvmNonHeapKb,
            long vmSizeKb) {
        @Override
        public String toString() {
            return String.format("cycle %5d: VmRSS %7d kB, fds %4d, threads %3d, %s (VmSize %d kB, JVM non-heap"
                    + " committed %d kB)", cycle, rssKb, fds, threads, live, vmSizeKb, jvmNonHeapKb);
        }
    }

    @Test
    void tenThousandLivesOfAContextLeaveNothingBehind() throws Exception {
        List<Sample> samples = new ArrayList<>();
        Sample warm = null;
        long start = System.nanoTime();
        try (Shown shown = show(2)) {
            for (int cycle = 1; cycle <= CYCLES; cycle++) {
                boolean multisampled = cycle % 2 == 0;
                oneLife(shown.canvas(multisampled ? 1 : 0), multisampled ? 4 : 0, cycle);
                if (cycle == WARM_UP || cycle % REPORT_EVERY == 0) {
                    Sample s = sample(cycle);
                    samples.add(s);
                    System.out.println(s);
                    if (cycle == WARM_UP) warm = s;
                }
            }
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        System.out.printf("%d cycles in %.1f s (%.2f ms a cycle)%n", CYCLES, seconds, seconds * 1000 / CYCLES);

        Sample end = samples.get(samples.size() - 1);
        System.out.printf("after the warm-up: VmRSS %+d kB (bound +%d), fds %+d (bound +%d), threads %+d (bound +%d);"
                + " VmSize %+d kB, JVM non-heap committed %+d kB%n", end.rssKb - warm.rssKb, RSS_SLACK_KB,
                end.fds - warm.fds, FD_SLACK, end.threads - warm.threads, THREAD_SLACK, end.vmSizeKb - warm.vmSizeKb,
                end.jvmNonHeapKb - warm.jvmNonHeapKb);

        List<String> failures = new ArrayList<>();
        for (Sample s : samples) {
            if (s.cycle <= WARM_UP) continue;
            if (!s.live.equals(warm.live)) failures.add(s + ": live objects differ from the warm-up's " + warm.live);
            if (s.fds > warm.fds + FD_SLACK) failures.add(s + ": more than " + FD_SLACK + " fds above the warm-up");
            if (s.threads > warm.threads + THREAD_SLACK)
                failures.add(s + ": more than " + THREAD_SLACK + " threads above the warm-up");
            if (s.rssKb > warm.rssKb + RSS_SLACK_KB)
                failures.add(s + ": resident set more than " + RSS_SLACK_KB + " kB above the warm-up");
        }
        if (!failures.isEmpty()) fail("growth after " + WARM_UP + " cycles (warm-up: " + warm + "):\n"
                + String.join("\n", failures));
    }

    /** One life of a context; every step must succeed. */
    private static void oneLife(GLCanvas canvas, int samples, int cycle) {
        OpenGL gl = new OpenGL();
        long dc = gl.init(canvas, 8, 8, 8, 24, 8, samples);
        assertNotEquals(0, dc, "init, cycle " + cycle);
        assertTrue(gl.attachPeer(), "attachPeer, cycle " + cycle);

        int rgb = cycle % 3 == 0 ? RED : cycle % 3 == 1 ? GREEN : BLUE;
        OpenGL.glViewport(0, 0, canvas.getWidth(), canvas.getHeight());
        clearTo(rgb);
        OpenGL.glMatrixMode(OpenGL.GL_PROJECTION);
        OpenGL.glLoadIdentity();
        OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
        OpenGL.glLoadIdentity();
        OpenGL.glColor3f(1f, 1f, 1f);
        OpenGL.glBegin(OpenGL.GL_TRIANGLES);
        OpenGL.glVertex2f(0.5f, 0.5f);
        OpenGL.glVertex2f(1f, 0.5f);
        OpenGL.glVertex2f(1f, 1f);
        OpenGL.glEnd();
        assertEquals(OpenGL.GL_NO_ERROR, OpenGL.glGetError(), "GL error, cycle " + cycle);
        assertEquals(samples, GLProbe.integer(OpenGL.GL_SAMPLES), "GL_SAMPLES, cycle " + cycle);
        if (cycle % REPORT_EVERY == 0) assertEquals(rgb, glPixel(2, 2), "the frame drawn, cycle " + cycle);

        OpenGL.swapBuffers(dc);
        gl.detachPeer();
        assertEquals(0, GLProbe.currentContext(), "detachPeer, cycle " + cycle);
        gl.release();
    }

    private static Sample sample(int cycle) throws IOException {
        long rss = -1, threads = -1, size = -1;
        for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
            if (line.startsWith("VmRSS:")) rss = firstNumber(line);
            else if (line.startsWith("VmSize:")) size = firstNumber(line);
            else if (line.startsWith("Threads:")) threads = firstNumber(line);
        }
        long fds;
        try (Stream<Path> entries = Files.list(Paths.get("/proc/self/fd"))) {
            fds = entries.count();
        }
        long nonHeap = ManagementFactory.getMemoryMXBean().getNonHeapMemoryUsage().getCommitted() / 1024;
        return new Sample(cycle, rss, fds, threads, live(), nonHeap, size);
    }

    private static long firstNumber(String line) {
        return Long.parseLong(line.replaceAll("[^0-9]+", " ").trim().split(" ")[0]);
    }
}
