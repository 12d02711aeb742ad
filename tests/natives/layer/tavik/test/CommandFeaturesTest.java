package tavik.test;

import org.junit.jupiter.api.Test;

class CommandFeaturesTest extends OnLayerContext {
    @Test
    void placeholder() {}
}
