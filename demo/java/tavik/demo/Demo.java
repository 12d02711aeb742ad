package tavik.demo;

import java.awt.Dimension;
import java.awt.Frame;
import java.awt.Rectangle;
import java.awt.Robot;
import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;
import tavik.OpenGL;
import tavik.awt.Animator;
import tavik.awt.FrameStatistics;
import tavik.awt.GLCanvas;
import tavik.awt.GLEventListener;
import tavik.awt.PixelFormat;

/**
 * Renders a multisampled frame through tavik on a {@link GLCanvas}, presents it, captures what
 * the screen shows and writes it as a PNG. One GLSL program draws the scene from vertex data in
 * a buffer object; the ground is textured from a {@code byte[]} made here, and an emblem in the
 * sky is drawn off screen each frame, into a multisampled framebuffer object resolved into a
 * texture, and shown from that texture. An {@link Animator} draws and times a run of frames;
 * then the demo draws the last frame itself, and the listener reads the back buffer before the
 * canvas presents it and checks pixels whose colour it knows. Usage: {@code Demo [output.png]};
 * the exit status is 1 when GL fails or a pixel checked differs from what was drawn.
 */
public final class Demo implements GLEventListener {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 480;
    private static final int SAMPLES = 4;
    private static final int TIMED_FRAMES = 120;
    /** The blades' turn, in degrees, in the frame that is checked and written. */
    private static final float LAST_SPIN = 20;

    /** Side of the ground texture, in texels. */
    private static final int TEXTURE_SIZE = 256;
    /** Side of the emblem's framebuffer and texture, and of the emblem on the canvas, in pixels. */
    private static final int EMBLEM_SIZE = 128;
    /** The emblem's lower left corner on the canvas, in pixels from the lower left. */
    private static final int EMBLEM_X = 496;
    private static final int EMBLEM_Y = 336;
    /** The ground reaches from the bottom of the canvas up to this row. */
    private static final int HORIZON_Y = 144;

    /** Turns each vertex about the origin by {@code spin} radians, then projects it. */
    private static final String VERTEX_SHADER = """
            #version 110
            uniform float spin;
            void main() {
                float c = cos(spin);
                float s = sin(spin);
                vec2 turned = mat2(c, s, -s, c) * gl_Vertex.xy;
                gl_Position = gl_ModelViewProjectionMatrix * vec4(turned, gl_Vertex.zw);
                gl_FrontColor = gl_Color;
                gl_TexCoord[0] = gl_MultiTexCoord0;
            }
            """;
    /** The vertex colour, times the texel of {@code image} where the part is textured. */
    private static final String FRAGMENT_SHADER = """
            #version 110
            uniform bool textured;
            uniform sampler2D image;
            void main() {
                vec4 texel = textured ? texture2D(image, gl_TexCoord[0].st) : vec4(1.0);
                gl_FragColor = gl_Color * texel;
            }
            """;

    /** Each vertex in the buffer is x, y, then red, green, blue, then s, t, as floats. */
    private static final int FLOATS_PER_VERTEX = 7;
    private static final int STRIDE = FLOATS_PER_VERTEX * Float.BYTES;
    private static final int COLOR_OFFSET = 2 * Float.BYTES;
    private static final int TEXCOORD_OFFSET = 5 * Float.BYTES;
    private static final int BLADES = 12;

    private static final float[] SKY_TOP = {0.10f, 0.12f, 0.35f};
    private static final float[] HORIZON = {0.85f, 0.45f, 0.30f};
    private static final float[] STAR_WHITE = {1, 1, 0.9f};
    private static final float[] EMBLEM_RIM = {0.55f, 0.25f, 0.10f};
    private static final float[] EMBLEM_FACE = {0.95f, 0.75f, 0.25f};
    private static final float[] EMBLEM_STAR = {0.15f, 0.20f, 0.55f};
    /** The emblem's radii, in the units of its framebuffer (whose half side is 1). */
    private static final float EMBLEM_RIM_RADIUS = 0.92f;
    private static final float EMBLEM_FACE_RADIUS = 0.78f;
    private static final float EMBLEM_STAR_RADIUS = 0.60f;

