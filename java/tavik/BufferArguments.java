package tavik;

import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.DoubleBuffer;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.nio.ShortBuffer;

/**
 * How the buffer forms of {@link GLCommands} hand their buffers to GL: the one place of their
 * rules. A buffer's position is where GL starts, its remaining elements what GL may touch, and
 * no call moves its position or limit.
 *
 * <ul>
 *   <li>In place: a direct buffer (in the platform's byte order, where its elements have more
 *       than one byte) goes to the {@code a} form by its address at the position, after its
 *       remaining elements are held against the extent here, in Java.
 *   <li>Through an array: every other buffer goes to the array form. A buffer with an
 *       accessible array, whose extent is checked here, lends its array from its position on;
 *       the others (read-only and view buffers, those whose extent the native's rule works out,
 *       a direct buffer beside a heap one in one call) give a copy of their remaining elements,
 *       which the array form checks, and what GL wrote is put back.
 * </ul>
 */
final class BufferArguments {
    static {
        NativeLibrary.load();
    }

    private BufferArguments() {}

    private static final ByteOrder NATIVE = ByteOrder.nativeOrder();

    // ---- the extents written in Java, as the natives' extents.h counts them

    static long elements(int n) {
        return n > 0 ? n : 0;
    }

    static long elements(long n) {
        return n > 0 ? n : 0;
    }

    static long vectors(int count, int size) {
        return count > 0 ? (long) count * size : 0;
    }

    // ---- in place

    /**
     * Whether a buffer of multi-byte elements goes to GL by address: direct and in the
     * platform's order (null: the address path refuses it or passes GL's null).
     */
    static boolean direct(ShortBuffer buffer) {
        return buffer == null || (buffer.isDirect() && buffer.order() == NATIVE);
    }

    static boolean direct(IntBuffer buffer) {
        return buffer == null || (buffer.isDirect() && buffer.order() == NATIVE);
    }

    static boolean direct(LongBuffer buffer) {
        return buffer == null || (buffer.isDirect() && buffer.order() == NATIVE);
    }

    static boolean direct(FloatBuffer buffer) {
        return buffer == null || (buffer.isDirect() && buffer.order() == NATIVE);
    }

    static boolean direct(DoubleBuffer buffer) {
        return buffer == null || (buffer.isDirect() && buffer.order() == NATIVE);
    }

    /** Whether a buffer of bytes (or of untyped data, in any element type) goes by address. */
    static boolean direct(Buffer buffer) {
        return buffer == null || buffer.isDirect();
    }

    /**
     * The address GL reads {@code elements} elements of {@code 1 << shift} bytes from.
     *
     * @throws NullPointerException if the buffer is null
     * @throws IndexOutOfBoundsException if fewer than {@code elements} remain
     */
    static long at(Buffer buffer, long elements, int shift, String name) {
        if (buffer == null) throw new NullPointerException(name);
        int position = buffer.position();
        if (elements > buffer.limit() - position) throw short_(buffer, elements, name);
        return DirectBuffers.positionAddress(buffer, shift);
    }

    static long atOrNull(Buffer buffer, long elements, int shift, String name) {
        return buffer == null ? 0 : at(buffer, elements, shift, name);
    }

    /** The address GL writes {@code elements} elements into: as {@link #at}, and writable. */
    static long into(Buffer buffer, long elements, int shift, String name) {
        long address = at(buffer, elements, shift, name);
        if (buffer.isReadOnly()) throw readOnly(name);
        return address;
    }

    static long intoOrNull(Buffer buffer, long elements, int shift, String name) {
        return buffer == null ? 0 : into(buffer, elements, shift, name);
    }

    /** The address GL reads {@code bytes} bytes of untyped data from, whatever the buffer's elements. */
    static long bytesAt(Buffer buffer, long bytes, String name) {
        if (buffer == null) throw new NullPointerException(name);
        int shift = shift(buffer);
        if (bytes > (long) buffer.remaining() << shift) throw shortBytes(buffer, shift, bytes, name);
        return DirectBuffers.positionAddress(buffer, shift);
    }

    static long bytesAtOrNull(Buffer buffer, long bytes, String name) {
        return buffer == null ? 0 : bytesAt(buffer, bytes, name);
    }

    static long bytesInto(Buffer buffer, long bytes, String name) {
        long address = bytesAt(buffer, bytes, name);
        if (buffer.isReadOnly()) throw readOnly(name);
        return address;
    }

    static long bytesIntoOrNull(Buffer buffer, long bytes, String name) {
        return buffer == null ? 0 : bytesInto(buffer, bytes, name);
    }

    private static int shift(Buffer buffer) {
        if (buffer instanceof ByteBuffer) return 0;
        return Integer.numberOfTrailingZeros(DirectBuffers.elementBytes(buffer));
    }

