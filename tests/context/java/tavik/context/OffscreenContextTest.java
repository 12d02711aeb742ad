package tavik.context;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.awt.Window;
import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicReference;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;

/**
 * initOffscreen: a context on a hidden window of the library's own, with no AWT component
 * anywhere. What it holds is read from the layer's live-object counters, what it draws from
 * framebuffer objects and pbuffers read back with glReadPixels.
 */
class OffscreenContextTest {
    private Map<String, Long> before;
    private final OpenGL gl = new OpenGL();

    @BeforeEach
    void countWhatLives() {
        before = live();
    }

    @AfterEach
    void releaseAndCount() {
        gl.release();
        Seams.reset();
        assertEquals(before, live(), "everything made for the context is gone again");
        assertFalse(awtWindowExists(), "AWT made no window");
    }

    private static boolean awtWindowExists() {
        return Arrays.stream(Window.getWindows()).anyMatch(Window::isDisplayable);
    }

    /** How many more of each live object there are than before the test. */
    private Map<String, Long> added() {
        Map<String, Long> now = live();
        now.replaceAll((name, count) -> count - before.get(name));
        return now;
    }

    /**
     * Fills the bound draw buffer of width x height with a pattern of scissored clears and
     * returns what it must read back as, bottom row first.
     */
    private static int[] drawPattern(int width, int height) {
        int[] expected = new int[width * height];
        int[][] rects = {{0, 0, width, height, RED}, {3, 2, 9, 5, GREEN}, {width - 6, height - 4, 6, 4, BLUE}};
        OpenGL.glEnable(OpenGL.GL_SCISSOR_TEST);
        for (int[] r : rects) {
            OpenGL.glScissor(r[0], r[1], r[2], r[3]);
            clearTo(r[4]);
            for (int y = r[1]; y < r[1] + r[3]; y++)
                for (int x = r[0]; x < r[0] + r[2]; x++) expected[y * width + x] = r[4];
        }
        OpenGL.glDisable(OpenGL.GL_SCISSOR_TEST);
        OpenGL.glFinish();
        return expected;
    }

