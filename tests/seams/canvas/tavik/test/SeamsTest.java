package tavik.test;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import org.junit.jupiter.api.Test;

/** The Java face of the layer's seams reaches the layer inside libtavik.so. */
class SeamsTest {
    @Test
    void seamsAnswerFromTheLibrary() {
        Seams.reset();
        assertEquals(0L, Seams.counter("calls:GetDC"));
        assertEquals(0L, Seams.counter("contexts"));
        assertEquals(-1L, Seams.counter("no such counter"));
        assertTrue(Seams.failNth("GetDC", 1));
        assertFalse(Seams.failNth("NoSuchOperation", 1));
        assertNull(Seams.lastChooserAttribs());
        assertNull(Seams.lastDescriptor());
        Seams.reset();
    }
}