    // ---- the state queries (glGetIntegerv and its kin)

    // What the natives' rule gives for each pname asked, kept here once it is fixed: the pname
    // in the high 16 bits, the value in the low 16, one slot for each pname's low bits.
    private static final int[] STATE_VALUES = new int[1024];
    private static final long KEPT = 1L << 32;

    /**
     * The values a state query answers {@code pname} with, as the natives count them; for a
     * pname with no count known, minus the room an answer in place needs.
     */
    static long stateValues(int pname) {
        int entry = STATE_VALUES[pname & 1023];
        if (entry != 0 && entry >>> 16 == pname) return (short) entry;
        long rule = stateValueRule(pname);
        int value = (int) rule;
        if ((rule & KEPT) != 0 && pname > 0 && pname <= 0xFFFF) STATE_VALUES[pname & 1023] = pname << 16 | (value & 0xFFFF);
        return value;
    }

    /**
     * Whether a buffer has the room a state query of {@code values} (from {@link #stateValues})
     * answers into in place (null: the address path refuses it).
     */
    static boolean roomFor(Buffer buffer, long values) {
        return buffer == null || values >= 0 || buffer.remaining() >= -values;
    }

    /** Refuses a negative bound of what GL writes, as the array forms do. */
    static void bound(int value, String name) {
        if (value < 0)
            throw new IllegalArgumentException(name + " is " + value + ": the most GL writes into the buffer cannot be negative");
    }

    // valuesOfState of kit/extents.h: the count, or -queryCapacity where the pname is not
    // listed; with bit 32 set where the answer holds for every context (not a list's length).
    private static native long stateValueRule(int pname);

    // ---- through an array

    /** A buffer as the array form takes it: an array, the offset of the buffer's position in it. */
    static final class Held {
        final Object array;
        final int offset;
        private final Buffer buffer;
        private final boolean copied;

        Held(Object array, int offset, Buffer buffer, boolean copied) {
            this.array = array;
            this.offset = offset;
            this.buffer = buffer;
            this.copied = copied;
        }

        /** Puts what GL wrote into a copy back into the buffer, from its position on. */
        void back() {
            if (!copied) return;
            int at = buffer.position();
            if (array instanceof byte[] a) {
                if (buffer instanceof ByteBuffer b) {
                    b.put(at, a);
                } else {
                    ByteBuffer bytes = ByteBuffer.wrap(a).order(NATIVE);
                    int n = buffer.remaining();
                    if (buffer instanceof ShortBuffer b) b.put(at, bytes.asShortBuffer(), 0, n);
                    else if (buffer instanceof IntBuffer b) b.put(at, bytes.asIntBuffer(), 0, n);
                    else if (buffer instanceof FloatBuffer b) b.put(at, bytes.asFloatBuffer(), 0, n);
                    else if (buffer instanceof LongBuffer b) b.put(at, bytes.asLongBuffer(), 0, n);
                    else if (buffer instanceof DoubleBuffer b) b.put(at, bytes.asDoubleBuffer(), 0, n);
                    else ((java.nio.CharBuffer) buffer).put(at, bytes.asCharBuffer(), 0, n);
                }
            } else if (array instanceof short[] a) {
                ((ShortBuffer) buffer).put(at, a);
            } else if (array instanceof int[] a) {
                ((IntBuffer) buffer).put(at, a);
            } else if (array instanceof long[] a) {
                ((LongBuffer) buffer).put(at, a);
            } else if (array instanceof float[] a) {
                ((FloatBuffer) buffer).put(at, a);
            } else if (array instanceof double[] a) {
                ((DoubleBuffer) buffer).put(at, a);
            } else {
                boolean[] a = (boolean[]) array;
                ByteBuffer b = (ByteBuffer) buffer;
                for (int i = 0; i < a.length; i++) b.put(at + i, (byte) (a[i] ? 1 : 0));
            }
        }
    }

    private static final Held NULL = new Held(null, 0, null, false);

    /**
     * A buffer as an array: its own, checked here against {@code elements}, or (with
     * {@code elements} negative: the array form's rule decides) a copy of its remaining
     * elements. A null buffer is a null array, for the array form to refuse or take.
     */
    static Held held(ShortBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        if (own(buffer, elements, 0, name, writes)) return lent(buffer, buffer.array(), buffer.arrayOffset());
        short[] copy = new short[buffer.remaining()];
        buffer.get(buffer.position(), copy);
        return new Held(copy, 0, buffer, writes);
    }

    static Held held(IntBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        if (own(buffer, elements, 0, name, writes)) return lent(buffer, buffer.array(), buffer.arrayOffset());
        int[] copy = new int[buffer.remaining()];
        buffer.get(buffer.position(), copy);
        return new Held(copy, 0, buffer, writes);
    }

