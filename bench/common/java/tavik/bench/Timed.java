package tavik.bench;

import java.util.List;
import java.util.function.IntConsumer;

/** A loop of calls that a bench times: ns per call of the given number of calls. */
interface Timed {
    double nanosPerCall(int calls);

    /** A loop of calls timed from Java. Each lambda is a loop of its own for the JIT. */
    static Timed timed(IntConsumer loop) {
        return calls -> {
            long start = System.nanoTime();
            loop.accept(calls);
            return (double) (System.nanoTime() - start) / calls;
        };
    }

    /**
     * Runs the loops in turn, each round starting one loop further on, after 8 warm-up rounds
     * of a quarter of the calls: ns per call of each loop in each of the rounds.
     */
    static double[][] inTurn(List<Timed> loops, int rounds, int calls) {
        double[][] ns = new double[loops.size()][0];
        for (int r = -8; r < rounds; r++) {
            for (int k = 0; k < loops.size(); k++) {
                int i = Math.floorMod(r + k, loops.size());
                double t = loops.get(i).nanosPerCall(r < 0 ? calls / 4 : calls);
                if (r >= 0) ns[i] = Stats.append(ns[i], t);
            }
        }
        return ns;
    }
}
