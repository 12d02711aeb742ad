package tavik.demo;

import java.awt.Canvas;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;
import tavik.OpenGL;

/**
 * Renders a multisampled frame through tavik on a canvas, presents it, captures what the screen
 * shows and writes it as a PNG. One GLSL program draws the scene from vertex data in a buffer
 * object; the ground is textured from a {@code byte[]} made here, and an emblem in the sky is
 * drawn off screen into a pbuffer each frame and shown as a texture. Before the last frame is
 * presented, the demo reads the back buffer and checks pixels whose colour it knows. Usage:
 * {@code Demo [output.png]}.
 */
public final class Demo {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 480;
    private static final int SAMPLES = 4;
    private static final int TIMED_FRAMES = 120;

    /** Side of the ground texture, in texels. */
    private static final int TEXTURE_SIZE = 256;
    /** Side of the pbuffer the emblem is drawn into, and of the emblem on the canvas, in pixels. */
    private static final int PBUFFER_SIZE = 128;
    /** The emblem's lower left corner on the canvas, in window pixels (from the lower left). */
    private static final int EMBLEM_X = 496;
    private static final int EMBLEM_Y = 336;
    /** The ground reaches from the bottom of the canvas up to this window row. */
    private static final int HORIZON_Y = 144;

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

            Scene scene = new Scene(gl);
            boolean asDrawn;
            try {
                scene.create();
                checkNoError("setting up the program, the buffer, the textures and the pbuffer");
                scene.describe();

                long start = System.nanoTime();
                for (int i = 0; i < TIMED_FRAMES; i++) {
                    scene.draw(i * 360f / TIMED_FRAMES);
                    OpenGL.swapBuffers(dc);
                }
                OpenGL.glFinish();
                double msPerFrame = (System.nanoTime() - start) / 1e6 / TIMED_FRAMES;
                System.out.printf(
                        "time per frame: %.2f ms (%d frames of %dx%d%s, drawn and presented)%n",
                        msPerFrame, TIMED_FRAMES, WIDTH, HEIGHT,
                        scene.hasEmblem() ? ", each with the emblem drawn off screen" : "");

                scene.draw(20f);
                checkNoError("drawing the frames");
                // The back buffer holds the frame until it is presented; after the swap its
                // contents are undefined, so the check reads it first.
                asDrawn = checkBackBuffer(scene.knownPixels());
                OpenGL.swapBuffers(dc);
                OpenGL.glFinish();
                BufferedImage shown = capture(canvas);
                ImageIO.write(shown, "png", output);
                System.out.println("wrote " + output.getPath());
            } catch (GLFailure e) {
                System.err.println("demo: " + e.getMessage());
                return;
            } finally {
                scene.delete();
            }
            gl.detachPeer();
            if (asDrawn) status = 0;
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
        System.out.println("GLSL version: " + glString(OpenGL.GL_SHADING_LANGUAGE_VERSION));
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
     * A dusk sky over paved ground with a ring of tilted, coloured blades around a white star,
     * and an emblem in the sky: many thin slanted edges, where multisampling shows. One GLSL
     * program draws it all from one vertex buffer; its {@code spin} uniform turns the blades one
     * way and the star the other, its {@code textured} uniform says whether a part samples the
     * bound texture.
     *
     * <p>The ground samples a texture uploaded from a {@code byte[]}. The emblem is drawn into a
     * pbuffer, copied from there into a texture and drawn as a textured quad; the pbuffer is
     * redrawn every frame, with the emblem's star turning with the blades.
     */
    private static final class Scene {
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
        static final int FLOATS_PER_VERTEX = 7;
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
        /** The emblem's radii, in the pbuffer's units (its half side is 1). */
        private static final float EMBLEM_RIM_RADIUS = 0.92f;
        private static final float EMBLEM_FACE_RADIUS = 0.78f;
        private static final float EMBLEM_STAR_RADIUS = 0.60f;

        /** Ground pixels the check looks at: inside stones, clear of the blades. */
        private static final int[][] GROUND_CHECKS = {{40, 20}, {150, 80}, {330, 10}, {600, 110}};

        private final OpenGL gl;
        private int vertexShader;
        private int fragmentShader;
        private int program;
        private int spinLocation;
        private int texturedLocation;
        private int imageLocation;
        private int buffer;
        private int vertexCount;
        private int byteCount;
        private Part sky, ground, blades, star, emblemQuad, emblemDisc, emblemStar;

        /** The ground texture's texels as uploaded, rows from the bottom. */
        private byte[] paving;
        private int groundTexture;
        /** The pbuffer the emblem is drawn into, and the texture it is copied to; 0 if none. */
        private long pbuffer;
        private int emblemTexture;
        /** Why the scene goes without the emblem, or null when it has one. */
        private String noEmblem;

