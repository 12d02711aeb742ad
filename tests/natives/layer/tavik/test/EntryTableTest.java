package tavik.test;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.util.ArrayList;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import java.util.function.BooleanSupplier;
import org.junit.jupiter.api.Test;
import tavik.OpenGL;

/**
 * Which entry of the entry-point table each native calls, shown through the driver: with one
 * function hidden from wglGetProcAddress and the table fetched again, exactly the natives that
 * call that entry go quiet (they return without calling GL), and every other native still
 * reaches GL. A native that called another entry, or a second one, would break the pattern.
 *
 * <p>Each row observes whether its native reached GL without using any other native: from GL's
 * error state after a call GL must reject, from the native's result, or from state read back
 * directly.
 */
class EntryTableTest extends OnLayerContext {
    record Row(String nativeName, String entry, BooleanSupplier actsOnGL) {}

    static final int NO_SUCH_OBJECT = 0x7531;
    static final long NO_SUCH_SYNC = 0x1234_5670L;
    static int run;   // makes each run's values differ from the last run's

    static void drainErrors() {
        while (GLFixture.error() != GL_NO_ERROR) {}
    }

    /** The call reached GL when GL recorded an error for it. */
    static BooleanSupplier rejected(Runnable call) {
        return () -> {
            drainErrors();
            call.run();
            return GLFixture.error() != GL_NO_ERROR;
        };
    }

