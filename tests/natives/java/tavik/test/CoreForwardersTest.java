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
        return Stream.concat(Stream.of(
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
            c("glClearDepth(double) keeps a double no float holds", () -> glClearDepth(0.1),
              () -> doubles(GL_DEPTH_CLEAR_VALUE, 1), new double[] {0.1}),
            c("glColorMask(false, true, true, true) keeps red out of a clear",
              () -> { glClearColor(0, 0, 0, 0); glClear(GL_COLOR_BUFFER_BIT); glColorMask(false, true, true, true);
                      glClearColor(1, 1, 1, 1); glClear(GL_COLOR_BUFFER_BIT); },
              () -> pixel(5, 5), 0x00FFFFFF),
            c("glDepthMask(false)", () -> glDepthMask(false), () -> booleans(GL_DEPTH_WRITEMASK, 1), new boolean[] {false}),
            c("glDepthMask(true) after false", () -> { glDepthMask(false); glDepthMask(true); },
              () -> booleans(GL_DEPTH_WRITEMASK, 1), new boolean[] {true}),
            c("glDepthFunc", () -> glDepthFunc(GL_GREATER), () -> integer(GL_DEPTH_FUNC), GL_GREATER),
            c("glDepthRange widens the floats exactly", () -> glDepthRange(0.1f, 0.625f),
              () -> doubles(GL_DEPTH_RANGE, 2), new double[] {0.10000000149011612, 0.625}),
            // Mesa keeps the range in floats: the call table sees the doubles reach GL whole.
            c("glDepthRange(double, double)", () -> glDepthRange(0.875, 0.25),
              () -> doubles(GL_DEPTH_RANGE, 2), new double[] {0.875, 0.25}),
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
            // A quarter turn about the axis (2, 3, 6) / 7: every component lands differently.
            c("glRotatef", () -> glRotatef(90, 2, 3, 6), () -> floats(GL_MODELVIEW_MATRIX, 16),
              new Near(4 / 49f, 48 / 49f, -9 / 49f, 0, -36 / 49f, 9 / 49f, 32 / 49f, 0,
                       33 / 49f, 4 / 49f, 36 / 49f, 0, 0, 0, 0, 1)),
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
            c("glOrtho", () -> { glMatrixMode(GL_PROJECTION); glOrtho(-1, 3, -2, 6, -5, 11); },
              () -> floats(GL_PROJECTION_MATRIX, 16),
              new Near(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.125f, 0, -0.5f, -0.5f, -0.375f, 1)),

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
            // The copies read a red frame with one blue pixel at (6, 11), into level 1.
            c("glCopyTexImage2D, read back with glGetTexLevelParameteriv/fv",
              () -> { markedFrame(6, 11); glCopyTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 5, 9, 32, 16, 0); },
              () -> List.of(glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH),
                            glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT),
                            glGetTexLevelParameterfv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT),
                            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH),
                            texelsAt(GL_TEXTURE_2D, 1, 1, 2, 2, 1, 31, 15)),
              List.of(32, 16, 16.0f, 0, List.of("ffff", "ff0000ff", "ff0000ff"))),
            c("glCopyTexSubImage2D puts the copy at the offset",
              () -> { clearTo(0, 1, 0); glCopyTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 0, 0, 64, 64, 0);
                      markedFrame(6, 11); glCopyTexSubImage2D(GL_TEXTURE_2D, 1, 10, 20, 3, 7, 4, 6); },
              // The copy covers x 10..13, y 20..25 of the level; the mark lands at (13, 24).
              () -> texelsAt(GL_TEXTURE_2D, 1, 10, 20, 13, 24, 12, 25, 13, 25, 14, 20, 10, 26, 9, 20, 10, 19),
              List.of("ff0000ff", "ffff", "ff0000ff", "ff0000ff", "ff00ff", "ff00ff", "ff00ff", "ff00ff")),

            // pixels
            c("glPixelStorei", () -> { glPixelStorei(GL_UNPACK_ALIGNMENT, 2); glPixelStorei(GL_PACK_ROW_LENGTH, 17); },
              () -> List.of(integer(GL_UNPACK_ALIGNMENT), integer(GL_PACK_ROW_LENGTH)), List.of(2, 17)),
            c("glPixelTransferf", () -> glPixelTransferf(GL_RED_SCALE, 0.5f), () -> floats(GL_RED_SCALE, 1), new float[] {0.5f}),
            c("glPixelZoom", () -> glPixelZoom(2, -1.5f), () -> List.of(floats(GL_ZOOM_X, 1)[0], floats(GL_ZOOM_Y, 1)[0]),
              List.of(2.0f, -1.5f))),
            colorMaskCases());
    }

    /** glColorMask with each channel alone on, then alone off: each argument reaches its own channel. */
    static Stream<Case> colorMaskCases() {
        List<Case> cases = new ArrayList<>();
        for (boolean alone : new boolean[] {true, false}) {
            for (int channel = 0; channel < 4; channel++) {
                boolean[] mask = {!alone, !alone, !alone, !alone};
                mask[channel] = alone;
                cases.add(c("glColorMask" + java.util.Arrays.toString(mask).replace('[', '(').replace(']', ')'),
                            () -> glColorMask(mask[0], mask[1], mask[2], mask[3]),
                            () -> booleans(GL_COLOR_WRITEMASK, 4), mask.clone()));
            }
        }
        return cases.stream();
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

    /** A texture-level query that GL refuses; floatLeftAlone: Mesa writes no float either. */
    record RefusedQuery(String name, int target, int pname, boolean floatLeftAlone) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<RefusedQuery> refusedQueries() {
        return Stream.of(
            new RefusedQuery("a target GL does not know", 0x7FFF, GL_TEXTURE_WIDTH, true),
            new RefusedQuery("a target that names no texture", GL_TEXTURE_ENV, GL_TEXTURE_HEIGHT, true),
            new RefusedQuery("a pname GL does not know", GL_TEXTURE_2D, GL_TEXTURE_ENV_MODE, false));
    }

    /**
     * A texture-level query that GL refuses without writing the value answers 0, whatever the
     * native's own variable held before. Mesa refuses a target before it looks at anything
     * else, for both queries; a pname it refuses without writing for the int query only (it
     * answers the float query through an int of its own, which it converts and stores even when
     * it records the error, so there only the error is certain).
     */
    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedQueries")
    void texLevelQueriesThatGLRefusesAnswerZero(RefusedQuery q) {
        clearTo(0, 0, 1);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 16, 16, 0);
        assertAll(
            () -> assertEquals(0, glGetTexLevelParameteriv(q.target(), 0, q.pname()), "the int query"),
            () -> assertEquals(GL_INVALID_ENUM, glGetError()),
            () -> {
                float value = glGetTexLevelParameterfv(q.target(), 0, q.pname());
                if (q.floatLeftAlone()) assertEquals(0.0f, value, "the float query");
            },
            () -> assertEquals(GL_INVALID_ENUM, glGetError()),
            () -> assertEquals(GL_NO_ERROR, glGetError()));
    }

    /**
     * Immediate mode and a pixel copy, drawn at places and of sizes that differ in x and y, so
     * that each coordinate must reach GL in its own place.
     */
    @Test
    void immediateModeDrawingShowsInTheReadBack() {
        pixelOrtho();
        clearTo(0, 0, 0);
        glBegin(GL_QUADS);
        glColor3f(1, 0, 0);
        glVertex2i(10, 10); glVertex2i(55, 10); glVertex2i(55, 25); glVertex2i(10, 25);
        glColor4ub((byte) 0, (byte) -1, (byte) 0, (byte) -1);
        glVertex2f(60, 10); glVertex2f(90, 10); glVertex2f(90, 40); glVertex2f(60, 40);
        glColor4f(0, 0, 1, 1);
        glVertex3f(110, 10, 0.5f); glVertex3f(140, 10, 0.5f); glVertex3f(140, 40, 0.5f); glVertex3f(110, 40, 0.5f);
        glEnd();
        glFlush();
        // Copy 20 by 10 pixels from inside the red rectangle with a zoom of 2 by 3: they cover
        // 40 by 30 pixels from (150, 170).
        glRasterPos2i(150, 170);
        glPixelZoom(2, 3);
        glCopyPixels(30, 12, 20, 10, GL_COLOR);
        glFinish();
        assertAll(
            () -> assertPixel(0xFF0000FF, 30, 20),
            () -> assertPixel(0xFF0000FF, 50, 15),
            () -> assertPixel(0x000000FF, 30, 30),
            () -> assertPixel(0x00FF00FF, 75, 25),
            () -> assertPixel(0x0000FFFF, 125, 25),
            () -> assertPixel(0x000000FF, 100, 25),
            () -> assertPixel(0xFF0000FF, 152, 172),
            () -> assertPixel(0xFF0000FF, 187, 197),
            () -> assertPixel(0x000000FF, 192, 175),
            () -> assertPixel(0x000000FF, 155, 202),
            () -> assertEquals(0, error()));
    }

    @Test
    void vertexArraysInNativeMemoryDraw() {
        pixelOrtho();
        clearTo(0, 0, 0);
        // Three floats a vertex, the third never read; the first vertex is skipped.
        long vertices = allocate(5 * 3 * 4);
        long indices = allocate(6 * 4);
        try {
            putFloats(vertices, new float[] {0, 0, 9, 100, 100, 9, 150, 100, 9, 150, 130, 9, 100, 130, 9});
            putInts(indices, new int[] {1, 2, 3, 1, 3, 4});
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 12, vertices);
            glColor3f(1, 1, 0);
            glDrawArrays(GL_QUADS, 1, 4);
            glTranslatef(100, 0, 0);
            glColor3f(0, 1, 1);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, indices);
            glDisableClientState(GL_VERTEX_ARRAY);
            glFinish();
            assertAll(
                () -> assertPixel(0xFFFF00FF, 105, 125),
                () -> assertPixel(0xFFFF00FF, 145, 105),
                () -> assertPixel(0x00FFFFFF, 205, 125),
                () -> assertPixel(0x00FFFFFF, 245, 105),
                () -> assertPixel(0x000000FF, 125, 135),
                () -> assertPixel(0x000000FF, 175, 120),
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

    /** A red frame with one blue pixel at (x, y). */
    static void markedFrame(int x, int y) {
        clearTo(1, 0, 0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, 1, 1);
        clearTo(0, 0, 1);
        glDisable(GL_SCISSOR_TEST);
    }

    /** The texels at (x, y) pairs of a level of the bound texture, as 0xRRGGBBAA in hex. */
    static List<String> texelsAt(int target, int level, int... xy) {
        List<String> texels = new ArrayList<>();
        for (int i = 0; i + 1 < xy.length; i += 2) texels.add(Integer.toHexString(texel(target, level, xy[i], xy[i + 1])));
        return texels;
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
