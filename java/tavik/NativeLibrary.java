package tavik;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Properties;
import java.util.zip.CRC32;

/**
 * Finds and loads the native half of the binding, once, from the first of these places that
 * has it:
 * <ol>
 *   <li>the file (or the directory holding the file) named by the system property
 *       {@value #PATH_PROPERTY};
 *   <li>{@code java.library.path}, as {@link System#loadLibrary} searches it;
 *   <li>the jar: the library for this OS and architecture, under
 *       {@code tavik/natives/<os>-<arch>/}, extracted into the per-user cache directory
 *       ({@code $XDG_CACHE_HOME} or {@code ~/.cache} on Linux, {@code %LOCALAPPDATA%} on
 *       Windows) under {@code tavik/<version>-<content hash>/}, and reused from there while it
 *       is intact. Where that directory cannot be written, the library is extracted into a
 *       new private directory under {@code java.io.tmpdir} for this run.
 * </ol>
 * When none of them gives a library that loads, {@link UnsatisfiedLinkError} names the
 * platform and every place tried.
 */
final class NativeLibrary {
    /** The system property naming the library file, or a directory holding it. */
    static final String PATH_PROPERTY = "tavik.library.path";

    private static final String NAME = "tavik";

    private NativeLibrary() {}

    static void load() {
        List<String> tried = new ArrayList<>();
        String named = System.getProperty(PATH_PROPERTY);
        if (named != null && !named.isEmpty()) {
            Path file = Path.of(named);
            if (Files.isDirectory(file)) file = file.resolve(System.mapLibraryName(NAME));
            if (loadFile(file, PATH_PROPERTY + " " + file, tried)) return;
        }
        try {
            System.loadLibrary(NAME);
            return;
        } catch (UnsatisfiedLinkError e) {
            tried.add("java.library.path " + System.getProperty("java.library.path") + ": "
                      + e.getMessage());
        }
        String platform = platform();
        if (loadFromJar(platform, tried)) return;
        throw new UnsatisfiedLinkError("tavik: no native library loads for " + platform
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

    private static boolean loadFile(Path file, String place, List<String> tried) {
        if (!Files.isRegularFile(file)) {
            tried.add(place + ": no such file");
            return false;
        }
        try {
            System.load(file.toAbsolutePath().toString());
            return true;
        } catch (UnsatisfiedLinkError e) {
            tried.add(place + ": " + e.getMessage());
            return false;
        }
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
        try (InputStream in = NativeLibrary.class.getResourceAsStream(dir + "native.properties")) {
            if (in == null) {
                tried.add("the jar: it holds no library for " + platform);
                return false;
            }
            Properties info = new Properties();
            info.load(in);
            packed = new Packed(dir, info);
        } catch (IOException | IllegalArgumentException e) {  // a number that is none too
            tried.add("the jar: " + dir + "native.properties: " + e);
            return false;
        }
        if (packed.file.isEmpty() || packed.file.contains("/") || packed.file.contains("\\")
            || packed.hash.length() < 16) {
            tried.add("the jar: " + dir + "native.properties does not describe a library");
            return false;
        }
        byte[] bytes = null;
        Path cache = userCache().resolve(NAME)
            .resolve(Build.VERSION + "-" + packed.hash.substring(0, 16));
        Path cached = cache.resolve(packed.file);
        try {
            if (!packed.intact(cached)) {
                bytes = read(packed);
                Files.createDirectories(cache);
                place(bytes, cached, packed);
            }
            if (loadFile(cached, "the cache " + cached, tried)) return true;
        } catch (IOException e) {
            tried.add("the cache " + cache + ": " + e);
        }
        // The cache cannot be used: a directory of this run's own.
        try {
            if (bytes == null) bytes = read(packed);
            Path own = Files.createTempDirectory(NAME + "-" + Build.VERSION + "-");
            Path file = own.resolve(packed.file);
            Files.write(file, bytes);
            own.toFile().deleteOnExit();
            file.toFile().deleteOnExit();
            return loadFile(file, "the temporary directory " + own, tried);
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

    /** The per-user cache directory of this OS. */
    private static Path userCache() {
        String home = System.getProperty("user.home", ".");
        String os = System.getProperty("os.name", "").toLowerCase(Locale.ROOT);
        if (os.startsWith("windows")) {
            String local = System.getenv("LOCALAPPDATA");
            return local != null && !local.isEmpty() ? Path.of(local)
                                                     : Path.of(home, "AppData", "Local");
        }
        if (os.startsWith("mac")) return Path.of(home, "Library", "Caches");
        String xdg = System.getenv("XDG_CACHE_HOME");
        if (xdg != null && Path.of(xdg).isAbsolute()) return Path.of(xdg);
        return Path.of(home, ".cache");
    }
}
