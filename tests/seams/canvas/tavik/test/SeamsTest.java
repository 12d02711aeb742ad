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
        assertFalse(Seams.hold("GetDC", "RegisterClassExW", 10), "only the class calls can be held");
        assertFalse(Seams.hold("RegisterClassExW", "NoSuchOperation", 10));
        assertTrue(Seams.hold("UnregisterClassW", "RegisterClassExW", 10));
        assertEquals(0L, Seams.counter("held"));
        assertEquals(0L, Seams.counter("holdsMet") + Seams.counter("holdsTimedOut"));
        Seams.reset();
    }
}