    /** Ground pixels the check looks at: inside stones, clear of the blades. */
    private static final int[][] GROUND_CHECKS = {{40, 20}, {150, 80}, {330, 10}, {600, 110}};
    /** How far a channel read back may be from the one drawn: rounding in filtering, resolving. */
    private static final int TOLERANCE = 3;

    // The context's objects, made by init and deleted by dispose; 0 where there is none.
    private int program;
    private int spinLocation;
    private int texturedLocation;
    private int buffer;
    private int groundTexture;
    /** The emblem is drawn into the multisampled framebuffer, resolved into the texture's. */
    private int emblemSamples;
    private int emblemFramebuffer;
    private int emblemTexture;
    private int emblemResolved;
    /** Why the scene goes without the emblem, or null when it has one. */
    private String noEmblem;

    private Part sky, ground, blades, star, emblemQuad, emblemDisc, emblemStar;
    private int vertexCount;
    /** The ground texture's texels as uploaded, rows from the bottom. */
    private byte[] paving;

    /** The animated frames drawn so far: each turns the blades 3 degrees further. */
    private int frames;
    /** Set for the frame to check; then whether its pixels were as drawn. */
    private volatile boolean last;
    private volatile boolean asDrawn;

    public static void main(String[] args) throws Exception {
        File output = new File(args.length > 0 ? args[0] : "demo-output.png").getAbsoluteFile();
        GLCanvas canvas = new GLCanvas(PixelFormat.DEFAULT.withSamples(SAMPLES));
        canvas.setPreferredSize(new Dimension(WIDTH, HEIGHT));
        Demo demo = new Demo();
        canvas.setGLEventListener(demo);
        Frame frame = new Frame("tavik demo");
        frame.add(canvas);
        frame.pack();
        frame.setVisible(true);
        int status = 1;
        try {
            if (demo.run(canvas, output)) status = 0;
        } catch (IllegalStateException e) {
            System.err.println("demo: " + e.getMessage());
        } finally {
            frame.dispose();   // the listener's dispose deletes the scene, then the context goes
        }
        System.exit(status);
    }

    /**
     * Draws the first frame here (init's failure ends the demo), times the animated frames,
     * then draws and checks the last one and writes what the screen shows of it.
     */
    private boolean run(GLCanvas canvas, File output) throws Exception {
        canvas.display();
        Animator animator = new Animator(canvas);   // flat out: Xvfb ignores the swap interval
        animator.start();
        while (animator.isRunning() && animator.statistics().frames() < TIMED_FRAMES) {
            Thread.sleep(1);
        }
        animator.stop();
        if (animator.failure() != null) {
            throw new IllegalStateException("an animated frame failed: " + animator.failure());
        }
        FrameStatistics times = animator.statistics();
        System.out.printf("time per frame: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms"
                + " (%d frames of %dx%d%s, drawn and presented by an Animator)%n",
                times.meanNanos() / 1e6, times.p50Nanos() / 1e6, times.p95Nanos() / 1e6,
                times.frames(), canvas.getFramebufferWidth(), canvas.getFramebufferHeight(),
                noEmblem == null ? ", each with the emblem drawn off screen" : "");

        last = true;
        canvas.display();
        Thread.sleep(100);   // let the server finish presenting
        Rectangle area = new Rectangle(canvas.getLocationOnScreen(), canvas.getSize());
        ImageIO.write(new Robot().createScreenCapture(area), "png", output);
        System.out.println("wrote " + output.getPath());
        return asDrawn;
    }

