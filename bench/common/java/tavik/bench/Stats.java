package tavik.bench;

import java.util.Arrays;
import java.util.Locale;

/** The figures the benches report: per-round samples, their median and their spread. */
final class Stats {
    private Stats() {}

    static double[] append(double[] values, double value) {
        double[] more = Arrays.copyOf(values, values.length + 1);
        more[values.length] = value;
        return more;
    }

    static double median(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        int n = sorted.length;
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    /** The median with the smallest and the largest sample: "m [min..max]". */
    static String spread(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        return String.format(Locale.ROOT, "%.2f [%.2f..%.2f]", median(values), sorted[0], sorted[sorted.length - 1]);
    }
}
