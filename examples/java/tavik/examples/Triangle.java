/*
 * Triangle: the smallest complete tavik program that draws with a shader. A GLCanvas in a
 * frame owns the GL context and calls this listener with it current: init makes a GLSL program
 * and a buffer object holding the corners, resized sets the viewport, draw draws a triangle
 * with a red, a green and a blue corner, and dispose deletes what init made when the window
 * goes. An Animator draws frame after frame, turning the triangle slowly, until the window is
 * closed.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -cp tavik-0.1.0.jar Triangle.java [picture.png]
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes Triangle.java
 *     java -cp tavik-0.1.0.jar:classes tavik.examples.Triangle
 *
 * Given a PNG path, it draws one frame with the triangle upright, writes what it drew to that
 * file and exits.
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
import tavik.awt.Animator;
import tavik.awt.FramebufferImage;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;

public final class Triangle implements GLEventListener {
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

    /** Where draw writes what it drew, or null to animate. */
    private final File picture;
    private final long start = System.nanoTime();
    private int program;
    private int buffer;
    private int angle;
    private int scale;

    private Triangle(File picture) {
        this.picture = picture;
    }

    public static void main(String[] args) {
        File picture = args.length > 0 ? new File(args[0]) : null;
        GLCanvas canvas = new GLCanvas();
        canvas.setPreferredSize(new Dimension(400, 300));
        canvas.setGLEventListener(new Triangle(picture));
        Frame frame = new Frame("tavik: triangle");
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
        if (picture != null) {
            frame.dispose();
        } else {
            Animator animator = new Animator(canvas);   // stops when the window closes
            animator.setTargetRate(60);
            animator.start();
        }
    }

    @Override
    public void init() {
        program = program(VERTEX_SHADER, FRAGMENT_SHADER);
        angle = OpenGL.glGetUniformLocation(program, "angle");
        scale = OpenGL.glGetUniformLocation(program, "scale");
        OpenGL.glUseProgram(program);

        buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, buffer);
        OpenGL.glBufferDataf(OpenGL.GL_ARRAY_BUFFER, CORNERS.length * Float.BYTES, CORNERS, 0,
                OpenGL.GL_STATIC_DRAW);
        // With a buffer bound, the pointers are byte offsets into it.
        OpenGL.glVertexPointer(2, OpenGL.GL_FLOAT, STRIDE, 0);
        OpenGL.glColorPointer(3, OpenGL.GL_FLOAT, STRIDE, COLOUR_OFFSET);
        OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glEnableClientState(OpenGL.GL_COLOR_ARRAY);
        OpenGL.glClearColor(0.10f, 0.12f, 0.16f, 1);
    }

    @Override
    public void resized(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
        OpenGL.glUniform2f(scale, 0.9f * height / Math.max(1, width), 0.9f);
    }

    @Override
    public void draw(int width, int height) {
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        float seconds = picture != null ? 0 : (System.nanoTime() - start) / 1e9f;
        OpenGL.glUniform1f(angle, 0.5f * seconds);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 3);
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
