package tavik.bench;

import static tavik.bench.BenchCanvas.check;
import static tavik.bench.BenchCanvas.checkNoError;

import static tavik.bench.Stats.append;
import static tavik.bench.Stats.median;
import static tavik.bench.Stats.spread;
import static tavik.OpenGL.*;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.function.IntConsumer;

/**
 * glTexSubImage2Dub and glReadPixelsub against the same GL calls made in C, in the same run:
 *
 * <ul>
 *   <li>throughput at 1024x1024 RGBA bytes (4 MiB a call) into a texture and out of a
 *       framebuffer object of that size: the product from a Java loop, against a C loop making
 *       the same call on the same array (pinned once, the same bytes at the same address); bar:
 *       the product at 0.95 x the C figure or better. A native that pins and calls with no
 *       checks, from the same Java loop, shows what JNI and the pin cost by themselves;
 *   <li>ns per call at 0x0 (GL does nothing, so the product's cost over C is its own: the JNI
 *       call, the check with its GL queries, the pin), 1x1, 16x16 and 64x64, against the same
 *       three; and the check's GL queries alone in a C loop.
 * </ul>
 *
 * <p>Usage: ImagesBench [rounds] [calls per round at 1024x1024]. Each round times every variant
 * of a row once, each loop ending with glFinish, the product and the C loop next to each other
 * in an order that alternates; ratios are taken per round and their median reported, which
 * keeps the machine's slow and fast spells out of the comparison. The context is made by
 * {@code init} on an AWT canvas, the 1024x1024 framebuffer object through the natives.
 */
public final class ImagesBench {
    private static final int BIG = 1024;
    private static final int[] SMALL = {0, 1, 16, 64};
    private static final double BAR = 0.95;

    public static void main(String[] args) throws Exception {
        int rounds = args.length > 0 ? Integer.parseInt(args[0]) : 15;
        int bigCalls = args.length > 1 ? Integer.parseInt(args[1]) : 200;

        BenchCanvas.exitAfterRunningOnContext("ImagesBench", 256, () -> {
            String why = ImageFloors.check();
            check(why == null, "the C side: " + why);
            return run(rounds, bigCalls);
        });
    }

    private static boolean run(int rounds, int bigCalls) {
        int[] framebuffer = framebuffer();
        int[] texture = new int[1];
        glGenTextures(1, texture, 0);
        glBindTexture(GL_TEXTURE_2D, texture[0]);
        glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, BIG, BIG, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
        byte[] source = new byte[BIG * BIG * 4];
        for (int i = 0; i < source.length; i++) source[i] = (byte) (i * 7 + (i >>> 12));
        byte[] target = new byte[source.length];
        checkRoundTrip(source, target);

        List<Row> big = List.of(
            new Row("glTexSubImage2Dub 1024x1024 RGBA", bigCalls,
                new Variant("product", timed(n -> { for (int i = 0; i < n; i++) glTexSubImage2Dub(GL_TEXTURE_2D, 0, 0, 0, BIG, BIG, GL_RGBA, GL_UNSIGNED_BYTE, source, 0); })),
                new Variant("C loop", n -> ImageFloors.cTexSubImage(BIG, BIG, source, n)),
                new Variant("pin, GL, unpin", timed(n -> { for (int i = 0; i < n; i++) ImageFloors.texSubImagePinned(BIG, BIG, source); }))),
            new Row("glReadPixelsub 1024x1024 RGBA", bigCalls,
                new Variant("product", timed(n -> { for (int i = 0; i < n; i++) glReadPixelsub(0, 0, BIG, BIG, GL_RGBA, GL_UNSIGNED_BYTE, target, 0); })),
                new Variant("C loop", n -> ImageFloors.cReadPixels(BIG, BIG, target, n)),
                new Variant("pin, GL, unpin", timed(n -> { for (int i = 0; i < n; i++) ImageFloors.readPixelsPinned(BIG, BIG, target); }))));

        List<Row> small = new ArrayList<>();
        for (int size : SMALL) {
            int calls = size == 0 ? 200_000 : size == 1 ? 100_000 : size == 16 ? 50_000 : 20_000;
            small.add(new Row(String.format(Locale.ROOT, "glTexSubImage2Dub %dx%d", size, size), calls,
                new Variant("product", timed(n -> { for (int i = 0; i < n; i++) glTexSubImage2Dub(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, source, 0); })),
                new Variant("C loop", n -> ImageFloors.cTexSubImage(size, size, source, n)),
                new Variant("pin, GL, unpin", timed(n -> { for (int i = 0; i < n; i++) ImageFloors.texSubImagePinned(size, size, source); }))));
            small.add(new Row(String.format(Locale.ROOT, "glReadPixelsub %dx%d", size, size), calls,
                new Variant("product", timed(n -> { for (int i = 0; i < n; i++) glReadPixelsub(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, target, 0); })),
                new Variant("C loop", n -> ImageFloors.cReadPixels(size, size, target, n)),
                new Variant("pin, GL, unpin", timed(n -> { for (int i = 0; i < n; i++) ImageFloors.readPixelsPinned(size, size, target); }))));
        }
        Row queries = new Row("the check's GL queries alone", 200_000,
            new Variant("C loop", n -> ImageFloors.cCheckQueries(n)));

        List<Row> all = new ArrayList<>(big);
        all.addAll(small);
        all.add(queries);
        for (int r = 0; r < 3; r++)
            for (Row row : all) row.measure(r, Math.max(1, row.calls / 4), false);
        checkNoError("warm-up");
        for (int r = 0; r < rounds; r++)
            for (Row row : all) row.measure(r, row.calls, true);
        checkNoError("the bench");

        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, framebuffer, 0);
        glDeleteRenderbuffersEXT(1, framebuffer, 1);
        glDeleteTextures(1, texture, 0);

