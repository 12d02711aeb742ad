import java.io.IOException;
import java.io.PrintWriter;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Writes tavik/GLConstants.java from the system GL headers: every GL_ enumerant (an int, or a
 * long for the 64-bit ones) of gl.h and glext.h: those of every GL version and every extension
 * of desktop GL, whose functions the binding offers. The defines that only mark a version or an extension as present
 * (GL_VERSION_1_1, GL_ARB_multitexture, defined to 1) are left out: they name no enumerant.
 * Each constant gets a doc comment with its value and the header section it comes from.
 *
 * Usage: java GenConstants.java gl.h glext.h out/tavik/GLConstants.java
 */
public final class GenConstants {
    static final Pattern GUARD = Pattern.compile("^#ifndef\\s+(GL_\\w+)\\s*$");
    static final Pattern END = Pattern.compile("^#endif\\s*/\\*\\s*(GL_\\w+)\\s*\\*/");
    static final Pattern DEFINE =
        Pattern.compile("^#define\\s+(GL_\\w+)\\s+(0x[0-9A-Fa-f]+|\\d+)([uU]?[lL]{0,2})\\s*(/\\*.*)?$");

    /** A core version's feature macro: GL_VERSION_1_1 and the like. */
    static final Pattern VERSION_NAME = Pattern.compile("GL_VERSION_\\d+_\\d+");
    /**
     * An extension's feature macro: a vendor prefix and the extension's name, which has lower
     * case letters (GL_ARB_imaging), where every enumerant is upper case.
     */
    static final Pattern EXTENSION_NAME = Pattern.compile("GL_[A-Z0-9]+_\\w*[a-z]\\w*");

    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            throw new IllegalArgumentException("usage: GenConstants gl.h glext.h GLConstants.java");
        }
        List<String> gl = Files.readAllLines(Path.of(args[0]));
        List<String> glext = Files.readAllLines(Path.of(args[1]));
        Set<String> features = new HashSet<>();
        sectionNames(gl, features);
        sectionNames(glext, features);
        Map<String, Constant> constants = new LinkedHashMap<>();
        collect(gl, "gl.h", null, features, constants);
        collect(glext, "glext.h", null, features, constants);
        write(Path.of(args[2]), constants);
    }

    /** An enumerant, its value and where it was found. */
    record Constant(long value, String header, String section) {}

    /** Adds the names of the header's sections: its guards and the names its #endif lines close. */
    static void sectionNames(List<String> lines, Set<String> into) {
        for (String raw : lines) {
            String line = raw.trim();
            Matcher g = GUARD.matcher(line);
            if (g.matches()) into.add(g.group(1));
            Matcher e = END.matcher(line);
            if (e.find()) into.add(e.group(1));
        }
    }

    /**
     * Whether a define marks a version or an extension as present rather than naming an
     * enumerant: the name of a section of either header, or a version or extension name
     * defined to 1 (gl.h defines GL_VERSION_1_1 and GL_ARB_imaging so, outside any section).
     */
    static boolean isFeatureMacro(String name, long value, Set<String> sectionNames) {
        if (sectionNames.contains(name)) return true;
        return value == 1
            && (VERSION_NAME.matcher(name).matches() || EXTENSION_NAME.matcher(name).matches());
    }

    /** Reads the enumerants of a header; with sections, only those inside the named guards. */
    static void collect(List<String> lines, String header, Set<String> sections,
                        Set<String> features, Map<String, Constant> into) {
        String section = null;
        for (String raw : lines) {
            String line = raw.trim();
            Matcher g = GUARD.matcher(line);
            if (g.matches()) {
                section = g.group(1);
                continue;
            }
            Matcher e = END.matcher(line);
            if (e.find() && e.group(1).equals(section)) {
                section = null;
                continue;
            }
            Matcher d = DEFINE.matcher(line);
            if (!d.matches()) continue;
            if (sections != null && (section == null || !sections.contains(section))) continue;
            String name = d.group(1);
            String digits = d.group(2);
            long value = digits.startsWith("0x") ? Long.parseUnsignedLong(digits.substring(2), 16)
                                                 : Long.parseLong(digits);
            if (isFeatureMacro(name, value, features)) continue;
            Constant earlier = into.putIfAbsent(name, new Constant(value, header, section));
            if (earlier != null && earlier.value() != value) {
                throw new IllegalStateException(name + " has two values in " + header);
            }
        }
    }

    static void write(Path out, Map<String, Constant> constants) throws IOException {
        Files.createDirectories(out.getParent());
        try (PrintWriter w = new PrintWriter(Files.newBufferedWriter(out))) {
            w.println("package tavik;");
            w.println();
            w.println("/**");
            w.println(" * The OpenGL enumerants that the functions of {@link OpenGL} take, with the values of the");
            w.println(" * system GL headers this binding was built with ({@code gl.h} and {@code glext.h}: every");
            w.println(" * version and every extension of desktop OpenGL).");
            w.println(" * {@link OpenGL} implements this interface, so its callers can use the names unqualified.");
            w.println(" *");
            w.println(" * <p>Generated at build time; each constant says its value and where it is defined.");
            w.println(" */");
            w.println("public interface GLConstants {");
            for (Map.Entry<String, Constant> c : constants.entrySet()) {
                Constant constant = c.getValue();
                String origin = constant.section() == null
                    ? "{@code " + constant.header() + "}"
                    : "{@code " + constant.section() + "} of {@code " + constant.header() + "}";
                w.printf("    /** {@code 0x%X}, from %s. */%n", constant.value(), origin);
                if (Long.compareUnsigned(constant.value(), 0xFFFFFFFFL) > 0) {
                    w.printf("    long %s = 0x%XL;%n", c.getKey(), constant.value());   // a 64-bit value: GL_TIMEOUT_IGNORED
                } else {
                    w.printf("    int %s = 0x%X;%n", c.getKey(), constant.value());
                }
            }
            w.println("}");
        }
    }
}
