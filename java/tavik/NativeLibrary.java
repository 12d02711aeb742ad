package tavik;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Properties;
import java.util.regex.Pattern;
import java.util.zip.CRC32;

/**
 * Finds and loads the native half of the binding, once, from the first of these places that
 * has it:
 * <ol>
 *   <li>the file (or the directory holding the file) named by the system property
 *       {@value #PATH_PROPERTY}, when it is set and not empty;
 *   <li>the first directory of {@code java.library.path} that holds the library's file
 *       ({@code libtavik.so}, {@code tavik.dll});
 *   <li>the jar: the library for this OS and architecture, under
 *       {@code tavik/natives/<os>-<arch>/}, extracted into the per-user cache directory
 *       ({@code $XDG_CACHE_HOME} or {@code ~/.cache} on Linux, {@code %LOCALAPPDATA%} on
 *       Windows) under {@code tavik/<version>-<content hash>/}, and reused from there while it
 *       is intact. Only an absolute path is taken for the cache: a relative
 *       {@code XDG_CACHE_HOME} or {@code %LOCALAPPDATA%} is passed over for the one under the
 *       home directory. Where there is none (a user without a home directory, whose
 *       {@code user.home} is {@code ?}) or it cannot be written, the library is extracted into
 *       a new private directory under {@code java.io.tmpdir} for this run.
 * </ol>
 *
 * <p>A library is taken only when it is tavik of these classes' version: once it is loaded, its
 * native {@link #nativeVersion} must answer {@link Build#VERSION}. When the property is set, or
 * {@code java.library.path} holds the library's file, and that library does not exist, does
 * not load, is not tavik (it lacks the native) or is tavik of another version, loading fails
 * with one {@link UnsatisfiedLinkError} naming the property (or {@code java.library.path}), the
 * file and why, and no other place is tried. An error rather than the jar's library with a
 * warning, because a library once loaded stays in the JVM, and the JVM binds each native to the
 * first library of the class loader that has its symbol, in an order of their paths' hashes
 * rather than of loading: a stale libtavik left loaded could take calls meant for a library
 * loaded after it. The jar's library is held to the same check (failing it, the jar's classes
 * and library come from different builds). When no place has a library, one
 * {@link UnsatisfiedLinkError} names the platform and every place tried.
 *
 * <p>With the system property {@value #DEBUG_PROPERTY} {@code true} (or {@code 1}), or, while
 * that property is not set, the environment variable {@value #DEBUG_ENVIRONMENT} {@code 1} (or
 * {@code true}), the debug build of the library is loaded instead, by the same rules from the
 * same places: {@code libtavik-debug.so}, {@code tavik-debug.dll}, described in the jar by
 * {@code native-debug.properties}. It has the same natives, each GL call checked.
 */
final class NativeLibrary {
    /** The system property naming the library file, or a directory holding it. */
    static final String PATH_PROPERTY = "tavik.library.path";
    /** The system property that asks for the debug build: {@code true} or {@code 1}. */
    static final String DEBUG_PROPERTY = "tavik.debug";
    /** The environment variable that asks for it where the property is not set: the same. */
    static final String DEBUG_ENVIRONMENT = "TAVIK_DEBUG";

    /** Whether the debug build is the one loaded (or to be loaded). */
    static final boolean DEBUG = debugAsked();

    /** The library's name, as System.mapLibraryName takes it. */
    private static final String NAME = DEBUG ? "tavik-debug" : "tavik";
    /** The directory of the per-user cache, for both builds. */
    private static final String CACHE = "tavik";
    /** The jar's description of its library for a platform. */
    private static final String DESCRIPTION = DEBUG ? "native-debug.properties" : "native.properties";
    private static final String JAR_ORIGIN = "the jar";

    private NativeLibrary() {}

    /**
     * The version the library was built as (natives/version.cpp), asked of whatever library the
     * JVM binds the native to. Its name and signature are the same in every version of tavik.
     */
    private static native String nativeVersion();

    /**
     * Whether the property, or where it is not set (or empty) the environment, asks for the
     * debug build: {@code true} or {@code 1}, in any case; any other value does not.
     */
    static boolean debugAsked() {
        String asked = System.getProperty(DEBUG_PROPERTY);
        if (asked == null || asked.isEmpty()) asked = System.getenv(DEBUG_ENVIRONMENT);
        if (asked == null) return false;
        asked = asked.trim();
        return asked.equals("1") || asked.equalsIgnoreCase("true");
    }

