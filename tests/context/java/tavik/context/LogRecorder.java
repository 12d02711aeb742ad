package tavik.context;

import java.util.ArrayList;
import java.util.List;
import java.util.logging.Handler;
import java.util.logging.Level;
import java.util.logging.LogRecord;
import java.util.logging.Logger;
import java.util.stream.Collectors;

/**
 * What the library logs to the System.Logger "tavik", which goes to java.util.logging's logger
 * of that name here: every record from start() to stop(), none of them printed.
 */
final class LogRecorder extends Handler {
    private static final Logger LOG = Logger.getLogger("tavik");
    private final List<LogRecord> records = new ArrayList<>();

    void start() {
        LOG.setLevel(Level.ALL);
        LOG.setUseParentHandlers(false);
        LOG.addHandler(this);
    }

    void stop() {
        LOG.removeHandler(this);
    }

    /** What was logged, one "LEVEL text" a record (java.util.logging's level names). */
    synchronized List<String> logged() {
        return records.stream().map(r -> r.getLevel() + " " + r.getMessage()).collect(Collectors.toList());
    }

    synchronized void clear() {
        records.clear();
    }

    @Override
    public synchronized void publish(LogRecord record) {
        records.add(record);
    }

    @Override
    public void flush() {}

    @Override
    public void close() {}
}
