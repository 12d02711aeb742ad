package tavik.test;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.FileTime;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.concurrent.TimeUnit;
import java.util.jar.Attributes;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import java.util.jar.JarOutputStream;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import java.util.zip.CRC32;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestInfo;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import tavik.OpenGL;

/**
 * The released jar as a user meets it: programs run with nothing but the jar on the class
 * path, each in a JVM of its own, and the library is found, extracted and cached as the loader
 * promises.
 */
class LoaderTest {
    static final Path DIST_JAR = Path.of(System.getProperty("tavik.test.distJar"));
    static final Path CLASSES_JAR = Path.of(System.getProperty("tavik.test.classesJar"));
    static final Path PROBE = Path.of(System.getProperty("tavik.test.probeClasses"));
    static final Path LIB_DIR = Path.of(System.getProperty("tavik.test.libDir"));
    static final Path WORK = Path.of(System.getProperty("tavik.test.work"));
    static final String SECOND_JAVA = System.getProperty("tavik.test.secondJava", "");
    static final String PLATFORMS = System.getProperty("tavik.test.platforms");
    static final String JAVA = Path.of(System.getProperty("java.home"), "bin", "java").toString();
    static final String LIBRARY = "libtavik.so";
    static final String PACKED = "tavik/natives/linux-x86_64/";

    Path scratch;

    @BeforeEach
    void freshScratch(TestInfo test) throws IOException {
        scratch = WORK.resolve(test.getDisplayName().replaceAll("[^A-Za-z0-9]", "_"));
        deleteTree(scratch);
        Files.createDirectories(scratch);
    }

    /** A run of the probe: its exit status and everything it printed. */
    record Run(int status, String output) {
        String loaded() {
            return output.lines().filter(l -> l.startsWith("loaded ")).map(l -> l.substring(7))
                .findFirst().orElse("(not printed)");
        }
    }

    ProcessBuilder probe(String java, Path cache, String... jvmArgs) {
        List<String> command = new ArrayList<>(List.of(java, "-Dsun.awt.noerasebackground=true"));
        command.addAll(Arrays.asList(jvmArgs));
        if (Arrays.stream(jvmArgs).noneMatch(a -> a.equals("-cp"))) {
            command.addAll(List.of("-cp", DIST_JAR + ":" + PROBE));
        }
        command.addAll(List.of("tavik.test.StartupProbe", "--where"));
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        Map<String, String> env = builder.environment();
        env.put("XDG_CACHE_HOME", cache.toString());
        env.remove("LD_LIBRARY_PATH");
        return builder;
    }

    /** Waits for a probe, for a minute at most: a JVM that does not exit is a failure too. */
    static Run finish(Process process) throws Exception {
        ByteArrayOutputStream output = new ByteArrayOutputStream();
        Thread reader = new Thread(() -> {
            try (InputStream in = process.getInputStream()) {
                in.transferTo(output);
            } catch (IOException e) {
                // the process is gone
            }
        });
        reader.start();
        boolean exited = process.waitFor(60, TimeUnit.SECONDS);
        if (!exited) process.destroyForcibly().waitFor();
        reader.join();
        String text = output.toString(StandardCharsets.UTF_8);
        assertTrue(exited, "the probe did not exit:\n" + text);
        return new Run(process.exitValue(), text);
    }

    Run run(ProcessBuilder builder) throws Exception {
        Run run = finish(builder.start());
        System.out.println(run.output());
        return run;
    }

    static byte[] packedLibrary() throws IOException {
        try (JarFile jar = new JarFile(DIST_JAR.toFile());
             InputStream in = jar.getInputStream(jar.getEntry(PACKED + LIBRARY))) {
            return in.readAllBytes();
        }
    }

    /** Where the loader keeps the library under a cache root: version and content hash. */
    static Path cachedUnder(Path root) throws IOException {
        Properties info = new Properties();
        try (JarFile jar = new JarFile(DIST_JAR.toFile());
             InputStream in = jar.getInputStream(jar.getEntry(PACKED + "native.properties"))) {
            info.load(in);
        }
        return root.resolve("tavik").resolve(OpenGL.VERSION + "-" + info.getProperty("sha256").substring(0, 16))
            .resolve(LIBRARY);
    }

