package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * release, and init of a live object, on one thread while the context is current on another: refused
 * with the object left as it was, and done once the owning thread has detached.
 */
class CurrentElsewhereTest {

    @AfterEach
    void clearRecords() {
        Seams.reset();
    }

    @ParameterizedTest(name = "{0} on another thread")
    @ValueSource(strings = {"release", "init"})
    void refusedWhileCurrentElsewhereThenDoneOnceDetached(String operation) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(2)) {
            OpenGL gl = new OpenGL();
            long dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0);
            assertNotEquals(0, dc);
            assertTrue(gl.attachPeer());
            long mine = GLProbe.currentContext();
            Map<String, Long> attached = live();
            long[] newDc = {0};
            Runnable call = operation.equals("release")
                    ? gl::release
                    : () -> newDc[0] = gl.init(shown.canvas(1), 5, 6, 5, 16, 0, 4);

            Seams.reset();
            ExecutionException refused = assertThrows(ExecutionException.class,
                    () -> CompletableFuture.runAsync(call).get());
            assertInstanceOf(IllegalStateException.class, refused.getCause());
            assertTrue(refused.getCause().getMessage().contains("another thread"),
                    refused.getCause().getMessage());
            assertTrue(gl.isLive());
            assertEquals(attached, live(), "nothing freed, nothing built");
            assertEquals(0, calls("CreateWindowExW") + calls("GetDC") + calls("ReleaseDC")
                    + calls("wglCreateContext") + calls("SetPixelFormat"));

            // The owning thread keeps its context and draws on.
            assertEquals(mine, GLProbe.currentContext());
            clearTo(GREEN);
            assertEquals(GREEN, glPixel(4, 4));
            OpenGL.swapBuffers(dc);
            OpenGL.glFinish();
            assertEquals(GREEN, awaitScreen(shown.canvas(0), GREEN));

            gl.detachPeer();
            CompletableFuture.runAsync(call).get();
            assertEquals(0, GLProbe.currentContext());
            if (operation.equals("init")) {
                assertNotEquals(0, newDc[0]);
                assertTrue(gl.isLive());
                assertEquals(attached, live(), "the old side went, the new one came");
                assertTrue(gl.attachPeer());
                clearTo(BLUE);
                OpenGL.swapBuffers(newDc[0]);
                OpenGL.glFinish();
                assertEquals(BLUE, awaitScreen(shown.canvas(1), BLUE));
                gl.release();
            }
            assertFalse(gl.isLive());
        }
        assertEquals(before, live());
    }

    /**
     * A thread that ends with the context current holds it no more: right after joining it,
     * release, init of the live object and attachPeer succeed, every time (the thread's own end,
     * which lets the context go, may come later than the join).
     */
    @ParameterizedTest(name = "{0} right after joining the thread")
    @ValueSource(strings = {"release", "init", "attachPeer"})
    void aThreadThatHasEndedHoldsNoContext(String operation) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(2)) {
            OpenGL gl = new OpenGL();
            for (int round = 0; round < 40; round++) {
                if (!gl.isLive()) assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 0));
                boolean[] drew = {false};
                Thread drawer = new Thread(() -> {
                    drew[0] = gl.attachPeer();
                    clearTo(RED);
                    OpenGL.glFinish();
                }, "drawer " + round);
                drawer.start();
                drawer.join();
                assertTrue(drew[0], "round " + round);
                switch (operation) {
                    case "release" -> gl.release();
                    case "init" -> assertNotEquals(0, gl.init(shown.canvas(round % 2), 5, 6, 5, 16, 0, 0), "round " + round);
                    default -> {
                        assertTrue(gl.attachPeer(), "round " + round);
                        clearTo(GREEN);
                        assertEquals(GREEN, glPixel(3, 3));
                        gl.detachPeer();
                    }
                }
            }
            gl.release();
            assertFalse(gl.isLive());
        }
        assertEquals(before, live());
    }
}
