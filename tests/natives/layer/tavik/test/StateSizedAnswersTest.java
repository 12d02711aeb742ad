package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static tavik.GLConstants.*;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import tavik.OpenGL;

/**
 * Answers whose number of values only GL knows (the members of a block, the subroutines a
 * subroutine uniform takes): GL writes them into room of the library's own, sized by what GL
 * says it has, and the array gets only what it holds. Each query runs many times between
 * allocations of the sizes the library's own copies have, so that a write past one of them
 * breaks the heap where it would pass unseen once.
 */
class StateSizedAnswersTest extends OnLayerContext {
    static final int SENTINEL = 0x5A5A5A5A;
    static final int ROUNDS = 400;

    static int program;
    static int eightBlock;      // the uniform block of 8 members
    static int pickUniform;     // the subroutine uniform of 8 compatible subroutines
    static int manyUniform;     // the subroutine uniform of 40
    static int counterBuffer;   // the atomic counter buffer of 36 counters

    static String fragmentShader() {
        StringBuilder s = new StringBuilder("#version 430\n");
        s.append("layout(std140) uniform Eight { vec4 m0, m1, m2, m3, m4, m5, m6, m7; };\n");
        s.append("subroutine vec4 Pick();\n");
        for (int i = 0; i < 8; i++) s.append("subroutine(Pick) vec4 pick").append(i).append("() { return vec4(").append(i).append(".0); }\n");
        s.append("subroutine float Many();\n");
        for (int i = 0; i < 40; i++) s.append("subroutine(Many) float many").append(i).append("() { return ").append(i).append(".5; }\n");
        for (int i = 0; i < 36; i++) s.append("layout(binding = 2) uniform atomic_uint counter").append(i).append(";\n");
        s.append("subroutine uniform Pick pick;\nsubroutine uniform Many many;\nout vec4 colour;\n");
        s.append("void main() {\n    uint counted = 0u;\n");
        for (int i = 0; i < 36; i++) s.append("    counted += atomicCounter(counter").append(i).append(");\n");
        s.append("    colour = pick() * many() * float(counted) + m0 + m1 + m2 + m3 + m4 + m5 + m6 + m7;\n}\n");
        return s.toString();
    }

    @BeforeAll
    static void makeProgram() {
        int shader = OpenGL.glCreateShader(GL_FRAGMENT_SHADER);
        OpenGL.glShaderSource(shader, fragmentShader());
        OpenGL.glCompileShader(shader);
        assertEquals(1, OpenGL.glGetShaderi(shader, GL_COMPILE_STATUS),
                () -> new String(GLFixture.infoLog(shader), StandardCharsets.UTF_8));
        program = OpenGL.glCreateProgram();
        OpenGL.glAttachShader(program, shader);
        OpenGL.glLinkProgram(program);
        assertEquals(1, OpenGL.glGetProgrami(program, GL_LINK_STATUS),
                () -> new String(GLFixture.infoLog(program), StandardCharsets.UTF_8));
        eightBlock = OpenGL.glGetProgramResourceIndex(program, GL_UNIFORM_BLOCK, "Eight");
        pickUniform = OpenGL.glGetProgramResourceIndex(program, GL_FRAGMENT_SUBROUTINE_UNIFORM, "pick");
        manyUniform = OpenGL.glGetProgramResourceIndex(program, GL_FRAGMENT_SUBROUTINE_UNIFORM, "many");
        counterBuffer = OpenGL.glGetProgramResourceIndex(program, GL_UNIFORM, "counter0");
        int[] buffer = new int[1];
        OpenGL.glGetProgramResourceiv(program, GL_UNIFORM, counterBuffer, 1, new int[] {GL_ATOMIC_COUNTER_BUFFER_INDEX}, 0, 1,
                null, 0, buffer, 0);
        counterBuffer = buffer[0];
        assertEquals(GL_NO_ERROR, GLFixture.error());
    }

    /** The values GL has for a resource's property, asked with room for all of them. */
    static int[] all(int programInterface, int index, int numberProperty, int property) {
        int[] number = new int[1];
        OpenGL.glGetProgramResourceiv(program, programInterface, index, 1, new int[] {numberProperty}, 0, 1, null, 0, number, 0);
        int[] values = new int[number[0]];
        OpenGL.glGetProgramResourceiv(program, programInterface, index, 1, new int[] {property}, 0, values.length, null, 0, values, 0);
        return values;
    }

    /** Allocations of the sizes of the library's own copies, kept alive across the query. */
    static final List<int[]> churn = new ArrayList<>();

    static void churn(int round) {
        for (int size = 1; size <= 12; size++) {
            churn.add(new int[size + round % 3]);
            churn.add(new int[2 * size]);
        }
        if (churn.size() > 4000) churn.subList(0, 2000).clear();
    }

    record Shape(String name, int programInterface, int index, String resource, int numberProperty, int property,
                 int room, int offset) {}

