package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.lang.management.ManagementFactory;
import java.nio.charset.StandardCharsets;
import java.util.function.IntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * Every String form asks GL how long its string is and allocates that, not bufSize: with a
 * bufSize of Integer.MAX_VALUE each gives its whole string and allocates a few bytes; a small
 * bufSize still cuts the string. The names of each kind are longer than those of the kinds
 * asked before them, so a form sized by another kind's length comes back cut.
 */
class StringResultsTest extends OnLayerContext {
    static final String VERTEX = """
            #version 430
            in vec4 positionAttributeOfTheVertex;
            uniform vec4 tint;
            uniform float weightOfTheUniformArray[2];
            layout(std140) uniform ParametersOfTheUniformBlock { vec4 blockMember; };
            subroutine float Scaling();
            subroutine(Scaling) float scaleByTwoWithAVeryLongName() { return 2.0; }
            subroutine uniform Scaling chosenScalingOfTheVertexStage;
            out float fedBackVaryingOfTheProgramWithALongName;
            void main() {
                fedBackVaryingOfTheProgramWithALongName = chosenScalingOfTheVertexStage();
                gl_Position = positionAttributeOfTheVertex * tint * weightOfTheUniformArray[1] + blockMember;
            }
            """;

    static int program;
    static int broken;          // a program whose link failed
    static int brokenShader;    // a shader whose compile failed
    static int pipeline;
    static int buffer;
    static long sync;
    static String programLog, shaderLog, pipelineLog;

    static int indexOf(int programInterface, String name) {
        return OpenGL.glGetProgramResourceIndex(program, programInterface, name);
    }

    @BeforeAll
    static void makeObjects() {
        int vertex = OpenGL.glCreateShader(GL_VERTEX_SHADER);
        OpenGL.glShaderSource(vertex, VERTEX);
        OpenGL.glCompileShader(vertex);
        assertEquals(1, OpenGL.glGetShaderi(vertex, GL_COMPILE_STATUS), () -> new String(GLFixture.infoLog(vertex), StandardCharsets.UTF_8));
        program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, vertex);
        OpenGL.glTransformFeedbackVaryings(program, new String[] {"fedBackVaryingOfTheProgramWithALongName"}, GL_SEPARATE_ATTRIBS);
        OpenGL.glLinkProgram(program);
        assertEquals(1, OpenGL.glGetProgrami(program, GL_LINK_STATUS), () -> new String(GLFixture.infoLog(program), StandardCharsets.UTF_8));

        brokenShader = OpenGL.glCreateShader(GL_FRAGMENT_SHADER);
        OpenGL.glShaderSource(brokenShader, "#version 330\nvoid main() { gl_FragColor = anUndeclaredColourOfTheShader; }\n");
        OpenGL.glCompileShader(brokenShader);
        shaderLog = new String(GLFixture.infoLog(brokenShader), StandardCharsets.UTF_8);
        int undefined = OpenGL.glCreateShader(GL_VERTEX_SHADER);
        OpenGL.glShaderSource(undefined, "#version 330\nvec4 anUndefinedHelperOfTheProgram(float x);\n"
                + "void main() { gl_Position = anUndefinedHelperOfTheProgram(0.5); }\n");
        OpenGL.glCompileShader(undefined);
        broken = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(broken, undefined);
        OpenGL.glLinkProgram(broken);
        programLog = new String(GLFixture.infoLog(broken), StandardCharsets.UTF_8);

        pipeline = OpenGL.glCreateProgramPipeline();
        OpenGL.glValidateProgramPipeline(pipeline);
        byte[] log = new byte[4096];
        int[] length = new int[1];
        OpenGL.glGetProgramPipelineInfoLog(pipeline, log.length, length, 0, log, 0);
        pipelineLog = new String(log, 0, length[0], StandardCharsets.UTF_8);

