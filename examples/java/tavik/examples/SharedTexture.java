/*
 * SharedTexture: a texture loaded on a worker thread, drawn by a canvas. A loader thread makes
 * an off-screen OpenGL 3.3 core context of its own, uploads a picture of four coloured quarters
 * into a texture and finishes; a GLCanvas asking for 3.3 core shares that context's objects, so
 * the texture's name is a texture there too, and draws it on a square. Once the canvas has its
 * context the loader's goes: the texture lives on in the canvas's. The program prints the
 * format and context the canvas got.
 *
 * Run it with the tavik jar (the one with the native libraries inside) on the class path:
 *
 *     java -cp tavik-0.1.0.jar SharedTexture.java [picture.png]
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
import java.util.concurrent.CompletableFuture;
import javax.imageio.ImageIO;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.PixelFormat;

public final class SharedTexture implements GLEventListener {
    /** The quarters of the texture, 0xRRGGBB: lower left, lower right, upper left, upper right. */
    private static final int[] QUARTERS = {0x2a8cd2, 0xe05a2a, 0xf0c020, 0x50b050};
    private static final int TEXELS = 32;

    private static final String VERTEX_SHADER = """
            #version 330 core
            layout(location = 0) in vec2 corner;
            uniform vec2 scale;
            out vec2 st;
            void main() {
                gl_Position = vec4(corner * scale, 0.0, 1.0);
                st = corner * 0.5 + 0.5;
            }
            """;

    private static final String FRAGMENT_SHADER = """
            #version 330 core
            uniform sampler2D image;
            in vec2 st;
            out vec4 colour;
            void main() {
                colour = texture(image, st);
            }
            """;

    /** The square's corners as a triangle strip. */
    private static final float[] CORNERS = {-1, -1, 1, -1, -1, 1, 1, 1};

    private final int texture;
    /** Where draw writes what it drew, or null. */
    private final File picture;
    private int program;
    private int scale;
    private int vertexArray;
    private int buffer;

    private SharedTexture(int texture, File picture) {
        this.texture = texture;
        this.picture = picture;
    }

    public static void main(String[] args) throws Exception {
        File picture = args.length > 0 ? new File(args[0]) : null;

        // The loader: a context with no window, on a thread of its own.
        OpenGL loader = new OpenGL();
        CompletableFuture<Integer> loaded = new CompletableFuture<>();
        Thread thread = new Thread(() -> {
            try {
                if (loader.initOffscreen(8, 8, 8, 0, 0, 0, ContextAttributes.core(3, 3)) == 0) {
                    throw new IllegalStateException("no off-screen 3.3 core context");
                }
                loader.attachPeer();
                int name = upload();
                OpenGL.glFinish();   // complete here before another context uses it
                loader.detachPeer();
                loaded.complete(name);
            } catch (Throwable t) {
                loaded.completeExceptionally(t);
            }
        }, "texture loader");
        thread.start();
        int texture = loaded.get();

        // The canvas shares the loader's objects: set before the canvas gets its context.
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT, ContextAttributes.core(3, 3));
        canvas.setSharedContext(loader);
        canvas.setPreferredSize(new Dimension(400, 300));
        canvas.setGLEventListener(new SharedTexture(texture, picture));
        Frame frame = new Frame("tavik: shared texture");
        frame.add(canvas);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                frame.dispose();
            }
        });
        frame.pack();
        frame.setVisible(true);   // the canvas has its context from here on
        if (!canvas.hasContext()) {
            frame.dispose();
            throw new IllegalStateException(canvas.getLastError());
        }
        // The texture lives as long as any context of the group: the loader's may go.
        thread.join();
        loader.release();
        System.out.println("the canvas got " + canvas.getChosenFormat());

        try {
            canvas.display();
        } catch (RuntimeException e) {
            frame.dispose();
            throw e;
        }
        if (picture != null) frame.dispose();
    }

    /** Makes the texture of four quarters in the current context; returns its name. */
    private static int upload() {
        int[] rgba = new int[TEXELS * TEXELS];
        for (int t = 0; t < TEXELS; t++) {
            for (int s = 0; s < TEXELS; s++) {
                int rgb = QUARTERS[(t < TEXELS / 2 ? 0 : 2) + (s < TEXELS / 2 ? 0 : 1)];
                // As bytes R, G, B, A in memory: a little-endian int of 0xAABBGGRR.
                rgba[t * TEXELS + s] = 0xff000000 | (rgb & 0xff) << 16 | (rgb & 0xff00) | rgb >> 16;
            }
        }
        int name = OpenGL.glGenTexture();
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, name);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_NEAREST);
        OpenGL.glTexImage2Di(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, TEXELS, TEXELS, 0, OpenGL.GL_RGBA,
                OpenGL.GL_UNSIGNED_BYTE, rgba, 0);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        return name;
    }

    @Override
    public void init() {
        program = program(VERTEX_SHADER, FRAGMENT_SHADER);
        scale = OpenGL.glGetUniformLocation(program, "scale");
        OpenGL.glUseProgram(program);
        OpenGL.glUniform1i(OpenGL.glGetUniformLocation(program, "image"), 0);
        // Vertex arrays are not shared: the canvas's context makes its own.
        vertexArray = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(vertexArray);
        buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, buffer);
        OpenGL.glBufferDataf(OpenGL.GL_ARRAY_BUFFER, CORNERS.length * Float.BYTES, CORNERS, 0,
                OpenGL.GL_STATIC_DRAW);
        OpenGL.glVertexAttribPointer(0, 2, OpenGL.GL_FLOAT, false, 0, 0);
        OpenGL.glEnableVertexAttribArray(0);
        // The loader's texture, by the name it made.
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
        OpenGL.glClearColor(0.10f, 0.12f, 0.16f, 1);
    }

    @Override
    public void resized(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
        OpenGL.glUniform2f(scale, 0.8f * height / Math.max(1, width), 0.8f);
    }

    @Override
    public void draw(int width, int height) {
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLE_STRIP, 0, 4);
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new IllegalStateException(String.format("GL error 0x%04X", error));
        }
        if (picture != null) writePicture(picture, width, height);
    }

    @Override
    public void dispose() {
        OpenGL.glDeleteBuffer(buffer);
        OpenGL.glDeleteVertexArray(vertexArray);
        OpenGL.glDeleteTexture(texture);   // the last context of the group: the texture goes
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
