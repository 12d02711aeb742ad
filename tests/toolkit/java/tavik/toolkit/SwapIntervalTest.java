package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import tavik.awt.GLEventListener;
import tavik.test.Seams;

/**
 * The swap interval a GLCanvas is given reaches its context, read in draw from the context
 * itself (the layer records what wglSwapIntervalEXT gave each context: Xvfb has no swap
 * control of its own).
 */
@SuppressWarnings("try")   // the frames are closed, not used, by their try blocks
class SwapIntervalTest {
    /** Notes the interval of the context current in draw. */
    static final class Reader implements GLEventListener {
        volatile int interval = -2;

        @Override
        public void draw(int width, int height) {
            interval = Seams.swapInterval();
        }
    }

    /** When the interval is set. */
    enum When { BEFORE_THE_CANVAS_IS_SHOWN, BETWEEN_FRAMES, BEFORE_A_NEW_CONTEXT }

    @BeforeAll
    static void offerSwapControl() {
        Seams.offerSwapControl();   // before any context fetches its entries
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"BEFORE_THE_CANVAS_IS_SHOWN, 3", "BETWEEN_FRAMES, 2", "BEFORE_A_NEW_CONTEXT, 4"})
    void theContextGetsTheInterval(When when, int interval) throws Exception {
        Reader reader = new Reader();
        try (Shown shown = new Shown(140, 100, canvas -> {
            canvas.setGLEventListener(reader);
            if (when == When.BEFORE_THE_CANVAS_IS_SHOWN) canvas.setSwapInterval(interval);
        })) {
            shown.canvas.display();
            if (when != When.BEFORE_THE_CANVAS_IS_SHOWN) {
                assertEquals(-1, reader.interval, "an interval given though none was set");
                shown.canvas.setSwapInterval(interval);
            }
            if (when == When.BEFORE_A_NEW_CONTEXT) {
                Shown.onEdt(() -> {
                    shown.frame.remove(shown.canvas);
                    shown.frame.add(shown.canvas);
                    shown.frame.validate();
                    return null;
                });
            }
            shown.canvas.display();
            assertEquals(interval, reader.interval);
            assertEquals(interval, shown.canvas.getSwapInterval());
        }
    }
}