        buffer = OpenGL.glCreateBuffer();
        OpenGL.glObjectLabel(GL_BUFFER, buffer, "the buffer of the string results");
        sync = OpenGL.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        OpenGL.glObjectPtrLabel(sync, "the fence of the string results, the longest label of all");
        assertEquals(GL_NO_ERROR, GLFixture.error());
        assertTrue(programLog.contains("anUndefinedHelperOfTheProgram"), programLog);
        assertTrue(shaderLog.contains("anUndeclaredColourOfTheShader"), shaderLog);
    }

    record Form(String name, IntFunction<String> call, String expected) {}

    static Stream<Form> forms() {
        int[] size = new int[2];
        int[] type = new int[3];
        return Stream.of(
                new Form("glGetActiveAttribString", b -> OpenGL.glGetActiveAttribString(program, 0, b, size, 1, type, 2),
                        "positionAttributeOfTheVertex"),
                new Form("glGetActiveUniformString", b -> OpenGL.glGetActiveUniformString(program,
                        indexOf(GL_UNIFORM, "weightOfTheUniformArray"), b, size, 0, type, 1), "weightOfTheUniformArray[0]"),
                new Form("glGetActiveUniformNameString", b -> OpenGL.glGetActiveUniformNameString(program,
                        indexOf(GL_UNIFORM, "weightOfTheUniformArray"), b), "weightOfTheUniformArray[0]"),
                new Form("glGetActiveUniformBlockNameString", b -> OpenGL.glGetActiveUniformBlockNameString(program,
                        indexOf(GL_UNIFORM_BLOCK, "ParametersOfTheUniformBlock"), b), "ParametersOfTheUniformBlock"),
                new Form("glGetActiveSubroutineUniformNameString", b -> OpenGL.glGetActiveSubroutineUniformNameString(program,
                        GL_VERTEX_SHADER, indexOf(GL_VERTEX_SUBROUTINE_UNIFORM, "chosenScalingOfTheVertexStage"), b),
                        "chosenScalingOfTheVertexStage"),
                new Form("glGetActiveSubroutineNameString", b -> OpenGL.glGetActiveSubroutineNameString(program,
                        GL_VERTEX_SHADER, indexOf(GL_VERTEX_SUBROUTINE, "scaleByTwoWithAVeryLongName"), b),
                        "scaleByTwoWithAVeryLongName"),
                new Form("glGetTransformFeedbackVaryingString", b -> OpenGL.glGetTransformFeedbackVaryingString(program, 0, b,
                        size, 0, type, 2), "fedBackVaryingOfTheProgramWithALongName"),
                new Form("glGetProgramResourceNameString", b -> OpenGL.glGetProgramResourceNameString(program,
                        GL_PROGRAM_INPUT, 0, b), "positionAttributeOfTheVertex"),
                new Form("glGetShaderSourceString", b -> OpenGL.glGetShaderSourceString(shaderOf(program), b), VERTEX),
                new Form("glGetProgramInfoLogString", b -> OpenGL.glGetProgramInfoLogString(broken, b), programLog),
                new Form("glGetShaderInfoLogString", b -> OpenGL.glGetShaderInfoLogString(brokenShader, b), shaderLog),
                new Form("glGetProgramPipelineInfoLogString", b -> OpenGL.glGetProgramPipelineInfoLogString(pipeline, b),
                        pipelineLog),
                new Form("glGetObjectLabelString", b -> OpenGL.glGetObjectLabelString(GL_BUFFER, buffer, b),
                        "the buffer of the string results"),
                new Form("glGetObjectPtrLabelString", b -> OpenGL.glGetObjectPtrLabelString(sync, b),
                        "the fence of the string results, the longest label of all"));
    }

    static int shaderOf(int program) {
        int[] shaders = new int[1];
        OpenGL.glGetAttachedShaders(program, 1, new int[1], 0, shaders, 0);
        return shaders[0];
    }

    static long allocatedHere() {
        return ((com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean())
                .getThreadAllocatedBytes(Thread.currentThread().getId());
    }

    @TestFactory
    Stream<DynamicTest> eachStringFormAllocatesWhatGLNeeds() {
        return forms().map(f -> DynamicTest.dynamicTest(f.name(), () -> {
            f.call().apply(Integer.MAX_VALUE);   // the classes and the call sites, loaded
            long before = allocatedHere();
            String whole = f.call().apply(Integer.MAX_VALUE);
            long allocated = allocatedHere() - before;
            String roomy = f.call().apply(1 << 24);
            String cut = f.call().apply(4);
            assertAll(
                    () -> assertEquals(f.expected(), whole),
                    () -> assertTrue(allocated < 64 * 1024, "allocated " + allocated + " bytes"),
                    () -> assertEquals(f.expected(), roomy),
                    () -> assertEquals(f.expected().substring(0, Math.min(3, f.expected().length())), cut),
                    () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
        }));
    }
}