    /** Tells of the context, then makes the program, the vertices, the textures and the emblem. */
    @Override
    public void init() {
        System.out.println("GL renderer: " + OpenGL.glGetString(OpenGL.GL_RENDERER));
        System.out.println("GL version: " + OpenGL.glGetString(OpenGL.GL_VERSION));
        System.out.println("GLSL version: "
                + OpenGL.glGetString(OpenGL.GL_SHADING_LANGUAGE_VERSION));
        System.out.println("pixel format: red " + OpenGL.glGetInteger(OpenGL.GL_RED_BITS)
                + ", green " + OpenGL.glGetInteger(OpenGL.GL_GREEN_BITS)
                + ", blue " + OpenGL.glGetInteger(OpenGL.GL_BLUE_BITS)
                + ", alpha " + OpenGL.glGetInteger(OpenGL.GL_ALPHA_BITS)
                + ", depth " + OpenGL.glGetInteger(OpenGL.GL_DEPTH_BITS)
                + ", stencil " + OpenGL.glGetInteger(OpenGL.GL_STENCIL_BITS)
                + ", double-buffered");
        System.out.println("samples: " + OpenGL.glGetInteger(OpenGL.GL_SAMPLES)
                + " (sample buffers " + OpenGL.glGetInteger(OpenGL.GL_SAMPLE_BUFFERS)
                + ", asked for " + SAMPLES + ")");

        try {
            create();
        } catch (RuntimeException | Error e) {
            dispose();   // what was made before the failure
            throw e;
        }
    }

    private void create() {
        noEmblem = null;
        program = program(VERTEX_SHADER, FRAGMENT_SHADER);
        spinLocation = OpenGL.glGetUniformLocation(program, "spin");
        texturedLocation = OpenGL.glGetUniformLocation(program, "textured");
        int imageLocation = OpenGL.glGetUniformLocation(program, "image");
        // The sampler reads texture unit 0, where every texture here is bound.
        OpenGL.glUseProgram(program);
        OpenGL.glUniform1i(imageLocation, 0);
        OpenGL.glUseProgram(0);
        uploadVertices();
        paving = Paving.texture(TEXTURE_SIZE);
        groundTexture = newTexture(OpenGL.GL_REPEAT);
        OpenGL.glTexImage2Dub(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, TEXTURE_SIZE,
                TEXTURE_SIZE, 0, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, paving, 0);
        createEmblem();
        checkNoError("setting up the program, the buffer, the textures and the framebuffers");

        System.out.println("program: GLSL vertex+fragment shader, linked (uniforms 'spin' at"
                + " location " + spinLocation + ", 'textured' at " + texturedLocation
                + ", sampler2D 'image' at " + imageLocation + ", set to unit 0 with glUniform1i)");
        System.out.println("vertex data: buffer object, " + vertexCount + " vertices, "
                + vertexCount * STRIDE + " bytes (x, y, r, g, b, s, t floats, stride " + STRIDE
                + ")");
        System.out.println("texture: " + TEXTURE_SIZE + "x" + TEXTURE_SIZE + " RGBA from a"
                + " byte[] through glTexImage2Dub (flagstones on the ground, a texel a pixel)");
        System.out.println(noEmblem == null
                ? "framebuffer object: " + EMBLEM_SIZE + "x" + EMBLEM_SIZE + ", " + SAMPLES
                        + " samples, rendered off screen each frame and resolved into a texture"
                        + " with glBlitFramebuffer (an emblem, shown in the sky)"
                : "framebuffer object: none, " + noEmblem + "; the scene goes without its emblem");
    }