        System.out.printf(Locale.ROOT, "%s; %s; Java %s%n", glGetString(GL_RENDERER), glGetString(GL_VERSION),
                          System.getProperty("java.vm.version"));
        System.out.printf(Locale.ROOT, "%d rounds; median [min..max] over the rounds; MB = 10^6 bytes%n%n", rounds);

        String bigFormat = "%-36s %-28s %-28s %-28s %-22s %-5s %s%n";
        System.out.printf(Locale.ROOT, bigFormat, "MB/s, " + bigCalls + " calls a round", "product", "C loop", "pin, GL, unpin",
                          "product / C", "bar", "");
        boolean met = true;
        for (Row row : big) {
            double bytes = 4.0 * BIG * BIG;
            double[] ratio = ratios(row.variants.get(1).ns, row.variants.get(0).ns);
            boolean pass = median(ratio) >= BAR;
            met &= pass;
            System.out.printf(Locale.ROOT, bigFormat, row.title, spread(mbPerSecond(row.variants.get(0).ns, bytes)),
                              spread(mbPerSecond(row.variants.get(1).ns, bytes)), spread(mbPerSecond(row.variants.get(2).ns, bytes)),
                              spread(ratio), String.format(Locale.ROOT, "%.2f", BAR), pass ? "pass" : "FAIL");
        }

        String smallFormat = "%-36s %-28s %-28s %-28s %s%n";
        System.out.printf(Locale.ROOT, "%nns per call%n");
        System.out.printf(Locale.ROOT, smallFormat, "", "product", "C loop", "pin, GL, unpin", "product - C");
        for (Row row : small)
            System.out.printf(Locale.ROOT, smallFormat, row.title, spread(row.variants.get(0).ns), spread(row.variants.get(1).ns),
                              spread(row.variants.get(2).ns), spread(differences(row.variants.get(0).ns, row.variants.get(1).ns)));
        System.out.printf(Locale.ROOT, smallFormat, queries.title + " (7 glGetIntegerv)", "", spread(queries.variants.get(0).ns), "", "");

