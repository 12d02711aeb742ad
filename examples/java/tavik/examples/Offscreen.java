/*
 * Offscreen: rendering into a pbuffer and saving the result. A GL context needs a canvas to be
 * made on, so the program shows a small window for it, then directs the context to a pbuffer
 * of its own size, draws there with a GLSL program (an orange disc on a dark blue ground, up
 * and to the left of the middle), reads the pixels back with glReadPixels and writes them to a
 * PNG file. Nothing of it appears in the window.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar Offscreen.java picture.png
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes Offscreen.java
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar:classes tavik.examples.Offscreen picture.png
 *
 * Without a path it writes offscreen.png in the current directory.
 */
package tavik.examples;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import javax.imageio.ImageIO;
import tavik.OpenGL;

public final class Offscreen {
    /** The pbuffer's size, and so the picture's. */
    private static final int WIDTH = 320;
    private static final int HEIGHT = 240;

    /** The disc: centre and radius in pixels from the lower left, and its colour. */
    private static final float[] CENTRE = {120, 160};
    private static final float RADIUS = 60;
    private static final float[] ORANGE = {1.0f, 0.5f, 0.0f, 1.0f};

    private static final String VERTEX_SHADER = """
            #version 110
            void main() {
                gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
            }
            """;

    /** Colours the pixels within {@code radius} of {@code centre}; leaves the others alone. */
    private static final String FRAGMENT_SHADER = """
            #version 110
            uniform vec2 centre;
            uniform float radius;
            uniform vec4 colour;
            void main() {
                if (distance(gl_FragCoord.xy, centre) > radius) discard;
                gl_FragColor = colour;
            }
            """;

    /** x, y of each corner of a square over the whole pbuffer, as two triangles. */
    private static final float[] CORNERS = {-1, -1, 1, -1, 1, 1, 1, 1, -1, 1, -1, -1};

    public static void main(String[] args) throws Exception {
        File picture = new File(args.length > 0 ? args[0] : "offscreen.png");

        // The canvas only gives the context its pixel format and a window to be made on.
        Frame frame = new Frame("tavik: offscreen");
        Canvas canvas = new Canvas();
        canvas.setSize(64, 64);
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);

