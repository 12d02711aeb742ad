package tavik.context;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static tavik.context.Fixture.live;

import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.ContextAttributes;
import tavik.OpenGL;
import tavik.context.ChosenFormatTest.Making;
import tavik.test.Seams;

/**
 * The chosen format where the driver has no wglGetPixelFormatAttribivARB. The first context of a
 * process fetches it for the process, so the name is hidden before any: the samples then come
 * from GL, and an sRGB-capable format is not known as one.
 */
class ChosenFormatWithoutQueryTest {
    private Map<String, Long> before;
    private final OpenGL gl = new OpenGL();

    @BeforeAll
    static void hideTheQuery() {
        Seams.hideProc("wglGetPixelFormatAttribivARB");
    }

    @BeforeEach
    void countWhatLives() {
        before = live();
    }

    @AfterEach
    void releaseAndCount() {
        gl.release();
        assertEquals(before, live(), "everything made for the contexts is gone again");
    }

    static Stream<Arguments> formats() {
        // name, on a canvas, making, depth, stencil, samples, sRGB
        return Stream.of(
                Arguments.of("a 4-sample canvas", true, (Making) (g, c) -> g.init(c, 8, 8, 8, 16, 8, 4), 24, 8, 4,
                        false),
                Arguments.of("an sRGB-capable format", false, (Making) (g, c) -> g.initOffscreen(8, 8, 8, 24, 0, 0,
                        ContextAttributes.DEFAULT.withSrgb(true)), 24, 0, 0, false));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("formats")
    void theSamplesComeFromGl(String name, boolean onCanvas, Making making, int depth, int stencil, int samples,
            boolean srgb) throws Exception {
        ChosenFormatTest.checkFormat(gl, onCanvas, making, depth, stencil, samples, srgb);
    }
}
