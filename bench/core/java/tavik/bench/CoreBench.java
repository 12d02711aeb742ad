package tavik.bench;

import static tavik.bench.Stats.append;
import static tavik.bench.Stats.median;
import static tavik.bench.Stats.spread;
import static tavik.bench.Timed.timed;
import static tavik.OpenGL.*;

import java.util.Arrays;
import java.util.Locale;

/**
 * ns per call of the scalar forwarders glGetError, glColor4f and glVertex3f, against an empty
 * static native of the same shape and against the same GL call in a C loop. The bar: a
 * forwarder costs at most 1.1 x (empty native + C call).
 *
 * <p>Usage: CoreBench [calls per run] [runs]. Each run times every variant once, interleaved,
 * after warm-up runs that let the JIT compile the loops. The ratio is taken per run, from the
 * three loops timed one after the other, and its median reported: that keeps the machine's
 * slower and faster spells (other work, clock changes) out of the comparison.
 */
public final class CoreBench {
    static final int BATCH = 1000;   // vertices per glBegin/glEnd, as in the C loop

    public static void main(String[] args) {
        int calls = args.length > 0 ? Integer.parseInt(args[0]) : 2_000_000;
        int runs = args.length > 1 ? Integer.parseInt(args[1]) : 31;
        calls -= calls % BATCH;
        String why = BenchNatives.open(64, 64);
        if (why != null) {
            System.err.println("CoreBench: " + why);
            System.exit(1);
        }
        try {
            Variant[] variants = {
                new Variant("glGetError", timed(CoreBench::getError), timed(CoreBench::empty0),
                            BenchNatives::cGetError),
                new Variant("glColor4f", timed(CoreBench::color4f), timed(CoreBench::empty4f),
                            BenchNatives::cColor4f),
                new Variant("glVertex3f", timed(CoreBench::vertex3f), timed(CoreBench::empty3f),
                            BenchNatives::cVertex3f)};
            for (int i = 0; i < 5; i++)
                for (Variant v : variants) v.measure(calls / 5, false);
            for (int r = 0; r < runs; r++)
                for (Variant v : variants) v.measure(calls, true);
            if (glGetError() != GL_NO_ERROR) throw new IllegalStateException("GL error during the bench");

            System.out.printf(Locale.ROOT, "%d runs of %d calls; ns per call, median [min..max]%n", runs, calls);
            System.out.printf(Locale.ROOT, "%-11s %-22s %-22s %-22s %-22s %s%n",
                              "call", "forwarder", "empty native", "C loop", "ratio to empty+C", "");
            boolean allMet = true;
            for (Variant v : variants) {
                double[] ratios = new double[v.forwarder.length];
                for (int r = 0; r < ratios.length; r++) ratios[r] = v.forwarder[r] / (v.empty[r] + v.c[r]);
                boolean met = median(ratios) <= 1.1;
                allMet &= met;
                System.out.printf(Locale.ROOT, "%-11s %-22s %-22s %-22s %-22s %s%n", v.name, spread(v.forwarder),
                                  spread(v.empty), spread(v.c), spread(ratios), met ? "met" : "MISSED");
            }
            System.out.println(allMet ? "bench-core: every forwarder within 1.1 x (empty native + C call)"
                                      : "bench-core: a forwarder missed the bar");
        } finally {
            BenchNatives.close();
        }
    }

    static final class Variant {
        final String name;
        final Timed forwarderLoop, emptyLoop, cLoop;
        double[] forwarder = new double[0], empty = new double[0], c = new double[0];

        Variant(String name, Timed forwarderLoop, Timed emptyLoop, Timed cLoop) {
            this.name = name;
            this.forwarderLoop = forwarderLoop;
            this.emptyLoop = emptyLoop;
            this.cLoop = cLoop;
        }

        void measure(int calls, boolean keep) {
            double f = forwarderLoop.nanosPerCall(calls);
            double e = emptyLoop.nanosPerCall(calls);
            double n = cLoop.nanosPerCall(calls);
            if (!keep) return;
            forwarder = append(forwarder, f);
            empty = append(empty, e);
            c = append(c, n);
        }
    }

    // One loop per variant, so that each stays a plain counted loop around one native call.

    static int sink;

    static void getError(int calls) {
        int s = 0;
        for (int i = 0; i < calls; i++) s += glGetError();
        sink += s;
    }

    static void empty0(int calls) {
        int s = 0;
        for (int i = 0; i < calls; i++) s += BenchNatives.empty0();
        sink += s;
    }

    static void color4f(int calls) {
        for (int i = 0; i < calls; i++) glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    }

    static void empty4f(int calls) {
        for (int i = 0; i < calls; i++) BenchNatives.empty4f(0.25f, 0.5f, 0.75f, 1.0f);
    }

    static void vertex3f(int calls) {
        for (int done = 0; done < calls; done += BATCH) {
            glBegin(GL_POINTS);
            for (int i = 0; i < BATCH; i++) glVertex3f(2.0f, 2.0f, 0.0f);
            glEnd();
        }
    }

    static void empty3f(int calls) {
        for (int i = 0; i < calls; i++) BenchNatives.empty3f(2.0f, 2.0f, 0.0f);
    }

}
