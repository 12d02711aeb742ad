/*
 * TexturedQuad: a texture made in the program. A checkerboard of amber and navy squares, with
 * a red square in its lower left corner, is built in a byte[], uploaded with glTexImage2Dub and
 * drawn on a square by a GLSL program, on a GLCanvas in a frame. The canvas draws a frame
 * whenever AWT repaints it, until the window is closed. The red corner shows where a
 * texture's first bytes go: its bottom row, from the left.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -cp tavik-0.1.0.jar TexturedQuad.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes TexturedQuad.java
 *     java -cp tavik-0.1.0.jar:classes tavik.examples.TexturedQuad
 *
 * Given a PNG path, it draws one frame, writes what it drew to that file and exits.
 */
package tavik.examples;

import java.awt.Dimension;
import java.awt.Frame;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.UncheckedIOException;
import javax.imageio.ImageIO;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;

public final class TexturedQuad implements GLEventListener {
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

    /** Where draw writes what it drew, or null. */
    private final File picture;
    private int program;
    private int scale;
    private int texture;
    private int buffer;

    private TexturedQuad(File picture) {
        this.picture = picture;
    }

    public static void main(String[] args) {
        File picture = args.length > 0 ? new File(args[0]) : null;
        GLCanvas canvas = new GLCanvas();
        canvas.setPreferredSize(new Dimension(400, 300));
        canvas.setGLEventListener(new TexturedQuad(picture));
        Frame frame = new Frame("tavik: textured quad");
        frame.add(canvas);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                frame.dispose();   // the canvas's context goes with it, and then the program
            }
        });
        frame.pack();
        frame.setVisible(true);   // the canvas has its context from here on

        try {
            canvas.display();   // the first frame on this thread, so that a failure ends here
        } catch (RuntimeException e) {
            frame.dispose();
            throw e;
        }
        if (picture != null) frame.dispose();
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

    @Override
    public void init() {
        program = program(VERTEX_SHADER, FRAGMENT_SHADER);
        scale = OpenGL.glGetUniformLocation(program, "scale");
        OpenGL.glUseProgram(program);
        // The sampler reads texture unit 0, where the texture is bound.
        OpenGL.glUniform1i(OpenGL.glGetUniformLocation(program, "image"), 0);

        texture = OpenGL.glGenTexture();
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
        // Nearest texels keep the squares' edges sharp; without mipmaps the minifying filter
        // must not ask for them (its default does).
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_WRAP_S, OpenGL.GL_CLAMP_TO_EDGE);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_WRAP_T, OpenGL.GL_CLAMP_TO_EDGE);
        OpenGL.glTexImage2Dub(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, TEXELS, TEXELS, 0,
                OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, checkerboard(), 0);

        buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, buffer);
        OpenGL.glBufferDataf(OpenGL.GL_ARRAY_BUFFER, CORNERS.length * Float.BYTES, CORNERS, 0,
                OpenGL.GL_STATIC_DRAW);
        // With a buffer bound, the pointers are byte offsets into it.
        OpenGL.glVertexPointer(2, OpenGL.GL_FLOAT, STRIDE, 0);
        OpenGL.glTexCoordPointer(2, OpenGL.GL_FLOAT, STRIDE, TEXCOORD_OFFSET);
        OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glEnableClientState(OpenGL.GL_TEXTURE_COORD_ARRAY);
        OpenGL.glClearColor(0.2f, 0.2f, 0.2f, 1);
    }

    @Override
    public void resized(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
        OpenGL.glUniform2f(scale, 0.8f * height / Math.max(1, width), 0.8f);
    }

    @Override
    public void draw(int width, int height) {
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 6);
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new IllegalStateException(String.format("GL error 0x%04X", error));
        }
        // Before the canvas swaps: afterwards the back buffer's contents are undefined.
        if (picture != null) writePicture(picture, width, height);
    }

    @Override
    public void dispose() {
        OpenGL.glDeleteBuffer(buffer);
        OpenGL.glDeleteTexture(texture);
        OpenGL.glDeleteProgram(program);
    }

    /** A program of the two shaders; throws with GL's log, leaving nothing, when one fails. */
    private static int program(String vertexSource, String fragmentSource) {
        int program = OpenGL.glCreateProgram();
        attach(program, OpenGL.GL_VERTEX_SHADER, vertexSource);
        attach(program, OpenGL.GL_FRAGMENT_SHADER, fragmentSource);
        OpenGL.glLinkProgram(program);
        if (OpenGL.glGetProgrami(program, OpenGL.GL_LINK_STATUS) == 0) {
            String log = OpenGL.glGetProgramInfoLogString(program,
                    OpenGL.glGetProgrami(program, OpenGL.GL_INFO_LOG_LENGTH));
            OpenGL.glDeleteProgram(program);
            throw new IllegalStateException("the program did not link:\n" + log);
        }
        return program;
    }

    /** Compiles a shader into the program; GL deletes it with the program. */
    private static void attach(int program, int type, String source) {
        int shader = OpenGL.glCreateShader(type);
        OpenGL.glShaderSource(shader, source);
        OpenGL.glCompileShader(shader);
        String log = OpenGL.glGetShaderi(shader, OpenGL.GL_COMPILE_STATUS) != 0 ? null
                : OpenGL.glGetShaderInfoLogString(shader,
                        OpenGL.glGetShaderi(shader, OpenGL.GL_INFO_LOG_LENGTH));
        OpenGL.glAttachShader(program, shader);
        OpenGL.glDeleteShader(shader);
        if (log != null) {
            OpenGL.glDeleteProgram(program);
            throw new IllegalStateException("the shader did not compile:\n" + log);
        }
    }

    /** Writes the back buffer to a PNG file, upright. */
    private static void writePicture(File file, int width, int height) {
        OpenGL.glReadBuffer(OpenGL.GL_BACK);
        BufferedImage image = FramebufferImage.read(0, 0, width, height, false);
        try {
            if (!ImageIO.write(image, "png", file)) throw new IllegalStateException("no PNG writer");
        } catch (IOException e) {
            throw new UncheckedIOException("writing " + file, e);
        }
        System.out.println("wrote " + file);
    }
}