    /** Draws the pattern into a framebuffer object of its own and checks what reads back. */
    private static void rendersIntoAFramebufferObject(int width, int height) {
        int framebuffer = OpenGL.glGenFramebuffer();
        int renderbuffer = OpenGL.glGenRenderbuffer();
        OpenGL.glBindRenderbuffer(OpenGL.GL_RENDERBUFFER, renderbuffer);
        OpenGL.glRenderbufferStorage(OpenGL.GL_RENDERBUFFER, OpenGL.GL_RGBA8, width, height);
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, framebuffer);
        OpenGL.glFramebufferRenderbuffer(OpenGL.GL_FRAMEBUFFER, OpenGL.GL_COLOR_ATTACHMENT0,
                OpenGL.GL_RENDERBUFFER, renderbuffer);
        assertEquals(OpenGL.GL_FRAMEBUFFER_COMPLETE, OpenGL.glCheckFramebufferStatus(OpenGL.GL_FRAMEBUFFER));
        OpenGL.glViewport(0, 0, width, height);
        int[] expected = drawPattern(width, height);
        assertArrayEquals(expected, GLProbe.readPixels(0, 0, width, height));
        assertEquals(OpenGL.GL_NO_ERROR, OpenGL.glGetError());
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, 0);
        OpenGL.glDeleteFramebuffer(framebuffer);
        OpenGL.glDeleteRenderbuffer(renderbuffer);
    }

    @Test
    void livesOnAHiddenWindowOfItsOwnWhileItLives() throws Exception {
        long dc = gl.initOffscreen(8, 8, 8, 24, 8, 0);
        assertNotEquals(0, dc);
        assertTrue(gl.isLive());
        assertEquals(0, GLProbe.currentContext(), "current nowhere until attachPeer");
        // One window, of the library's class, registered for it; the window's DC and the
        // context's.
        assertEquals(Map.of("windows", 1L, "classes", 1L, "dcs", 2L, "contexts", 1L, "pbuffers", 0L,
                "pbufferDCs", 0L), added());
        assertFalse(awtWindowExists());

        assertTrue(gl.attachPeer());
        assertNotEquals(0, GLProbe.currentContext());
        rendersIntoAFramebufferObject(37, 23);
        Seams.reset();
        OpenGL.swapBuffers(dc);
        assertEquals(1, calls("SwapBuffers"));
        gl.detachPeer();
        assertEquals(0, GLProbe.currentContext());

        gl.release();
        assertFalse(gl.isLive());
        assertEquals(before, live(), "the window and its class went with the context");
    }

    @Test
    void rendersIntoAPbufferAndBackOnItsWindow() throws Exception {
        // More than one sample: the probe fetches the pbuffer functions.
        long dc = gl.initOffscreen(8, 8, 8, 16, 0, 4);
        assertNotEquals(0, dc);
        assertTrue(OpenGL.arePbuffersAvailable());
        long pbuffer = gl.createPbuffer(41, 29);
        assertNotEquals(0, pbuffer);
        assertEquals(1, added().get("pbuffers"));

        gl.setPbuffer(pbuffer);
        assertTrue(gl.attachPeer());
        assertArrayEquals(new int[] {41, 29}, GLProbe.drawableSize());
        int[] expected = drawPattern(41, 29);
        assertArrayEquals(expected, GLProbe.readPixels(0, 0, 41, 29));

        assertTrue(gl.setSurface(0));
        assertFalse(Arrays.equals(new int[] {41, 29}, GLProbe.drawableSize()), "back on the hidden window");
        rendersIntoAFramebufferObject(19, 11);

        gl.setPbuffer(pbuffer);
        assertArrayEquals(expected, GLProbe.readPixels(0, 0, 41, 29), "the pbuffer kept its content");
        gl.releasePbuffer(pbuffer);
        assertEquals(0, added().get("pbuffers"));
    }

    @ParameterizedTest(name = "{0} #{1} fails, samples {2}: live {3}")
    @CsvSource({
        // the context's own window
        "RegisterClassExW,    1, 0, false",
        "CreateWindowExW,     1, 0, false",
        "GetDC,               1, 0, false",
        // the context on it, without multisampling
        "GetDC,               2, 0, false",
        "ChoosePixelFormat,   1, 0, false",
        "DescribePixelFormat, 1, 0, false",
        "SetPixelFormat,      1, 0, false",
        "wglCreateContext,    1, 0, false",
        "wglMakeCurrent,      1, 0, false",
        // the probe's window and throw-away context beside it
        "CreateWindowExW,     2, 3, false",
        "GetDC,               2, 3, false",
        "GetDC,               3, 3, false",
        "ChoosePixelFormat,   1, 3, false",
        "wglCreateContext,    1, 3, false",
        "wglMakeCurrent,      1, 3, false",
        "wglMakeCurrent,      2, 3, true",
        // the ARB attempt on the context's window: the classic path takes over
        "wglChoosePixelFormatARB, 1, 3, true",
        "GetDC,               4, 3, true",
        "SetPixelFormat,      2, 3, true",
        "wglCreateContext,    2, 3, true",
        "wglMakeCurrent,      3, 3, true",
    })
    void failsAsInitDoesAndLeavesNothingBehind(String operation, int nth, int samples, boolean live) {
        assertTrue(Seams.failNth(operation, nth));
        long dc = gl.initOffscreen(8, 8, 8, 24, 8, samples);
        assertEquals(live, dc != 0);
        assertEquals(live, gl.isLive());
        assertEquals(0, GLProbe.currentContext());
        if (live) {
            assertEquals(1, added().get("windows"));
            assertTrue(gl.attachPeer());
            rendersIntoAFramebufferObject(13, 9);
        } else {
            assertEquals(before, live());
        }
    }

    /** The hidden window's framebuffer has at least the bits asked for, each of its own (4 samples: the ARB path). */
    @ParameterizedTest(name = "{0}/{1}/{2}, depth {3}, stencil {4}, samples {5}")
    @CsvSource({
        "8, 8, 8, 24, 8, 0",
        "5, 6, 5, 16, 0, 0",
        "4, 5, 3, 1, 0, 0",
        "6, 7, 5, 16, 8, 4",
    })
    void theDefaultFramebufferHasTheBitsAskedFor(int red, int green, int blue, int depth, int stencil, int samples) {
        assertNotEquals(0, gl.initOffscreen(red, green, blue, depth, stencil, samples));
        assertTrue(gl.attachPeer());
        int[] bits = {OpenGL.glGetInteger(OpenGL.GL_RED_BITS), OpenGL.glGetInteger(OpenGL.GL_GREEN_BITS),
                      OpenGL.glGetInteger(OpenGL.GL_BLUE_BITS), OpenGL.glGetInteger(OpenGL.GL_DEPTH_BITS),
                      OpenGL.glGetInteger(OpenGL.GL_STENCIL_BITS), OpenGL.glGetInteger(OpenGL.GL_SAMPLES)};
        int[] asked = {red, green, blue, depth, stencil, samples};
        for (int i = 0; i < asked.length; i++)
            assertTrue(bits[i] >= asked[i], "asked " + Arrays.toString(asked) + ", got " + Arrays.toString(bits));
        assertEquals(OpenGL.GL_NO_ERROR, OpenGL.glGetError());
    }

    @Test
    void aSecondCallReplacesTheContextAndItsWindow() {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0));
        assertTrue(gl.attachPeer());
        Map<String, Long> one = live();

        assertNotEquals(0, gl.initOffscreen(5, 6, 5, 16, 0, 0));
        assertEquals(0, GLProbe.currentContext());
        assertEquals(one, live(), "the old context and its window are gone");
        assertTrue(gl.attachPeer());
        rendersIntoAFramebufferObject(13, 9);
    }

    @Test
    void boundOnAnotherThreadAfterDetachingAndRefusedWhileCurrentThere() throws Exception {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0));
        assertTrue(gl.attachPeer());
        gl.detachPeer();
        Map<String, Long> one = live();

        CountDownLatch bound = new CountDownLatch(1);
        CountDownLatch done = new CountDownLatch(1);
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread other = new Thread(() -> {
            try {
                assertTrue(gl.attachPeer());
                rendersIntoAFramebufferObject(23, 17);
                bound.countDown();
                done.await();
                gl.detachPeer();
            } catch (Throwable t) {
                failure.set(t);
                bound.countDown();
            }
        });
        other.start();
        bound.await();
        if (failure.get() == null) {
            assertFalse(gl.attachPeer(), "current on the other thread");
            assertThrows(IllegalStateException.class, () -> gl.initOffscreen(8, 8, 8, 24, 8, 0));
            assertThrows(IllegalStateException.class, gl::release);
            assertTrue(gl.isLive());
            assertEquals(one, live(), "nothing made, nothing destroyed");
        }
        done.countDown();
        other.join();
        if (failure.get() != null) throw new AssertionError("on the other thread", failure.get());
        assertTrue(gl.attachPeer(), "bound here again once the other thread gave it up");
    }
}
