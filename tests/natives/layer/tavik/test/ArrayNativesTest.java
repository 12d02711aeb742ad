package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * The array natives check their array against what GL touches before GL sees it, hand GL the
 * element at the offset, and never let a query write past the array, whatever its pname.
 * Under -Xcheck:jni a pinned array is a guarded copy: a write past it fails the run.
 */
class ArrayNativesTest extends OnLayerContext {
    static final int SENTINEL = 0x5A5A5A5A;
    // enumerants of extensions that no native is named for, so GLConstants lacks them
    static final int GL_CURRENT_RASTER_SECONDARY_COLOR = 0x845F;
    static final int GL_DEPTH_BOUNDS_EXT = 0x8891;
    static final int GL_VIEWPORT_BOUNDS_RANGE = 0x825D;

    interface ArrayCall {
        void call(Object array, int offset);
    }

    /** A native, the element type of its array and the number of elements GL touches. */
    record Extent(String name, String parameter, boolean floats, int elements, ArrayCall call) {
        Object array(int length) {
            return floats ? new float[length] : new int[length];
        }
    }

    static Extent ints(String name, String parameter, int elements, ArrayCall call) {
        return new Extent(name, parameter, false, elements, call);
    }

    static Extent floats(String name, String parameter, int elements, ArrayCall call) {
        return new Extent(name, parameter, true, elements, call);
    }

