package tavik.bench;

import static tavik.bench.BenchCanvas.check;

import java.awt.Frame;
import tavik.ContextAttributes;
import tavik.OpenGL;

/**
 * init+release against raw GLX context creation, and attachPeer/detachPeer pairs against raw
 * glXMakeCurrent pairs, on AWT canvases of the same kind. Prints one line per comparison.
 */
public final class ContextBench {
    private static final int CREATE_ROUNDS = 200;
    private static final int BIND_PAIRS = 200_000;
    private static final int REPEATS = 5;

    public static void main(String[] args) throws Exception {
        BenchCanvas ours = new BenchCanvas(256);
        BenchCanvas raw = new BenchCanvas(256);
        Frame frame = BenchCanvas.show("tavik bench", ours, raw);

        // Warm-up: loads the driver and fetches the entry points once.
        OpenGL gl = new OpenGL();
        check(gl.init(ours, 8, 8, 8, 24, 0, 0) != 0, "init");
        gl.release();
        check(RawGLX.createReleaseNanos(raw, 5) > 0, "raw GLX context creation");

        double oursInit = Double.MAX_VALUE;
        double oursRelease = Double.MAX_VALUE;
        double rawCreate = Double.MAX_VALUE;
        for (int r = 0; r < REPEATS; r++) {
            long initNanos = 0;
            long releaseNanos = 0;
            for (int i = 0; i < CREATE_ROUNDS; i++) {
                long start = System.nanoTime();
                check(gl.init(ours, 8, 8, 8, 24, 0, 0) != 0, "init");
                long initialised = System.nanoTime();
                gl.release();
                initNanos += initialised - start;
                releaseNanos += System.nanoTime() - initialised;
            }
            oursInit = Math.min(oursInit, initNanos / (double) CREATE_ROUNDS);
            oursRelease = Math.min(oursRelease, releaseNanos / (double) CREATE_ROUNDS);
            rawCreate = Math.min(rawCreate, RawGLX.createReleaseNanos(raw, CREATE_ROUNDS) / (double) CREATE_ROUNDS);
        }
        report("init+release", oursInit + oursRelease, "raw create/bind/unbind/destroy", rawCreate);
        System.out.printf("  of which init %.1f us, release %.1f us%n", oursInit / 1000, oursRelease / 1000);

        // A 3.3 core context and a shared one against a plain one: what each costs beyond it,
        // ours and raw GLX's (the driver's own work), in the same rounds.
        OpenGL group = new OpenGL();
        check(group.initOffscreen(8, 8, 8, 0, 0, 0) != 0, "initOffscreen");
        check(gl.init(ours, 8, 8, 8, 24, 0, 0, ContextAttributes.core(3, 3)) != 0, "init 3.3 core");
        gl.release();
        ContextAttributes[] kinds = {ContextAttributes.DEFAULT, ContextAttributes.core(3, 3), ContextAttributes.DEFAULT};
        String[] names = {"plain", "3.3 core", "shared"};
        double[] oursKind = {Double.MAX_VALUE, Double.MAX_VALUE, Double.MAX_VALUE};
        double[] rawKind = {Double.MAX_VALUE, Double.MAX_VALUE, Double.MAX_VALUE};
        for (int r = 0; r < REPEATS; r++) {
            for (int k = 0; k < kinds.length; k++) {
                long start = System.nanoTime();
                for (int i = 0; i < CREATE_ROUNDS; i++) {
                    long dc = k == 2 ? gl.init(ours, 8, 8, 8, 24, 0, 0, kinds[k], group)
                            : gl.init(ours, 8, 8, 8, 24, 0, 0, kinds[k]);
                    check(dc != 0, "init " + names[k]);
                    gl.release();
                }
                oursKind[k] = Math.min(oursKind[k], (System.nanoTime() - start) / (double) CREATE_ROUNDS);
                long rawNanos = RawGLX.createReleaseAttribsNanos(raw, CREATE_ROUNDS, k == 1, k == 2);
                check(rawNanos > 0, "raw glXCreateContextAttribsARB");
                rawKind[k] = Math.min(rawKind[k], rawNanos / (double) CREATE_ROUNDS);
            }
        }
        group.release();
        for (int k = 0; k < kinds.length; k++) {
            report("init+release " + names[k], oursKind[k], "raw attribs " + names[k], rawKind[k]);
        }
        for (int k = 1; k < kinds.length; k++) {
            System.out.printf("  %s beyond plain: ours %+.1f us, raw GLX %+.1f us%n", names[k],
                    (oursKind[k] - oursKind[0]) / 1000, (rawKind[k] - rawKind[0]) / 1000);
        }

        check(gl.init(ours, 8, 8, 8, 24, 0, 0) != 0, "init");
        double oursBind = Double.MAX_VALUE;
        double rawBind = Double.MAX_VALUE;
        for (int r = 0; r < REPEATS; r++) {
            long start = System.nanoTime();
            for (int i = 0; i < BIND_PAIRS; i++) {
                gl.attachPeer();
                gl.detachPeer();
            }
            oursBind = Math.min(oursBind, (System.nanoTime() - start) / (double) BIND_PAIRS);
            rawBind = Math.min(rawBind, RawGLX.makeCurrentPairNanos(raw, BIND_PAIRS) / (double) BIND_PAIRS);
        }
        gl.release();
        report("attachPeer+detachPeer", oursBind, "raw glXMakeCurrent on+off", rawBind);

        frame.dispose();
        System.exit(0);
    }

    private static void report(String ours, double oursNs, String raw, double rawNs) {
        System.out.printf("%-26s %10.2f us   %-32s %10.2f us   ratio %.2f%n",
                ours, oursNs / 1000, raw, rawNs / 1000, oursNs / rawNs);
    }

    private ContextBench() {}
}
