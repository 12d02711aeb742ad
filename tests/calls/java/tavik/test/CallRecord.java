package tavik.test;

/** The record of the call table's recording entries (tests/calls/record.cpp). */
final class CallRecord {
    private CallRecord() {}

    /** Fills the entry table with the recording entries. */
    static native void fillEntries();

    /** Forgets the calls recorded so far. */
    static native void clear();

    /** The last call of the command since {@link #clear}, as text; "" for none. */
    static native String lastOf(String command);
}
