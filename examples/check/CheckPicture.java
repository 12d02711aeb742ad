import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

/**
 * Checks pixels of a picture against the colours they should have. Usage:
 *
 * <pre>CheckPicture picture.png [--size=WxH] [label:]x,y,rrggbb[,tolerance] ...</pre>
 *
 * x and y count from the picture's upper left corner; rrggbb is the colour in hex; each channel
 * may be up to {@code tolerance} (default 2) away from it. Prints every pixel checked and exits
 * with 1 when the picture cannot be read, has another size than {@code --size}, or any pixel
 * is off; with 2 on a malformed argument.
 */
public final class CheckPicture {
    private static final Pattern CHECK =
            Pattern.compile("(?:([\\w.-]+):)?(\\d+),(\\d+),([0-9a-fA-F]{6})(?:,(\\d+))?");
    private static final Pattern SIZE = Pattern.compile("--size=(\\d+)x(\\d+)");
    private static final int DEFAULT_TOLERANCE = 2;

    public static void main(String[] args) {
        if (args.length < 2) usage("a picture and at least one pixel to check");
        File file = new File(args[0]);
        BufferedImage picture;
        try {
            picture = ImageIO.read(file);
        } catch (IOException e) {
            picture = null;
        }
        if (picture == null) {
            System.err.println(file + ": not a picture that can be read");
            System.exit(1);
        }

        int failures = 0;
        int checked = 0;
        for (int i = 1; i < args.length; i++) {
            Matcher size = SIZE.matcher(args[i]);
            if (size.matches()) {
                int width = Integer.parseInt(size.group(1));
                int height = Integer.parseInt(size.group(2));
                boolean ok = picture.getWidth() == width && picture.getHeight() == height;
                System.out.printf("%s size %dx%d, expected %dx%d%n", ok ? "ok  " : "FAIL",
                        picture.getWidth(), picture.getHeight(), width, height);
                if (!ok) failures++;
                continue;
            }
            Matcher check = CHECK.matcher(args[i]);
            if (!check.matches()) usage("not a pixel to check: " + args[i]);
            String label = check.group(1) != null ? check.group(1) : "pixel";
            int x = Integer.parseInt(check.group(2));
            int y = Integer.parseInt(check.group(3));
            int expected = Integer.parseInt(check.group(4), 16);
            int tolerance = check.group(5) != null ? Integer.parseInt(check.group(5)) : DEFAULT_TOLERANCE;
            checked++;
            if (x >= picture.getWidth() || y >= picture.getHeight()) {
                System.out.printf("FAIL %s (%d, %d): outside the %dx%d picture%n", label, x, y,
                        picture.getWidth(), picture.getHeight());
                failures++;
                continue;
            }
            int actual = picture.getRGB(x, y) & 0xFFFFFF;
            boolean ok = near(actual, expected, tolerance);
            System.out.printf("%s %s (%d, %d): #%06x, expected #%06x within %d%n",
                    ok ? "ok  " : "FAIL", label, x, y, actual, expected, tolerance);
            if (!ok) failures++;
        }
        if (checked == 0) usage("no pixel to check");
        if (failures > 0) {
            System.err.println(file + ": " + failures + " check(s) failed");
            System.exit(1);
        }
    }

    private static boolean near(int a, int b, int tolerance) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (Math.abs((a >> shift & 0xFF) - (b >> shift & 0xFF)) > tolerance) return false;
        }
        return true;
    }

    private static void usage(String problem) {
        System.err.println("CheckPicture: " + problem);
        System.err.println("usage: CheckPicture picture.png [--size=WxH] [label:]x,y,rrggbb[,tolerance] ...");
        System.exit(2);
    }

    private CheckPicture() {}
}