    private void uploadVertices() {
        Vertices vertices = new Vertices();
        float aspect = (float) WIDTH / HEIGHT;
        float horizon = sceneY(HORIZON_Y);

        int first = vertices.count();
        vertices.quad(-aspect, horizon, aspect, 1, HORIZON, SKY_TOP);
        sky = vertices.since(first);

        // One texel per pixel: s and t count pixels from the lower left in texture sides.
        first = vertices.count();
        vertices.texturedQuad(-aspect, -1, aspect, horizon,
                (float) WIDTH / TEXTURE_SIZE, (float) HORIZON_Y / TEXTURE_SIZE);
        ground = vertices.since(first);

        first = vertices.count();
        for (int i = 0; i < BLADES; i++) {
            double turn = Math.toRadians(i * 360.0 / BLADES);
            double hue = (double) i / BLADES;
            float[] color = {
                (float) (0.5 + 0.5 * Math.cos(2 * Math.PI * hue)),
                (float) (0.5 + 0.5 * Math.cos(2 * Math.PI * (hue - 1 / 3.0))),
                (float) (0.5 + 0.5 * Math.cos(2 * Math.PI * (hue - 2 / 3.0))),
            };
            vertices.turned(turn, 0.18f, 0.02f, color);
            vertices.turned(turn, 0.85f, 0.16f, color);
            vertices.turned(turn, 0.80f, -0.05f, color);
        }
        blades = vertices.since(first);

        first = vertices.count();
        vertices.star(0.16f, STAR_WHITE);
        star = vertices.since(first);

        // Placed in whole pixels and as large as the emblem's texture, so texels land on pixels.
        first = vertices.count();
        vertices.texturedQuad(sceneX(EMBLEM_X), sceneY(EMBLEM_Y),
                sceneX(EMBLEM_X + EMBLEM_SIZE), sceneY(EMBLEM_Y + EMBLEM_SIZE), 1, 1);
        emblemQuad = vertices.since(first);

        // The emblem itself, drawn off screen: a rimmed disc with a star on it.
        first = vertices.count();
        vertices.disc(EMBLEM_RIM_RADIUS, EMBLEM_RIM);
        vertices.disc(EMBLEM_FACE_RADIUS, EMBLEM_FACE);
        emblemDisc = vertices.since(first);
        first = vertices.count();
        vertices.star(EMBLEM_STAR_RADIUS, EMBLEM_STAR);
        emblemStar = vertices.since(first);

        vertexCount = vertices.count();
        buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, buffer);
        OpenGL.glBufferDataf(OpenGL.GL_ARRAY_BUFFER, (long) vertexCount * STRIDE,
                vertices.floats(), 0, OpenGL.GL_STATIC_DRAW);
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, 0);
    }

    /**
     * Makes the emblem's framebuffers: one with a multisampled colour renderbuffer to draw in,
     * one with the emblem's texture to resolve into, which defines the texture's size and
     * format. Without framebuffer objects the scene goes on without the emblem.
     */
    private void createEmblem() {
        emblemTexture = newTexture(OpenGL.GL_CLAMP_TO_EDGE);
        OpenGL.glTexImage2Da(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, EMBLEM_SIZE, EMBLEM_SIZE, 0,
                OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, 0);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        emblemResolved = OpenGL.glGenFramebuffer();
        emblemFramebuffer = OpenGL.glGenFramebuffer();
        emblemSamples = OpenGL.glGenRenderbuffer();
        if (emblemSamples == 0) {
            noEmblem = "framebuffer objects are not available (GL 3.0)";
            return;
        }
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, emblemResolved);
        OpenGL.glFramebufferTexture2D(OpenGL.GL_FRAMEBUFFER, OpenGL.GL_COLOR_ATTACHMENT0,
                OpenGL.GL_TEXTURE_2D, emblemTexture, 0);
        int resolvedStatus = OpenGL.glCheckFramebufferStatus(OpenGL.GL_FRAMEBUFFER);
        OpenGL.glBindRenderbuffer(OpenGL.GL_RENDERBUFFER, emblemSamples);
        OpenGL.glRenderbufferStorageMultisample(OpenGL.GL_RENDERBUFFER, SAMPLES, OpenGL.GL_RGBA8,
                EMBLEM_SIZE, EMBLEM_SIZE);
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, emblemFramebuffer);
        OpenGL.glFramebufferRenderbuffer(OpenGL.GL_FRAMEBUFFER, OpenGL.GL_COLOR_ATTACHMENT0,
                OpenGL.GL_RENDERBUFFER, emblemSamples);
        int samplesStatus = OpenGL.glCheckFramebufferStatus(OpenGL.GL_FRAMEBUFFER);
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, 0);
        if (resolvedStatus != OpenGL.GL_FRAMEBUFFER_COMPLETE
                || samplesStatus != OpenGL.GL_FRAMEBUFFER_COMPLETE) {
            noEmblem = String.format("the emblem's framebuffers are incomplete (status 0x%04X"
                    + " with the texture, 0x%04X with %d samples)", resolvedStatus, samplesStatus,
                    SAMPLES);
        }
    }

    @Override
    public void resized(int width, int height) {
        OpenGL.glViewport(0, 0, width, height);
    }

    /**
     * Draws a frame: the blades turned 3 degrees further than in the last one (by LAST_SPIN in
     * the frame to check), the star the other way; the emblem is drawn off screen first, its
     * star turned as the blades are. The frame to check is read back here, before the canvas
     * presents it: afterwards the back buffer's contents are undefined.
     */
    @Override
    public void draw(int width, int height) {
        float spin = last ? LAST_SPIN : frames++ * 360f / TIMED_FRAMES;
        float radians = (float) Math.toRadians(spin);
        if (noEmblem == null) drawEmblem(radians, width, height);

        OpenGL.glClearColor(0.05f, 0.05f, 0.1f, 1f);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT | OpenGL.GL_DEPTH_BUFFER_BIT);
        float aspect = (float) WIDTH / HEIGHT;
        project(-aspect, aspect);
        beginParts();
        drawPart(sky, 0, 0);
        drawPart(ground, 0, groundTexture);
        drawPart(blades, radians, 0);
        drawPart(star, -radians, 0);
        if (noEmblem == null) {
            // The texture holds colours already multiplied by their alpha (the framebuffer was
            // cleared to transparent black, and resolving the samples averages both), so it is
            // blended as premultiplied.
            OpenGL.glEnable(OpenGL.GL_BLEND);
            OpenGL.glBlendFunc(OpenGL.GL_ONE, OpenGL.GL_ONE_MINUS_SRC_ALPHA);
            drawPart(emblemQuad, 0, emblemTexture);
            OpenGL.glDisable(OpenGL.GL_BLEND);
        }
        endParts();
        checkNoError("drawing a frame");
        if (last) asDrawn = checkBackBuffer(width, height);
    }

    /**
     * Draws the emblem, its star turned by {@code radians}, on transparent black into the
     * multisampled framebuffer and resolves it into the emblem's texture; then draws into the
     * canvas again, with the canvas's viewport.
     */
    private void drawEmblem(float radians, int width, int height) {
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, emblemFramebuffer);
        OpenGL.glViewport(0, 0, EMBLEM_SIZE, EMBLEM_SIZE);
        OpenGL.glClearColor(0, 0, 0, 0);
        OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT);
        project(-1, 1);
        beginParts();
        drawPart(emblemDisc, 0, 0);
        drawPart(emblemStar, radians, 0);
        endParts();
        OpenGL.glBindFramebuffer(OpenGL.GL_DRAW_FRAMEBUFFER, emblemResolved);
        OpenGL.glBlitFramebuffer(0, 0, EMBLEM_SIZE, EMBLEM_SIZE, 0, 0, EMBLEM_SIZE, EMBLEM_SIZE,
                OpenGL.GL_COLOR_BUFFER_BIT, OpenGL.GL_NEAREST);
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, 0);
        OpenGL.glViewport(0, 0, width, height);
    }

    /** An orthographic projection from left to right across and -1 to 1 up. */
    private static void project(float left, float right) {
        OpenGL.glMatrixMode(OpenGL.GL_PROJECTION);
        OpenGL.glLoadIdentity();
        OpenGL.glOrtho(left, right, -1, 1, -1, 1);
        OpenGL.glMatrixMode(OpenGL.GL_MODELVIEW);
        OpenGL.glLoadIdentity();
    }

    /** Selects the program and points the vertex arrays into the buffer. */
    private void beginParts() {
        OpenGL.glUseProgram(program);
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, buffer);
        OpenGL.glEnableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glEnableClientState(OpenGL.GL_COLOR_ARRAY);
        OpenGL.glEnableClientState(OpenGL.GL_TEXTURE_COORD_ARRAY);
        // With a buffer bound, the pointers are byte offsets into it.
        OpenGL.glVertexPointer(2, OpenGL.GL_FLOAT, STRIDE, 0);
        OpenGL.glColorPointer(3, OpenGL.GL_FLOAT, STRIDE, COLOR_OFFSET);
        OpenGL.glTexCoordPointer(2, OpenGL.GL_FLOAT, STRIDE, TEXCOORD_OFFSET);
    }

    /** Draws a part turned by {@code radians}, textured with {@code texture} unless 0. */
    private void drawPart(Part part, float radians, int texture) {
        OpenGL.glUniform1f(spinLocation, radians);
        OpenGL.glUniform1i(texturedLocation, texture != 0 ? 1 : 0);
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, part.first(), part.count());
    }

    private static void endParts() {
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        OpenGL.glDisableClientState(OpenGL.GL_TEXTURE_COORD_ARRAY);
        OpenGL.glDisableClientState(OpenGL.GL_COLOR_ARRAY);
        OpenGL.glDisableClientState(OpenGL.GL_VERTEX_ARRAY);
        OpenGL.glBindBuffer(OpenGL.GL_ARRAY_BUFFER, 0);
        OpenGL.glUseProgram(0);
    }

    /** Deletes what init made (GL passes over the names of 0). */
    @Override
    public void dispose() {
        OpenGL.glDeleteFramebuffer(emblemFramebuffer);
        OpenGL.glDeleteFramebuffer(emblemResolved);
        OpenGL.glDeleteRenderbuffer(emblemSamples);
        OpenGL.glDeleteTexture(emblemTexture);
        OpenGL.glDeleteTexture(groundTexture);
        OpenGL.glDeleteBuffer(buffer);
        OpenGL.glDeleteProgram(program);
        emblemFramebuffer = emblemResolved = emblemSamples = emblemTexture = 0;
        groundTexture = buffer = program = 0;
    }

    /**
     * Reads the back buffer and compares the pixels whose colour follows from what was drawn,
     * telling of each one that differs; true when all are as drawn. The places are the scene's
     * pixels, scaled to a framebuffer of another size (a scaled screen).
     */
    private boolean checkBackBuffer(int width, int height) {
        List<KnownPixel> known = new ArrayList<>();
        for (int[] at : GROUND_CHECKS) {
            known.add(new KnownPixel("the ground texture", at[0], at[1],
                    rgbAt(paving, TEXTURE_SIZE, at[0] % TEXTURE_SIZE, at[1] % TEXTURE_SIZE)));
        }
        if (noEmblem == null) {
            int centreX = EMBLEM_X + EMBLEM_SIZE / 2;
            int centreY = EMBLEM_Y + EMBLEM_SIZE / 2;
            int rimY = centreY
                    + Math.round(EMBLEM_SIZE / 2f * (EMBLEM_RIM_RADIUS + EMBLEM_FACE_RADIUS) / 2);
            int cornerX = EMBLEM_X + EMBLEM_SIZE - 3;
            int cornerY = EMBLEM_Y + EMBLEM_SIZE - 3;
            known.add(new KnownPixel("the emblem's star", centreX, centreY, rgb(EMBLEM_STAR)));
            known.add(new KnownPixel("the emblem's rim", centreX, rimY, rgb(EMBLEM_RIM)));
            known.add(new KnownPixel("the sky through the emblem's transparent corner",
                    cornerX, cornerY, skyAt(cornerY)));
        }

        byte[] frame = new byte[width * height * 4];
        OpenGL.glReadBuffer(OpenGL.GL_BACK);
        OpenGL.glReadPixelsub(0, 0, width, height, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE,
                frame, 0);
        int wrong = 0;
        for (KnownPixel pixel : known) {
            int x = (int) ((pixel.x() + 0.5) * width / WIDTH);
            int y = (int) ((pixel.y() + 0.5) * height / HEIGHT);
            int read = rgbAt(frame, width, x, y);
            if (!near(read, pixel.rgb())) {
                System.err.printf("demo: read back before the swap: %s at (%d, %d) is #%06X,"
                        + " drawn as #%06X%n", pixel.what(), x, y, read, pixel.rgb());
                wrong++;
            }
        }
        if (wrong == 0) {
            System.out.println("read back before the swap: " + known.size()
                    + " pixels checked, all as drawn");
        } else {
            System.err.println("demo: read back before the swap: " + wrong + " of " + known.size()
                    + " pixels checked differ from what was drawn");
        }
        return wrong == 0;
    }

    /** The sky's colour in scene row y: shaded from the horizon up to the top. */
    private static int skyAt(int y) {
        float f = (y + 0.5f - HORIZON_Y) / (HEIGHT - HORIZON_Y);
        float[] color = new float[3];
        for (int i = 0; i < 3; i++) color[i] = HORIZON[i] + f * (SKY_TOP[i] - HORIZON[i]);
        return rgb(color);
    }

    /** The colour at (x, y) of RGBA bytes {@code width} pixels a row, as 0xRRGGBB. */
    private static int rgbAt(byte[] rgba, int width, int x, int y) {
        int at = (y * width + x) * 4;
        return (rgba[at] & 0xFF) << 16 | (rgba[at + 1] & 0xFF) << 8 | (rgba[at + 2] & 0xFF);
    }

    /** A colour of three channels from 0 to 1 as 0xRRGGBB, as an 8-bit buffer holds it. */
    private static int rgb(float[] color) {
        int rgb = 0;
        for (float channel : color) rgb = rgb << 8 | Math.round(channel * 255);
        return rgb;
    }

    private static boolean near(int a, int b) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (Math.abs((a >> shift & 0xFF) - (b >> shift & 0xFF)) > TOLERANCE) return false;
        }
        return true;
    }

    /** Fails with the GL error, if there is one, naming what was being done. */
    private static void checkNoError(String doing) {
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new IllegalStateException(String.format("GL error 0x%04X after %s", error, doing));
        }
    }

    /** A new 2D texture, left bound: linear filtering without mipmaps, wrapped as given. */
    private static int newTexture(int wrap) {
        int texture = OpenGL.glGenTexture();
        OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, texture);
        // The default minifying filter uses mipmaps, which these textures do not have.
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_LINEAR);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_LINEAR);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_WRAP_S, wrap);
        OpenGL.glTexParameteri(OpenGL.GL_TEXTURE_2D, OpenGL.GL_TEXTURE_WRAP_T, wrap);
        return texture;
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

    private record Part(int first, int count) {}

    /** The scene's vertices as they are built: x, y, red, green, blue, s, t floats each. */
    private static final class Vertices {
        private static final float[] WHITE = {1, 1, 1};
        private static final int DISC_SEGMENTS = 48;

        private float[] floats = new float[64 * FLOATS_PER_VERTEX];
        private int size;

        int count() {
            return size / FLOATS_PER_VERTEX;
        }

        /** The vertices added since vertex {@code first}. */
        Part since(int first) {
            return new Part(first, count() - first);
        }

        void add(float x, float y, float[] rgb, float s, float t) {
            if (size + FLOATS_PER_VERTEX > floats.length) {
                floats = Arrays.copyOf(floats, floats.length * 2);
            }
            floats[size++] = x;
            floats[size++] = y;
            floats[size++] = rgb[0];
            floats[size++] = rgb[1];
            floats[size++] = rgb[2];
            floats[size++] = s;
            floats[size++] = t;
        }

        /** A vertex of a part that is not textured. */
        void add(float x, float y, float[] rgb) {
            add(x, y, rgb, 0, 0);
        }

        /** The point (x, y) turned about the origin by {@code radians}. */
        void turned(double radians, float x, float y, float[] rgb) {
            double c = Math.cos(radians);
            double s = Math.sin(radians);
            add((float) (c * x - s * y), (float) (s * x + c * y), rgb);
        }

        /** An axis-aligned rectangle as two triangles, coloured {@code bottom} up to {@code top}. */
        void quad(float left, float lower, float right, float upper, float[] bottom, float[] top) {
            add(left, upper, top);
            add(right, upper, top);
            add(right, lower, bottom);
            add(right, lower, bottom);
            add(left, lower, bottom);
            add(left, upper, top);
        }

        /**
         * An axis-aligned white rectangle as two triangles, textured from (0, 0) at its lower
         * left to ({@code s}, {@code t}) at its upper right.
         */
        void texturedQuad(float left, float lower, float right, float upper, float s, float t) {
            add(left, upper, WHITE, 0, t);
            add(right, upper, WHITE, s, t);
            add(right, lower, WHITE, s, 0);
            add(right, lower, WHITE, s, 0);
            add(left, lower, WHITE, 0, 0);
            add(left, upper, WHITE, 0, t);
        }

        /** A disc about the origin, as triangles from its centre. */
        void disc(float radius, float[] rgb) {
            for (int i = 0; i < DISC_SEGMENTS; i++) {
                double a = 2 * Math.PI * i / DISC_SEGMENTS;
                double b = 2 * Math.PI * (i + 1) / DISC_SEGMENTS;
                add(0, 0, rgb);
                add((float) (radius * Math.cos(a)), (float) (radius * Math.sin(a)), rgb);
                add((float) (radius * Math.cos(b)), (float) (radius * Math.sin(b)), rgb);
            }
        }

        /** A five-pointed star about the origin, pointing up: one triangle per point. */
        void star(float radius, float[] rgb) {
            for (int i = 0; i < 5; i++) {
                double a = Math.PI / 2 + i * 2 * Math.PI / 5;
                double left = a + 2 * Math.PI / 5 * 2;
                add(0, 0, rgb);
                add((float) (radius * Math.cos(a)), (float) (radius * Math.sin(a)), rgb);
                add((float) (radius * Math.cos(left)), (float) (radius * Math.sin(left)), rgb);
            }
        }

        /** The floats, as the buffer takes them. */
        float[] floats() {
            return Arrays.copyOf(floats, size);
        }
    }

    /** The horizontal scene coordinate of pixel column x (the scene spans -aspect to aspect). */
    private static float sceneX(int x) {
        return x * 2f / HEIGHT - (float) WIDTH / HEIGHT;
    }

    /** The vertical scene coordinate of pixel row y (the scene spans -1 to 1). */
    private static float sceneY(int y) {
        return y * 2f / HEIGHT - 1;
    }

    /**
     * Flagstones as RGBA texels, rows from the bottom: stones of 64 by 32 texels laid in courses
     * shifted by half a stone, each in one of four shades and lighter towards its upper left,
     * with dark joints between. The pattern repeats seamlessly across the texture's edges.
     */
    private static final class Paving {
        private static final int STONE_WIDTH = 64;
        private static final int STONE_HEIGHT = 32;
        private static final int JOINT = 3;
        private static final int[][] STONE_SHADES = {
            {86, 92, 78}, {104, 98, 84}, {74, 84, 76}, {96, 88, 70},
        };
        private static final int[] JOINT_SHADE = {30, 32, 28};

        /** The texels of a square texture {@code size} texels a side, a multiple of 64. */
        static byte[] texture(int size) {
            byte[] rgba = new byte[size * size * 4];
            int stonesPerCourse = size / STONE_WIDTH;
            for (int y = 0; y < size; y++) {
                int course = y / STONE_HEIGHT;
                int shifted = course % 2 * STONE_WIDTH / 2;
                int up = y % STONE_HEIGHT;
                for (int x = 0; x < size; x++) {
                    int along = (x + shifted) % STONE_WIDTH;
                    int stone = (x + shifted) / STONE_WIDTH % stonesPerCourse;
                    int[] shade = JOINT_SHADE;
                    double light = 1;
                    if (along >= JOINT && up >= JOINT) {
                        int kind = (stone * 3 + course * 5 + stone * course) % STONE_SHADES.length;
                        shade = STONE_SHADES[kind];
                        double fromLeft = (double) along / STONE_WIDTH;
                        double fromBottom = (double) up / STONE_HEIGHT;
                        light = 0.88 + 0.12 * (1 - fromLeft + fromBottom);
                    }
                    int at = (y * size + x) * 4;
                    for (int i = 0; i < 3; i++) {
                        rgba[at + i] = (byte) Math.min(255, Math.round(shade[i] * light));
                    }
                    rgba[at + 3] = (byte) 255;
                }
            }
            return rgba;
        }
    }

    /** A pixel whose colour the demo knows: in scene pixels from the lower left, as 0xRRGGBB. */
    private record KnownPixel(String what, int x, int y, int rgb) {}
}
