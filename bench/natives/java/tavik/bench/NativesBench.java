package tavik.bench;

import static tavik.bench.BenchCanvas.check;
import static tavik.bench.BenchCanvas.checkNoError;

import static tavik.bench.Stats.append;
import static tavik.bench.Stats.median;
import static tavik.bench.Stats.spread;
import static tavik.bench.Timed.timed;
import static tavik.OpenGL.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.Objects;

/**
 * ns per call of an extension forwarder and of array natives with small extents, each against
 * its floor in the same run:
 *
 * <ul>
 *   <li>glUniform1f, the generated glProgramUniform1f (through tavik's entry table) and
 *       glColor4f against natives that make the same call (glUniform1fARB and
 *       glProgramUniform1f fetched by the floors' library with glXGetProcAddressARB, glColor4f
 *       of libGL) with no test at all; bar 1.05 x;
 *   <li>the generated glGetInteger(GL_MAX_TEXTURE_SIZE), the form that returns the first value,
 *       against a native that has glGetIntegerv answer into a local and returns it; bar 1.05 x;
 *   <li>glGetIntegerv(GL_VIEWPORT) into an int[4], glGetFloatv(GL_MODELVIEW_MATRIX) into a
 *       float[16], glUniform4fv of one vec4, glUniformMatrix4fv of one mat4, the generated
 *       glUniform4iv of one ivec4 from an int[8] at offset 4, and glBindBufferARB with
 *       glBufferSubDataARBub of 64 bytes, each against (b) a native that makes the same GL call
 *       on the address of a direct buffer handed in as a long (bar 1.5 x) and against (a) a
 *       native that pins the same array critically, makes the call and unpins (mode 0), with
 *       no checks;
 *   <li>the buffer forms of the same five calls on direct buffers (the generated glGetIntegerv,
 *       glGetFloatv, glUniform4fv, glUniformMatrix4fv and glBufferSubData, 64 bytes after
 *       glBindBufferARB), against the same direct-buffer floors (b); bar 1.1 x; beside each, the
 *       same form on a heap buffer.
 * </ul>
 *
 * The query also runs against two floors that copy through the JNI region calls instead of
 * pinning. Then every row is taken apart: empty natives of the same shape, the array length,
 * a pin or region copies without GL, GL timed in a C loop, and other ways of putting the
 * native together.
 *
 * <p>Usage: NativesBench [rounds] [calls per round, scalar] [calls per round, arrays]. Each
 * round times every variant once, interleaved, in an order that rotates from round to round,
 * after warm-up rounds that let the JIT compile the loops. Ratios are taken per round, from
 * two loops timed close together, and their median reported: that keeps the machine's slower
 * and faster spells out of the comparison. The uniforms are of a small program of our own,
 * compiled through tavik, on a context made by {@code init} on an AWT canvas.
 */
public final class NativesBench {
    private static final int SIZE = 256;
    private static final int BUFFER_BYTES = 64;
    private static final String DIRECT = "(b) direct buffer's address, no checks";
    private static final String PINNED = "(a) pinned, no checks";
    /** Every array row against its direct-buffer floor. */
    private static final double ARRAY_BAR = 1.5;
    /** Every buffer form on a direct buffer against the same floor. */
    private static final double BUFFER_BAR = 1.1;

    private static final String VERTEX_SHADER = String.join("\n",
        "#version 110",
        "uniform float scale;",
        "uniform vec4 tint;",
        "uniform mat4 transform;",
        "uniform ivec4 shift;",
        "void main() {",
        "    gl_Position = transform * vec4(gl_Vertex.xyz * scale, 1.0);",
        "    gl_FrontColor = tint + vec4(shift) / 255.0;",
        "}");
    private static final String FRAGMENT_SHADER = String.join("\n",
        "#version 110",
        "void main() { gl_FragColor = gl_Color; }");

    public static void main(String[] args) throws Exception {
        int rounds = args.length > 0 ? Integer.parseInt(args[0]) : 11;
        int scalarCalls = args.length > 1 ? Integer.parseInt(args[1]) : 4_000_000;
        int arrayCalls = args.length > 2 ? Integer.parseInt(args[2]) : 2_000_000;

        BenchCanvas.exitAfterRunningOnContext("NativesBench", SIZE, () -> {
            String why = NativeFloors.fetch();
            check(why == null, "fetching the floors' entry points: " + why);
            run(rounds, scalarCalls, arrayCalls);
            return true;
        });
    }

