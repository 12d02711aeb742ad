package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.awt.Component;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.test.Seams;
import tavik.test.Shown;

/**
 * Contexts made sharing objects with another: what a second context sees of the first's
 * objects, across pixel formats, profiles and threads, and how long the objects live as the
 * contexts of a group go in any order; a share the driver refuses leaves nothing.
 */
class SharingTest {
    private static final int COLOUR = 0x3366cc;

    private Map<String, Long> before;
    private final List<OpenGL> contexts = new ArrayList<>();
    private Shown shown;

    @BeforeEach
    void countWhatLives() throws Exception {
        before = live();
        shown = show(1);
    }

    @AfterEach
    void releaseAndCount() {
        for (OpenGL gl : contexts) gl.release();
        shown.close();
        Seams.reset();
        assertEquals(before, live(), "everything made for the contexts is gone again");
    }

    private OpenGL context() {
        OpenGL gl = new OpenGL();
        contexts.add(gl);
        return gl;
    }

    /** The first context of a group: off-screen, compatibility, 24 depth bits, 8 stencil. */
    private OpenGL first() {
        OpenGL gl = context();
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0));
        return gl;
    }

    /** A 2 x 2 texture of COLOUR in the current context, complete without mipmaps. */
    private static int uploadTexture() {
        int texture = OpenGL.glGenTexture();
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_NEAREST);
        int abgr = 0xff000000 | (COLOUR & 0xff) << 16 | (COLOUR & 0xff00) | (COLOUR >> 16 & 0xff);
        OpenGL.glTexImage2Di(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, 2, 2, 0, OpenGL.GL_RGBA,
                OpenGL.GL_UNSIGNED_BYTE, new int[] {abgr, abgr, abgr, abgr}, 0);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        return texture;
    }

    /** What the current context draws of the texture. */
    private static int drawnOf(int texture) {
        CoreDrawing drawing = CoreDrawing.ofTexture();
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
        drawing.draw();
        int seen = glPixel(CoreDrawing.SIZE / 2, CoreDrawing.SIZE / 2);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        drawing.delete();
        return seen;
    }

    /** Makes a context sharing with another: on a canvas, or off-screen. */
    interface Maker {
        long make(OpenGL gl, Component canvas, OpenGL shareWith);
    }

    static Stream<Arguments> seconds() {
        return Stream.of(
                Arguments.of("off-screen, the same format", (Maker) (gl, c, s) -> gl.initOffscreen(8, 8, 8, 24, 8, 0,
                        ContextAttributes.DEFAULT, s)),
                Arguments.of("off-screen, another format, core", (Maker) (gl, c, s) -> gl.initOffscreen(8, 8, 8, 0, 0,
                        0, ContextAttributes.core(3, 3), s)),
                Arguments.of("a multisampled canvas, core forward-compatible", (Maker) (gl, c, s) -> gl.init(c, 8, 8,
                        8, 16, 0, 4, ContextAttributes.core(4, 5).withForwardCompatible(true), s)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("seconds")
    void aSecondContextSeesTheObjectsButNotTheContainers(String name, Maker maker) {
        OpenGL a = first();
        assertTrue(a.attachPeer());
        int texture = uploadTexture();
        int buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, buffer);
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, 0);
        int program = OpenGL.glCreateProgram();
        int shader = OpenGL.glCreateShader(OpenGL.GL_FRAGMENT_SHADER);
        int renderbuffer = OpenGL.glGenRenderbuffer();
        OpenGL.glBindRenderbuffer(OpenGL.GL_RENDERBUFFER, renderbuffer);
        OpenGL.glBindRenderbuffer(OpenGL.GL_RENDERBUFFER, 0);
        int vertexArray = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(vertexArray);
        OpenGL.glBindVertexArray(0);
        long sync = OpenGL.glFenceSync(OpenGL.GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        OpenGL.glFinish();
        a.detachPeer();

        OpenGL b = context();
        assertNotEquals(0, maker.make(b, shown.canvas(0), a));
        assertTrue(b.attachPeer());
        assertTrue(OpenGL.glIsTexture(texture), "texture");
        assertTrue(OpenGL.glIsBuffer(buffer), "buffer");
        assertTrue(OpenGL.glIsProgram(program), "program");
        assertTrue(OpenGL.glIsShader(shader), "shader");
        assertTrue(OpenGL.glIsRenderbuffer(renderbuffer), "renderbuffer");
        assertTrue(OpenGL.glIsSync(sync), "sync");
        assertFalse(OpenGL.glIsVertexArray(vertexArray), "a vertex array is its context's own");
        // (Framebuffer objects are not shared either, as GL says; but Mesa shares them.)
        assertEquals(COLOUR, drawnOf(texture));
        OpenGL.glDeleteSync(sync);
        b.detachPeer();
    }

    @Test
    void aFenceOfAWorkerThreadsContextIsWaitedOnInAnother() throws Exception {
        OpenGL loader = first();
        CompletableFuture<long[]> uploaded = new CompletableFuture<>();
        CountDownLatch drawn = new CountDownLatch(1);
        Thread worker = new Thread(() -> {
            try {
                assertTrue(loader.attachPeer());
                int texture = uploadTexture();
                long fence = OpenGL.glFenceSync(OpenGL.GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
                OpenGL.glFlush();
                uploaded.complete(new long[] {texture, fence});
                // The loader stays current here while the other context is made and draws.
                assertTrue(drawn.await(10, TimeUnit.SECONDS));
                loader.detachPeer();
            } catch (Throwable t) {
                uploaded.completeExceptionally(t);
            }
        });
        worker.start();
        long[] made = uploaded.get(10, TimeUnit.SECONDS);

        OpenGL viewer = context();
        assertNotEquals(0, viewer.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3), loader));
        assertTrue(viewer.attachPeer());
        int waited = OpenGL.glClientWaitSync(made[1], OpenGL.GL_SYNC_FLUSH_COMMANDS_BIT, 1_000_000_000);
        assertTrue(waited == OpenGL.GL_ALREADY_SIGNALED || waited == OpenGL.GL_CONDITION_SATISFIED,
                "glClientWaitSync: 0x" + Integer.toHexString(waited));
        OpenGL.glWaitSync(made[1], 0, -1);
        assertEquals(OpenGL.GL_NO_ERROR, OpenGL.glGetError());
        assertEquals(COLOUR, drawnOf((int) made[0]));
        OpenGL.glDeleteSync(made[1]);
        viewer.detachPeer();
        drawn.countDown();
        worker.join();
    }

    @ParameterizedTest(name = "released in the order {0}")
    @CsvSource({"012", "102", "201", "210"})
    void theObjectsLiveWhileAnyContextOfTheGroupLives(String order) {
        // A first, B sharing with A, C sharing with B: one group.
        OpenGL[] group = {first(), context(), context()};
        assertTrue(group[0].attachPeer());
        int texture = uploadTexture();
        OpenGL.glFinish();
        group[0].detachPeer();
        assertNotEquals(0, group[1].initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3), group[0]));
        assertNotEquals(0, group[2].init(shown.canvas(0), 8, 8, 8, 24, 8, 0, ContextAttributes.DEFAULT, group[1]));
        for (int i = 0; i < order.length(); i++) {
            group[order.charAt(i) - '0'].release();
            for (OpenGL left : group) {
                if (!left.isLive()) continue;
                assertTrue(left.attachPeer());
                assertEquals(COLOUR, drawnOf(texture), "after " + order.substring(0, i + 1));
                left.detachPeer();
            }
        }
    }

    @Test
    void aShareTheDriverRefusesLeavesNothing() {
        OpenGL a = first();
        assertTrue(a.attachPeer());
        int texture = uploadTexture();
        OpenGL.glFinish();
        a.detachPeer();
        // One request with attributes first, so that the refusal below is the context's own.
        OpenGL warm = context();
        assertNotEquals(0, warm.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3)));
        warm.release();
        Map<String, Long> withA = live();

        OpenGL b = context();
        Seams.failNth("wglCreateContext", 1);
        assertEquals(0, b.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3), a));
        assertFalse(b.isLive());
        assertEquals(withA, live());
        assertTrue(a.attachPeer());
        assertTrue(OpenGL.glIsTexture(texture));
        a.detachPeer();
    }
}
