package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.lang.reflect.Array;
import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.TreeSet;
import java.util.function.BiFunction;
import java.util.function.Consumer;
import java.util.function.Function;
import java.util.function.IntFunction;
import java.util.function.IntUnaryOperator;
import java.util.function.Supplier;
import java.util.function.UnaryOperator;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import org.junit.jupiter.api.function.Executable;
import tavik.OpenGL;

/**
 * The generated natives check each array against what GL touches, for every kind of extent a
 * command's array can have: a constant, an expression of the other arguments, the values of a
 * pname, the bytes of an image under the pixel-storage state, untyped bytes, compressed data,
 * and the arrays of a native with several (checked together before any is held). For each
 * array: the exact extent goes to GL (what GL did with it shows in GL's state or in the
 * array), one element short, a negative offset and null throw and leave everything as it was,
 * or null is accepted where the form accepts it.
 */
class CommandChecksTest extends OnLayerContext {
    static final int SENTINEL = 0x5A5A5A5A;
    static final int SIZE = LayerContext.SIZE;

    // ---- objects the commands act on, made once on the context

    static int program;
    static int[] u4 = new int[3];    // locations of ivec4 u4[3]
    static int[] m34 = new int[2];   // mat3x4 m34[2]
    static int[] d44 = new int[3];   // dmat4 d44[3]
    static int v3;                   // vec3 v3
    static int shiftIndex;           // the active uniform vec2 shift[3]
    static int feedbackProgram;
    static int sourceShader;
    static final String SOURCE = "abcdefghij";
    static int paramTexture;
    static int volume;
    static int picture;
    static int compressed;
    static int sampler;
    static int dataBuffer;
    static int pointBuffer;
    static int canvas;
    static int[] feedbackBuffers = new int[4];
    static int[] queries = new int[4];
    static long sync;
    static int listBase;
    static final float[][] LIST_STEPS = {{1, 0, 0}, {0, 10, 0}, {0, 0, 100}};
    static final int[] LIST_PATTERN = {2, 0, 1, 1, 0, 2, 2, 1};

    static int shader(int type, String source) {
        int shader = OpenGL.glCreateShader(type);
        OpenGL.glShaderSource(shader, source);
        OpenGL.glCompileShader(shader);
        int[] compiled = new int[1];
        OpenGL.glGetShaderiv(shader, GL_COMPILE_STATUS, compiled, 0);
        assertEquals(1, compiled[0], () -> new String(GLFixture.infoLog(shader), StandardCharsets.UTF_8));
        return shader;
    }

    static int link(int... shaders) {
        int program = OpenGL.glCreateProgram();
        for (int shader : shaders) OpenGL.glAttachShader(program, shader);
        OpenGL.glLinkProgram(program);
        return program;
    }

    static void assertLinked(int program) {
        int[] linked = new int[1];
        OpenGL.glGetProgramiv(program, GL_LINK_STATUS, linked, 0);
        assertEquals(1, linked[0], () -> new String(GLFixture.infoLog(program), StandardCharsets.UTF_8));
    }

