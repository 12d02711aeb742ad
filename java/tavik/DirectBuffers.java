package tavik;

import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.invoke.MethodType;
import java.lang.reflect.Field;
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
 *
 * <p>A program that passes buffers to the buffer forms ({@code glUniform4fv(location, count,
 * FloatBuffer)}) needs none of this: they take {@link #positionAddress} and check
 * {@link #remainingBytes} themselves. A backend that calls the {@code a} forms by hand passes
 * {@code positionAddress(buffer)}, and holds {@code remainingBytes(buffer)} against what GL
 * touches.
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
     * The native address of a direct buffer's element at its position: where GL starts when
     * the buffer is given to a buffer form, and what an {@code a} form takes for it.
     *
     * @param buffer a direct buffer
     * @return the address of its element at {@code buffer.position()}
     * @throws NullPointerException if {@code buffer} is null
     * @throws IllegalArgumentException if {@code buffer} is not direct
     */
    public static long positionAddress(Buffer buffer) {
        if (!buffer.isDirect()) throw new IllegalArgumentException("buffer: not a direct buffer");
        return positionAddress(buffer, Integer.numberOfTrailingZeros(elementBytes(buffer)));
    }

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

    /**
     * The bytes from a buffer's position to its limit: its remaining elements times the bytes
     * of its element, the most GL may touch from {@link #positionAddress} on.
     *
     * @param buffer a buffer
     * @return the bytes of its remaining elements
     * @throws NullPointerException if {@code buffer} is null
     */
    public static long remainingBytes(Buffer buffer) {
        return (long) buffer.remaining() * elementBytes(buffer);
    }

    static int elementBytes(Buffer buffer) {
        if (buffer instanceof ByteBuffer) return Byte.BYTES;
        if (buffer instanceof ShortBuffer || buffer instanceof CharBuffer) return Short.BYTES;
        if (buffer instanceof IntBuffer || buffer instanceof FloatBuffer) return Integer.BYTES;
        if (buffer instanceof LongBuffer || buffer instanceof DoubleBuffer) return Long.BYTES;
        throw new IllegalArgumentException("buffer: a buffer of unknown elements, " + buffer.getClass().getName());
    }

    // Where a direct buffer's memory is read from Java. On JDK 22 and later: the address of the
    // segment over the buffer from its position (java.lang.foreign.MemorySegment.ofBuffer),
    // which no JDK warns of. Before: the buffer's own `address` field, the address of its
    // element 0, read through sun.misc.Unsafe (of the module jdk.unsupported, there on every
    // JDK from 17 on, which JDK 24 and later would warn of). Either as a constant method handle,
    // which the JIT compiles down to the read; where neither can be had, through JNI's
    // GetDirectBufferAddress. The handles are looked up reflectively, so that the library,
    // compiled for JDK 17, names neither.
    private static final boolean FROM_POSITION = Runtime.version().feature() >= 22;
    private static final MethodHandle ADDRESS = FROM_POSITION ? segmentAddress() : addressField();

    private static MethodHandle segmentAddress() {
        try {
            Class<?> segment = Class.forName("java.lang.foreign.MemorySegment");
            MethodHandles.Lookup lookup = MethodHandles.publicLookup();
            MethodHandle ofBuffer = lookup.findStatic(segment, "ofBuffer", MethodType.methodType(segment, Buffer.class));
            MethodHandle address = lookup.findVirtual(segment, "address", MethodType.methodType(long.class));
            return MethodHandles.filterReturnValue(ofBuffer, address);
        } catch (ReflectiveOperationException | RuntimeException e) {
            throw new ExceptionInInitializerError(e);
        }
    }

    private static MethodHandle addressField() {
        try {
            Class<?> unsafeClass = Class.forName("sun.misc.Unsafe");
            Field theUnsafe = unsafeClass.getDeclaredField("theUnsafe");
            theUnsafe.setAccessible(true);
            Object unsafe = theUnsafe.get(null);
            Field address = Buffer.class.getDeclaredField("address");
            long offset = (long) unsafeClass.getMethod("objectFieldOffset", Field.class).invoke(unsafe, address);
            MethodHandle getLong = MethodHandles.lookup()
                    .findVirtual(unsafeClass, "getLong", MethodType.methodType(long.class, Object.class, long.class))
                    .bindTo(unsafe);
            MethodHandle read = MethodHandles.insertArguments(getLong, 1, offset);
            return read.asType(MethodType.methodType(long.class, Buffer.class));
        } catch (ReflectiveOperationException | RuntimeException e) {
            try {
                return MethodHandles.lookup().findStatic(DirectBuffers.class, "address",
                        MethodType.methodType(long.class, Buffer.class));
            } catch (ReflectiveOperationException unexpected) {
                throw new ExceptionInInitializerError(unexpected);
            }
        }
    }

    /**
     * The address of a direct buffer's element at its position, its elements of
     * {@code 1 << shift} bytes (unchecked: the caller knows it is direct).
     */
    static long positionAddress(Buffer buffer, int shift) {
        try {
            if (FROM_POSITION) return (long) ADDRESS.invokeExact(buffer);
            return (long) ADDRESS.invokeExact(buffer) + ((long) buffer.position() << shift);
        } catch (RuntimeException | Error e) {
            throw e;
        } catch (Throwable e) {
            throw new IllegalStateException("buffer: its address cannot be read", e);
        }
    }
}
