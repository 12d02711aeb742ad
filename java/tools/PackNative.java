import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;
import java.util.zip.CRC32;

/**
 * Describes a native library packed into the jar, for the loader: its file name, size, CRC-32
 * (checked on every start) and SHA-256 (naming its cache directory), written as the
 * native.properties beside it. Prints the library's size, and that of its split-off debug
 * information when given.
 *
 * Usage: java PackNative.java platform library native.properties [library.debug]
 */
public final class PackNative {
    public static void main(String[] args) throws IOException, NoSuchAlgorithmException {
        if (args.length < 3 || args.length > 4) {
            throw new IllegalArgumentException(
                "usage: PackNative platform library native.properties [library.debug]");
        }
        Path library = Path.of(args[1]);
        byte[] bytes = Files.readAllBytes(library);
        CRC32 crc = new CRC32();
        crc.update(bytes);
        String sha = HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(bytes));
        Files.writeString(Path.of(args[2]),
                          "file=" + library.getFileName() + "\n"
                          + "size=" + bytes.length + "\n"
                          + "crc32=" + crc.getValue() + "\n"
                          + "sha256=" + sha + "\n");
        String debug = args.length == 4
            ? String.format(", debug information %,d bytes split off", Files.size(Path.of(args[3])))
            : "";
        System.out.printf("%s: %s %,d bytes%s%n", args[0], library.getFileName(), bytes.length, debug);
    }
}
