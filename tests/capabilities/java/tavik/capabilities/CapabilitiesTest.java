package tavik.capabilities;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Predicate;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import tavik.GLCapabilities;
import tavik.GLCapabilityFlags;
import tavik.OpenGL;

/**
 * The capabilities of a context on llvmpipe against what GL itself answers, asked through the
 * plain query natives: the version, profile and flags, every extension flag against the
 * driver's list in both directions, every command flag against the entries found, and one
 * object per context. The run says which version the driver gives (-Dtavik.test.version, set
 * with Mesa's overrides where it is not the default) and, optionally, an extension the
 * override takes away (-Dtavik.test.absent).
 */
class CapabilitiesTest {
    static final OpenGL gl = new OpenGL();
    static GLCapabilities caps;
    static Registry registry;

    @BeforeAll
    static void context() throws Exception {
        registry = new Registry();
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0), "initOffscreen");
        assertTrue(gl.attachPeer(), "attachPeer");
        caps = GLCapabilities.current();
    }

    @AfterAll
    static void release() {
        gl.detachPeer();
        gl.release();
    }

    /** The flags of one kind, by reflection: name and value. */
    static List<Field> flags(Predicate<String> kind) {
        List<Field> found = new ArrayList<>();
        for (Field f : GLCapabilityFlags.class.getDeclaredFields()) {
            int m = f.getModifiers();
            if (Modifier.isPublic(m) && Modifier.isFinal(m) && !Modifier.isStatic(m) && f.getType() == boolean.class
                    && kind.test(f.getName()))
                found.add(f);
        }
        return found;
    }

    static Set<String> names(List<Field> fields) {
        Set<String> names = new TreeSet<>();
        for (Field f : fields) names.add(f.getName());
        return names;
    }

    static boolean isVersion(String name) {
        return name.startsWith("GL_VERSION_");
    }

    static boolean isExtension(String name) {
        return name.startsWith("GL_") && !isVersion(name);
    }

    static boolean isCommand(String name) {
        return name.startsWith("gl");
    }

    /** The extensions the driver lists, asked as a program asks. */
    static Set<String> listedByGL() {
        Set<String> listed = new HashSet<>();
        if (OpenGL.glGetString(GL_VERSION).charAt(0) >= '3') {
            int count = OpenGL.glGetInteger(GL_NUM_EXTENSIONS);
            for (int i = 0; i < count; i++) listed.add(OpenGL.glGetStringi(GL_EXTENSIONS, i));
        } else {
            listed.addAll(Arrays.asList(OpenGL.glGetString(GL_EXTENSIONS).trim().split(" +")));
        }
        return listed;
    }

    @Test
    void versionProfileAndFlagsAreGLs() {
        String[] leading = OpenGL.glGetString(GL_VERSION).split("[. ]");
        int major = Integer.parseInt(leading[0]);
        int minor = Integer.parseInt(leading[1]);
        boolean three = major >= 3;
        boolean profiles = major > 3 || (major == 3 && minor >= 2);
        assertAll(
                () -> assertEquals(System.getProperty("tavik.test.version"), caps.majorVersion() + "." + caps.minorVersion()),
                () -> assertEquals(major, caps.majorVersion()),
                () -> assertEquals(minor, caps.minorVersion()),
                () -> assertEquals(three ? OpenGL.glGetInteger(GL_CONTEXT_FLAGS) : 0, caps.contextFlags()),
                () -> assertEquals(profiles ? OpenGL.glGetInteger(GL_CONTEXT_PROFILE_MASK) : 0, caps.profileMask()),
                // a context made as init makes it has the compatibility profile
                () -> assertFalse(caps.isCoreProfile()),
                () -> assertTrue(caps.isCompatibilityProfile()),
                () -> assertFalse(caps.isForwardCompatible()),
                () -> assertFalse(caps.isDebugContext()),
                () -> assertTrue(caps.atLeast(major, minor)),
                () -> assertFalse(caps.atLeast(major, minor + 1)),
                () -> assertFalse(caps.atLeast(major + 1, 0)),
                () -> assertTrue(caps.atLeast(major - 1, 9)),
                () -> assertEquals("OpenGL " + major + "." + minor + " compatibility profile, flags 0x"
                        + Integer.toHexString(caps.contextFlags()) + ", " + listedByGL().size() + " extensions",
                        caps.toString()),
                () -> assertEquals(GL_NO_ERROR, OpenGL.glGetError(), "left by the reads"));
    }

    /** One flag per version of the registry, true exactly up to the context's version. */
    @Test
    void versionFlagsFollowTheVersion() throws IllegalAccessException {
        List<String> wrong = new ArrayList<>();
        Set<String> expected = new TreeSet<>();
        for (String[] version : registry.versions) {
            expected.add(version[0]);
            String[] number = version[1].split("\\.");
            boolean reached = caps.atLeast(Integer.parseInt(number[0]), Integer.parseInt(number[1]));
            Field f = flags(version[0]::equals).stream().findFirst().orElse(null);
            if (f == null || f.getBoolean(caps) != reached) wrong.add(version[0] + " should be " + reached);
        }
        assertEquals(expected, names(flags(CapabilitiesTest::isVersion)));
        assertEquals(List.of(), wrong);
    }

    @Test
    void extensionFlagsAreTheDriversList() throws IllegalAccessException {
        Set<String> listed = listedByGL();
        List<Field> fields = flags(CapabilitiesTest::isExtension);
        List<String> wrong = new ArrayList<>();
        for (Field f : fields)
            if (f.getBoolean(caps) != listed.contains(f.getName())) wrong.add(f.getName() + " is " + f.getBoolean(caps));
        Set<String> listedWithoutFlag = new TreeSet<>(listed);
        listedWithoutFlag.retainAll(registry.extensions);
        listedWithoutFlag.removeAll(names(fields));
        String absent = System.getProperty("tavik.test.absent", "");
        assertAll(
                () -> assertEquals(new TreeSet<>(registry.extensions), names(fields), "one flag per desktop extension"),
                () -> assertEquals(List.of(), wrong),
                () -> assertEquals(Set.of(), listedWithoutFlag),
                () -> assertEquals(listed, caps.extensions()),
                () -> assertTrue(listed.stream().allMatch(caps::hasExtension)),
                () -> assertFalse(caps.hasExtension("GL_TAVIK_no_such_extension")),
                () -> assertFalse(caps.hasExtension(absent), absent),
                () -> assertThrows(UnsupportedOperationException.class, () -> caps.extensions().add("GL_TAVIK_added")),
                // the named fields are what programs read
                () -> assertEquals(listed.contains("GL_ARB_vertex_buffer_object"), caps.GL_ARB_vertex_buffer_object),
                () -> assertEquals(listed.contains("GL_KHR_debug"), caps.GL_KHR_debug));
    }

    @Test
    void commandFlagsAreTheEntriesFound() throws IllegalAccessException {
        List<Field> fields = flags(CapabilitiesTest::isCommand);
        List<String> wrong = new ArrayList<>();
        for (Field f : fields)
            if (f.getBoolean(caps) != caps.hasCommand(f.getName())) wrong.add(f.getName() + " is " + f.getBoolean(caps));
        Set<String> laterWithoutFlag = new TreeSet<>(registry.laterCommands);
        laterWithoutFlag.removeAll(names(fields));
        assertAll(
                () -> assertEquals(List.of(), wrong),
                () -> assertEquals(Set.of(), laterWithoutFlag, "every command past OpenGL 1.1 has a flag"),
                // on llvmpipe an entry is there exactly when the version or extension that
                // brings it is: buffer objects of the extension and of OpenGL 1.5; a core name
                // also where an extension gives the command it aliases (instancing before 3.1,
                // SPIR-V without 4.6)
                () -> assertEquals(caps.GL_ARB_vertex_buffer_object, caps.glGenBuffersARB, "glGenBuffersARB"),
                () -> assertEquals(caps.GL_VERSION_1_5, caps.glBindBuffer, "glBindBuffer"),
                () -> assertTrue(caps.glBindBuffer, "glBindBuffer"),
                () -> assertEquals(caps.GL_ARB_draw_instanced, caps.glDrawArraysInstancedARB, "glDrawArraysInstancedARB"),
                () -> assertEquals(caps.GL_VERSION_3_1 || caps.GL_ARB_draw_instanced || caps.GL_EXT_draw_instanced,
                        caps.glDrawArraysInstanced, "glDrawArraysInstanced"),
                () -> assertFalse(caps.GL_VERSION_4_6, "llvmpipe has no OpenGL 4.6"),
                () -> assertEquals(caps.GL_ARB_gl_spirv, caps.glSpecializeShader, "glSpecializeShader"),
                () -> assertFalse(caps.hasCommand("glClear"), "called directly, not an entry"),
                () -> assertFalse(caps.hasCommand("glTavikNoSuchCommand")));
    }

    /**
     * One object per context: the same on every call, another for another context, none for a
     * released one; only with a context of the library's current.
     */
    @Test
    void oneObjectPerContext() throws InterruptedException {
        assertSame(caps, GLCapabilities.current());
        OpenGL second = new OpenGL();
        assertNotEquals(0, second.initOffscreen(5, 6, 5, 16, 0, 0));
        try {
            assertTrue(second.attachPeer());
            GLCapabilities secondCaps = GLCapabilities.current();
            assertNotSame(caps, secondCaps);
            assertSame(secondCaps, GLCapabilities.current());
            assertEquals(caps.extensions(), secondCaps.extensions());
            second.release();
            IllegalStateException none = assertThrows(IllegalStateException.class, GLCapabilities::current);
            assertEquals("no OpenGL context that tavik made is current on this thread", none.getMessage());
            // made again: a new context and a new object
            assertNotEquals(0, second.initOffscreen(8, 8, 8, 0, 0, 0));
            assertTrue(second.attachPeer());
            assertNotSame(secondCaps, GLCapabilities.current());
        } finally {
            second.release();
            assertTrue(gl.attachPeer());
        }
        assertSame(caps, GLCapabilities.current());

        AtomicReference<Throwable> elsewhere = new AtomicReference<>();
        Thread unbound = new Thread(() -> {
            try {
                GLCapabilities.current();
            } catch (Throwable t) {
                elsewhere.set(t);
            }
        });
        unbound.start();
        unbound.join();
        assertTrue(elsewhere.get() instanceof IllegalStateException, String.valueOf(elsewhere.get()));
    }
}