    private static void run(int rounds, int scalarCalls, int arrayCalls) {
        int program = program();
        glUseProgram(program);
        int scale = glGetUniformLocation(program, "scale");
        int tint = glGetUniformLocation(program, "tint");
        int transform = glGetUniformLocation(program, "transform");
        int shift = glGetUniformLocation(program, "shift");
        check(scale != -1 && tint != -1 && transform != -1 && shift != -1, "uniform locations of the bench program");
        checkNoError("setting up the program");

        final int[] viewport = new int[4];
        final float[] vector = {0.25f, 0.5f, 0.75f, 1.0f};
        // the ivec4 at offset 4, after values GL must not see
        final int[] shifts = {-1, -1, -1, -1, 1, 2, 3, 4};
        final float[] matrix = new float[16];
        for (int i = 0; i < 16; i += 5) matrix[i] = 1.0f;

        // direct buffers holding what the arrays hold, for the direct-buffer floors
        ByteBuffer directViewport = ByteBuffer.allocateDirect(4 * 4).order(ByteOrder.nativeOrder());
        ByteBuffer directMatrixOut = ByteBuffer.allocateDirect(16 * 4).order(ByteOrder.nativeOrder());
        ByteBuffer directVector = ByteBuffer.allocateDirect(4 * 4).order(ByteOrder.nativeOrder());
        directVector.asFloatBuffer().put(vector);
        ByteBuffer directShift = ByteBuffer.allocateDirect(4 * 4).order(ByteOrder.nativeOrder());
        directShift.asIntBuffer().put(shifts, 4, 4);
        ByteBuffer directMatrix = ByteBuffer.allocateDirect(16 * 4).order(ByteOrder.nativeOrder());
        directMatrix.asFloatBuffer().put(matrix);
        final byte[] data = new byte[BUFFER_BYTES];
        for (int i = 0; i < data.length; i++) data[i] = (byte) (3 * i + 1);
        ByteBuffer directData = ByteBuffer.allocateDirect(BUFFER_BYTES);
        directData.put(data);
        final long viewportAddress = NativeFloors.address(directViewport);
        final long matrixOutAddress = NativeFloors.address(directMatrixOut);
        final long vectorAddress = NativeFloors.address(directVector);
        final long shiftAddress = NativeFloors.address(directShift);
        final long matrixAddress = NativeFloors.address(directMatrix);
        final long dataAddress = NativeFloors.address(directData);
        final float[] modelview = new float[16];
        int[] bufferName = new int[1];
        glGenBuffersARB(1, bufferName, 0);
        final int buffer = bufferName[0];
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
        glBufferDataARBub(GL_ARRAY_BUFFER_ARB, BUFFER_BYTES, null, 0, GL_STREAM_DRAW_ARB);
        checkNoError("setting up the buffer");

        Group uniform1f = new Group("glUniform1f(loc, x)", "glUniform1fARB, no test", 1.05, scalarCalls,
            timed(n -> { for (int i = 0; i < n; i++) glUniform1f(scale, 0.5f); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform1f(scale, 0.5f); }));
        uniform1f.other("empty native (int, float)", timed(n -> { for (int i = 0; i < n; i++) NativeFloors.empty1f(scale, 0.5f); }));
        uniform1f.other("GL alone, C loop", n -> NativeFloors.cUniform1f(scale, n));

        Group programUniform1f = new Group("glProgramUniform1f(prog, loc, x)", "glProgramUniform1f, no test", 1.05, scalarCalls,
            timed(n -> { for (int i = 0; i < n; i++) glProgramUniform1f(program, scale, 0.5f); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.programUniform1f(program, scale, 0.5f); }));
        programUniform1f.other("empty native (int, int, float)",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.emptyProgram1f(program, scale, 0.5f); }));
        programUniform1f.other("GL alone, C loop", n -> NativeFloors.cProgramUniform1f(program, scale, n));

        Group oneValue = new Group("glGetInteger(GL_MAX_TEXTURE_SIZE)", "glGetIntegerv into a local", 1.05, scalarCalls,
            timed(n -> {
                int sum = 0;
                for (int i = 0; i < n; i++) sum += glGetInteger(GL_MAX_TEXTURE_SIZE);
                sink = sum;
            }),
            timed(n -> {
                int sum = 0;
                for (int i = 0; i < n; i++) sum += NativeFloors.getIntegerLocal(GL_MAX_TEXTURE_SIZE);
                sink = sum;
            }));
        oneValue.other("GL into a zeroed buffer of 32", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += NativeFloors.getIntegerZeroed(GL_MAX_TEXTURE_SIZE);
            sink = sum;
        }));
        oneValue.other("GL into a buffer of 32, first value zeroed", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += NativeFloors.getIntegerFirstZeroed(GL_MAX_TEXTURE_SIZE);
            sink = sum;
        }));
        oneValue.other("empty native (int) -> int", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += NativeFloors.emptyInteger(GL_MAX_TEXTURE_SIZE);
            sink = sum;
        }));
        oneValue.other("GL alone, C loop", n -> NativeFloors.cGetIntegerv(GL_MAX_TEXTURE_SIZE, n));

        Group color4f = new Group("glColor4f(r, g, b, a)", "glColor4f, no test", 1.05, scalarCalls,
            timed(n -> { for (int i = 0; i < n; i++) glColor4f(0.25f, 0.5f, 0.75f, 1); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.color4f(0.25f, 0.5f, 0.75f, 1); }));

        Group query = new Group("glGetIntegerv(GL_VIEWPORT, int[4], 0)", DIRECT, ARRAY_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glGetIntegerv(GL_VIEWPORT, viewport, 0); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervDirect(GL_VIEWPORT, viewportAddress); }));
        query.pinned(timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervPinned(GL_VIEWPORT, viewport, 0); }));

        Group matrixQuery = new Group("glGetFloatv(GL_MODELVIEW_MATRIX, float[16], 0)", DIRECT, ARRAY_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glGetFloatv(GL_MODELVIEW_MATRIX, modelview, 0); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getFloatvDirect(GL_MODELVIEW_MATRIX, matrixOutAddress); }));
        matrixQuery.pinned(timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getFloatvPinned(GL_MODELVIEW_MATRIX, modelview, 0); }));

        Group bufferData = new Group("glBindBufferARB + glBufferSubDataARBub(64 bytes)", DIRECT, ARRAY_BAR, arrayCalls,
            timed(n -> {
                for (int i = 0; i < n; i++) {
                    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
                    glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 0, BUFFER_BYTES, data, 0);
                }
            }),
            timed(n -> {
                for (int i = 0; i < n; i++) {
                    NativeFloors.bindBuffer(GL_ARRAY_BUFFER_ARB, buffer);
                    NativeFloors.bufferSubDataDirect(GL_ARRAY_BUFFER_ARB, 0, BUFFER_BYTES, dataAddress);
                }
            }));
        bufferData.pinned(timed(n -> {
            for (int i = 0; i < n; i++) {
                NativeFloors.bindBuffer(GL_ARRAY_BUFFER_ARB, buffer);
                NativeFloors.bufferSubDataPinned(GL_ARRAY_BUFFER_ARB, 0, BUFFER_BYTES, data, 0);
            }
        }));
        Variant regionSet = query.other("floor: GL into buffer, Set 4",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervSet(GL_VIEWPORT, viewport, 0); }));
        Variant regionGetSet = query.other("floor: Get 4, GL, Set 4",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervGetSet(GL_VIEWPORT, viewport, 0); }));
        query.other("empty native (int, int[], int)",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.emptyQuery(GL_VIEWPORT, viewport, 0); }));
        query.other("GetArrayLength only",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.lengthOnly(GL_VIEWPORT, viewport, 0); }));
        query.other("pin + unpin only",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.pinOnly(GL_VIEWPORT, viewport, 0); }));
        query.other("Set 4 only",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.setOnly(GL_VIEWPORT, viewport, 0); }));
        query.other("Get 4 + Set 4 only",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getSetOnly(GL_VIEWPORT, viewport, 0); }));
        query.other("GL alone, C loop", n -> NativeFloors.cGetIntegerv(GL_VIEWPORT, n));
        query.other("length, Get fits, GL, Set fits",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervLengthGetSet(GL_VIEWPORT, viewport, 0); }));
        query.other("length, pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervLengthPinned(GL_VIEWPORT, viewport, 0); }));
        query.other("length, GL into buffer, Set 4",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervLengthSet(GL_VIEWPORT, viewport, 0); }));
        query.other("length from Java; pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) queryGivenLengthPinned(GL_VIEWPORT, viewport, 0); }));
        query.other("length from Java; GL into buffer, Set 4",
            timed(n -> { for (int i = 0; i < n; i++) queryGivenLengthSet(GL_VIEWPORT, viewport, 0); }));

        Group vec4 = new Group("glUniform4fv(loc, 1, float[4], 0)", DIRECT, ARRAY_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glUniform4fv(tint, 1, vector, 0); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvDirect(tint, 1, vectorAddress); }));
        vec4.pinned(timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvPinned(tint, 1, vector, 0); }));
        vec4.other("empty native (int, int, float[], int)",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.emptyVector(tint, 1, vector, 0); }));
        vec4.other("GL alone, C loop", n -> NativeFloors.cUniform4fv(tint, n));
        vec4.other("length, pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvLengthPinned(tint, 1, vector, 0); }));
        vec4.other("length out of line, pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvOutOfLinePinned(tint, 1, vector, 0); }));
        vec4.other("length, Get 4, GL",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvLengthCopy(tint, 1, vector, 0); }));
        vec4.other("Get 4, ExceptionCheck, GL",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvCopyCheck(tint, 1, vector, 0); }));
        vec4.other("length from Java; pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) vectorGivenLengthPinned(tint, 1, vector, 0); }));
        vec4.other("length from Java; Get 4, GL",
            timed(n -> { for (int i = 0; i < n; i++) vectorGivenLengthCopy(tint, 1, vector, 0); }));

        Group ivec4 = new Group("glUniform4iv(loc, 1, int[8], 4)", DIRECT, ARRAY_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glUniform4iv(shift, 1, shifts, 4); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4ivDirect(shift, 1, shiftAddress); }));
        ivec4.pinned(timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4ivPinned(shift, 1, shifts, 4); }));
        ivec4.other("empty native (int, int, int[], int)",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.emptyIntVector(shift, 1, shifts, 4); }));
        ivec4.other("GL alone, C loop", n -> NativeFloors.cUniform4iv(shift, n));

        Group mat4 = new Group("glUniformMatrix4fv(loc, 1, false, float[16], 0)", DIRECT, ARRAY_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glUniformMatrix4fv(transform, 1, false, matrix, 0); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvDirect(transform, 1, false, matrixAddress); }));
        mat4.pinned(timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvPinned(transform, 1, false, matrix, 0); }));
        mat4.other("empty native (int, int, boolean, float[], int)",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.emptyMatrix(transform, 1, false, matrix, 0); }));
        mat4.other("GL alone, C loop", n -> NativeFloors.cUniformMatrix4fv(transform, n));
        mat4.other("length, pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvLengthPinned(transform, 1, false, matrix, 0); }));
        mat4.other("length out of line, pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvOutOfLinePinned(transform, 1, false, matrix, 0); }));
        mat4.other("length, Get 16, GL",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvLengthCopy(transform, 1, false, matrix, 0); }));
        mat4.other("Get 16, ExceptionCheck, GL",
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvCopyCheck(transform, 1, false, matrix, 0); }));
        mat4.other("length from Java; pin, GL, unpin",
            timed(n -> { for (int i = 0; i < n; i++) matrixGivenLengthPinned(transform, 1, false, matrix, 0); }));
        mat4.other("length from Java; Get 16, GL",
            timed(n -> { for (int i = 0; i < n; i++) matrixGivenLengthCopy(transform, 1, false, matrix, 0); }));

        // the buffer forms: direct buffers by address, checked in Java; heap buffers beside them
        IntBuffer viewportBuffer = directViewport.asIntBuffer();
        FloatBuffer matrixOutBuffer = directMatrixOut.asFloatBuffer();
        FloatBuffer vectorBuffer = directVector.asFloatBuffer();
        FloatBuffer matrixBuffer = directMatrix.asFloatBuffer();
        IntBuffer heapViewport = IntBuffer.allocate(4);
        FloatBuffer heapMatrixOut = FloatBuffer.allocate(16);
        FloatBuffer heapVector = FloatBuffer.wrap(vector);
        FloatBuffer heapMatrix = FloatBuffer.wrap(matrix);
        ByteBuffer heapData = ByteBuffer.wrap(data);
        ByteBuffer dataView = directData.duplicate().clear();
        Group queryBuffer = new Group("glGetIntegerv(GL_VIEWPORT, IntBuffer)", DIRECT, BUFFER_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glGetIntegerv(GL_VIEWPORT, viewportBuffer); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getIntegervDirect(GL_VIEWPORT, viewportAddress); }));
        queryBuffer.other("heap IntBuffer",
            timed(n -> { for (int i = 0; i < n; i++) glGetIntegerv(GL_VIEWPORT, heapViewport); }));
        Group matrixQueryBuffer = new Group("glGetFloatv(GL_MODELVIEW_MATRIX, FloatBuffer)", DIRECT, BUFFER_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glGetFloatv(GL_MODELVIEW_MATRIX, matrixOutBuffer); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.getFloatvDirect(GL_MODELVIEW_MATRIX, matrixOutAddress); }));
        matrixQueryBuffer.other("heap FloatBuffer",
            timed(n -> { for (int i = 0; i < n; i++) glGetFloatv(GL_MODELVIEW_MATRIX, heapMatrixOut); }));
        Group vec4Buffer = new Group("glUniform4fv(loc, 1, FloatBuffer)", DIRECT, BUFFER_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glUniform4fv(tint, 1, vectorBuffer); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniform4fvDirect(tint, 1, vectorAddress); }));
        vec4Buffer.other("heap FloatBuffer",
            timed(n -> { for (int i = 0; i < n; i++) glUniform4fv(tint, 1, heapVector); }));
        Group mat4Buffer = new Group("glUniformMatrix4fv(loc, 1, false, FloatBuffer)", DIRECT, BUFFER_BAR, arrayCalls,
            timed(n -> { for (int i = 0; i < n; i++) glUniformMatrix4fv(transform, 1, false, matrixBuffer); }),
            timed(n -> { for (int i = 0; i < n; i++) NativeFloors.uniformMatrix4fvDirect(transform, 1, false, matrixAddress); }));
        mat4Buffer.other("heap FloatBuffer",
            timed(n -> { for (int i = 0; i < n; i++) glUniformMatrix4fv(transform, 1, false, heapMatrix); }));
        Group bufferDataBuffer = new Group("glBindBufferARB + glBufferSubData(64 bytes, ByteBuffer)", DIRECT, BUFFER_BAR,
            arrayCalls,
            timed(n -> {
                for (int i = 0; i < n; i++) {
                    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
                    glBufferSubData(GL_ARRAY_BUFFER, 0, BUFFER_BYTES, dataView);
                }
            }),
            timed(n -> {
                for (int i = 0; i < n; i++) {
                    NativeFloors.bindBuffer(GL_ARRAY_BUFFER_ARB, buffer);
                    NativeFloors.bufferSubDataDirect(GL_ARRAY_BUFFER_ARB, 0, BUFFER_BYTES, dataAddress);
                }
            }));
        bufferDataBuffer.other("heap ByteBuffer", timed(n -> {
            for (int i = 0; i < n; i++) {
                glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
                glBufferSubData(GL_ARRAY_BUFFER, 0, BUFFER_BYTES, heapData);
            }
        }));

        Group[] groups = {uniform1f, programUniform1f, color4f, oneValue, query, matrixQuery, vec4, ivec4, mat4, bufferData,
                          queryBuffer, matrixQueryBuffer, vec4Buffer, mat4Buffer, bufferDataBuffer};
        checkQueries(viewport);
        checkGenerated(program, scale, shift, shifts, shiftAddress);
        for (Group g : groups) g.once();
        checkNoError("one call of every variant");

        for (int r = 0; r < 8; r++)
            for (Group g : groups) g.measure(r, g.calls / 4, false);
        for (int r = 0; r < rounds; r++)
            for (Group g : groups) g.measure(r, g.calls, true);
        checkNoError("the bench");
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glDeleteBuffersARB(1, bufferName, 0);
        glUseProgram(0);
        glDeleteProgram(program);

        System.out.printf(Locale.ROOT, "%s; %s; Java %s; natives %s%n", glGetString(GL_RENDERER), glGetString(GL_VERSION),
                          System.getProperty("java.vm.version"),
                          NativeFloors.optimized() ? "optimised" : "NOT optimised (no CMAKE_BUILD_TYPE?): the figures say little");
        System.out.printf(Locale.ROOT, "%d rounds of %d (scalar) and %d (array) calls; ns per call, median [min..max]%n%n",
                          rounds, scalarCalls, arrayCalls);
        String rowFormat = "%-48s %-22s %-22s %-22s %-6s %s%n";
        System.out.printf(Locale.ROOT, rowFormat, "row", "product", "floor", "ratio", "bar", "");
        boolean allMet = true;
        for (Group g : groups) {
            double[] ratios = g.toFloor(g.product);
            boolean met = median(ratios) <= g.bar;
            allMet &= met;
            System.out.printf(Locale.ROOT, rowFormat, g.title, spread(g.product.ns), spread(g.floor.ns), spread(ratios),
                              String.format(Locale.ROOT, "%.2f", g.bar), met ? "pass" : "FAIL");
        }

        System.out.printf(Locale.ROOT, "%nEach array row against (a) the bare critical-pin native and (b) the direct-buffer native%n");
        String tableFormat = "%-48s %10s %10s %10s %12s %12s%n";
        System.out.printf(Locale.ROOT, tableFormat, "row (ns per call, medians)", "product", "(a) pin", "(b) direct",
                          "product/(b)", "(a)/(b)");
        for (Group g : groups) {
            if (g.pinned == null) continue;
            System.out.printf(Locale.ROOT, tableFormat, g.title, String.format(Locale.ROOT, "%.2f", median(g.product.ns)),
                              String.format(Locale.ROOT, "%.2f", median(g.pinned.ns)),
                              String.format(Locale.ROOT, "%.2f", median(g.floor.ns)),
                              String.format(Locale.ROOT, "%.2f", median(g.toFloor(g.product))),
                              String.format(Locale.ROOT, "%.2f", median(g.toFloor(g.pinned))));
        }

        System.out.printf(Locale.ROOT, "%nEach buffer form on a direct and on a heap buffer against (b) the direct-buffer native%n");
        System.out.printf(Locale.ROOT, tableFormat, "row (ns per call, medians)", "direct", "heap", "(b) direct",
                          "direct/(b)", "heap/(b)");
        for (Group g : new Group[] {queryBuffer, matrixQueryBuffer, vec4Buffer, mat4Buffer, bufferDataBuffer}) {
            Variant heap = g.others.get(0);
            System.out.printf(Locale.ROOT, tableFormat, g.title, String.format(Locale.ROOT, "%.2f", median(g.product.ns)),
                              String.format(Locale.ROOT, "%.2f", median(heap.ns)),
                              String.format(Locale.ROOT, "%.2f", median(g.floor.ns)),
                              String.format(Locale.ROOT, "%.2f", median(g.toFloor(g.product))),
                              String.format(Locale.ROOT, "%.2f", median(g.toFloor(heap))));
        }

        System.out.printf(Locale.ROOT, "%nglGetIntegerv(GL_VIEWPORT) into an int[4]: pinning against region copies%n");
        String floorFormat = "%-48s %-22s %-22s%n";
        System.out.printf(Locale.ROOT, floorFormat, "floor", "ns per call", "ratio to pinned");
        System.out.printf(Locale.ROOT, floorFormat, "pin, GL, unpin", spread(query.pinned.ns), "1");
        for (Variant v : new Variant[] {regionSet, regionGetSet})
            System.out.printf(Locale.ROOT, floorFormat, v.name, spread(v.ns), spread(ratios(v.ns, query.pinned.ns)));

        System.out.printf(Locale.ROOT, "%nWhere the time goes (ratio: to the row's floor, per round)%n");
        for (Group g : groups) {
            System.out.printf(Locale.ROOT, "%s%n", g.title);
            System.out.printf(Locale.ROOT, "  " + floorFormat, "product", spread(g.product.ns), spread(g.toFloor(g.product)));
            System.out.printf(Locale.ROOT, "  " + floorFormat, "floor (" + g.floorName + ")", spread(g.floor.ns), "1");
            for (Variant v : g.others)
                System.out.printf(Locale.ROOT, "  " + floorFormat, v.name, spread(v.ns), spread(g.toFloor(v)));
        }
        System.out.println();
        System.out.println(allMet ? "bench-natives: every row within its bar" : "bench-natives: a row missed its bar");
    }

    // ---- the program and the sanity checks

    static int program() {
        int vertex = shader(GL_VERTEX_SHADER, VERTEX_SHADER);
        int fragment = shader(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
        int program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        int[] linked = {0};
        glGetProgramiv(program, GL_LINK_STATUS, linked, 0);
        check(linked[0] != 0, "linking the bench program: " + programLog(program));
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return program;
    }

    private static int shader(int type, String source) {
        int shader = glCreateShader(type);
        check(shader != 0, "glCreateShader");
        glShaderSource(shader, source);
        glCompileShader(shader);
        int[] compiled = {0};
        glGetShaderiv(shader, GL_COMPILE_STATUS, compiled, 0);
        if (compiled[0] == 0) {
            byte[] log = new byte[4096];
            int[] length = {0};
            glGetShaderInfoLog(shader, log.length, length, 0, log, 0);
            throw new IllegalStateException("compiling a bench shader: " + new String(log, 0, length[0], StandardCharsets.UTF_8));
        }
        return shader;
    }

    private static String programLog(int program) {
        byte[] log = new byte[4096];
        int[] length = {0};
        glGetProgramInfoLog(program, log.length, length, 0, log, 0);
        return new String(log, 0, length[0], StandardCharsets.UTF_8);
    }

    /** The product and every query floor give the canvas's viewport. */
    private static void checkQueries(int[] viewport) {
        int[] expected = {0, 0, SIZE, SIZE};
        Runnable[] queries = {
            () -> glGetIntegerv(GL_VIEWPORT, viewport, 0),
            () -> NativeFloors.getIntegervPinned(GL_VIEWPORT, viewport, 0),
            () -> NativeFloors.getIntegervSet(GL_VIEWPORT, viewport, 0),
            () -> NativeFloors.getIntegervGetSet(GL_VIEWPORT, viewport, 0),
            () -> NativeFloors.getIntegervLengthGetSet(GL_VIEWPORT, viewport, 0),
            () -> NativeFloors.getIntegervLengthPinned(GL_VIEWPORT, viewport, 0),
            () -> NativeFloors.getIntegervLengthSet(GL_VIEWPORT, viewport, 0),
            () -> queryGivenLengthPinned(GL_VIEWPORT, viewport, 0),
            () -> queryGivenLengthSet(GL_VIEWPORT, viewport, 0)};
        for (Runnable q : queries) {
            Arrays.fill(viewport, -1);
            q.run();
            check(Arrays.equals(viewport, expected), "a GL_VIEWPORT query gave " + Arrays.toString(viewport));
        }
    }

    /**
     * The generated natives and their floors reach GL: glProgramUniform1f and glUniform4iv set
     * the uniforms (the ivec4 from offset 4), glGetInteger answers what the floor does.
     */
    private static void checkGenerated(int program, int scale, int shift, int[] shifts, long shiftAddress) {
        float[] scaleNow = {0};
        float[] scales = {0.75f, 0.25f};
        for (int k = 0; k < scales.length; k++) {
            if (k == 0) glProgramUniform1f(program, scale, scales[k]);
            else NativeFloors.programUniform1f(program, scale, scales[k]);
            glGetUniformfv(program, scale, scaleNow, 0);
            check(scaleNow[0] == scales[k], "glProgramUniform1f gave scale " + scaleNow[0]);
        }
        int[] expected = Arrays.copyOfRange(shifts, 4, 8);
        Runnable[] setters = {
            () -> glUniform4iv(shift, 1, shifts, 4),
            () -> NativeFloors.uniform4ivPinned(shift, 1, shifts, 4),
            () -> NativeFloors.uniform4ivDirect(shift, 1, shiftAddress)};
        int[] shiftNow = new int[4];
        for (Runnable set : setters) {
            glUniform4iv(shift, 1, new int[4], 0);
            set.run();
            glGetUniformiv(program, shift, shiftNow, 0);
            check(Arrays.equals(shiftNow, expected), "a glUniform4iv gave shift " + Arrays.toString(shiftNow));
        }
        int size = NativeFloors.getIntegerLocal(GL_MAX_TEXTURE_SIZE);
        int[] answers = {glGetInteger(GL_MAX_TEXTURE_SIZE), NativeFloors.getIntegerZeroed(GL_MAX_TEXTURE_SIZE),
                         NativeFloors.getIntegerFirstZeroed(GL_MAX_TEXTURE_SIZE)};
        check(size > 0 && Arrays.stream(answers).allMatch(a -> a == size),
              "GL_MAX_TEXTURE_SIZE queries gave " + Arrays.toString(answers) + " against the floor's " + size);
        checkNoError("checking the generated natives");
    }

    // ---- timing

    /** Where the one-value loops leave their sums, so that the values are used. */
    static int sink;

    // Natives whose Java side reads the array's length and hands it in: the null test that
    // names the parameter, then the length as one more argument.

    static void queryGivenLengthPinned(int pname, int[] params, int offset) {
        NativeFloors.getIntegervGivenLengthPinned(pname, Objects.requireNonNull(params, "params"), offset, params.length);
    }

    static void queryGivenLengthSet(int pname, int[] params, int offset) {
        NativeFloors.getIntegervGivenLengthSet(pname, Objects.requireNonNull(params, "params"), offset, params.length);
    }

    static void vectorGivenLengthPinned(int location, int count, float[] value, int offset) {
        NativeFloors.uniform4fvGivenLengthPinned(location, count, Objects.requireNonNull(value, "value"), offset, value.length);
    }

    static void vectorGivenLengthCopy(int location, int count, float[] value, int offset) {
        NativeFloors.uniform4fvGivenLengthCopy(location, count, Objects.requireNonNull(value, "value"), offset, value.length);
    }

    static void matrixGivenLengthPinned(int location, int count, boolean transpose, float[] value, int offset) {
        NativeFloors.uniformMatrix4fvGivenLengthPinned(location, count, transpose, Objects.requireNonNull(value, "value"), offset,
                                                       value.length);
    }

    static void matrixGivenLengthCopy(int location, int count, boolean transpose, float[] value, int offset) {
        NativeFloors.uniformMatrix4fvGivenLengthCopy(location, count, transpose, Objects.requireNonNull(value, "value"), offset,
                                                     value.length);
    }

    static final class Variant {
        final String name;
        final Timed timed;
        double[] ns = new double[0];

        Variant(String name, Timed timed) {
            this.name = name;
            this.timed = timed;
        }
    }

    /** A row: the product, its floor and the variants that take it apart. */
    static final class Group {
        final String title;
        final String floorName;
        final double bar;
        final int calls;
        final Variant product;
        final Variant floor;
        final List<Variant> others = new ArrayList<>();
        private final List<Variant> all = new ArrayList<>();

        Group(String title, String floorName, double bar, int calls, Timed product, Timed floor) {
            this.title = title;
            this.floorName = floorName;
            this.bar = bar;
            this.calls = calls;
            this.product = new Variant("product", product);
            this.floor = new Variant(floorName, floor);
            all.add(this.product);
            all.add(this.floor);
        }

        Variant pinned;

        /** The row's bare critical-pin native, (a): first among the others. */
        void pinned(Timed timed) {
            pinned = other(PINNED, timed);
        }

        Variant other(String name, Timed timed) {
            Variant v = new Variant(name, timed);
            others.add(v);
            all.add(v);
            return v;
        }

        void once() {
            for (Variant v : all) v.timed.nanosPerCall(1);
        }

        /**
         * Times every variant once. The product and the floor run next to each other, in an
         * order that alternates; the others follow in an order that rotates.
         */
        void measure(int round, int n, boolean keep) {
            double[] results = new double[all.size()];
            int first = round % 2;
            results[first] = all.get(first).timed.nanosPerCall(n);
            results[1 - first] = all.get(1 - first).timed.nanosPerCall(n);
            int rest = all.size() - 2;
            for (int k = 0; k < rest; k++) {
                int i = 2 + (round + k) % rest;
                results[i] = all.get(i).timed.nanosPerCall(n);
            }
            if (!keep) return;
            for (int i = 0; i < results.length; i++) all.get(i).ns = append(all.get(i).ns, results[i]);
        }

        /** Per round, the variant's time over the floor's. */
        double[] toFloor(Variant v) {
            return ratios(v.ns, floor.ns);
        }
    }

    static double[] ratios(double[] values, double[] to) {
        double[] ratios = new double[values.length];
        for (int r = 0; r < ratios.length; r++) ratios[r] = values[r] / to[r];
        return ratios;
    }

    private NativesBench() {}
}
