package tavik;

import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.DoubleBuffer;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.nio.ShortBuffer;

/**
 * The native memory of direct NIO buffers, for the methods of {@link OpenGL} that take a
 * native address (the {@code a} forms, and the pointers GL keeps). The buffer must stay
 * reachable for as long as GL may use its memory.
 */
public final class DirectBuffers {
    static {
        NativeLibrary.load();
    }

    private DirectBuffers() {}

    /**
     * The native address of a direct buffer's first element (index 0, whatever its position).
     *
     * @param buffer a direct buffer
     * @return its address
     * @throws NullPointerException if {@code buffer} is null
     * @throws IllegalArgumentException if {@code buffer} is not direct
     */
    public static native long address(Buffer buffer);

    /**
     * The bytes of a buffer's capacity: its capacity times the bytes of its element.
     *
     * @param buffer a buffer
     * @return the bytes from its first element to the end of its capacity
     * @throws NullPointerException if {@code buffer} is null
     */
    public static long bytes(Buffer buffer) {
        return (long) buffer.capacity() * elementBytes(buffer);
    }

    private static int elementBytes(Buffer buffer) {
        if (buffer instanceof ByteBuffer) return Byte.BYTES;
        if (buffer instanceof ShortBuffer || buffer instanceof CharBuffer) return Short.BYTES;
        if (buffer instanceof IntBuffer || buffer instanceof FloatBuffer) return Integer.BYTES;
        if (buffer instanceof LongBuffer || buffer instanceof DoubleBuffer) return Long.BYTES;
        throw new IllegalArgumentException("buffer: a buffer of unknown elements, " + buffer.getClass().getName());
    }
}
