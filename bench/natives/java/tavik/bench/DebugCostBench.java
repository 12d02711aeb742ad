package tavik.bench;

import static tavik.bench.BenchCanvas.check;
import static tavik.bench.BenchCanvas.checkNoError;
import static tavik.bench.Stats.spread;
import static tavik.bench.Timed.timed;
import static tavik.OpenGL.*;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * ns per call of the product library and of its debug build (each GL call checked: a context
 * current before it, glGetError after it), for natives of each kind: hand-written and
 * generated, GL 1.1 direct and through the entry table, scalars and arrays. Each library runs
 * in a JVM of its own (a JVM binds a native to one library): this class starts both, the
 * debug one with -Dtavik.debug=true, and prints their figures side by side.
 *
 * <p>Usage: DebugCostBench [rounds] [calls per round]. The child JVMs run
 * {@code DebugCostBench measure rounds calls}.
 */
public final class DebugCostBench {
    private static final String ROW = "row\t";

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("measure")) {
            int rounds = Integer.parseInt(args[1]);
            int calls = Integer.parseInt(args[2]);
            BenchCanvas.exitAfterRunningOnContext("DebugCostBench", 64, () -> measure(rounds, calls));
            return;
        }
        String rounds = args.length > 0 ? args[0] : "11";
        String calls = args.length > 1 ? args[1] : "2000000";
        Map<String, String> product = child(false, rounds, calls);
        Map<String, String> debug = child(true, rounds, calls);
        System.out.printf(Locale.ROOT, "%s rounds of %s calls; ns per call, median [min..max]%n%n", rounds, calls);
        String format = "%-40s %-22s %-22s %s%n";
        System.out.printf(Locale.ROOT, format, "call", "product", "debug", "debug - product (medians)");
        for (Map.Entry<String, String> row : product.entrySet()) {
            String checked = debug.get(row.getKey());
            check(checked != null, "the debug run's row " + row.getKey());
            double extra = leading(checked) - leading(row.getValue());
            System.out.printf(Locale.ROOT, format, row.getKey(), row.getValue(), checked,
                              String.format(Locale.ROOT, "%+.2f", extra));
        }
    }

    private static double leading(String spread) {
        return Double.parseDouble(spread.substring(0, spread.indexOf(' ')));
    }

    /** Runs the measuring JVM on one library and reads its rows. */
    private static Map<String, String> child(boolean debug, String rounds, String calls)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + File.separator + "bin" + File.separator + "java");
        command.add("-Dsun.awt.noerasebackground=true");
        command.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        command.add("-Dtavik.debug=" + debug);
        command.add("-cp");
        command.add(System.getProperty("java.class.path"));
        command.add(DebugCostBench.class.getName());
        command.add("measure");
        command.add(rounds);
        command.add(calls);
        ProcessBuilder builder = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT);
        builder.environment().remove("TAVIK_DEBUG");
        Process process = builder.start();
        Map<String, String> rows = new LinkedHashMap<>();
        try (BufferedReader out = new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = out.readLine()) != null;) {
                if (!line.startsWith(ROW)) {
                    System.out.println(line);
                    continue;
                }
                String[] fields = line.split("\t");
                rows.put(fields[1], fields[2]);
            }
        }
        check(process.waitFor() == 0, (debug ? "the debug" : "the product") + " run");
        return rows;
    }

    private static boolean measure(int rounds, int calls) {
        int program = NativesBench.program();
        glUseProgram(program);
        int scale = glGetUniformLocation(program, "scale");
        int tint = glGetUniformLocation(program, "tint");
        int shift = glGetUniformLocation(program, "shift");
        check(scale != -1 && tint != -1 && shift != -1, "uniform locations of the bench program");
        final float[] vector = {0.25f, 0.5f, 0.75f, 1.0f};
        final int[] shifts = {-1, -1, -1, -1, 1, 2, 3, 4};
        Map<String, Timed> rows = new LinkedHashMap<>();
        rows.put("glColor4f (GL 1.1)", timed(n -> { for (int i = 0; i < n; i++) glColor4f(0.25f, 0.5f, 0.75f, 1); }));
        rows.put("glUniform1f (entry)", timed(n -> { for (int i = 0; i < n; i++) glUniform1f(scale, 0.5f); }));
        rows.put("glProgramUniform1f (generated)",
                 timed(n -> { for (int i = 0; i < n; i++) glProgramUniform1f(program, scale, 0.5f); }));
        rows.put("glGetInteger(GL_MAX_TEXTURE_SIZE) (gen.)", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += glGetInteger(GL_MAX_TEXTURE_SIZE);
            sink = sum;
        }));
        rows.put("glUniform4fv float[4]", timed(n -> { for (int i = 0; i < n; i++) glUniform4fv(tint, 1, vector, 0); }));
        rows.put("glUniform4iv int[8]@4 (generated)",
                 timed(n -> { for (int i = 0; i < n; i++) glUniform4iv(shift, 1, shifts, 4); }));
        checkNoError("one call of every row");
        double[][] ns = Timed.inTurn(new ArrayList<>(rows.values()), rounds, calls);
        checkNoError("the bench");
        glUseProgram(0);
        glDeleteProgram(program);
        System.out.printf(Locale.ROOT, "%s library: %s; %s%n", Boolean.getBoolean("tavik.debug") ? "debug" : "product",
                              glGetString(GL_RENDERER), glGetString(GL_VERSION));
        int i = 0;
        for (String name : rows.keySet()) System.out.println(ROW + name + "\t" + spread(ns[i++]));
        return true;
    }

    static volatile int sink;
}