    static Stream<Extent> extents() {
        return Stream.of(
                ints("glGenTextures", "textures", 3, (a, o) -> OpenGL.glGenTextures(3, (int[]) a, o)),
                ints("glDeleteTextures", "textures", 3, (a, o) -> OpenGL.glDeleteTextures(3, (int[]) a, o)),
                ints("glGenBuffersARB", "buffers", 3, (a, o) -> OpenGL.glGenBuffersARB(3, (int[]) a, o)),
                ints("glDeleteBuffersARB", "buffers", 2, (a, o) -> OpenGL.glDeleteBuffersARB(2, (int[]) a, o)),
                ints("glGenFramebuffersEXT", "framebuffers", 3, (a, o) -> OpenGL.glGenFramebuffersEXT(3, (int[]) a, o)),
                ints("glDeleteFramebuffersEXT", "framebuffers", 2, (a, o) -> OpenGL.glDeleteFramebuffersEXT(2, (int[]) a, o)),
                ints("glGenRenderbuffersEXT", "renderbuffers", 3, (a, o) -> OpenGL.glGenRenderbuffersEXT(3, (int[]) a, o)),
                ints("glDeleteRenderbuffersEXT", "renderbuffers", 2, (a, o) -> OpenGL.glDeleteRenderbuffersEXT(2, (int[]) a, o)),
                ints("glDrawBuffersARB", "bufs", 2, (a, o) -> OpenGL.glDrawBuffersARB(2, (int[]) a, o)),
                ints("glGetIntegerv(GL_VIEWPORT)", "params", 4, (a, o) -> OpenGL.glGetIntegerv(GL_VIEWPORT, (int[]) a, o)),
                ints("glGetIntegerv(GL_MODELVIEW_MATRIX)", "params", 16, (a, o) -> OpenGL.glGetIntegerv(GL_MODELVIEW_MATRIX, (int[]) a, o)),
                ints("glGetIntegerv(GL_MAX_TEXTURE_SIZE)", "params", 1, (a, o) -> OpenGL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, (int[]) a, o)),
                floats("glGetFloatv(GL_POINT_DISTANCE_ATTENUATION)", "params", 3, (a, o) -> OpenGL.glGetFloatv(GL_POINT_DISTANCE_ATTENUATION, (float[]) a, o)),
                floats("glGetFloatv(GL_DEPTH_RANGE)", "params", 2, (a, o) -> OpenGL.glGetFloatv(GL_DEPTH_RANGE, (float[]) a, o)),
                ints("glGetShaderiv", "params", 1, (a, o) -> OpenGL.glGetShaderiv(7, GL_OBJECT_TYPE_ARB, (int[]) a, o)),
                ints("glGetProgramiv", "params", 1, (a, o) -> OpenGL.glGetProgramiv(7, GL_OBJECT_TYPE_ARB, (int[]) a, o)),
                ints("glGetShaderivARB", "params", 1, (a, o) -> OpenGL.glGetShaderivARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, (int[]) a, o)),
                ints("glGetProgramivARB", "params", 1, (a, o) -> OpenGL.glGetProgramivARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, (int[]) a, o)),
                floats("glUniform1fv", "value", 3, (a, o) -> OpenGL.glUniform1fv(5, 3, (float[]) a, o)),
                floats("glUniform2fv", "value", 6, (a, o) -> OpenGL.glUniform2fv(5, 3, (float[]) a, o)),
                floats("glUniform3fv", "value", 9, (a, o) -> OpenGL.glUniform3fv(5, 3, (float[]) a, o)),
                floats("glUniform4fv", "value", 12, (a, o) -> OpenGL.glUniform4fv(5, 3, (float[]) a, o)),
                floats("glUniformMatrix2fv", "value", 8, (a, o) -> OpenGL.glUniformMatrix2fv(5, 2, true, (float[]) a, o)),
                floats("glUniformMatrix3fv", "value", 18, (a, o) -> OpenGL.glUniformMatrix3fv(5, 2, false, (float[]) a, o)),
                floats("glUniformMatrix4fv", "value", 32, (a, o) -> OpenGL.glUniformMatrix4fv(5, 2, true, (float[]) a, o)),
                floats("glProgramLocalParameter4fvARB", "params", 4, (a, o) -> OpenGL.glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 2, (float[]) a, o)),
                floats("glFogfv(GL_FOG_COLOR)", "params", 4, (a, o) -> OpenGL.glFogfv(GL_FOG_COLOR, (float[]) a, o)),
                floats("glFogfv(GL_FOG_DENSITY)", "params", 1, (a, o) -> OpenGL.glFogfv(GL_FOG_DENSITY, (float[]) a, o)),
                floats("glLightfv(GL_POSITION)", "params", 4, (a, o) -> OpenGL.glLightfv(GL_LIGHT1, GL_POSITION, (float[]) a, o)),
                floats("glLightfv(GL_SPOT_DIRECTION)", "params", 3, (a, o) -> OpenGL.glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, (float[]) a, o)),
                floats("glLightfv(GL_SPOT_EXPONENT)", "params", 1, (a, o) -> OpenGL.glLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, (float[]) a, o)),
                floats("glLightModelfv(GL_LIGHT_MODEL_AMBIENT)", "params", 4, (a, o) -> OpenGL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, (float[]) a, o)),
                floats("glLightModelfv(GL_LIGHT_MODEL_TWO_SIDE)", "params", 1, (a, o) -> OpenGL.glLightModelfv(GL_LIGHT_MODEL_TWO_SIDE, (float[]) a, o)),
                floats("glMaterialfv(GL_AMBIENT_AND_DIFFUSE)", "params", 4, (a, o) -> OpenGL.glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, (float[]) a, o)),
                floats("glMaterialfv(GL_COLOR_INDEXES)", "params", 3, (a, o) -> OpenGL.glMaterialfv(GL_BACK, GL_COLOR_INDEXES, (float[]) a, o)),
                floats("glMaterialfv(GL_SHININESS)", "params", 1, (a, o) -> OpenGL.glMaterialfv(GL_FRONT, GL_SHININESS, (float[]) a, o)),
                floats("glTexEnvfv(GL_TEXTURE_ENV_COLOR)", "params", 4, (a, o) -> OpenGL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, (float[]) a, o)),
                floats("glTexEnvfv(GL_TEXTURE_LOD_BIAS)", "params", 1, (a, o) -> OpenGL.glTexEnvfv(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, (float[]) a, o)),
                floats("glTexGenfv(GL_OBJECT_PLANE)", "params", 4, (a, o) -> OpenGL.glTexGenfv(GL_S, GL_OBJECT_PLANE, (float[]) a, o)),
                floats("glTexGenfv(GL_EYE_PLANE)", "params", 4, (a, o) -> OpenGL.glTexGenfv(GL_T, GL_EYE_PLANE, (float[]) a, o)),
                floats("glTexGenfv(GL_TEXTURE_GEN_MODE)", "params", 1, (a, o) -> OpenGL.glTexGenfv(GL_R, GL_TEXTURE_GEN_MODE, (float[]) a, o)),
                floats("glLoadMatrixf", "m", 16, (a, o) -> OpenGL.glLoadMatrixf((float[]) a, o)),
                floats("glMultMatrixf", "m", 16, (a, o) -> OpenGL.glMultMatrixf((float[]) a, o)));
    }

    /** Each native: the exact fit passes, one element short or a negative offset throws, null throws. */
    @TestFactory
    Stream<DynamicTest> everyArrayIsCheckedAgainstWhatGLTouches() {
        final int offset = 2;
        return extents().map(e -> DynamicTest.dynamicTest(e.name(), () -> {
            OpenGL.glMatrixMode(GL_MODELVIEW);
            assertDoesNotThrow(() -> e.call().call(e.array(offset + e.elements()), offset), "exact fit");
            var shortBy1 = assertThrows(ArrayIndexOutOfBoundsException.class,
                    () -> e.call().call(e.array(offset + e.elements() - 1), offset), "one element short");
            assertEquals(e.parameter() + ": offset " + offset + " needs " + e.elements() + " elements, array holds "
                    + (offset + e.elements() - 1), shortBy1.getMessage());
            assertThrows(ArrayIndexOutOfBoundsException.class, () -> e.call().call(e.array(e.elements() + 4), -1), "negative offset");
            var nullArray = assertThrows(NullPointerException.class, () -> e.call().call(null, 0));
            assertEquals(e.parameter(), nullArray.getMessage());
            OpenGL.glLoadIdentity();
            while (GLFixture.error() != GL_NO_ERROR) {}
        }));
    }

    static int[] sentinels(int length) {
        int[] values = new int[length];
        Arrays.fill(values, SENTINEL);
        return values;
    }

    @Test
    void namesLandFromTheOffsetOnAndDeleteOnlyTheirOwn() {
        int[] textures = sentinels(7);
        OpenGL.glGenTextures(2, textures, 3);
        int[] buffers = sentinels(5);
        OpenGL.glGenBuffersARB(3, buffers, 1);
        assertAll(
                () -> assertEquals(SENTINEL, textures[2]),
                () -> assertEquals(SENTINEL, textures[5]),
                () -> assertNotEquals(SENTINEL, textures[3]),
                () -> assertNotEquals(textures[3], textures[4]),
                () -> assertEquals(SENTINEL, buffers[0]),
                () -> assertEquals(SENTINEL, buffers[4]),
                () -> assertEquals(3, Arrays.stream(buffers, 1, 4).distinct().filter(n -> n != 0 && n != SENTINEL).count()));
        for (int t : new int[] {textures[3], textures[4]}) OpenGL.glBindTexture(GL_TEXTURE_2D, t);
        OpenGL.glBindTexture(GL_TEXTURE_2D, 0);
        OpenGL.glDeleteTextures(1, textures, 4);
        assertTrue(GLFixture.isTexture(textures[3]));
        assertTrue(!GLFixture.isTexture(textures[4]));
        OpenGL.glDeleteTextures(1, textures, 3);
        OpenGL.glDeleteBuffersARB(3, buffers, 1);
    }

    @Test
    void vectorsAndMatricesAreReadFromTheOffset() {
        float[] matrix = new float[36];
        for (int i = 0; i < matrix.length; i++) matrix[i] = i * 0.5f - 3;
        OpenGL.glMatrixMode(GL_MODELVIEW);
        OpenGL.glLoadMatrixf(matrix, 16);
        float[] loaded = GLFixture.floats(GL_MODELVIEW_MATRIX, 16);
        OpenGL.glLoadIdentity();
        float[] fog = {9, 0.125f, 0.25f, 0.5f, 0.75f, 9};
        OpenGL.glFogfv(GL_FOG_COLOR, fog, 1);
        float[] ambient = {9, 9, 0.5f, 0.375f, 0.25f, 0.125f};
        OpenGL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient, 2);
        float[] position = {9, 9, 9, 1.5f, -2.5f, 3.5f, 1};
        OpenGL.glLightfv(GL_LIGHT2, GL_POSITION, position, 3);
        assertAll(
                () -> assertArrayEquals(Arrays.copyOfRange(matrix, 16, 32), loaded),
                () -> assertArrayEquals(new float[] {0.125f, 0.25f, 0.5f, 0.75f}, GLFixture.floats(GL_FOG_COLOR, 4)),
                () -> assertArrayEquals(new float[] {0.5f, 0.375f, 0.25f, 0.125f}, GLFixture.floats(GL_LIGHT_MODEL_AMBIENT, 4)),
                () -> assertArrayEquals(new float[] {1.5f, -2.5f, 3.5f, 1}, GLFixture.light(GL_LIGHT2, GL_POSITION, 4)));
    }

    // ---- queries

    @Test
    void aQueryWritesItsValuesFromTheOffsetAndLeavesTheRestAlone() {
        OpenGL.glViewport(3, 5, 41, 27);
        int[] viewport = sentinels(7);
        OpenGL.glGetIntegerv(GL_VIEWPORT, viewport, 1);
        float[] range = {-7, -7, -7, -7};
        OpenGL.glDepthRange(0.25f, 0.75f);
        OpenGL.glGetFloatv(GL_DEPTH_RANGE, range, 1);
        int[] refused = sentinels(3);
        OpenGL.glGetIntegerv(0x7FFF, refused, 0);    // no such pname: GL writes nothing
        assertEquals(GL_INVALID_ENUM, GLFixture.error());
        OpenGL.glViewport(0, 0, LayerContext.SIZE, LayerContext.SIZE);
        OpenGL.glDepthRange(0, 1);
        assertAll(
                () -> assertArrayEquals(new int[] {SENTINEL, 3, 5, 41, 27, SENTINEL, SENTINEL}, viewport),
                () -> assertArrayEquals(new float[] {-7, 0.25f, 0.75f, -7}, range),
                () -> assertArrayEquals(sentinels(3), refused));
    }

    /** The multi-valued pnames the extent rules know: a one-element array is refused. */
    @Test
    void aKnownMultiValuedPnameRefusesAShortArray() {
        int[] pnames = {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX, GL_COLOR_MATRIX,
            GL_TRANSPOSE_MODELVIEW_MATRIX, GL_TRANSPOSE_PROJECTION_MATRIX, GL_TRANSPOSE_TEXTURE_MATRIX,
            GL_TRANSPOSE_COLOR_MATRIX, GL_CURRENT_MATRIX_ARB, GL_TRANSPOSE_CURRENT_MATRIX_ARB, GL_VIEWPORT,
            GL_SCISSOR_BOX, GL_COLOR_WRITEMASK, GL_COLOR_CLEAR_VALUE, GL_ACCUM_CLEAR_VALUE, GL_BLEND_COLOR,
            GL_FOG_COLOR, GL_LIGHT_MODEL_AMBIENT, GL_CURRENT_COLOR, GL_CURRENT_SECONDARY_COLOR,
            GL_CURRENT_TEXTURE_COORDS, GL_CURRENT_RASTER_POSITION, GL_CURRENT_RASTER_COLOR,
            GL_CURRENT_RASTER_SECONDARY_COLOR, GL_CURRENT_RASTER_TEXTURE_COORDS, GL_MAP2_GRID_DOMAIN,
            GL_CURRENT_NORMAL, GL_POINT_DISTANCE_ATTENUATION, GL_DEPTH_RANGE, GL_POLYGON_MODE,
            GL_MAX_VIEWPORT_DIMS, GL_POINT_SIZE_RANGE, GL_LINE_WIDTH_RANGE, GL_ALIASED_POINT_SIZE_RANGE,
            GL_ALIASED_LINE_WIDTH_RANGE, GL_MAP1_GRID_DOMAIN, GL_MAP2_GRID_SEGMENTS, GL_DEPTH_BOUNDS_EXT};
        for (int pname : pnames) {
            String name = "pname 0x" + Integer.toHexString(pname);
            assertThrows(ArrayIndexOutOfBoundsException.class, () -> OpenGL.glGetIntegerv(pname, new int[1], 0), name);
            assertThrows(ArrayIndexOutOfBoundsException.class, () -> OpenGL.glGetFloatv(pname, new float[3], 2), name);
        }
    }

    /**
     * A pname that no table of the library lists (the viewport bounds range has two values) into
     * a one-element slot at the end of an array: the first value lands there, nothing beyond.
     */
    @Test
    void anUnlistedMultiValuedPnameCannotWritePastTheArray() {
        float[] direct = GLFixture.floats(GL_VIEWPORT_BOUNDS_RANGE, 2);
        assertEquals(GL_NO_ERROR, GLFixture.error(), "the driver answers for the pname");
        assertTrue(direct[0] != direct[1], "two distinct values");
        int[] one = new int[1];
        OpenGL.glGetIntegerv(GL_VIEWPORT_BOUNDS_RANGE, one, 0);
        float[] last = {-9, -9, -9};
        OpenGL.glGetFloatv(GL_VIEWPORT_BOUNDS_RANGE, last, 2);
        assertAll(
                () -> assertEquals((int) direct[0], one[0]),
                () -> assertArrayEquals(new float[] {-9, -9, direct[0]}, last));
    }

    /**
     * Object queries take pnames of any count: a linked compute program answers its work-group
     * size with three values, and a one-element slot at the end of an array gets the first.
     */
    @Test
    void anObjectQueryCannotWritePastTheArray() {
        int shader = OpenGL.glCreateShader(0x91B9);   // GL_COMPUTE_SHADER
        OpenGL.glShaderSource(shader, "#version 430\nlayout(local_size_x = 3, local_size_y = 5, local_size_z = 7) in;\nvoid main() {}\n");
        OpenGL.glCompileShader(shader);
        int program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, shader);
        OpenGL.glLinkProgram(program);
        int[] linked = new int[1];
        OpenGL.glGetProgramiv(program, GL_OBJECT_LINK_STATUS_ARB, linked, 0);
        int[] last = {-4, -4, -4};
        OpenGL.glGetProgramiv(program, 0x8267, last, 2);   // GL_COMPUTE_WORK_GROUP_SIZE
        int error = GLFixture.error();
        OpenGL.glDeleteProgram(program);
        OpenGL.glDeleteShader(shader);
        assertAll(
                () -> assertEquals(1, linked[0], "linked"),
                () -> assertEquals(GL_NO_ERROR, error),
                () -> assertArrayEquals(new int[] {-4, -4, 3}, last));
    }

    /** The lists whose length GL reports are sized by asking GL, however long they are. */
    @Test
    void formatListsAreSizedByGL() {
        int count = GLFixture.integer(GL_NUM_COMPRESSED_TEXTURE_FORMATS);
        assertTrue(count > 0, "the driver offers compressed formats");
        int[] formats = sentinels(count + 2);
        OpenGL.glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats, 1);
        int[] direct = GLFixture.list(GL_NUM_COMPRESSED_TEXTURE_FORMATS, GL_COMPRESSED_TEXTURE_FORMATS);
        assertAll(
                () -> assertEquals(SENTINEL, formats[0]),
                () -> assertEquals(SENTINEL, formats[count + 1]),
                () -> assertArrayEquals(direct, Arrays.copyOfRange(formats, 1, 1 + direct.length)),
                () -> assertThrows(ArrayIndexOutOfBoundsException.class,
                        () -> OpenGL.glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, new int[count + 1], 2)));
    }
}