        System.out.printf(Locale.ROOT, "%nThe product's cost over C at 0x0, as a share of a 1024x1024 call of the C loop:%n");
        for (int i = 0; i < 2; i++) {
            Row nothing = small.get(i), whole = big.get(i);
            double over = median(differences(nothing.variants.get(0).ns, nothing.variants.get(1).ns));
            double call = median(whole.variants.get(1).ns);
            System.out.printf(Locale.ROOT, "  %-34s %.0f ns of %.0f ns: %.4f %%%n", whole.title, over, call, 100 * over / call);
        }
        System.out.println();
        System.out.println(met ? "bench-images: every row within its bar" : "bench-images: a row missed its bar");
        return met;
    }

    /** An RGBA8 framebuffer object of BIG x BIG, bound for drawing and reading: its name and its renderbuffer's. */
    private static int[] framebuffer() {
        int[] framebuffer = new int[1], renderbuffer = new int[1];
        glGenFramebuffersEXT(1, framebuffer, 0);
        glGenRenderbuffersEXT(1, renderbuffer, 0);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderbuffer[0]);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, BIG, BIG);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer[0]);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, renderbuffer[0]);
        check(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT, "a complete 1024x1024 framebuffer");
        glViewport(0, 0, BIG, BIG);
        return new int[] {framebuffer[0], renderbuffer[0]};
    }

    /**
     * Every variant moves the bytes it is timed on: the source uploaded comes back from the
     * texture, and drawn into the framebuffer it reads back through the product and the C side.
     */
    private static void checkRoundTrip(byte[] source, byte[] target) {
        Runnable[] uploads = {
            () -> glTexSubImage2Dub(GL_TEXTURE_2D, 0, 0, 0, BIG, BIG, GL_RGBA, GL_UNSIGNED_BYTE, source, 0),
            () -> ImageFloors.cTexSubImage(BIG, BIG, source, 1),
            () -> ImageFloors.texSubImagePinned(BIG, BIG, source)};
        for (Runnable upload : uploads) {
            glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, BIG, BIG, 0, GL_RGBA, GL_UNSIGNED_BYTE, null, 0);
            upload.run();
            Arrays.fill(target, (byte) 0);
            glGetTexImageub(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, target, 0);
            check(Arrays.equals(source, target), "an upload coming back from the texture");
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, BIG, 0, BIG, -1, 1);
        glRasterPos2i(0, 0);
        glDrawPixelsub(BIG, BIG, GL_RGBA, GL_UNSIGNED_BYTE, source, 0);
        Runnable[] reads = {
            () -> glReadPixelsub(0, 0, BIG, BIG, GL_RGBA, GL_UNSIGNED_BYTE, target, 0),
            () -> ImageFloors.cReadPixels(BIG, BIG, target, 1),
            () -> ImageFloors.readPixelsPinned(BIG, BIG, target)};
        for (Runnable read : reads) {
            Arrays.fill(target, (byte) 0);
            read.run();
            check(Arrays.equals(source, target), "the framebuffer read back (first difference at byte "
                  + Arrays.mismatch(source, target) + ")");
        }
        checkNoError("the round trips");
    }

    // ---- timing

    /** A Java loop of calls, ended by glFinish, timed from Java. */
    static Timed timed(IntConsumer loop) {
        return Timed.timed(calls -> {
            loop.accept(calls);
            glFinish();
        });
    }

    record Variant(String name, Timed timed) {}

    static final class Row {
        final String title;
        final int calls;
        final List<VariantNs> variants = new ArrayList<>();

        Row(String title, int calls, Variant... variants) {
            this.title = title;
            this.calls = calls;
            for (Variant v : variants) this.variants.add(new VariantNs(v));
        }

        /**
         * Times every variant once: the product and the C loop next to each other, in an order
         * that alternates from round to round, then the others.
         */
        void measure(int round, int n, boolean keep) {
            int count = variants.size();
            for (int k = 0; k < count; k++) {
                int i = k < 2 && count >= 2 ? (k + round) % 2 : k;
                VariantNs v = variants.get(i);
                double ns = v.variant.timed().nanosPerCall(n);
                if (keep) v.ns = append(v.ns, ns);
            }
        }
    }

    static final class VariantNs {
        final Variant variant;
        double[] ns = new double[0];

        VariantNs(Variant variant) {
            this.variant = variant;
        }
    }

    static double[] mbPerSecond(double[] ns, double bytes) {
        double[] mb = new double[ns.length];
        for (int i = 0; i < ns.length; i++) mb[i] = bytes / ns[i] * 1000;
        return mb;
    }

    static double[] ratios(double[] values, double[] to) {
        double[] ratios = new double[values.length];
        for (int i = 0; i < ratios.length; i++) ratios[i] = values[i] / to[i];
        return ratios;
    }

    static double[] differences(double[] values, double[] minus) {
        double[] differences = new double[values.length];
        for (int i = 0; i < differences.length; i++) differences[i] = values[i] - minus[i];
        return differences;
    }

    private ImagesBench() {}
}
