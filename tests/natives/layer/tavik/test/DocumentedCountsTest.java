package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import tavik.GLConstants;
import tavik.OpenGL;

/**
 * The state counts glGetIntegerv's javadoc gives are the ones its array check holds a caller
 * to, both ways: a pname documented with n values (among those of {@link GLConstants})
 * refuses an array of n - 1 and takes one of n, and every pname the check refuses a
 * one-element array for is documented.
 */
class DocumentedCountsTest extends OnLayerContext {
    /** A documented pname: its name, and its count (0: the count GL reports). */
    record Documented(String name, int count) {}

    private static final Map<String, Integer> constants = new LinkedHashMap<>();
    private static List<Documented> documented;

    @BeforeAll
    static void readTheJavadocAndTheConstants() throws Exception {
        for (Field f : GLConstants.class.getFields()) {
            if (f.getType() == int.class && Modifier.isStatic(f.getModifiers()))
                constants.put(f.getName(), f.getInt(null));
        }
        String source = Files.readString(Path.of(System.getProperty("tavik.source.dir"), "java/tavik/OpenGL.java"));
        int method = source.indexOf("public static native void glGetIntegerv(");
        String javadoc = source.substring(source.lastIndexOf("/**", method), method);
        documented = new ArrayList<>();
        Matcher item = Pattern.compile("<li>(\\d+|the count GL reports)([^<]*)").matcher(javadoc);
        Pattern name = Pattern.compile("\\{@code (GL_[A-Z0-9_]+)(\\*?)\\}");
        while (item.find()) {
            int count = item.group(1).startsWith("the") ? 0 : Integer.parseInt(item.group(1));
            if (count == 1) continue;  // every other pname
            List<String> names = new ArrayList<>();
            Matcher m = name.matcher(item.group(2));
            while (m.find()) {
                if (m.group(2).isEmpty()) names.add(m.group(1));
            }
            // "their GL_TRANSPOSE_* forms": the transposed form of each matrix named.
            if (Pattern.compile("\\{@code GL_TRANSPOSE_\\*\\}[\\s*]+forms").matcher(item.group(2)).find())
                for (String n : List.copyOf(names)) names.add(n.replace("GL_", "GL_TRANSPOSE_"));
            // "the count GL reports for GL_NUM_X ...: GL_X": only the lists themselves.
            if (count == 0) names.removeIf(n -> n.startsWith("GL_NUM_"));
            for (String n : names) documented.add(new Documented(n, count));
        }
        assertFalse(documented.isEmpty(), "the javadoc's counts were found");
    }

    private static Executable query(int pname, int length) {
        return () -> OpenGL.glGetIntegerv(pname, new int[length], 0);
    }

    private static int reportedCount(String list) {
        int[] count = new int[1];
        OpenGL.glGetIntegerv(constants.get(list.replace("GL_", "GL_NUM_")), count, 0);
        return count[0];
    }

    @Test
    void aDocumentedCountIsTheCountTheArrayMustHold() {
        List<Executable> checks = new ArrayList<>();
        for (Documented d : documented) {
            Integer pname = constants.get(d.name());
            if (pname == null) continue;  // not among GLConstants: a program cannot name it
            int count = d.count() > 0 ? d.count() : reportedCount(d.name());
            if (count > 0)
                checks.add(() -> assertThrows(ArrayIndexOutOfBoundsException.class, query(pname, count - 1),
                        d.name() + " with " + (count - 1) + " values"));
            checks.add(() -> assertDoesNotThrow(query(pname, count), d.name() + " with " + count + " values"));
        }
        assertAll(checks);
    }

    /**
     * Pnames that Mesa's glGetIntegerv does not survive on a driver without them (llvmpipe
     * calls a device query it does not have): EXT_memory_object_win32's, for
     * glGetUnsignedBytevEXT.
     */
    private static final Set<String> UNASKABLE = Set.of("GL_DEVICE_LUID_EXT", "GL_DEVICE_NODE_MASK_EXT");

    @Test
    void everyPnameThatNeedsMoreThanOneValueIsDocumented() {
        TreeSet<String> documentedValues = new TreeSet<>();
        for (Documented d : documented) {
            Integer pname = constants.get(d.name());
            if (pname != null) documentedValues.add(Integer.toHexString(pname));
        }
        TreeSet<String> undocumented = new TreeSet<>();
        for (Map.Entry<String, Integer> c : constants.entrySet()) {
            try {
                if (UNASKABLE.contains(c.getKey())) continue;
                OpenGL.glGetIntegerv(c.getValue(), new int[1], 0);
            } catch (ArrayIndexOutOfBoundsException refused) {
                if (!documentedValues.contains(Integer.toHexString(c.getValue()))) undocumented.add(c.getKey());
            }
        }
        while (OpenGL.glGetError() != 0) {
            // The queries of constants that are not state leave GL_INVALID_ENUM behind.
        }
        assertEquals(new TreeSet<String>(), undocumented);
    }
}
