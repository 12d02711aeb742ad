package tavik.bench;

import static tavik.OpenGL.*;

import java.nio.charset.StandardCharsets;
import java.util.Locale;
import tavik.awt.GLEventListener;

/**
 * What the benches draw: a clear, then a grid of columns x rows quads (two triangles each) over
 * the whole viewport, a wave running through it in the vertex shader and lit per fragment. The
 * wave moves by a fixed step each frame, so every frame costs the same whatever the pace.
 *
 * <p>One scene per component: its GL objects belong to the component's context. {@code init}
 * and every {@code draw} look at GL's error, and on one keep the first for {@link #failure} and
 * throw: that ends an animator, and a frame of AWT's paint on the event dispatch thread, where
 * no one else would see it, still leaves the failure for the bench to find.
 */
final class Scene implements GLEventListener {
    private static final String VERTEX_SHADER = """
            #version 110
            uniform float phase;
            varying vec3 normal;
            varying vec2 place;
            void main() {
                vec2 p = gl_Vertex.xy;
                float k = 6.0;
                float h = 0.08 * sin(k * p.x + phase) * cos(k * p.y - 0.7 * phase);
                // The surface's normal from the wave's derivatives.
                float dx = 0.08 * k * cos(k * p.x + phase) * cos(k * p.y - 0.7 * phase);
                float dy = -0.08 * k * sin(k * p.x + phase) * sin(k * p.y - 0.7 * phase);
                normal = normalize(vec3(-dx, -dy, 1.0));
                place = p;
                gl_Position = vec4(p.x + 0.5 * h, p.y + h, 0.0, 1.0);
            }
            """;

    private static final String FRAGMENT_SHADER = """
            #version 110
            varying vec3 normal;
            varying vec2 place;
            void main() {
                vec3 light = normalize(vec3(0.4, 0.5, 0.75));
                float diffuse = max(dot(normalize(normal), light), 0.0);
                vec3 base = vec3(0.35 + 0.3 * place.x, 0.45, 0.6 - 0.25 * place.y);
                gl_FragColor = vec4(base * (0.25 + 0.75 * diffuse), 1.0);
            }
            """;

    private final int columns;
    private final int rows;
    private int program;
    private int phaseLocation;
    private int buffer;
    private long frames;
    private volatile String renderer;
    private volatile String failure;

    /**
     * A scene of {@code columns} x {@code rows} quads.
     *
     * @throws IllegalArgumentException if either is less than 1
     */
    Scene(int columns, int rows) {
        if (columns < 1 || rows < 1) {
            throw new IllegalArgumentException("a grid of " + columns + " x " + rows + " quads");
        }
        this.columns = columns;
        this.rows = rows;
    }

    /** The triangles each frame draws. */
    int triangles() {
        return 2 * columns * rows;
    }

    /** GL's renderer and version, once the scene has been set up on a context. */
    String renderer() {
        return renderer;
    }

    /**
     * Checks that no frame nor the setting up met a GL error.
     *
     * @throws IllegalStateException with the first error, naming the component
     */
    void checkNoFailure(String component) {
        if (failure != null) throw new IllegalStateException(component + ": " + failure);
    }

    /** The frames drawn on the current context so far. */
    long frames() {
        return frames;
    }

    @Override
    public void init() {
        program = link(compile(GL_VERTEX_SHADER, VERTEX_SHADER), compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
        phaseLocation = glGetUniformLocation(program, "phase");
        if (phaseLocation == -1) throw new IllegalStateException("the scene's program has no uniform phase");

        float[] vertices = grid(columns, rows);
        int[] name = new int[1];
        glGenBuffers(1, name, 0);
        buffer = name[0];
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferDataf(GL_ARRAY_BUFFER, (long) vertices.length * Float.BYTES, vertices, 0, GL_STATIC_DRAW);
        glVertexPointer(2, GL_FLOAT, 0, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glUseProgram(program);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        frames = 0;
        renderer = glGetString(GL_RENDERER) + "; " + glGetString(GL_VERSION);
        checkNoError(-1);
    }

    @Override
    public void resized(int width, int height) {
        glViewport(0, 0, width, height);
    }

    @Override
    public void draw(int width, int height) {
        glClear(GL_COLOR_BUFFER_BIT);
        glUniform1f(phaseLocation, (float) (0.05 * (frames % 100_000)));
        glDrawArrays(GL_TRIANGLES, 0, 3 * triangles());
        checkNoError(frames);
        frames++;
    }

    @Override
    public void dispose() {
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, new int[] {buffer}, 0);
        glUseProgram(0);
        glDeleteProgram(program);
    }

    /** x, y of the corners of the grid's triangles, over [-1, 1] both ways. */
    private static float[] grid(int columns, int rows) {
        float[] v = new float[columns * rows * 12];
        int at = 0;
        for (int j = 0; j < rows; j++) {
            float y0 = -1 + 2f * j / rows;
            float y1 = -1 + 2f * (j + 1) / rows;
            for (int i = 0; i < columns; i++) {
                float x0 = -1 + 2f * i / columns;
                float x1 = -1 + 2f * (i + 1) / columns;
                float[] quad = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
                System.arraycopy(quad, 0, v, at, quad.length);
                at += quad.length;
            }
        }
        return v;
    }

    private static int compile(int type, String source) {
        int shader = glCreateShader(type);
        glShaderSource(shader, source);
        glCompileShader(shader);
        int[] status = new int[1];
        glGetShaderiv(shader, GL_COMPILE_STATUS, status, 0);
        if (status[0] == 0) {
            byte[] log = new byte[4096];
            int[] length = new int[1];
            glGetShaderInfoLog(shader, log.length, length, 0, log, 0);
            throw new IllegalStateException("the scene's shader did not compile: "
                    + new String(log, 0, length[0], StandardCharsets.UTF_8));
        }
        return shader;
    }

    private static int link(int vertexShader, int fragmentShader) {
        int program = glCreateProgram();
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        int[] status = new int[1];
        glGetProgramiv(program, GL_LINK_STATUS, status, 0);
        if (status[0] == 0) {
            byte[] log = new byte[4096];
            int[] length = new int[1];
            glGetProgramInfoLog(program, log.length, length, 0, log, 0);
            throw new IllegalStateException("the scene's program did not link: "
                    + new String(log, 0, length[0], StandardCharsets.UTF_8));
        }
        return program;
    }

    /** Looks at GL's error after setting up (frame -1) or after drawing the given frame. */
    private void checkNoError(long frame) {
        int error = glGetError();
        if (error == GL_NO_ERROR) return;
        String message = String.format(Locale.ROOT, "GL error 0x%x %s", error, frame < 0 ? "setting up the scene"
                : "in frame " + frame + " of the scene (or in what the component did after the frame before)");
        if (failure == null) failure = message;
        throw new IllegalStateException(message);
    }
}
