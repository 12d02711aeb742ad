package tavik.context;

import tavik.OpenGL;

/**
 * What the tests draw in any profile, core included: a 16 x 16 framebuffer object of its own,
 * bound for drawing and reading, and a program covering it with one triangle from gl_VertexID
 * alone (no vertex attributes), coloured by a uniform or by texture unit 0.
 */
final class CoreDrawing {
    static final int SIZE = 16;

    private static final String VERTEX = "#version 150\n"
            + "void main() {\n"
            + "    vec2 corner = vec2(float(gl_VertexID % 2) * 4.0 - 1.0, float(gl_VertexID / 2) * 4.0 - 1.0);\n"
            + "    gl_Position = vec4(corner, 0.0, 1.0);\n"
            + "}\n";
    private static final String COLOUR = "#version 150\n"
            + "uniform vec3 colour;\n"
            + "out vec4 fragment;\n"
            + "void main() { fragment = vec4(colour, 1.0); }\n";
    private static final String TEXTURE = "#version 150\n"
            + "uniform sampler2D image;\n"
            + "out vec4 fragment;\n"
            + "void main() { fragment = texture(image, vec2(0.5, 0.5)); }\n";

    final int program;
    private final int framebuffer;
    private final int renderbuffer;

    /** Draws in the colour given. */
    CoreDrawing(float red, float green, float blue) {
        this(COLOUR);
        OpenGL.glUseProgram(program);
        OpenGL.glUniform3f(OpenGL.glGetUniformLocation(program, "colour"), red, green, blue);
    }

    /** Draws the middle texel of the 2D texture bound to unit 0. */
    static CoreDrawing ofTexture() {
        CoreDrawing drawing = new CoreDrawing(TEXTURE);
        OpenGL.glUseProgram(drawing.program);
        OpenGL.glUniform1i(OpenGL.glGetUniformLocation(drawing.program, "image"), 0);
        return drawing;
    }

    private CoreDrawing(String fragmentSource) {
        program = OpenGL.glCreateProgram();
        attach(OpenGL.GL_VERTEX_SHADER, VERTEX);
        attach(OpenGL.GL_FRAGMENT_SHADER, fragmentSource);
        OpenGL.glLinkProgram(program);
        if (OpenGL.glGetProgrami(program, OpenGL.GL_LINK_STATUS) == 0) {
            throw new IllegalStateException(OpenGL.glGetProgramInfoLogString(program, 4096));
        }
        framebuffer = OpenGL.glGenFramebuffer();
        renderbuffer = OpenGL.glGenRenderbuffer();
        OpenGL.glBindRenderbuffer(OpenGL.GL_RENDERBUFFER, renderbuffer);
        OpenGL.glRenderbufferStorage(OpenGL.GL_RENDERBUFFER, OpenGL.GL_RGBA8, SIZE, SIZE);
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, framebuffer);
        OpenGL.glFramebufferRenderbuffer(OpenGL.GL_FRAMEBUFFER, OpenGL.GL_COLOR_ATTACHMENT0,
                OpenGL.GL_RENDERBUFFER, renderbuffer);
        OpenGL.glViewport(0, 0, SIZE, SIZE);
    }

    private void attach(int type, String source) {
        int shader = OpenGL.glCreateShader(type);
        OpenGL.glShaderSource(shader, source);
        OpenGL.glCompileShader(shader);
        if (OpenGL.glGetShaderi(shader, OpenGL.GL_COMPILE_STATUS) == 0) {
            throw new IllegalStateException(OpenGL.glGetShaderInfoLogString(shader, 4096));
        }
        OpenGL.glAttachShader(program, shader);
        OpenGL.glDeleteShader(shader);
    }

    /** Draws the triangle with a vertex array of its own, bound for the draw alone. */
    void draw() {
        int vertexArray = OpenGL.glGenVertexArray();
        OpenGL.glBindVertexArray(vertexArray);
        OpenGL.glDrawArrays(OpenGL.GL_TRIANGLES, 0, 3);
        OpenGL.glBindVertexArray(0);
        OpenGL.glDeleteVertexArray(vertexArray);
    }

    void delete() {
        OpenGL.glBindFramebuffer(OpenGL.GL_FRAMEBUFFER, 0);
        OpenGL.glDeleteFramebuffer(framebuffer);
        OpenGL.glDeleteRenderbuffer(renderbuffer);
        OpenGL.glUseProgram(0);
        OpenGL.glDeleteProgram(program);
    }
}
