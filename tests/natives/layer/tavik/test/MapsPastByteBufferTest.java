package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.nio.ByteBuffer;
import java.util.List;
import java.util.function.LongSupplier;
import java.util.function.Supplier;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import tavik.DirectBuffers;
import tavik.OpenGL;

/**
 * A buffer of 2^31 + 4096 bytes (storage GL never touches unless written): the ByteBuffer forms
 * of the maps refuse a mapping of more bytes than a ByteBuffer holds, by the length asked for
 * or by the size of the whole buffer, before GL maps anything, so the buffer stays unmapped;
 * the address forms map it whole, and a ByteBuffer of Integer.MAX_VALUE bytes reaches its last
 * byte.
 */
class MapsPastByteBufferTest extends OnLayerContext {
    static final long SIZE = (1L << 31) + 4096;
    static final int TARGET = GL_COPY_WRITE_BUFFER;

    int buffer;

    @BeforeEach
    void makeBuffer() {
        buffer = OpenGL.glGenBuffer();
        OpenGL.glBindBuffer(TARGET, buffer);
        OpenGL.glBufferStorageub(TARGET, SIZE, null, 0, GL_MAP_WRITE_BIT);
        assertEquals(GL_NO_ERROR, GLFixture.error(), "GL makes a buffer of 2^31 + 4096 bytes");
        assertEquals(SIZE, OpenGL.glGetBufferParameteri64(TARGET, GL_BUFFER_SIZE));
    }

    @AfterEach
    void deleteBuffer() {
        OpenGL.glBindBuffer(TARGET, 0);
        OpenGL.glDeleteBuffer(buffer);
    }

    void assertUnmapped(String what) {
        assertAll(what,
                () -> assertEquals(GL_FALSE, OpenGL.glGetBufferParameteri(TARGET, GL_BUFFER_MAPPED), "GL_BUFFER_MAPPED"),
                () -> assertEquals(GL_NO_ERROR, GLFixture.error(), "no GL error"));
    }

    @Test
    void aMappingNoByteBufferHoldsIsRefusedBeforeGLMapsIt() {
        record Row(String name, Supplier<ByteBuffer> map, String message) {}
        String past = " bytes are more than a ByteBuffer holds (2147483647); ";
        List<Row> rows = List.of(
                new Row("glMapBufferRangeByteBuffer, 2^31 + 4088 bytes",
                        () -> OpenGL.glMapBufferRangeByteBuffer(TARGET, 8, SIZE - 8, GL_MAP_WRITE_BIT),
                        "length: 2147487736" + past + "glMapBufferRange gives the address of such a mapping"),
                new Row("glMapBufferRangeByteBuffer, one byte more than a ByteBuffer holds",
                        () -> OpenGL.glMapBufferRangeByteBuffer(TARGET, 4095, 1L << 31, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT),
                        "length: 2147483648" + past + "glMapBufferRange gives the address of such a mapping"),
                new Row("glMapNamedBufferRangeByteBuffer",
                        () -> OpenGL.glMapNamedBufferRangeByteBuffer(buffer, 16, (1L << 31) + 16, GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT),
                        "length: 2147483664" + past + "glMapNamedBufferRange gives the address of such a mapping"),
                new Row("glMapBufferByteBuffer: the whole buffer",
                        () -> OpenGL.glMapBufferByteBuffer(TARGET, GL_WRITE_ONLY),
                        "GL_BUFFER_SIZE: 2147487744" + past + "glMapBuffer gives the address of such a mapping"),
                new Row("glMapNamedBufferByteBuffer: the whole buffer",
                        () -> OpenGL.glMapNamedBufferByteBuffer(buffer, GL_WRITE_ONLY),
                        "GL_BUFFER_SIZE: 2147487744" + past + "glMapNamedBuffer gives the address of such a mapping"));
        assertAll(rows.stream().map(row -> () -> {
            try {
                var refused = assertThrows(IllegalArgumentException.class, row.map()::get, row.name());
                assertEquals(row.message(), refused.getMessage(), row.name());
                assertUnmapped(row.name());
            } finally {
                if (OpenGL.glGetBufferParameteri(TARGET, GL_BUFFER_MAPPED) != GL_FALSE) OpenGL.glUnmapBuffer(TARGET);
            }
        }));
    }

    /** The address forms map what no ByteBuffer holds: GL's own address, of the length asked for. */
    @Test
    void theAddressFormsMapTheWholeBuffer() {
        record Row(String name, LongSupplier map, long length, LongSupplier unmap) {}
        List<Row> rows = List.of(
                new Row("glMapBufferRange", () -> OpenGL.glMapBufferRange(TARGET, 8, SIZE - 8, GL_MAP_WRITE_BIT), SIZE - 8,
                        () -> OpenGL.glUnmapBuffer(TARGET) ? 1 : 0),
                new Row("glMapNamedBuffer", () -> OpenGL.glMapNamedBuffer(buffer, GL_WRITE_ONLY), SIZE,
                        () -> OpenGL.glUnmapNamedBuffer(buffer) ? 1 : 0));
        for (Row row : rows) {
            long address = row.map().getAsLong();
            assertAll(row.name(),
                    () -> assertNotEquals(0L, address, "mapped"),
                    () -> assertEquals(OpenGL.glGetBufferPointer(TARGET, GL_BUFFER_MAP_POINTER), address, "GL's address"),
                    () -> assertEquals(row.length(), OpenGL.glGetBufferParameteri64(TARGET, GL_BUFFER_MAP_LENGTH), "the length"),
                    () -> assertEquals(1, row.unmap().getAsLong(), "unmapped"));
            assertUnmapped(row.name());
        }
    }

    /** Integer.MAX_VALUE bytes fit: the ByteBuffer's last byte is the buffer's last. */
    @Test
    void theLargestByteBufferReachesTheLastByte() {
        ByteBuffer mapped = OpenGL.glMapBufferRangeByteBuffer(TARGET, SIZE - Integer.MAX_VALUE, Integer.MAX_VALUE, GL_MAP_WRITE_BIT);
        assertEquals(Integer.MAX_VALUE, mapped.capacity());
        assertEquals(OpenGL.glGetBufferPointer(TARGET, GL_BUFFER_MAP_POINTER), DirectBuffers.address(mapped));
        mapped.put(Integer.MAX_VALUE - 1, (byte) 0x6B);
        assertTrue(OpenGL.glUnmapBuffer(TARGET));
        byte[] last = {0, 0};
        OpenGL.glGetBufferSubDataub(TARGET, SIZE - 1, 1, last, 1);
        assertEquals(0x6B, last[1]);
        assertUnmapped("after the largest mapping");
    }
}
