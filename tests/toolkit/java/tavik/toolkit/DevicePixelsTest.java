package tavik.toolkit;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.awt.GraphicsConfiguration;
import java.awt.GraphicsDevice;
import java.awt.Rectangle;
import java.awt.geom.AffineTransform;
import java.awt.image.ColorModel;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tavik.awt.GLCanvas;
import tavik.awt.GLPanel;

/**
 * A component's framebuffer size: its size times its configuration's scale in each direction,
 * rounded to the nearest pixel, for scales X11 does not give (fractional, and another one
 * across than down, as a display of pixels that are not square has).
 */
class DevicePixelsTest {
    /** A configuration of the given scale, all it answers. */
    static final class Scaled extends GraphicsConfiguration {
        final double scaleX;
        final double scaleY;

        Scaled(double scaleX, double scaleY) {
            this.scaleX = scaleX;
            this.scaleY = scaleY;
        }

        @Override
        public String toString() {
            return "a scale of " + scaleX + " by " + scaleY;
        }

        @Override
        public AffineTransform getDefaultTransform() {
            return AffineTransform.getScaleInstance(scaleX, scaleY);
        }

        @Override
        public GraphicsDevice getDevice() {
            return null;
        }

        @Override
        public ColorModel getColorModel() {
            return ColorModel.getRGBdefault();
        }

        @Override
        public ColorModel getColorModel(int transparency) {
            return ColorModel.getRGBdefault();
        }

        @Override
        public AffineTransform getNormalizingTransform() {
            return new AffineTransform();
        }

        @Override
        public Rectangle getBounds() {
            return new Rectangle(0, 0, 1920, 1080);
        }
    }

    /** The components with a framebuffer size, each on a configuration of the test's. */
    enum Kind {
        CANVAS {
            @Override
            List<Integer> framebuffer(GraphicsConfiguration gc, int width, int height) {
                GLCanvas canvas = new GLCanvas() {
                    @Override
                    public GraphicsConfiguration getGraphicsConfiguration() {
                        return gc;
                    }
                };
                canvas.setSize(width, height);
                return List.of(canvas.getFramebufferWidth(), canvas.getFramebufferHeight());
            }
        },
        PANEL {
            @Override
            List<Integer> framebuffer(GraphicsConfiguration gc, int width, int height) {
                GLPanel panel = new GLPanel() {
                    @Override
                    public GraphicsConfiguration getGraphicsConfiguration() {
                        return gc;
                    }
                };
                panel.setSize(width, height);
                return List.of(panel.getFramebufferWidth(), panel.getFramebufferHeight());
            }
        };

        abstract List<Integer> framebuffer(GraphicsConfiguration gc, int width, int height);
    }

    static Stream<Arguments> sizes() {
        return Stream.of(
                // 101 x 1.5 = 151.5, 45 x 1.75 = 78.75 (68 by the horizontal scale)
                Arguments.of(Kind.CANVAS, new Scaled(1.5, 1.75), 101, 45, List.of(152, 79)),
                // 30 x 2 = 60, 22 x 1.25 = 27.5 (44 by the horizontal scale)
                Arguments.of(Kind.PANEL, new Scaled(2, 1.25), 30, 22, List.of(60, 28)),
                Arguments.of(Kind.CANVAS, null, 77, 39, List.of(77, 39)));
    }

    @ParameterizedTest(name = "{0} {2}x{3} on {1}")
    @MethodSource("sizes")
    void theSizeIsScaledAndRounded(Kind kind, GraphicsConfiguration gc, int width, int height,
            List<Integer> expected) {
        assertEquals(expected, kind.framebuffer(gc, width, height));
    }
}
