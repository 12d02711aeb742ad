/*
 * Triangle: the smallest complete tavik program that draws with a shader. A GLSL program
 * draws a triangle with a red, a green and a blue corner from vertex data in a buffer object,
 * in a window, and presents it with swapBuffers. The triangle turns slowly until the window
 * is closed.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar Triangle.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes Triangle.java
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar:classes tavik.examples.Triangle
 *
 * Given a PNG path, it draws one frame with the triangle upright, writes what it drew to that
 * file and exits.
 */
package tavik.examples;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import javax.imageio.ImageIO;
import tavik.OpenGL;

public final class Triangle {
    private static final int WIDTH = 400;
    private static final int HEIGHT = 300;

    /**
     * Turns the corner by {@code angle} radians, then scales it by {@code scale} so that the
     * triangle keeps its shape whatever the window's aspect. The corner's colour goes on to the
     * fragment shader, which GL interpolates across the triangle.
     */
    private static final String VERTEX_SHADER = """
            #version 110
            uniform float angle;
            uniform vec2 scale;
            varying vec3 colour;
            void main() {
                float c = cos(angle);
                float s = sin(angle);
                vec2 turned = mat2(c, s, -s, c) * gl_Vertex.xy;
                gl_Position = vec4(turned * scale, 0.0, 1.0);
                colour = gl_Color.rgb;
            }
            """;

    private static final String FRAGMENT_SHADER = """
            #version 110
            varying vec3 colour;
            void main() {
                gl_FragColor = vec4(colour, 1.0);
            }
            """;

    /** x, y, red, green, blue of each corner: on a circle of radius 1, the first one on top. */
    private static final float[] CORNERS = {
         0.000f,  1.0f,   1, 0, 0,
        -0.866f, -0.5f,   0, 1, 0,
         0.866f, -0.5f,   0, 0, 1,
    };
    private static final int STRIDE = 5 * Float.BYTES;
    private static final int COLOUR_OFFSET = 2 * Float.BYTES;

    /** A canvas that leaves its pixels to GL: AWT must not paint over the frames. */
    private static final class GLCanvas extends Canvas {
        private static final long serialVersionUID = 1L;

        @Override
        public void paint(Graphics g) {}

        @Override
        public void update(Graphics g) {}
    }

    private static volatile boolean closing;

    public static void main(String[] args) throws Exception {
        File picture = args.length > 0 ? new File(args[0]) : null;

        Frame frame = new Frame("tavik: triangle");
        GLCanvas canvas = new GLCanvas();
        canvas.setSize(WIDTH, HEIGHT);
        frame.add(canvas);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                closing = true;
            }
        });
        frame.pack();
        frame.setVisible(true);

        OpenGL gl = new OpenGL();
        try {
            waitUntilShowing(canvas);
            long dc = gl.init(canvas, 8, 8, 8, 24, 8, 1);
            if (dc == 0) throw new IllegalStateException("no GL context on the canvas");
            // This thread (main) renders: the context stays current on it until the end.
            if (!gl.attachPeer()) throw new IllegalStateException("the context cannot be made current");
            try {
                render(dc, canvas, picture);
            } finally {
                gl.detachPeer();
            }
        } finally {
            gl.release();
            frame.dispose();
        }
    }

    private static void render(long dc, Canvas canvas, File picture) throws Exception {
        int program = link(compile(OpenGL.GL_VERTEX_SHADER, VERTEX_SHADER),
                           compile(OpenGL.GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
        int angle = OpenGL.glGetUniformLocation(program, "angle");
        int scale = OpenGL.glGetUniformLocation(program, "scale");

        // The vertex data goes to GL once, as bytes in this machine's order.
        ByteBuffer bytes = ByteBuffer.allocate(CORNERS.length * Float.BYTES)
                .order(ByteOrder.nativeOrder());
        bytes.asFloatBuffer().put(CORNERS);
        int[] buffer = new int[1];
        OpenGL.glGenBuffersARB(1, buffer, 0);
        OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER, buffer[0]);
        OpenGL.glBufferDataARBub(OpenGL.GL_ARRAY_BUFFER, bytes.capacity(), bytes.array(), 0,
                OpenGL.GL_STATIC_DRAW);
        // With a buffer bound, the pointers are byte offsets into it.
        OpenGL.glVertexPointer(2, OpenGL.GL_FLOAT, STRIDE, 0);
        OpenGL.glColorPointer(3, OpenGL.GL_FLOAT, STRIDE, COLOUR_OFFSET);
        OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glEnableClientState(OpenGL.GL_COLOR_ARRAY);
        OpenGL.glUseProgram(program);
        OpenGL.glClearColor(0.10f, 0.12f, 0.16f, 1);
        OpenGL.setSwapInterval(1);

        long start = System.nanoTime();
        while (!closing) {
            int width = Math.max(1, canvas.getWidth());
            int height = Math.max(1, canvas.getHeight());
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            float seconds = picture != null ? 0 : (System.nanoTime() - start) / 1e9f;
            OpenGL.glUniform1f(angle, 0.5f * seconds);
            OpenGL.glUniform2f(scale, 0.9f * height / width, 0.9f);
            OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 3);
            int error = OpenGL.glGetError();
            if (error != OpenGL.GL_NO_ERROR) {
                throw new IllegalStateException(String.format("GL error 0x%04X", error));
            }
            if (picture != null) {
                // Read before the swap: afterwards the back buffer's contents are undefined.
                write(readBackBuffer(width, height), picture);
                closing = true;
            }
            OpenGL.swapBuffers(dc);
        }

        OpenGL.glUseProgram(0);
        OpenGL.glDisableClientState(OpenGL.GL_COLOR_ARRAY);
        OpenGL.glDisableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER, 0);
        OpenGL.glDeleteBuffersARB(1, buffer, 0);
        OpenGL.glDeleteProgram(program);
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

    /** The back buffer as an image. GL's rows run from the bottom up, an image's down. */
    private static BufferedImage readBackBuffer(int width, int height) {
        byte[] rgba = new byte[width * height * 4];
        OpenGL.glReadBuffer(OpenGL.GL_BACK);
        OpenGL.glReadPixelsub(0, 0, width, height, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE,
                rgba, 0);
        int[] rgb = new int[width * height];
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                int at = ((height - 1 - y) * width + x) * 4;
                rgb[y * width + x] = (rgba[at] & 0xFF) << 16 | (rgba[at + 1] & 0xFF) << 8
                        | (rgba[at + 2] & 0xFF);
            }
        }
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, width, height, rgb, 0, width);
        return image;
    }

    private static void write(BufferedImage image, File file) throws Exception {
        if (!ImageIO.write(image, "png", file)) throw new IllegalStateException("no PNG writer");
        System.out.println("wrote " + file);
    }

    private Triangle() {}
}
