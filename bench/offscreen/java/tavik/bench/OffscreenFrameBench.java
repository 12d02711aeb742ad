package tavik.bench;

import static tavik.GLConstants.*;

import java.awt.image.BufferedImage;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import tavik.OpenGL;
import tavik.awt.FramebufferImage;

/**
 * An off-screen frame, the headless program's whole job: draw a 1920x1080 picture into a
 * framebuffer object and read it back into a BufferedImage. Through EGL with no display
 * against through GLX on the display, in the same run: the window system is chosen once per
 * process, so each runs in a JVM of its own (this class with "worker"), and the rounds of the
 * two alternate (Timed.inTurn), each asking its worker for a number of frames.
 */
public final class OffscreenFrameBench {
    private static final int WIDTH = 1920, HEIGHT = 1080, ROUNDS = 15, FRAMES = 20;

    private OffscreenFrameBench() {}

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("worker")) {
            worker();
            return;
        }
        List<Worker> workers = List.of(new Worker("egl"), new Worker("x11"));
        List<Timed> loops = new ArrayList<>();
        for (Worker w : workers) loops.add(w::nanosPerFrame);
        double[][] ns = Timed.inTurn(loops, ROUNDS, FRAMES);
        System.out.printf("an off-screen frame, %dx%d drawn and read back into a BufferedImage "
                + "(%d rounds of %d frames, medians, ms per frame):%n", WIDTH, HEIGHT, ROUNDS, FRAMES);
        for (int i = 0; i < workers.size(); i++) {
            double[] ms = Arrays.stream(ns[i]).map(v -> v / 1e6).toArray();
            System.out.printf("  %-4s %s%n", workers.get(i).platform, Stats.spread(ms));
        }
        System.out.printf("  egl : x11 = %.3f%n", Stats.median(ns[0]) / Stats.median(ns[1]));
        for (Worker w : workers) w.close();
    }

    /** A worker JVM on one window system; EGL's is given no display at all. */
    private static final class Worker {
        final String platform;
        final Process process;
        final PrintStream to;
        final BufferedReader from;

        Worker(String platform) throws IOException {
            this.platform = platform;
            ProcessBuilder builder = new ProcessBuilder(
                    Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                    "-Djava.awt.headless=true", "-Dtavik.platform=" + platform,
                    "-Djava.library.path=" + System.getProperty("java.library.path"),
                    "-cp", System.getProperty("java.class.path"), OffscreenFrameBench.class.getName(), "worker");
            if (platform.equals("egl")) builder.environment().remove("DISPLAY");
            builder.redirectError(ProcessBuilder.Redirect.INHERIT);
            process = builder.start();
            to = new PrintStream(process.getOutputStream(), true, StandardCharsets.UTF_8);
            from = new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8));
            String ready = from.readLine();
            if (ready == null || !ready.equals("ready " + platform))
                throw new IllegalStateException("the " + platform + " worker says " + ready);
        }

        double nanosPerFrame(int frames) {
            to.println(frames);
            try {
                return Double.parseDouble(from.readLine());
            } catch (IOException | NullPointerException e) {
                throw new IllegalStateException("the " + platform + " worker is gone", e);
            }
        }

        void close() throws InterruptedException {
            to.close();
            process.waitFor();
        }
    }

    private static final String VERTEX = """
            #version 330 core
            layout(location = 0) in vec2 position;
            out vec2 at;
            void main() { at = position; gl_Position = vec4(position, 0.0, 1.0); }
            """;
    private static final String FRAGMENT = """
            #version 330 core
            in vec2 at;
            uniform float phase;
            out vec4 colour;
            void main() {
                float r = length(at);
                colour = vec4(0.5 + 0.5 * sin(12.0 * r - phase), 0.5 + 0.5 * cos(7.0 * at.x + phase),
                              0.5 + 0.5 * sin(9.0 * at.y), 1.0);
            }
            """;

    private static int shader(int type, String source) {
        int shader = OpenGL.glCreateShader(type);
        OpenGL.glShaderSource(shader, source);
        OpenGL.glCompileShader(shader);
        if (OpenGL.glGetShaderi(shader, GL_COMPILE_STATUS) != GL_TRUE)
            throw new IllegalStateException(OpenGL.glGetShaderInfoLogString(shader, 4096));
        return shader;
    }

    /** Draws and reads frames as the parent asks: a count a line in, ns per frame a line out. */
    private static void worker() throws IOException {
        String platform = System.getProperty("tavik.platform");
        OpenGL gl = new OpenGL();
        if (gl.initOffscreen(8, 8, 8, 0, 0, 0, tavik.ContextAttributes.core(3, 3)) == 0 || !gl.attachPeer())
            throw new IllegalStateException("no " + platform + " context: " + OpenGL.windowSystemFailure());
        if (!platform.equals(OpenGL.windowSystem()))
            throw new IllegalStateException("asked for " + platform + ", got " + OpenGL.windowSystem());
        int program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, shader(GL_VERTEX_SHADER, VERTEX));
        OpenGL.glAttachShader(program, shader(GL_FRAGMENT_SHADER, FRAGMENT));
        OpenGL.glLinkProgram(program);
        OpenGL.glUseProgram(program);
        int phase = OpenGL.glGetUniformLocation(program, "phase");
        // A grid of 64x36 quads over the picture: 4,608 triangles a frame.
        int columns = 64, rows = 36;
        float[] vertices = new float[columns * rows * 12];
        int n = 0;
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < columns; x++) {
                float x0 = -1 + 2f * x / columns, x1 = -1 + 2f * (x + 1) / columns;
                float y0 = -1 + 2f * y / rows, y1 = -1 + 2f * (y + 1) / rows;
                float[] quad = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
                System.arraycopy(quad, 0, vertices, n, 12);
                n += 12;
            }
        int array = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(array);
        int buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        OpenGL.glBufferDataf(GL_ARRAY_BUFFER, 4L * vertices.length, vertices, 0, GL_STATIC_DRAW);
        OpenGL.glEnableVertexAttribArray(0);
        OpenGL.glVertexAttribPointer(0, 2, GL_FLOAT, false, 0, 0L);
        int framebuffer = OpenGL.glGenFramebuffer();
        int colour = OpenGL.glGenRenderbuffer();
        OpenGL.glBindRenderbuffer(GL_RENDERBUFFER, colour);
        OpenGL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, WIDTH, HEIGHT);
        OpenGL.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        OpenGL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        OpenGL.glViewport(0, 0, WIDTH, HEIGHT);
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        System.out.println("ready " + platform);
        System.out.flush();
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        float t = 0;
        for (String line; (line = in.readLine()) != null; ) {
            int frames = Integer.parseInt(line.trim());
            long start = System.nanoTime();
            for (int f = 0; f < frames; f++) {
                OpenGL.glClear(GL_COLOR_BUFFER_BIT);
                OpenGL.glUniform1f(phase, t += 0.1f);
                OpenGL.glDrawArrays(GL_TRIANGLES, 0, columns * rows * 6);
                FramebufferImage.readInto(image, 0, 0);
            }
            System.out.println((double) (System.nanoTime() - start) / frames);
            System.out.flush();
        }
        gl.release();
    }
}
