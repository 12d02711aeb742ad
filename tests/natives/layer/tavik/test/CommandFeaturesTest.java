package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;
import static tavik.OpenGL.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.IntBuffer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Deque;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import tavik.DirectBuffers;
import tavik.GLDebugMessageCallback;

/**
 * The generated commands driving whole features of a 4.5 compatibility context: instanced
 * drawing from vertex arrays with integer uniforms and a uniform block, a compute shader on a
 * storage buffer, transform feedback, immutable textures with a sampler object, occlusion and
 * timer queries, the string queries and debug output. Each draws into a framebuffer object of
 * its own and reads back pixels or values; the values handed to GL differ from one another, so
 * an argument dropped, swapped or taken from the wrong element shows in what comes back.
 *
 * <p>Colours are written 0xRRGGBBAA, as {@link #pixels} reads them; a float given to GL is the
 * byte value over 255, so that it lands on that byte.
 */
class CommandFeaturesTest extends OnLayerContext {
    static final int SIZE = 64;
    static final int BACKGROUND = 0x0A141E28;

    /** The framebuffer every test draws into, bound for drawing and reading. */
    int framebuffer;

    /** What each test made, deleted after it, last first. */
    final Deque<Runnable> cleanup = new ArrayDeque<>();

    @BeforeEach
    void bindFramebuffer() {
        int colour = glGenRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, SIZE, SIZE);
        framebuffer = glGenFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        assertEquals(GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));
        int drawn = framebuffer;
        cleanup.push(() -> {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffer(drawn);
            glDeleteRenderbuffer(colour);
        });
        glViewport(0, 0, SIZE, SIZE);
        glClearColor(c(0x0A), c(0x14), c(0x1E), c(0x28));
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /** Each test leaves no GL error behind, and nothing of its own bound. */
    @AfterEach
    void deleteObjects() {
        int error = glGetError();
        glUseProgram(0);
        glBindVertexArray(0);
        while (!cleanup.isEmpty()) cleanup.pop().run();
        while (glGetError() != GL_NO_ERROR) {}
        assertEquals(hex(GL_NO_ERROR), hex(error), "GL error left by the test");
    }

    // ---- values, pixels and objects

    static float c(int value) {
        return value / 255f;
    }

    static String hex(int value) {
        return String.format("%08X", value);
    }

    /** The whole framebuffer as 0xRRGGBBAA, rows from the bottom. */
    static int[] pixels() {
        int[] pixels = new int[SIZE * SIZE];
        glReadPixelsi(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, pixels, 0);
        return pixels;
    }

    static void assertPixel(int expected, int[] pixels, int x, int y) {
        assertEquals(hex(expected), hex(pixels[y * SIZE + x]), "pixel (" + x + ", " + y + ")");
    }

    /** Each channel within one of the expected one, for filtering that GL leaves approximate. */
    static void assertNear(int expected, int actual, String what) {
        for (int shift = 0; shift < 32; shift += 8)
            if (Math.abs(((expected >>> shift) & 0xFF) - ((actual >>> shift) & 0xFF)) > 1)
                fail(what + ": expected about " + hex(expected) + " but was " + hex(actual));
    }

    /** A new buffer object bound to target, holding what fill gives it. */
    int buffer(int target, Runnable fill) {
        int buffer = glGenBuffer();
        glBindBuffer(target, buffer);
        fill.run();
        cleanup.push(() -> glDeleteBuffer(buffer));
        return buffer;
    }

    int vertexArray() {
        int array = glGenVertexArray();
        glBindVertexArray(array);
        cleanup.push(() -> glDeleteVertexArray(array));
        return array;
    }

    static int[] sentinels(int count) {
        int[] values = new int[count];
        Arrays.fill(values, 0x5EED5EED);
        return values;
    }

    // ---- shaders and programs

    static int shader(int type, String source) {
        int shader = glCreateShader(type);
        glShaderSource(shader, source);
        glCompileShader(shader);
        if (glGetShaderi(shader, GL_COMPILE_STATUS) != GL_TRUE) {
            String log = glGetShaderInfoLogString(shader, glGetShaderi(shader, GL_INFO_LOG_LENGTH));
            glDeleteShader(shader);
            fail("shader does not compile:\n" + log + "\n" + source);
        }
        return shader;
    }

    /** A new program, deleted after the test; set its bindings before linking it. */
    int newProgram() {
        int program = glCreateProgram();
        cleanup.push(() -> glDeleteProgram(program));
        return program;
    }

    /** The program linked from the shaders (which go with it) and made current. */
    static int linked(int program, int... shaders) {
        for (int shader : shaders) {
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        if (glGetProgrami(program, GL_LINK_STATUS) != GL_TRUE)
            fail("program does not link:\n" + glGetProgramInfoLogString(program, glGetProgrami(program, GL_INFO_LOG_LENGTH)));
        glUseProgram(program);
        return program;
    }

    int program(String vertex, String fragment) {
        return linked(newProgram(), shader(GL_VERTEX_SHADER, vertex), shader(GL_FRAGMENT_SHADER, fragment));
    }

    static int uniform(int program, String name) {
        int location = glGetUniformLocation(program, name);
        assertTrue(location >= 0, "location of " + name);
        return location;
    }

    /** A rectangle in clip coordinates (x0, y0, x1, y1), drawn from vertex ids alone. */
    static final String RECTANGLE = """
            #version 330
            uniform vec4 rectangle;
            void main() {
                vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
                gl_Position = vec4(mix(rectangle.xy, rectangle.zw, corner), 0.0, 1.0);
            }
            """;

    static void drawRectangle(int program, float x0, float y0, float x1, float y1) {
        glUniform4f(uniform(program, "rectangle"), x0, y0, x1, y1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // ---- 1. vertex arrays, instancing, integer uniforms, a uniform block

    static final String INSTANCED_VERTEX = """
            #version 330
            in vec2 corner;
            in vec2 place;
            in vec2 paint;
            flat out vec2 instancePaint;
            flat out int instance;
            void main() {
                gl_Position = vec4(place + corner, 0.0, 1.0);
                instancePaint = paint;
                instance = gl_InstanceID;
            }
            """;

    static final String INSTANCED_FRAGMENT = """
            #version 330
            flat in vec2 instancePaint;
            flat in int instance;
            uniform int base;
            uniform ivec2 steps[2];
            uniform uint bump;
            layout(std140) uniform Tints { vec4 tint[4]; };
            out vec4 colour;
            void main() {
                uint blue = uint(base + steps[instance / 2][instance % 2]) + bump;
                colour = vec4(instancePaint.x, tint[instance].y, float(blue) / 255.0, instancePaint.y);
            }
            """;

    /**
     * Four instances of a square, each in a quadrant of its own: the square's corners come from
     * one array, each instance's place from a strided one (divisor 1), the red and alpha of each
     * pair of instances from normalized shorts (divisor 2), green from a uniform block and blue
     * from the sum of three integer uniforms. The indices start past three that would draw half
     * a square, so each square whole says the indices offset was taken.
     */
    @Test
    void instancesDrawnFromVertexArraysWithIntegerUniformsAndAUniformBlock() {
        int program = newProgram();
        glBindAttribLocation(program, 5, "corner");
        linked(program, shader(GL_VERTEX_SHADER, INSTANCED_VERTEX), shader(GL_FRAGMENT_SHADER, INSTANCED_FRAGMENT));
        int place = glGetAttribLocation(program, "place");
        int paint = glGetAttribLocation(program, "paint");
        assertEquals(5, glGetAttribLocation(program, "corner"));
        assertTrue(place >= 0 && paint >= 0 && place != paint && place != 5 && paint != 5, place + ", " + paint);
        assertEquals(-1, glGetAttribLocation(program, "absent"));

        vertexArray();
        // the corners of a square from (0.25, 0.25) to (0.75, 0.75), after two floats of junk
        buffer(GL_ARRAY_BUFFER, () -> glBufferDataf(GL_ARRAY_BUFFER, 32,
                new float[] {9, 9, 0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f}, 2, GL_STATIC_DRAW));
        glVertexAttribPointer(5, 2, GL_FLOAT, false, 0, 0);
        glEnableVertexAttribArray(5);
        // per instance, 12 bytes from byte 4 on: a place and a float of junk
        buffer(GL_ARRAY_BUFFER, () -> glBufferDataf(GL_ARRAY_BUFFER, 52,
                new float[] {7, 0, 0, 7, -1, -1, 7, -1, 0, 7, 0, -1, 7}, 0, GL_STATIC_DRAW));
        glVertexAttribPointer(place, 2, GL_FLOAT, false, 12, 4);
        glEnableVertexAttribArray(place);
        glVertexAttribDivisor(place, 1);
        // per pair of instances, red and alpha as unsigned shorts (0xNNNN is the byte 0xNN)
        buffer(GL_ARRAY_BUFFER, () -> glBufferDataus(GL_ARRAY_BUFFER, 8,
                new short[] {-1, -1, 0x3333, (short) 0x9999, (short) 0xCCCC, 0x6666}, 2, GL_STATIC_DRAW));
        glVertexAttribPointer(paint, 2, GL_UNSIGNED_SHORT, true, 0, 0);
        glEnableVertexAttribArray(paint);
        glVertexAttribDivisor(paint, 2);
        buffer(GL_ELEMENT_ARRAY_BUFFER, () -> glBufferDataus(GL_ELEMENT_ARRAY_BUFFER, 18,
                new short[] {3, 3, 3, 0, 1, 2, 0, 2, 3, 1}, 0, GL_STATIC_DRAW));

        float[] tints = new float[17];
        Arrays.fill(tints, 1f);
        int[] greens = {0x18, 0x5A, 0xA5, 0xE7};
        for (int i = 0; i < 4; i++) tints[1 + 4 * i + 1] = c(greens[i]);
        int tintBuffer = buffer(GL_UNIFORM_BUFFER, () -> glBufferDataf(GL_UNIFORM_BUFFER, 64, tints, 1, GL_STATIC_DRAW));
        int block = glGetUniformBlockIndex(program, "Tints");
        assertTrue(block >= 0 && block != GL_INVALID_INDEX, "index of Tints");
        assertEquals(GL_INVALID_INDEX, glGetUniformBlockIndex(program, "Absent"));
        glUniformBlockBinding(program, block, 3);
        glBindBufferBase(GL_UNIFORM_BUFFER, 3, tintBuffer);
        assertEquals(3, glGetActiveUniformBlocki(program, block, GL_UNIFORM_BLOCK_BINDING));

        glUniform1i(uniform(program, "base"), 0x20);
        glUniform2iv(uniform(program, "steps"), 2, new int[] {-50, 0x01, 0x12, 0x23, 0x34, -50}, 1);
        glUniform1ui(uniform(program, "bump"), 0x40);
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, 6, 4);
        int[] pixels = pixels();

        // instance: the quadrant's lower left pixel and its colour
        int[][] instances = {
            {32, 32, 0x33186199},
            {0, 0, 0x335A7299},
            {0, 32, 0xCCA58366},
            {32, 0, 0xCCE79466},
        };
        List<Runnable> checks = new ArrayList<>();
        for (int[] instance : instances) {
            int x = instance[0], y = instance[1], colour = instance[2];
            checks.add(() -> assertPixel(colour, pixels, x + 10, y + 21)); // upper left triangle
            checks.add(() -> assertPixel(colour, pixels, x + 21, y + 10)); // lower right triangle
            checks.add(() -> assertPixel(colour, pixels, x + 8, y + 8));
            checks.add(() -> assertPixel(colour, pixels, x + 23, y + 23));
            checks.add(() -> assertPixel(BACKGROUND, pixels, x + 7, y + 15));
            checks.add(() -> assertPixel(BACKGROUND, pixels, x + 15, y + 24));
        }
        assertAll(checks.stream().map(check -> check::run));
    }

    // ---- 2. compute shaders and shader storage, read back and through a mapped range

    static final String COMPUTE = """
            #version 430
            layout(local_size_x = 2) in;
            layout(std430, binding = 2) buffer Cells { int cells[]; };
            uniform int scale;
            void main() {
                uvec3 id = gl_GlobalInvocationID;
                uint i = id.x + 4u * (id.y + 3u * id.z);
                cells[i] = cells[i] * scale + int(100u * id.z + 10u * id.y + id.x);
            }
            """;

    static final int CELLS = 26;

    /** What COMPUTE dispatched as (2, 3, 2) groups of 2 makes of the cells with the scale. */
    static int[] computed(int[] cells, int scale) {
        int[] result = cells.clone();
        for (int z = 0; z < 2; z++)
            for (int y = 0; y < 3; y++)
                for (int x = 0; x < 4; x++) {
                    int i = x + 4 * (y + 3 * z);
                    result[i] = cells[i] * scale + 100 * z + 10 * y + x;
                }
        return result;
    }

    static void dispatch(int program, int scale) {
        glUniform1i(uniform(program, "scale"), scale);
        glDispatchCompute(2, 3, 2);
        glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    }

    /** 24 of the 26 cells change (the dispatch covers 24); the last two stay as they were. */
    @Test
    void aComputeShaderWritesStorageThatIsReadBackAndMapped() {
        int program = linked(newProgram(), shader(GL_COMPUTE_SHADER, COMPUTE));
        int[] initial = new int[CELLS];
        for (int i = 0; i < CELLS; i++) initial[i] = 1000 + 37 * i;
        int[] source = new int[CELLS + 1];
        System.arraycopy(initial, 0, source, 1, CELLS);
        int storage = buffer(GL_SHADER_STORAGE_BUFFER,
                () -> glBufferDatai(GL_SHADER_STORAGE_BUFFER, 4 * CELLS, source, 1, GL_DYNAMIC_COPY));
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 2, storage);
        dispatch(program, 3);
        int[] expected = computed(initial, 3);

        // cells 2 to 25 into elements 1 to 24 of the array
        int[] read = sentinels(CELLS);
        glGetBufferSubDatai(GL_SHADER_STORAGE_BUFFER, 8, 4 * (CELLS - 2), read, 1);
        int[] readExpected = sentinels(CELLS);
        System.arraycopy(expected, 2, readExpected, 1, CELLS - 2);
        assertArrayEquals(readExpected, read, "cells 2 on, read back");

        float[] asFloats = new float[3];
        glGetBufferSubDataf(GL_SHADER_STORAGE_BUFFER, 4 * 7, 8, asFloats, 1);
        assertArrayEquals(new int[] {0, expected[7], expected[8]},
                new int[] {Float.floatToRawIntBits(asFloats[0]), Float.floatToRawIntBits(asFloats[1]),
                           Float.floatToRawIntBits(asFloats[2])},
                "cells 7 and 8 as floats");

        // cells 4 to 13, mapped: read, then overwritten
        ByteBuffer mapped = glMapBufferRangeByteBuffer(GL_SHADER_STORAGE_BUFFER, 16, 40, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT);
        assertNotNull(mapped);
        assertTrue(mapped.isDirect());
        assertEquals(40, mapped.capacity());
        assertEquals(0, mapped.position());
        assertEquals(glGetBufferPointer(GL_SHADER_STORAGE_BUFFER, GL_BUFFER_MAP_POINTER), DirectBuffers.address(mapped));
        assertEquals(40, glGetBufferParameteri(GL_SHADER_STORAGE_BUFFER, GL_BUFFER_MAP_LENGTH));
        IntBuffer cells = mapped.order(ByteOrder.nativeOrder()).asIntBuffer();
        int[] seen = new int[10];
        cells.get(seen);
        assertArrayEquals(Arrays.copyOfRange(expected, 4, 14), seen, "cells 4 to 13, mapped");
        int[] written = expected.clone();
        for (int i = 4; i < 14; i++) written[i] = -7 * i;
        cells.position(0);
        cells.put(written, 4, 10);
        assertTrue(glUnmapBuffer(GL_SHADER_STORAGE_BUFFER));

        dispatch(program, 2);
        int[] all = sentinels(CELLS + 2);
        glGetBufferSubDatai(GL_SHADER_STORAGE_BUFFER, 0, 4 * CELLS, all, 1);
        int[] allExpected = sentinels(CELLS + 2);
        System.arraycopy(computed(written, 2), 0, allExpected, 1, CELLS);
        assertArrayEquals(allExpected, all, "all cells after the mapped write and a second dispatch");
    }

    // ---- 3. transform feedback

    static final String CAPTURED = """
            #version 330
            in vec3 point;
            uniform float factor;
            out float total;
            flat out int vertex;
            out vec3 scaled;
            void main() {
                total = point.x + point.y + point.z;
                vertex = gl_VertexID;
                scaled = point * factor;
                gl_Position = vec4(point, 1.0);
            }
            """;

    /**
     * Points 1 to 3 of five, captured interleaved in the order the varyings are named (not the
     * order the shader declares them): 20 bytes a point, the fourth record left as it was.
     */
    @Test
    void transformFeedbackCapturesTheNamedVaryingsInTheirOrder() {
        int program = newProgram();
        glTransformFeedbackVaryings(program, new String[] {"scaled", "vertex", "total"}, GL_INTERLEAVED_ATTRIBS);
        linked(program, shader(GL_VERTEX_SHADER, CAPTURED));
        assertEquals(3, glGetProgrami(program, GL_TRANSFORM_FEEDBACK_VARYINGS));
        assertEquals(GL_INTERLEAVED_ATTRIBS, glGetProgrami(program, GL_TRANSFORM_FEEDBACK_BUFFER_MODE));
        int[] size = {-3, -3};
        int[] type = {-3, -3, -3};
        String[] names = new String[3];
        int[] types = new int[3];
        for (int i = 0; i < 3; i++) {
            names[i] = glGetTransformFeedbackVaryingString(program, i, 16, size, 1, type, 2);
            assertEquals(1, size[1]);
            types[i] = type[2];
        }
        assertArrayEquals(new String[] {"scaled", "vertex", "total"}, names);
        assertArrayEquals(new int[] {GL_FLOAT_VEC3, GL_INT, GL_FLOAT}, types);

        vertexArray();
        float[][] points = {{9, 9, 9}, {0.5f, 1.25f, -2}, {-0.75f, 0.125f, 3}, {2, -0.5f, 0.25f}, {8, 8, 8}};
        float[] coordinates = new float[15];
        for (int i = 0; i < 5; i++) System.arraycopy(points[i], 0, coordinates, 3 * i, 3);
        buffer(GL_ARRAY_BUFFER, () -> glBufferDataf(GL_ARRAY_BUFFER, 60, coordinates, 0, GL_STATIC_DRAW));
        int point = glGetAttribLocation(program, "point");
        glVertexAttribPointer(point, 3, GL_FLOAT, false, 0, 0);
        glEnableVertexAttribArray(point);
        glUniform1f(uniform(program, "factor"), 4);

        int capture = buffer(GL_TRANSFORM_FEEDBACK_BUFFER,
                () -> glBufferDatai(GL_TRANSFORM_FEEDBACK_BUFFER, 80, sentinels(20), 0, GL_STATIC_READ));
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, capture);
        int written = glGenQuery();
        cleanup.push(() -> glDeleteQuery(written));
        glEnable(GL_RASTERIZER_DISCARD);
        glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, written);
        glBeginTransformFeedback(GL_POINTS);
        glDrawArrays(GL_POINTS, 1, 3);
        glEndTransformFeedback();
        glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
        glDisable(GL_RASTERIZER_DISCARD);
        assertEquals(3, glGetQueryObjectui(written, GL_QUERY_RESULT));

        byte[] bytes = new byte[80];
        glGetBufferSubDataub(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 80, bytes, 0);
        ByteBuffer records = ByteBuffer.wrap(bytes).order(ByteOrder.nativeOrder());
        List<String> expected = new ArrayList<>(), actual = new ArrayList<>();
        for (int v = 1; v <= 3; v++) {
            float[] p = points[v];
            expected.add(Arrays.toString(new float[] {4 * p[0], 4 * p[1], 4 * p[2]}) + " " + v + " " + (p[0] + p[1] + p[2]));
            actual.add(Arrays.toString(new float[] {records.getFloat(), records.getFloat(), records.getFloat()}) + " "
                    + records.getInt() + " " + records.getFloat());
        }
        for (int i = 0; i < 5; i++) actual.add(hex(records.getInt()));
        for (int i = 0; i < 5; i++) expected.add(hex(0x5EED5EED));
        assertEquals(expected, actual);
    }

    // ---- 4. immutable textures, a texture array and a sampler object

    static final String SAMPLED = """
            #version 330
            uniform sampler2D image;
            uniform sampler2DArray layers;
            uniform vec3 at;
            uniform float lod;
            uniform int fromLayers;
            out vec4 colour;
            void main() {
                colour = fromLayers != 0 ? texture(layers, at) : textureLod(image, at.xy, lod);
            }
            """;

    /** One sample of the texture painted over the whole framebuffer, read at its centre. */
    static int sample(int program, boolean fromLayers, float s, float t, float lodOrLayer) {
        glUniform1i(uniform(program, "fromLayers"), fromLayers ? 1 : 0);
        glUniform3f(uniform(program, "at"), s, t, lodOrLayer);
        glUniform1f(uniform(program, "lod"), lodOrLayer);
        drawRectangle(program, -1, -1, 1, 1);
        int[] pixel = {0, 0, 0};
        glReadPixelsi(SIZE / 2, SIZE / 2, 1, 1, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, pixel, 1);
        return pixel[1];
    }

    /** A texel expected where (s, t) samples a level of detail, or a layer. */
    record Sampled(String what, float s, float t, float lodOrLayer, int expected) {}

    /** Each case and the texel it expects, against each case and what it sampled. */
    static void assertSampled(int program, boolean fromLayers, Sampled... cases) {
        List<String> expected = new ArrayList<>(), actual = new ArrayList<>();
        for (Sampled c : cases) {
            expected.add(c.what() + ": " + hex(c.expected()));
            actual.add(c.what() + ": " + hex(sample(program, fromLayers, c.s(), c.t(), c.lodOrLayer())));
        }
        assertEquals(expected, actual);
    }

    /**
     * A 4x2 RGBA8 texture of two levels, made immutable by glTexStorage2D and filled level by
     * level, sampled nearest and repeated on unit 1. A sampler object bound to that unit
     * samples it linearly when magnified, picks the nearest level when minified and clamps s;
     * unbound, the texture's own parameters apply again. A 2x1 array of three layers, the first
     * filled from bytes and the other two from ints in one call, gives each layer's texels.
     */
    @Test
    void immutableTexturesAndATextureArraySampledWithAndWithoutASamplerObject() {
        int program = program(RECTANGLE, SAMPLED);
        vertexArray();
        glUniform1i(uniform(program, "image"), 1);
        glUniform1i(uniform(program, "layers"), 2);

        glActiveTexture(GL_TEXTURE1);
        int image = glGenTexture();
        cleanup.push(() -> glDeleteTexture(image));
        glBindTexture(GL_TEXTURE_2D, image);
        glTexStorage2D(GL_TEXTURE_2D, 2, GL_RGBA8, 4, 2);
        int[][] sizes = {
            {glGetTexLevelParameteri(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), glGetTexLevelParameteri(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT)},
            {glGetTexLevelParameteri(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), glGetTexLevelParameteri(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT)},
        };
        assertArrayEquals(new int[][] {{4, 2}, {2, 1}}, sizes);
        assertEquals(GL_RGBA8, glGetTexLevelParameteri(GL_TEXTURE_2D, 1, GL_TEXTURE_INTERNAL_FORMAT));
        assertEquals(GL_TRUE, glGetTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT));
        assertEquals(2, glGetTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS));
        glTexImage2Di(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, new int[8], 0);
        assertEquals(GL_INVALID_OPERATION, glGetError(), "storage of an immutable texture respecified");

        // level 0: row 0 then row 1; the four in the middle average to 0x40607C88
        int[] level0 = {0x101010FF, 0x20406080, 0x6080A0C0, 0x30303030, 0x40404040, 0x30507080, 0x50708060, 0x90909090};
        glTexSubImage2Di(GL_TEXTURE_2D, 0, 0, 0, 4, 2, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, level0, 0);
        glTexSubImage2Di(GL_TEXTURE_2D, 1, 0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, new int[] {0, 0xC0FFEE11, 0x11EEFFC0}, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glActiveTexture(GL_TEXTURE2);
        int layers = glCreateTexture(GL_TEXTURE_2D_ARRAY);
        cleanup.push(() -> glDeleteTexture(layers));
        glBindTexture(GL_TEXTURE_2D_ARRAY, layers);
        glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, 2, 1, 3);
        assertEquals(3, glGetTexLevelParameteri(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH));
        glTexSubImage3Dub(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                new byte[] {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, (byte) 0x88}, 1);
        glTexSubImage3Di(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 1, 2, 1, 2, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8,
                new int[] {0, 0, 0xA1B2C3D4, 0xE5F60718, 0x293A4B5C, 0x6D7E8F90}, 2);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(GL_TEXTURE0);

        int[] samplers = {-1, -1, -1};
        glGenSamplers(1, samplers, 1);
        assertTrue(samplers[0] == -1 && samplers[2] == -1 && samplers[1] > 0, Arrays.toString(samplers));
        int sampler = samplers[1];
        cleanup.push(() -> glDeleteSamplers(1, new int[] {sampler}, 0));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        assertEquals(GL_CLAMP_TO_EDGE, glGetSamplerParameteri(sampler, GL_TEXTURE_WRAP_S));

        Sampled[] ownParameters = {
            new Sampled("nearest (1, 1)", 0.375f, 0.75f, 0, 0x30507080),
            new Sampled("nearest (2, 1)", 0.625f, 0.75f, 0, 0x50708060),
            new Sampled("nearest (3, 0)", 0.875f, 0.25f, 0, 0x30303030),
            new Sampled("minified without mipmaps: level 0 (0, 0)", 0.125f, 0.25f, 0.75f, 0x101010FF),
            new Sampled("repeated past the right edge: (1, 0)", 1.375f, 0.25f, 0, 0x20406080),
        };
        assertSampled(program, false, ownParameters);
        glBindSampler(1, sampler);
        glActiveTexture(GL_TEXTURE1);
        assertEquals(sampler, glGetInteger(GL_SAMPLER_BINDING));
        glActiveTexture(GL_TEXTURE0);
        assertNear(0x40607C88, sample(program, false, 0.5f, 0.5f, 0), "sampler: linear between (1, 0) and (2, 1)");
        assertSampled(program, false,
                new Sampled("sampler: the nearest level, 1: (0, 0)", 0.25f, 0.5f, 0.75f, 0xC0FFEE11),
                new Sampled("sampler: clamped past the right edge, level 1: (1, 0)", 1.25f, 0.5f, 0.75f, 0x11EEFFC0));
        glBindSampler(1, 0);
        assertSampled(program, false, ownParameters);
        assertSampled(program, true,
                new Sampled("layer 0 (0, 0)", 0.25f, 0.5f, 0, 0x11223344),
                new Sampled("layer 0 (1, 0)", 0.75f, 0.5f, 0, 0x55667788),
                new Sampled("layer 1 (0, 0)", 0.25f, 0.5f, 1, 0xA1B2C3D4),
                new Sampled("layer 1 (1, 0)", 0.75f, 0.5f, 1, 0xE5F60718),
                new Sampled("layer 2 (0, 0)", 0.25f, 0.5f, 2, 0x293A4B5C),
                new Sampled("layer 2 (1, 0)", 0.75f, 0.5f, 2, 0x6D7E8F90));
    }

    // ---- 5. occlusion and timer queries

    /** The samples of a 24x48 pixel rectangle, then of the 3x5 of it a scissor lets through. */
    @Test
    void occlusionQueriesCountTheSamplesThatPass() {
        int program = program(RECTANGLE, "#version 330\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n");
        vertexArray();
        int[] queries = {0, 0, 0, 0, 0};
        glGenQueries(4, queries, 1);
        cleanup.push(() -> glDeleteQueries(4, queries, 1));
        int whole = queries[1], scissored = queries[2], any = queries[3], none = queries[4];

        glBeginQuery(GL_SAMPLES_PASSED, whole);
        drawRectangle(program, -1, -1, -0.25f, 0.5f);
        int active = glGetQueryi(GL_SAMPLES_PASSED, GL_CURRENT_QUERY);
        glEndQuery(GL_SAMPLES_PASSED);
        glEnable(GL_SCISSOR_TEST);
        glScissor(10, 20, 3, 5);
        glBeginQuery(GL_SAMPLES_PASSED, scissored);
        drawRectangle(program, -1, -1, -0.25f, 0.5f);
        glEndQuery(GL_SAMPLES_PASSED);
        glScissor(40, 40, 0, 0);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, none);
        drawRectangle(program, -1, -1, 1, 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        glDisable(GL_SCISSOR_TEST);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, any);
        drawRectangle(program, 0.5f, 0.5f, 0.75f, 0.75f);
        glEndQuery(GL_ANY_SAMPLES_PASSED);

        long[] as64 = {-1, -1, -1};
        glGetQueryObjecti64v(whole, GL_QUERY_RESULT, as64, 1);
        int[] anyResults = {-1, -1, -1};
        glGetQueryObjectuiv(any, GL_QUERY_RESULT, anyResults, 1);
        glGetQueryObjectuiv(none, GL_QUERY_RESULT, anyResults, 2);
        assertAll(
                () -> assertEquals(24 * 48, glGetQueryObjectui(whole, GL_QUERY_RESULT)),
                () -> assertEquals(24 * 48, glGetQueryObjectui64(whole, GL_QUERY_RESULT)),
                () -> assertArrayEquals(new long[] {-1, 24 * 48, -1}, as64),
                () -> assertEquals(15, glGetQueryObjecti(scissored, GL_QUERY_RESULT)),
                () -> assertArrayEquals(new int[] {-1, GL_TRUE, GL_FALSE}, anyResults),
                () -> assertEquals(whole, active, "the query active while drawing"),
                () -> assertEquals(0, glGetQueryi(GL_SAMPLES_PASSED, GL_CURRENT_QUERY)));
    }

    /**
     * Timestamps around a timed draw: the first after the clock's first 4.3 seconds (so that a
     * value cut to 32 bits shows), in order, not past the clock read afterwards and within a
     * minute of it; the time the draw took is neither negative nor more than a minute.
     */
    @Test
    void timerQueriesGivePlausibleTimes() {
        int program = program(RECTANGLE, "#version 330\nout vec4 colour;\nvoid main() { colour = vec4(0.5); }\n");
        vertexArray();
        int start = glGenQuery(), elapsed = glGenQuery(), end = glGenQuery();
        cleanup.push(() -> {
            glDeleteQuery(start);
            glDeleteQuery(elapsed);
            glDeleteQuery(end);
        });
        assertTrue(glGetQueryi(GL_TIMESTAMP, GL_QUERY_COUNTER_BITS) >= 30, "timestamp bits");
        glQueryCounter(start, GL_TIMESTAMP);
        glBeginQuery(GL_TIME_ELAPSED, elapsed);
        for (int i = 0; i < 10; i++) drawRectangle(program, -1, -1, 1, 1);
        glEndQuery(GL_TIME_ELAPSED);
        glQueryCounter(end, GL_TIMESTAMP);
        glFinish();
        long now = glGetInteger64(GL_TIMESTAMP);
        assertEquals(GL_TRUE, glGetQueryObjecti(end, GL_QUERY_RESULT_AVAILABLE));
        long started = glGetQueryObjectui64(start, GL_QUERY_RESULT);
        long ended = glGetQueryObjectui64(end, GL_QUERY_RESULT);
        long took = glGetQueryObjectui64(elapsed, GL_QUERY_RESULT);
        long[] signed = {-1, -1, -1};
        glGetQueryObjecti64v(end, GL_QUERY_RESULT, signed, 1);
        long minute = 60_000_000_000L;
        assertAll(
                () -> assertTrue(started > 0xFFFF_FFFFL, "start " + started),
                () -> assertTrue(started <= ended, started + " after " + ended),
                () -> assertTrue(ended <= now && now - started < minute, "start " + started + ", end " + ended + ", now " + now),
                () -> assertTrue(took >= 0 && took < minute, "elapsed " + took),
                () -> assertArrayEquals(new long[] {-1, ended, -1}, signed));
    }

    // ---- 6. strings

    static final String NAMED_UNIFORMS_VERTEX = """
            #version 330
            uniform vec4 tintColour;
            uniform float weights[3];
            void main() { gl_Position = tintColour * (weights[0] + weights[1] + weights[2]); }
            """;

    static final String NAMED_UNIFORMS_FRAGMENT = """
            #version 330
            uniform int chosen;
            out vec4 colour;
            void main() { colour = vec4(float(chosen)); }
            """;

    /** Each active uniform's name, size and type, by three queries of the name. */
    @Test
    void activeUniformNamesComeBackAsStrings() {
        int program = program(NAMED_UNIFORMS_VERTEX, NAMED_UNIFORMS_FRAGMENT);
        int count = glGetProgrami(program, GL_ACTIVE_UNIFORMS);
        assertEquals(3, count);
        Map<String, String> uniforms = new HashMap<>();
        int[] size = {-2, -2, -2};
        int[] type = {-2, -2, -2, -2};
        for (int i = 0; i < count; i++) {
            String name = glGetActiveUniformString(program, i, 32, size, 1, type, 3);
            uniforms.put(name, size[1] + " " + hex(type[3]));
            assertEquals(name, glGetActiveUniformNameString(program, i, 32), "uniform " + i);
            assertEquals(name, glGetProgramResourceNameString(program, GL_UNIFORM, i, 32), "resource " + i);
        }
        assertEquals(Map.of("tintColour", 1 + " " + hex(GL_FLOAT_VEC4), "weights[0]", 3 + " " + hex(GL_FLOAT),
                            "chosen", 1 + " " + hex(GL_INT)),
                uniforms);
        assertArrayEquals(new int[] {-2, -2, -2}, new int[] {size[0], size[2], type[0]});

        int[] indices = {-4, -4, -4, -4, -4};
        glGetUniformIndices(program, new String[] {"chosen", "absent", "weights[0]", "tintColour"}, indices, 1);
        assertEquals(GL_INVALID_INDEX, indices[2]);
        assertArrayEquals(new String[] {"chosen", "weights[0]", "tintColour"},
                new String[] {glGetActiveUniformNameString(program, indices[1], 32),
                              glGetActiveUniformNameString(program, indices[3], 32),
                              glGetActiveUniformNameString(program, indices[4], 32)});
        assertEquals(-4, indices[0]);
        assertEquals(indices[1], glGetProgramResourceIndex(program, GL_UNIFORM, "chosen"));
        assertEquals("tint", glGetActiveUniformNameString(program, indices[4], 5), "cut to bufSize - 1 bytes");
        assertEquals("weig", glGetProgramResourceNameString(program, GL_UNIFORM, indices[3], 5), "cut to bufSize - 1 bytes");
    }

    /** The extensions one by one are those of the space-separated list, each once. */
    @Test
    void extensionsOneByOneMatchTheirCount() {
        int count = glGetInteger(GL_NUM_EXTENSIONS);
        assertTrue(count > 10, "extensions: " + count);
        List<String> named = new ArrayList<>();
        for (int i = 0; i < count; i++) named.add(glGetStringi(GL_EXTENSIONS, i));
        Set<String> listed = new HashSet<>(Arrays.asList(glGetString(GL_EXTENSIONS).trim().split(" +")));
        assertEquals(listed, new HashSet<>(named));
        assertEquals(count, new HashSet<>(named).size(), "each once");
        assertTrue(named.contains("GL_ARB_compute_shader"), named.toString());
        assertNull(glGetStringi(GL_EXTENSIONS, count));
        assertEquals(GL_INVALID_VALUE, glGetError());
    }

    /** The log of a link that fails, whole and cut, against the log GL gives directly. */
    @Test
    void aProgramInfoLogComesBackAsAString() {
        int program = newProgram();
        int vertex = shader(GL_VERTEX_SHADER, """
                #version 330
                vec4 undefinedHelper(float x);
                void main() { gl_Position = undefinedHelper(0.5); }
                """);
        glAttachShader(program, vertex);
        glDeleteShader(vertex);
        glLinkProgram(program);
        assertEquals(GL_FALSE, glGetProgrami(program, GL_LINK_STATUS));
        int length = glGetProgrami(program, GL_INFO_LOG_LENGTH);
        String direct = new String(GLFixture.infoLog(program), StandardCharsets.UTF_8);
        assertEquals(direct.length() + 1, length, direct);
        assertTrue(direct.contains("undefinedHelper"), direct);
        assertEquals(direct, glGetProgramInfoLogString(program, length));
        assertEquals(direct, glGetProgramInfoLogString(program, length + 40));
        assertEquals(direct.substring(0, 8), glGetProgramInfoLogString(program, 9));
        assertEquals("", glGetProgramInfoLogString(program, 0));
    }

    record Labelled(int identifier, int name, String label) {}

    /**
     * A label of its own on an object of each of six kinds, text beyond ASCII coming back as it
     * went in; a label cut by bufSize, and one taken away by a null label.
     */
    @Test
    void objectLabelsComeBackAsStrings() {
        int buffer = glCreateBuffer(), texture = glCreateTexture(GL_TEXTURE_2D), array = glCreateVertexArray();
        int sampler = glCreateSampler(), program = newProgram();
        cleanup.push(() -> {
            glDeleteBuffer(buffer);
            glDeleteTexture(texture);
            glDeleteVertexArray(array);
            glDeleteSamplers(1, new int[] {sampler}, 0);
        });
        List<Labelled> objects = List.of(
                new Labelled(GL_BUFFER, buffer, "vertices \u00e9t\u00e9"),
                new Labelled(GL_TEXTURE, texture, "texels \u2192 screen"),
                new Labelled(GL_VERTEX_ARRAY, array, "layout \u00a7 3"),
                new Labelled(GL_SAMPLER, sampler, "filter"),
                new Labelled(GL_PROGRAM, program, "\u03c0 program"),
                new Labelled(GL_FRAMEBUFFER, framebuffer, "target \u2713"));
        for (Labelled object : objects) glObjectLabel(object.identifier(), object.name(), object.label());
        List<String> labels = new ArrayList<>();
        for (Labelled object : objects) labels.add(glGetObjectLabelString(object.identifier(), object.name(), 64));
        assertEquals(objects.stream().map(Labelled::label).toList(), labels);
        assertEquals("vert", glGetObjectLabelString(GL_BUFFER, buffer, 5), "cut to bufSize - 1 bytes");
        glObjectLabel(GL_TEXTURE, texture, null);
        assertEquals("", glGetObjectLabelString(GL_TEXTURE, texture, 64), "label removed");
        assertEquals("filter", glGetObjectLabelString(GL_SAMPLER, sampler, 64));
    }

    // ---- 7. debug output

    record Message(int source, int type, int id, int severity, String text) {}

    /** Takes every message out of GL's log. */
    static void drainDebugLog() {
        while (glGetDebugMessageLog(16, 0, null, 0, null, 0, null, 0, null, 0, null, 0, null, 0) > 0) {}
    }

    /**
     * Messages inserted by the application arrive in the callback as they went in; one the
     * callback throws on goes no further than the callback; after the callback is taken away,
     * messages go to GL's log instead. An error raised by a call on a pinned array (1 KiB)
     * arrives before that call returns.
     */
    @Test
    void debugMessagesArriveInTheJavaCallback() {
        List<Message> received = new ArrayList<>();
        GLDebugMessageCallback callback = (source, type, id, severity, text) -> {
            received.add(new Message(source, type, id, severity, text));
            if (text.startsWith("throw")) throw new IllegalStateException("thrown by the callback");
        };
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        cleanup.push(() -> {
            glDebugMessageCallback(null);
            glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
            glDisable(GL_DEBUG_OUTPUT);
        });
        glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, null, 0, true);
        drainDebugLog();
        glDebugMessageCallback(callback);

        List<Message> inserted = List.of(
                new Message(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0x5EED, GL_DEBUG_SEVERITY_NOTIFICATION,
                        "Gr\u00fc\u00dfe \u2192 frame 7 \uD83D\uDE00"),
                new Message(GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_PORTABILITY, 0x7A51, GL_DEBUG_SEVERITY_MEDIUM, "throw once"),
                new Message(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PERFORMANCE, 42, GL_DEBUG_SEVERITY_LOW, "after the throw"));
        for (Message m : inserted) glDebugMessageInsert(m.source(), m.type(), m.id(), m.severity(), m.text());
        assertEquals(inserted, received);

        received.clear();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBufferSubDataub(GL_ARRAY_BUFFER, 0, 1024, new byte[1024], 0);
        assertEquals(1, received.size(), received.toString());
        Message error = received.get(0);
        assertEquals(List.of(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH),
                List.of(error.source(), error.type(), error.severity()), error.toString());
        assertTrue(error.text().contains("glBufferSubData"), error.text());
        assertEquals(GL_INVALID_OPERATION, glGetError());

        received.clear();
        glDebugMessageCallback(null);
        glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0x1D, GL_DEBUG_SEVERITY_HIGH, "into the log");
        assertEquals(List.of(), received);
        int[] source = sentinels(2), type = sentinels(3), id = sentinels(1), severity = sentinels(2), length = sentinels(2);
        byte[] log = new byte[64];
        assertEquals(1, glGetDebugMessageLog(1, 60, source, 1, type, 2, id, 0, severity, 1, length, 1, log, 4));
        assertArrayEquals(new int[] {GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0x1D, GL_DEBUG_SEVERITY_HIGH, 13},
                new int[] {source[1], type[2], id[0], severity[1], length[1]});
        assertEquals("into the log\0", new String(log, 4, 13, StandardCharsets.UTF_8));
    }

    // ---- 8. extension commands

    static final String MULTIPLIED = """
            #version 330
            #extension GL_KHR_blend_equation_advanced : require
            layout(blend_support_multiply) out;
            uniform vec4 paint;
            out vec4 colour;
            void main() { colour = paint; }
            """;

    /**
     * Advanced blending through extension commands: the equation set by glBlendEquationEXT, two
     * rectangles multiplied into the framebuffer, overlapping, with glBlendBarrierKHR between
     * them (which GL requires where they overlap); the overlap shows both products, each
     * rectangle alone its own.
     */
    @Test
    void anAdvancedBlendDrawsThroughItsExtensionCommand() {
        List<String> extensions = new ArrayList<>();
        for (int i = 0; i < glGetInteger(GL_NUM_EXTENSIONS); i++) extensions.add(glGetStringi(GL_EXTENSIONS, i));
        assertTrue(extensions.contains("GL_KHR_blend_equation_advanced"), extensions.toString());
        vertexArray();
        int program = program(RECTANGLE, MULTIPLIED);
        glClearColor(c(0x80), c(0x40), c(0xFF), 1f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        cleanup.push(() -> glDisable(GL_BLEND));
        glBlendEquationEXT(GL_MULTIPLY_KHR);
        cleanup.push(() -> glBlendEquation(GL_FUNC_ADD));
        glUniform4f(uniform(program, "paint"), c(0x80), 1f, c(0x80), 1f);
        drawRectangle(program, -1f, -1f, 0.5f, 0.5f);
        glBlendBarrierKHR();
        glUniform4f(uniform(program, "paint"), 1f, c(0x80), c(0x40), 1f);
        drawRectangle(program, -0.5f, -0.5f, 1f, 1f);
        int[] pixels = pixels();
        assertAll(
                () -> assertNear(0x404080FF, pixels[8 * SIZE + 8], "the first alone"),
                () -> assertNear(0x802040FF, pixels[56 * SIZE + 56], "the second alone"),
                () -> assertNear(0x402020FF, pixels[32 * SIZE + 32], "both"),
                () -> assertNear(0x8040FFFF, pixels[56 * SIZE + 8], "neither"));
    }
}
