package tavik.demo;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import javax.imageio.ImageIO;
import tavik.OpenGL;

/**
 * Renders a multisampled frame through tavik on a canvas, with a GLSL program and vertex data in a
 * buffer object, presents it, captures what the screen shows and writes it as a PNG. Usage:
 * {@code Demo [output.png]}.
 */
public final class Demo {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 480;
    private static final int SAMPLES = 4;
    private static final int TIMED_FRAMES = 120;

    /** A canvas that leaves its pixels to GL: AWT must not paint over the frame. */
    private static final class GLCanvas extends Canvas {
        private static final long serialVersionUID = 1L;

        @Override
        public void paint(Graphics g) {}

        @Override
        public void update(Graphics g) {}
    }

    public static void main(String[] args) throws Exception {
        File output = new File(args.length > 0 ? args[0] : "demo-output.png").getAbsoluteFile();
        Frame frame = new Frame("tavik demo");
        GLCanvas canvas = new GLCanvas();
        canvas.setSize(WIDTH, HEIGHT);
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        waitUntilShown(canvas);

        OpenGL gl = new OpenGL();
        int status = 1;
        try {
            long dc = gl.init(canvas, 8, 8, 8, 24, 8, SAMPLES);
            if (dc == 0) {
                System.err.println("demo: no GL context could be created on the canvas");
                return;
            }
            if (!gl.attachPeer()) {
                System.err.println("demo: the context could not be made current");
                return;
            }
            describeContext();

            Scene scene = new Scene();
            try {
                scene.create();
                checkNoError("setting up the program and the vertex buffer");
                scene.describe();

                long start = System.nanoTime();
                for (int i = 0; i < TIMED_FRAMES; i++) {
                    scene.draw(i * 360f / TIMED_FRAMES);
                    OpenGL.swapBuffers(dc);
                }
                OpenGL.glFinish();
                double msPerFrame = (System.nanoTime() - start) / 1e6 / TIMED_FRAMES;
                System.out.printf("time per frame: %.2f ms (%d frames of %dx%d, drawn and presented)%n",
                        msPerFrame, TIMED_FRAMES, WIDTH, HEIGHT);

                scene.draw(20f);
                OpenGL.swapBuffers(dc);
                OpenGL.glFinish();
                checkNoError("drawing the frames");
                BufferedImage shown = capture(canvas);
                ImageIO.write(shown, "png", output);
                System.out.println("wrote " + output.getPath());
            } catch (GLFailure e) {
                System.err.println("demo: " + e.getMessage());
                return;
            } finally {
                scene.delete();
            }
            gl.detachPeer();
            status = 0;
        } finally {
            gl.release();
            frame.dispose();
            System.exit(status);
        }
    }

    private static void waitUntilShown(Canvas canvas) throws InterruptedException {
        for (int i = 0; i < 200 && !canvas.isShowing(); i++) Thread.sleep(10);
        Thread.sleep(200);  // let the window system map the window
    }

    /** Renderer, version and the pixel format the context got; what GL can tell. */
    private static void describeContext() {
        System.out.println("GL renderer: " + glString(OpenGL.GL_RENDERER));
        System.out.println("GL version: " + glString(OpenGL.GL_VERSION));
        System.out.println("GLSL version: " + glString(OpenGL.GL_SHADING_LANGUAGE_VERSION));
        System.out.println("pixel format: red " + glInteger(OpenGL.GL_RED_BITS)
                + ", green " + glInteger(OpenGL.GL_GREEN_BITS)
                + ", blue " + glInteger(OpenGL.GL_BLUE_BITS)
                + ", alpha " + glInteger(OpenGL.GL_ALPHA_BITS)
                + ", depth " + glInteger(OpenGL.GL_DEPTH_BITS)
                + ", stencil " + glInteger(OpenGL.GL_STENCIL_BITS)
                + ", double-buffered");
        System.out.println("samples: " + glInteger(OpenGL.GL_SAMPLES)
                + " (sample buffers " + glInteger(OpenGL.GL_SAMPLE_BUFFERS) + ", asked for "
                + SAMPLES + ")");
    }

    private static String glString(int name) {
        try {
            return OpenGL.glGetString(name);
        } catch (UnsatisfiedLinkError e) {
            return "(not available in this build)";
        }
    }