    static List<Row> rows() {
        List<Row> rows = new ArrayList<>();
        // shader and program objects
        rows.add(new Row("glCreateShader", "glCreateShaderObjectARB", () -> OpenGL.glCreateShader(GL_FRAGMENT_SHADER) != 0));
        rows.add(new Row("glCreateProgram", "glCreateProgramObjectARB", () -> OpenGL.glCreateProgram() != 0));
        rows.add(new Row("glAttachShader", "glAttachObjectARB", rejected(() -> OpenGL.glAttachShader(NO_SUCH_OBJECT, NO_SUCH_OBJECT + 1))));
        rows.add(new Row("glDetachShader", "glDetachObjectARB", rejected(() -> OpenGL.glDetachShader(NO_SUCH_OBJECT, NO_SUCH_OBJECT + 1))));
        rows.add(new Row("glCompileShader", "glCompileShaderARB", rejected(() -> OpenGL.glCompileShader(NO_SUCH_OBJECT))));
        rows.add(new Row("glLinkProgram", "glLinkProgramARB", rejected(() -> OpenGL.glLinkProgram(NO_SUCH_OBJECT))));
        rows.add(new Row("glUseProgram", "glUseProgramObjectARB", rejected(() -> OpenGL.glUseProgram(NO_SUCH_OBJECT))));
        rows.add(new Row("glDeleteShader", "glDeleteObjectARB", () -> {
            int shader = GLFixture.createShaderObject(GL_VERTEX_SHADER);
            OpenGL.glDeleteShader(shader);
            return !GLFixture.isShaderOrProgram(shader);
        }));
        rows.add(new Row("glDeleteProgram", "glDeleteObjectARB", () -> {
            int program = GLFixture.createProgramObject();
            OpenGL.glDeleteProgram(program);
            return !GLFixture.isShaderOrProgram(program);
        }));
        // with no program in use GL refuses every uniform
        rows.add(new Row("glUniform1i", "glUniform1iARB", rejected(() -> OpenGL.glUniform1i(3, 7))));
        rows.add(new Row("glUniform1f", "glUniform1fARB", rejected(() -> OpenGL.glUniform1f(3, 0.5f))));
        rows.add(new Row("glUniform2f", "glUniform2fARB", rejected(() -> OpenGL.glUniform2f(3, 0.5f, 0.25f))));
        rows.add(new Row("glUniform3f", "glUniform3fARB", rejected(() -> OpenGL.glUniform3f(3, 0.5f, 0.25f, 0.125f))));
        rows.add(new Row("glUniform4f", "glUniform4fARB", rejected(() -> OpenGL.glUniform4f(3, 0.5f, 0.25f, 0.125f, 2f))));
        rows.add(new Row("glUniform1fv", "glUniform1fvARB", rejected(() -> OpenGL.glUniform1fv(3, 1, new float[1], 0))));
        rows.add(new Row("glUniform2fv", "glUniform2fvARB", rejected(() -> OpenGL.glUniform2fv(3, 1, new float[2], 0))));
        rows.add(new Row("glUniform3fv", "glUniform3fvARB", rejected(() -> OpenGL.glUniform3fv(3, 1, new float[3], 0))));
        rows.add(new Row("glUniform4fv", "glUniform4fvARB", rejected(() -> OpenGL.glUniform4fv(3, 1, new float[4], 0))));
        rows.add(new Row("glUniformMatrix2fv", "glUniformMatrix2fvARB", rejected(() -> OpenGL.glUniformMatrix2fv(3, 1, false, new float[4], 0))));
        rows.add(new Row("glUniformMatrix3fv", "glUniformMatrix3fvARB", rejected(() -> OpenGL.glUniformMatrix3fv(3, 1, true, new float[9], 0))));
        rows.add(new Row("glUniformMatrix4fv", "glUniformMatrix4fvARB", rejected(() -> OpenGL.glUniformMatrix4fv(3, 1, false, new float[16], 0))));
        rows.add(new Row("glGetShaderiv", "glGetObjectParameterivARB", rejected(() -> OpenGL.glGetShaderiv(NO_SUCH_OBJECT, GL_OBJECT_COMPILE_STATUS_ARB, new int[1], 0))));
        rows.add(new Row("glGetProgramiv", "glGetObjectParameterivARB", rejected(() -> OpenGL.glGetProgramiv(NO_SUCH_OBJECT, GL_OBJECT_LINK_STATUS_ARB, new int[1], 0))));
        rows.add(new Row("glShaderSource", "glShaderSourceARB", rejected(() -> OpenGL.glShaderSource(NO_SUCH_OBJECT, "void main() {}"))));
        rows.add(new Row("glShaderSourceRaw", "glShaderSourceARB", rejected(() -> OpenGL.glShaderSourceRaw(NO_SUCH_OBJECT, new byte[] {'x'}))));
        rows.add(new Row("glGetUniformLocation", "glGetUniformLocationARB", rejected(() -> OpenGL.glGetUniformLocation(NO_SUCH_OBJECT, "u"))));
        rows.add(new Row("glGetShaderInfoLog", "glGetInfoLogARB", rejected(() -> OpenGL.glGetShaderInfoLog(NO_SUCH_OBJECT, 8, new int[1], 0, new byte[8], 0))));
        rows.add(new Row("glGetProgramInfoLog", "glGetInfoLogARB", rejected(() -> OpenGL.glGetProgramInfoLog(NO_SUCH_OBJECT, 8, new int[1], 0, new byte[8], 0))));
        // low-level programs; GL_TEXTURE_2D is no program target
        rows.add(new Row("glGenProgramARB", "glGenProgramsARB", () -> OpenGL.glGenProgramARB() != 0));
        rows.add(new Row("glDeleteProgramARB", "glDeleteProgramsARB", () -> {
            int program = GLFixture.arbProgram();
            OpenGL.glDeleteProgramARB(program);
            return !GLFixture.isArbProgram(program);
        }));
        rows.add(new Row("glBindProgramARB", "glBindProgramARB", rejected(() -> OpenGL.glBindProgramARB(GL_TEXTURE_2D, 5))));
        rows.add(new Row("glProgramLocalParameter4fARB", "glProgramLocalParameter4fARB", rejected(() -> OpenGL.glProgramLocalParameter4fARB(GL_TEXTURE_2D, 1, 0.5f, 0.25f, 0.125f, 2f))));
        rows.add(new Row("glProgramLocalParameter4fvARB", "glProgramLocalParameter4fvARB", rejected(() -> OpenGL.glProgramLocalParameter4fvARB(GL_TEXTURE_2D, 1, new float[4], 0))));
        rows.add(new Row("glGetShaderivARB", "glGetProgramivARB", rejected(() -> OpenGL.glGetShaderivARB(GL_TEXTURE_2D, GL_PROGRAM_LENGTH_ARB, new int[1], 0))));
        rows.add(new Row("glGetProgramivARB", "glGetProgramivARB", rejected(() -> OpenGL.glGetProgramivARB(GL_TEXTURE_2D, GL_PROGRAM_LENGTH_ARB, new int[1], 0))));
        rows.add(new Row("glProgramStringARB", "glProgramStringARB", rejected(() -> OpenGL.glProgramStringARB(GL_TEXTURE_2D, GL_PROGRAM_FORMAT_ASCII_ARB, "!!ARBvp1.0\nEND"))));
        rows.add(new Row("glProgramRawARB", "glProgramStringARB", rejected(() -> OpenGL.glProgramRawARB(GL_TEXTURE_2D, GL_PROGRAM_FORMAT_ASCII_ARB, new byte[] {'!', '!'}))));
        // framebuffer and renderbuffer objects; with the window's framebuffer bound GL refuses
        // attachments, and with no renderbuffer bound it refuses storage
        rows.add(new Row("glGenFramebuffersEXT", "glGenFramebuffersEXT", () -> generates(OpenGL::glGenFramebuffersEXT)));
        rows.add(new Row("glDeleteFramebuffersEXT", "glDeleteFramebuffersEXT", rejected(() -> OpenGL.glDeleteFramebuffersEXT(-1, new int[1], 0))));
        rows.add(new Row("glBindFramebufferEXT", "glBindFramebufferEXT", rejected(() -> OpenGL.glBindFramebufferEXT(GL_TEXTURE_2D, 0))));
        rows.add(new Row("glCheckFramebufferStatusEXT", "glCheckFramebufferStatusEXT", () -> OpenGL.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT));
        rows.add(new Row("glFramebufferTexture2DEXT", "glFramebufferTexture2DEXT", rejected(() -> OpenGL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 4, 0))));
        rows.add(new Row("glFramebufferTexture3DEXT", "glFramebufferTexture3DEXT", rejected(() -> OpenGL.glFramebufferTexture3DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_3D, 4, 0, 1))));
        rows.add(new Row("glFramebufferRenderbufferEXT", "glFramebufferRenderbufferEXT", rejected(() -> OpenGL.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, 4))));
        rows.add(new Row("glGenRenderbuffersEXT", "glGenRenderbuffersEXT", () -> generates(OpenGL::glGenRenderbuffersEXT)));
        rows.add(new Row("glDeleteRenderbuffersEXT", "glDeleteRenderbuffersEXT", rejected(() -> OpenGL.glDeleteRenderbuffersEXT(-1, new int[1], 0))));
        rows.add(new Row("glBindRenderbufferEXT", "glBindRenderbufferEXT", rejected(() -> OpenGL.glBindRenderbufferEXT(GL_TEXTURE_2D, 0))));
        rows.add(new Row("glRenderbufferStorageEXT", "glRenderbufferStorageEXT", rejected(() -> OpenGL.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, 8, 4))));
        rows.add(new Row("glRenderbufferStorageMultisampleEXT", "glRenderbufferStorageMultisampleEXT", rejected(() -> OpenGL.glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, 2, GL_RGBA8, 8, 4))));
        rows.add(new Row("glGenerateMipmapEXT", "glGenerateMipmapEXT", rejected(() -> OpenGL.glGenerateMipmapEXT(GL_TEXTURE_ENV))));
        rows.add(new Row("glBlitFramebufferEXT", "glBlitFramebufferEXT", rejected(() -> OpenGL.glBlitFramebufferEXT(0, 1, 2, 3, 4, 5, 6, 7, -1, GL_NEAREST))));
        rows.add(new Row("glDrawBuffersARB", "glDrawBuffersARB", rejected(() -> OpenGL.glDrawBuffersARB(-1, new int[1], 0))));
        // buffer objects; with none bound GL refuses to map or fill one
        rows.add(new Row("glGenBuffersARB", "glGenBuffersARB", () -> generates(OpenGL::glGenBuffersARB)));
        rows.add(new Row("glDeleteBuffersARB", "glDeleteBuffersARB", rejected(() -> OpenGL.glDeleteBuffersARB(-1, new int[1], 0))));
        rows.add(new Row("glBindBufferARB", "glBindBufferARB", rejected(() -> OpenGL.glBindBufferARB(GL_TEXTURE_2D, 0))));
        rows.add(new Row("glMapBufferARB", "glMapBufferARB", rejected(() -> OpenGL.glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_READ_ONLY_ARB))));
        rows.add(new Row("glUnmapBufferARB", "glUnmapBufferARB", rejected(() -> OpenGL.glUnmapBufferARB(GL_ARRAY_BUFFER_ARB))));
        rows.add(new Row("glBufferDataARBub", "glBufferDataARB", rejected(() -> OpenGL.glBufferDataARBub(GL_ARRAY_BUFFER_ARB, 4, new byte[4], 0, GL_STATIC_DRAW_ARB))));
        rows.add(new Row("glBufferDataARBa", "glBufferDataARB", rejected(() -> OpenGL.glBufferDataARBa(GL_ARRAY_BUFFER_ARB, 0, 0, GL_STATIC_DRAW_ARB))));
        rows.add(new Row("glBufferSubDataARBub", "glBufferSubDataARB", rejected(() -> OpenGL.glBufferSubDataARBub(GL_ARRAY_BUFFER_ARB, 0, 4, new byte[4], 0))));
        rows.add(new Row("glBufferSubDataARBa", "glBufferSubDataARB", rejected(() -> OpenGL.glBufferSubDataARBa(GL_ARRAY_BUFFER_ARB, 0, 0, 0))));
        // sync objects
        rows.add(new Row("glFenceSync", "glFenceSync", rejected(() -> OpenGL.glFenceSync(GL_TEXTURE_2D, 0))));
        rows.add(new Row("glIsSync", "glIsSync", () -> OpenGL.glIsSync(GLFixture.fenceSync())));
        rows.add(new Row("glDeleteSync", "glDeleteSync", rejected(() -> OpenGL.glDeleteSync(NO_SUCH_SYNC))));
        rows.add(new Row("glClientWaitSync", "glClientWaitSync", rejected(() -> OpenGL.glClientWaitSync(NO_SUCH_SYNC, 0, 1000))));
        rows.add(new Row("glWaitSync", "glWaitSync", rejected(() -> OpenGL.glWaitSync(NO_SUCH_SYNC, 0, -1))));
        // blending, multitexture, 3D textures
        rows.add(new Row("glBlendColor", "glBlendColorEXT", () -> {
            float red = (++run % 100) / 128f;
            OpenGL.glBlendColor(red, 0.25f, 0.5f, 0.75f);
            return GLFixture.floats(GL_BLEND_COLOR, 4)[0] == red;
        }));
        rows.add(new Row("glBlendFuncSeparate", "glBlendFuncSeparateEXT", rejected(() -> OpenGL.glBlendFuncSeparate(GL_TEXTURE_2D, GL_ONE, GL_ZERO, GL_ONE))));
        rows.add(new Row("glActiveTexture", "glActiveTextureARB", rejected(() -> OpenGL.glActiveTexture(GL_TEXTURE_2D))));
        rows.add(new Row("glClientActiveTexture", "glClientActiveTextureARB", rejected(() -> OpenGL.glClientActiveTexture(GL_TEXTURE_2D))));
        rows.add(new Row("glMultiTexCoord2f", "glMultiTexCoord2fARB", () -> {
            float s = ++run % 100;
            OpenGL.glMultiTexCoord2f(GL_TEXTURE1, s, 3f);
            return GLFixture.texCoordsOfUnit(GL_TEXTURE1)[0] == s;
        }));
        rows.add(new Row("glMultiTexCoord2i", "glMultiTexCoord2iARB", () -> {
            int s = ++run % 100;
            OpenGL.glMultiTexCoord2i(GL_TEXTURE2, s, 3);
            return GLFixture.texCoordsOfUnit(GL_TEXTURE2)[0] == s;
        }));
        rows.add(new Row("glMultiTexCoord3i", "glMultiTexCoord3iARB", () -> {
            int s = ++run % 100;
            OpenGL.glMultiTexCoord3i(GL_TEXTURE3, s, 3, 4);
            return GLFixture.texCoordsOfUnit(GL_TEXTURE3)[0] == s;
        }));
        rows.add(new Row("glCopyTexSubImage3D", "glCopyTexSubImage3DEXT", rejected(() -> OpenGL.glCopyTexSubImage3D(GL_TEXTURE_3D, 0, 1, 2, 3, 4, 5, 6, 7))));
        return rows;
    }

    interface Generator {
        void generate(int n, int[] names, int offset);
    }

    static boolean generates(Generator generator) {
        int[] names = new int[1];
        generator.generate(1, names, 0);
        return names[0] != 0;
    }

    @Test
    void everyNativeReachesGLWithTheFullTable() {
        LayerContext.refetchHiding();
        for (Row row : rows()) assertTrue(row.actsOnGL().getAsBoolean(), row.nativeName());
    }

    @Test
    void hidingOneEntrySilencesExactlyTheNativesThatCallIt() {
        List<Row> rows = rows();
        Set<String> entries = new LinkedHashSet<>();
        for (Row row : rows) entries.add(row.entry());
        try {
            for (String hidden : entries) {
                LayerContext.refetchHiding(hidden);
                List<String> wrong = new ArrayList<>();
                for (Row row : rows) {
                    boolean expected = !row.entry().equals(hidden);
                    if (row.actsOnGL().getAsBoolean() != expected)
                        wrong.add(row.nativeName() + (expected ? " went quiet" : " still reached GL"));
                }
                assertEquals(List.of(), wrong, "with " + hidden + " hidden");
            }
        } finally {
            LayerContext.refetchHiding();
        }
    }

    @Test
    void theTableHoldsEveryGLFunctionTheDriverHas() {
        LayerContext.refetchHiding();
        int filled = LayerContext.filledEntries();
        LayerContext.refetchHiding("glFenceSync", "glBlendColorEXT");
        assertEquals(filled - 2, LayerContext.filledEntries());
        LayerContext.refetchHiding();
        assertEquals(filled, LayerContext.filledEntries());
    }
}