        OpenGL gl = new OpenGL();
        try {
            waitUntilShowing(canvas);
            // Four samples a pixel smooth the disc's edge; the pbuffer has the same format.
            if (gl.init(canvas, 8, 8, 8, 24, 8, 4) == 0) {
                throw new IllegalStateException("no GL context on the canvas");
            }
            if (!OpenGL.arePbuffersAvailable()) {
                throw new IllegalStateException("pbuffers are not available here");
            }
            long pbuffer = gl.createPbuffer(WIDTH, HEIGHT);
            if (pbuffer == 0) throw new IllegalStateException("no pbuffer was created");
            try {
                if (!gl.attachPeer()) throw new IllegalStateException("the context cannot be made current");
                try {
                    gl.setPbuffer(pbuffer);
                    BufferedImage image = render();
                    if (!ImageIO.write(image, "png", picture)) {
                        throw new IllegalStateException("no PNG writer");
                    }
                    System.out.println("wrote " + picture);
                } finally {
                    gl.detachPeer();
                }
            } finally {
                gl.releasePbuffer(pbuffer);
            }
        } finally {
            gl.release();
            frame.dispose();
        }
    }

    /** Draws the disc into the surface the context is directed to and reads it back. */
    private static BufferedImage render() {
        int program = link(compile(OpenGL.GL_VERTEX_SHADER, VERTEX_SHADER),
                           compile(OpenGL.GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
        OpenGL.glUseProgram(program);
        OpenGL.glUniform2f(OpenGL.glGetUniformLocation(program, "centre"), CENTRE[0], CENTRE[1]);
        OpenGL.glUniform1f(OpenGL.glGetUniformLocation(program, "radius"), RADIUS);
        OpenGL.glUniform4fv(OpenGL.glGetUniformLocation(program, "colour"), 1, ORANGE, 0);

        ByteBuffer bytes = ByteBuffer.allocate(CORNERS.length * Float.BYTES)
                .order(ByteOrder.nativeOrder());
        bytes.asFloatBuffer().put(CORNERS);
        int[] buffer = new int[1];
        OpenGL.glGenBuffersARB(1, buffer, 0);
        OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER, buffer[0]);
        OpenGL.glBufferDataARBub(OpenGL.GL_ARRAY_BUFFER, bytes.capacity(), bytes.array(), 0,
                OpenGL.GL_STATIC_DRAW);
        OpenGL.glVertexPointer(2, OpenGL.GL_FLOAT, 0, 0);
        OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);

        OpenGL.glViewport(0, 0, WIDTH, HEIGHT);
        OpenGL.glClearColor(0.05f, 0.10f, 0.30f, 1);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 6);

        // The pbuffer has the canvas's pixel format, double-buffered: GL drew into its back
        // buffer. Reading it resolves the samples into one colour a pixel.
        byte[] rgba = new byte[WIDTH * HEIGHT * 4];
        OpenGL.glReadBuffer(OpenGL.GL_BACK);
        OpenGL.glReadPixelsub(0, 0, WIDTH, HEIGHT, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE,
                rgba, 0);
        int error = OpenGL.glGetError();

        OpenGL.glDisableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER, 0);
        OpenGL.glDeleteBuffersARB(1, buffer, 0);
        OpenGL.glUseProgram(0);
        OpenGL.glDeleteProgram(program);
        if (error != OpenGL.GL_NO_ERROR) {
            throw new IllegalStateException(String.format("GL error 0x%04X", error));
        }

        // GL's rows run from the bottom up, an image's down.
        int[] rgb = new int[WIDTH * HEIGHT];
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int at = ((HEIGHT - 1 - y) * WIDTH + x) * 4;
                rgb[y * WIDTH + x] = (rgba[at] & 0xFF) << 16 | (rgba[at + 1] & 0xFF) << 8
                        | (rgba[at + 2] & 0xFF);
            }
        }
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, WIDTH, HEIGHT, rgb, 0, WIDTH);
        return image;
    }

    /** Waits until the canvas is on the screen, and a little for the window to be mapped. */
    private static void waitUntilShowing(Canvas canvas) throws InterruptedException {
        for (int i = 0; i < 500 && !canvas.isShowing(); i++) Thread.sleep(10);
        if (!canvas.isShowing()) throw new IllegalStateException("the window did not appear");
        Thread.sleep(100);
    }

    private static int compile(int type, String source) {
        int shader = OpenGL.glCreateShader(type);
        OpenGL.glShaderSource(shader, source);
        OpenGL.glCompileShader(shader);
        int[] status = new int[1];
        OpenGL.glGetShaderiv(shader, OpenGL.GL_COMPILE_STATUS, status, 0);
        if (status[0] == 0) {
            byte[] log = new byte[4096];
            int[] length = new int[1];
            OpenGL.glGetShaderInfoLog(shader, log.length, length, 0, log, 0);
            throw new IllegalStateException("the shader did not compile:\n"
                    + new String(log, 0, length[0], StandardCharsets.UTF_8));
        }
        return shader;
    }

    /** Links the shaders into a program; the shaders go when the program is deleted. */
    private static int link(int vertexShader, int fragmentShader) {
        int program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, vertexShader);
        OpenGL.glAttachShader(program, fragmentShader);
        OpenGL.glLinkProgram(program);
        OpenGL.glDeleteShader(vertexShader);
        OpenGL.glDeleteShader(fragmentShader);
        int[] status = new int[1];
        OpenGL.glGetProgramiv(program, OpenGL.GL_LINK_STATUS, status, 0);
        if (status[0] == 0) {
            byte[] log = new byte[4096];
            int[] length = new int[1];
            OpenGL.glGetProgramInfoLog(program, log.length, length, 0, log, 0);
            throw new IllegalStateException("the program did not link:\n"
                    + new String(log, 0, length[0], StandardCharsets.UTF_8));
        }
        return program;
    }

    private Offscreen() {}
}
