package tavik.test;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tavik.GLConstants.*;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;
import org.junit.jupiter.api.function.Executable;
import tavik.GLCapabilities;
import tavik.GLCommands;
import tavik.GLException;
import tavik.OpenGL;

/**
 * The debug build's checked natives (the JVM runs with -Dtavik.debug=true): a call that GL
 * fails throws GLException naming the call, its arguments and GL's errors; a call with no
 * context current throws before GL is called; the calls between glBegin and glEnd are checked
 * at glEnd. Mesa's llvmpipe raises the errors. The driver's debug output is off but for the
 * test of its messages, so the messages are exactly the library's own.
 */
class CheckedCallsTest {
    static final OpenGL gl = new OpenGL();

    @BeforeAll
    static void context() {
        assertNotEquals(0, gl.initOffscreen(8, 8, 8, 24, 8, 0), "initOffscreen");
        assertTrue(gl.attachPeer(), "attachPeer");
        OpenGL.glDisable(GL_DEBUG_OUTPUT);
    }

    @AfterAll
    static void release() {
        gl.detachPeer();
        gl.release();
    }

    /** A call that GL fails, and the message of its exception. */
    static DynamicTest fails(String expected, Executable call) {
        return DynamicTest.dynamicTest(expected, () -> {
            GLException e = assertThrows(GLException.class, call);
            assertEquals(expected, e.getMessage());
            assertEquals(GL_NO_ERROR, OpenGL.glGetError(), "errors left pending");
        });
    }

