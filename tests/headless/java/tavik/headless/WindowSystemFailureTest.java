package tavik.headless;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * How the window system is chosen, and each way it fails: every row runs FailureCase in a JVM
 * of its own with DISPLAY and tavik.platform as the row says. A failure gives 0 from
 * initOffscreen, no window system, the reason from windowSystemFailure (and, in the debug
 * build, in the log of the failing initOffscreen), nothing left in the layer, and no hang.
 */
class WindowSystemFailureTest {
    /** A display no server has here: its socket is checked to be missing. */
    private static final String GONE = ":1987";

    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {
        // row                        | DISPLAY | tavik.platform | seams                                 | system | reason, its start (null: it works)
        "no EGL library               | -       | -              | egl-library=libEGL-missing.so.1       | -      | no X display (DISPLAY is not set); EGL: libEGL-missing.so.1 does not load",
        "EGL with neither platform    | -       | egl            | hide=EGL_MESA_platform_surfaceless hide=EGL_EXT_platform_device | - | EGL: neither the surfaceless platform (EGL_MESA_platform_surfaceless) nor the device platform (EGL_EXT_platform_device) is offered",
        "the device platform alone    | -       | -              | hide=EGL_MESA_platform_surfaceless    | egl    | null",
        "x11 forced, no display       | -       | x11            | -                                     | -      | x11 is asked for, but no X display (DISPLAY is not set)",
        "x11 forced, the server gone  | " + GONE + " | x11       | -                                     | -      | x11 is asked for, but the X display \"" + GONE + "\" cannot be opened",
        "the server gone, EGL instead | " + GONE + " | -         | -                                     | egl    | null",
        "EGL forced past a display    | " + GONE + " | egl       | -                                     | egl    | null",
        "a window system of no name   | -       | wayland        | -                                     | -      | the window system \"wayland\" asked for is none of x11 and egl",
    })
    void rowRuns(String row, String display, String platform, String seams, String system, String reason)
            throws Exception {
        assertFalse(Files.exists(Path.of("/tmp/.X11-unix/X" + GONE.substring(1))), GONE + " is not to be had");
        boolean debug = seams.equals("-");   // the debug build has no seams: it runs the rest
        List<String> command = new ArrayList<>(List.of(
                Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-Xcheck:jni",
                "-Djava.awt.headless=true",
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path")));
        if (!platform.equals("-")) command.add("-Dtavik.platform=" + platform);
        if (debug) command.add("-Dtavik.debug=true");
        command.add(FailureCase.class.getName());
        command.addAll(Arrays.asList(seams.split(" ")));
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().remove("DISPLAY");
        builder.environment().remove("TAVIK_PLATFORM");
        if (!display.equals("-")) builder.environment().put("DISPLAY", display);
        File err = File.createTempFile("failure-case", ".err");
        err.deleteOnExit();
        builder.redirectError(err);
        Process process = builder.start();
        String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(process.waitFor(60, TimeUnit.SECONDS), "no hang");
        String log = Files.readString(err.toPath());
        assertEquals(0, process.exitValue(), out + log);

        Map<String, String> said = new HashMap<>();
        for (String line : out.split("\n"))
            if (line.contains("=")) said.put(line.substring(0, line.indexOf('=')), line.substring(line.indexOf('=') + 1));
        boolean works = reason.equals("null");
        assertEquals(String.valueOf(works), said.get("dc"), out + log);
        assertEquals(works ? system : "null", said.get("system"));
        if (works) assertEquals("null", said.get("failure"));
        else assertTrue(said.get("failure").startsWith(reason), said.get("failure"));
        if (works) assertEquals("ffff8000", said.get("pixel"), "the clear colour read back");
        if (!debug) assertEquals("0", said.get("live"), "nothing left in the layer");
        if (debug && !works)
            assertTrue(log.contains("initOffscreen: no hidden window is made: " + reason), log);
        if (debug && works) assertTrue(log.contains("the window system: EGL on the surfaceless platform"), log);
    }
}