    @BeforeAll
    static void makeObjects() {
        program = link(shader(GL_VERTEX_SHADER, String.join("\n",
                        "#version 400",
                        "uniform ivec4 u4[3];",
                        "uniform mat3x4 m34[2];",
                        "uniform dmat4 d44[3];",
                        "uniform vec3 v3;",
                        "uniform vec2 shift[3];",
                        "void main() {",
                        "    dvec4 d = d44[0] * dvec4(1.0) + d44[1] * dvec4(2.0) + d44[2] * dvec4(3.0);",
                        "    gl_Position = vec4(u4[0] + u4[1] + u4[2]) + m34[0] * vec3(1.0) + m34[1] * vec3(2.0)",
                        "        + vec4(d) + vec4(v3, 0.0) + vec4(shift[0] + shift[1] + shift[2], 0.0, 0.0);",
                        "}", "")),
                shader(GL_FRAGMENT_SHADER, "#version 400\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n"));
        assertLinked(program);
        for (int k = 0; k < 3; k++) {
            u4[k] = OpenGL.glGetUniformLocation(program, "u4[" + k + "]");
            d44[k] = OpenGL.glGetUniformLocation(program, "d44[" + k + "]");
        }
        for (int k = 0; k < 2; k++) m34[k] = OpenGL.glGetUniformLocation(program, "m34[" + k + "]");
        v3 = OpenGL.glGetUniformLocation(program, "v3");
        shiftIndex = OpenGL.glGetProgramResourceIndex(program, GL_UNIFORM, "shift");

        feedbackProgram = link(shader(GL_VERTEX_SHADER, String.join("\n",
                "#version 400",
                "out float first;",
                "out float second;",
                "out float third;",
                "void main() { first = 1.0; second = 2.0; third = 3.0; gl_Position = vec4(0.0); }", "")));
        sourceShader = OpenGL.glCreateShader(GL_VERTEX_SHADER);
        OpenGL.glShaderSource(sourceShader, SOURCE);

        paramTexture = OpenGL.glGenTexture();
        volume = OpenGL.glGenTexture();
        picture = OpenGL.glGenTexture();
        compressed = OpenGL.glGenTexture();
        sampler = OpenGL.glCreateSampler();
        dataBuffer = OpenGL.glGenBuffer();
        for (int i = 0; i < feedbackBuffers.length; i++) {
            feedbackBuffers[i] = OpenGL.glCreateBuffer();
            OpenGL.glNamedBufferDataub(feedbackBuffers[i], 256, null, 0, GL_STATIC_DRAW);
        }
        // a point at the centre of each pixel of the bottom row of the canvas
        float[] points = new float[2 * SIZE];
        for (int i = 0; i < SIZE; i++) {
            points[2 * i] = (i + 0.5f) / (SIZE / 2f) - 1;
            points[2 * i + 1] = 0.5f / (SIZE / 2f) - 1;
        }
        pointBuffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, pointBuffer);
        OpenGL.glBufferDataf(GL_ARRAY_BUFFER, 4L * points.length, points, 0, GL_STATIC_DRAW);
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, 0);
        canvas = GLFixture.canvas(SIZE, SIZE);
        GLFixture.bindFramebuffer(0);

        sync = OpenGL.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        listBase = OpenGL.glGenLists(3);
        for (int k = 0; k < 3; k++) {
            OpenGL.glNewList(listBase + k, GL_COMPILE);
            OpenGL.glTranslatef(LIST_STEPS[k][0], LIST_STEPS[k][1], LIST_STEPS[k][2]);
            OpenGL.glEndList();
        }
        assertEquals(GL_NO_ERROR, GLFixture.error());
    }

    /** Puts back every piece of state a command of the table changes. */
    static void restoreDefaults() {
        OpenGL.glUseProgram(0);
        GLFixture.bindFramebuffer(0);
        GLFixture.bindPixelBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        GLFixture.bindPixelBuffer(GL_PIXEL_PACK_BUFFER, 0);
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, 0);
        OpenGL.glDisableClientState(GL_VERTEX_ARRAY);
        for (int pname : new int[] {GL_UNPACK_ROW_LENGTH, GL_UNPACK_IMAGE_HEIGHT, GL_PACK_ROW_LENGTH})
            OpenGL.glPixelStorei(pname, 0);
        OpenGL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        OpenGL.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        OpenGL.glColorMask(true, true, true, true);
        OpenGL.glDepthRange(0, 1);
        OpenGL.glScissor(0, 0, SIZE, SIZE);
        OpenGL.glViewport(0, 0, SIZE, SIZE);
        OpenGL.glMatrixMode(GL_MODELVIEW);
        OpenGL.glLoadIdentity();
        while (GLFixture.error() != GL_NO_ERROR) {}
    }

    // ---- arrays and what they hold

    static IntFunction<Object> ints(IntUnaryOperator value) {
        return n -> IntStream.range(0, n).map(value).toArray();
    }

    static IntFunction<Object> longs(IntFunction<Long> value) {
        return n -> IntStream.range(0, n).mapToLong(value::apply).toArray();
    }

    static IntFunction<Object> shorts(IntUnaryOperator value) {
        return n -> {
            short[] a = new short[n];
            for (int i = 0; i < n; i++) a[i] = (short) value.applyAsInt(i);
            return a;
        };
    }

    static IntFunction<Object> bytes(IntUnaryOperator value) {
        return n -> {
            byte[] a = new byte[n];
            for (int i = 0; i < n; i++) a[i] = (byte) value.applyAsInt(i);
            return a;
        };
    }

    interface IntToFloat {
        float at(int i);
    }

    static IntFunction<Object> floats(IntToFloat value) {
        return n -> {
            float[] a = new float[n];
            for (int i = 0; i < n; i++) a[i] = value.at(i);
            return a;
        };
    }

    static IntFunction<Object> doubles(IntToFloat value) {
        return n -> IntStream.range(0, n).mapToDouble(value::at).toArray();
    }

    static final IntFunction<Object> INT_SENTINELS = ints(i -> SENTINEL);
    static final IntFunction<Object> LONG_SENTINELS = longs(i -> 0x5A5A5A5A5A5A5A5AL);
    static final IntFunction<Object> BYTE_SENTINELS = bytes(i -> 0x5A);
    static final IntFunction<Object> FLOAT_SENTINELS = floats(i -> -7);
    static final IntFunction<Object> DOUBLE_SENTINELS = doubles(i -> -7);
    static final IntFunction<Object> BOOLEAN_TRUES = n -> {
        boolean[] a = new boolean[n];
        Arrays.fill(a, true);
        return a;
    };

    /** The elements of a primitive array, boxed; null for null. */
    static List<Object> list(Object array) {
        if (array == null) return null;
        List<Object> values = new ArrayList<>();
        for (int i = 0; i < Array.getLength(array); i++) values.add(Array.get(array, i));
        return values;
    }

    static List<Object> slice(Object array, int from, int count) {
        return list(array).subList(from, from + count);
    }

    /** What the arrays of a call hold. */
    static Object contents(Object[] arrays) {
        return Arrays.stream(arrays).map(CommandChecksTest::list).toList();
    }

    /** The array with the values written from the offset on, as a list; null for null. */
    static List<Object> written(Object array, int offset, Object values) {
        if (array == null) return null;
        Object copy = copy(array);
        System.arraycopy(values, 0, copy, offset, Array.getLength(values));
        return list(copy);
    }

    static List<Object> answers(Object... arrays) {
        return Arrays.asList(arrays);
    }

    static Object copy(Object array) {
        if (array == null) return null;
        Object copy = Array.newInstance(array.getClass().getComponentType(), Array.getLength(array));
        System.arraycopy(array, 0, copy, 0, Array.getLength(array));
        return copy;
    }

    static byte[] nativeBytes(int[] values, int from, int count) {
        ByteBuffer bytes = ByteBuffer.allocate(4 * count).order(ByteOrder.nativeOrder());
        for (int i = 0; i < count; i++) bytes.putInt(values[from + i]);
        return bytes.array();
    }

    static byte[] nativeBytes(short[] values, int from, int count) {
        ByteBuffer bytes = ByteBuffer.allocate(2 * count).order(ByteOrder.nativeOrder());
        for (int i = 0; i < count; i++) bytes.putShort(values[from + i]);
        return bytes.array();
    }

    static byte[] ascii(String text) {
        return text.getBytes(StandardCharsets.US_ASCII);
    }

    static int rgb(int r, int g, int b) {
        return (r & 0xFF) << 24 | (g & 0xFF) << 16 | (b & 0xFF) << 8 | 0xFF;
    }

    // ---- the table

    /**
     * An array parameter: the elements GL touches from its offset on (bytes, for untyped data,
     * as the message counts them), the offset the calls use, what the array holds, and whether
     * the form takes null for it.
     */
    record Param(String name, int extent, int offset, IntFunction<Object> fill, int elementBytes, long bytes,
                 boolean nullable) {
        Param inBytes(int elementBytes, long bytes) {
            return new Param(name, extent, offset, fill, elementBytes, bytes, nullable);
        }

        Param orNull() {
            return new Param(name, extent, offset, fill, elementBytes, bytes, true);
        }

        String refusal(int offset, int length) {
            if (elementBytes == 0)
                return name + ": offset " + offset + " needs " + extent + " elements, array holds " + length;
            return name + ": from byte " + (long) offset * elementBytes + " on GL needs " + bytes + " bytes, array holds "
                    + (long) length * elementBytes;
        }
    }

    static Param param(String name, int extent, int offset, IntFunction<Object> fill) {
        return new Param(name, extent, offset, fill, 0, 0, false);
    }

    interface Call {
        void call(Object[] arrays, int[] offsets);
    }

    interface Expected {
        Object after(Object[] arrays, int[] offsets);
    }

    /**
     * A generated native with its array parameters: the call, what it changes (GL state, or the
     * arrays GL writes), and what that is after a call with given arrays; reset puts GL in the
     * state the expectation starts from.
     */
    static final class Command {
        final String name;
        final List<Param> params;
        Runnable reset = () -> {};
        Call call;
        Function<Object[], Object> seen = CommandChecksTest::contents;
        Expected expected;
        UnaryOperator<Object> nullView = UnaryOperator.identity();
        boolean uploadsImage;
        boolean readsIntoPackBuffer;

        Command(String name, Param... params) {
            this.name = name;
            this.params = List.of(params);
        }

        Command resets(Runnable reset) {
            this.reset = reset;
            return this;
        }

        Command calls(Call call) {
            this.call = call;
            return this;
        }

        Command sees(Function<Object[], Object> seen) {
            this.seen = seen;
            return this;
        }

        Command expects(Expected expected) {
            this.expected = expected;
            return this;
        }

        /** What the check of a null array compares: what GL defines of what is seen then. */
        Command afterNull(UnaryOperator<Object> view) {
            this.nullView = view;
            return this;
        }

        Command uploadsImage() {
            this.uploadsImage = true;
            return this;
        }

        /** A read-back by a byte count, whose pointer is an offset into a bound pixel pack buffer. */
        Command readsIntoPackBuffer() {
            this.readsIntoPackBuffer = true;
            return this;
        }

        Object[] arrays() {
            return params.stream().map(p -> p.fill().apply(p.offset() + p.extent())).toArray();
        }

        int[] offsets() {
            return params.stream().mapToInt(Param::offset).toArray();
        }
    }

    static Command command(String name, Param... params) {
        return new Command(name, params);
    }

    static List<Object> uniforms(int[] locations, IntFunction<Object> query) {
        List<Object> values = new ArrayList<>();
        for (int location : locations) values.addAll(list(query.apply(location)));
        return values;
    }

    /** Each element: "-" for a sentinel, "name" for a new name seen once, else the value. */
    static List<Object> names(Object array) {
        if (array == null) return null;
        int[] a = (int[]) array;
        List<Object> marks = new ArrayList<>();
        for (int v : a)
            marks.add(v == SENTINEL ? "-" : v > 0 && Arrays.stream(a).filter(w -> w == v).count() == 1 ? "name" : v);
        return marks;
    }

    static List<Object> bufferBytes(int count) {
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
        return list(GLFixture.bufferBytes(GL_ARRAY_BUFFER, count));
    }

    static List<Object> texels(int target, int texture) {
        OpenGL.glBindTexture(target, texture);
        return list(GLFixture.texels(target, 0));
    }

    /** The columns of the bottom row of the canvas that a draw lit. */
    static List<Object> litColumns() {
        List<Object> lit = new ArrayList<>();
        for (int x = 0; x < SIZE; x++)
            if (GLFixture.pixel(x, 0) != 0) lit.add(x);
        return lit;
    }

    static final int[] PICTURE = {0x10203040, 0x11213141, 0x12223242, 0x13233343, 0x50607080, 0x51617181, 0x52627282,
        0x53637383, 0x90A0B0C0, 0x91A1B1C1, 0x92A2B2C2, 0x93A3B3C3};
    static final float[] STORED = {1.5f, -2.25f, 3.125f, 8, -0.5f, 6.75f, 10, -3};
    static final float[] SURFACE_POINTS = new float[24];
    static {
        for (int i = 0; i < SURFACE_POINTS.length; i++) SURFACE_POINTS[i] = 0.75f * i - 6;
    }
    static final byte[] RED_BLOCK = {0x00, (byte) 0xF8, 0x1F, 0x00, 0, 0, 0, 0};   // DXT1: every texel colour 0, red

    /** glCallListsub of n list names of `width` bytes each, the high byte first, from an offset of whole names. */
    static Command callLists(String typeName, int type, int width, int n, int offset) {
        IntFunction<Object> names = bytes(i -> (listBase + LIST_PATTERN[i / width % LIST_PATTERN.length]) >> 8 * (width - 1 - i % width));
        return command("glCallListsub(" + typeName + "): n names of " + width + " bytes",
                param("lists", n * width, offset, names).inBytes(1, n * width))
                .calls((a, o) -> OpenGL.glCallListsub(n, type, (byte[]) a[0], o[0]))
                .sees(a -> {
                    float[] m = GLFixture.floats(GL_MODELVIEW_MATRIX, 16);
                    return List.of(m[12], m[13], m[14]);
                })
                .expects((a, o) -> {
                    byte[] in = (byte[]) a[0];
                    float[] sum = new float[3];
                    for (int k = 0; k < n; k++) {
                        int name = 0;
                        for (int b = 0; b < width; b++) name = name << 8 | (in[o[0] + width * k + b] & 0xFF);
                        for (int axis = 0; axis < 3; axis++) sum[axis] += LIST_STEPS[name - listBase][axis];
                    }
                    return List.of(sum[0], sum[1], sum[2]);
                });
    }

    static Stream<Command> commands() {
        return Stream.of(
                // a constant extent
                command("glVertexAttrib4fv: 4", param("v", 4, 2, floats(i -> 0.25f * i - 1)))
                        .resets(() -> OpenGL.glVertexAttrib4f(3, 0, 0, 0, 1))
                        .calls((a, o) -> OpenGL.glVertexAttrib4fv(3, (float[]) a[0], o[0]))
                        .sees(a -> {
                            float[] v = new float[4];
                            OpenGL.glGetVertexAttribfv(3, GL_CURRENT_VERTEX_ATTRIB, v, 0);
                            return list(v);
                        })
                        .expects((a, o) -> slice(a[0], o[0], 4)),

                // an expression of the other arguments
                command("glGenVertexArrays: n", param("arrays", 3, 2, INT_SENTINELS))
                        .calls((a, o) -> OpenGL.glGenVertexArrays(3, (int[]) a[0], o[0]))
                        .sees(a -> names(a[0]))
                        .expects((a, o) -> List.of("-", "-", "name", "name", "name")),
                command("glDeleteQueries: n", param("ids", 2, 2, n -> IntStream.range(0, n).map(i -> queries[i % 4]).toArray()))
                        .resets(() -> {
                            for (int q : queries)
                                if (q != 0) OpenGL.glDeleteQuery(q);
                            OpenGL.glCreateQueries(GL_SAMPLES_PASSED, 4, queries, 0);
                        })
                        .calls((a, o) -> OpenGL.glDeleteQueries(2, (int[]) a[0], o[0]))
                        .sees(a -> Arrays.stream(queries).mapToObj(OpenGL::glIsQuery).toList())
                        .expects((a, o) -> Arrays.stream(queries).mapToObj(q -> !slice(a[0], o[0], 2).contains(q)).toList()),
                command("glUniform4iv: count*4", param("value", 8, 3, ints(i -> 7 * i - 20)))
                        .resets(() -> {
                            OpenGL.glUseProgram(program);
                            for (int location : u4) OpenGL.glUniform4i(location, 0, 0, 0, 0);
                        })
                        .calls((a, o) -> OpenGL.glUniform4iv(u4[0], 2, (int[]) a[0], o[0]))
                        .sees(a -> uniforms(u4, location -> {
                            int[] v = new int[4];
                            OpenGL.glGetUniformiv(program, location, v, 0);
                            return v;
                        }))
                        .expects((a, o) -> {
                            List<Object> values = new ArrayList<>(slice(a[0], o[0], 8));
                            values.addAll(List.of(0, 0, 0, 0));
                            return values;
                        }),
                command("glUniformMatrix3x4fv: count*12", param("value", 24, 1, floats(i -> 0.5f * i - 4)))
                        .resets(() -> {
                            OpenGL.glUseProgram(program);
                            OpenGL.glUniformMatrix3x4fv(m34[0], 2, false, new float[24], 0);
                        })
                        .calls((a, o) -> OpenGL.glUniformMatrix3x4fv(m34[0], 2, true, (float[]) a[0], o[0]))
                        .sees(a -> uniforms(m34, location -> {
                            float[] v = new float[12];
                            OpenGL.glGetUniformfv(program, location, v, 0);
                            return v;
                        }))
                        .expects((a, o) -> {   // given by rows, answered by columns
                            float[] in = (float[]) a[0];
                            float[] out = new float[24];
                            for (int k = 0; k < 2; k++)
                                for (int c = 0; c < 3; c++)
                                    for (int r = 0; r < 4; r++) out[12 * k + 4 * c + r] = in[o[0] + 12 * k + 3 * r + c];
                            return list(out);
                        }),
                command("glUniformMatrix4dv: count*16", param("value", 48, 2, doubles(i -> 0.25f * i - 5)))
                        .resets(() -> {
                            OpenGL.glUseProgram(program);
                            OpenGL.glUniformMatrix4dv(d44[0], 3, false, new double[48], 0);
                        })
                        .calls((a, o) -> OpenGL.glUniformMatrix4dv(d44[0], 3, true, (double[]) a[0], o[0]))
                        .sees(a -> uniforms(d44, location -> {
                            double[] v = new double[16];
                            OpenGL.glGetUniformdv(program, location, v, 0);
                            return v;
                        }))
                        .expects((a, o) -> {
                            double[] in = (double[]) a[0];
                            double[] out = new double[48];
                            for (int k = 0; k < 3; k++)
                                for (int c = 0; c < 4; c++)
                                    for (int r = 0; r < 4; r++) out[16 * k + 4 * c + r] = in[o[0] + 16 * k + 4 * r + c];
                            return list(out);
                        }),
                command("glGetnUniformfv: bufSize / 4", param("params", 3, 2, FLOAT_SENTINELS))
                        .resets(() -> {
                            OpenGL.glUseProgram(program);
                            OpenGL.glUniform3f(v3, 1.5f, -2.5f, 4.25f);
                        })
                        .calls((a, o) -> OpenGL.glGetnUniformfv(program, v3, 14, (float[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new float[] {1.5f, -2.5f, 4.25f}))),
                command("glGetShaderSource: bufSize", param("length", 1, 2, INT_SENTINELS).orNull(),
                        param("source", 6, 3, BYTE_SENTINELS))
                        .calls((a, o) -> OpenGL.glGetShaderSource(sourceShader, 6, (int[]) a[0], o[0], (byte[]) a[1], o[1]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {5}), written(a[1], o[1], ascii(SOURCE.substring(0, 5) + "\0")))),

                // several arrays of one native, checked together
                command("glGetActiveUniform", param("length", 1, 1, INT_SENTINELS).orNull(), param("size", 1, 3, INT_SENTINELS),
                        param("type", 1, 2, INT_SENTINELS), param("name", 5, 4, BYTE_SENTINELS))
                        .calls((a, o) -> OpenGL.glGetActiveUniform(program, shiftIndex, 5, (int[]) a[0], o[0], (int[]) a[1], o[1],
                                (int[]) a[2], o[2], (byte[]) a[3], o[3]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {4}), written(a[1], o[1], new int[] {3}),
                                written(a[2], o[2], new int[] {GL_FLOAT_VEC2}), written(a[3], o[3], ascii("shif\0")))),
                command("glGetSynciv", param("length", 1, 2, INT_SENTINELS).orNull(), param("values", 3, 1, INT_SENTINELS))
                        .calls((a, o) -> OpenGL.glGetSynciv(sync, GL_OBJECT_TYPE, 3, (int[]) a[0], o[0], (int[]) a[1], o[1]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {1}), written(a[1], o[1], new int[] {GL_SYNC_FENCE}))),
                command("glMultiDrawArrays", param("first", 2, 1, ints(i -> 10 * i + 1)), param("count", 2, 3, ints(i -> i + 1)))
                        .resets(() -> {
                            GLFixture.bindFramebuffer(canvas);
                            OpenGL.glClearColor(0, 0, 0, 0);
                            OpenGL.glClear(GL_COLOR_BUFFER_BIT);
                            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, pointBuffer);
                            OpenGL.glEnableClientState(GL_VERTEX_ARRAY);
                            OpenGL.glVertexPointer(2, GL_FLOAT, 0, 0);
                            OpenGL.glColor4f(1, 1, 1, 1);
                        })
                        .calls((a, o) -> OpenGL.glMultiDrawArrays(GL_POINTS, (int[]) a[0], o[0], (int[]) a[1], o[1], 2))
                        .sees(a -> litColumns())
                        .expects((a, o) -> {
                            TreeSet<Object> lit = new TreeSet<>();
                            for (int j = 0; j < 2; j++) {
                                int first = ((int[]) a[0])[o[0] + j];
                                IntStream.range(first, first + ((int[]) a[1])[o[1] + j]).forEach(lit::add);
                            }
                            return new ArrayList<>(lit);
                        }),
                // null names unbind the range (and leave the offsets and sizes unread)
                command("glBindBuffersRange", param("buffers", 2, 1, n -> IntStream.range(0, n).map(i -> feedbackBuffers[i % 4]).toArray()).orNull(),
                        param("offsets", 2, 2, longs(i -> 12L * i + 4)), param("sizes", 2, 3, longs(i -> 8L * i + 8)))
                        .resets(() -> {
                            OpenGL.glBindBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 1, feedbackBuffers[3], 4, 4);
                            OpenGL.glBindBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 2, feedbackBuffers[3], 8, 4);
                        })
                        .calls((a, o) -> OpenGL.glBindBuffersRange(GL_TRANSFORM_FEEDBACK_BUFFER, 1, 2, (int[]) a[0], o[0],
                                (long[]) a[1], o[1], (long[]) a[2], o[2]))
                        .sees(a -> {
                            List<Object> bindings = new ArrayList<>();
                            for (int index = 1; index <= 2; index++) {
                                int[] buffer = new int[1];
                                long[] start = new long[1];
                                long[] size = new long[1];
                                OpenGL.glGetIntegeri_v(GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, index, buffer, 0);
                                OpenGL.glGetInteger64i_v(GL_TRANSFORM_FEEDBACK_BUFFER_START, index, start, 0);
                                OpenGL.glGetInteger64i_v(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, index, size, 0);
                                bindings.add(List.of(buffer[0], start[0], size[0]));
                            }
                            return bindings;
                        })
                        .expects((a, o) -> IntStream.range(0, 2)
                                .mapToObj(j -> a[0] == null ? List.of(0, 0L, 0L)
                                        : List.of(((int[]) a[0])[o[0] + j], ((long[]) a[1])[o[1] + j], ((long[]) a[2])[o[2] + j]))
                                .toList()),

                // the values of a pname: queries
                command("glGetTexParameteriv(GL_TEXTURE_MIN_FILTER): 1", param("params", 1, 2, INT_SENTINELS))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, paramTexture);
                            OpenGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
                        })
                        .calls((a, o) -> OpenGL.glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (int[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {GL_LINEAR_MIPMAP_NEAREST}))),
                command("glGetTexParameteriv(GL_TEXTURE_SWIZZLE_RGBA): 4", param("params", 4, 1, INT_SENTINELS))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, paramTexture);
                            OpenGL.glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, new int[] {GL_BLUE, GL_ALPHA, GL_RED, GL_ONE}, 0);
                        })
                        .calls((a, o) -> OpenGL.glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, (int[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {GL_BLUE, GL_ALPHA, GL_RED, GL_ONE}))),
                command("glGetTexParameterIiv(GL_TEXTURE_BORDER_COLOR): 4", param("params", 4, 2, INT_SENTINELS))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, paramTexture);
                            OpenGL.glTexParameterIiv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, new int[] {7, -3, 11, 5}, 0);
                        })
                        .calls((a, o) -> OpenGL.glGetTexParameterIiv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, (int[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {7, -3, 11, 5}))),
                command("glGetBooleanv(GL_COLOR_WRITEMASK): 4", param("data", 4, 3, BOOLEAN_TRUES))
                        .resets(() -> OpenGL.glColorMask(false, true, false, false))
                        .calls((a, o) -> OpenGL.glGetBooleanv(GL_COLOR_WRITEMASK, (boolean[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new boolean[] {false, true, false, false}))),
                command("glGetInteger64v(GL_SCISSOR_BOX): 4", param("data", 4, 2, LONG_SENTINELS))
                        .resets(() -> OpenGL.glScissor(2, 4, 30, 20))
                        .calls((a, o) -> OpenGL.glGetInteger64v(GL_SCISSOR_BOX, (long[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new long[] {2, 4, 30, 20}))),
                command("glGetDoublev(GL_DEPTH_RANGE): 2", param("data", 2, 1, DOUBLE_SENTINELS))
                        .resets(() -> OpenGL.glDepthRange(0.25f, 0.75f))
                        .calls((a, o) -> OpenGL.glGetDoublev(GL_DEPTH_RANGE, (double[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new double[] {0.25, 0.75}))),
                command("glGetLightiv(GL_SPOT_DIRECTION): 3", param("params", 3, 2, INT_SENTINELS))
                        .resets(() -> OpenGL.glLightfv(GL_LIGHT3, GL_SPOT_DIRECTION, new float[] {-4, 7, 2}, 0))
                        .calls((a, o) -> OpenGL.glGetLightiv(GL_LIGHT3, GL_SPOT_DIRECTION, (int[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new int[] {-4, 7, 2}))),
                command("glGetMaterialfv(GL_EMISSION): 4", param("params", 4, 1, FLOAT_SENTINELS))
                        .resets(() -> OpenGL.glMaterialfv(GL_BACK, GL_EMISSION, new float[] {0.25f, 0.5f, 0.125f, 0.75f}, 0))
                        .calls((a, o) -> OpenGL.glGetMaterialfv(GL_BACK, GL_EMISSION, (float[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new float[] {0.25f, 0.5f, 0.125f, 0.75f}))),
                command("glGetTexEnvfv(GL_TEXTURE_ENV_COLOR): 4", param("params", 4, 3, FLOAT_SENTINELS))
                        .resets(() -> OpenGL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, new float[] {0.375f, 0.625f, 0.875f, 0.0625f}, 0))
                        .calls((a, o) -> OpenGL.glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, (float[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new float[] {0.375f, 0.625f, 0.875f, 0.0625f}))),
                command("glGetTexGendv(GL_OBJECT_PLANE): 4", param("params", 4, 2, DOUBLE_SENTINELS))
                        .resets(() -> OpenGL.glTexGenfv(GL_R, GL_OBJECT_PLANE, new float[] {1.5f, -2.5f, 0.5f, 3}, 0))
                        .calls((a, o) -> OpenGL.glGetTexGendv(GL_R, GL_OBJECT_PLANE, (double[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], new double[] {1.5, -2.5, 0.5, 3}))),
                // a surface's points: uorder * vorder of 4 values
                command("glGetMapfv(GL_MAP2_VERTEX_4, GL_COEFF): uorder*vorder*4", param("v", 24, 2, FLOAT_SENTINELS))
                        .resets(() -> OpenGL.glMap2f(GL_MAP2_VERTEX_4, 0, 1, 12, 2, -1, 3, 4, 3, SURFACE_POINTS, 0))
                        .calls((a, o) -> OpenGL.glGetMapfv(GL_MAP2_VERTEX_4, GL_COEFF, (float[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], SURFACE_POINTS))),

                // the values of a pname: parameters GL reads
                command("glTexParameterfv(GL_TEXTURE_BORDER_COLOR): 4", param("params", 4, 1, floats(i -> i / 8f)))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, paramTexture);
                            OpenGL.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, new float[4], 0);
                        })
                        .calls((a, o) -> OpenGL.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, (float[]) a[0], o[0]))
                        .sees(a -> {
                            float[] colour = new float[4];
                            OpenGL.glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour, 0);
                            return list(colour);
                        })
                        .expects((a, o) -> slice(a[0], o[0], 4)),
                command("glTexParameterfv(GL_TEXTURE_MIN_LOD): 1", param("params", 1, 2, floats(i -> i - 3.5f)))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, paramTexture);
                            OpenGL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, -1000);
                        })
                        .calls((a, o) -> OpenGL.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, (float[]) a[0], o[0]))
                        .sees(a -> List.of(GLFixture.texParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD)))
                        .expects((a, o) -> slice(a[0], o[0], 1)),
                command("glSamplerParameterIiv(GL_TEXTURE_BORDER_COLOR): 4", param("param", 4, 2, ints(i -> 9 - 4 * i)))
                        .resets(() -> OpenGL.glSamplerParameterIiv(sampler, GL_TEXTURE_BORDER_COLOR, new int[4], 0))
                        .calls((a, o) -> OpenGL.glSamplerParameterIiv(sampler, GL_TEXTURE_BORDER_COLOR, (int[]) a[0], o[0]))
                        .sees(a -> {
                            int[] colour = new int[4];
                            OpenGL.glGetSamplerParameterIiv(sampler, GL_TEXTURE_BORDER_COLOR, colour, 0);
                            return list(colour);
                        })
                        .expects((a, o) -> slice(a[0], o[0], 4)),
                command("glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION): 3", param("params", 3, 3, floats(i -> 0.5f + i)))
                        .resets(() -> OpenGL.glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, new float[] {1, 0, 0}, 0))
                        .calls((a, o) -> OpenGL.glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, (float[]) a[0], o[0]))
                        .sees(a -> list(GLFixture.floats(GL_POINT_DISTANCE_ATTENUATION, 3)))
                        .expects((a, o) -> slice(a[0], o[0], 3)),
                command("glPatchParameterfv(GL_PATCH_DEFAULT_OUTER_LEVEL): 4", param("values", 4, 1, floats(i -> 2 + i)))
                        .resets(() -> OpenGL.glPatchParameterfv(GL_PATCH_DEFAULT_OUTER_LEVEL, new float[] {1, 1, 1, 1}, 0))
                        .calls((a, o) -> OpenGL.glPatchParameterfv(GL_PATCH_DEFAULT_OUTER_LEVEL, (float[]) a[0], o[0]))
                        .sees(a -> list(GLFixture.floats(GL_PATCH_DEFAULT_OUTER_LEVEL, 4)))
                        .expects((a, o) -> slice(a[0], o[0], 4)),
                command("glMaterialiv(GL_COLOR_INDEXES): 3", param("params", 3, 2, ints(i -> 3 * i + 5)))
                        .resets(() -> OpenGL.glMaterialfv(GL_FRONT, GL_COLOR_INDEXES, new float[] {0, 1, 1}, 0))
                        .calls((a, o) -> OpenGL.glMaterialiv(GL_FRONT, GL_COLOR_INDEXES, (int[]) a[0], o[0]))
                        .sees(a -> {
                            int[] indexes = new int[3];
                            OpenGL.glGetMaterialiv(GL_FRONT, GL_COLOR_INDEXES, indexes, 0);
                            return list(indexes);
                        })
                        .expects((a, o) -> slice(a[0], o[0], 3)),
                command("glPatchParameterfv(GL_PATCH_DEFAULT_INNER_LEVEL): 2", param("values", 2, 2, floats(i -> 3 + 0.5f * i)))
                        .resets(() -> OpenGL.glPatchParameterfv(GL_PATCH_DEFAULT_INNER_LEVEL, new float[] {1, 1}, 0))
                        .calls((a, o) -> OpenGL.glPatchParameterfv(GL_PATCH_DEFAULT_INNER_LEVEL, (float[]) a[0], o[0]))
                        .sees(a -> list(GLFixture.floats(GL_PATCH_DEFAULT_INNER_LEVEL, 2)))
                        .expects((a, o) -> slice(a[0], o[0], 2)),

                // pixels under the pixel-storage state: rows of 5 pixels of 6 bytes padded to 8,
                // images of 3 rows: 96 + 32 + 18 bytes
                command("glTexSubImage3Dus: image bytes", param("pixels", 73, 2, shorts(i -> ((i * 37 + 11) & 0xFF) * 257)).inBytes(2, 146))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_3D, volume);
                            GLFixture.texImage3D(GL_TEXTURE_3D, 0, GL_RGB16, 4, 3, 3, new int[36]);
                            OpenGL.glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
                            OpenGL.glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
                            OpenGL.glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 3);
                        })
                        .calls((a, o) -> OpenGL.glTexSubImage3Dus(GL_TEXTURE_3D, 0, 1, 1, 1, 3, 2, 2, GL_RGB, GL_UNSIGNED_SHORT, (short[]) a[0], o[0]))
                        .sees(a -> texels(GL_TEXTURE_3D, volume))
                        .expects((a, o) -> {
                            short[] in = (short[]) a[0];
                            int[] out = new int[36];
                            Arrays.fill(out, rgb(0, 0, 0));
                            for (int z = 0; z < 2; z++)
                                for (int y = 0; y < 2; y++)
                                    for (int x = 0; x < 3; x++) {
                                        int s = o[0] + (96 * z + 32 * y + 6 * x) / 2;
                                        out[((z + 1) * 3 + y + 1) * 4 + x + 1] = rgb(in[s] >> 8, in[s + 1] >> 8, in[s + 2] >> 8);
                                    }
                            return list(out);
                        })
                        .uploadsImage(),
                // rows of 5 pixels of 12 bytes padded to 64: 64 + 36 bytes
                command("glTextureSubImage2Df: image bytes", param("pixels", 25, 2, floats(i -> ((i * 29 + 5) & 0xFF) / 255f)).inBytes(4, 100))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, picture);
                            GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 3, new int[12]);
                            OpenGL.glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
                            OpenGL.glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
                        })
                        .calls((a, o) -> OpenGL.glTextureSubImage2Df(picture, 0, 1, 1, 3, 2, GL_RGB, GL_FLOAT, (float[]) a[0], o[0]))
                        .sees(a -> texels(GL_TEXTURE_2D, picture))
                        .expects((a, o) -> {
                            float[] in = (float[]) a[0];
                            int[] out = new int[12];
                            for (int y = 0; y < 2; y++)
                                for (int x = 0; x < 3; x++) {
                                    int s = o[0] + 16 * y + 3 * x;
                                    out[(y + 1) * 4 + x + 1] = rgb(Math.round(in[s] * 255), Math.round(in[s + 1] * 255), Math.round(in[s + 2] * 255));
                                }
                            return list(out);
                        })
                        .uploadsImage(),
                // bufSize bytes; GL writes rows of 5 pixels of 4 bytes padded to 24
                command("glGetTextureImageub: bufSize", param("pixels", 64, 3, BYTE_SENTINELS).inBytes(1, 64))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, picture);
                            GLFixture.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 3, PICTURE);
                            OpenGL.glPixelStorei(GL_PACK_ROW_LENGTH, 5);
                            OpenGL.glPixelStorei(GL_PACK_ALIGNMENT, 8);
                        })
                        .calls((a, o) -> OpenGL.glGetTextureImageub(picture, 0, GL_RGBA, GL_UNSIGNED_BYTE, 64, (byte[]) a[0], o[0]))
                        .expects((a, o) -> {
                            byte[] out = (byte[]) copy(a[0]);
                            for (int y = 0; y < 3; y++)
                                for (int x = 0; x < 4; x++)
                                    for (int c = 0; c < 4; c++) out[o[0] + 24 * y + 4 * x + c] = (byte) (PICTURE[4 * y + x] >>> (24 - 8 * c));
                            return answers(list(out));
                        })
                        .readsIntoPackBuffer(),
                // bufSize bytes of 3 by 2 pixels from (1, 2), one of them (2, 3) cleared apart
                command("glReadnPixelsub: bufSize", param("data", 24, 2, BYTE_SENTINELS).inBytes(1, 24))
                        .resets(() -> {
                            GLFixture.bindFramebuffer(canvas);
                            OpenGL.glClearColor(0x10 / 255f, 0x20 / 255f, 0x30 / 255f, 0x40 / 255f);
                            OpenGL.glClear(GL_COLOR_BUFFER_BIT);
                            OpenGL.glEnable(GL_SCISSOR_TEST);
                            OpenGL.glScissor(2, 3, 1, 1);
                            OpenGL.glClearColor(0xC0 / 255f, 0xB0 / 255f, 0xA0 / 255f, 0x90 / 255f);
                            OpenGL.glClear(GL_COLOR_BUFFER_BIT);
                            OpenGL.glDisable(GL_SCISSOR_TEST);
                        })
                        .calls((a, o) -> OpenGL.glReadnPixelsub(1, 2, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, 24, (byte[]) a[0], o[0]))
                        .expects((a, o) -> {
                            byte[] out = (byte[]) copy(a[0]);
                            for (int p = 0; p < 6; p++) {
                                boolean apart = p == 4;   // row 1, column 1 of the region
                                byte[] colour = apart ? new byte[] {(byte) 0xC0, (byte) 0xB0, (byte) 0xA0, (byte) 0x90}
                                        : new byte[] {0x10, 0x20, 0x30, 0x40};
                                System.arraycopy(colour, 0, out, o[0] + 4 * p, 4);
                            }
                            return answers(list(out));
                        })
                        .readsIntoPackBuffer(),

                // untyped bytes: the size counts bytes, the offset elements
                command("glBufferSubDatai: size", param("data", 3, 2, ints(i -> 0x11223344 + 0x01010101 * i)).inBytes(4, 10))
                        .resets(() -> {
                            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
                            OpenGL.glBufferDataub(GL_ARRAY_BUFFER, 24, new byte[24], 0, GL_STATIC_DRAW);
                        })
                        .calls((a, o) -> OpenGL.glBufferSubDatai(GL_ARRAY_BUFFER, 4, 10, (int[]) a[0], o[0]))
                        .sees(a -> bufferBytes(24))
                        .expects((a, o) -> {
                            byte[] out = new byte[24];
                            System.arraycopy(nativeBytes((int[]) a[0], o[0], 3), 0, out, 4, 10);
                            return list(out);
                        }),
                command("glBufferDataus: size", param("data", 7, 1, shorts(i -> 0x0102 * (i + 3))).inBytes(2, 14).orNull())
                        .resets(() -> {
                            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
                            OpenGL.glBufferDataub(GL_ARRAY_BUFFER, 4, new byte[4], 0, GL_STATIC_DRAW);
                        })
                        .calls((a, o) -> OpenGL.glBufferDataus(GL_ARRAY_BUFFER, 14, (short[]) a[0], o[0], GL_DYNAMIC_DRAW))
                        .sees(a -> {
                            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
                            int size = GLFixture.bufferSize(GL_ARRAY_BUFFER);
                            return List.of(size, GLFixture.bufferParameter(GL_ARRAY_BUFFER, GL_BUFFER_USAGE), bufferBytes(size));
                        })
                        .expects((a, o) -> List.of(14, GL_DYNAMIC_DRAW, a[0] == null ? List.of() : list(nativeBytes((short[]) a[0], o[0], 7))))
                        .afterNull(seen -> ((List<?>) seen).subList(0, 2)),   // the contents are undefined
                command("glGetBufferSubDataf: size", param("data", 3, 3, FLOAT_SENTINELS).inBytes(4, 12))
                        .resets(() -> {
                            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
                            OpenGL.glBufferDataf(GL_ARRAY_BUFFER, 32, STORED, 0, GL_STATIC_DRAW);
                        })
                        .calls((a, o) -> OpenGL.glGetBufferSubDataf(GL_ARRAY_BUFFER, 8, 12, (float[]) a[0], o[0]))
                        .expects((a, o) -> answers(written(a[0], o[0], Arrays.copyOfRange(STORED, 2, 5)))),
                command("glClearBufferDataub: one pixel", param("data", 8, 3, bytes(i -> 13 * i + 1)).inBytes(1, 8).orNull())
                        .resets(() -> {
                            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
                            byte[] ones = new byte[24];
                            Arrays.fill(ones, (byte) 0x11);
                            OpenGL.glBufferDataub(GL_ARRAY_BUFFER, 24, ones, 0, GL_STATIC_DRAW);
                        })
                        .calls((a, o) -> OpenGL.glClearBufferDataub(GL_ARRAY_BUFFER, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, (byte[]) a[0], o[0]))
                        .sees(a -> bufferBytes(24))
                        .expects((a, o) -> {
                            List<Object> out = new ArrayList<>();
                            for (int k = 0; k < 3; k++) out.addAll(a[0] == null ? list(new byte[8]) : slice(a[0], o[0], 8));
                            return out;
                        }),
                callLists("GL_2_BYTES", GL_2_BYTES, 2, 3, 2),
                callLists("GL_4_BYTES", GL_4_BYTES, 4, 2, 8),

                // compressed data: imageSize bytes
                command("glCompressedTexSubImage2Dub: imageSize", param("data", 8, 3, n -> {
                            byte[] a = (byte[]) BYTE_SENTINELS.apply(n);
                            System.arraycopy(RED_BLOCK, 0, a, 3, Math.max(0, Math.min(8, n - 3)));
                            return a;
                        }).inBytes(1, 8))
                        .resets(() -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, compressed);
                            OpenGL.glCompressedTexImage2Dub(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, 32, new byte[32], 0);
                        })
                        .calls((a, o) -> OpenGL.glCompressedTexSubImage2Dub(GL_TEXTURE_2D, 0, 4, 0, 4, 4, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, (byte[]) a[0], o[0]))
                        .sees(a -> texels(GL_TEXTURE_2D, compressed))
                        .expects((a, o) -> {   // the block from the offset on is red; the rest of the level stays black
                            int[] out = new int[64];
                            for (int y = 0; y < 8; y++)
                                for (int x = 0; x < 8; x++) out[8 * y + x] = x >= 4 && y < 4 ? rgb(0xFF, 0, 0) : rgb(0, 0, 0);
                            return list(out);
                        }));
    }

    static Object[] with(Object[] arrays, int k, Object array) {
        Object[] copy = arrays.clone();
        copy[k] = array;
        return copy;
    }

    static int[] with(int[] offsets, int k, int offset) {
        int[] copy = offsets.clone();
        copy[k] = offset;
        return copy;
    }

    static Object[] copies(Object[] arrays) {
        return Arrays.stream(arrays).map(CommandChecksTest::copy).toArray();
    }

    /** The call throws with the message, and what it would change stays as it was. */
    static void refused(Command c, Object[] arrays, int[] offsets, Class<? extends Throwable> type, String message, String what) {
        Object before = c.seen.apply(arrays);
        Throwable thrown = assertThrows(type, () -> c.call.call(arrays, offsets), what);
        assertEquals(message, thrown.getMessage(), what);
        assertEquals(before, c.seen.apply(arrays), what + ": GL is not called");
        assertEquals(GL_NO_ERROR, GLFixture.error(), what);
    }

    /** GL is called: what it changed is what a call with these arrays changes. */
    static void accepted(Command c, Object[] arrays, int[] offsets, UnaryOperator<Object> view, String what) {
        Object expected = view.apply(c.expected.after(copies(arrays), offsets));
        assertNotEquals(expected, view.apply(c.seen.apply(arrays)), what + ": the call changes what is seen");
        c.call.call(arrays, offsets);
        assertEquals(expected, view.apply(c.seen.apply(arrays)), what);
        assertEquals(GL_NO_ERROR, GLFixture.error(), what);
    }

    static void check(Command c, int k) {
        Param p = c.params.get(k);
        restoreDefaults();
        try {
            c.reset.run();
            Object[] arrays = c.arrays();
            int[] offsets = c.offsets();
            int shortBy1 = p.offset() + p.extent() - 1;
            refused(c, with(arrays, k, p.fill().apply(shortBy1)), offsets, ArrayIndexOutOfBoundsException.class,
                    p.refusal(p.offset(), shortBy1), "one element short");
            int roomy = p.offset() + p.extent() + 3;
            refused(c, with(arrays, k, p.fill().apply(roomy)), with(offsets, k, -1), ArrayIndexOutOfBoundsException.class,
                    p.refusal(-1, roomy), "a negative offset");
            if (p.nullable()) {
                c.reset.run();
                accepted(c, with(c.arrays(), k, null), offsets, c.nullView, "null");
            } else {
                refused(c, with(arrays, k, null), offsets, NullPointerException.class, p.name(), "null");
            }
            c.reset.run();
            accepted(c, c.arrays(), offsets, UnaryOperator.identity(), "the exact extent");
        } finally {
            restoreDefaults();
        }
    }

    @TestFactory
    Stream<DynamicTest> eachArrayIsCheckedAgainstItsExtent() {
        return commands().flatMap(c -> IntStream.range(0, c.params.size()).mapToObj(k -> DynamicTest.dynamicTest(
                c.params.size() == 1 ? c.name : c.name + ": " + c.params.get(k).name(), () -> check(c, k))));
    }

    /** With a pixel unpack buffer bound an image form refuses an array, and null reads from the buffer's start. */
    @TestFactory
    Stream<DynamicTest> anImageFormRefusesAnArrayWhileAnUnpackBufferIsBound() {
        return commands().filter(c -> c.uploadsImage).map(c -> DynamicTest.dynamicTest(c.name, () -> {
            restoreDefaults();
            try {
                c.reset.run();
                GLFixture.bindPixelBuffer(GL_PIXEL_UNPACK_BUFFER, 4096);
                Object[] arrays = c.arrays();
                Object before = c.seen.apply(arrays);
                var refused = assertThrows(IllegalStateException.class, () -> c.call.call(arrays, c.offsets()));
                assertTrue(refused.getMessage().startsWith("pixels: a pixel unpack buffer is bound"), refused.getMessage());
                assertEquals(before, c.seen.apply(arrays), "GL is not called");
                assertEquals(GL_NO_ERROR, GLFixture.error());
                assertDoesNotThrow(() -> c.call.call(new Object[] {null}, c.offsets()));
                assertEquals(GL_NO_ERROR, GLFixture.error(), "GL reads the buffer");
            } finally {
                restoreDefaults();
            }
        }));
    }

    /**
     * With a pixel pack buffer bound a byte-counted read-back refuses an array, and null writes
     * at the buffer's start.
     */
    @TestFactory
    Stream<DynamicTest> aReadBackRefusesAnArrayWhileAPackBufferIsBound() {
        return commands().filter(c -> c.readsIntoPackBuffer).map(c -> DynamicTest.dynamicTest(c.name, () -> {
            restoreDefaults();
            try {
                c.reset.run();
                Param p = c.params.get(0);
                GLFixture.bindPixelBuffer(GL_PIXEL_PACK_BUFFER, 4096);
                Object[] arrays = c.arrays();
                Object before = c.seen.apply(arrays);
                var refused = assertThrows(IllegalStateException.class, () -> c.call.call(arrays, c.offsets()));
                assertTrue(refused.getMessage().startsWith(p.name() + ": a pixel pack buffer is bound"), refused.getMessage());
                assertEquals(before, c.seen.apply(arrays), "GL is not called");
                assertEquals(GL_NO_ERROR, GLFixture.error());
                byte[] start = (byte[]) p.fill().apply((int) p.bytes());
                OpenGL.glBufferSubDataub(GL_PIXEL_PACK_BUFFER, 0, p.bytes(), start, 0);
                assertDoesNotThrow(() -> c.call.call(new Object[] {null}, c.offsets()));
                assertEquals(GL_NO_ERROR, GLFixture.error(), "GL writes into the buffer");
                assertEquals(c.expected.after(new Object[] {start}, new int[] {0}),
                        answers(list(GLFixture.bufferBytes(GL_PIXEL_PACK_BUFFER, (int) p.bytes()))),
                        "the buffer holds what an array gets at offset 0");
            } finally {
                restoreDefaults();
            }
        }));
    }

    /**
     * A query of a pname no rule lists (the indexed viewport has four values) writes what the
     * array holds from the offset on, and nothing past it.
     */
    @Test
    void anUnlistedQueryWritesNoMoreThanTheArrayHolds() {
        OpenGL.glViewport(3, 5, 41, 27);
        try {
            int[] one = {SENTINEL, SENTINEL, SENTINEL};
            OpenGL.glGetIntegeri_v(GL_VIEWPORT, 0, one, 2);
            int[] two = {SENTINEL, SENTINEL, SENTINEL, SENTINEL};
            OpenGL.glGetIntegeri_v(GL_VIEWPORT, 0, two, 2);
            float[] floats = {-7, -7};
            OpenGL.glGetFloati_v(GL_VIEWPORT, 0, floats, 1);
            var none = assertThrows(ArrayIndexOutOfBoundsException.class, () -> OpenGL.glGetIntegeri_v(GL_VIEWPORT, 0, new int[2], 2));
            assertAll(
                    () -> assertArrayEquals(new int[] {SENTINEL, SENTINEL, 3}, one),
                    () -> assertArrayEquals(new int[] {SENTINEL, SENTINEL, 3, 5}, two),
                    () -> assertArrayEquals(new float[] {-7, 3}, floats),
                    () -> assertEquals("data: offset 2 needs 1 elements, array holds 2", none.getMessage()),
                    () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
        } finally {
            restoreDefaults();
        }
    }

    /** Several arguments in one array, each at its own offset: every value GL writes stays. */
    @Test
    void oneArrayForSeveralArgumentsKeepsEachWrite() {
        int[] answers = {-11, -12, -13, -14, -15};
        byte[] name = new byte[12];
        OpenGL.glGetActiveUniform(program, shiftIndex, 9, answers, 3, answers, 1, answers, 0, name, 2);
        assertArrayEquals(new int[] {GL_FLOAT_VEC2, 3, -13, 8, -15}, answers);
        assertEquals("shift[0]", new String(name, 2, 8, java.nio.charset.StandardCharsets.US_ASCII));
        assertEquals(GL_NO_ERROR, GLFixture.error());
    }

    /**
     * A negative bound of what GL writes (a bufSize, maxCount, or a query's count) is refused
     * before GL is called, naming it, for every kind of output: an array form's values, bytes
     * and image bytes, a hand-written native, a String form; the arrays stay as they were.
     */
    @Test
    void aNegativeBoundOfWhatGLWritesIsRefused() {
        record Case(String name, String bound, int value, Function<int[], Object> call) {}
        List<Case> cases = List.of(
                new Case("glGetActiveUniform", "bufSize", -5, i -> {
                    OpenGL.glGetActiveUniform(program, shiftIndex, -5, i, 0, i, 1, i, 2, new byte[4], 1);
                    return null;
                }),
                new Case("glGetShaderSource", "bufSize", -6, i -> {
                    OpenGL.glGetShaderSource(sourceShader, -6, i, 1, new byte[2], 1);
                    return null;
                }),
                new Case("glGetProgramInfoLog", "bufSize", -3, i -> {
                    OpenGL.glGetProgramInfoLog(program, -3, i, 2, new byte[3], 0);
                    return null;
                }),
                new Case("glGetShaderInfoLog", "bufSize", -9, i -> {
                    OpenGL.glGetShaderInfoLog(sourceShader, -9, i, 0, new byte[1], 1);
                    return null;
                }),
                new Case("glGetAttachedShaders", "maxCount", -2, i -> {
                    OpenGL.glGetAttachedShaders(program, -2, i, 0, i, 1);
                    return null;
                }),
                new Case("glGetProgramBinaryub", "bufSize", -7, i -> {
                    OpenGL.glGetProgramBinaryub(program, -7, i, 0, i, 2, new byte[5], 3);
                    return null;
                }),
                new Case("glGetTextureImageub", "bufSize", -11, i -> {
                    OpenGL.glGetTextureImageub(picture, 0, GL_RGBA, GL_UNSIGNED_BYTE, -11, new byte[2], 1);
                    return null;
                }),
                new Case("glGetnUniformfv", "bufSize", -4, i -> {
                    OpenGL.glGetnUniformfv(program, v3, -4, new float[3], 2);
                    return null;
                }),
                new Case("glGetProgramResourceiv", "count", -1, i -> {
                    OpenGL.glGetProgramResourceiv(program, GL_UNIFORM, shiftIndex, 1, new int[] {GL_TYPE}, 0, -1, i, 0, i, 1);
                    return null;
                }),
                new Case("glGetSynciv", "count", -8, i -> {
                    OpenGL.glGetSynciv(sync, GL_OBJECT_TYPE, -8, i, 2, i, 0);
                    return null;
                }),
                new Case("glGetDebugMessageLog", "count", -13, i -> OpenGL.glGetDebugMessageLog(-13, 16, i, 0, i, 0, i, 0, i, 0,
                        i, 0, new byte[16], 0)),
                new Case("glGetDebugMessageLog", "bufSize", -12, i -> OpenGL.glGetDebugMessageLog(1, -12, i, 0, i, 1, i, 2, i, 0,
                        i, 1, new byte[1], 0)),
                new Case("glGetProgramInfoLogString", "bufSize", -14, i -> OpenGL.glGetProgramInfoLogString(program, -14)),
                new Case("glGetObjectLabelString", "bufSize", -15, i -> OpenGL.glGetObjectLabelString(GL_BUFFER, dataBuffer, -15)));
        for (Case c : cases) {
            String what = c.name() + " with " + c.bound() + " " + c.value();
            restoreDefaults();
            try {
                int[] values = {SENTINEL, SENTINEL, SENTINEL};
                var refused = assertThrows(IllegalArgumentException.class, () -> c.call().apply(values), what);
                assertEquals(c.bound() + " is " + c.value() + ": the most GL writes into the array cannot be negative",
                        refused.getMessage(), what);
                assertArrayEquals(new int[] {SENTINEL, SENTINEL, SENTINEL}, values, what);
                assertEquals(GL_NO_ERROR, GLFixture.error(), what + ": GL is not called");
            } finally {
                restoreDefaults();
            }
        }
    }

    /** A negative count asks for no elements: GL gets the call and refuses it itself. */
    @Test
    void aNegativeCountAsksForNothing() {
        record Case(String name, Runnable call) {}
        List<Case> cases = List.of(
                new Case("glGenVertexArrays", () -> OpenGL.glGenVertexArrays(-3, new int[2], 2)),
                new Case("glDeleteQueries", () -> OpenGL.glDeleteQueries(-1, new int[0], 0)),
                new Case("glUniform4iv", () -> {
                    OpenGL.glUseProgram(program);
                    OpenGL.glUniform4iv(u4[0], -2, new int[1], 1);
                }),
                new Case("glUniformMatrix4dv", () -> {
                    OpenGL.glUseProgram(program);
                    OpenGL.glUniformMatrix4dv(d44[0], -1, true, new double[3], 3);
                }),
                new Case("glBufferSubDatai", () -> {
                    OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
                    OpenGL.glBufferSubDatai(GL_ARRAY_BUFFER, 0, -4, new int[1], 1);
                }),
                new Case("glMultiDrawArrays", () -> OpenGL.glMultiDrawArrays(GL_POINTS, new int[1], 1, new int[0], 0, -1)),
                new Case("glCallListsub", () -> OpenGL.glCallListsub(-2, GL_2_BYTES, new byte[1], 1)));
        for (Case c : cases) {
            restoreDefaults();
            try {
                assertDoesNotThrow(c.call()::run, c.name());
                assertEquals(GL_INVALID_VALUE, GLFixture.error(), c.name() + ": GL refuses the count");
            } finally {
                restoreDefaults();
            }
        }
    }

    @Test
    void stringsAreCheckedForNull() {
        int depth = GLFixture.integer(GL_DEBUG_GROUP_STACK_DEPTH);
        var message = assertThrows(NullPointerException.class, () -> OpenGL.glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 7, null));
        int depthAfterNull = GLFixture.integer(GL_DEBUG_GROUP_STACK_DEPTH);
        OpenGL.glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 7, "group");
        int depthPushed = GLFixture.integer(GL_DEBUG_GROUP_STACK_DEPTH);
        OpenGL.glPopDebugGroup();
        var name = assertThrows(NullPointerException.class, () -> OpenGL.glBindAttribLocation(program, 5, null));

        // a label takes null: the object loses its label
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
        OpenGL.glBufferDataub(GL_ARRAY_BUFFER, 4, new byte[4], 0, GL_STATIC_DRAW);
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, 0);
        OpenGL.glObjectLabel(GL_BUFFER, dataBuffer, "vertices");
        String labelled = OpenGL.glGetObjectLabelString(GL_BUFFER, dataBuffer, 32);
        OpenGL.glObjectLabel(GL_BUFFER, dataBuffer, null);
        String unlabelled = OpenGL.glGetObjectLabelString(GL_BUFFER, dataBuffer, 32);

        // String[]: null, or a null element, throws before GL sees any; the varyings stay those set before
        OpenGL.glTransformFeedbackVaryings(feedbackProgram, new String[] {"second", "first"}, GL_INTERLEAVED_ATTRIBS);
        var varyings = assertThrows(NullPointerException.class,
                () -> OpenGL.glTransformFeedbackVaryings(feedbackProgram, null, GL_SEPARATE_ATTRIBS));
        var element = assertThrows(NullPointerException.class,
                () -> OpenGL.glTransformFeedbackVaryings(feedbackProgram, new String[] {"third", null}, GL_SEPARATE_ATTRIBS));
        OpenGL.glLinkProgram(feedbackProgram);
        assertLinked(feedbackProgram);
        int[] count = new int[1];
        OpenGL.glGetProgramiv(feedbackProgram, GL_TRANSFORM_FEEDBACK_VARYINGS, count, 0);
        int[] mode = new int[1];
        OpenGL.glGetProgramiv(feedbackProgram, GL_TRANSFORM_FEEDBACK_BUFFER_MODE, mode, 0);
        String firstVarying = OpenGL.glGetTransformFeedbackVaryingString(feedbackProgram, 0, 16, new int[1], 0, new int[1], 0);
        assertAll(
                () -> assertEquals("message", message.getMessage()),
                () -> assertEquals(depth, depthAfterNull, "GL is not called"),
                () -> assertEquals(depth + 1, depthPushed),
                () -> assertEquals("name", name.getMessage()),
                () -> assertEquals("vertices", labelled),
                () -> assertEquals("", unlabelled),
                () -> assertEquals("varyings", varyings.getMessage()),
                () -> assertEquals("varyings[1]", element.getMessage()),
                () -> assertEquals(2, count[0]),
                () -> assertEquals(GL_INTERLEAVED_ATTRIBS, mode[0]),
                () -> assertEquals("second", firstVarying),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
    }

    // ---- the buffer forms: a buffer's position is where GL starts, its remaining elements what
    // the extent is checked against; no call moves its position or limit

    /** How a row's buffer is made: from a plain one of the row's elements over `capacity`. */
    enum Making {
        DIRECT(true, false), HEAP(false, false), DIRECT_SLICE(true, false), HEAP_DUPLICATE(false, false),
        DIRECT_READ_ONLY(true, true), HEAP_READ_ONLY(false, true);

        final boolean direct;
        final boolean readOnly;

        Making(boolean direct, boolean readOnly) {
            this.direct = direct;
            this.readOnly = readOnly;
        }
    }

    /** A buffer form: its elements ('i' int, 'f' float, 'b' byte), what GL touches of them from
     * the position on, whether GL writes there, and the message of one element too few. */
    record BufferRow(String name, char type, int extent, boolean writes, Runnable reset, Consumer<Buffer> call,
                     Supplier<Object> seen, Function<List<Object>, Object> expected, BiFunction<Integer, Integer, String> refusal) {}

    static Object element(char type, int i) {
        return switch (type) {
            case 'i' -> 1000 + 7 * i;
            case 'f' -> 0.5f + i;
            default -> (byte) (i * 13 + 7);
        };
    }

    /** A buffer of `capacity` elements, element i holding element(type, i), made as `making` says,
     * at the given position and limit. */
    static Buffer buffer(char type, int capacity, Making making, int position, int limit) {
        int size = type == 'b' ? 1 : 4;
        int lead = making == Making.DIRECT_SLICE ? 3 : 0;
        ByteBuffer bytes = making.direct ? ByteBuffer.allocateDirect((capacity + lead) * size)
                : ByteBuffer.allocate((capacity + lead) * size);
        bytes.order(ByteOrder.nativeOrder());
        Buffer b = switch (type) {
            case 'i' -> making.direct ? bytes.asIntBuffer() : IntBuffer.allocate(capacity + 2).position(2).slice();
            case 'f' -> making.direct ? bytes.asFloatBuffer() : FloatBuffer.allocate(capacity + 2).position(2).slice();
            default -> making.direct ? bytes : ByteBuffer.allocate(capacity + 2).position(2).slice();
        };
        if (lead > 0) b = slice(b.position(lead));
        b.limit(b.capacity());
        for (int i = 0; i < capacity; i++) {
            Object v = element(type, i);
            if (b instanceof IntBuffer ib) ib.put(i, (Integer) v);
            else if (b instanceof FloatBuffer fb) fb.put(i, (Float) v);
            else ((ByteBuffer) b).put(i, (Byte) v);
        }
        if (making == Making.HEAP_DUPLICATE) b = b.duplicate();
        if (making.readOnly) b = readOnly(b);
        return b.limit(limit).position(position);
    }

    static Buffer slice(Buffer b) {
        return b.slice();
    }

    static Buffer readOnly(Buffer b) {
        if (b instanceof IntBuffer ib) return ib.asReadOnlyBuffer();
        if (b instanceof FloatBuffer fb) return fb.asReadOnlyBuffer();
        return ((ByteBuffer) b).asReadOnlyBuffer();
    }

    /** Every element of a buffer, whatever its position and limit. */
    static List<Object> elements(Buffer buffer) {
        Buffer b = buffer.duplicate().clear();
        List<Object> values = new ArrayList<>();
        for (int i = 0; i < b.capacity(); i++) {
            if (b instanceof IntBuffer ib) values.add(ib.get(i));
            else if (b instanceof FloatBuffer fb) values.add(fb.get(i));
            else values.add(((ByteBuffer) b).get(i));
        }
        return values;
    }

    static List<Object> ofInts(int... values) {
        return Arrays.stream(values).boxed().collect(java.util.stream.Collectors.toList());
    }

    static final int BUFFER_BYTES = 64;

    static List<BufferRow> bufferRows() {
        Runnable zeroUniforms = () -> OpenGL.glProgramUniform4iv(program, u4[0], 3, new int[12], 0);
        Runnable fillDataBuffer = () -> {
            OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
            OpenGL.glBufferDataub(GL_ARRAY_BUFFER, BUFFER_BYTES, (byte[]) bytes(i -> 100 + i).apply(BUFFER_BYTES), 0, GL_STATIC_DRAW);
        };
        Supplier<Object> u4Values = () -> uniforms(u4, location -> {
            int[] v = new int[4];
            OpenGL.glGetUniformiv(program, location, v, 0);
            return v;
        });
        return List.of(
                new BufferRow("glProgramUniform4iv", 'i', 12, false, zeroUniforms,
                        b -> OpenGL.glProgramUniform4iv(program, u4[0], 3, (IntBuffer) b), u4Values,
                        from -> from.subList(0, 12),
                        (position, limit) -> "value: position " + position + " needs 12 elements, 11 remain to the limit " + limit),
                new BufferRow("glGetIntegerv(GL_VIEWPORT)", 'i', 4, true, () -> OpenGL.glViewport(3, 5, 17, 19),
                        b -> OpenGL.glGetIntegerv(GL_VIEWPORT, (IntBuffer) b), null, from -> ofInts(3, 5, 17, 19),
                        (position, limit) -> "data: position " + position + " needs 4 elements, 3 remain to the limit " + limit),
                new BufferRow("glGetFloatv(GL_MODELVIEW_MATRIX)", 'f', 16, true, () -> {
                            OpenGL.glMatrixMode(GL_MODELVIEW);
                            OpenGL.glLoadIdentity();
                            OpenGL.glTranslatef(2, 3, 4);
                        }, b -> OpenGL.glGetFloatv(GL_MODELVIEW_MATRIX, (FloatBuffer) b), null,
                        from -> list(new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1}),
                        (position, limit) -> "data: position " + position + " needs 16 elements, 15 remain to the limit " + limit),
                // a pname's count the native's rule knows: through the array form, on a copy of what remains
                new BufferRow("glTexParameterIiv(GL_TEXTURE_BORDER_COLOR)", 'i', 4, false, () -> {
                            OpenGL.glBindTexture(GL_TEXTURE_2D, paramTexture);
                            OpenGL.glTexParameterIiv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, new int[4], 0);
                        }, b -> OpenGL.glTexParameterIiv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, (IntBuffer) b),
                        () -> {
                            int[] v = new int[4];
                            OpenGL.glGetTexParameterIiv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, v, 0);
                            return list(v);
                        }, from -> from.subList(0, 4),
                        (position, limit) -> "params: offset 0 needs 4 elements, array holds 3"),
                new BufferRow("glGetBooleanv(GL_COLOR_WRITEMASK)", 'b', 4, true, () -> OpenGL.glColorMask(true, false, true, false),
                        b -> OpenGL.glGetBooleanv(GL_COLOR_WRITEMASK, (ByteBuffer) b), null,
                        from -> List.of((byte) 1, (byte) 0, (byte) 1, (byte) 0),
                        (position, limit) -> "data: position " + position + " needs 4 elements, 3 remain to the limit " + limit),
                // void*: the bytes of the buffer's elements, of any type
                new BufferRow("glBufferSubData, ints", 'i', 6, false, fillDataBuffer,
                        b -> OpenGL.glBufferSubData(GL_ARRAY_BUFFER, 8, 24, b), () -> bufferBytes(BUFFER_BYTES),
                        from -> {
                            List<Object> bytes = new ArrayList<>(list(bytes(i -> 100 + i).apply(BUFFER_BYTES)));
                            int[] ints = from.subList(0, 6).stream().mapToInt(v -> (Integer) v).toArray();
                            byte[] given = nativeBytes(ints, 0, 6);
                            for (int i = 0; i < given.length; i++) bytes.set(8 + i, given[i]);
                            return bytes;
                        },
                        (position, limit) -> "data: from byte " + 4 * position + " on GL needs 24 bytes, 20 remain to the limit at byte " + 4 * limit),
                new BufferRow("glGetBufferSubData", 'b', 16, true, fillDataBuffer,
                        b -> OpenGL.glGetBufferSubData(GL_ARRAY_BUFFER, 4, 16, b), null,
                        from -> slice(bytes(i -> 100 + i).apply(BUFFER_BYTES), 4, 16),
                        (position, limit) -> "data: from byte " + position + " on GL needs 16 bytes, 15 remain to the limit at byte " + limit));
    }

    /** What a row shows: GL's state for a row GL reads, every element of the buffer for one it writes. */
    static Object seen(BufferRow row, Buffer b) {
        return row.seen() != null ? row.seen().get() : elements(b);
    }

    /** What a call of the exact extent shows: GL's state from the buffer's elements, or the
     * buffer with GL's answer from its position on. */
    static Object expected(BufferRow row, Buffer b) {
        List<Object> all = elements(b);
        List<Object> from = all.subList(b.position(), all.size());
        if (!row.writes()) return row.expected().apply(from);
        List<Object> written = new ArrayList<>(all);
        List<?> answer = (List<?>) row.expected().apply(from);
        for (int i = 0; i < answer.size(); i++) written.set(b.position() + i, answer.get(i));
        return written;
    }

    @TestFactory
    Stream<DynamicTest> eachBufferIsCheckedFromItsPosition() {
        return bufferRows().stream().flatMap(row -> Arrays.stream(Making.values()).map(making -> DynamicTest.dynamicTest(
                row.name() + ", " + making, () -> checkBuffer(row, making))));
    }

    static void checkBuffer(BufferRow row, Making making) {
        int position = 3 + making.ordinal();
        int exactLimit = position + row.extent();
        List<Executable> checks = new ArrayList<>();
        // the exact extent: GL touches it all (a read-only buffer GL would write into is refused, GL uncalled)
        restoreDefaults();
        row.reset().run();
        Buffer exact = buffer(row.type(), exactLimit + 2 + making.ordinal(), making, position, exactLimit);
        Object before = seen(row, exact);
        if (row.writes() && making.readOnly) {
            var refused = assertThrows(IllegalArgumentException.class, () -> row.call().accept(exact));
            Object after = seen(row, exact);
            String name = row.refusal().apply(0, 0).substring(0, row.refusal().apply(0, 0).indexOf(':'));
            checks.add(() -> assertEquals(name + ": a read-only buffer, which GL would write into", refused.getMessage()));
            checks.add(() -> assertEquals(before, after, "GL is not called"));
        } else {
            Object expected = expected(row, exact);
            row.call().accept(exact);
            Object after = seen(row, exact);
            checks.add(() -> assertEquals(expected, after));
        }
        checks.add(() -> assertEquals(position, exact.position(), "position"));
        checks.add(() -> assertEquals(exactLimit, exact.limit(), "limit"));
        // one element short: refused before GL sees anything
        restoreDefaults();
        row.reset().run();
        Buffer shortOne = buffer(row.type(), exactLimit + 2, making, position, exactLimit - 1);
        Object untouched = seen(row, shortOne);
        var refused = assertThrows(RuntimeException.class, () -> row.call().accept(shortOne));
        Object afterShort = seen(row, shortOne);
        checks.add(() -> assertEquals(row.refusal().apply(position, exactLimit - 1), refused.getMessage()));
        checks.add(() -> assertTrue(refused instanceof IndexOutOfBoundsException, () -> "refused with " + refused));
        checks.add(() -> assertEquals(untouched, afterShort, "GL is not called"));
        checks.add(() -> assertEquals(position, shortOne.position(), "position after the refusal"));
        checks.add(() -> assertEquals(exactLimit - 1, shortOne.limit(), "limit after the refusal"));
        checks.add(() -> assertEquals(GL_NO_ERROR, GLFixture.error()));
        assertAll(checks);
    }

    @Test
    void nullAndEmptyBuffers() {
        restoreDefaults();
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, dataBuffer);
        // null data: storage without contents, as GL allows
        OpenGL.glBufferData(GL_ARRAY_BUFFER, 48, null, GL_STATIC_DRAW);
        int[] size = new int[1];
        OpenGL.glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, size, 0);
        // a direct buffer of no bytes for no bytes, and for some
        OpenGL.glBufferSubData(GL_ARRAY_BUFFER, 4, 0, ByteBuffer.allocateDirect(0));
        var empty = assertThrows(IndexOutOfBoundsException.class,
                () -> OpenGL.glBufferSubData(GL_ARRAY_BUFFER, 4, 8, ByteBuffer.allocateDirect(0)));
        // null where GL takes no null
        OpenGL.glProgramUniform4iv(program, u4[0], 3, new int[] {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2}, 0);
        var uniform = assertThrows(NullPointerException.class, () -> OpenGL.glProgramUniform4iv(program, u4[0], 3, (IntBuffer) null));
        var state = assertThrows(NullPointerException.class, () -> OpenGL.glGetIntegerv(GL_VIEWPORT, (IntBuffer) null));
        int[] first = new int[4];
        OpenGL.glGetUniformiv(program, u4[0], first, 0);
        assertAll(
                () -> assertEquals(48, size[0]),
                () -> assertEquals("data: from byte 0 on GL needs 8 bytes, 0 remain to the limit at byte 0", empty.getMessage()),
                () -> assertEquals("value", uniform.getMessage()),
                () -> assertEquals("data", state.getMessage()),
                () -> assertArrayEquals(new int[] {9, 8, 7, 6}, first, "GL is not called"),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
    }

    /** What a backend calling the address forms needs of a direct buffer: its address at the
     * position (against JNI's address of its element 0), and the bytes from there to the limit. */
    @Test
    void directBuffersAtTheirPosition() {
        ByteBuffer memory = ByteBuffer.allocateDirect(96).order(ByteOrder.nativeOrder());
        record Case(String name, Buffer buffer, int position, int limit, int elementBytes) {}
        List<Case> cases = List.of(
                new Case("bytes", memory.duplicate(), 5, 70, 1),
                new Case("a slice of bytes", memory.duplicate().position(9).slice(), 2, 33, 1),
                new Case("ints", memory.asIntBuffer(), 3, 17, 4),
                new Case("floats of a slice", memory.duplicate().position(12).slice().order(ByteOrder.nativeOrder()).asFloatBuffer(), 6, 11, 4),
                new Case("read-only doubles", memory.asDoubleBuffer().asReadOnlyBuffer(), 1, 7, 8));
        List<Executable> checks = new ArrayList<>();
        for (Case c : cases) {
            c.buffer().limit(c.limit()).position(c.position());
            long at = tavik.DirectBuffers.positionAddress(c.buffer());
            long base = tavik.DirectBuffers.address(c.buffer());
            long remaining = tavik.DirectBuffers.remainingBytes(c.buffer());
            checks.add(() -> assertEquals(base + (long) c.position() * c.elementBytes(), at, c.name() + ": address at the position"));
            checks.add(() -> assertEquals((long) (c.limit() - c.position()) * c.elementBytes(), remaining, c.name() + ": bytes remaining"));
            checks.add(() -> assertEquals(c.position(), c.buffer().position(), c.name() + ": position"));
        }
        var heap = assertThrows(IllegalArgumentException.class, () -> tavik.DirectBuffers.positionAddress(IntBuffer.allocate(4)));
        checks.add(() -> assertEquals("buffer: not a direct buffer", heap.getMessage()));
        checks.add(() -> assertThrows(NullPointerException.class, () -> tavik.DirectBuffers.positionAddress(null)));
        assertAll(checks);
    }
}
