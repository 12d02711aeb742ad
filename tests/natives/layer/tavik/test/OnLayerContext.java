package tavik.test;

import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;

/** Test classes whose tests run on the {@link LayerContext}, opened once for the class. */
abstract class OnLayerContext {
    @BeforeAll
    static void openLayerContext() {
        LayerContext.open();
    }

    @AfterAll
    static void closeLayerContext() {
        LayerContext.close();
    }
}