    static void load() {
        String named = System.getProperty(PATH_PROPERTY);
        if (named != null && !named.isEmpty()) {
            String remedy = "; correct " + PATH_PROPERTY + ", or remove it to use the jar's library";
            Path file;
            try {
                file = Path.of(named);
            } catch (InvalidPathException e) {
                throw new UnsatisfiedLinkError("tavik: " + PATH_PROPERTY + " gives " + named
                                               + ", which is not a path: " + e.getMessage() + remedy);
            }
            if (Files.isDirectory(file)) file = file.resolve(System.mapLibraryName(NAME));
            take(file, PATH_PROPERTY, remedy);
            return;
        }
        List<String> tried = new ArrayList<>();
        Path onPath = onLibraryPath(tried);
        if (onPath != null) {
            take(onPath, "java.library.path", "; remove it from java.library.path to use the jar's library");
            return;
        }
        String platform = platform();
        if (loadFromJar(platform, tried)) return;
        throw new UnsatisfiedLinkError("tavik: no native library loads for " + platform
                                       + (DEBUG ? " (the debug build, " + System.mapLibraryName(NAME) + ")" : "")
                                       + "; tried:\n  " + String.join("\n  ", tried));
    }

    /** {@code <os>-<arch>}, as the jar's resource directories are named. */
    static String platform() {
        String os = System.getProperty("os.name", "").toLowerCase(Locale.ROOT);
        if (os.startsWith("windows")) os = "windows";
        else if (os.startsWith("linux")) os = "linux";
        else if (os.startsWith("mac")) os = "macos";
        else os = os.replaceAll("[^a-z0-9]", "");
        String arch = System.getProperty("os.arch", "").toLowerCase(Locale.ROOT);
        switch (arch) {
            case "amd64": case "x86_64": case "x86-64": arch = "x86_64"; break;
            case "x86": case "i386": case "i486": case "i586": case "i686": arch = "x86"; break;
            case "arm64": arch = "aarch64"; break;
            default: arch = arch.replaceAll("[^a-z0-9_]", "");
        }
        return os + "-" + arch;
    }

    /** Loads {@code file} and holds it to the handshake; throws the one error when it fails. */
    private static void take(Path file, String origin, String remedy) {
        file = file.toAbsolutePath();
        String failed = loadFile(file);
        if (failed != null) throw refused(origin, file, failed, remedy);
        holdToHandshake(file, origin, remedy);
    }

    /** Throws the one error when the library just loaded from {@code file} fails the handshake. */
    private static void holdToHandshake(Path file, String origin, String remedy) {
        String failed = handshake();
        if (failed != null) throw refused(origin, file, failed, remedy);
    }

    private static UnsatisfiedLinkError refused(String origin, Path file, String why, String remedy) {
        return new UnsatisfiedLinkError("tavik: " + origin + " gives " + file + ", which " + why + remedy);
    }

    /** Loads {@code file}; null once it is loaded, else why it is not. */
    private static String loadFile(Path file) {
        if (!Files.exists(file)) return "does not exist";
        if (!Files.isRegularFile(file)) return "is not a file";
        String absolute = file.toAbsolutePath().toString();
        try {
            System.load(absolute);
            return null;
        } catch (UnsatisfiedLinkError e) {
            String message = String.valueOf(e.getMessage());
            while (message.startsWith(absolute + ": ")) message = message.substring(absolute.length() + 2);
            return "does not load: " + message;
        }
    }

    /** Null when the library just loaded is tavik of the classes' version, else why it is not. */
    private static String handshake() {
        String version;
        try {
            version = nativeVersion();
        } catch (UnsatisfiedLinkError e) {
            return "is not tavik: it loads, but has no native tavik.NativeLibrary.nativeVersion";
        }
        if (Build.VERSION.equals(version)) return null;
        return "is tavik " + version + ", but these classes are tavik " + Build.VERSION;
    }

    /**
     * The library's file in the first directory of {@code java.library.path} that holds one
     * (entries parsed as the JDK parses them: an empty one is the working directory, quotes
     * are dropped on Windows), or null, noted in {@code tried}.
     */
    private static Path onLibraryPath(List<String> tried) {
        String path = System.getProperty("java.library.path", "");
        String file = System.mapLibraryName(NAME);
        boolean windows = System.getProperty("os.name", "").toLowerCase(Locale.ROOT).startsWith("windows");
        for (String dir : path.split(Pattern.quote(File.pathSeparator), -1)) {
            if (windows) dir = dir.replace("\"", "");
            try {
                Path candidate = Path.of(dir.isEmpty() ? "." : dir, file);
                if (Files.exists(candidate)) return candidate;
            } catch (InvalidPathException e) {
                // an entry that is no path holds nothing
            }
        }
        tried.add("java.library.path " + path + ": holds no " + file);
        return null;
    }

    /** What the jar says of its library for one platform. */
    private static final class Packed {
        final String resource;
        final String file;
        final long size;
        final long crc;
        final String hash;

        Packed(String dir, Properties info) {
            file = info.getProperty("file", "");
            resource = dir + file;
            size = Long.parseLong(info.getProperty("size", "-1"));
            crc = Long.parseLong(info.getProperty("crc32", "-1"));
            hash = info.getProperty("sha256", "");
        }

        /** Whether {@code bytes} are the packed library. */
        boolean matches(byte[] bytes) {
            if (bytes.length != size) return false;
            CRC32 sum = new CRC32();
            sum.update(bytes);
            return sum.getValue() == crc;
        }

        /** Whether {@code path} holds the packed library. */
        boolean intact(Path path) {
            try {
                return Files.size(path) == size && matches(Files.readAllBytes(path));
            } catch (IOException e) {
                return false;
            }
        }
    }