    static List<String> listing(Path dir) throws IOException {
        try (Stream<Path> files = Files.list(dir)) {
            return files.map(p -> p.getFileName().toString()).sorted().collect(Collectors.toList());
        }
    }

    static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) return;
        try (Stream<Path> all = Files.walk(root)) {
            for (Path p : all.sorted((a, b) -> b.compareTo(a)).collect(Collectors.toList())) {
                p.toFile().setWritable(true);
                Files.delete(p);
            }
        }
    }

    @Test
    void theJarAloneRendersThenTheCachedLibraryIsReused() throws Exception {
        Path cache = scratch.resolve("cache");
        Path cached = cachedUnder(cache);

        Run first = run(probe(JAVA, cache));
        assertEquals(0, first.status(), first.output());
        assertEquals(cached.toString(), first.loaded());
        assertArrayEquals(packedLibrary(), Files.readAllBytes(cached));

        FileTime written = FileTime.fromMillis(1_000_000_000_000L);
        Files.setLastModifiedTime(cached, written);
        Run second = run(probe(JAVA, cache));
        assertEquals(0, second.status(), second.output());
        assertEquals(cached.toString(), second.loaded());
        assertEquals(written, Files.getLastModifiedTime(cached), "the cached file was written again");
        assertEquals(List.of(LIBRARY), listing(cached.getParent()));
    }

    @Test
    void twoJvmsExtractingAtOnceBothLoadOneWholeFile() throws Exception {
        Path cache = scratch.resolve("cache");
        List<Process> processes = new ArrayList<>();
        for (int i = 0; i < 3; ++i) processes.add(probe(JAVA, cache).start());
        for (Process p : processes) {
            Run run = finish(p);
            assertEquals(0, run.status(), run.output());
            assertEquals(cachedUnder(cache).toString(), run.loaded());
        }
        assertEquals(List.of(LIBRARY), listing(cachedUnder(cache).getParent()), "parts left behind");
        assertArrayEquals(packedLibrary(), Files.readAllBytes(cachedUnder(cache)));
    }

    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"empty", "truncated", "one byte changed", "one byte longer"})
    void aDamagedCachedLibraryIsReplaced(String damage) throws Exception {
        Path cache = scratch.resolve("cache");
        Path cached = cachedUnder(cache);
        byte[] whole = packedLibrary();
        byte[] damaged;
        switch (damage) {
            case "empty": damaged = new byte[0]; break;
            case "truncated": damaged = Arrays.copyOf(whole, whole.length / 2); break;
            case "one byte changed":
                damaged = whole.clone();
                damaged[whole.length / 3] ^= 0x5A;
                break;
            default: damaged = Arrays.copyOf(whole, whole.length + 1);
        }
        Files.createDirectories(cached.getParent());
        Files.write(cached, damaged);

        Run run = run(probe(JAVA, cache));
        assertEquals(0, run.status(), run.output());
        assertEquals(cached.toString(), run.loaded());
        assertArrayEquals(whole, Files.readAllBytes(cached));
    }

    @Test
    void anUnusableCacheFallsBackToAPrivateTemporaryDirectory() throws Exception {
        Path blocker = scratch.resolve("a-file");
        Files.writeString(blocker, "not a directory");
        Path tmp = Files.createDirectories(scratch.resolve("tmp"));

        Run run = run(probe(JAVA, blocker.resolve("cache"), "-Djava.io.tmpdir=" + tmp));
        assertEquals(0, run.status(), run.output());
        Path loaded = Path.of(run.loaded());
        assertEquals(tmp, loaded.getParent().getParent(), run.loaded());
        assertTrue(loaded.getParent().getFileName().toString().startsWith("tavik-" + OpenGL.VERSION + "-"));
        assertEquals(LIBRARY, loaded.getFileName().toString());
        assertEquals(List.of(), listing(tmp), "the temporary copy outlived the run");
    }

    @Test
    void thePropertyNamesTheLibraryFileOrItsDirectory() throws Exception {
        Path cache = scratch.resolve("cache");
        Path library = LIB_DIR.resolve(LIBRARY);
        for (Path named : List.of(library, LIB_DIR)) {
            Run run = run(probe(JAVA, cache, "-cp", CLASSES_JAR + ":" + PROBE,
                                "-Djava.library.path=" + scratch, "-Dtavik.library.path=" + named));
            assertEquals(0, run.status(), run.output());
            assertEquals(library.toString(), run.loaded());
        }
        assertTrue(Files.notExists(cache.resolve("tavik")), "extracted although the property names the library");
    }

    @Test
    void withNoLibraryAnywhereOneErrorNamesThePlatformAndEveryPlaceTried() throws Exception {
        Path missing = scratch.resolve("missing").resolve(LIBRARY);
        Run run = run(probe(JAVA, scratch.resolve("cache"), "-cp", CLASSES_JAR + ":" + PROBE,
                            "-Djava.library.path=" + scratch, "-Dtavik.library.path=" + missing));
        assertNotEquals(0, run.status());
        String out = run.output();
        assertTrue(out.contains("java.lang.UnsatisfiedLinkError: tavik: no native library loads for linux-x86_64"), out);
        assertTrue(out.contains("tavik.library.path " + missing + ": no such file"), out);
        assertTrue(out.contains("java.library.path " + scratch + ": "), out);
        assertTrue(out.contains("the jar: it holds no library for linux-x86_64"), out);
    }

    @Test
    void aJarWhoseDescriptionIsDamagedGivesTheSameOneError() throws Exception {
        Path jar = scratch.resolve("damaged.jar");
        try (JarFile classes = new JarFile(CLASSES_JAR.toFile());
             JarOutputStream out = new JarOutputStream(Files.newOutputStream(jar))) {
            for (JarEntry entry : Collections.list(classes.entries())) {
                out.putNextEntry(new JarEntry(entry.getName()));
                try (InputStream in = classes.getInputStream(entry)) {
                    in.transferTo(out);
                }
            }
            out.putNextEntry(new JarEntry(PACKED + "native.properties"));
            out.write("file=libtavik.so\nsize=many\ncrc32=7\nsha256=0123456789abcdef0123\n"
                      .getBytes(StandardCharsets.UTF_8));
        }
        Run run = run(probe(JAVA, scratch.resolve("cache"), "-cp", jar + ":" + PROBE,
                            "-Djava.library.path=" + scratch));
        assertNotEquals(0, run.status());
        assertTrue(run.output().contains("java.lang.UnsatisfiedLinkError: tavik: no native library loads for linux-x86_64"), run.output());
        assertTrue(run.output().contains("the jar: /" + PACKED + "native.properties: java.lang.NumberFormatException"), run.output());
    }

    @Test
    void theJarAloneRendersUnderASecondJdk() throws Exception {
        assumeTrue(!SECOND_JAVA.isEmpty() && Files.isExecutable(Path.of(SECOND_JAVA)),
                   "no second JDK on this machine (looked for Temurin 25)");
        Path cache = scratch.resolve("cache");
        Run run = run(probe(SECOND_JAVA, cache));
        assertEquals(0, run.status(), run.output());
        assertEquals(cachedUnder(cache).toString(), run.loaded());
    }

    @Test
    void theManifestCarriesTheVersionAndEveryPackedLibraryMatchesItsDescription() throws Exception {
        try (JarFile jar = new JarFile(DIST_JAR.toFile())) {
            Attributes main = jar.getManifest().getMainAttributes();
            assertEquals("tavik", main.getValue("Implementation-Title"));
            assertEquals(OpenGL.VERSION, main.getValue("Implementation-Version"));
            assertEquals("ALL-UNNAMED", main.getValue("Enable-Native-Access"));
            assertTrue(OpenGL.VERSION.matches("\\d+\\.\\d+\\.\\d+"), OpenGL.VERSION);

            for (String platform : PLATFORMS.split(",")) {
                String dir = "tavik/natives/" + platform + "/";
                Properties info = new Properties();
                try (InputStream in = jar.getInputStream(jar.getEntry(dir + "native.properties"))) {
                    info.load(in);
                }
                byte[] library;
                try (InputStream in = jar.getInputStream(jar.getEntry(dir + info.getProperty("file")))) {
                    library = in.readAllBytes();
                }
                CRC32 crc = new CRC32();
                crc.update(library);
                assertEquals(info.getProperty("size"), String.valueOf(library.length), platform);
                assertEquals(info.getProperty("crc32"), String.valueOf(crc.getValue()), platform);
                assertEquals(64, info.getProperty("sha256").length(), platform);
            }
        }
    }
}
