/*
 * TexturedQuad: a texture made in the program. A checkerboard of amber and navy squares, with
 * a red square in its lower left corner, is built in a byte[], uploaded with glTexImage2Dub and
 * drawn on a square by a GLSL program, in a window, until the window is closed. The red corner
 * shows where a texture's first bytes go: its bottom row, from the left.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar TexturedQuad.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes TexturedQuad.java
 *     java -Dsun.awt.noerasebackground=true -cp tavik-0.1.0.jar:classes tavik.examples.TexturedQuad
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
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import javax.imageio.ImageIO;
import tavik.OpenGL;

public final class TexturedQuad {
    private static final int WIDTH = 400;
    private static final int HEIGHT = 300;

    /** The texture: TEXELS by TEXELS texels in squares of SQUARE by SQUARE. */
    private static final int TEXELS = 64;
    private static final int SQUARE = 8;
    private static final int[] AMBER = {240, 160, 32};
    private static final int[] NAVY = {32, 48, 160};
    private static final int[] RED = {220, 40, 60};

    /** Scales the square to keep it square in the window; passes the texture coordinates on. */
    private static final String VERTEX_SHADER = """
            #version 110
            uniform vec2 scale;
            varying vec2 st;
            void main() {
                gl_Position = vec4(gl_Vertex.xy * scale, 0.0, 1.0);
                st = gl_MultiTexCoord0.st;
            }
            """;

    private static final String FRAGMENT_SHADER = """
            #version 110
            uniform sampler2D image;
            varying vec2 st;
            void main() {
                gl_FragColor = texture2D(image, st);
            }
            """;

    /** x, y, s, t of each corner of the square, as two triangles. */
    private static final float[] CORNERS = {
        -1, -1,   0, 0,
         1, -1,   1, 0,
         1,  1,   1, 1,
         1,  1,   1, 1,
        -1,  1,   0, 1,
        -1, -1,   0, 0,
    };
    private static final int STRIDE = 4 * Float.BYTES;
    private static final int TEXCOORD_OFFSET = 2 * Float.BYTES;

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

        Frame frame = new Frame("tavik: textured quad");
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

    /**
     * The checkerboard as RGBA bytes, row by row from the bottom: amber where the square's
     * column and row add up to an even number, navy where odd, and the first square red.
     */
    private static byte[] checkerboard() {
        byte[] rgba = new byte[TEXELS * TEXELS * 4];
        for (int t = 0; t < TEXELS; t++) {
            for (int s = 0; s < TEXELS; s++) {
                int column = s / SQUARE;
                int row = t / SQUARE;
                int[] colour = column == 0 && row == 0 ? RED : (column + row) % 2 == 0 ? AMBER : NAVY;
                int at = (t * TEXELS + s) * 4;
                rgba[at] = (byte) colour[0];
                rgba[at + 1] = (byte) colour[1];
                rgba[at + 2] = (byte) colour[2];
                rgba[at + 3] = (byte) 255;
            }
        }
        return rgba;
    }

    private static void render(long dc, Canvas canvas, File picture) throws Exception {
        int program = link(compile(OpenGL.GL_VERTEX_SHADER, VERTEX_SHADER),
                           compile(OpenGL.GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
        int scale = OpenGL.glGetUniformLocation(program, "scale");
        OpenGL.glUseProgram(program);
        // The sampler reads texture unit 0, where the texture is bound.
        OpenGL.glUniform1i(OpenGL.glGetUniformLocation(program, "image"), 0);

        int[] texture = new int[1];
        OpenGL.glGenTextures(1, texture, 0);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture[0]);
        // Nearest texels keep the squares' edges sharp; without mipmaps the minifying filter
        // must not ask for them (its default does).
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_WRAP_S, OpenGL.GL_CLAMP_TO_EDGE);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_WRAP_T, OpenGL.GL_CLAMP_TO_EDGE);
        OpenGL.glTexImage2Dub(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, TEXELS, TEXELS, 0,
                OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, checkerboard(), 0);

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
        OpenGL.glTexCoordPointer(2, OpenGL.GL_FLOAT, STRIDE, TEXCOORD_OFFSET);
        OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glEnableClientState(OpenGL.GL_TEXTURE_COORD_ARRAY);
        OpenGL.glClearColor(0.2f, 0.2f, 0.2f, 1);
        OpenGL.setSwapInterval(1);

        while (!closing) {
            int width = Math.max(1, canvas.getWidth());
            int height = Math.max(1, canvas.getHeight());
            OpenGL.glViewport(0, 0, width, height);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            OpenGL.glUniform2f(scale, 0.8f * height / width, 0.8f);
            OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 6);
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

        OpenGL.glDisableClientState(OpenGL.GL_TEXTURE_COORD_ARRAY);
        OpenGL.glDisableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER, 0);
        OpenGL.glDeleteBuffersARB(1, buffer, 0);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        OpenGL.glDeleteTextures(1, texture, 0);
        OpenGL.glUseProgram(0);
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

    private TexturedQuad() {}
}
