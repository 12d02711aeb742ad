package tavik.demo;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.io.File;
import javax.imageio.ImageIO;
import tavik.OpenGL;

/**
 * Renders a multisampled frame through tavik on a canvas, presents it, captures what the screen
 * shows and writes it as a PNG. Usage: {@code Demo [output.png]}.
 */
public final class Demo {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 480;
    private static final int SAMPLES = 4;
    private static final int TIMED_FRAMES = 120;

    /** A canvas that leaves its pixels to GL: AWT must not paint over the frame. */
    private static final class GLCanvas extends Canvas {
        private static final long serialVersionUID = 1L;

        @Override
        public void paint(Graphics g) {}

        @Override
        public void update(Graphics g) {}
    }

    public static void main(String[] args) throws Exception {
        File output = new File(args.length > 0 ? args[0] : "demo-output.png").getAbsoluteFile();
        Frame frame = new Frame("tavik demo");
        GLCanvas canvas = new GLCanvas();
        canvas.setSize(WIDTH, HEIGHT);
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        waitUntilShown(canvas);

        OpenGL gl = new OpenGL();
        int status = 1;
        try {
            long dc = gl.init(canvas, 8, 8, 8, 24, 8, SAMPLES);
            if (dc == 0) {
                System.err.println("demo: no GL context could be created on the canvas");
                return;
            }
            if (!gl.attachPeer()) {
                System.err.println("demo: the context could not be made current");
                return;
            }
            describeContext();

            long start = System.nanoTime();
            for (int i = 0; i < TIMED_FRAMES; i++) {
                drawScene(i * 360f / TIMED_FRAMES);
                OpenGL.swapBuffers(dc);
            }
            OpenGL.glFinish();
            double msPerFrame = (System.nanoTime() - start) / 1e6 / TIMED_FRAMES;
            System.out.printf("time per frame: %.2f ms (%d frames of %dx%d, drawn and presented)%n",
                    msPerFrame, TIMED_FRAMES, WIDTH, HEIGHT);

            drawScene(20f);
            OpenGL.swapBuffers(dc);
            OpenGL.glFinish();
            BufferedImage shown = capture(canvas);
            ImageIO.write(shown, "png", output);
            System.out.println("wrote " + output.getPath());
            gl.detachPeer();
            status = 0;
        } finally {
            gl.release();
            frame.dispose();
            System.exit(status);
        }
    }

    private static void waitUntilShown(Canvas canvas) throws InterruptedException {
        for (int i = 0; i < 200 && !canvas.isShowing(); i++) Thread.sleep(10);
        Thread.sleep(200);  // let the window system map the window
    }

    /** Renderer, version and the pixel format the context got; what GL can tell. */
    private static void describeContext() {
        System.out.println("GL renderer: " + glString(OpenGL.GL_RENDERER));
        System.out.println("GL version: " + glString(OpenGL.GL_VERSION));
        System.out.println("pixel format: red " + glInteger(OpenGL.GL_RED_BITS)
                + ", green " + glInteger(OpenGL.GL_GREEN_BITS)
                + ", blue " + glInteger(OpenGL.GL_BLUE_BITS)
                + ", alpha " + glInteger(OpenGL.GL_ALPHA_BITS)
                + ", depth " + glInteger(OpenGL.GL_DEPTH_BITS)
                + ", stencil " + glInteger(OpenGL.GL_STENCIL_BITS)
                + ", double-buffered");
        System.out.println("samples: " + glInteger(OpenGL.GL_SAMPLES)
                + " (sample buffers " + glInteger(OpenGL.GL_SAMPLE_BUFFERS) + ", asked for "
                + SAMPLES + ")");
    }

    private static String glString(int name) {
        try {
            return OpenGL.glGetString(name);
        } catch (UnsatisfiedLinkError e) {
            return "(not available in this build)";
        }
    }

