package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/** A JVM whose frame is animated ends by itself once the frame is closed. */
class ChildExitTest {
    @Test
    void aJvmRunningAnAnimatorExitsAfterItsFrameCloses() throws Exception {
        String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        ProcessBuilder builder = new ProcessBuilder(java,
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path"),
                AnimatedWindow.class.getName());
        builder.redirectError(ProcessBuilder.Redirect.INHERIT);
        Process child = builder.start();
        try {
            BufferedReader out = new BufferedReader(
                    new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8));
            assertEquals("animating", out.readLine());
            Writer in = new OutputStreamWriter(child.getOutputStream(), StandardCharsets.UTF_8);
            in.write("close\n");
            in.flush();
            assertTrue(child.waitFor(60, TimeUnit.SECONDS),
                    "the JVM is still running a minute after its frame closed");
            assertEquals(0, child.exitValue());
        } finally {
            child.destroyForcibly();
        }
    }
}