    static Stream<Shape> shapes() {
        return Stream.of(
                new Shape("GL_ACTIVE_VARIABLES of a block of 8, into 6", GL_UNIFORM_BLOCK, eightBlock, "Eight",
                        GL_NUM_ACTIVE_VARIABLES, GL_ACTIVE_VARIABLES, 6, 2),
                new Shape("GL_COMPATIBLE_SUBROUTINES of 8, into 5", GL_FRAGMENT_SUBROUTINE_UNIFORM, pickUniform, "pick",
                        GL_NUM_COMPATIBLE_SUBROUTINES, GL_COMPATIBLE_SUBROUTINES, 5, 1),
                new Shape("GL_COMPATIBLE_SUBROUTINES of 40, into 3", GL_FRAGMENT_SUBROUTINE_UNIFORM, manyUniform, "many",
                        GL_NUM_COMPATIBLE_SUBROUTINES, GL_COMPATIBLE_SUBROUTINES, 3, 4));
    }

    /**
     * Asked for fewer values than GL has, the property after a one-valued one: the array gets
     * the name's length and the first values that fit, the length counts them, and the
     * elements around stay as they were.
     */
    @TestFactory
    Stream<DynamicTest> aPropertyOfMoreValuesThanTheCountFillsOnlyTheCount() {
        return shapes().map(s -> DynamicTest.dynamicTest(s.name(), () -> {
            int[] values = all(s.programInterface(), s.index(), s.numberProperty(), s.property());
            assertEquals(true, values.length > s.room(), "GL has more values than the array holds");
            int[] expected = new int[s.offset() + s.room() + 2];
            Arrays.fill(expected, SENTINEL);
            expected[s.offset()] = s.resource().length() + 1;
            System.arraycopy(values, 0, expected, s.offset() + 1, s.room() - 1);
            int[] props = {-1, GL_NAME_LENGTH, s.property()};
            for (int round = 0; round < ROUNDS; round++) {
                churn(round);
                int[] params = new int[expected.length];
                Arrays.fill(params, SENTINEL);
                int[] length = {SENTINEL, SENTINEL, SENTINEL};
                OpenGL.glGetProgramResourceiv(program, s.programInterface(), s.index(), 2, props, 1, s.room(), length, 2,
                        params, s.offset());
                if (round == 0 || round == ROUNDS - 1) {
                    String at = s.name() + ", round " + round;
                    assertAll(
                            () -> assertArrayEquals(expected, params, at),
                            () -> assertArrayEquals(new int[] {SENTINEL, SENTINEL, s.room()}, length, at),
                            () -> assertEquals(GL_NO_ERROR, GLFixture.error(), at));
                }
            }
        }));
    }

    /**
     * The queries of one value list whose length GL holds take as many values as GL says: an
     * array one short is refused before GL is called, one that holds them gets them all.
     */
    @Test
    void aListQueryTakesTheNumberGLHas() {
        int[] subroutines = all(GL_FRAGMENT_SUBROUTINE_UNIFORM, manyUniform, GL_NUM_COMPATIBLE_SUBROUTINES,
                GL_COMPATIBLE_SUBROUTINES);
        int[] counters = all(GL_ATOMIC_COUNTER_BUFFER, counterBuffer, GL_NUM_ACTIVE_VARIABLES, GL_ACTIVE_VARIABLES);
        int[] subroutineValues = new int[1 + subroutines.length];
        int[] counterValues = new int[3 + counters.length];
        for (int round = 0; round < ROUNDS; round++) {
            churn(round);
            OpenGL.glGetActiveSubroutineUniformiv(program, GL_FRAGMENT_SHADER, manyUniform, GL_COMPATIBLE_SUBROUTINES,
                    subroutineValues, 1);
            OpenGL.glGetActiveAtomicCounterBufferiv(program, counterBuffer,
                    GL_ATOMIC_COUNTER_BUFFER_ACTIVE_ATOMIC_COUNTER_INDICES, counterValues, 3);
        }
        var shortOfSubroutines = assertThrows(ArrayIndexOutOfBoundsException.class,
                () -> OpenGL.glGetActiveSubroutineUniformiv(program, GL_FRAGMENT_SHADER, manyUniform,
                        GL_COMPATIBLE_SUBROUTINES, new int[subroutines.length + 1], 2));
        var shortOfCounters = assertThrows(ArrayIndexOutOfBoundsException.class,
                () -> OpenGL.glGetActiveAtomicCounterBufferiv(program, counterBuffer,
                        GL_ATOMIC_COUNTER_BUFFER_ACTIVE_ATOMIC_COUNTER_INDICES, new int[counters.length], 1));
        int[] one = {SENTINEL, SENTINEL};
        OpenGL.glGetActiveSubroutineUniformiv(program, GL_FRAGMENT_SHADER, manyUniform, GL_NUM_COMPATIBLE_SUBROUTINES, one, 1);
        assertAll(
                () -> assertEquals(40, subroutines.length),
                () -> assertEquals(36, counters.length),
                () -> assertArrayEquals(subroutines, Arrays.copyOfRange(subroutineValues, 1, subroutineValues.length)),
                () -> assertArrayEquals(counters, Arrays.copyOfRange(counterValues, 3, counterValues.length)),
                () -> assertEquals("values: offset 2 needs 40 elements, array holds 41", shortOfSubroutines.getMessage()),
                () -> assertEquals("params: offset 1 needs 36 elements, array holds 36", shortOfCounters.getMessage()),
                () -> assertArrayEquals(new int[] {SENTINEL, 40}, one),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error()));
    }
}
