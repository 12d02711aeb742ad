/*
 * Offscreen: rendering an image with no window at all. OpenGL.initOffscreen makes a context on
 * a hidden window of the library's own, so the program opens no frame and needs no canvas; it
 * draws into a framebuffer object of its own size instead, with a GLSL program (an orange disc
 * on a dark blue ground, up and to the left of the middle), reads the pixels back into a
 * BufferedImage (FramebufferImage) and writes them to a PNG file. AWT is used only for the
 * image, so the program runs in a headless JVM, and with no X server at all: on Linux without
 * a display the context is made through EGL.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -Djava.awt.headless=true -cp tavik-0.1.0.jar Offscreen.java picture.png
 *
 * or compile it first:
 *
 *     javac -cp tavik-0.1.0.jar -d classes Offscreen.java
 *     java -Djava.awt.headless=true -cp tavik-0.1.0.jar:classes tavik.examples.Offscreen picture.png
 *
 * Without a path it writes offscreen.png in the current directory.
 */
package tavik.examples;

import java.awt.image.BufferedImage;
import java.io.File;
import javax.imageio.ImageIO;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;

public final class Offscreen {
    /** The framebuffer's size, and so the picture's. */
    private static final int WIDTH = 320;
    private static final int HEIGHT = 240;
    /** Four samples a pixel smooth the disc's edge. */
    private static final int SAMPLES = 4;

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

    public static void main(String[] args) throws Exception {
        File picture = new File(args.length > 0 ? args[0] : "offscreen.png");
        OpenGL gl = new OpenGL();
        // No samples for the hidden window: the framebuffer object has its own.
        if (gl.initOffscreen(8, 8, 8, 0, 0, 0) == 0) {
            throw new IllegalStateException("no offscreen GL context");
        }
        try {
            if (!gl.attachPeer()) {
                throw new IllegalStateException("the context cannot be made current");
            }
            try {
                BufferedImage image = render();
                if (!ImageIO.write(image, "png", picture)) {
                    throw new IllegalStateException("no PNG writer");
                }
                System.out.println("wrote " + picture);
            } finally {
                gl.detachPeer();
            }
        } finally {
            gl.release();
        }
    }

    /**
     * Draws the disc into a multisampled framebuffer object, resolves it into one of a colour
     * a pixel and reads that back; deletes what it made, whatever happens.
     */
    private static BufferedImage render() {
        int program = program(VERTEX_SHADER, FRAGMENT_SHADER);
        int multisampled = OpenGL.glGenFramebuffer();
        int resolved = OpenGL.glGenFramebuffer();
        int multisampledColour = OpenGL.glGenRenderbuffer();
        int resolvedColour = OpenGL.glGenRenderbuffer();
        try {
            if (resolvedColour == 0) {
                throw new IllegalStateException("no framebuffer objects: they need GL 3.0");
            }
            attachColour(multisampled, multisampledColour, SAMPLES);
            attachColour(resolved, resolvedColour, 0);

            OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, multisampled);
            OpenGL.glViewport(0, 0, WIDTH, HEIGHT);
            OpenGL.glClearColor(0.05f, 0.10f, 0.30f, 1);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
            OpenGL.glUseProgram(program);
            OpenGL.glUniform2f(OpenGL.glGetUniformLocation(program, "centre"), CENTRE[0], CENTRE[1]);
            OpenGL.glUniform1f(OpenGL.glGetUniformLocation(program, "radius"), RADIUS);
            OpenGL.glUniform4fv(OpenGL.glGetUniformLocation(program, "colour"), 1, ORANGE, 0);
            // A square over the whole framebuffer; the shader keeps the disc of it.
            OpenGL.glRectf(-1, -1, 1, 1);

            // Resolving averages each pixel's samples into the single-sampled framebuffer.
            OpenGL.glBindFramebuffer(OpenGL.GL_READ_FRAMEBUFFER, multisampled);
            OpenGL.glBindFramebuffer(OpenGL.GL_DRAW_FRAMEBUFFER, resolved);
            OpenGL.glBlitFramebuffer(0, 0, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT,
                    OpenGL.GL_COLOR_BUFFER_BIT, OpenGL.GL_NEAREST);
            OpenGL.glBindFramebuffer(OpenGL.GL_READ_FRAMEBUFFER, resolved);
            // Upright: GL's rows run from the bottom up, an image's down.
            BufferedImage image = FramebufferImage.read(0, 0, WIDTH, HEIGHT, false);
            int error = OpenGL.glGetError();
            if (error != OpenGL.GL_NO_ERROR) {
                throw new IllegalStateException(String.format("GL error 0x%04X", error));
            }
            return image;
        } finally {
            OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, 0);
            OpenGL.glDeleteFramebuffer(multisampled);
            OpenGL.glDeleteFramebuffer(resolved);
            OpenGL.glDeleteRenderbuffer(multisampledColour);
            OpenGL.glDeleteRenderbuffer(resolvedColour);
            OpenGL.glUseProgram(0);
            OpenGL.glDeleteProgram(program);
        }
    }

    /** Gives the framebuffer an RGBA colour renderbuffer of WIDTH x HEIGHT with the samples. */
    private static void attachColour(int framebuffer, int renderbuffer, int samples) {
        OpenGL.glBindRenderbuffer(OpenGL.GL_RENDERBUFFER, renderbuffer);
        OpenGL.glRenderbufferStorageMultisample(OpenGL.GL_RENDERBUFFER, samples, OpenGL.GL_RGBA8,
                WIDTH, HEIGHT);
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, framebuffer);
        OpenGL.glFramebufferRenderbuffer(OpenGL.GL_FRAMEBUFFER, OpenGL.GL_COLOR_ATTACHMENT0,
                OpenGL.GL_RENDERBUFFER, renderbuffer);
        int status = OpenGL.glCheckFramebufferStatus(OpenGL.GL_FRAMEBUFFER);
        if (status != OpenGL.GL_FRAMEBUFFER_COMPLETE) {
            throw new IllegalStateException(String.format(
                    "a framebuffer of %d samples is incomplete: status 0x%04X", samples, status));
        }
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
}