    private static boolean loadFromJar(String platform, List<String> tried) {
        String dir = "/tavik/natives/" + platform + "/";
        Packed packed;
        try (InputStream in = NativeLibrary.class.getResourceAsStream(dir + DESCRIPTION)) {
            if (in == null) {
                tried.add("the jar: it holds no " + (DEBUG ? "debug " : "") + "library for " + platform);
                return false;
            }
            Properties info = new Properties();
            info.load(in);
            packed = new Packed(dir, info);
        } catch (IOException | IllegalArgumentException e) {  // a number that is none too
            tried.add("the jar: " + dir + DESCRIPTION + ": " + e);
            return false;
        }
        if (packed.file.isEmpty() || packed.file.contains("/") || packed.file.contains("\\")
            || packed.hash.length() < 16) {
            tried.add("the jar: " + dir + DESCRIPTION + " does not describe a library");
            return false;
        }
        byte[] bytes = null;
        Path root = userCache();
        if (root == null) {
            tried.add("the cache: no per-user cache directory with an absolute path (user.home "
                      + System.getProperty("user.home") + ")");
        } else {
            Path cache = root.resolve(CACHE).resolve(Build.VERSION + "-" + packed.hash.substring(0, 16));
            Path cached = cache.resolve(packed.file);
            try {
                if (!packed.intact(cached)) {
                    bytes = read(packed);
                    Files.createDirectories(cache);
                    place(bytes, cached, packed);
                }
                String failed = loadFile(cached);
                if (failed == null) {
                    holdToHandshake(cached, JAR_ORIGIN, "");
                    return true;
                }
                tried.add("the cache " + cached + ": " + failed);
            } catch (IOException e) {
                tried.add("the cache " + cache + ": " + e);
            }
        }
        // The cache cannot be used: a directory of this run's own.
        try {
            if (bytes == null) bytes = read(packed);
            Path own = Files.createTempDirectory(CACHE + "-" + Build.VERSION + "-");
            Path file = own.resolve(packed.file);
            Files.write(file, bytes);
            own.toFile().deleteOnExit();
            file.toFile().deleteOnExit();
            String failed = loadFile(file);
            if (failed == null) {
                holdToHandshake(file, JAR_ORIGIN, "");
                return true;
            }
            tried.add("the temporary directory " + own + ": " + failed);
            return false;
        } catch (IOException e) {
            tried.add("the temporary directory " + System.getProperty("java.io.tmpdir") + ": " + e);
            return false;
        }
    }

    /** The packed library's bytes, checked against what the jar says of them. */
    private static byte[] read(Packed packed) throws IOException {
        try (InputStream in = NativeLibrary.class.getResourceAsStream(packed.resource)) {
            if (in == null) throw new IOException("the jar lacks " + packed.resource);
            byte[] bytes = in.readAllBytes();
            if (!packed.matches(bytes)) throw new IOException(packed.resource + " is damaged");
            return bytes;
        }
    }

    /**
     * Puts the library at {@code target} so that nobody ever sees a part of it: written to a
     * file of its own beside the target, then renamed over it. When another process has put
     * it there meanwhile and the rename is refused (Windows refuses to replace a library in
     * use), what is there is taken if it is intact.
     */
    private static void place(byte[] bytes, Path target, Packed packed) throws IOException {
        Path part = Files.createTempFile(target.getParent(), packed.file + "-", ".part");
        try {
            Files.write(part, bytes);
            if (packed.intact(target)) return;  // another process was quicker
            try {
                Files.move(part, target, StandardCopyOption.ATOMIC_MOVE,
                           StandardCopyOption.REPLACE_EXISTING);
            } catch (IOException e) {
                if (!packed.intact(target)) throw e;
            }
        } finally {
            Files.deleteIfExists(part);
        }
    }

    /**
     * The per-user cache directory of this OS, or null where it would not be an absolute path
     * (a relative XDG_CACHE_HOME or LOCALAPPDATA is passed over, as is a home that is none,
     * such as the "?" of a user without one).
     */
    private static Path userCache() {
        String home = System.getProperty("user.home", "");
        String os = System.getProperty("os.name", "").toLowerCase(Locale.ROOT);
        Path found;
        if (os.startsWith("windows")) {
            found = absolute(System.getenv("LOCALAPPDATA"));
            if (found == null) found = absolute(home, "AppData", "Local");
        } else if (os.startsWith("mac")) {
            found = absolute(home, "Library", "Caches");
        } else {
            found = absolute(System.getenv("XDG_CACHE_HOME"));
            if (found == null) found = absolute(home, ".cache");
        }
        return found;
    }

    /** The path of {@code first} and {@code more} when it is an absolute path, else null. */
    private static Path absolute(String first, String... more) {
        if (first == null || first.isEmpty()) return null;
        try {
            Path path = Path.of(first, more);
            return path.isAbsolute() ? path : null;
        } catch (InvalidPathException e) {
            return null;
        }
    }
}