    /** Each kind of argument, and GL's errors, as the message writes them. */
    @TestFactory
    Stream<DynamicTest> errorsNameTheCallAndItsArguments() {
        return Stream.of(
                // an enumerant of another group by its name; one of none in hex
                fails("glEnable(GL_TEXTURE_ENV): GL_INVALID_ENUM", () -> OpenGL.glEnable(GL_TEXTURE_ENV)),
                fails("glHint(GL_FOG_HINT, 0x7FFF0001): GL_INVALID_ENUM", () -> OpenGL.glHint(GL_FOG_HINT, 0x7FFF0001)),
                // a value that several enumerants share, by the name of the parameter's group
                fails("glBlendFunc(GL_ONE, 0x7FFF0003): GL_INVALID_ENUM", () -> OpenGL.glBlendFunc(GL_ONE, 0x7FFF0003)),
                // an internal format (a GLint) by its name; an array with its offset
                fails("glTexImage2Dub(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_6_5, byte[64]@3): GL_INVALID_OPERATION",
                      () -> OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_6_5, new byte[64], 3)),
                fails("glUniform4f(2, 0.5, -1.0, 3.25, 8.0): GL_INVALID_OPERATION",
                      () -> OpenGL.glUniform4f(2, 0.5f, -1f, 3.25f, 8f)),
                fails("glUniformMatrix4fv(6, 1, true, float[20]@2): GL_INVALID_OPERATION",
                      () -> OpenGL.glUniformMatrix4fv(6, 1, true, new float[20], 2)),
                // a handle in hex, a bitfield by its bits
                fails("glDeleteSync(0x5EED): GL_INVALID_VALUE", () -> OpenGL.glDeleteSync(0x5EEDL)),
                fails("glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | 0x8): GL_INVALID_VALUE",
                      () -> OpenGL.glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | 0x8)),
                fails("glGetUniformLocation(9, \"lights[2].color\"): GL_INVALID_VALUE",
                      () -> OpenGL.glGetUniformLocation(9, "lights[2].color")),
                // generated natives: pointer-sized scalars in decimal, a kept pointer in hex,
                // a String with its quotes escaped, a one-value query
                fails("glBindBufferRange(GL_UNIFORM_BUFFER, 7777, 0, 48, 96): GL_INVALID_VALUE",
                      () -> OpenGL.glBindBufferRange(GL_UNIFORM_BUFFER, 7777, 0, 48L, 96L)),
                fails("glDrawArraysInstanced(GL_LINES, 2, -5, 3): GL_INVALID_VALUE",
                      () -> OpenGL.glDrawArraysInstanced(GL_LINES, 2, -5, 3)),
                fails("glUniform4iv(3, 1, int[8]@4): GL_INVALID_OPERATION",
                      () -> OpenGL.glUniform4iv(3, 1, new int[8], 4)),
                fails("glVertexAttribPointer(17, 4, GL_FLOAT, false, 24, 0x40): GL_INVALID_VALUE",
                      () -> OpenGL.glVertexAttribPointer(17, 4, GL_FLOAT, false, 24, 0x40L)),
                fails("glObjectLabel(GL_BUFFER, 4242, \"vertex \\\"data\\\"\"): GL_INVALID_VALUE",
                      () -> OpenGL.glObjectLabel(GL_BUFFER, 4242, "vertex \"data\"")),
                // a long String: its first 64 bytes, never half of a character
                fails("glObjectLabel(GL_TEXTURE, 4243, \"" + "x".repeat(63) + "...\"): GL_INVALID_VALUE",
                      () -> OpenGL.glObjectLabel(GL_TEXTURE, 4243, "x".repeat(63) + "\u00e9" + "y".repeat(40))),
                fails("glGetInteger(0x7FFF0002): GL_INVALID_ENUM", () -> OpenGL.glGetInteger(0x7FFF0002)));
    }

    @Test
    void callsThatSucceedThrowNothing() {
        assertAll(() -> assertNotNull(OpenGL.glGetString(GL_VERSION)),
                  () -> assertNotEquals(0, OpenGL.glGenBuffer()),
                  () -> assertDoesNotThrow(() -> OpenGL.glClearColor(0.25f, 0.5f, 0.75f, 1f)),
                  () -> assertEquals(GL_NO_ERROR, OpenGL.glGetError()));
    }

    /**
     * A command whose entry the driver does not give (llvmpipe has no GL_NV_path_rendering and
     * no GL_NV_fence) throws at once, between glBegin and glEnd too, and writes nothing; the
     * calls after it are checked as before.
     */
    @Test
    void missingEntriesThrow() {
        GLCapabilities caps = GLCapabilities.current();
        assertFalse(caps.glPathStringNV || caps.glGenFencesNV, "the driver has NV_path_rendering or NV_fence");
        byte[] path = {'M', ' ', '0', ' ', '0'};
        GLException outside = assertThrows(GLException.class,
                () -> OpenGL.glPathStringNVub(12, GL_PATH_FORMAT_SVG_NV, 4, path, 1));
        assertEquals("glPathStringNVub: this context has no entry for it", outside.getMessage());
        assertNotEquals(0, OpenGL.glGenBuffer());
        int[] values = {5, 6, 7, 8};
        OpenGL.glBegin(GL_POINTS);
        GLException between = assertThrows(GLException.class, () -> OpenGL.glGenFencesNV(2, values, 1));
        OpenGL.glEnd();
        assertAll(() -> assertEquals("glGenFencesNV: this context has no entry for it", between.getMessage()),
                  () -> assertArrayEquals(new int[] {5, 6, 7, 8}, values),
                  () -> assertDoesNotThrow(() -> OpenGL.glClearColor(0.5f, 0.25f, 0.125f, 1f)),
                  () -> assertEquals(GL_NO_ERROR, OpenGL.glGetError()));
    }

    /** An argument refused before GL sees it keeps its own exception, and leaves no error. */
    @Test
    void refusedArgumentsKeepTheirException() {
        assertThrows(ArrayIndexOutOfBoundsException.class, () -> OpenGL.glUniform4iv(3, 1, new int[7], 4));
        assertThrows(NullPointerException.class, () -> OpenGL.glUniform4fv(3, 1, null, 0));
        assertEquals(GL_NO_ERROR, OpenGL.glGetError());
    }

    /**
     * With no context current, every GL native throws, calls nothing and gives 0, null or
     * false: the hand-written ones, the generated ones and glGetError itself.
     */
    @Test
    void noContextCurrent() throws InterruptedException {
        List<Supplier<Object>> calls = List.of(
                () -> OpenGL.glCreateShader(GL_VERTEX_SHADER),
                () -> OpenGL.glGetString(GL_RENDERER),
                () -> OpenGL.glIsSync(0xABCDEFL),
                () -> OpenGL.glGenBuffer(),
                () -> OpenGL.glGetError(),
                () -> {
                    OpenGL.glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_BGR, GL_FLOAT, new byte[786432], 0);
                    return "returned";
                });
        List<String> messages = new ArrayList<>();
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread unbound = new Thread(() -> {
            for (Supplier<Object> call : calls) {
                try {
                    call.get();
                    messages.add("no exception");
                } catch (GLException e) {
                    messages.add(e.getMessage());
                } catch (Throwable t) {
                    failure.compareAndSet(null, t);
                }
            }
        }, "tavik-unbound");
        unbound.start();
        unbound.join();
        assertNull(failure.get());
        String none = ": no OpenGL context is current on thread \"tavik-unbound\"";
        assertEquals(List.of("glCreateShader(GL_VERTEX_SHADER)" + none,
                             "glGetString(GL_RENDERER)" + none,
                             "glIsSync(0xABCDEF)" + none,
                             "glGenBuffer()" + none,
                             "glGetError()" + none,
                             "glTexImage2Dub(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_BGR, GL_FLOAT, byte[786432]@0)" + none),
                     messages);
        // the calls reached no GL: this thread's context has nothing pending
        assertEquals(GL_NO_ERROR, OpenGL.glGetError());
    }

    /**
     * Every GL native, hand-written or generated, checks for a context before anything else
     * (before its arrays too: all of them get zeros and nulls here) and names itself.
     */
    @Test
    void everyGLNativeChecksForAContext() throws InterruptedException {
        List<Method> natives = new ArrayList<>();
        for (Class<?> type : List.of(OpenGL.class, GLCommands.class))
            for (Method m : type.getDeclaredMethods())
                if (Modifier.isNative(m.getModifiers()) && Modifier.isStatic(m.getModifiers()) && m.getName().startsWith("gl"))
                    natives.add(m);
        List<String> wrong = new ArrayList<>();
        String none = ": no OpenGL context is current on thread \"tavik-sweep\"";
        Thread sweep = new Thread(() -> {
            for (Method m : natives) {
                Object[] arguments = new Object[m.getParameterCount()];
                Class<?>[] types = m.getParameterTypes();
                for (int i = 0; i < types.length; i++) arguments[i] = zero(types[i]);
                try {
                    m.invoke(null, arguments);
                    wrong.add(m.getName() + ": no exception");
                } catch (InvocationTargetException e) {
                    Throwable t = e.getCause();
                    String message = String.valueOf(t.getMessage());
                    if (!(t instanceof GLException) || !message.startsWith(m.getName() + "(") || !message.endsWith(none))
                        wrong.add(m.getName() + ": " + t);
                } catch (IllegalAccessException e) {
                    wrong.add(m.getName() + ": " + e);
                }
            }
        }, "tavik-sweep");
        sweep.start();
        sweep.join();
        assertTrue(natives.size() > 1800, "natives found: " + natives.size());
        assertEquals(List.of(), wrong);
    }

    static Object zero(Class<?> type) {
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        if (type == double.class) return 0d;
        if (type == boolean.class) return false;
        if (type == byte.class) return (byte) 0;
        if (type == short.class) return (short) 0;
        return null;
    }

    /** The message of the GLException a call throws. */
    static String thrown(Executable call) {
        return assertThrows(GLException.class, call).getMessage();
    }

    /**
     * Between glBegin and glEnd nothing is checked (reading the errors would be an error);
     * glEnd reports what the calls since glBegin raised, naming the span, and checking goes on
     * as before after it.
     */
    @Test
    void errorsBetweenBeginAndEndAreReportedAtEnd() {
        OpenGL.glBegin(GL_TRIANGLES);
        OpenGL.glVertex2f(1f, 2f);
        OpenGL.glEnable(GL_BLEND);  // not allowed here: GL_INVALID_OPERATION, seen at glEnd
        OpenGL.glVertex2f(3f, 4f);
        assertEquals("glBegin(GL_TRIANGLES) .. glEnd(): GL_INVALID_OPERATION", thrown(OpenGL::glEnd));

        OpenGL.glBegin(GL_LINES);
        OpenGL.glVertex2f(5f, 6f);
        OpenGL.glVertex2f(7f, 8f);
        assertDoesNotThrow(OpenGL::glEnd);
        assertEquals("glDepthFunc(GL_LINE_LOOP): GL_INVALID_ENUM", thrown(() -> OpenGL.glDepthFunc(GL_LINE_LOOP)));

        assertEquals("glEnd(): GL_INVALID_OPERATION", thrown(OpenGL::glEnd));
        assertEquals(GL_NO_ERROR, OpenGL.glGetError());
    }

    /**
     * A glBegin that GL refuses for its mode throws at once and begins nothing: the next
     * failing call throws at once too, and a glEnd is one without a glBegin. A glBegin inside
     * a span leaves the span as it was: glEnd names the first one's mode.
     */
    @Test
    void aRefusedBeginThrowsAtOnceAndLeavesTheStateAsItWas() {
        assertEquals("glBegin(0x7FF3): GL_INVALID_ENUM", thrown(() -> OpenGL.glBegin(0x7FF3)));
        assertEquals("glStencilFunc(0x7FF4, 3, 95): GL_INVALID_ENUM", thrown(() -> OpenGL.glStencilFunc(0x7FF4, 3, 0x5F)));
        assertEquals("glEnd(): GL_INVALID_OPERATION", thrown(OpenGL::glEnd));

        OpenGL.glBegin(GL_TRIANGLE_FAN);
        OpenGL.glVertex2f(9f, 10f);
        OpenGL.glBegin(GL_QUAD_STRIP);  // inside a span: GL_INVALID_OPERATION, seen at glEnd
        OpenGL.glVertex2f(11f, 12f);
        assertEquals("glBegin(GL_TRIANGLE_FAN) .. glEnd(): GL_INVALID_OPERATION", thrown(OpenGL::glEnd));
        assertEquals("glCullFace(GL_LINE_STRIP): GL_INVALID_ENUM", thrown(() -> OpenGL.glCullFace(GL_LINE_STRIP)));
        assertEquals(GL_NO_ERROR, OpenGL.glGetError());
    }

    /**
     * With the driver's debug output on (the debug build turns it on, synchronous), a message
     * of high severity that GL raises during a call follows GL's errors in the exception; one
     * raised by an earlier call that did not fail is not carried over. The messages of the
     * calls between glBegin and glEnd go with glEnd's exception.
     */
    @Test
    void highSeverityDriverMessagesJoinTheException() {
        OpenGL.glEnable(GL_DEBUG_OUTPUT);
        try {
            assertTrue(OpenGL.glIsEnabled(GL_DEBUG_OUTPUT_SYNCHRONOUS), "synchronous debug output");
            OpenGL.glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 31, GL_DEBUG_SEVERITY_HIGH,
                                        "an earlier call's message");
            GLException e = assertThrows(GLException.class, () -> OpenGL.glEnable(GL_TEXTURE_ENV));
            String prefix = "glEnable(GL_TEXTURE_ENV): GL_INVALID_ENUM; driver: ";
            assertTrue(e.getMessage().startsWith(prefix), e.getMessage());
            String driver = e.getMessage().substring(prefix.length());
            assertTrue(driver.contains("GL_INVALID_ENUM"), driver);
            assertFalse(driver.contains("an earlier call's message"), driver);

            OpenGL.glBegin(GL_TRIANGLES);
            OpenGL.glEnable(GL_BLEND);  // GL_INVALID_OPERATION here, its message raised now
            GLException atEnd = assertThrows(GLException.class, OpenGL::glEnd);
            String spanPrefix = "glBegin(GL_TRIANGLES) .. glEnd(): GL_INVALID_OPERATION; driver: ";
            assertTrue(atEnd.getMessage().startsWith(spanPrefix), atEnd.getMessage());
            String atEndDriver = atEnd.getMessage().substring(spanPrefix.length());
            assertTrue(atEndDriver.contains("GL_INVALID_OPERATION"), atEndDriver);
        } finally {
            OpenGL.glDisable(GL_DEBUG_OUTPUT);
        }
    }
}
