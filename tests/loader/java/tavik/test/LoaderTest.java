package tavik.test;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.FileTime;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.TreeMap;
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
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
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
        env.remove("TAVIK_DEBUG");  // the product library, unless a test asks for the debug build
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
        return cachedUnder(root, "native.properties", LIBRARY);
    }

    /** The same for the library of another description (the debug build's). */
    static Path cachedUnder(Path root, String description, String library) throws IOException {
        Properties info = new Properties();
        try (JarFile jar = new JarFile(DIST_JAR.toFile());
             InputStream in = jar.getInputStream(jar.getEntry(PACKED + description))) {
            info.load(in);
        }
        assertEquals(library, info.getProperty("file"));
        return root.resolve("tavik").resolve(OpenGL.VERSION + "-" + info.getProperty("sha256").substring(0, 16))
            .resolve(library);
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

    /**
     * A jar of the tavik classes (no natives) plus {@code entries}; a library entry without a
     * native.properties beside it gets the description that the build would give it.
     */
    static Path jarOfTheClassesWith(Path jar, Map<String, byte[]> entries) throws Exception {
        Map<String, byte[]> all = new TreeMap<>(entries);
        for (Map.Entry<String, byte[]> e : entries.entrySet()) {
            String name = e.getKey();
            String dir = name.substring(0, name.lastIndexOf('/') + 1);
            if (name.endsWith("native.properties") || entries.containsKey(dir + "native.properties")) continue;
            CRC32 crc = new CRC32();
            crc.update(e.getValue());
            all.put(dir + "native.properties",
                    ("file=" + name.substring(dir.length()) + "\nsize=" + e.getValue().length + "\ncrc32="
                     + crc.getValue() + "\nsha256=" + sha256(e.getValue()) + "\n").getBytes(StandardCharsets.UTF_8));
        }
        try (JarFile classes = new JarFile(CLASSES_JAR.toFile());
             JarOutputStream out = new JarOutputStream(Files.newOutputStream(jar))) {
            for (JarEntry entry : Collections.list(classes.entries())) {
                out.putNextEntry(new JarEntry(entry.getName()));
                try (InputStream in = classes.getInputStream(entry)) {
                    in.transferTo(out);
                }
            }
            for (Map.Entry<String, byte[]> e : all.entrySet()) {
                out.putNextEntry(new JarEntry(e.getKey()));
                out.write(e.getValue());
            }
        }
        return jar;
    }

    static String sha256(byte[] bytes) throws Exception {
        return HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(bytes));
    }

    /** Another version of the same length: every digit of ours changed. */
    static final String OTHER_VERSION = OpenGL.VERSION.chars()
        .map(c -> Character.isDigit(c) ? '0' + (c - '0' + 7) % 10 : c)
        .collect(StringBuilder::new, StringBuilder::appendCodePoint, StringBuilder::append).toString();

    /**
     * The packed library as a build of {@link #OTHER_VERSION} makes it: the same bytes, but for
     * the version string (the one C string that is the version alone).
     */
    static byte[] libraryOfAnotherVersion() throws IOException {
        byte[] library = packedLibrary();
        byte[] ours = OpenGL.VERSION.getBytes(StandardCharsets.US_ASCII);
        byte[] other = OTHER_VERSION.getBytes(StandardCharsets.US_ASCII);
        int found = 0;
        for (int i = 1; i + ours.length < library.length; ++i) {
            if (library[i - 1] == 0 && library[i + ours.length] == 0
                && Arrays.equals(library, i, i + ours.length, ours, 0, ours.length)) {
                System.arraycopy(other, 0, library, i, other.length);
                ++found;
            }
        }
        assertEquals(1, found, "the version string " + OpenGL.VERSION + " in " + LIBRARY);
        return library;
    }

    /** A shared object of the system that is not tavik: zlib's. */
    static Path foreignLibrary() {
        for (String dir : List.of("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64")) {
            Path z = Path.of(dir, "libz.so.1");
            if (Files.isRegularFile(z)) return z;
        }
        assumeTrue(false, "no libz.so.1 on this machine");
        return null;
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

    /**
     * The switch, from the jar alone: the debug build is the one library mapped, and its calls
     * are checked (a failing call throws); without it the product library is the one mapped, and
     * nothing is checked (the failing calls give what GL gives). The property wins over the
     * environment, either way.
     */
    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {
        "no switch                                | -                    | -    | product",
        "-Dtavik.debug=true                       | -Dtavik.debug=true   | -    | debug",
        "-Dtavik.debug=1                          | -Dtavik.debug=1      | -    | debug",
        "TAVIK_DEBUG=1                            | -                    | 1    | debug",
        "TAVIK_DEBUG=TRUE                         | -                    | TRUE | debug",
        "TAVIK_DEBUG=yes                          | -                    | yes  | product",
        "-Dtavik.debug=false over TAVIK_DEBUG=1   | -Dtavik.debug=false  | 1    | product",
        "-Dtavik.debug=true over TAVIK_DEBUG=0    | -Dtavik.debug=true   | 0    | debug",
    })
    void theSwitchLoadsTheDebugBuildFromTheJar(String name, String property, String environment, String build)
        throws Exception {
        Path cache = scratch.resolve("cache");
        boolean debug = build.equals("debug");
        Path expected = debug ? cachedUnder(cache, "native-debug.properties", "libtavik-debug.so")
                              : cachedUnder(cache);
        ProcessBuilder builder = property.equals("-") ? probe(JAVA, cache) : probe(JAVA, cache, property);
        builder.command().add("--checks");
        if (!environment.equals("-")) builder.environment().put("TAVIK_DEBUG", environment);

        Run run = run(builder);
        assertEquals(0, run.status(), run.output());
        assertEquals(List.of("loaded " + expected),
                     run.output().lines().filter(l -> l.startsWith("loaded ")).collect(Collectors.toList()));
        String noContext = line(run, "no context: ");
        String invalidEnum = line(run, "invalid enum: ");
        if (debug) {
            assertTrue(noContext.startsWith("tavik.GLException: glCreateShader(GL_VERTEX_SHADER)"), noContext);
            assertTrue(invalidEnum.startsWith("tavik.GLException: glEnable("), invalidEnum);
        } else {
            assertEquals("glCreateShader 0", noContext);
            assertEquals("glGetError " + OpenGL.GL_INVALID_ENUM, invalidEnum);
        }
    }

    static String line(Run run, String start) {
        return run.output().lines().filter(l -> l.startsWith(start)).map(l -> l.substring(start.length()))
            .findFirst().orElse("(not printed)");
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
        Object damagedFile = Files.getAttribute(cached, "unix:ino");

        // A reader that holds the damaged file meanwhile (another JVM that mapped it) keeps
        // it whole: the new library is a new file renamed over the path, not written into it.
        try (FileChannel held = FileChannel.open(cached, StandardOpenOption.READ)) {
            Run run = run(probe(JAVA, cache));
            assertEquals(0, run.status(), run.output());
            assertEquals(cached.toString(), run.loaded());
            assertArrayEquals(whole, Files.readAllBytes(cached));
            assertNotEquals(damagedFile, Files.getAttribute(cached, "unix:ino"), "the same file, rewritten");
            ByteBuffer seen = ByteBuffer.allocate(damaged.length + 1);
            while (held.read(seen, seen.position()) > 0) {}
            assertArrayEquals(damaged, Arrays.copyOf(seen.array(), seen.position()), "what the reader holds changed");
        }
        assertEquals(List.of(LIBRARY), listing(cached.getParent()), "parts left behind");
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

    /**
     * The debug build by the rules of the product's: a directory named by the property, or on
     * java.library.path, gives its file of the debug build's name (a directory holding only the
     * product's is passed over, or is the one error when the property names it); with none
     * anywhere, the one error names the debug build.
     */
    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {
        "tavik.library.path the directory    | named   | lib      | loads",
        "java.library.path the directory     | path    | lib      | loads",
        "java.library.path the product only  | path    | product  | the jar",
        "tavik.library.path the product only | named   | product  | does not exist",
        "nowhere                             | path    | empty    | no library",
    })
    void theDebugBuildIsFoundByTheSameRules(String name, String how, String holding, String outcome)
        throws Exception {
        Path cache = scratch.resolve("cache");
        Path dir = holding.equals("lib") ? LIB_DIR : Files.createDirectories(scratch.resolve(holding));
        if (holding.equals("product")) Files.copy(LIB_DIR.resolve(LIBRARY), dir.resolve(LIBRARY));
        Path debug = dir.resolve("libtavik-debug.so");
        String classPath = (outcome.equals("the jar") ? DIST_JAR : CLASSES_JAR) + ":" + PROBE;
        List<String> args = new ArrayList<>(List.of("-Dtavik.debug=true", "-cp", classPath));
        args.add(how.equals("named") ? "-Dtavik.library.path=" + dir : "-Djava.library.path=" + dir);
        Run run = run(probe(JAVA, cache, args.toArray(new String[0])));
        String out = run.output();
        switch (outcome) {
            case "loads":
                assertEquals(0, run.status(), out);
                assertEquals(debug.toString(), run.loaded());
                break;
            case "the jar":
                assertEquals(0, run.status(), out);
                assertEquals(cachedUnder(cache, "native-debug.properties", "libtavik-debug.so").toString(),
                             run.loaded());
                break;
            case "does not exist":
                assertNotEquals(0, run.status(), out);
                assertTrue(out.contains("java.lang.UnsatisfiedLinkError: tavik: tavik.library.path gives " + debug
                                        + ", which does not exist"), out);
                break;
            default:
                assertNotEquals(0, run.status(), out);
                assertTrue(out.contains("java.lang.UnsatisfiedLinkError: tavik: no native library loads for "
                                        + "linux-x86_64 (the debug build, libtavik-debug.so)"), out);
                assertTrue(out.contains("java.library.path " + dir + ": holds no libtavik-debug.so"), out);
                assertTrue(out.contains("the jar: it holds no debug library for linux-x86_64"), out);
        }
    }

    @Test
    void withNoLibraryAnywhereOneErrorNamesThePlatformAndEveryPlaceTried() throws Exception {
        Run run = run(probe(JAVA, scratch.resolve("cache"), "-cp", CLASSES_JAR + ":" + PROBE,
                            "-Djava.library.path=" + scratch));
        assertNotEquals(0, run.status());
        String out = run.output();
        assertTrue(out.contains("java.lang.UnsatisfiedLinkError: tavik: no native library loads for linux-x86_64"), out);
        assertTrue(out.contains("java.library.path " + scratch + ": holds no " + LIBRARY), out);
        assertTrue(out.contains("the jar: it holds no library for linux-x86_64"), out);
    }

    @Test
    void aJarWhoseDescriptionIsDamagedGivesTheSameOneError() throws Exception {
        Path jar = jarOfTheClassesWith(scratch.resolve("damaged.jar"), Map.of(
            PACKED + "native.properties",
            "file=libtavik.so\nsize=many\ncrc32=7\nsha256=0123456789abcdef0123\n".getBytes(StandardCharsets.UTF_8)));
        Run run = run(probe(JAVA, scratch.resolve("cache"), "-cp", jar + ":" + PROBE,
                            "-Djava.library.path=" + scratch));
        assertNotEquals(0, run.status());
        assertTrue(run.output().contains("java.lang.UnsatisfiedLinkError: tavik: no native library loads for linux-x86_64"), run.output());
        assertTrue(run.output().contains("the jar: /" + PACKED + "native.properties: java.lang.NumberFormatException"), run.output());
    }

    /**
     * A library that is not this version of tavik is never taken, and where the user named it
     * or java.library.path offers it, no other is tried: one error names where it came from,
     * the file and why.
     */
    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {
        "tavik.library.path: libz", "tavik.library.path: a text file", "tavik.library.path: a DLL",
        "tavik.library.path: the aarch64 library",
        "tavik.library.path: a missing path", "tavik.library.path: a directory without the library",
        "tavik.library.path: tavik of another version",
        "java.library.path: tavik of another version", "java.library.path: libz as " + LIBRARY,
        "the jar: tavik of another version"})
    void aLibraryThatIsNotThisVersionOfTavikIsRefused(String fixture) throws Exception {
        Path cache = scratch.resolve("cache");
        Path libraryPath = Files.createDirectories(scratch.resolve("library-path"));
        String classPath = DIST_JAR + ":" + PROBE;
        Path named = null;   // the value of tavik.library.path
        Path file;           // the file refused
        String why;
        String notTavik = "is not tavik: it loads, but has no native tavik.NativeLibrary.nativeVersion";
        String otherVersion = "is tavik " + OTHER_VERSION + ", but these classes are tavik " + OpenGL.VERSION;
        switch (fixture) {
            case "tavik.library.path: libz":
                named = file = foreignLibrary();
                why = notTavik;
                break;
            case "tavik.library.path: a text file":
                named = file = Files.writeString(scratch.resolve(LIBRARY), "not a library\n");
                why = "does not load: file too short";
                break;
            case "tavik.library.path: a DLL":
                assumeTrue(PLATFORMS.contains("windows-x86_64"), "the jar holds no DLL");
                named = file = packedLibrary("windows-x86_64/tavik.dll", scratch.resolve("tavik.dll"));
                why = "does not load: invalid ELF header";
                break;
            case "tavik.library.path: the aarch64 library":
                assumeTrue(PLATFORMS.contains("linux-aarch64"), "the jar holds no aarch64 library");
                named = file = packedLibrary("linux-aarch64/" + LIBRARY, scratch.resolve(LIBRARY));
                why = "does not load: cannot open shared object file: No such file or directory"
                      + " (Possible cause: can't load AARCH64 .so on a AMD 64 platform)";
                break;
            case "tavik.library.path: a missing path":
                named = file = scratch.resolve("missing").resolve(LIBRARY);
                why = "does not exist";
                break;
            case "tavik.library.path: a directory without the library":
                named = Files.createDirectories(scratch.resolve("empty"));
                file = named.resolve(LIBRARY);
                why = "does not exist";
                break;
            case "tavik.library.path: tavik of another version":
                named = file = Files.write(scratch.resolve(LIBRARY), libraryOfAnotherVersion());
                why = otherVersion;
                break;
            case "java.library.path: tavik of another version":
                file = Files.write(libraryPath.resolve(LIBRARY), libraryOfAnotherVersion());
                why = otherVersion;
                break;
            case "java.library.path: libz as " + LIBRARY:
                file = Files.copy(foreignLibrary(), libraryPath.resolve(LIBRARY));
                why = notTavik;
                break;
            default: {  // the jar's own library, extracted into the cache
                byte[] other = libraryOfAnotherVersion();
                classPath = jarOfTheClassesWith(scratch.resolve("other.jar"), Map.of(PACKED + LIBRARY, other))
                            + ":" + PROBE;
                file = cache.resolve("tavik").resolve(OpenGL.VERSION + "-" + sha256(other).substring(0, 16))
                    .resolve(LIBRARY);
                why = otherVersion;
            }
        }
        List<String> args = new ArrayList<>(List.of("-cp", classPath, "-Djava.library.path=" + libraryPath));
        if (named != null) args.add("-Dtavik.library.path=" + named);
        Run run = run(probe(JAVA, cache, args.toArray(new String[0])));

        assertNotEquals(0, run.status(), run.output());
        String error = run.output().lines().filter(l -> l.startsWith("java.lang.UnsatisfiedLinkError"))
            .findFirst().orElse("(no UnsatisfiedLinkError)");
        String origin = fixture.substring(0, fixture.indexOf(':'));
        assertTrue(error.startsWith("java.lang.UnsatisfiedLinkError: tavik: " + origin + " gives " + file + ", which " + why),
                   error);
        if (!fixture.startsWith("the jar")) {
            assertTrue(Files.notExists(cache.resolve("tavik")), "the jar was tried:\n" + run.output());
        }
    }

    /** Copies the jar's library of {@code entry} (under tavik/natives/) to {@code file}. */
    static Path packedLibrary(String entry, Path file) throws IOException {
        try (JarFile jar = new JarFile(DIST_JAR.toFile());
             InputStream in = jar.getInputStream(jar.getEntry("tavik/natives/" + entry))) {
            Files.copy(in, file);
        }
        return file;
    }

    /**
     * Without an absolute per-user cache directory (no home: user.home is "?"), the library
     * goes into a private temporary directory, never under the working directory.
     */
    @ParameterizedTest(name = "XDG_CACHE_HOME {0}")
    @ValueSource(strings = {"unset", "relative"})
    void withoutAHomeTheLibraryGoesToAPrivateTemporaryDirectory(String xdg) throws Exception {
        Path cwd = Files.createDirectories(scratch.resolve("working-directory"));
        Path tmp = Files.createDirectories(scratch.resolve("tmp"));
        ProcessBuilder builder = probe(JAVA, scratch.resolve("unused"), "-Duser.home=?",
                                       "-Djava.io.tmpdir=" + tmp).directory(cwd.toFile());
        if (xdg.equals("unset")) builder.environment().remove("XDG_CACHE_HOME");
        else builder.environment().put("XDG_CACHE_HOME", "relative-cache");
        // Mesa would put its shader cache under a relative XDG_CACHE_HOME itself.
        builder.environment().put("MESA_SHADER_CACHE_DISABLE", "true");

        Run run = run(builder);
        assertEquals(0, run.status(), run.output());
        Path loaded = Path.of(run.loaded());
        assertEquals(tmp, loaded.getParent().getParent(), run.loaded());
        assertEquals(LIBRARY, loaded.getFileName().toString());
        assertEquals(List.of(), listing(cwd), "written under the working directory");
        assertEquals(List.of(), listing(tmp), "the temporary copy outlived the run");
    }

    /**
     * A program run with the jar on the class path or on the module path (as the module
     * {@code tavik}), with the native access the README says to grant or none.
     *
     * @param suggested what the JDK's warning asks for, or null where nothing may be printed
     */
    record Access(String name, boolean secondJdk, boolean modulePath, String grant, String suggested) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Access> nativeAccess() {
        return Stream.of(
                new Access("build JDK, class path, ALL-UNNAMED", false, false, "ALL-UNNAMED", null),
                new Access("build JDK, module path, tavik", false, true, "tavik", null),
                new Access("build JDK, module path, no grant", false, true, null, null),
                new Access("second JDK, class path, ALL-UNNAMED", true, false, "ALL-UNNAMED", null),
                new Access("second JDK, module path, tavik", true, true, "tavik", null),
                new Access("second JDK, class path, no grant", true, false, null, "ALL-UNNAMED"),
                new Access("second JDK, module path, no grant", true, true, null, "tavik"));
    }

    /**
     * Granted native access, the library prints nothing of its own on either JDK; without it a
     * JDK that restricts System.load prints its one warning, which names the grant to pass.
     */
    @ParameterizedTest(name = "{0}")
    @MethodSource("nativeAccess")
    void nativeAccessGrantedByTheModuleNameLeavesNothingPrinted(Access access) throws Exception {
        String java = JAVA;
        if (access.secondJdk()) {
            assumeTrue(!SECOND_JAVA.isEmpty() && Files.isExecutable(Path.of(SECOND_JAVA)),
                       "no second JDK on this machine (looked for Temurin 25)");
            java = SECOND_JAVA;
        }
        List<String> args = new ArrayList<>();
        if (access.grant() != null) args.add("--enable-native-access=" + access.grant());
        if (access.modulePath()) args.addAll(List.of("-p", DIST_JAR.toString(), "--add-modules", "tavik"));
        args.addAll(List.of("-cp", access.modulePath() ? PROBE.toString() : DIST_JAR + ":" + PROBE));
        Path cache = scratch.resolve("cache");
        Run run = run(probe(java, cache, args.toArray(String[]::new)));
        assertEquals(0, run.status(), run.output());
        assertEquals(cachedUnder(cache).toString(), run.loaded());
        List<String> printed = run.output().lines()
                .filter(l -> !l.startsWith("pixel ") && !l.startsWith("loaded ") && !l.isEmpty()).toList();
        List<String> expected = List.of();
        if (access.suggested() != null) {
            String module = access.modulePath() ? "in module tavik" : "in an unnamed module";
            expected = List.of(
                    "WARNING: A restricted method in java.lang.System has been called",
                    "WARNING: java.lang.System::load has been called by tavik.NativeLibrary " + module + " (file:"
                            + DIST_JAR.toAbsolutePath() + ")",
                    "WARNING: Use --enable-native-access=" + access.suggested()
                            + " to avoid a warning for callers in this module",
                    "WARNING: Restricted methods will be blocked in a future release unless native access is enabled");
        }
        assertEquals(expected, printed);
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
            assertEquals("tavik", main.getValue("Automatic-Module-Name"));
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
