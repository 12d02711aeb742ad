package tavik.bench;

import static tavik.OpenGL.*;

import java.nio.charset.StandardCharsets;
import java.util.Locale;
import tavik.awt.GLEventListener;

/**
 * What the benches draw: a clear, then a grid of columns x rows quads (two triangles each) over
 * the whole viewport, a wave running through it in the vertex shader and lit per fragment (the
 * picture's parts in {@link ScenePicture}). The wave moves by a fixed step each frame, so every
 * frame costs the same whatever the pace.
 *
 * <p>One scene per component: its GL objects belong to the component's context. {@code init}
 * and every {@code draw} look at GL's error, and on one keep the first for {@link #failure} and
 * throw: that ends an animator, and a frame of AWT's paint on the event dispatch thread, where
 * no one else would see it, still leaves the failure for the bench to find.
 */
final class Scene implements GLEventListener {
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
        program = link(compile(GL_VERTEX_SHADER, ScenePicture.VERTEX_SHADER),
                compile(GL_FRAGMENT_SHADER, ScenePicture.FRAGMENT_SHADER));
        phaseLocation = glGetUniformLocation(program, "phase");
        if (phaseLocation == -1) throw new IllegalStateException("the scene's program has no uniform phase");

        float[] vertices = ScenePicture.grid(columns, rows);
        int[] name = new int[1];
        glGenBuffers(1, name, 0);
        buffer = name[0];
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferDataf(GL_ARRAY_BUFFER, (long) vertices.length * Float.BYTES, vertices, 0, GL_STATIC_DRAW);
        glVertexPointer(2, GL_FLOAT, 0, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glUseProgram(program);
        glDisable(GL_DEPTH_TEST);
        float[] clear = ScenePicture.CLEAR;
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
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
        glUniform1f(phaseLocation, ScenePicture.phase(frames));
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