        Scene(OpenGL gl) {
            this.gl = gl;
        }

        /**
         * Compiles and links the program, uploads the vertices and the ground texture and sets
         * up the emblem's pbuffer where there can be one; on failure deletes what it made.
         */
        void create() throws GLFailure {
            try {
                vertexShader = compile(OpenGL.GL_VERTEX_SHADER_ARB, "vertex", VERTEX_SHADER);
                fragmentShader = compile(OpenGL.GL_FRAGMENT_SHADER_ARB, "fragment", FRAGMENT_SHADER);
                program = link(vertexShader, fragmentShader);
                spinLocation = uniform(program, "spin");
                texturedLocation = uniform(program, "textured");
                imageLocation = uniform(program, "image");
                // The sampler reads texture unit 0, where every texture here is bound.
                OpenGL.glUseProgram(program);
                OpenGL.glUniform1i(imageLocation, 0);
                OpenGL.glUseProgram(0);
                uploadVertices();
                uploadGroundTexture();
                createEmblem();
            } catch (GLFailure e) {
                delete();
                throw e;
            }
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

            // Placed in whole pixels and as large as the pbuffer, so texels land on pixels.
            first = vertices.count();
            vertices.texturedQuad(sceneX(EMBLEM_X), sceneY(EMBLEM_Y),
                    sceneX(EMBLEM_X + PBUFFER_SIZE), sceneY(EMBLEM_Y + PBUFFER_SIZE), 1, 1);
            emblemQuad = vertices.since(first);

            // The emblem itself, drawn in the pbuffer: a rimmed disc with a star on it.
            first = vertices.count();
            vertices.disc(EMBLEM_RIM_RADIUS, EMBLEM_RIM);
            vertices.disc(EMBLEM_FACE_RADIUS, EMBLEM_FACE);
            emblemDisc = vertices.since(first);
            first = vertices.count();
            vertices.star(EMBLEM_STAR_RADIUS, EMBLEM_STAR);
            emblemStar = vertices.since(first);

            byte[] bytes = vertices.toNativeOrderBytes();
            vertexCount = vertices.count();
            byteCount = bytes.length;
            int[] name = new int[1];
            OpenGL.glGenBuffersARB(1, name, 0);
            buffer = name[0];
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, buffer);
            OpenGL.glBufferDataARBub(OpenGL.GL_ARRAY_BUFFER_ARB, bytes.length, bytes, 0,
                    OpenGL.GL_STATIC_DRAW_ARB);
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, 0);
        }

        private void uploadGroundTexture() {
            paving = Paving.texture(TEXTURE_SIZE);
            groundTexture = newTexture(OpenGL.GL_REPEAT);
            OpenGL.glTexImage2Dub(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, TEXTURE_SIZE,
                    TEXTURE_SIZE, 0, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE, paving, 0);
            OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
        }

        /**
         * Makes the pbuffer, draws the emblem into it once and copies it into a new texture,
         * which defines the texture's size and format; each frame then copies into it again.
         * Without pbuffers the scene goes on without the emblem.
         */
        private void createEmblem() throws GLFailure {
            if (!OpenGL.arePbuffersAvailable()) {
                noEmblem = "pbuffers are not available in this process";
                return;
            }
            pbuffer = gl.createPbuffer(PBUFFER_SIZE, PBUFFER_SIZE);
            if (pbuffer == 0) {
                noEmblem = "createPbuffer(" + PBUFFER_SIZE + ", " + PBUFFER_SIZE + ") gave 0";
                return;
            }
            emblemTexture = newTexture(OpenGL.GL_CLAMP_TO_EDGE);
            drawEmblemOffscreen(0);
            OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, emblemTexture);
            OpenGL.glCopyTexImage2D(OpenGL.GL_TEXTURE_2D, 0, OpenGL.GL_RGBA8, 0, 0,
                    PBUFFER_SIZE, PBUFFER_SIZE, 0);
            OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
            backToCanvas();
        }

        boolean hasEmblem() {
            return pbuffer != 0;
        }

        void describe() {
            System.out.println("program: GLSL vertex+fragment shader, linked (uniforms 'spin' at"
                    + " location " + spinLocation + ", 'textured' at " + texturedLocation
                    + ", sampler2D 'image' at " + imageLocation
                    + ", set to unit 0 with glUniform1i)");
            System.out.println("vertex data: buffer object, " + vertexCount + " vertices, "
                    + byteCount + " bytes (x, y, r, g, b, s, t floats, stride " + STRIDE + ")");
            System.out.println("texture: " + TEXTURE_SIZE + "x" + TEXTURE_SIZE + " RGBA from a"
                    + " byte[] through glTexImage2Dub (flagstones on the ground, a texel a pixel)");
            if (hasEmblem()) {
                System.out.println("pbuffer: " + PBUFFER_SIZE + "x" + PBUFFER_SIZE + ", element"
                        + " rendered off screen and used as a texture (an emblem, redrawn each"
                        + " frame and copied with glCopyTexSubImage2D, shown in the sky)");
            } else {
                System.out.println("pbuffer: none, " + noEmblem + "; the scene goes without"
                        + " its emblem");
            }
        }

        /**
         * Draws a frame with the blades turned by {@code spin} degrees and the star by minus that;
         * the emblem is drawn off screen first, its star turned as the blades are.
         */
        void draw(float spin) throws GLFailure {
            float radians = (float) Math.toRadians(spin);
            if (hasEmblem()) {
                drawEmblemOffscreen(radians);
                OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, emblemTexture);
                OpenGL.glCopyTexSubImage2D(OpenGL.GL_TEXTURE_2D, 0, 0, 0, 0, 0,
                        PBUFFER_SIZE, PBUFFER_SIZE);
                OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
                backToCanvas();
            }

            OpenGL.glViewport(0, 0, WIDTH, HEIGHT);
            OpenGL.glClearColor(0.05f, 0.05f, 0.1f, 1f);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT | OpenGL.GL_DEPTH_BUFFER_BIT);
            float aspect = (float) WIDTH / HEIGHT;
            project(-aspect, aspect);

            beginParts();
            drawPart(sky, 0, 0);
            drawPart(ground, 0, groundTexture);
            drawPart(blades, radians, 0);
            drawPart(star, -radians, 0);
            if (hasEmblem()) {
                // The copy holds colours already multiplied by their alpha (the pbuffer was
                // cleared to transparent black, and resolving the samples averages both), so
                // it is blended as premultiplied.
                OpenGL.glEnable(OpenGL.GL_BLEND);
                OpenGL.glBlendFunc(OpenGL.GL_ONE, OpenGL.GL_ONE_MINUS_SRC_ALPHA);
                drawPart(emblemQuad, 0, emblemTexture);
                OpenGL.glDisable(OpenGL.GL_BLEND);
            }
            endParts();
        }

        /**
         * Directs the context to the pbuffer and draws the emblem there, its star turned by
         * {@code radians}, on transparent black; leaves the pbuffer's back buffer selected for
         * reading, ready to be copied from.
         */
        private void drawEmblemOffscreen(float radians) {
            gl.setPbuffer(pbuffer);
            OpenGL.glViewport(0, 0, PBUFFER_SIZE, PBUFFER_SIZE);
            OpenGL.glClearColor(0, 0, 0, 0);
            OpenGL.glClear(OpenGL.GL_COLOR_BUFFER_BIT | OpenGL.GL_DEPTH_BUFFER_BIT);
            project(-1, 1);
            beginParts();
            drawPart(emblemDisc, 0, 0);
            drawPart(emblemStar, radians, 0);
            endParts();
            OpenGL.glReadBuffer(OpenGL.GL_BACK);
        }

        private void backToCanvas() throws GLFailure {
            if (!gl.setSurface(0)) {
                throw new GLFailure("the context could not go back to the canvas");
            }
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
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, buffer);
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

        private void endParts() {
            OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, 0);
            OpenGL.glDisableClientState(OpenGL.GL_TEXTURE_COORD_ARRAY);
            OpenGL.glDisableClientState(OpenGL.GL_COLOR_ARRAY);
            OpenGL.glDisableClientState(OpenGL.GL_VERTEX_ARRAY);
            OpenGL.glBindBufferARB(OpenGL.GL_ARRAY_BUFFER_ARB, 0);
            OpenGL.glUseProgram(0);
        }

        /** Pixels of the frame whose colour follows from what the scene draws. */
        List<KnownPixel> knownPixels() {
            List<KnownPixel> known = new ArrayList<>();
            for (int[] at : GROUND_CHECKS) {
                int x = at[0];
                int y = at[1];
                known.add(new KnownPixel("the ground texture", x, y,
                        rgbAt(paving, TEXTURE_SIZE, x % TEXTURE_SIZE, y % TEXTURE_SIZE)));
            }
            if (hasEmblem()) {
                int centreX = EMBLEM_X + PBUFFER_SIZE / 2;
                int centreY = EMBLEM_Y + PBUFFER_SIZE / 2;
                int rimY = centreY + Math.round(PBUFFER_SIZE / 2f
                        * (EMBLEM_RIM_RADIUS + EMBLEM_FACE_RADIUS) / 2);
                int cornerX = EMBLEM_X + PBUFFER_SIZE - 3;
                int cornerY = EMBLEM_Y + PBUFFER_SIZE - 3;
                known.add(new KnownPixel("the emblem's star", centreX, centreY, rgb(EMBLEM_STAR)));
                known.add(new KnownPixel("the emblem's rim", centreX, rimY, rgb(EMBLEM_RIM)));
                known.add(new KnownPixel("the sky through the emblem's transparent corner",
                        cornerX, cornerY, skyAt(cornerY)));
            }
            return known;
        }

        /** The sky's colour in window row y: shaded from the horizon up to the top. */
        private static int skyAt(int y) {
            float f = (y + 0.5f - HORIZON_Y) / (HEIGHT - HORIZON_Y);
            float[] color = new float[3];
            for (int i = 0; i < 3; i++) color[i] = HORIZON[i] + f * (SKY_TOP[i] - HORIZON[i]);
            return rgb(color);
        }

        /** Deletes the pbuffer and the GL objects made so far; the context must be current. */
        void delete() {
            if (pbuffer != 0) gl.releasePbuffer(pbuffer);  // back to the canvas first if on it
            if (emblemTexture != 0) OpenGL.glDeleteTextures(1, new int[] {emblemTexture}, 0);
            if (groundTexture != 0) OpenGL.glDeleteTextures(1, new int[] {groundTexture}, 0);
            if (buffer != 0) OpenGL.glDeleteBuffersARB(1, new int[] {buffer}, 0);
            if (program != 0) OpenGL.glDeleteProgram(program);
            if (vertexShader != 0) OpenGL.glDeleteShader(vertexShader);
            if (fragmentShader != 0) OpenGL.glDeleteShader(fragmentShader);
            pbuffer = 0;
            emblemTexture = groundTexture = buffer = program = vertexShader = fragmentShader = 0;
        }

        /** A new 2D texture, left bound: linear filtering without mipmaps, wrapped as given. */
        private static int newTexture(int wrap) {
            int[] name = new int[1];
            OpenGL.glGenTextures(1, name, 0);
            OpenGL.glBindTexture(OpenGL.GL_TEXTURE_2D, name[0]);
            int target = OpenGL.GL_TEXTURE_2D;
            // The default minifying filter uses mipmaps, which these textures do not have.
            OpenGL.glTexParameteri(target, OpenGL.GL_TEXTURE_MIN_FILTER, OpenGL.GL_LINEAR);
            OpenGL.glTexParameteri(target, OpenGL.GL_TEXTURE_MAG_FILTER, OpenGL.GL_LINEAR);
            OpenGL.glTexParameteri(target, OpenGL.GL_TEXTURE_WRAP_S, wrap);
            OpenGL.glTexParameteri(target, OpenGL.GL_TEXTURE_WRAP_T, wrap);
            return name[0];
        }

        private static int uniform(int program, String name) throws GLFailure {
            int location = OpenGL.glGetUniformLocation(program, name);
            if (location < 0) throw new GLFailure("the program has no uniform '" + name + "'");
            return location;
        }

        private static int compile(int type, String kind, String source) throws GLFailure {
            int shader = OpenGL.glCreateShader(type);
            if (shader == 0) throw new GLFailure("no " + kind + " shader could be created");
            OpenGL.glShaderSource(shader, source);
            OpenGL.glCompileShader(shader);
            int[] compiled = new int[1];
            OpenGL.glGetShaderiv(shader, OpenGL.GL_OBJECT_COMPILE_STATUS_ARB, compiled, 0);
            if (compiled[0] == 0) {
                String log = shaderInfoLog(shader);
                OpenGL.glDeleteShader(shader);
                throw new GLFailure("the " + kind + " shader did not compile:\n" + log);
            }
            return shader;
        }

        private static int link(int... shaders) throws GLFailure {
            int program = OpenGL.glCreateProgram();
            if (program == 0) throw new GLFailure("no program could be created");
            for (int shader : shaders) OpenGL.glAttachShader(program, shader);
            OpenGL.glLinkProgram(program);
            int[] linked = new int[1];
            OpenGL.glGetProgramiv(program, OpenGL.GL_OBJECT_LINK_STATUS_ARB, linked, 0);
            if (linked[0] == 0) {
                String log = programInfoLog(program);
                OpenGL.glDeleteProgram(program);
                throw new GLFailure("the program did not link:\n" + log);
            }
            return program;
        }

        private static String shaderInfoLog(int shader) {
            int[] length = new int[1];
            OpenGL.glGetShaderiv(shader, OpenGL.GL_OBJECT_INFO_LOG_LENGTH_ARB, length, 0);
            if (length[0] <= 1) return "(empty info log)";
            byte[] log = new byte[length[0]];
            OpenGL.glGetShaderInfoLog(shader, log.length, length, 0, log, 0);
            return new String(log, 0, length[0], StandardCharsets.UTF_8).strip();
        }

        private static String programInfoLog(int program) {
            int[] length = new int[1];
            OpenGL.glGetProgramiv(program, OpenGL.GL_OBJECT_INFO_LOG_LENGTH_ARB, length, 0);
            if (length[0] <= 1) return "(empty info log)";
            byte[] log = new byte[length[0]];
            OpenGL.glGetProgramInfoLog(program, log.length, length, 0, log, 0);
            return new String(log, 0, length[0], StandardCharsets.UTF_8).strip();
        }
    }

    /** Where a part of the scene lies in the vertex buffer. */
    private record Part(int first, int count) {}

    /** The scene's vertices as they are built: x, y, red, green, blue, s, t floats each. */
    private static final class Vertices {
        private static final float[] WHITE = {1, 1, 1};
        private static final int DISC_SEGMENTS = 48;

        private float[] floats = new float[64 * Scene.FLOATS_PER_VERTEX];
        private int size;

        int count() {
            return size / Scene.FLOATS_PER_VERTEX;
        }

        /** The vertices added since vertex {@code first}. */
        Part since(int first) {
            return new Part(first, count() - first);
        }

        void add(float x, float y, float[] rgb, float s, float t) {
            if (size + Scene.FLOATS_PER_VERTEX > floats.length) {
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

        /** The floats as bytes in this machine's order, as GL reads them from the buffer. */
        byte[] toNativeOrderBytes() {
            ByteBuffer bytes = ByteBuffer.allocate(size * Float.BYTES).order(ByteOrder.nativeOrder());
            bytes.asFloatBuffer().put(floats, 0, size);
            return bytes.array();
        }
    }

    /** The horizontal scene coordinate of window column x (the scene spans -aspect to aspect). */
    private static float sceneX(int x) {
        return x * 2f / HEIGHT - (float) WIDTH / HEIGHT;
    }

    /** The vertical scene coordinate of window row y (the scene spans -1 to 1). */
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

    /** A pixel whose colour the demo knows from what it drew; window coordinates, as 0xRRGGBB. */
    private record KnownPixel(String what, int x, int y, int rgb) {}

    /** How far a channel read back may be from the one drawn: rounding in filtering, resolving. */
    private static final int TOLERANCE = 3;

    /**
     * Reads the back buffer of the canvas and compares the known pixels with it, telling of each
     * one that differs; true when all are as drawn.
     */
    private static boolean checkBackBuffer(List<KnownPixel> known) {
        byte[] frame = new byte[WIDTH * HEIGHT * 4];
        OpenGL.glReadBuffer(OpenGL.GL_BACK);
        OpenGL.glReadPixelsub(0, 0, WIDTH, HEIGHT, OpenGL.GL_RGBA, OpenGL.GL_UNSIGNED_BYTE,
                frame, 0);
        int wrong = 0;
        for (KnownPixel pixel : known) {
            int read = rgbAt(frame, WIDTH, pixel.x(), pixel.y());
            if (!near(read, pixel.rgb())) {
                System.err.printf("demo: read back before the swap: %s at (%d, %d) is #%06X,"
                        + " drawn as #%06X%n",
                        pixel.what(), pixel.x(), pixel.y(), read, pixel.rgb());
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

    /** GL refused what the demo asked of it; the message says what and why. */
    private static final class GLFailure extends Exception {
        private static final long serialVersionUID = 1L;

        GLFailure(String message) {
            super(message);
        }
    }

    /** Fails with the GL error, if there is one, naming what was being done. */
    private static void checkNoError(String doing) throws GLFailure {
        int error = OpenGL.glGetError();
        if (error != OpenGL.GL_NO_ERROR) {
            throw new GLFailure(String.format("GL error 0x%04X after %s", error, doing));
        }
    }

    /** What the screen shows where the canvas is. */
    private static BufferedImage capture(Canvas canvas) throws Exception {
        Thread.sleep(100);  // let the server finish presenting
        Rectangle area = new Rectangle(canvas.getLocationOnScreen(), canvas.getSize());
        return new Robot().createScreenCapture(area);
    }

    private Demo() {}
}
