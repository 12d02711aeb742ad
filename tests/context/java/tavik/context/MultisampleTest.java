package tavik.context;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.context.Fixture.*;

import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.OpenGL;
import tavik.test.GLProbe;
import tavik.test.Seams;
import tavik.test.Shown;
import tavik.test.Shown.GLCanvas;

/** Multisampled formats through the ARB chooser, and the classic fallback for other drivers. */
class MultisampleTest {

    @AfterEach
    void clearDriverProfile() {
        Seams.reset();
    }

    /**
     * Presents a slanted white edge on black and counts the pixels on screen that are neither
     * black nor white. (Read back before the swap, llvmpipe's multisampled back buffer gives the
     * unresolved first sample; the presented frame is resolved.)
     */
    private static int blendedPixelsAcrossAnEdge(GLCanvas canvas, long dc) throws Exception {
        int width = canvas.getWidth();
        int height = canvas.getHeight();
        OpenGL.glViewport(0, 0, width, height);
        clearTo(0);
        OpenGL.glMatrixMode(OpenGL.GL_PROJECTION);
        OpenGL.glLoadIdentity();
        OpenGL.glOrtho(0, width, 0, height, -1, 1);
        OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
        OpenGL.glLoadIdentity();
        OpenGL.glColor3f(1, 1, 1);
        OpenGL.glBegin(OpenGL.GL_TRIANGLES);
        OpenGL.glVertex2f(0, 0);
        OpenGL.glVertex2f(100, 0);
        OpenGL.glVertex2f(0, 73);  // an edge at an angle that no pixel row lines up with
        OpenGL.glEnd();
        OpenGL.swapBuffers(dc);
        OpenGL.glFinish();
        awaitScreen(canvas, 0);
        Thread.sleep(50);
        int blended = 0;
        for (int rgb : screenPixels(canvas)) {
            int red = rgb >> 16 & 0xff;
            if (red != 0 && red != 0xff) blended++;
        }
        return blended;
    }

    @ParameterizedTest(name = "samples {0}")
    @CsvSource({"4, 1, 4, true", "0, 0, 0, false", "1, 0, 0, false"})
    void renderingIsAntialiasedExactlyWhenMultisampled(int samples, int sampleBuffers, int glSamples,
            boolean antialiased) throws Exception {
        try (Shown shown = show(1)) {
            OpenGL gl = new OpenGL();
            long dc = gl.init(shown.canvas(0), 8, 8, 8, 24, 8, samples);
            assertNotEquals(0, dc);
            assertTrue(gl.attachPeer());
            assertEquals(sampleBuffers, GLProbe.integer(OpenGL.GL_SAMPLE_BUFFERS));
            assertEquals(glSamples, GLProbe.integer(OpenGL.GL_SAMPLES));
            int blended = blendedPixelsAcrossAnEdge(shown.canvas(0), dc);
            assertEquals(antialiased, blended > 0, blended + " blended edge pixels");
            gl.release();
        }
    }

    @Test
    void theChooserIsAskedForOneMultisampledWindowFormat() throws Exception {
        try (Shown shown = show(1)) {
            Seams.reset();
            OpenGL gl = new OpenGL();
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, 4));
            int[] expected = {
                0x2010, 1,          // WGL_SUPPORT_OPENGL_ARB
                0x2003, 0x2027,     // WGL_ACCELERATION_ARB: full
                0x2001, 1,          // WGL_DRAW_TO_WINDOW_ARB
                0x202D, 1,          // WGL_DRAW_TO_PBUFFER_ARB: pbuffers are available here
                0x2011, 1,          // WGL_DOUBLE_BUFFER_ARB
                0x2012, 0,          // WGL_STEREO_ARB
                0x2022, 24,         // WGL_DEPTH_BITS_ARB
                0x2015, 8, 0x2017, 8, 0x2019, 8,  // red, green, blue
                0x2023, 8,          // WGL_STENCIL_BITS_ARB
                0x2041, 1,          // WGL_SAMPLE_BUFFERS_ARB
                0x2042, 4,          // WGL_SAMPLES_ARB
                0x2013, 0x202B,     // WGL_PIXEL_TYPE_ARB: RGBA
                0, 0,
            };
            assertArrayEquals(expected, Seams.lastChooserAttribs());
            gl.release();
        }
    }

    /**
     * Each driver profile: what the probe hides, then what reaches the ARB chooser (null: it is not
     * called), how many ChoosePixelFormat calls there are (the probe's throw-away context makes one,
     * a classic canvas format the second) and the canvas's samples.
     */
    @ParameterizedTest(name = "{0} {1} samples {2}")
    @CsvSource(nullValues = "-", value = {
        // hidden                      asked  SAMPLES SAMPLE_BUFFERS choosePixelFormat GL_SAMPLES
        "-,     -,                         4,     4,      1,             1,              4",
        "ext,   WGL_ARB_multisample,       4,     0,      1,             -,              0",
        "ext,   WGL_ARB_pixel_format,      4,     -,      -,             2,              0",
        "proc,  wglGetExtensionsStringARB, 4,     -,      -,             2,              0",
        "proc,  wglChoosePixelFormatARB,   4,     -,      -,             2,              0",
        // no format of the driver has 16 samples: the ARB attempt finds none
        "-,     -,                         16,    16,     1,             2,              0",
    })
    void probingChoosesThePathTheDriverAllows(String kind, String hidden, int samples,
            Integer askedSamples, Integer askedSampleBuffers, Integer choosePixelFormatCalls,
            int glSamples) throws Exception {
        Map<String, Long> before = live();
        try (Shown shown = show(1)) {
            Seams.reset();
            if ("ext".equals(kind)) Seams.hideExtension(hidden);
            if ("proc".equals(kind)) Seams.hideProc(hidden);
            OpenGL gl = new OpenGL();
            assertNotEquals(0, gl.init(shown.canvas(0), 8, 8, 8, 24, 8, samples));
            assertEquals(1, calls("CreateWindowExW"), "the probe builds one DummyWindow");
            assertEquals(1, calls("DestroyWindow"));

            int[] asked = Seams.lastChooserAttribs();
            if (askedSamples == null) {
                assertNull(asked, "the ARB chooser is not used");
            } else {
                assertEquals(askedSamples, attribute(asked, WGL_SAMPLES_ARB));
                assertEquals(askedSampleBuffers, attribute(asked, WGL_SAMPLE_BUFFERS_ARB));
                // The probe found WGL_ARB_pbuffer before the canvas format was asked for.
                assertEquals(1, attribute(asked, WGL_DRAW_TO_PBUFFER_ARB));
            }
            if (choosePixelFormatCalls != null)
                assertEquals((long) choosePixelFormatCalls, calls("ChoosePixelFormat"));

            assertTrue(gl.attachPeer());
            assertEquals(glSamples, GLProbe.integer(OpenGL.GL_SAMPLES));
            gl.release();
        }
        assertEquals(before, live());
    }
}
