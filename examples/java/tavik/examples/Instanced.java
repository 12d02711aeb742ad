/*
 * Instanced: one square drawn four times by a single call, GL 3.3 style. A vertex array object
 * holds the inputs: the square's corners and each copy's offset and colour, all in one buffer
 * of floats, and the corners' order in a buffer of shorts. glDrawElementsInstanced draws the
 * copies; glVertexAttribDivisor makes the offset and the colour advance once a copy instead of
 * once a corner. The shaders are GLSL 3.30 core, and the canvas asks for what they are written
 * for, an OpenGL 3.3 core profile context (ContextAttributes.core(3, 3); the driver may give a
 * later core version): where the driver has none, the canvas has no context, and the first
 * frame ends the program with a nonzero exit and the canvas's reason. The canvas draws a frame
 * whenever AWT repaints it, until the window is closed.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -cp tavik-0.1.0.jar Instanced.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes Instanced.java
 *     java -cp tavik-0.1.0.jar:classes tavik.examples.Instanced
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
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.PixelFormat;

public final class Instanced implements GLEventListener {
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

    /** Where draw writes what it drew, or null. */
    private final File picture;
    private int program;
    private int scale;
    private int vertexArray;
    private int vertices;
    private int indices;

    private Instanced(File picture) {
        this.picture = picture;
    }

    public static void main(String[] args) {
        File picture = args.length > 0 ? new File(args[0]) : null;
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT, ContextAttributes.core(3, 3));
        canvas.setPreferredSize(new Dimension(400, 300));
        canvas.setGLEventListener(new Instanced(picture));
        Frame frame = new Frame("tavik: instanced");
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

    @Override
    public void init() {
        program = program(VERTEX_SHADER, FRAGMENT_SHADER);
        scale = OpenGL.glGetUniformLocation(program, "scale");
        OpenGL.glUseProgram(program);

        // The vertex array records the attributes' formats, their buffers and the index buffer.
        vertexArray = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(vertexArray);
        vertices = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, vertices);
        OpenGL.glBufferDataf(OpenGL.GL_ARRAY_BUFFER, VERTICES.length * Float.BYTES, VERTICES, 0,
                OpenGL.GL_STATIC_DRAW);
        indices = OpenGL.glGenBuffer();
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
        OpenGL.glClearColor(0.10f, 0.12f, 0.16f, 1);
    }

    @Override
    public void resized(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
        OpenGL.glUniform2f(scale, (float) height / Math.max(1, width), 1);
    }

    @Override
    public void draw(int width, int height) {
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        // The indices are read from the element array buffer, from byte 0 on.
        OpenGL.glDrawElementsInstanced(OpenGL.GL_TRIANGLES, INDICES.length,
                OpenGL.GL_UNSIGNED_SHORT, 0, INSTANCES);
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new IllegalStateException(String.format("GL error 0x%04X", error));
        }
        // Before the canvas swaps: afterwards the back buffer's contents are undefined.
        if (picture != null) writePicture(picture, width, height);
    }

    @Override
    public void dispose() {
        OpenGL.glBindVertexArray(0);
        OpenGL.glDeleteVertexArray(vertexArray);
        OpenGL.glDeleteBuffer(vertices);
        OpenGL.glDeleteBuffer(indices);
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