    private static String glInteger(int name) {
        try {
            int[] value = new int[1];
            OpenGL.glGetIntegerv(name, value, 0);
            return Integer.toString(value[0]);
        } catch (UnsatisfiedLinkError e) {
            return "?";
        }
    }

    /**
     * A dusk sky over a dark ground with a ring of tilted, coloured blades around a white star:
     * many thin slanted edges, where multisampling shows.
     */
    private static void drawScene(float spin) {
        OpenGL.glViewport(0, 0, WIDTH, HEIGHT);
        OpenGL.glClearColor(0.05f, 0.05f, 0.1f, 1f);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT | OpenGL.GL_DEPTH_BUFFER_BIT);
        OpenGL.glMatrixMode(OpenGL.GL_PROJECTION);
        OpenGL.glLoadIdentity();
        float aspect = (float) WIDTH / HEIGHT;
        OpenGL.glOrtho(-aspect, aspect, -1, 1, -1, 1);
        OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
        OpenGL.glLoadIdentity();

        OpenGL.glBegin(OpenGL.GL_QUADS);  // sky and ground
        OpenGL.glColor3f(0.10f, 0.12f, 0.35f);
        OpenGL.glVertex2f(-aspect, 1);
        OpenGL.glVertex2f(aspect, 1);
        OpenGL.glColor3f(0.85f, 0.45f, 0.30f);
        OpenGL.glVertex2f(aspect, -0.4f);
        OpenGL.glVertex2f(-aspect, -0.4f);
        OpenGL.glColor3f(0.08f, 0.10f, 0.08f);
        OpenGL.glVertex2f(-aspect, -0.4f);
        OpenGL.glVertex2f(aspect, -0.4f);
        OpenGL.glVertex2f(aspect, -1);
        OpenGL.glVertex2f(-aspect, -1);
        OpenGL.glEnd();

        int blades = 12;
        for (int i = 0; i < blades; i++) {
            OpenGL.glPushMatrix();
            OpenGL.glRotatef(spin + i * 360f / blades, 0, 0, 1);
            float hue = (float) i / blades;
            OpenGL.glBegin(OpenGL.GL_TRIANGLES);
            OpenGL.glColor3f(0.5f + 0.5f * (float) Math.cos(6.283 * hue),
                    0.5f + 0.5f * (float) Math.cos(6.283 * (hue - 1 / 3.0)),
                    0.5f + 0.5f * (float) Math.cos(6.283 * (hue - 2 / 3.0)));
            OpenGL.glVertex2f(0.18f, 0.02f);
            OpenGL.glVertex2f(0.85f, 0.16f);
            OpenGL.glVertex2f(0.80f, -0.05f);
            OpenGL.glEnd();
            OpenGL.glPopMatrix();
        }

        OpenGL.glPushMatrix();  // the star
        OpenGL.glRotatef(-spin, 0, 0, 1);
        OpenGL.glBegin(OpenGL.GL_TRIANGLES);
        OpenGL.glColor3f(1, 1, 0.9f);
        for (int i = 0; i < 5; i++) {
            double a = Math.PI / 2 + i * 2 * Math.PI / 5;
            double left = a + 2 * Math.PI / 5 * 2;
            OpenGL.glVertex2f(0, 0);
            OpenGL.glVertex2f((float) (0.16 * Math.cos(a)), (float) (0.16 * Math.sin(a)));
            OpenGL.glVertex2f((float) (0.16 * Math.cos(left)), (float) (0.16 * Math.sin(left)));
        }
        OpenGL.glEnd();
        OpenGL.glPopMatrix();
    }

    /** What the screen shows where the canvas is. */
    private static BufferedImage capture(Canvas canvas) throws Exception {
        Thread.sleep(100);  // let the server finish presenting
        Rectangle area = new Rectangle(canvas.getLocationOnScreen(), canvas.getSize());
        return new Robot().createScreenCapture(area);
    }

    private Demo() {}
}
