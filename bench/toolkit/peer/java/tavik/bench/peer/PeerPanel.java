package tavik.bench.peer;

import com.jogamp.opengl.GL;
import com.jogamp.opengl.GL2;
import com.jogamp.opengl.GLAutoDrawable;
import com.jogamp.opengl.GLCapabilities;
import com.jogamp.opengl.GLEventListener;
import com.jogamp.opengl.GLProfile;
import com.jogamp.opengl.awt.GLJPanel;
import com.jogamp.opengl.util.Animator;
import java.awt.Dimension;
import java.awt.Graphics;
import java.nio.FloatBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import javax.swing.JFrame;
import tavik.bench.OnScreen;
import tavik.bench.ScenePicture;

/**
 * The peer's Swing panel on the toolkit bench's scene: a JFrame holding JOGL's GLJPanel of
 * 1920x1080, driven by JOGL's Animator with no target rate, drawing the scene of
 * {@link ScenePicture} (64 x 32 quads, 4,096 triangles, its corners from a buffer object) on a
 * GL 2 profile. JOGL 2.3.2 takes Mesa's software compatibility contexts only up to version 3.0,
 * so the bench runs this program with {@code MESA_GL_VERSION_OVERRIDE=3.0}.
 *
 * <p>After the warm-up it counts the listener's frames and the panel's paints (its
 * {@code paintComponent} returning) for the given seconds, looks at GL's error after setting
 * up and after every frame, checks with a Robot that the panel's centre shows the scene, and
 * prints one line:
 *
 * <pre>peer: drawn=&lt;frames/s&gt; painted=&lt;paints/s&gt; renderer=&lt;GL_RENDERER&gt;; &lt;GL_VERSION&gt;</pre>
 *
 * <p>Usage: PeerPanel warm-up-seconds seconds. Exits with 0 once measured, 1 with a message
 * on the standard error otherwise. The toolkit bench runs it in a JVM of its own with JOGL's
 * jars, this class, {@code ScenePicture} and {@code OnScreen} on the class path.
 */
public final class PeerPanel {
    static final int WIDTH = 1920;
    static final int HEIGHT = 1080;
    private static final int COLUMNS = 64;
    private static final int ROWS = 32;

    /** A GLJPanel that counts its paints. */
    private static final class CountingPanel extends GLJPanel {
        private static final long serialVersionUID = 1L;
        final transient AtomicLong paints = new AtomicLong();

        CountingPanel(GLCapabilities capabilities) {
            super(capabilities);
        }

        @Override
        protected void paintComponent(Graphics g) {
            super.paintComponent(g);
            paints.incrementAndGet();
        }
    }

    /**
     * The scene on the panel's context, its state set again in each frame (the panel uses a
     * program and arrays of its own to turn the frame upright). On a GL error it keeps the first for {@link #failure} and
     * throws, which ends the animator.
     */
    private static final class Scene implements GLEventListener {
        final AtomicLong frames = new AtomicLong();
        volatile String renderer;
        volatile String failure;
        private int program;
        private int phaseLocation;
        private final int[] buffer = new int[1];
        private long frame;

        @Override
        public void init(GLAutoDrawable drawable) {
            GL2 gl = drawable.getGL().getGL2();
            program = link(gl, compile(gl, GL2.GL_VERTEX_SHADER, ScenePicture.VERTEX_SHADER),
                    compile(gl, GL2.GL_FRAGMENT_SHADER, ScenePicture.FRAGMENT_SHADER));
            phaseLocation = gl.glGetUniformLocation(program, "phase");
            if (phaseLocation == -1) throw fail("the scene's program has no uniform phase");

            float[] vertices = ScenePicture.grid(COLUMNS, ROWS);
            gl.glGenBuffers(1, buffer, 0);
            gl.glBindBuffer(GL.GL_ARRAY_BUFFER, buffer[0]);
            gl.glBufferData(GL.GL_ARRAY_BUFFER, (long) vertices.length * Float.BYTES, FloatBuffer.wrap(vertices),
                    GL.GL_STATIC_DRAW);
            gl.glVertexPointer(2, GL.GL_FLOAT, 0, 0);
            gl.glEnableClientState(GL2.GL_VERTEX_ARRAY);
            gl.glUseProgram(program);
            gl.glDisable(GL.GL_DEPTH_TEST);
            float[] clear = ScenePicture.CLEAR;
            gl.glClearColor(clear[0], clear[1], clear[2], clear[3]);
            frame = 0;
            renderer = gl.glGetString(GL.GL_RENDERER) + "; " + gl.glGetString(GL.GL_VERSION);
            checkNoError(gl, -1);
        }

        @Override
        public void reshape(GLAutoDrawable drawable, int x, int y, int width, int height) {
            drawable.getGL().glViewport(0, 0, width, height);
        }

        @Override
        public void display(GLAutoDrawable drawable) {
            GL2 gl = drawable.getGL().getGL2();
            gl.glUseProgram(program);
            gl.glBindBuffer(GL.GL_ARRAY_BUFFER, buffer[0]);
            gl.glVertexPointer(2, GL.GL_FLOAT, 0, 0);
            gl.glEnableClientState(GL2.GL_VERTEX_ARRAY);
            gl.glClear(GL.GL_COLOR_BUFFER_BIT);
            gl.glUniform1f(phaseLocation, ScenePicture.phase(frame));
            gl.glDrawArrays(GL.GL_TRIANGLES, 0, 6 * COLUMNS * ROWS);
            checkNoError(gl, frame);
            frame++;
            frames.incrementAndGet();
        }

