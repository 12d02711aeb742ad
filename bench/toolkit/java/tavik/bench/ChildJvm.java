package tavik.bench;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * A program the bench measures in a JVM of its own: the same java executable, on the same
 * DISPLAY, its standard error passed through, one line of its standard output the result.
 */
final class ChildJvm {
    private ChildJvm() {}

    /**
     * Runs {@code main} with the class path, the JVM options and the arguments, and waits for it.
     *
     * @param environment variables to set in the child's environment (over the bench's)
     * @param prefix the start of the result's line
     * @return the result's line without the prefix
     * @throws IllegalStateException naming {@code what} when the child does not end within
     *     {@code timeoutSeconds}, exits with another status than 0, or prints no such line
     */
    static String run(String what, String classPath, List<String> options, Map<String, String> environment,
            String main, List<String> args, String prefix, double timeoutSeconds)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        command.addAll(options);
        command.add("-cp");
        command.add(classPath);
        command.add(main);
        command.addAll(args);
        Path out = Files.createTempFile("tavik-bench-child", ".out");
        try {
            ProcessBuilder builder = new ProcessBuilder(command).redirectOutput(out.toFile())
                    .redirectError(ProcessBuilder.Redirect.INHERIT);
            builder.environment().putAll(environment);
            Process child = builder.start();
            if (!child.waitFor(Math.round(timeoutSeconds * 1000), TimeUnit.MILLISECONDS)) {
                child.destroyForcibly().waitFor();
                throw new IllegalStateException(what + " did not end within " + timeoutSeconds + " s");
            }
            List<String> lines = Files.readAllLines(out, StandardCharsets.UTF_8);
            if (child.exitValue() != 0) {
                throw new IllegalStateException(what + " exited with " + child.exitValue() + " (its output: " + lines + ")");
            }
            for (String line : lines) {
                if (line.startsWith(prefix)) return line.substring(prefix.length());
            }
            throw new IllegalStateException(what + " printed no line starting with \"" + prefix + "\": " + lines);
        } finally {
            Files.deleteIfExists(out);
        }
    }

    /**
     * The value of {@code key=value} in a result's line, up to the next space.
     *
     * @throws IllegalStateException naming {@code what} when the line has no such key
     */
    static String field(String what, String line, String key) {
        Matcher m = Pattern.compile("(?:^|\\s)" + Pattern.quote(key) + "=(\\S+)").matcher(line);
        if (!m.find()) throw new IllegalStateException(what + " printed no " + key + " in \"" + line + "\"");
        return m.group(1);
    }

    /** {@link #field} as a number. */
    static double number(String what, String line, String key) {
        String value = field(what, line, key);
        try {
            return Double.parseDouble(value);
        } catch (NumberFormatException e) {
            throw new IllegalStateException(what + " printed " + key + "=" + value + ", not a number", e);
        }
    }
}