    private static String glInteger(int name) {
        try {
            int[] value = new int[1];
            OpenGL.glGetIntegerv(name, value, 0);
            return Integer.toString(value[0]);
        } catch (UnsatisfiedLinkError e) {
            return "?";
        }
    }

    /**
     * A dusk sky over a dark ground with a ring of tilted, coloured blades around a white star:
     * many thin slanted edges, where multisampling shows. One GLSL program draws it all from one
     * vertex buffer; its {@code spin} uniform turns the blades one way and the star the other.
     */
    private static final class Scene {
        /** Turns each vertex about the origin by {@code spin} radians, then projects it. */
        private static final String VERTEX_SHADER = """
                #version 110
                uniform float spin;
                void main() {
                    float c = cos(spin);
                    float s = sin(spin);
                    vec2 turned = mat2(c, s, -s, c) * gl_Vertex.xy;
                    gl_Position = gl_ModelViewProjectionMatrix * vec4(turned, gl_Vertex.zw);
                    gl_FrontColor = gl_Color;
                }
                """;
        private static final String FRAGMENT_SHADER = """
                #version 110
                void main() {
                    gl_FragColor = gl_Color;
                }
                """;

        /** Each vertex in the buffer is x, y, then red, green, blue, as floats. */
        private static final int FLOATS_PER_VERTEX = 5;
        private static final int STRIDE = FLOATS_PER_VERTEX * Float.BYTES;
        private static final int COLOR_OFFSET = 2 * Float.BYTES;
        private static final int BLADES = 12;
        private static final int STAR_POINTS = 5;

        private int vertexShader;
        private int fragmentShader;
        private int program;
        private int spinLocation;
        private int buffer;
        private int vertexCount;
        private int byteCount;
        /** Where the parts lie in the buffer, as first vertex and vertex count. */
        private int backdropFirst, backdropCount, bladesFirst, bladesCount, starFirst, starCount;

        /** Compiles and links the program and uploads the vertices; on failure deletes what it made. */
        void create() throws GLFailure {
            try {
                vertexShader = compile(OpenGL.GL_VERTEX_SHADER_ARB, "vertex", VERTEX_SHADER);
                fragmentShader = compile(OpenGL.GL_FRAGMENT_SHADER_ARB, "fragment", FRAGMENT_SHADER);
                program = link(vertexShader, fragmentShader);
                spinLocation = OpenGL.glGetUniformLocation(program, "spin");
                if (spinLocation < 0) throw new GLFailure("the program has no uniform 'spin'");
                uploadVertices();
            } catch (GLFailure e) {
                delete();
                throw e;
            }
        }