    static Held held(LongBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        if (own(buffer, elements, 0, name, writes)) return lent(buffer, buffer.array(), buffer.arrayOffset());
        long[] copy = new long[buffer.remaining()];
        buffer.get(buffer.position(), copy);
        return new Held(copy, 0, buffer, writes);
    }

    static Held held(FloatBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        if (own(buffer, elements, 0, name, writes)) return lent(buffer, buffer.array(), buffer.arrayOffset());
        float[] copy = new float[buffer.remaining()];
        buffer.get(buffer.position(), copy);
        return new Held(copy, 0, buffer, writes);
    }

    static Held held(DoubleBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        if (own(buffer, elements, 0, name, writes)) return lent(buffer, buffer.array(), buffer.arrayOffset());
        double[] copy = new double[buffer.remaining()];
        buffer.get(buffer.position(), copy);
        return new Held(copy, 0, buffer, writes);
    }

    /** A ByteBuffer of GL's bytes (GLbyte, GLubyte, GLchar) as a byte[]. */
    static Held held(ByteBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        if (own(buffer, elements, 0, name, writes)) return lent(buffer, buffer.array(), buffer.arrayOffset());
        byte[] copy = new byte[buffer.remaining()];
        buffer.get(buffer.position(), copy);
        return new Held(copy, 0, buffer, writes);
    }

    /** A ByteBuffer of GLboolean values as a boolean[]: always a copy, 0 false and all else true. */
    static Held heldBooleans(ByteBuffer buffer, long elements, String name, boolean writes) {
        if (buffer == null) return NULL;
        checked(buffer, elements, 0, name, writes);
        boolean[] copy = new boolean[buffer.remaining()];
        for (int i = 0; i < copy.length; i++) copy[i] = buffer.get(buffer.position() + i) != 0;
        return new Held(copy, 0, buffer, writes);
    }

    /**
     * Untyped data as the bytes of a byte[]: a heap ByteBuffer's own array, or the bytes of
     * any buffer's remaining elements in the platform's byte order.
     */
    static Held heldBytes(Buffer buffer, long bytes, String name, boolean writes) {
        if (buffer == null) return NULL;
        int shift = shift(buffer);
        if (bytes >= 0 && bytes > (long) buffer.remaining() << shift) throw shortBytes(buffer, shift, bytes, name);
        if (writes && buffer.isReadOnly()) throw readOnly(name);
        if (buffer instanceof ByteBuffer b && b.hasArray() && bytes >= 0) return lent(b, b.array(), b.arrayOffset());
        byte[] copy = new byte[buffer.remaining() << shift];
        ByteBuffer into = ByteBuffer.wrap(copy).order(NATIVE);
        int at = buffer.position();
        if (buffer instanceof ByteBuffer b) b.get(at, copy);
        else if (buffer instanceof ShortBuffer b) into.asShortBuffer().put(b.duplicate());
        else if (buffer instanceof IntBuffer b) into.asIntBuffer().put(b.duplicate());
        else if (buffer instanceof FloatBuffer b) into.asFloatBuffer().put(b.duplicate());
        else if (buffer instanceof LongBuffer b) into.asLongBuffer().put(b.duplicate());
        else if (buffer instanceof DoubleBuffer b) into.asDoubleBuffer().put(b.duplicate());
        else into.asCharBuffer().put(((java.nio.CharBuffer) buffer).duplicate());
        return new Held(copy, 0, buffer, writes);
    }

    private static boolean own(Buffer buffer, long elements, int shift, String name, boolean writes) {
        checked(buffer, elements, shift, name, writes);
        return elements >= 0 && buffer.hasArray();
    }

    private static void checked(Buffer buffer, long elements, int shift, String name, boolean writes) {
        if (elements >= 0 && elements > buffer.remaining()) throw short_(buffer, elements, name);
        if (writes && buffer.isReadOnly()) throw readOnly(name);
    }

    private static Held lent(Buffer buffer, Object array, int arrayOffset) {
        return new Held(array, arrayOffset + buffer.position(), buffer, false);
    }

    // ---- refusals

    private static IndexOutOfBoundsException short_(Buffer buffer, long elements, String name) {
        return new IndexOutOfBoundsException(name + ": position " + buffer.position() + " needs " + elements
                + " elements, " + buffer.remaining() + " remain to the limit " + buffer.limit());
    }

    private static IndexOutOfBoundsException shortBytes(Buffer buffer, int shift, long bytes, String name) {
        return new IndexOutOfBoundsException(name + ": from byte " + ((long) buffer.position() << shift) + " on GL needs "
                + bytes + " bytes, " + ((long) buffer.remaining() << shift) + " remain to the limit at byte "
                + ((long) buffer.limit() << shift));
    }

    private static IllegalArgumentException readOnly(String name) {
        return new IllegalArgumentException(name + ": a read-only buffer, which GL would write into");
    }
}
