package tavik.bench;

import java.awt.Color;

/**
 * The picture of the benches' scene, whatever binding draws it: the grid's corners (drawn from
 * a buffer object through the fixed vertex array), the shaders, the clear colour, the wave's
 * phase in each frame, and how its centre looks on the screen. Every binding that takes its
 * scene from here draws the same pixels.
 *
 * <p>Public and free of tavik's classes: the peer's panel, a program of its own on another
 * binding's class path, is compiled with it.
 */
public final class ScenePicture {
    /** The clear colour: red, green, blue, alpha. */
    public static final float[] CLEAR = {0.08f, 0.09f, 0.12f, 1};

    /** The vertex shader: the wave, moved by the uniform {@code phase}, and its normal. */
    public static final String VERTEX_SHADER = """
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

    /** The fragment shader: lit per fragment. */
    public static final String FRAGMENT_SHADER = """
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

    private ScenePicture() {}

    /** The uniform {@code phase} in the given frame: a fixed step per frame, whatever the pace. */
    public static float phase(long frame) {
        return (float) (0.05 * (frame % 100_000));
    }

    /** x, y of the corners of a grid of columns x rows quads (two triangles each) over [-1, 1] both ways. */
    public static float[] grid(int columns, int rows) {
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

    /**
     * Whether a colour on the screen at the picture's centre is the scene: lit blue-grey there
     * (blue over green over red), neither a window's background nor black.
     */
    public static boolean showsScene(Color c) {
        return c.getBlue() > c.getGreen() && c.getGreen() > c.getRed() && c.getRed() > 0;
    }

    /** The colour's components, for a message. */
    public static String rgb(Color c) {
        return "rgb(" + c.getRed() + ", " + c.getGreen() + ", " + c.getBlue() + ")";
    }
}
