package tavik.bench;

import static tavik.bench.BenchCanvas.check;
import static tavik.bench.Stats.spread;
import static tavik.bench.Timed.timed;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.Locale;
import java.util.Map;
import java.util.Random;
import tavik.GLCapabilities;
import tavik.OpenGL;

/**
 * ns per read of a flag of GLCapabilities. Each loop takes the object of one of two contexts
 * from a table of 1,024 references (both, in a shuffled order, so that the JIT can neither take
 * the read out of the loop nor predict it) and sums the flag it reads; the loop alone sums the
 * entries of an int table of the same size the same way. The by-name rows ask the same
 * questions through hasExtension and hasCommand.
 *
 * <p>Usage: CapabilitiesBench [rounds] [reads per round].
 */
public final class CapabilitiesBench {
    static volatile int sink;

    public static void main(String[] args) {
        int rounds = args.length > 0 ? Integer.parseInt(args[0]) : 11;
        int reads = args.length > 1 ? Integer.parseInt(args[1]) : 20_000_000;
        OpenGL[] contexts = {new OpenGL(), new OpenGL()};
        GLCapabilities[] caps = new GLCapabilities[2];
        for (int i = 0; i < 2; i++) {
            check(contexts[i].initOffscreen(8, 8, 8, 24, 8, 0) != 0, "initOffscreen");
            check(contexts[i].attachPeer(), "attachPeer");
            caps[i] = GLCapabilities.current();
            contexts[i].detachPeer();
        }
        GLCapabilities[] table = new GLCapabilities[1024];
        int[] ints = new int[table.length];
        Random random = new Random(1234);
        for (int i = 0; i < table.length; i++) {
            ints[i] = random.nextInt(2);
            table[i] = caps[ints[i]];
        }
        Map<String, Timed> rows = new LinkedHashMap<>();
        rows.put("the loop alone (int table)", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += ints[i & 1023];
            sink = sum;
        }));
        rows.put("caps.GL_KHR_debug (extension)", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += table[i & 1023].GL_KHR_debug ? 1 : 0;
            sink = sum;
        }));
        rows.put("caps.glSpecializeShader (command)", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += table[i & 1023].glSpecializeShader ? 1 : 0;
            sink = sum;
        }));
        rows.put("hasExtension(\"GL_KHR_debug\")", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += table[i & 1023].hasExtension("GL_KHR_debug") ? 1 : 0;
            sink = sum;
        }));
        rows.put("hasCommand(\"glSpecializeShader\")", timed(n -> {
            int sum = 0;
            for (int i = 0; i < n; i++) sum += table[i & 1023].hasCommand("glSpecializeShader") ? 1 : 0;
            sink = sum;
        }));
        double[][] ns = Timed.inTurn(new ArrayList<>(rows.values()), rounds, reads);
        System.out.printf(Locale.ROOT, "%s%n%d rounds of %d reads; ns per read, median [min..max]%n%n", caps[0],
                          rounds, reads);
        int i = 0;
        for (String name : rows.keySet()) System.out.printf(Locale.ROOT, "%-36s %s%n", name, spread(ns[i++]));
        for (OpenGL context : contexts) context.release();
    }
}
