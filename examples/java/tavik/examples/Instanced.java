/*
 * Instanced: one square drawn four times by a single call, GL 3.3 style. A vertex array object
 * holds the inputs: the square's corners and each copy's offset and colour, all in one buffer
 * of floats, and the corners' order in a buffer of shorts. glDrawElementsInstanced draws the
 * copies; glVertexAttribDivisor makes the offset and the colour advance once a copy instead of
 * once a corner. The shaders are GLSL 3.30 core, so the program needs GL 3.3 or later and says
 * so, with a nonzero exit, where the context is older.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar Instanced.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes Instanced.java
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar:classes tavik.examples.Instanced
 *
 * Given a PNG path, it draws one frame, writes what it drew to that file and exits.
 */
package tavik.examples;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;
import tavik.OpenGL;

public final class Instanced {
    private static final int WIDTH = 400;
    private static final int HEIGHT = 300;

    /** The attribute locations, as the vertex shader declares them. */
    private static final int CORNER = 0;
    private static final int OFFSET = 1;
    private static final int COLOUR = 2;

    /**
     * Moves the corner by its copy's offset and scales it to keep the squares square. The colour
     * is the copy's, one for all its corners: flat, GL does not interpolate it.
     */
    private static final String VERTEX_SHADER = """
            #version 330 core
            layout(location = 0) in vec2 corner;
            layout(location = 1) in vec2 offset;
            layout(location = 2) in vec3 colour;
            uniform vec2 scale;
            flat out vec3 squareColour;
            void main() {
                gl_Position = vec4((corner + offset) * scale, 0.0, 1.0);
                squareColour = colour;
            }
            """;

    private static final String FRAGMENT_SHADER = """
            #version 330 core
            flat in vec3 squareColour;
            out vec4 fragmentColour;
            void main() {
                fragmentColour = vec4(squareColour, 1.0);
            }
            """;

    /**
     * The buffer: x, y of the square's four corners, then x, y of each copy's offset and its
     * red, green and blue. The copies sit in the four quarters of the window.
     */
    private static final float[] VERTICES = {
        -0.25f, -0.25f,   0.25f, -0.25f,   0.25f, 0.25f,   -0.25f, 0.25f,
        -0.5f, -0.5f,   1.0f, 0.4f, 0.2f,    // lower left, coral
         0.5f, -0.5f,   0.2f, 0.8f, 0.4f,    // lower right, green
        -0.5f,  0.5f,   0.2f, 0.4f, 1.0f,    // upper left, blue
         0.5f,  0.5f,   1.0f, 0.8f, 0.2f,    // upper right, yellow
    };
    private static final int CORNER_STRIDE = 2 * Float.BYTES;
    private static final int INSTANCES_OFFSET = 8 * Float.BYTES;
    private static final int INSTANCE_STRIDE = 5 * Float.BYTES;
    private static final int COLOUR_OFFSET = INSTANCES_OFFSET + 2 * Float.BYTES;
    private static final int INSTANCES = 4;

    /** The square as two triangles of its corners. */
    private static final short[] INDICES = {0, 1, 2, 2, 3, 0};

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
        try {
            run(args.length > 0 ? new File(args[0]) : null);
        } catch (IllegalStateException e) {
            System.err.println("Instanced: " + e.getMessage());
            System.exit(1);
        }
    }

    private static void run(File picture) throws Exception {
        Frame frame = new Frame("tavik: instanced");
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
                requireGL33();
                render(dc, canvas, picture);
            } finally {
                gl.detachPeer();
            }
        } finally {
            gl.release();
            frame.dispose();
        }
    }

    /** Fails unless the context is GL 3.3 or later. Its version string starts with major.minor. */
    private static void requireGL33() {
        String version = OpenGL.glGetString(OpenGL.GL_VERSION);
        Matcher m = Pattern.compile("(\\d+)\\.(\\d)").matcher(version == null ? "" : version);
        int major = m.lookingAt() ? Integer.parseInt(m.group(1)) : 0;
        if (major < 3 || major == 3 && Integer.parseInt(m.group(2)) < 3) {
            throw new IllegalStateException("needs GL 3.3 or later; the context has GL " + version);
        }
    }

    private static void render(long dc, Canvas canvas, File picture) throws Exception {
        int program = link(compile(OpenGL.GL_VERTEX_SHADER, VERTEX_SHADER),
                           compile(OpenGL.GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
        int scale = OpenGL.glGetUniformLocation(program, "scale");

        // The vertex array records the attributes' formats, their buffers and the index buffer.
        int vertexArray = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(vertexArray);
        int vertices = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, vertices);
        OpenGL.glBufferDataf(OpenGL.GL_ARRAY_BUFFER, VERTICES.length * Float.BYTES, VERTICES, 0,
                OpenGL.GL_STATIC_DRAW);
        int indices = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ELEMENT_ARRAY_BUFFER, indices);
        OpenGL.glBufferDataus(OpenGL.GL_ELEMENT_ARRAY_BUFFER, INDICES.length * Short.BYTES,
                INDICES, 0, OpenGL.GL_STATIC_DRAW);
        // The pointers are byte offsets into the bound array buffer.
        OpenGL.glVertexAttribPointer(CORNER, 2, OpenGL.GL_FLOAT, false, CORNER_STRIDE, 0);
        OpenGL.glVertexAttribPointer(OFFSET, 2, OpenGL.GL_FLOAT, false, INSTANCE_STRIDE,
                INSTANCES_OFFSET);
        OpenGL.glVertexAttribPointer(COLOUR, 3, OpenGL.GL_FLOAT, false, INSTANCE_STRIDE,
                COLOUR_OFFSET);
        OpenGL.glVertexAttribDivisor(OFFSET, 1);
        OpenGL.glVertexAttribDivisor(COLOUR, 1);
        for (int attribute : new int[] {CORNER, OFFSET, COLOUR}) {
            OpenGL.glEnableVertexAttribArray(attribute);
        }
        OpenGL.glUseProgram(program);
        OpenGL.glClearColor(0.10f, 0.12f, 0.16f, 1);
        OpenGL.setSwapInterval(1);

        while (!closing) {
            int width = Math.max(1, canvas.getWidth());
            int height = Math.max(1, canvas.getHeight());
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            OpenGL.glUniform2f(scale, (float) height / width, 1);
            // The indices are read from the element array buffer, from byte 0 on.
            OpenGL.glDrawElementsInstanced(OpenGL.GL_TRIANGLES, INDICES.length,
                    OpenGL.GL_UNSIGNED_SHORT, 0, INSTANCES);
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
        OpenGL.glBindVertexArray(0);
        OpenGL.glDeleteVertexArray(vertexArray);
        OpenGL.glDeleteBuffer(vertices);
        OpenGL.glDeleteBuffer(indices);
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
        if (OpenGL.glGetShaderi(shader, OpenGL.GL_COMPILE_STATUS) == 0) {
            int length = OpenGL.glGetShaderi(shader, OpenGL.GL_INFO_LOG_LENGTH);
            throw new IllegalStateException("the shader did not compile:\n"
                    + OpenGL.glGetShaderInfoLogString(shader, length));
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
        if (OpenGL.glGetProgrami(program, OpenGL.GL_LINK_STATUS) == 0) {
            int length = OpenGL.glGetProgrami(program, OpenGL.GL_INFO_LOG_LENGTH);
            throw new IllegalStateException("the program did not link:\n"
                    + OpenGL.glGetProgramInfoLogString(program, length));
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

    private Instanced() {}
}
