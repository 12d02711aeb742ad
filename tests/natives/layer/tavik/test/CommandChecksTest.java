package tavik.test;

import org.junit.jupiter.api.Test;

class CommandChecksTest extends OnLayerContext {
    @Test
    void placeholder() {}
}
