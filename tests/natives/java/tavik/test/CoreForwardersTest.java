package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static tavik.GLConstants.*;
import static tavik.OpenGL.*;
import static tavik.test.GLFixture.*;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The core forwarders against real GL: each case drives state through the natives of
 * tavik.OpenGL and reads it back through GL directly. Every case runs on a fresh context.
 */
class CoreForwardersTest {
    @BeforeEach
    void openContext() {
        GLFixture.open();
    }

    @AfterEach
    void closeContext() {
        GLFixture.close();
    }

    /** One forwarder case: what to call, how to read it back, what GL must hold then. */
    record Case(String name, Runnable call, Supplier<Object> readBack, Object expected) {
        @Override
        public String toString() {
            return name;
        }
    }

    /** Expected floats that GL computes, compared within a small tolerance. */
    record Near(float... values) {}

    static Case c(String name, Runnable call, Supplier<Object> readBack, Object expected) {
        return new Case(name, call, readBack, expected);
    }

    static final float[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Client addresses handed over as longs; they are stored by GL, never dereferenced here.
    static final long HIGH_ADDRESS = 0x0000_7F12_3456_7890L;
    static final long NEGATIVE_ADDRESS = -16L;   // 0xFFFF_FFFF_FFFF_FFF0

    static Stream<Case> cases() {
        return Stream.of(
            // state, capabilities and rasterisation
            c("glEnable", () -> glEnable(GL_BLEND), () -> isEnabled(GL_BLEND), true),
            c("glDisable", () -> { glEnable(GL_BLEND); glDisable(GL_BLEND); }, () -> isEnabled(GL_BLEND), false),
            c("glHint", () -> glHint(GL_FOG_HINT, GL_NICEST), () -> integer(GL_FOG_HINT), GL_NICEST),
            c("glShadeModel", () -> glShadeModel(GL_FLAT), () -> integer(GL_SHADE_MODEL), GL_FLAT),
            c("glCullFace", () -> glCullFace(GL_FRONT), () -> integer(GL_CULL_FACE_MODE), GL_FRONT),
            c("glPolygonMode", () -> glPolygonMode(GL_BACK, GL_LINE), () -> integers(GL_POLYGON_MODE, 2),
              new int[] {GL_FILL, GL_LINE}),
            c("glPointSize", () -> glPointSize(3.5f), () -> floats(GL_POINT_SIZE, 1), new float[] {3.5f}),
            c("glLineWidth", () -> glLineWidth(2.5f), () -> floats(GL_LINE_WIDTH, 1), new float[] {2.5f}),
            c("glPushAttrib and glPopAttrib restore what the mask names",
              () -> { glPushAttrib(GL_FOG_BIT); glFogf(GL_FOG_DENSITY, 0.25f); glEnable(GL_FOG); glPopAttrib(); },
              () -> List.of(floats(GL_FOG_DENSITY, 1)[0], isEnabled(GL_FOG), integer(GL_ATTRIB_STACK_DEPTH)),
              List.of(1.0f, false, 0)),

            // buffers, masks and per-fragment tests
            c("glClearColor", () -> glClearColor(0.25f, 0.5f, 0.75f, 0.125f), () -> floats(GL_COLOR_CLEAR_VALUE, 4),
              new float[] {0.25f, 0.5f, 0.75f, 0.125f}),
            c("glClearDepth widens the float exactly", () -> glClearDepth(0.1f),
              () -> doubles(GL_DEPTH_CLEAR_VALUE, 1), new double[] {0.10000000149011612}),
            c("glColorMask", () -> glColorMask(false, true, false, true), () -> booleans(GL_COLOR_WRITEMASK, 4),
              new boolean[] {false, true, false, true}),
            c("glColorMask(false, true, true, true) keeps red out of a clear",
              () -> { glClearColor(0, 0, 0, 0); glClear(GL_COLOR_BUFFER_BIT); glColorMask(false, true, true, true);
                      glClearColor(1, 1, 1, 1); glClear(GL_COLOR_BUFFER_BIT); },
              () -> pixel(5, 5), 0x00FFFFFF),
            c("glDepthMask", () -> glDepthMask(false), () -> booleans(GL_DEPTH_WRITEMASK, 1), new boolean[] {false}),
            c("glDepthFunc", () -> glDepthFunc(GL_GREATER), () -> integer(GL_DEPTH_FUNC), GL_GREATER),
            c("glDepthRange widens the floats exactly", () -> glDepthRange(0.1f, 1.0f),
              () -> doubles(GL_DEPTH_RANGE, 2), new double[] {0.10000000149011612, 1.0}),
            c("glAlphaFunc", () -> glAlphaFunc(GL_GEQUAL, 0.5f),
              () -> List.of(integer(GL_ALPHA_TEST_FUNC), floats(GL_ALPHA_TEST_REF, 1)[0]), List.of(GL_GEQUAL, 0.5f)),
            c("glBlendFunc", () -> glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
              () -> List.of(integer(GL_BLEND_SRC), integer(GL_BLEND_DST)), List.of(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)),
            c("glStencilFunc", () -> glStencilFunc(GL_EQUAL, 3, 0x0F),
              () -> List.of(integer(GL_STENCIL_FUNC), integer(GL_STENCIL_REF), integer(GL_STENCIL_VALUE_MASK)),
              List.of(GL_EQUAL, 3, 0x0F)),
            c("glStencilOp", () -> glStencilOp(GL_ZERO, GL_INCR, GL_REPLACE),
              () -> List.of(integer(GL_STENCIL_FAIL), integer(GL_STENCIL_PASS_DEPTH_FAIL), integer(GL_STENCIL_PASS_DEPTH_PASS)),
              List.of(GL_ZERO, GL_INCR, GL_REPLACE)),
            c("glDrawBuffer", () -> glDrawBuffer(GL_FRONT_LEFT), () -> integer(GL_DRAW_BUFFER), GL_FRONT_LEFT),
            c("glReadBuffer", () -> glReadBuffer(GL_FRONT_LEFT), () -> integer(GL_READ_BUFFER), GL_FRONT_LEFT),
            c("glScissor", () -> glScissor(1, 2, 30, 40), () -> integers(GL_SCISSOR_BOX, 4), new int[] {1, 2, 30, 40}),
            c("glViewport", () -> glViewport(3, 4, 50, 60), () -> integers(GL_VIEWPORT, 4), new int[] {3, 4, 50, 60}),

            // matrices
            c("glMatrixMode", () -> glMatrixMode(GL_TEXTURE), () -> integer(GL_MATRIX_MODE), GL_TEXTURE),
            c("glTranslatef", () -> glTranslatef(1, 2, 3), () -> floats(GL_MODELVIEW_MATRIX, 16),
              new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}),
            c("glRotatef", () -> glRotatef(90, 0, 0, 1), () -> floats(GL_MODELVIEW_MATRIX, 16),
              new Near(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)),
            c("glScalef", () -> glScalef(2, 3, 4), () -> floats(GL_MODELVIEW_MATRIX, 16),
              new float[] {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}),
            c("glLoadIdentity", () -> { glTranslatef(1, 2, 3); glLoadIdentity(); }, () -> floats(GL_MODELVIEW_MATRIX, 16),
              IDENTITY),
            c("glPushMatrix", () -> glPushMatrix(), () -> integer(GL_MODELVIEW_STACK_DEPTH), 2),
            c("glPopMatrix", () -> { glPushMatrix(); glScalef(2, 2, 2); glPopMatrix(); },
              () -> List.of(integer(GL_MODELVIEW_STACK_DEPTH), floats(GL_MODELVIEW_MATRIX, 16)[0]), List.of(1, 1.0f)),
            // Each of the six values lands in its own place of the matrix.
            c("glFrustum", () -> { glMatrixMode(GL_PROJECTION); glFrustum(-1, 3, -2, 6, 1, 9); },
              () -> floats(GL_PROJECTION_MATRIX, 16),
              new Near(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0.5f, 0.5f, -1.25f, -1, 0, 0, -2.25f, 0)),
            c("glOrtho", () -> { glMatrixMode(GL_PROJECTION); glOrtho(-1, 3, -2, 6, -1, 9); },
              () -> floats(GL_PROJECTION_MATRIX, 16),
              new Near(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.2f, 0, -0.5f, -0.5f, -0.8f, 1)),

            // immediate-mode current values
            c("glColor4f", () -> glColor4f(0.25f, 0.5f, 0.75f, 0.125f), () -> floats(GL_CURRENT_COLOR, 4),
              new float[] {0.25f, 0.5f, 0.75f, 0.125f}),
            c("glColor3f sets alpha to 1", () -> { glColor4f(0, 0, 0, 0); glColor3f(0.25f, 0.5f, 0.75f); },
              () -> floats(GL_CURRENT_COLOR, 4), new float[] {0.25f, 0.5f, 0.75f, 1}),
            c("glColor3ub reads bytes as unsigned", () -> glColor3ub((byte) -1, (byte) -128, (byte) 127),
              () -> colorBytes(), List.of(255, 128, 127, 255)),
            c("glColor4ub reads bytes as unsigned", () -> glColor4ub((byte) -1, (byte) -128, (byte) 0, (byte) 127),
              () -> colorBytes(), List.of(255, 128, 0, 127)),
            c("glNormal3f", () -> glNormal3f(0.25f, -0.5f, 0.75f), () -> floats(GL_CURRENT_NORMAL, 3),
              new float[] {0.25f, -0.5f, 0.75f}),
            c("glTexCoord2f", () -> glTexCoord2f(0.5f, 0.25f), () -> floats(GL_CURRENT_TEXTURE_COORDS, 4),
              new float[] {0.5f, 0.25f, 0, 1}),
            c("glTexCoord2i", () -> glTexCoord2i(2, -3), () -> floats(GL_CURRENT_TEXTURE_COORDS, 4),
              new float[] {2, -3, 0, 1}),
            c("glTexCoord3f", () -> glTexCoord3f(0.5f, 0.25f, 0.125f), () -> floats(GL_CURRENT_TEXTURE_COORDS, 4),
              new float[] {0.5f, 0.25f, 0.125f, 1}),
            c("glTexCoord3i", () -> glTexCoord3i(4, 5, -6), () -> floats(GL_CURRENT_TEXTURE_COORDS, 4),
              new float[] {4, 5, -6, 1}),
            c("glRasterPos2i", () -> { pixelOrtho(); glRasterPos2i(10, 20); },
              () -> floats(GL_CURRENT_RASTER_POSITION, 2), new float[] {10, 20}),

            // display lists
            c("glGenLists(0) gives no names", () -> {}, () -> glGenLists(0), 0),
            c("glGenLists", () -> {}, () -> { int n = glGenLists(3); return List.of(n > 0, isList(n), isList(n + 2)); },
              List.of(true, true, true)),
            c("glNewList with GL_COMPILE records, glCallList replays",
              () -> {}, () -> {
                  int list = glGenLists(1);
                  glNewList(list, GL_COMPILE);
                  glColor4f(0.25f, 0.5f, 0.75f, 1);
                  glEndList();
                  float compiled = floats(GL_CURRENT_COLOR, 1)[0];
                  glCallList(list);
                  return List.of(compiled, floats(GL_CURRENT_COLOR, 1)[0]);
              }, List.of(1.0f, 0.25f)),
            c("glDeleteLists", () -> {}, () -> { int n = glGenLists(2); glDeleteLists(n, 2); return List.of(isList(n), isList(n + 1)); },
              List.of(false, false)),

            // vertex arrays; pointers travel as longs and come back from GL unchanged
            c("glEnableClientState", () -> glEnableClientState(GL_COLOR_ARRAY), () -> isEnabled(GL_COLOR_ARRAY), true),
            c("glDisableClientState", () -> { glEnableClientState(GL_COLOR_ARRAY); glDisableClientState(GL_COLOR_ARRAY); },
              () -> isEnabled(GL_COLOR_ARRAY), false),
            c("glVertexPointer", () -> glVertexPointer(2, GL_SHORT, 12, HIGH_ADDRESS),
              () -> List.of(integer(GL_VERTEX_ARRAY_SIZE), integer(GL_VERTEX_ARRAY_TYPE), integer(GL_VERTEX_ARRAY_STRIDE),
                            pointer(GL_VERTEX_ARRAY_POINTER)),
              List.of(2, GL_SHORT, 12, HIGH_ADDRESS)),
            c("glNormalPointer", () -> glNormalPointer(GL_BYTE, 16, NEGATIVE_ADDRESS),
              () -> List.of(integer(GL_NORMAL_ARRAY_TYPE), integer(GL_NORMAL_ARRAY_STRIDE), pointer(GL_NORMAL_ARRAY_POINTER)),
              List.of(GL_BYTE, 16, NEGATIVE_ADDRESS)),
            c("glColorPointer", () -> glColorPointer(3, GL_UNSIGNED_BYTE, 8, 0x1234L),
              () -> List.of(integer(GL_COLOR_ARRAY_SIZE), integer(GL_COLOR_ARRAY_TYPE), integer(GL_COLOR_ARRAY_STRIDE),
                            pointer(GL_COLOR_ARRAY_POINTER)),
              List.of(3, GL_UNSIGNED_BYTE, 8, 0x1234L)),
            c("glTexCoordPointer", () -> glTexCoordPointer(3, GL_DOUBLE, 40, 0x8000_0010L),
              () -> List.of(integer(GL_TEXTURE_COORD_ARRAY_SIZE), integer(GL_TEXTURE_COORD_ARRAY_TYPE),
                            integer(GL_TEXTURE_COORD_ARRAY_STRIDE), pointer(GL_TEXTURE_COORD_ARRAY_POINTER)),
              List.of(3, GL_DOUBLE, 40, 0x8000_0010L)),

            // lighting and fog
            c("glLightf", () -> glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, 12.5f),
              () -> List.of(light(GL_LIGHT1, GL_SPOT_EXPONENT, 1)[0], light(GL_LIGHT0, GL_SPOT_EXPONENT, 1)[0]),
              List.of(12.5f, 0.0f)),
            c("glColorMaterial", () -> glColorMaterial(GL_BACK, GL_SPECULAR),
              () -> List.of(integer(GL_COLOR_MATERIAL_FACE), integer(GL_COLOR_MATERIAL_PARAMETER)), List.of(GL_BACK, GL_SPECULAR)),
            c("glFogf", () -> glFogf(GL_FOG_DENSITY, 0.25f), () -> floats(GL_FOG_DENSITY, 1), new float[] {0.25f}),
            c("glFogi", () -> glFogi(GL_FOG_MODE, GL_EXP2), () -> integer(GL_FOG_MODE), GL_EXP2),

            // textures
            c("glBindTexture", () -> glBindTexture(GL_TEXTURE_2D, 7), () -> integer(GL_TEXTURE_BINDING_2D), 7),
            c("glTexParameteri", () -> glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST),
              () -> texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST),
            c("glTexParameterf", () -> glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, 1.5f),
              () -> texParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD), 1.5f),
            c("glTexEnvi", () -> glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL),
              () -> texEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE), GL_DECAL),
            c("glTexEnvf", () -> glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, 0.5f),
              () -> texEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS), 0.5f),
            c("glTexGeni", () -> glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP),
              () -> List.of(texGeni(GL_S, GL_TEXTURE_GEN_MODE), texGeni(GL_T, GL_TEXTURE_GEN_MODE)),
              List.of(GL_EYE_LINEAR, GL_SPHERE_MAP)),
            c("glCopyTexImage2D, read back with glGetTexLevelParameteriv/fv",
              () -> { clearTo(1, 0, 0); glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 256, 128, 0); },
              () -> List.of(glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH),
                            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT),
                            glGetTexLevelParameterfv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH),
                            Integer.toHexString(texel(GL_TEXTURE_2D, 0, 255, 127))),
              List.of(256, 128, 256.0f, "ff0000ff")),
            c("glCopyTexSubImage2D puts the copy at the offset",
              () -> { clearTo(1, 0, 0); glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 64, 64, 0);
                      clearTo(0, 1, 0); glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 10, 20, 0, 0, 4, 4); },
              () -> List.of(Integer.toHexString(texel(GL_TEXTURE_2D, 0, 10, 20)), Integer.toHexString(texel(GL_TEXTURE_2D, 0, 13, 23)),
                            Integer.toHexString(texel(GL_TEXTURE_2D, 0, 14, 20)), Integer.toHexString(texel(GL_TEXTURE_2D, 0, 9, 20))),
              List.of("ff00ff", "ff00ff", "ff0000ff", "ff0000ff")),

            // pixels
            c("glPixelStorei", () -> { glPixelStorei(GL_UNPACK_ALIGNMENT, 2); glPixelStorei(GL_PACK_ROW_LENGTH, 17); },
              () -> List.of(integer(GL_UNPACK_ALIGNMENT), integer(GL_PACK_ROW_LENGTH)), List.of(2, 17)),
            c("glPixelTransferf", () -> glPixelTransferf(GL_RED_SCALE, 0.5f), () -> floats(GL_RED_SCALE, 1), new float[] {0.5f}),
            c("glPixelZoom", () -> glPixelZoom(2, -1.5f), () -> List.of(floats(GL_ZOOM_X, 1)[0], floats(GL_ZOOM_Y, 1)[0]),
              List.of(2.0f, -1.5f)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("cases")
    void forwarderReachesGL(Case c) {
        c.call().run();
        Object actual = c.readBack().get();
        assertAll(() -> assertMatches(c.expected(), actual), () -> assertEquals(0, error(), "GL error after the case"));
    }

    @Test
    void errorsStayInGLUntilGlGetErrorReadsThem() {
        assertEquals(GL_NO_ERROR, glGetError());
        glEnable(0x7FFF);                        // no such capability
        glShadeModel(GL_FLAT);                   // a later good call leaves the error recorded
        assertEquals(GL_INVALID_ENUM, glGetError());
        assertEquals(GL_NO_ERROR, glGetError());
    }

    @Test
    void texLevelQueryWithInvalidPnameReturnsZero() {
        clearTo(0, 0, 1);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 16, 16, 0);
        assertEquals(0, glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ENV_MODE));
        assertEquals(GL_INVALID_ENUM, glGetError());
        // Mesa answers the float query through an int of its own, which it converts and
        // stores even when it records the error, so only the error is certain here.
        glGetTexLevelParameterfv(GL_TEXTURE_2D, 0, GL_TEXTURE_ENV_MODE);
        assertEquals(GL_INVALID_ENUM, glGetError());
        assertEquals(GL_NO_ERROR, glGetError());
    }

    @Test
    void immediateModeDrawingShowsInTheReadBack() {
        pixelOrtho();
        clearTo(0, 0, 0);
        glBegin(GL_QUADS);
        glColor3f(1, 0, 0);
        glVertex2i(10, 10); glVertex2i(40, 10); glVertex2i(40, 40); glVertex2i(10, 40);
        glColor4ub((byte) 0, (byte) -1, (byte) 0, (byte) -1);
        glVertex2f(60, 10); glVertex2f(90, 10); glVertex2f(90, 40); glVertex2f(60, 40);
        glColor4f(0, 0, 1, 1);
        glVertex3f(110, 10, 0.5f); glVertex3f(140, 10, 0.5f); glVertex3f(140, 40, 0.5f); glVertex3f(110, 40, 0.5f);
        glEnd();
        glFlush();
        // Copy the red square up with a zoom of 2: it covers 60 by 60 pixels from (150, 150).
        glRasterPos2i(150, 150);
        glPixelZoom(2, 2);
        glCopyPixels(10, 10, 30, 30, GL_COLOR);
        glFinish();
        assertAll(
            () -> assertPixel(0xFF0000FF, 25, 25),
            () -> assertPixel(0x00FF00FF, 75, 25),
            () -> assertPixel(0x0000FFFF, 125, 25),
            () -> assertPixel(0x000000FF, 50, 25),
            () -> assertPixel(0xFF0000FF, 151, 151),
            () -> assertPixel(0xFF0000FF, 208, 208),
            () -> assertPixel(0x000000FF, 212, 212),
            () -> assertEquals(0, error()));
    }

    @Test
    void vertexArraysInNativeMemoryDraw() {
        pixelOrtho();
        clearTo(0, 0, 0);
        long vertices = allocate(4 * 2 * 4);
        long indices = allocate(6 * 4);
        try {
            putFloats(vertices, new float[] {100, 100, 140, 100, 140, 140, 100, 140});
            putInts(indices, new int[] {0, 1, 2, 0, 2, 3});
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, vertices);
            glColor3f(1, 1, 0);
            glDrawArrays(GL_QUADS, 0, 4);
            glTranslatef(100, 0, 0);
            glColor3f(0, 1, 1);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, indices);
            glDisableClientState(GL_VERTEX_ARRAY);
            glFinish();
            assertAll(
                () -> assertPixel(0xFFFF00FF, 120, 120),
                () -> assertPixel(0x00FFFFFF, 220, 120),
                () -> assertPixel(0x000000FF, 170, 120),
                () -> assertEquals(0, error()));
        } finally {
            free(vertices);
            free(indices);
        }
    }

    // ---- helpers

    /** Projection mapping GL coordinates 1:1 onto the pixels of the pbuffer. */
    static void pixelOrtho() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, SIZE, 0, SIZE, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    static void clearTo(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /** The current colour as 8-bit channel values. */
    static List<Integer> colorBytes() {
        List<Integer> bytes = new ArrayList<>();
        for (float f : floats(GL_CURRENT_COLOR, 4)) bytes.add(Math.round(f * 255));
        return bytes;
    }

    static void assertPixel(int rgba, int x, int y) {
        assertEquals(Integer.toHexString(rgba), Integer.toHexString(pixel(x, y)), "pixel (" + x + ", " + y + ")");
    }

    static void assertMatches(Object expected, Object actual) {
        if (expected instanceof Near near) {
            float[] values = (float[]) actual;
            assertEquals(near.values().length, values.length);
            for (int i = 0; i < values.length; i++)
                assertEquals(near.values()[i], values[i], 1e-6f, "element " + i);
        } else {
            assertEquals(boxed(expected), boxed(actual));
        }
    }

    /** Arrays as lists, so that equals compares their elements exactly. */
    static Object boxed(Object value) {
        if (value instanceof int[] a) return java.util.Arrays.stream(a).boxed().toList();
        if (value instanceof double[] a) return java.util.Arrays.stream(a).boxed().toList();
        if (value instanceof float[] a) {
            List<Float> list = new ArrayList<>();
            for (float f : a) list.add(f);
            return list;
        }
        if (value instanceof boolean[] a) {
            List<Boolean> list = new ArrayList<>();
            for (boolean b : a) list.add(b);
            return list;
        }
        return value;
    }
}
