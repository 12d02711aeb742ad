package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;
import static tavik.OpenGL.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.function.IntConsumer;
import java.util.function.LongToIntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Nested;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;
import tavik.OpenGL;

/**
 * Whole features driven through the natives and seen in what GL renders or holds afterwards:
 * GLSL and low-level programs with their parameters, buffer objects drawn from, framebuffer
 * objects rendered into and blitted, sync objects, multitexture, separate blending and 3D
 * textures. Every value handed to a native differs from its neighbours, so that an argument
 * dropped, swapped or read from the wrong element shows as a wrong colour or value.
 *
 * <p>Colours are written 0xRRGGBBAA, as {@link GLFixture#pixel} reads them; a float given to
 * GL is the byte value over 255, so that it lands on that byte. The layer's window has no
 * alpha: the tests whose colours carry alpha draw on an RGBA8 canvas of the window's size.
 */
class FeaturesTest extends OnLayerContext {
    static final int SIZE = LayerContext.SIZE;
    static final int BACKGROUND = 0x0A141EFF;
    static final String PASS_THROUGH = "void main() { gl_Position = gl_Vertex; }";
    static int canvas;

    @BeforeEach
    void startFrame() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, SIZE, SIZE);
        clear(BACKGROUND);
    }

    /** Binds the canvas in place of the window, cleared, for the rest of the test. */
    static void drawOnCanvas() {
        if (canvas == 0) canvas = GLFixture.canvas(SIZE, SIZE);
        else GLFixture.bindFramebuffer(canvas);
        clear(BACKGROUND);
    }

    /** Each test leaves GL without an error and with the state the next one starts from. */
    @AfterEach
    void endFrame() {
        int error = GLFixture.error();
        glUseProgram(0);
        glDisable(GL_VERTEX_PROGRAM_ARB);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisableClientState(GL_VERTEX_ARRAY);
        for (int unit = GL_TEXTURE2; unit >= GL_TEXTURE0; unit--) {
            glActiveTexture(unit);
            glClientActiveTexture(unit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_3D);
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindTexture(GL_TEXTURE_3D, 0);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
        }
        glMatrixMode(GL_MODELVIEW);
        glColor4f(1, 1, 1, 1);
        while (GLFixture.error() != GL_NO_ERROR) {}
        assertEquals(hex(GL_NO_ERROR), hex(error), "GL error left by the test");
    }

    // ---- colours and pixels

    /** A byte value as the float GL turns back into it. */
    static float c(int value) {
        return value / 255f;
    }

    static float[] c(int... values) {
        float[] result = new float[values.length];
        for (int i = 0; i < values.length; i++) result[i] = c(values[i]);
        return result;
    }

    static float channel(int rgba, int index) {
        return c((rgba >>> (24 - 8 * index)) & 0xFF);
    }

    static void color(int rgba) {
        glColor4f(channel(rgba, 0), channel(rgba, 1), channel(rgba, 2), channel(rgba, 3));
    }

    static void clear(int rgba) {
        glClearColor(channel(rgba, 0), channel(rgba, 1), channel(rgba, 2), channel(rgba, 3));
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    static String hex(int value) {
        return String.format("%08X", value);
    }

    static boolean near(int expected, int actual, int tolerance) {
        for (int shift = 0; shift < 32; shift += 8)
            if (Math.abs(((expected >>> shift) & 0xFF) - ((actual >>> shift) & 0xFF)) > tolerance) return false;
        return true;
    }

    static void assertColor(int expected, int actual, int tolerance, String what) {
        if (!near(expected, actual, tolerance)) fail(what + ": expected " + hex(expected) + " but was " + hex(actual));
    }

    static void assertPixel(int expected, int x, int y) {
        assertColor(expected, GLFixture.pixel(x, y), 1, "pixel (" + x + ", " + y + ")");
    }

    /** A quad in clip coordinates at depth z, drawn in immediate mode. */
    static void quad(float x0, float y0, float x1, float y1, float z) {
        glBegin(GL_QUADS);
        glVertex3f(x0, y0, z);
        glVertex3f(x1, y0, z);
        glVertex3f(x1, y1, z);
        glVertex3f(x0, y1, z);
        glEnd();
    }

    static void fillViewport() {
        quad(-1, -1, 1, 1, 0);
    }

    // ---- objects

    interface Generator {
        void generate(int n, int[] names, int offset);
    }

    /** One new name, generated into the middle of an array. */
    static int one(Generator generator) {
        int[] names = {-9, -9, -9};
        generator.generate(1, names, 1);
        assertEquals(-9, names[0]);
        assertEquals(-9, names[2]);
        assertNotEquals(0, names[1]);
        return names[1];
    }

    static void delete(Generator deleter, int name) {
        deleter.generate(1, new int[] {-9, name}, 1);
    }

    /** A new texture bound to target, sampled nearest, without mipmaps. */
    static int texture(int target) {
        int texture = one(OpenGL::glGenTextures);
        glBindTexture(target, texture);
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return texture;
    }

    static int[] filled(int count, int rgba) {
        int[] texels = new int[count];
        Arrays.fill(texels, rgba);
        return texels;
    }

    // ---- shaders and programs, made through the natives under test

    static int objectParameter(int object, int pname, boolean program) {
        int[] value = {-7, -7, -7};
        if (program) glGetProgramiv(object, pname, value, 1);
        else glGetShaderiv(object, pname, value, 1);
        assertEquals(-7, value[0]);
        assertEquals(-7, value[2]);
        return value[1];
    }

    static String log(int object) {
        return new String(GLFixture.infoLog(object), StandardCharsets.UTF_8);
    }

    static int compiled(int shader) {
        glCompileShader(shader);
        assertEquals(1, objectParameter(shader, GL_OBJECT_COMPILE_STATUS_ARB, false), () -> log(shader));
        return shader;
    }

    static int shader(int type, String source) {
        int shader = glCreateShader(type);
        glShaderSource(shader, source);
        return compiled(shader);
    }

    static int shader(int type, byte[] source) {
        int shader = glCreateShader(type);
        glShaderSourceRaw(shader, source);
        return compiled(shader);
    }

    /** The shaders linked into a program; they go with the program when it is deleted. */
    static int linked(int... shaders) {
        int program = glCreateProgram();
        for (int shader : shaders) {
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        assertEquals(1, objectParameter(program, GL_OBJECT_LINK_STATUS_ARB, true), () -> log(program));
        return program;
    }

    static int program(String fragment) {
        return linked(shader(GL_VERTEX_SHADER, PASS_THROUGH), shader(GL_FRAGMENT_SHADER, fragment));
    }

    // ---- GLSL programs

    /**
     * A uniform set through one native and shown by a fragment shader: the viewport is cut into
     * as many columns as there are expected colours, and {@code colour} (an expression of
     * {@code u} and the column {@code i}) paints each.
     */
    record Uniform(String setter, String declaration, String colour, IntConsumer set, int... expected) {
        String fragmentShader() {
            return declaration + "\nvoid main() {\n    int i = int(gl_FragCoord.x) * " + expected.length + " / " + SIZE
                    + ";\n    gl_FragColor = " + colour + ";\n}\n";
        }

        @Override
        public String toString() {
            return setter;
        }
    }

    /** The values from `offset` on, with 1 (0xFF in a colour) in the elements around them. */
    static float[] at(int offset, float... values) {
        float[] array = new float[offset + values.length + 1];
        Arrays.fill(array, 1f);
        System.arraycopy(values, 0, array, offset, values.length);
        return array;
    }

    static final float[] MAT2 = c(0x10, 0x30, 0x50, 0x70);
    static final float[] MAT3 = c(0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90);
    static final float[] MAT4 = c(0x08, 0x18, 0x28, 0x38, 0x48, 0x58, 0x68, 0x78,
                                  0x88, 0x98, 0xA8, 0xB8, 0xC8, 0xD8, 0xE8, 0xF8);

    static Stream<Uniform> uniforms() {
        return Stream.of(
                new Uniform("glUniform1f", "uniform float u;", "vec4(0.0, u, 0.0, 1.0)",
                        loc -> glUniform1f(loc, c(0x5A)), 0x005A00FF),
                new Uniform("glUniform1i", "uniform int u;", "vec4(0.0, 0.0, float(u) / 255.0, 1.0)",
                        loc -> glUniform1i(loc, 0xA5), 0x0000A5FF),
                new Uniform("glUniform2f", "uniform vec2 u;", "vec4(u, 0.0, 1.0)",
                        loc -> glUniform2f(loc, c(0x33), c(0x66)), 0x336600FF),
                new Uniform("glUniform3f", "uniform vec3 u;", "vec4(u, 1.0)",
                        loc -> glUniform3f(loc, c(0x33), c(0x66), c(0x99)), 0x336699FF),
                new Uniform("glUniform4f", "uniform vec4 u;", "u",
                        loc -> glUniform4f(loc, c(0x33), c(0x66), c(0x99), c(0xCC)), 0x336699CC),
                new Uniform("glUniform1fv", "uniform float u[3];", "vec4(u[0], u[1], u[2], 1.0)",
                        loc -> glUniform1fv(loc, 3, at(2, c(0x11, 0x22, 0x33)), 2), 0x112233FF),
                new Uniform("glUniform2fv", "uniform vec2 u[2];", "vec4(u[0], u[1])",
                        loc -> glUniform2fv(loc, 2, at(1, c(0x44, 0x55, 0x66, 0x77)), 1), 0x44556677),
                new Uniform("glUniform3fv", "uniform vec3 u[2];", "vec4(u[i], 1.0)",
                        loc -> glUniform3fv(loc, 2, at(3, c(0x18, 0x28, 0x38, 0x48, 0x58, 0x68)), 3),
                        0x182838FF, 0x485868FF),
                new Uniform("glUniform4fv", "uniform vec4 u[2];", "u[i]",
                        loc -> glUniform4fv(loc, 2, at(4, c(0x19, 0x29, 0x39, 0x49, 0x59, 0x69, 0x79, 0x89)), 4),
                        0x19293949, 0x59697989),
                // column i of the matrix as GL holds it: the array's columns, or its rows when transposed
                new Uniform("glUniformMatrix2fv", "uniform mat2 u;", "vec4(u[0], u[1])",
                        loc -> glUniformMatrix2fv(loc, 1, false, at(1, MAT2), 1), 0x10305070),
                new Uniform("glUniformMatrix2fv transposed", "uniform mat2 u;", "vec4(u[0], u[1])",
                        loc -> glUniformMatrix2fv(loc, 1, true, at(3, MAT2), 3), 0x10503070),
                new Uniform("glUniformMatrix3fv", "uniform mat3 u;", "vec4(u[i], 1.0)",
                        loc -> glUniformMatrix3fv(loc, 1, false, at(2, MAT3), 2), 0x102030FF, 0x405060FF, 0x708090FF),
                new Uniform("glUniformMatrix3fv transposed", "uniform mat3 u;", "vec4(u[i], 1.0)",
                        loc -> glUniformMatrix3fv(loc, 1, true, at(4, MAT3), 4), 0x104070FF, 0x205080FF, 0x306090FF),
                new Uniform("glUniformMatrix4fv", "uniform mat4 u;", "u[i]",
                        loc -> glUniformMatrix4fv(loc, 1, false, at(5, MAT4), 5),
                        0x08182838, 0x48586878, 0x8898A8B8, 0xC8D8E8F8),
                new Uniform("glUniformMatrix4fv transposed", "uniform mat4 u;", "u[i]",
                        loc -> glUniformMatrix4fv(loc, 1, true, at(1, MAT4), 1),
                        0x084888C8, 0x185898D8, 0x2868A8E8, 0x3878B8F8));
    }

    @Nested
    class GlslPrograms {
        @BeforeEach
        void onCanvas() {
            drawOnCanvas();
        }

        @ParameterizedTest(name = "{0}")
        @MethodSource("tavik.test.FeaturesTest#uniforms")
        void aUniformPaintsItsValuesIntoTheirChannels(Uniform uniform) {
            int program = program(uniform.fragmentShader());
            glUseProgram(program);
            int location = glGetUniformLocation(program, "u");
            assertTrue(location >= 0, "location of u");
            uniform.set().accept(location);
            fillViewport();
            glUseProgram(0);
            glDeleteProgram(program);
            int columns = uniform.expected().length;
            for (int i = 0; i < columns; i++) assertPixel(uniform.expected()[i], (2 * i + 1) * SIZE / (2 * columns), SIZE / 2);
        }

        /**
         * The vertex shader halves x and quarters y, the fragment shader paints a constant; one
         * of them comes from a String, the other from bytes. Both carry characters of two and
         * three UTF-8 bytes, so a length counted in chars would cut the text short.
         */
        @ParameterizedTest(name = "fragment shader from bytes: {0}")
        @ValueSource(booleans = {true, false})
        void shadersFromStringsAndFromBytesDraw(boolean fragmentFromBytes) {
            String vertex = "// \u00bd x, \u00bc y \u2192\nvoid main() { gl_Position = gl_Vertex * vec4(0.5, 0.25, 1.0, 1.0); }\n";
            String fragment = "// colour \u2211 \u00e9\nvoid main() { gl_FragColor = vec4(0.2, 0.4, 0.6, 0.8); }\n";
            byte[] vertexBytes = vertex.getBytes(StandardCharsets.UTF_8);
            byte[] fragmentBytes = fragment.getBytes(StandardCharsets.UTF_8);
            int vertexShader = fragmentFromBytes ? shader(GL_VERTEX_SHADER, vertex) : shader(GL_VERTEX_SHADER, vertexBytes);
            int fragmentShader = fragmentFromBytes ? shader(GL_FRAGMENT_SHADER, fragmentBytes) : shader(GL_FRAGMENT_SHADER, fragment);
            assertArrayEquals(vertexBytes, GLFixture.shaderSource(vertexShader));
            assertArrayEquals(fragmentBytes, GLFixture.shaderSource(fragmentShader));
            int program = linked(vertexShader, fragmentShader);
            glUseProgram(program);
            fillViewport();
            glUseProgram(0);
            glDeleteProgram(program);
            assertAll(
                    () -> assertPixel(0x336699CC, 17, 25),
                    () -> assertPixel(0x336699CC, 46, 38),
                    () -> assertPixel(BACKGROUND, 14, 32),
                    () -> assertPixel(BACKGROUND, 50, 32),
                    () -> assertPixel(BACKGROUND, 32, 22),
                    () -> assertPixel(BACKGROUND, 32, 41));
        }

        /**
         * A log read with maxLength m lands from the byte offset on: its first m - 1 bytes and
         * a 0, their count at the int offset, nothing else of either array touched.
         */
        static void assertLogLands(byte[] wholeLog, int maxLength, LogCall call) {
            int lengthOffset = 2, logOffset = 5;
            int[] count = {-1, -1, -1, -1};
            byte[] log = new byte[logOffset + maxLength + 4];
            Arrays.fill(log, (byte) 0x5A);
            call.read(maxLength, count, lengthOffset, log, logOffset);
            int written = Math.min(maxLength - 1, wholeLog.length);
            byte[] expected = new byte[log.length];
            Arrays.fill(expected, (byte) 0x5A);
            System.arraycopy(wholeLog, 0, expected, logOffset, written);
            expected[logOffset + written] = 0;
            assertArrayEquals(new int[] {-1, -1, written, -1}, count, "count, maxLength " + maxLength);
            assertArrayEquals(expected, log, "log, maxLength " + maxLength);
        }

        interface LogCall {
            void read(int maxLength, int[] length, int lengthOffset, byte[] infoLog, int infoLogOffset);
        }

        @Test
        void aCompileErrorIsReadThroughTheShaderQueries() {
            int shader = glCreateShader(GL_FRAGMENT_SHADER);
            glShaderSource(shader, "void main() { gl_FragColor = undeclaredColour; }");
            glCompileShader(shader);
            int status = objectParameter(shader, GL_OBJECT_COMPILE_STATUS_ARB, false);
            int length = objectParameter(shader, GL_OBJECT_INFO_LOG_LENGTH_ARB, false);
            byte[] wholeLog = GLFixture.infoLog(shader);
            LogCall call = (m, count, countOffset, log, logOffset) -> glGetShaderInfoLog(shader, m, count, countOffset, log, logOffset);
            try {
                assertEquals(0, status);
                assertEquals(wholeLog.length + 1, length);
                assertTrue(new String(wholeLog, StandardCharsets.UTF_8).contains("undeclaredColour"), log(shader));
                for (int maxLength : new int[] {length, length + 6, 12, 1}) assertLogLands(wholeLog, maxLength, call);
            } finally {
                glDeleteShader(shader);
            }
        }

        @Test
        void aFailedLinkIsReadThroughTheProgramQueries() {
            int program = glCreateProgram();
            for (int shader : new int[] {shader(GL_VERTEX_SHADER, PASS_THROUGH),
                    shader(GL_FRAGMENT_SHADER, "void helper();\nvoid main() { helper(); gl_FragColor = vec4(1.0); }")}) {
                glAttachShader(program, shader);
                glDeleteShader(shader);
            }
            glLinkProgram(program);
            int status = objectParameter(program, GL_OBJECT_LINK_STATUS_ARB, true);
            int length = objectParameter(program, GL_OBJECT_INFO_LOG_LENGTH_ARB, true);
            byte[] wholeLog = GLFixture.infoLog(program);
            LogCall call = (m, count, countOffset, log, logOffset) -> glGetProgramInfoLog(program, m, count, countOffset, log, logOffset);
            try {
                assertEquals(0, status);
                assertEquals(wholeLog.length + 1, length);
                assertTrue(new String(wholeLog, StandardCharsets.UTF_8).contains("helper"), log(program));
                for (int maxLength : new int[] {length, 9, 1}) assertLogLands(wholeLog, maxLength, call);
            } finally {
                glDeleteProgram(program);
            }
        }
    }

    // ---- low-level programs

    @Nested
    class ArbPrograms {
        @BeforeEach
        void onCanvas() {
            drawOnCanvas();
        }

        // the vertex program hands on local parameter 3 as the colour; the fragment program adds
        // its local parameter 2 to it. The comment's characters take two and three bytes.
        static final String VERTEX = "!!ARBvp1.0\n# colour \u2190 local 3, \u00e9\nMOV result.position, vertex.position;\n"
                + "MOV result.color, program.local[3];\nEND\n";
        static final byte[] FRAGMENT = "!!ARBfp1.0\nADD result.color, fragment.color, program.local[2];\nEND\n"
                .getBytes(StandardCharsets.US_ASCII);

        int programParameter(int target, int pname) {
            int[] value = {-4, -4, -4};
            glGetProgramivARB(target, pname, value, 2);
            assertEquals(-4, value[0]);
            assertEquals(-4, value[1]);
            return value[2];
        }

        @Test
        void vertexAndFragmentProgramsColourFromTheirLocalParameters() {
            int vertex = glGenProgramARB();
            int fragment = glGenProgramARB();
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertex);
            glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, VERTEX);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, fragment);
            glProgramRawARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, FRAGMENT);
            assertEquals(GL_NO_ERROR, GLFixture.error(), "loading the programs");

            glProgramLocalParameter4fARB(GL_VERTEX_PROGRAM_ARB, 3, c(0x30), c(0x05), c(0x60), c(0x0A));
            glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 2, at(3, c(0x03, 0x50, 0x06, 0xA0)), 3);
            glEnable(GL_VERTEX_PROGRAM_ARB);
            glEnable(GL_FRAGMENT_PROGRAM_ARB);
            quad(-1, -1, 0.5f, 0, 0);
            glDisable(GL_VERTEX_PROGRAM_ARB);
            glDisable(GL_FRAGMENT_PROGRAM_ARB);

            int[] vertexState = {
                programParameter(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB),
                programParameter(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB)};
            int[] fragmentState = {
                programParameter(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB),
                programParameter(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB)};
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, 0);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
            glDeleteProgramARB(vertex);
            glDeleteProgramARB(fragment);
            assertAll(
                    () -> assertPixel(0x335566AA, 8, 8),
                    () -> assertPixel(0x335566AA, 44, 28),
                    () -> assertPixel(BACKGROUND, 50, 8),
                    () -> assertPixel(BACKGROUND, 8, 36),
                    () -> assertArrayEquals(new int[] {VERTEX.getBytes(StandardCharsets.UTF_8).length, 1}, vertexState),
                    () -> assertArrayEquals(new int[] {FRAGMENT.length, 1}, fragmentState));
        }

        @Test
        void namesAreDistinctAndGoneWhenDeleted() {
            int first = glGenProgramARB();
            int second = glGenProgramARB();
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, first);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, second);
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, 0);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
            boolean bothExisted = GLFixture.isArbProgram(first) && GLFixture.isArbProgram(second);
            glDeleteProgramARB(first);
            boolean secondKept = GLFixture.isArbProgram(second);
            glDeleteProgramARB(second);
            assertAll(
                    () -> assertNotEquals(0, first),
                    () -> assertNotEquals(0, second),
                    () -> assertNotEquals(first, second),
                    () -> assertTrue(bothExisted, "bound once, both exist"),
                    () -> assertFalse(GLFixture.isArbProgram(first), "deleted"),
                    () -> assertTrue(secondKept, "the other one stays until deleted itself"),
                    () -> assertFalse(GLFixture.isArbProgram(second), "deleted"));
        }
    }

    // ---- buffer objects

    static byte[] floatBytes(int offset, float... values) {
        ByteBuffer buffer = ByteBuffer.allocate(offset + values.length * 4 + 3).order(ByteOrder.nativeOrder());
        for (int i = 0; i < buffer.capacity(); i++) buffer.put(i, (byte) 0x7F);
        buffer.position(offset);
        for (float value : values) buffer.putFloat(value);
        return buffer.array();
    }

    static byte[] sequence(int count, int first, int step) {
        byte[] bytes = new byte[count];
        for (int i = 0; i < count; i++) bytes[i] = (byte) (first + i * step);
        return bytes;
    }

    @Nested
    class BufferObjects {
        @Test
        void contentsComeFromTheArraysAndThroughTheMapping() {
            int[] names = {-9, -9, -9, -9};
            glGenBuffersARB(2, names, 1);
            assertAll(
                    () -> assertEquals(-9, names[0]),
                    () -> assertEquals(-9, names[3]),
                    () -> assertNotEquals(0, names[1]),
                    () -> assertNotEquals(0, names[2]),
                    () -> assertNotEquals(names[1], names[2]));
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, names[2]);
            byte[] data = sequence(40, 3, 7);
            glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 24, data, 5, GL_STREAM_DRAW_ARB);
            byte[] expected = Arrays.copyOfRange(data, 5, 29);
            int size = GLFixture.bufferSize(GL_ARRAY_BUFFER_ARB);
            byte[] afterData = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 24);

            byte[] patch = sequence(16, 0x80, 3);
            glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 6, 8, patch, 3);
            System.arraycopy(patch, 3, expected, 6, 8);
            byte[] afterSubData = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 24);

            long address = glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_READ_WRITE_ARB);
            assertNotEquals(0L, address, "mapped");
            byte[] mapped = GLFixture.getBytes(address, 24);
            byte[] written = {(byte) 0xE1, (byte) 0xE2, (byte) 0xE3, (byte) 0xE4};
            GLFixture.putBytes(address + 17, written);
            boolean unmapped = glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
            byte[] afterMapping = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 24);
            byte[] expectedAfterMapping = expected.clone();
            System.arraycopy(written, 0, expectedAfterMapping, 17, written.length);
            boolean unmappedTwice = glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
            int unmapTwiceError = GLFixture.error();

            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            glDeleteBuffersARB(2, names, 1);
            assertAll(
                    () -> assertEquals(24, size),
                    () -> assertArrayEquals(Arrays.copyOfRange(data, 5, 29), afterData, "from glBufferDataARBub"),
                    () -> assertArrayEquals(expected, afterSubData, "from glBufferSubDataARBub"),
                    () -> assertArrayEquals(expected, mapped, "read through the mapping"),
                    () -> assertTrue(unmapped, "unmapped"),
                    () -> assertArrayEquals(expectedAfterMapping, afterMapping, "written through the mapping"),
                    () -> assertFalse(unmappedTwice, "nothing left to unmap"),
                    () -> assertEquals(GL_INVALID_OPERATION, unmapTwiceError),
                    () -> assertFalse(GLFixture.isBuffer(names[1]) || GLFixture.isBuffer(names[2]), "deleted"));
        }

        @Test
        void aNullArrayAllocatesStorageOfTheSize() {
            int buffer = one(OpenGL::glGenBuffersARB);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
            glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 37, null, 0, GL_DYNAMIC_DRAW_ARB);
            int size = GLFixture.bufferSize(GL_ARRAY_BUFFER_ARB);
            byte[] tail = sequence(9, 0x41, 1);
            glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 30, 7, tail, 2);
            byte[] held = GLFixture.bufferBytes(GL_ARRAY_BUFFER_ARB, 37);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            delete(OpenGL::glDeleteBuffersARB, buffer);
            assertEquals(37, size);
            assertArrayEquals(Arrays.copyOfRange(tail, 2, 9), Arrays.copyOfRange(held, 30, 37));
        }

        /**
         * A quad drawn from the bound buffer, at offset 0, three times: as glBufferDataARBub put
         * it there, with its top edge moved by glBufferSubDataARBub, and moved whole through the
         * mapping.
         */
        @Test
        void drawsVerticesFromTheBoundBuffer() {
            int buffer = one(OpenGL::glGenBuffersARB);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
            glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 32, floatBytes(3, -0.5f, -1, 0.25f, -1, 0.25f, 0.5f, -0.5f, 0.5f), 3, GL_STATIC_DRAW_ARB);
            glVertexPointer(2, GL_FLOAT, 0, 0L);
            glEnableClientState(GL_VERTEX_ARRAY);
            color(0xC0FFEEFF);
            glDrawArrays(GL_QUADS, 0, 4);
            int[] fromData = {GLFixture.pixel(20, 2), GLFixture.pixel(36, 46), GLFixture.pixel(12, 20), GLFixture.pixel(42, 20), GLFixture.pixel(28, 50)};

            clear(BACKGROUND);
            glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 16, 16, floatBytes(5, 0.25f, -0.25f, -0.5f, -0.25f), 5);
            glDrawArrays(GL_QUADS, 0, 4);
            int[] fromSubData = {GLFixture.pixel(20, 2), GLFixture.pixel(36, 22), GLFixture.pixel(28, 26), GLFixture.pixel(28, 46)};

            clear(BACKGROUND);
            long address = glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB);
            assertNotEquals(0L, address, "mapped");
            GLFixture.putFloats(address, new float[] {0.5f, 0.5f, 1, 0.5f, 1, 1, 0.5f, 1});
            assertTrue(glUnmapBufferARB(GL_ARRAY_BUFFER_ARB), "unmapped");
            glDrawArrays(GL_QUADS, 0, 4);
            int[] fromMapping = {GLFixture.pixel(50, 50), GLFixture.pixel(62, 62), GLFixture.pixel(44, 50), GLFixture.pixel(50, 44), GLFixture.pixel(20, 20)};

            glDisableClientState(GL_VERTEX_ARRAY);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            delete(OpenGL::glDeleteBuffersARB, buffer);
            int q = 0xC0FFEEFF, b = BACKGROUND;
            assertAll(
                    () -> assertArrayEquals(hexes(q, q, b, b, b), hexes(fromData), "x -0.5..0.25, y -1..0.5"),
                    () -> assertArrayEquals(hexes(q, q, b, b), hexes(fromSubData), "y -1..-0.25"),
                    () -> assertArrayEquals(hexes(q, q, b, b, b), hexes(fromMapping), "x and y 0.5..1"));
        }
    }

    static String[] hexes(int... values) {
        return Arrays.stream(values).mapToObj(FeaturesTest::hex).toArray(String[]::new);
    }

    // ---- framebuffer objects

    static final int RED = 0xF01020FF, GREEN = 0x20E040FF, FBO_CLEAR = 0x3C3C50FF;

    static int framebuffer() {
        int framebuffer = one(OpenGL::glGenFramebuffersEXT);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        return framebuffer;
    }

    static void assertComplete() {
        assertEquals(hex(GL_FRAMEBUFFER_COMPLETE_EXT), hex(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT)));
    }

    @Nested
    class Framebuffers {
        /**
         * A 32x16 colour texture and depth renderbuffer: a near red quad on the lower left
         * quarter and a far green one over all of it leave red only where the depth test kept
         * it. The centre 16x12 is blitted, scaled twice, to (10, 20)-(42, 44) of the window.
         */
        @Test
        void rendersIntoATextureWithADepthRenderbufferAndBlitsToTheWindow() {
            int texture = texture(GL_TEXTURE_2D);
            GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 16, null);
            int renderbuffer = one(OpenGL::glGenRenderbuffersEXT);
            glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderbuffer);
            glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, 32, 16);
            int[] storage = {
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_INTERNAL_FORMAT_EXT),
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_WIDTH_EXT),
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_HEIGHT_EXT)};
            assertArrayEquals(new int[] {GL_DEPTH_COMPONENT24, 32, 16}, storage);
            int framebuffer = framebuffer();
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, renderbuffer);
            assertComplete();

            glViewport(0, 0, 32, 16);
            clear(FBO_CLEAR);
            glEnable(GL_DEPTH_TEST);
            color(RED);
            quad(-1, -1, 0, 0, -0.5f);
            color(GREEN);
            quad(-1, -1, 1, 1, 0.5f);
            glDisable(GL_DEPTH_TEST);
            assertAll("rendered into the texture",
                    () -> assertColor(RED, GLFixture.texel(GL_TEXTURE_2D, 0, 15, 7), 0, "lower left"),
                    () -> assertColor(GREEN, GLFixture.texel(GL_TEXTURE_2D, 0, 16, 7), 0, "lower right"),
                    () -> assertColor(GREEN, GLFixture.texel(GL_TEXTURE_2D, 0, 15, 8), 0, "upper left"),
                    () -> assertColor(GREEN, GLFixture.texel(GL_TEXTURE_2D, 0, 31, 15), 0, "upper right"));

            glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, framebuffer);
            glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
            glBlitFramebufferEXT(8, 2, 24, 14, 10, 20, 42, 44, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            assertAll("blitted to the window",
                    () -> assertPixel(RED, 10, 20),
                    () -> assertPixel(RED, 25, 31),
                    () -> assertPixel(GREEN, 26, 31),
                    () -> assertPixel(GREEN, 25, 32),
                    () -> assertPixel(GREEN, 41, 43),
                    () -> assertPixel(BACKGROUND, 9, 30),
                    () -> assertPixel(BACKGROUND, 42, 30),
                    () -> assertPixel(BACKGROUND, 30, 19),
                    () -> assertPixel(BACKGROUND, 30, 44));

            glBindTexture(GL_TEXTURE_2D, texture);
            glGenerateMipmapEXT(GL_TEXTURE_2D);
            int[] levelOne = {glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT)};
            int[] lastLevel = {glGetTexLevelParameteriv(GL_TEXTURE_2D, 5, GL_TEXTURE_WIDTH), glGetTexLevelParameteriv(GL_TEXTURE_2D, 5, GL_TEXTURE_HEIGHT)};
            int lowerLeft = GLFixture.texel(GL_TEXTURE_2D, 1, 3, 2), upperRight = GLFixture.texel(GL_TEXTURE_2D, 1, 12, 6);

            delete(OpenGL::glDeleteFramebuffersEXT, framebuffer);
            delete(OpenGL::glDeleteRenderbuffersEXT, renderbuffer);
            delete(OpenGL::glDeleteTextures, texture);
            assertAll("mipmaps generated",
                    () -> assertArrayEquals(new int[] {16, 8}, levelOne),
                    () -> assertArrayEquals(new int[] {1, 1}, lastLevel),
                    () -> assertColor(RED, lowerLeft, 1, "level 1 lower left"),
                    () -> assertColor(GREEN, upperRight, 1, "level 1 upper right"),
                    () -> assertFalse(GLFixture.isFramebuffer(framebuffer), "framebuffer deleted"),
                    () -> assertFalse(GLFixture.isRenderbuffer(renderbuffer), "renderbuffer deleted"));
        }

        /**
         * A triangle over the lower left half of a 4-sample renderbuffer, resolved by a blit to
         * (20, 30) of the window: inside and outside keep their colours, and the pixels its
         * diagonal crosses take colours between the two, as only several samples give them.
         */
        @Test
        void aMultisampleRenderbufferIsResolvedByABlit() {
            int renderbuffer = one(OpenGL::glGenRenderbuffersEXT);
            glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderbuffer);
            glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, 4, GL_RGBA8, 32, 16);
            int[] storage = {
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_SAMPLES_EXT),
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_INTERNAL_FORMAT_EXT),
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_WIDTH_EXT),
                GLFixture.renderbufferParameter(GL_RENDERBUFFER_HEIGHT_EXT)};
            assertArrayEquals(new int[] {4, GL_RGBA8, 32, 16}, storage);
            int framebuffer = framebuffer();
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, renderbuffer);
            assertComplete();
            glViewport(0, 0, 32, 16);
            clear(FBO_CLEAR);
            color(0xFFFFFFFF);
            glBegin(GL_TRIANGLES);
            glVertex2f(-1, -1);
            glVertex2f(1, -1);
            glVertex2f(-1, 1);
            glEnd();

            glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, framebuffer);
            glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
            glBlitFramebufferEXT(0, 0, 32, 16, 20, 30, 52, 46, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            int between = 0;
            for (int y = 30; y < 46; y++)
                for (int x = 20; x < 52; x++) {
                    int pixel = GLFixture.pixel(x, y);
                    if (!near(pixel, 0xFFFFFFFF, 1) && !near(pixel, FBO_CLEAR, 1)) between++;
                }
            int edgePixels = between;
            delete(OpenGL::glDeleteFramebuffersEXT, framebuffer);
            delete(OpenGL::glDeleteRenderbuffersEXT, renderbuffer);
            assertAll(
                    () -> assertPixel(0xFFFFFFFF, 21, 31),
                    () -> assertPixel(FBO_CLEAR, 50, 44),
                    () -> assertPixel(BACKGROUND, 19, 31),
                    () -> assertPixel(BACKGROUND, 21, 29),
                    () -> assertPixel(BACKGROUND, 52, 44),
                    () -> assertPixel(BACKGROUND, 50, 46),
                    () -> assertTrue(edgePixels >= 16, edgePixels + " pixels between the colours"));
        }

        /** Layer 2 of level 1 of an 8x8x8 texture as the colour attachment: a clear fills it alone. */
        @Test
        void aLayerOfA3DTextureIsAnAttachment() {
            int levelZero = 0x224466FF, levelOne = 0x8899AABB, cleared = 0x13579BDF;
            int texture = texture(GL_TEXTURE_3D);
            GLFixture.texImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 8, 8, 8, filled(8 * 8 * 8, levelZero));
            GLFixture.texImage3D(GL_TEXTURE_3D, 1, GL_RGBA8, 4, 4, 4, filled(4 * 4 * 4, levelOne));
            glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, 1);   // levels 0 and 1 make it complete
            int framebuffer = framebuffer();
            glFramebufferTexture3DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_3D, texture, 1, 2);
            assertComplete();
            glViewport(0, 0, 4, 4);
            clear(cleared);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            delete(OpenGL::glDeleteFramebuffersEXT, framebuffer);

            glBindTexture(GL_TEXTURE_3D, texture);
            StringBuilder wrong = new StringBuilder();
            for (int level = 0; level <= 1; level++) {
                int size = 8 >> level;
                for (int z = 0; z < size; z++)
                    for (int y = 0; y < size; y++)
                        for (int x = 0; x < size; x++) {
                            int expected = level == 0 ? levelZero : z == 2 ? cleared : levelOne;
                            int texel = GLFixture.texel3D(GL_TEXTURE_3D, level, x, y, z);
                            if (!near(expected, texel, 1))
                                wrong.append(String.format(" level %d (%d, %d, %d) %s;", level, x, y, z, hex(texel)));
                        }
            }
            delete(OpenGL::glDeleteTextures, texture);
            assertEquals("", wrong.toString());
        }

        /**
         * Level 1 of two textures as the colour attachments, the draw buffers given in reverse
         * from the middle of the array: gl_FragData[0] lands in attachment 1 and gl_FragData[1]
         * in attachment 0, and level 0 keeps its colour.
         */
        @Test
        void drawBuffersRouteFragDataToTheirAttachments() {
            int[] textures = new int[2];
            for (int i = 0; i < 2; i++) {
                textures[i] = texture(GL_TEXTURE_2D);
                GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, filled(256, 0x01010101));
                GLFixture.texImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 8, 8, filled(64, 0x02020202));
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
            }
            int framebuffer = framebuffer();
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, textures[0], 1);
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT1_EXT, GL_TEXTURE_2D, textures[1], 1);
            glDrawBuffersARB(2, new int[] {GL_COLOR_ATTACHMENT0_EXT, GL_COLOR_ATTACHMENT1_EXT, GL_COLOR_ATTACHMENT0_EXT}, 1);
            assertComplete();
            int program = program("void main() {\n    gl_FragData[0] = vec4(0.2, 0.4, 0.6, 0.8);\n"
                    + "    gl_FragData[1] = vec4(0.8, 0.6, 0.4, 0.2);\n}\n");
            glViewport(0, 0, 8, 8);
            glUseProgram(program);
            fillViewport();
            glUseProgram(0);
            glDeleteProgram(program);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            delete(OpenGL::glDeleteFramebuffersEXT, framebuffer);
            int[] held = new int[4];
            for (int i = 0; i < 2; i++) {
                glBindTexture(GL_TEXTURE_2D, textures[i]);
                held[2 * i] = GLFixture.texel(GL_TEXTURE_2D, 1, 5, 3);
                held[2 * i + 1] = GLFixture.texel(GL_TEXTURE_2D, 0, 10, 6);
            }
            glDeleteTextures(2, textures, 0);
            assertAll(
                    () -> assertColor(0xCC996633, held[0], 1, "attachment 0, from gl_FragData[1]"),
                    () -> assertColor(0x336699CC, held[2], 1, "attachment 1, from gl_FragData[0]"),
                    () -> assertColor(0x01010101, held[1], 0, "level 0 of attachment 0"),
                    () -> assertColor(0x01010101, held[3], 0, "level 0 of attachment 1"));
        }

        /**
         * The window painted so that pixel (x, y) is (x, y, 0x40, 0xFF); a 7x4 rectangle from
         * (5, 6) copied to (3, 2) of layer 1 of level 1 of a 3D texture, whose other texels keep
         * the colour they were given.
         */
        @Test
        void copyTexSubImage3DCopiesTheReadBufferIntoALayer() {
            int program = program("void main() { gl_FragColor = vec4(floor(gl_FragCoord.xy) / 255.0, 64.0 / 255.0, 1.0); }");
            glUseProgram(program);
            fillViewport();
            glUseProgram(0);
            glDeleteProgram(program);
            int given = 0xEEDDCCBB;
            int texture = texture(GL_TEXTURE_3D);
            GLFixture.texImage3D(GL_TEXTURE_3D, 1, GL_RGBA8, 16, 8, 4, filled(16 * 8 * 4, given));
            glCopyTexSubImage3D(GL_TEXTURE_3D, 1, 3, 2, 1, 5, 6, 7, 4);
            StringBuilder wrong = new StringBuilder();
            for (int z = 0; z < 4; z++)
                for (int y = 0; y < 8; y++)
                    for (int x = 0; x < 16; x++) {
                        boolean copied = z == 1 && x >= 3 && x < 10 && y >= 2 && y < 6;
                        int expected = copied ? (x - 3 + 5) << 24 | (y - 2 + 6) << 16 | 0x40FF : given;
                        int texel = GLFixture.texel3D(GL_TEXTURE_3D, 1, x, y, z);
                        if (texel != expected) wrong.append(String.format(" (%d, %d, %d) %s;", x, y, z, hex(texel)));
                    }
            delete(OpenGL::glDeleteTextures, texture);
            assertEquals("", wrong.toString());
        }
    }

    // ---- sync objects

    record Wait(String name, LongToIntFunction waitOn, int result, int error) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Wait waitSync(String name, int flags, int timeout, int error) {
        return new Wait(name, sync -> {
            glWaitSync(sync, flags, timeout);
            return 0;
        }, 0, error);
    }

    /** A wait of glWaitSync's form with GL's 64-bit timeout. */
    static Wait waitSync64(String name, int flags, long timeout, int error) {
        return new Wait(name, sync -> {
            glWaitSync(sync, flags, timeout);
            return 0;
        }, 0, error);
    }

    static Stream<Wait> waits() {
        int flush = GL_SYNC_FLUSH_COMMANDS_BIT;
        return Stream.of(
                new Wait("glClientWaitSync(0, 0)", sync -> glClientWaitSync(sync, 0, 0), GL_ALREADY_SIGNALED, GL_NO_ERROR),
                new Wait("glClientWaitSync(0, 1000000)", sync -> glClientWaitSync(sync, 0, 1000000), GL_ALREADY_SIGNALED, GL_NO_ERROR),
                new Wait("glClientWaitSync(flush, 0)", sync -> glClientWaitSync(sync, flush, 0), GL_ALREADY_SIGNALED, GL_NO_ERROR),
                new Wait("glClientWaitSync(flush, 1000000)", sync -> glClientWaitSync(sync, flush, 1000000), GL_ALREADY_SIGNALED, GL_NO_ERROR),
                new Wait("glClientWaitSync(2, 0)", sync -> glClientWaitSync(sync, 2, 0), GL_WAIT_FAILED, GL_INVALID_VALUE),
                waitSync("glWaitSync(0, -1)", 0, -1, GL_NO_ERROR),
                waitSync("glWaitSync(0, 1000000)", 0, 1000000, GL_INVALID_VALUE),
                waitSync("glWaitSync(flush, -1)", flush, -1, GL_INVALID_VALUE),
                // GL's 64-bit timeouts: 3 s, past any int, on a completed fence returns at once.
                new Wait("glClientWaitSync(flush, 3000000000L)", sync -> glClientWaitSync(sync, flush, 3_000_000_000L),
                         GL_ALREADY_SIGNALED, GL_NO_ERROR),
                new Wait("glClientWaitSync(3, 3000000000L)", sync -> glClientWaitSync(sync, 3, 3_000_000_000L),
                         GL_WAIT_FAILED, GL_INVALID_VALUE),
                waitSync64("glWaitSync(0, GL_TIMEOUT_IGNORED)", 0, GL_TIMEOUT_IGNORED, GL_NO_ERROR),
                // The low 32 bits of GL_TIMEOUT_IGNORED alone are a finite timeout.
                waitSync64("glWaitSync(0, 0xFFFFFFFFL)", 0, 0xFFFF_FFFFL, GL_INVALID_VALUE),
                waitSync64("glWaitSync(flush, GL_TIMEOUT_IGNORED)", flush, GL_TIMEOUT_IGNORED, GL_INVALID_VALUE));
    }

    @Nested
    class Syncs {
        @Test
        void aFenceIsASyncUntilDeleted() {
            long sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            boolean before = glIsSync(sync), beforeDirect = GLFixture.isSync(sync);
            glDeleteSync(sync);
            long refused = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 1);
            int refusedError = GLFixture.error();
            assertAll(
                    () -> assertNotEquals(0L, sync),
                    () -> assertTrue(before, "glIsSync before glDeleteSync"),
                    () -> assertTrue(beforeDirect, "a sync for GL"),
                    () -> assertFalse(glIsSync(sync), "glIsSync after glDeleteSync"),
                    () -> assertFalse(GLFixture.isSync(sync), "deleted for GL"),
                    () -> assertFalse(glIsSync(0), "glIsSync(0)"),
                    () -> assertEquals(0L, refused, "flags 1"),
                    () -> assertEquals(GL_INVALID_VALUE, refusedError));
        }

        /** Each form of wait on a fence whose commands have completed, and the forms GL refuses. */
        @ParameterizedTest(name = "{0}")
        @MethodSource("tavik.test.FeaturesTest#waits")
        void aCompletedFenceIsWaitedOn(Wait wait) {
            fillViewport();
            long sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            glFinish();
            long start = System.nanoTime();
            int result = wait.waitOn().applyAsInt(sync);
            long waited = System.nanoTime() - start;
            int error = GLFixture.error();
            glDeleteSync(sync);
            assertEquals(hex(wait.result()), hex(result), "result");
            assertEquals(hex(wait.error()), hex(error), "error");
            assertTrue(waited < 1_000_000_000L, "waited " + waited + " ns on a completed fence");
        }

        /** A fence behind a draw that takes longer than 1 ms. */
        long fenceBehindALongDraw() {
            int program = program("uniform int n;\nvoid main() {\n    float a = gl_FragCoord.x;\n"
                    + "    for (int k = 0; k < n; k++) a = fract(a * 1.37 + sin(a + float(k)));\n"
                    + "    gl_FragColor = vec4(a);\n}\n");
            glUseProgram(program);
            glUniform1i(glGetUniformLocation(program, "n"), 1000);
            for (int i = 0; i < 4; i++) fillViewport();
            glUseProgram(0);
            glDeleteProgram(program);
            return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        }

        /**
         * A fence behind a long draw: a wait of 1 ms that expires has lasted 1 ms (the timeout
         * reached GL), and a flushing wait of 2^31 - 1 ns sees the commands complete.
         */
        @Test
        void aWaitLastsUntilItsTimeoutOrTheFence() {
            long sync = fenceBehindALongDraw();
            long start = System.nanoTime();
            int shortWait = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000);
            long waited = System.nanoTime() - start;
            int longWait = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, Integer.MAX_VALUE);
            glDeleteSync(sync);
            assertEquals(hex(GL_TIMEOUT_EXPIRED), hex(shortWait), "the draw takes longer than 1 ms");
            assertTrue(waited >= 1000000, "waited " + waited + " ns");
            assertEquals(hex(GL_CONDITION_SATISFIED), hex(longWait));
        }

        /**
         * GL's 64-bit timeout reaches GL whole: 2^32 ns + 1 ms sees the long draw complete, where
         * its low 32 bits alone would expire after 1 ms.
         */
        @Test
        void aTimeoutPastThirtyTwoBitsIsWaitedOut() {
            long sync = fenceBehindALongDraw();
            int waited = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, (1L << 32) + 1_000_000);
            glDeleteSync(sync);
            assertEquals(hex(GL_CONDITION_SATISFIED), hex(waited));
        }
    }

    // ---- multitexture and blending

    /**
     * Three units, each adding one channel: unit 0 replaces with the red of a 2x2 texture, unit
     * 1 adds the green of a 4x4 one, unit 2 adds the blue of a 4x4x4 one. The texture matrices
     * of units 1 and 2 take integer coordinates to texel centres: (1, 2) to texel (1, 2).
     */
    static int[] bindUnitTextures() {
        glActiveTexture(GL_TEXTURE0);
        int red = texture(GL_TEXTURE_2D);
        GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, new int[] {0x100000FF, 0x200000FF, 0x300000FF, 0x400000FF});
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);

        glActiveTexture(GL_TEXTURE1);
        int green = texture(GL_TEXTURE_2D);
        int[] greens = new int[16];
        for (int i = 0; i < 16; i++) greens[i] = (16 * i) << 16 | 0xFF;   // texel (x, y) is i = x + 4y
        GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, greens);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        glEnable(GL_TEXTURE_2D);
        glMatrixMode(GL_TEXTURE);
        glTranslatef(0.125f, 0.125f, 0);
        glScalef(0.25f, 0.25f, 1);

        glActiveTexture(GL_TEXTURE2);
        int blue = texture(GL_TEXTURE_3D);
        int[] blues = new int[64];
        for (int i = 0; i < 64; i++) blues[i] = (4 * i) << 8 | 0xFF;   // texel (x, y, z) is i = x + 4y + 16z
        GLFixture.texImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 4, 4, 4, blues);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        glEnable(GL_TEXTURE_3D);
        glTranslatef(0.125f, 0.125f, 0.125f);
        glScalef(0.25f, 0.25f, 0.25f);
        glMatrixMode(GL_MODELVIEW);
        glActiveTexture(GL_TEXTURE0);
        return new int[] {red, green, blue};
    }

    @Nested
    class TexturingAndBlending {
        @BeforeEach
        void onCanvas() {
            drawOnCanvas();
        }

        @Test
        void eachUnitSamplesItsTextureAtItsCoordinates() {
            int[] textures = bindUnitTextures();
            glMultiTexCoord2f(GL_TEXTURE0, 0.75f, 0.25f);   // texel (1, 0)
            glMultiTexCoord2i(GL_TEXTURE1, 1, 2);           // texel (1, 2)
            glMultiTexCoord3i(GL_TEXTURE2, 1, 2, 3);        // texel (1, 2, 3)
            quad(-0.5f, -0.5f, 0.5f, 0.5f, 0);
            glDeleteTextures(3, textures, 0);
            assertPixel(0x2090E4FF, 32, 32);
            assertPixel(BACKGROUND, 8, 8);
        }

        /** Unit 1's coordinates come from an array set while it is the client-active unit. */
        @Test
        void theClientActiveUnitTakesTheCoordinateArray() {
            int[] textures = bindUnitTextures();
            glActiveTexture(GL_TEXTURE2);
            glDisable(GL_TEXTURE_3D);
            long vertices = GLFixture.allocate(8 * 4);
            long coordinates = GLFixture.allocate(8 * 4);
            GLFixture.putFloats(vertices, new float[] {-1, -1, 0, -1, 0, 0, -1, 0});
            GLFixture.putFloats(coordinates, new float[] {3, 2, 3, 2, 3, 2, 3, 2});   // texel (3, 2)
            glMultiTexCoord2f(GL_TEXTURE0, 0.25f, 0.75f);                          // texel (0, 1)
            glMultiTexCoord2f(GL_TEXTURE1, 1, 3);                                   // texel (1, 3) if the array is not used
            glVertexPointer(2, GL_FLOAT, 0, vertices);
            glEnableClientState(GL_VERTEX_ARRAY);
            glClientActiveTexture(GL_TEXTURE1);
            glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            int clientActive = GLFixture.integer(GL_CLIENT_ACTIVE_TEXTURE);
            glDrawArrays(GL_QUADS, 0, 4);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glClientActiveTexture(GL_TEXTURE0);
            glDisableClientState(GL_VERTEX_ARRAY);
            GLFixture.free(vertices);
            GLFixture.free(coordinates);
            glDeleteTextures(3, textures, 0);
            assertEquals(hex(GL_TEXTURE1), hex(clientActive));
            assertPixel(0x30B000FF, 16, 16);
            assertPixel(BACKGROUND, 48, 48);
        }

        /**
         * RGB = source x constant colour + destination x (1 - source alpha), alpha = source alpha
         * x constant alpha + destination alpha: each factor and each constant component shows
         * in its own channel.
         */
        @Test
        void separateFactorsBlendWithTheConstantColour() {
            clear(0x33669933);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_CONSTANT_COLOR, GL_ONE);
            glBlendColor(0.5f, 0.25f, 0.75f, 0.5f);
            color(0x66CCFF99);
            quad(-1, -1, 0, 1, 0);
            glDisable(GL_BLEND);
            // red 0.4 x 0.5 + 0.2 x 0.4, green 0.8 x 0.25 + 0.4 x 0.4, blue 1 x 0.75 + 0.6 x 0.4,
            // alpha 0.6 x 0.5 + 0.2
            assertColor(0x475CFC80, GLFixture.pixel(16, 32), 2, "blended");
            assertPixel(0x33669933, 48, 32);
        }
    }
}