        @Override
        public void dispose(GLAutoDrawable drawable) {
            GL2 gl = drawable.getGL().getGL2();
            gl.glDisableClientState(GL2.GL_VERTEX_ARRAY);
            gl.glBindBuffer(GL.GL_ARRAY_BUFFER, 0);
            gl.glDeleteBuffers(1, buffer, 0);
            gl.glUseProgram(0);
            gl.glDeleteProgram(program);
        }

        private int compile(GL2 gl, int type, String source) {
            int shader = gl.glCreateShader(type);
            gl.glShaderSource(shader, 1, new String[] {source}, null, 0);
            gl.glCompileShader(shader);
            int[] status = new int[1];
            gl.glGetShaderiv(shader, GL2.GL_COMPILE_STATUS, status, 0);
            if (status[0] == 0) {
                byte[] log = new byte[4096];
                int[] length = new int[1];
                gl.glGetShaderInfoLog(shader, log.length, length, 0, log, 0);
                throw fail("the scene's shader did not compile: " + new String(log, 0, length[0], StandardCharsets.UTF_8));
            }
            return shader;
        }

        private int link(GL2 gl, int vertexShader, int fragmentShader) {
            int linked = gl.glCreateProgram();
            gl.glAttachShader(linked, vertexShader);
            gl.glAttachShader(linked, fragmentShader);
            gl.glLinkProgram(linked);
            gl.glDeleteShader(vertexShader);
            gl.glDeleteShader(fragmentShader);
            int[] status = new int[1];
            gl.glGetProgramiv(linked, GL2.GL_LINK_STATUS, status, 0);
            if (status[0] == 0) {
                byte[] log = new byte[4096];
                int[] length = new int[1];
                gl.glGetProgramInfoLog(linked, log.length, length, 0, log, 0);
                throw fail("the scene's program did not link: " + new String(log, 0, length[0], StandardCharsets.UTF_8));
            }
            return linked;
        }

        /** Looks at GL's error after setting up (frame -1) or after drawing the given frame. */
        private void checkNoError(GL gl, long after) {
            int error = gl.glGetError();
            if (error == GL.GL_NO_ERROR) return;
            throw fail(String.format(Locale.ROOT, "GL error 0x%x %s", error, after < 0 ? "setting up the scene"
                    : "in frame " + after + " of the scene (or in what the panel did after the frame before)"));
        }

        private IllegalStateException fail(String message) {
            if (failure == null) failure = message;
            return new IllegalStateException(message);
        }
    }

    public static void main(String[] args) {
        try {
            if (args.length != 2) throw new IllegalArgumentException("usage: PeerPanel warm-up-seconds seconds");
            double warmUp = Double.parseDouble(args[0]);
            double seconds = Double.parseDouble(args[1]);
            if (!(warmUp >= 0) || !(seconds > 0)) {
                throw new IllegalArgumentException("usage: PeerPanel warm-up-seconds (>= 0) seconds (> 0)");
            }
            System.out.println(measure(warmUp, seconds));
            System.out.flush();
            System.exit(0);
        } catch (Exception e) {
            System.err.println("peer panel: " + e.getMessage());
            System.exit(1);
        }
    }

    /** Shows the panel, animates it and counts; returns the line to print. */
    private static String measure(double warmUp, double seconds) throws InterruptedException {
        CountingPanel panel = new CountingPanel(new GLCapabilities(GLProfile.get(GLProfile.GL2)));
        panel.setPreferredSize(new Dimension(WIDTH, HEIGHT));
        Scene scene = new Scene();
        panel.addGLEventListener(scene);
        JFrame frame = new JFrame("peer: GLJPanel");
        frame.getContentPane().add(panel);
        Animator animator = new Animator(panel);
        AtomicReference<String> animatorFailure = new AtomicReference<>();
        animator.setUncaughtExceptionHandler((a, drawable, cause) -> animatorFailure.compareAndSet(null, String.valueOf(cause)));
        try {
            OnScreen.show(frame, panel, WIDTH, HEIGHT);

            animator.start();
            Thread.sleep(Math.round(warmUp * 1000));
            long frames0 = scene.frames.get();
            long paints0 = panel.paints.get();
            long start = System.nanoTime();
            Thread.sleep(Math.round(seconds * 1000));
            long frames1 = scene.frames.get();
            long paints1 = panel.paints.get();
            double elapsed = (System.nanoTime() - start) / 1e9;
            boolean ran = animator.isAnimating();
            animator.stop();
            if (scene.failure != null) throw new IllegalStateException(scene.failure);
            if (animatorFailure.get() != null) throw new IllegalStateException("the animator failed: " + animatorFailure.get());
            if (!ran) throw new IllegalStateException("the animator ended before it was stopped");
            if (frames1 == frames0) throw new IllegalStateException("the animator drew no frame in " + seconds + " s");
            OnScreen.checkShowsScene(panel, "the peer's panel");
            return String.format(Locale.ROOT, "peer: drawn=%.2f painted=%.2f renderer=%s",
                    (frames1 - frames0) / elapsed, (paints1 - paints0) / elapsed, scene.renderer);
        } finally {
            if (animator.isStarted()) animator.stop();
            OnScreen.onEventThread(frame::dispose);
        }
    }

    private PeerPanel() {}
}
