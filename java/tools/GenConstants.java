import java.io.IOException;
import java.io.PrintWriter;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Writes tavik/GLConstants.java from the system GL headers: every 32-bit GL_ enumerant of
 * gl.h, and those of glext.h that belong to the GL versions and extensions whose functions
 * the binding offers.
 *
 * Usage: java GenConstants.java gl.h glext.h out/tavik/GLConstants.java
 */
public final class GenConstants {
    /** glext.h sections whose enumerants the binding's functions take (the sync enumerants are in 3.2). */
    static final Set<String> GLEXT_SECTIONS = Set.of(
        "GL_VERSION_1_2", "GL_VERSION_1_3", "GL_VERSION_1_4", "GL_VERSION_1_5", "GL_VERSION_2_0",
        "GL_ARB_multitexture", "GL_ARB_multisample", "GL_ARB_texture_compression",
        "GL_ARB_vertex_buffer_object", "GL_ARB_pixel_buffer_object",
        "GL_ARB_vertex_program", "GL_ARB_fragment_program",
        "GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
        "GL_ARB_shading_language_100", "GL_ARB_draw_buffers", "GL_VERSION_3_2",
        "GL_EXT_framebuffer_object", "GL_EXT_framebuffer_blit", "GL_EXT_framebuffer_multisample",
        "GL_EXT_packed_depth_stencil", "GL_EXT_texture3D", "GL_EXT_texture_compression_s3tc",
        "GL_EXT_blend_color", "GL_EXT_blend_func_separate");

    static final Pattern GUARD = Pattern.compile("^#ifndef\\s+(GL_\\w+)\\s*$");
    static final Pattern END = Pattern.compile("^#endif\\s*/\\*\\s*(GL_\\w+)\\s*\\*/");
    static final Pattern DEFINE =
        Pattern.compile("^#define\\s+(GL_\\w+)\\s+(0x[0-9A-Fa-f]+|\\d+)([uU]?[lL]{0,2})\\s*(/\\*.*)?$");

    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            throw new IllegalArgumentException("usage: GenConstants gl.h glext.h GLConstants.java");
        }
        Map<String, Long> constants = new LinkedHashMap<>();
        collect(Path.of(args[0]), null, constants);
        collect(Path.of(args[1]), GLEXT_SECTIONS, constants);
        write(Path.of(args[2]), constants);
    }

    /** Reads the enumerants of a header; with sections, only those inside the named guards. */
    static void collect(Path header, Set<String> sections, Map<String, Long> into) throws IOException {
        List<String> lines = Files.readAllLines(header);
        Set<String> guards = new java.util.HashSet<>();
        for (String line : lines) {
            Matcher m = GUARD.matcher(line.trim());
            if (m.matches()) guards.add(m.group(1));
        }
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
            if (!d.matches() || guards.contains(d.group(1))) continue;
            if (sections != null && (section == null || !sections.contains(section))) continue;
            String digits = d.group(2);
            long value = digits.startsWith("0x") ? Long.parseUnsignedLong(digits.substring(2), 16)
                                                 : Long.parseLong(digits);
            if (Long.compareUnsigned(value, 0xFFFFFFFFL) > 0) continue;   // no int form
            Long earlier = into.putIfAbsent(d.group(1), value);
            if (earlier != null && earlier != value) {
                throw new IllegalStateException(d.group(1) + " has two values in " + header);
            }
        }
    }

    static void write(Path out, Map<String, Long> constants) throws IOException {
        Files.createDirectories(out.getParent());
        try (PrintWriter w = new PrintWriter(Files.newBufferedWriter(out))) {
            w.println("package tavik;");
            w.println();
            w.println("/** The OpenGL enumerants that the functions of {@link OpenGL} take,");
            w.println(" * generated from the system GL headers at build time. */");
            w.println("public interface GLConstants {");
            for (Map.Entry<String, Long> c : constants.entrySet()) {
                w.printf("    int %s = 0x%X;%n", c.getKey(), c.getValue());
            }
            w.println("}");
        }
    }
}