        private void uploadVertices() {
            Vertices vertices = new Vertices();
            float aspect = (float) WIDTH / HEIGHT;

            backdropFirst = vertices.count();
            float[] skyTop = {0.10f, 0.12f, 0.35f};
            float[] horizon = {0.85f, 0.45f, 0.30f};
            float[] ground = {0.08f, 0.10f, 0.08f};
            vertices.quad(-aspect, -0.4f, aspect, 1, horizon, skyTop);
            vertices.quad(-aspect, -1, aspect, -0.4f, ground, ground);
            backdropCount = vertices.count() - backdropFirst;

            bladesFirst = vertices.count();
            for (int i = 0; i < BLADES; i++) {
                double turn = Math.toRadians(i * 360.0 / BLADES);
                double hue = (double) i / BLADES;
                float[] color = {
                    (float) (0.5 + 0.5 * Math.cos(2 * Math.PI * hue)),
                    (float) (0.5 + 0.5 * Math.cos(2 * Math.PI * (hue - 1 / 3.0))),
                    (float) (0.5 + 0.5 * Math.cos(2 * Math.PI * (hue - 2 / 3.0))),
                };
                vertices.turned(turn, 0.18f, 0.02f, color);
                vertices.turned(turn, 0.85f, 0.16f, color);
                vertices.turned(turn, 0.80f, -0.05f, color);
            }
            bladesCount = vertices.count() - bladesFirst;

            starFirst = vertices.count();
            float[] white = {1, 1, 0.9f};
            for (int i = 0; i < STAR_POINTS; i++) {
                double a = Math.PI / 2 + i * 2 * Math.PI / STAR_POINTS;
                double left = a + 2 * Math.PI / STAR_POINTS * 2;
                vertices.add(0, 0, white);
                vertices.add((float) (0.16 * Math.cos(a)), (float) (0.16 * Math.sin(a)), white);
                vertices.add((float) (0.16 * Math.cos(left)), (float) (0.16 * Math.sin(left)), white);
            }
            starCount = vertices.count() - starFirst;

            byte[] bytes = vertices.toNativeOrderBytes();
            vertexCount = vertices.count();
            byteCount = bytes.length;
            int[] name = new int[1];
            OpenGL.glGenBuffersARB(1, name, 0);
            buffer = name[0];
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, buffer);
            OpenGL.glBufferDataARBub(OpenGL.GL_ARRAY_BUFFER_ARB, bytes.length, bytes, 0,
                    OpenGL.GL_STATIC_DRAW_ARB);
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, 0);
        }

        void describe() {
            System.out.println("program: GLSL vertex+fragment shader, linked"
                    + " (uniform 'spin' at location " + spinLocation + ")");
            System.out.println("vertex data: buffer object, " + vertexCount + " vertices, "
                    + byteCount + " bytes (x, y, r, g, b floats, stride " + STRIDE + ")");
        }

        /** Draws a frame with the blades turned by {@code spin} degrees and the star by minus that. */
        void draw(float spin) {
            OpenGL.glViewport(0, 0, WIDTH, HEIGHT);
            OpenGL.glClearColor(0.05f, 0.05f, 0.1f, 1f);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT | OpenGL.GL_DEPTH_BUFFER_BIT);
            OpenGL.glMatrixMode(OpenGL.GL_PROJECTION);
            OpenGL.glLoadIdentity();
            float aspect = (float) WIDTH / HEIGHT;
            OpenGL.glOrtho(-aspect, aspect, -1, 1, -1, 1);
            OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
            OpenGL.glLoadIdentity();

            OpenGL.glUseProgram(program);
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, buffer);
            OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);
            OpenGL.glEnableClientState(OpenGL.GL_COLOR_ARRAY);
            // With a buffer bound, the pointers are byte offsets into it.
            OpenGL.glVertexPointer(2, OpenGL.GL_FLOAT, STRIDE, 0);
            OpenGL.glColorPointer(3, OpenGL.GL_FLOAT, STRIDE, COLOR_OFFSET);

            float radians = (float) Math.toRadians(spin);
            OpenGL.glUniform1f(spinLocation, 0);
            OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, backdropFirst, backdropCount);
            OpenGL.glUniform1f(spinLocation, radians);
            OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, bladesFirst, bladesCount);
            OpenGL.glUniform1f(spinLocation, -radians);
            OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, starFirst, starCount);

            OpenGL.glDisableClientState(OpenGL.GL_COLOR_ARRAY);
            OpenGL.glDisableClientState(OpenGL.GL_VERTEX_ARRAY);
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, 0);
            OpenGL.glUseProgram(0);
        }

        /** Deletes the GL objects made so far; the context must still be current. */
        void delete() {
            if (buffer != 0) OpenGL.glDeleteBuffersARB(1, new int[] {buffer}, 0);
            if (program != 0) OpenGL.glDeleteProgram(program);
            if (vertexShader != 0) OpenGL.glDeleteShader(vertexShader);
            if (fragmentShader != 0) OpenGL.glDeleteShader(fragmentShader);
            buffer = program = vertexShader = fragmentShader = 0;
        }

        private static int compile(int type, String kind, String source) throws GLFailure {
            int shader = OpenGL.glCreateShader(type);
            if (shader == 0) throw new GLFailure("no " + kind + " shader could be created");
            OpenGL.glShaderSource(shader, source);
            OpenGL.glCompileShader(shader);
            int[] compiled = new int[1];
            OpenGL.glGetShaderiv(shader, OpenGL.GL_OBJECT_COMPILE_STATUS_ARB, compiled, 0);
            if (compiled[0] == 0) {
                String log = shaderInfoLog(shader);
                OpenGL.glDeleteShader(shader);
                throw new GLFailure("the " + kind + " shader did not compile:\n" + log);
            }
            return shader;
        }

        private static int link(int... shaders) throws GLFailure {
            int program = OpenGL.glCreateProgram();
            if (program == 0) throw new GLFailure("no program could be created");
            for (int shader : shaders) OpenGL.glAttachShader(program, shader);
            OpenGL.glLinkProgram(program);
            int[] linked = new int[1];
            OpenGL.glGetProgramiv(program, OpenGL.GL_OBJECT_LINK_STATUS_ARB, linked, 0);
            if (linked[0] == 0) {
                String log = programInfoLog(program);
                OpenGL.glDeleteProgram(program);
                throw new GLFailure("the program did not link:\n" + log);
            }
            return program;
        }

        private static String shaderInfoLog(int shader) {
            int[] length = new int[1];
            OpenGL.glGetShaderiv(shader, OpenGL.GL_OBJECT_INFO_LOG_LENGTH_ARB, length, 0);
            if (length[0] <= 1) return "(empty info log)";
            byte[] log = new byte[length[0]];
            OpenGL.glGetShaderInfoLog(shader, log.length, length, 0, log, 0);
            return new String(log, 0, length[0], StandardCharsets.UTF_8).strip();
        }

        private static String programInfoLog(int program) {
            int[] length = new int[1];
            OpenGL.glGetProgramiv(program, OpenGL.GL_OBJECT_INFO_LOG_LENGTH_ARB, length, 0);
            if (length[0] <= 1) return "(empty info log)";
            byte[] log = new byte[length[0]];
            OpenGL.glGetProgramInfoLog(program, log.length, length, 0, log, 0);
            return new String(log, 0, length[0], StandardCharsets.UTF_8).strip();
        }
    }

    /** The scene's vertices as they are built: x, y, red, green, blue floats each. */
    private static final class Vertices {
        private float[] floats = new float[64 * Scene.FLOATS_PER_VERTEX];
        private int size;

        int count() {
            return size / Scene.FLOATS_PER_VERTEX;
        }

        void add(float x, float y, float[] rgb) {
            if (size + Scene.FLOATS_PER_VERTEX > floats.length) {
                floats = Arrays.copyOf(floats, floats.length * 2);
            }
            floats[size++] = x;
            floats[size++] = y;
            floats[size++] = rgb[0];
            floats[size++] = rgb[1];
            floats[size++] = rgb[2];
        }

        /** The point (x, y) turned about the origin by {@code radians}. */
        void turned(double radians, float x, float y, float[] rgb) {
            double c = Math.cos(radians);
            double s = Math.sin(radians);
            add((float) (c * x - s * y), (float) (s * x + c * y), rgb);
        }

        /** An axis-aligned rectangle as two triangles, coloured {@code bottom} up to {@code top}. */
        void quad(float left, float lower, float right, float upper, float[] bottom, float[] top) {
            add(left, upper, top);
            add(right, upper, top);
            add(right, lower, bottom);
            add(right, lower, bottom);
            add(left, lower, bottom);
            add(left, upper, top);
        }

        /** The floats as bytes in this machine's order, as GL reads them from the buffer. */
        byte[] toNativeOrderBytes() {
            ByteBuffer bytes = ByteBuffer.allocate(size * Float.BYTES).order(ByteOrder.nativeOrder());
            bytes.asFloatBuffer().put(floats, 0, size);
            return bytes.array();
        }
    }

    /** GL refused what the demo asked of it; the message says what and why. */
    private static final class GLFailure extends Exception {
        private static final long serialVersionUID = 1L;

        GLFailure(String message) {
            super(message);
        }
    }

    /** Fails with the GL error, if there is one, naming what was being done. */
    private static void checkNoError(String doing) throws GLFailure {
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new GLFailure(String.format("GL error 0x%04X after %s", error, doing));
        }
    }

    /** What the screen shows where the canvas is. */
    private static BufferedImage capture(Canvas canvas) throws Exception {
        Thread.sleep(100);  // let the server finish presenting
        Rectangle area = new Rectangle(canvas.getLocationOnScreen(), canvas.getSize());
        return new Robot().createScreenCapture(area);
    }

    private Demo() {}
}
