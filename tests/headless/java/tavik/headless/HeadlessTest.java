package tavik.headless;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.awt.image.BufferedImage;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.ContextAttributes;
import tavik.GLCapabilities;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;

/**
 * Contexts with no X server at all (the test runs with DISPLAY unset): the window system the
 * library chose, the default framebuffer, framebuffer objects and a compute shader read back
 * exact, objects shared between contexts, and the picture as a BufferedImage.
 */
class HeadlessTest {
    private final OpenGL gl = new OpenGL();
    private final OpenGL other = new OpenGL();

    @AfterEach
    void release() {
        gl.release();
        other.release();
    }

    private void current(ContextAttributes attributes) {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0, attributes), "initOffscreen");
        assertTrue(gl.attachPeer());
    }

    @Test
    void choosesEglWithNoDisplay() {
        assertNull(System.getenv("DISPLAY"), "the test runs with no display");
        assertEquals("egl", OpenGL.windowSystem());
        assertNull(OpenGL.windowSystemFailure());
    }

    /** Scissored clears of distinct colours and alphas, none symmetric: rows, not the picture. */
    private static final int[][] RECTS = {
        // x, y, width, height, ARGB
        {0, 0, 37, 23, 0xff204060},
        {2, 1, 9, 4, 0x80ff0000},
        {30, 17, 5, 6, 0xff00ff00},
        {0, 22, 37, 1, 0x400000ff},
    };

    /** Draws RECTS and returns the image they make, upright (row 0 at the top). */
    private static int[] drawRects(int width, int height) {
        int[] expected = new int[width * height];
        OpenGL.glEnable(GL_SCISSOR_TEST);
        for (int[] r : RECTS) {
            int argb = r[4];
            OpenGL.glScissor(r[0], r[1], r[2], r[3]);
            OpenGL.glClearColor((argb >> 16 & 255) / 255f, (argb >> 8 & 255) / 255f, (argb & 255) / 255f,
                    (argb >>> 24) / 255f);
            OpenGL.glClear(GL_COLOR_BUFFER_BIT);
            for (int y = r[1]; y < r[1] + r[3]; y++)
                for (int x = r[0]; x < r[0] + r[2]; x++) expected[(height - 1 - y) * width + x] = argb;
        }
        OpenGL.glDisable(GL_SCISSOR_TEST);
        return expected;
    }

    private static int[] pixels(BufferedImage image) {
        return image.getRGB(0, 0, image.getWidth(), image.getHeight(), null, 0, image.getWidth());
    }

    @Test
    void readsAFramebufferObjectBackExactAndUpright() {
        current(ContextAttributes.core(3, 3));
        int framebuffer = OpenGL.glGenFramebuffer();
        int colour = OpenGL.glGenRenderbuffer();
        OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, colour);
        OpenGL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 37, 23);
        OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        OpenGL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        assertEquals(GL_FRAMEBUFFER_COMPLETE, OpenGL.glCheckFramebufferStatus(GL_FRAMEBUFFER));
        int[] expected = drawRects(37, 23);
        // State of the program's own that the read must neither change nor be misled by.
        OpenGL.glPixelStorei(GL_PACK_ALIGNMENT, 8);
        OpenGL.glPixelStorei(GL_PACK_ROW_LENGTH, 41);
        OpenGL.glPixelStorei(GL_PACK_SKIP_ROWS, 3);
        int pack = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(GL_PIXEL_PACK_BUFFER, pack);

        BufferedImage withAlpha = FramebufferImage.read(0, 0, 37, 23, true);
        assertEquals(BufferedImage.TYPE_INT_ARGB, withAlpha.getType());
        assertArrayEquals(expected, pixels(withAlpha));
        BufferedImage opaque = FramebufferImage.read(0, 0, 37, 23, false);
        assertEquals(BufferedImage.TYPE_INT_RGB, opaque.getType());
        for (int i = 0; i < expected.length; i++) expected[i] |= 0xff000000;
        assertArrayEquals(expected, pixels(opaque));
        // A part of it, from (30, 17) up: the green rectangle and the blue row above it.
        BufferedImage part = FramebufferImage.read(30, 17, 5, 6, true);
        assertEquals(0x400000ff, part.getRGB(0, 0));
        assertEquals(0xff00ff00, part.getRGB(4, 5));

        assertEquals(8, OpenGL.glGetInteger(GL_PACK_ALIGNMENT));
        assertEquals(41, OpenGL.glGetInteger(GL_PACK_ROW_LENGTH));
        assertEquals(3, OpenGL.glGetInteger(GL_PACK_SKIP_ROWS));
        assertEquals(pack, OpenGL.glGetInteger(GL_PIXEL_PACK_BUFFER_BINDING));
        assertEquals(GL_NO_ERROR, OpenGL.glGetError());
    }

    @Test
    void hasADefaultFramebufferOfSixtyFourSquare() {
        current(ContextAttributes.DEFAULT);
        int[] viewport = new int[4];
        OpenGL.glGetIntegerv(GL_VIEWPORT, viewport, 0);
        assertArrayEquals(new int[] {0, 0, 64, 64}, viewport);
        assertEquals(GL_FRAMEBUFFER_COMPLETE, OpenGL.glCheckFramebufferStatus(GL_FRAMEBUFFER));
        OpenGL.glClearColor(0.2f, 0.4f, 0.6f, 1);
        OpenGL.glClear(GL_COLOR_BUFFER_BIT);
        BufferedImage image = FramebufferImage.read(0, 0, 64, 64, false);
        for (int pixel : pixels(image)) assertEquals(0xff336699, pixel);
    }

    @Test
    void runsAComputeShaderExact() {
        current(ContextAttributes.core(4, 3));
        assertTrue(GLCapabilities.current().isCoreProfile());
        String source = """
                #version 430
                layout(local_size_x = 64) in;
                layout(std430, binding = 3) buffer Out { uint values[]; };
                uniform uint scale;
                void main() {
                    uint i = gl_GlobalInvocationID.x;
                    values[i] = i * scale + 7u;
                }
                """;
        int shader = OpenGL.glCreateShader(GL_COMPUTE_SHADER);
        OpenGL.glShaderSource(shader, source);
        OpenGL.glCompileShader(shader);
        assertEquals(GL_TRUE, OpenGL.glGetShaderi(shader, GL_COMPILE_STATUS), OpenGL.glGetShaderInfoLogString(shader, 4096));
        int program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, shader);
        OpenGL.glLinkProgram(program);
        assertEquals(GL_TRUE, OpenGL.glGetProgrami(program, GL_LINK_STATUS));
        int buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer);
        OpenGL.glBufferDataa(GL_SHADER_STORAGE_BUFFER, 4 * 320, 0L, GL_DYNAMIC_READ);
        OpenGL.glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 3, buffer);
        OpenGL.glUseProgram(program);
        OpenGL.glUniform1ui(OpenGL.glGetUniformLocation(program, "scale"), 11);
        OpenGL.glDispatchCompute(5, 1, 1);
        OpenGL.glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
        int[] values = new int[320];
        OpenGL.glGetBufferSubDatai(GL_SHADER_STORAGE_BUFFER, 0, 4 * 320, values, 0);
        int[] expected = new int[320];
        for (int i = 0; i < expected.length; i++) expected[i] = i * 11 + 7;
        assertArrayEquals(expected, values);
        assertEquals(GL_NO_ERROR, OpenGL.glGetError());
    }

    /** The attributes as EGL takes them: each row's profile, flags and reset strategy as GL reads them. */
    static Stream<Arguments> attributes() {
        int robust = GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT;
        return Stream.of(
                Arguments.of(ContextAttributes.core(3, 2), GL_CONTEXT_CORE_PROFILE_BIT, 0, GL_NO_RESET_NOTIFICATION),
                Arguments.of(ContextAttributes.compatibility(3, 3), GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0,
                        GL_NO_RESET_NOTIFICATION),
                Arguments.of(ContextAttributes.core(4, 1).withForwardCompatible(true).withDebug(true),
                        GL_CONTEXT_CORE_PROFILE_BIT,
                        GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT | GL_CONTEXT_FLAG_DEBUG_BIT, GL_NO_RESET_NOTIFICATION),
                Arguments.of(ContextAttributes.compatibility(3, 2).withRobustAccess(true, true),
                        GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, robust, GL_LOSE_CONTEXT_ON_RESET),
                Arguments.of(ContextAttributes.core(3, 3).withRobustAccess(true, false), GL_CONTEXT_CORE_PROFILE_BIT,
                        robust, GL_NO_RESET_NOTIFICATION));
    }

    @ParameterizedTest
    @MethodSource("attributes")
    void makesTheContextAsked(ContextAttributes asked, int profile, int flags, int resetStrategy) {
        current(asked);
        assertEquals(profile, OpenGL.glGetInteger(GL_CONTEXT_PROFILE_MASK));
        assertEquals(flags, OpenGL.glGetInteger(GL_CONTEXT_FLAGS) & ~GL_CONTEXT_FLAG_NO_ERROR_BIT);
        assertEquals(resetStrategy, OpenGL.glGetInteger(GL_RESET_NOTIFICATION_STRATEGY));
    }

    @Test
    void sharesATextureWithAnotherContext() {
        assertNotEquals(0, other.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.DEFAULT));
        assertTrue(other.attachPeer());
        int texture = OpenGL.glGenTexture();
        OpenGL.glBindTexture(GL_TEXTURE_2D, texture);
        int[] texels = {0xff0a0b0c, 0xff1d1e1f, 0x80302010, 0x11223344};
        OpenGL.glTexImage2Di(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels, 0);
        OpenGL.glFinish();
        other.detachPeer();

        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 0, 0, ContextAttributes.DEFAULT, other));
        assertTrue(gl.attachPeer());
        OpenGL.glBindTexture(GL_TEXTURE_2D, texture);
        int[] read = new int[4];
        OpenGL.glGetTexImagei(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, read, 0);
        assertArrayEquals(texels, read);
    }

    @Test
    void refusesWhatItCannotRead() {
        assertThrows(IllegalStateException.class, () -> FramebufferImage.read(0, 0, 4, 4, false),
                "no context is current");
        current(ContextAttributes.DEFAULT);
        IllegalArgumentException empty =
                assertThrows(IllegalArgumentException.class, () -> FramebufferImage.read(0, 0, 5, 0, true));
        assertEquals("the image is 5x0: both must be at least 1", empty.getMessage());
        BufferedImage bytes = new BufferedImage(3, 2, BufferedImage.TYPE_3BYTE_BGR);
        assertThrows(IllegalArgumentException.class, () -> FramebufferImage.readInto(bytes, 1, 1));
    }
}
